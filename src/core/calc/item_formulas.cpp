// Item formulas of a farm: completion from the results, printing and yearly evaluation.

#include "calc/item_formulas.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/compil_texts.h"
#include "calc/formula_order.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "forms/cell_texts.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace tarvel::calc {

namespace {

bool hasNodes(const CL_Prog* p) { return p && p->Arbre; }

// Prints each distinct program of a run of years once.
void printPrograms(CL_Compil& compiler, CL_Formule& line) {
    for (int k = 0; k < CL_Formule::NbAnnees; ++k) {
        CL_Prog* p = line.Prog[k];
        if (p && (k == 0 || p != line.Prog[k - 1])) compiler.EcritProg(p);
    }
}

// Evaluates every year that has a program; true when none failed.
bool evaluateYears(CL_Compil& compiler, CL_Formule& line) {
    bool ok = true;
    FormulaNamed named(compiler, formulaName(line));
    for (int k = 0; k < CL_Formule::NbAnnees; ++k)
        if (line.Prog[k] && !compiler.Calcul(line.Prog[k], k, k + 1, line.Valeur)) ok = false;
    return ok;
}

struct SectionParts {
    CL_Vecteur<CL_QuanVal>* results;
    CL_Vecteur<CL_Formule>* lines;
    int nature;
};

bool sectionParts(CL_Agriculteur& farm, int section, SectionParts& parts) {
    CL_AgriRes* r = farm.Resultat;
    switch (section) {
        case SectionProduits: parts = {r ? r->QVProduit : nullptr, &farm.LesProduits, 0}; return true;
        case SectionCharges: parts = {r ? r->QVCharge : nullptr, &farm.LesCharges, 1}; return true;
        case SectionExtNeg: parts = {r ? r->QVExtNeg : nullptr, &farm.LesExternalitesNegatives, 4}; return true;
        case SectionExtPos: parts = {r ? r->QVExtPos : nullptr, &farm.LesExternalitesPositives, 3}; return true;
        default: return false;
    }
}

}  // namespace

CL_Vecteur<CL_Formule>* formulaVectorOfSection(CL_Agriculteur& farm, int section) {
    switch (section) {
        case SectionProduits: return &farm.LesProduits;
        case SectionCharges: return &farm.LesCharges;
        case SectionChStruct: return &farm.LesChargesStruct;
        case SectionRecFam: return &farm.LesRecettesFamiliales;
        case SectionDepFam: return &farm.LesDepensesFamiliales;
        case SectionExtNeg: return &farm.LesExternalitesNegatives;
        case SectionExtPos: return &farm.LesExternalitesPositives;
        case SectionRecDiv: return &farm.LesRecettesDiverses;
        case SectionDepDiv: return &farm.LesDepensesDiverses;
        default: return nullptr;
    }
}

