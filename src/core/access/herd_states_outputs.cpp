#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "access/access_run.h"
#include "access/access_texts.h"
#include "access/herd_states_steps.h"
#include "access/record_fields.h"
#include "common/safe_format.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"

namespace tarvel::access::herd_states {

namespace {

// The two kinds of lists of lines: their tables, kind id and vectors.
struct StateKind {
    const char* definitions;
    const char* lines;
    int idDefinitions;
    const char* traceLine;
    CL_Vecteur<CL_EtatSortie> DataSet::*states;
    CL_Vecteur<CL_Categorie> DataSet::*categories;
};

constexpr StateKind kOutputStates{"Def_EtatSortie", "EtatSortie", 14, "****** ETAT sortie",
                                  &DataSet::V_EtatSortie, &DataSet::V_CatEtatSortie};
constexpr StateKind kComparisonSeries{"Def_SerieComp", "SerieComp", 15, "****** Serie Comp",
                                      &DataSet::V_SerieComp, &DataSet::V_CatSerieComp};

// The title goes for every line, and is read back for title lines only.
const Field<CL_Elt> kElementFields[] = {{"NoFamille", &CL_Elt::Nature},
                                        {"NoCateg", &CL_Elt::NoCateg, -1},
                                        {"NoItemElt", &CL_Elt::NoItemElt},
                                        {"Digits", &CL_Elt::Digits},
                                        {"Couleur", &CL_Elt::Couleur}};

// IdDefinitions stays empty; the target goes after the fields, since it is read
// apart.
const Field<CL_Conversion> kConversionFields[] = {{"IdConversion", &CL_Conversion::No},
                                                  {"Nom", &CL_Conversion::Nom},
                                                  {"NoBase", &CL_Conversion::NoBase},
                                                  {"APartirDe", &CL_Conversion::APartirDe}};

// "exportEtatSortie.txt" beside the step log gets one line per kind and export;
// a file that cannot be written changes nothing in the export.
void appendStateTrace(const ExportRun& run, const char* line) {
    if (run.log.path().empty()) return;
    const std::filesystem::path folder = std::filesystem::path(run.log.path()).parent_path();
    std::ofstream out(folder / "exportEtatSortie.txt", std::ios::app | std::ios::binary);
    out << line << '\n';
}

void writeStates(ExportRun& run, const StateKind& kind) {
    appendStateTrace(run, kind.traceLine);
    RowWriter definition(run, kind.definitions);
    RowWriter lines(run, kind.lines);
    const CL_Vecteur<CL_EtatSortie>& states = run.data.*kind.states;
    for (int i = 0; i < states.Nbelt; ++i) {
        const CL_EtatSortie* state = states[i];
        // The position is the state's id: the import numbers states by it.
        definition.setInt("IdDefinitions", kind.idDefinitions)
            .setInt("IdDefCateg", state->NoCategorie)
            .setInt("IdEtatSortie", i)
            .setInt("IdDefEtatSortie", state->No)
            .setText("Nom", state->Nom)
            .post();
        if (state->LesElts) {
            const CL_Vecteur<CL_Elt>& elts = *state->LesElts;
            for (int j = 0; j < elts.Nbelt; ++j) {
                const CL_Elt* e = elts[j];
                lines.setInt("IdDefinitions", kind.idDefinitions)
                    .setInt("IdDefCateg", state->NoCategorie)
                    .setInt("Item", i)
                    .setInt("NoElt", j);
                writeFields(lines, run.data, *e, kElementFields);
                lines.setText("Titre", e->Nom).post();
            }
        }
        run.rowDone();
    }
}

void readStates(ImportRun& run, const StateKind& kind) {
    CL_Vecteur<CL_EtatSortie>& states = run.data.*kind.states;
    const CL_Vecteur<CL_Categorie>& categories = run.data.*kind.categories;
    states.purge();
    // Lines name their state by its position in the export.
    std::map<int, CL_EtatSortie*> byPosition;
    {
        RowReader rows(run, std::string("SELECT * FROM ") + kind.definitions + " NOT INDEXED ORDER BY " +
                                     run.keyOrder(kind.definitions, "IdEtatSortie"));
        std::set<long long> taken;
        long long next = 0;
        while (!run.failed() && rows.next()) {
            auto state = std::make_unique<CL_EtatSortie>();
            // The state keeps its own number, so that a second export writes the same
            // rows; a database without it (or giving one twice) numbers by position.
            const int position = rows.getInt("IdEtatSortie");
            long long no = rows.isNull("IdDefEtatSortie") ? position : rows.getInt("IdDefEtatSortie");
            if (taken.count(no)) no = std::max(next, static_cast<long long>(position));
            while (taken.count(no)) ++no;
            // The state after it takes the next number: the largest int leaves none.
            if (no >= std::numeric_limits<int>::max()) {
                run.fail(shell::formatTableText(accessText(texts::kNotAValue),
                                                {shell::textArg(kind.definitions), shell::textArg("IdDefEtatSortie"),
                                                 shell::textArg(std::to_string(no)),
                                                 shell::textArg(accessText(texts::kAKeyInRange))}));
                return;
            }
            taken.insert(no);
            next = std::max(next, no + 1);
            state->No = static_cast<int>(no);
            state->NoCategorie = rows.getInt("IdDefCateg");
            state->Categorie = categories.trouve(state->NoCategorie);
            state->Nom = rows.getText("Nom");
            byPosition.emplace(position, state.get());
            states.ins(state.release());
        }
    }
    if (run.failed() || states.Nbelt == 0) return;
    std::map<int, CL_EtatSortie*>& byNumber = byPosition;
    // Lines in the order of their positions, or the layout of a state changes.
    RowReader rows(run, std::string("SELECT * FROM ") + kind.lines + " ORDER BY Item, NoElt");
    long long orphans = 0;
    while (!run.failed() && rows.next()) {
        auto found = byNumber.find(rows.getInt("Item"));
        if (found == byNumber.end()) {
            ++orphans;
            continue;
        }
        auto e = std::make_unique<CL_Elt>();
        e->No = rows.getInt("NoElt");
        readFields(rows, run.data, *e, kElementFields);
        if (e->NoItemElt == CL_Elt::LayoutTitle) e->Nom = rows.getText("Titre");
        found->second->LesElts->ins(e.release());
    }
    if (orphans > 0 && !run.failed()) run.report(orphanRowsText(kind.lines, orphans));
}

}  // namespace

void writeOutputStates(ExportRun& run) { writeStates(run, kOutputStates); }
void writeComparisonSeries(ExportRun& run) { writeStates(run, kComparisonSeries); }
void readOutputStates(ImportRun& run) { readStates(run, kOutputStates); }
void readComparisonSeries(ImportRun& run) { readStates(run, kComparisonSeries); }

void writeConversions(ExportRun& run) {
    RowWriter row(run, "Def_Conversion");
    for (const CL_Conversion* c : run.data.V_Conversion) {
        // The factors go as reals, which the whole-number columns keep, so a
        // fractional factor comes back as it was.
        writeFields(row, run.data, *c, kConversionFields);
        row.setInt("NoSortie", c->NoSortie);
        for (int k = 1; k <= 10; ++k) {
            row.setReal("FVE" + std::to_string(k), c->FVE[k - 1]);
            row.setReal("EVF" + std::to_string(k), c->EVF[k - 1]);
        }
        row.post();
        run.rowDone();
    }
}

void readConversions(ImportRun& run) {
    DataSet& d = run.data;
    d.V_Conversion.purge();
    RowReader rows(run, "SELECT * FROM Def_Conversion NOT INDEXED ORDER BY " +
                                 run.keyOrder("Def_Conversion", "IdConversion"));
    while (!run.failed() && rows.next()) {
        auto c = std::make_unique<CL_Conversion>(d.SysMonnaie, d.SysMonnaie);
        readFields(rows, d, *c, kConversionFields);
        c->SysBase = d.V_SystemeUnite.trouve(c->NoBase);
        // An empty target is the currency, number 0, as a new conversion has it;
        // a number is linked as the data file links it.
        if (rows.isNull("NoSortie")) {
            c->NoSortie = 0;
        } else {
            c->NoSortie = rows.getInt("NoSortie");
            c->SysSortie = d.V_SystemeUnite.trouve(c->NoSortie);
        }
        for (int k = 1; k <= 10; ++k) {
            c->FVE[k - 1] = rows.getFloat("FVE" + std::to_string(k), 1.0f);
            c->EVF[k - 1] = rows.getFloat("EVF" + std::to_string(k), 1.0f);
        }
        // The eleventh factor converts the closing value: the tenth year's.
        c->FVE[10] = c->FVE[9];
        c->EVF[10] = c->EVF[9];
        d.V_Conversion.ins(c.release());
    }
}

}  // namespace tarvel::access::herd_states