bool CompleteFormule(CL_Compil& compiler, CL_Agriculteur& farm, int section, bool* changed) {
    bool altered = false;
    SectionParts parts{};
    if (!sectionParts(farm, section, parts)) {
        compiler.dialogs().message("CompleteFormule A Faire", "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return false;
    }
    CL_Vecteur<CL_Formule>& lines = *parts.lines;
    for (CL_Formule* f : lines)
        if (f) f->Present = 0;
    if (!parts.results) return false;

    bool added = false;
    for (CL_QuanVal* result : *parts.results) {
        if (!result || !result->Item) continue;
        CL_Item* item = result->Item;
        CL_Formule* line = lines.trouve(item->No);
        if (line) {
            if (line->Origine != 'C') altered = true;
            line->Origine = 'C';
            // A line without a first-year program gets the default there; the years the
            // user wrote are kept. A line without any program gets it in every year.
            if (!hasNodes(line->Prog[0])) {
                bool anyYear = false;
                for (int k = 1; k < CL_Formule::NbAnnees && !anyYear; ++k) anyYear = hasNodes(line->Prog[k]);
                CL_Prog* def = compiler.CreeProg(parts.nature, item);
                altered = true;
                if (anyYear) {
                    line->replaceProgram(0, def);
                } else {
                    line->deletePrograms();
                    for (CL_Prog*& p : line->Prog) p = def;
                }
            }
            line->Present = 1;
            line->Calcule = evaluateYears(compiler, *line) ? 1 : 0;
            continue;
        }
        auto fresh = std::make_unique<CL_Formule>();
        fresh->Flag = 'N';
        fresh->Item = item;
        fresh->No = item->No;
        fresh->Nom = item->Nom;
        fresh->Nature = parts.nature;
        fresh->Origine = 'C';
        fresh->Present = 1;
        CL_Prog* def = compiler.CreeProg(parts.nature, item);
        for (CL_Prog*& p : fresh->Prog) p = def;
        fresh->Calcule = evaluateYears(compiler, *fresh) ? 1 : 0;
        lines.ins(fresh.release());
        added = true;
    }

    // Lines the calculation manages whose item has no quantities any more.
    int i = 0;
    while (i < lines.Nbelt) {
        CL_Formule* f = lines[i];
        if (f && f->Origine == 'C' && f->Present == 0) {
            lines.sup(f);
            altered = true;
        } else {
            ++i;
        }
    }
    if (changed) *changed = altered || added;
    return added;
}

void EcritFormules(CL_Compil& compiler, CL_Vecteur<CL_Formule>& lines) {
    for (CL_Formule* f : lines) {
        if (!f || f->Origine == 'C') continue;
        f->Calcule = 0;
        f->Present = 1;
        printPrograms(compiler, *f);
    }
}

void markTypedFormulas(CL_Vecteur<CL_Formule>& lines) {
    for (CL_Formule* f : lines) {
        if (!f || f->Origine == 'C') continue;
        f->Calcule = 0;
        f->Present = 1;
    }
}

void printFormulaTexts(CL_Compil& compiler, CL_Vecteur<CL_Formule>& lines) {
    for (CL_Formule* f : lines)
        if (f) printPrograms(compiler, *f);
}

void CalculFormulesAn(CL_Compil& compiler, CL_Vecteur<CL_Formule>& lines, int year) {
    if (year < 0 || year >= CL_Formule::NbAnnees) return;
    for (CL_Formule* f : lines) {
        if (!f) continue;
        if (f->Prog[year]) {
            FormulaNamed named(compiler, formulaName(*f));
            compiler.Calcul(f->Prog[year], year, year + 1, f->Valeur);
        } else
            f->Valeur[year] = 0;
    }
}

std::string_view formulaName(const CL_Formule& line) { return line.Item ? line.Item->Nom : line.Nom; }

namespace {

// The year's program of the line becomes prog (the year alone), evaluated. The
// year's value is held to the bounds of a typed number: a formula is no way round
// them, and a value beyond them would soon be no number at all. A division by zero
// counts 0, as in the calculation, and the log says so.
bool install(CL_Compil& compiler, CL_Formule& line, int year, std::unique_ptr<CL_Prog> prog, const std::string& text) {
    float values[CL_Formule::NbAnnees];
    std::copy(std::begin(line.Valeur), std::end(line.Valeur), values);
    {
        FormulaNamed named(compiler, formulaName(line));
        compiler.Calcul(prog.get(), year, year + 1, values);
    }
    const forms::NumberField field = forms::decimalField();
    const float value = values[year];
    auto tell = [&](const std::string& message) {
        ErrorLog& log = compiler.log();
        if (log.empty() || log.lines().front() != text) log.add(text);
        log.add(message);
        log.show();
    };
    if (!(value >= field.min && value <= field.max)) {
        tell(forms::numberRefusalMessage(forms::NumberError::OutOfRange, field));
        return false;
    }
    line.replaceProgram(year, prog.release());
    line.Valeur[year] = value;
    return true;
}

// The year's text compiled and, when `accepted` takes its program, installed.
template <class Accept>
bool compileYear(CL_Compil& compiler, CL_Formule& line, int year, const std::string& text, Accept accepted) {
    if (year < 0 || year >= CL_Formule::NbAnnees) return false;
    compiler.ErrorFlag = 0;
    std::unique_ptr<CL_Prog> prog(compiler.takeProgram(text));
    if (!prog || !accepted(*prog)) return false;
    return install(compiler, line, year, std::move(prog), text);
}

}  // namespace

bool compileFormulaYear(CL_Compil& compiler, CL_Formule& line, int year, const std::string& text) {
    compiler.log().clear();
    return compileYear(compiler, line, year, text, [](const CL_Prog&) { return true; });
}

bool CompileMemo(const CalculationContext& context, CL_Formule& line, int year, const std::string& memoText,
                 int section) {
    context.log.clear();
    CompilerContext onFarm(context);
    return compileYear(context.compiler, line, year, memoText, [&](const CL_Prog& prog) {
        const std::vector<std::string> late =
            lateReferences(context.compiler, context.data, context.farm, line, prog, section, year);
        if (late.empty()) return true;
        // The value shown now would come from the last calculation: the next one gives another.
        context.log.clear();
        context.log.add(memoText);
        std::vector<std::string> lines;
        for (const std::string& element : late) lines.push_back(lateReferenceMessage(context.farm, line, year, element));
        tellLateReferences(context.log, lines);
        return false;
    });
}

}  // namespace tarvel::calc
