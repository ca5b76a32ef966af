#include "calc/formula_elements.h"

#include <string>

#include "calc/CL_Compil.h"
#include "common/safe_format.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_Poste.h"
#include "model/DataSet.h"
#include "model/read_texts.h"

namespace tarvel::calc {

namespace {

// The first node of p naming an element the dictionary lacks; -1 when none.
int missingElementNode(CL_Compil& compiler, const CL_Prog* p) {
    const CL_Arbre* tree = p ? p->Arbre : nullptr;
    if (!tree || !tree->Nodes) return -1;
    for (int i = 0; i < tree->BrancheX; ++i) {
        const Branche& b = tree->Nodes[i];
        if (b.code == CL_Compil::TokIdent && !compiler.TrouveElt(b.arg[0], b.arg[1], b.arg[2])) return i;
    }
    return -1;
}

std::string refusal(const DataSet& data, const std::string& formula, const CL_Prog& p, int node) {
    const Branche& b = p.Arbre->Nodes[node];
    // The kind of element as the dictionary titles it, its code when it has none.
    const CL_Poste* kind = data.V_Poste.trouve(b.arg[0]);
    const std::string kindName = kind && !kind->Nom.empty() ? kind->Nom : std::to_string(b.arg[0]);
    return io::readText(io::read_text::kProgramElement,
                        {shell::textArg(formula), shell::integerArg(node), shell::textArg(kindName),
                         shell::integerArg(b.arg[2])});
}

}  // namespace

std::string missingFormulaElement(DataSet& data) {
    // A compiler of its own, within a calculation: the dictionary is indexed once.
    CL_Compil compiler(data);
    compiler.beginCalculation();
    std::string why;
    for (const CL_Agriculteur* farm : data.V_Agriculteur) {
        if (!farm || !why.empty()) continue;
        for (const CL_Vecteur<CL_Formule>* lines : farm->formulaVectors())
            for (const CL_Formule* line : *lines) {
                if (!line || !why.empty()) continue;
                for (int y = 0; y < CL_Formule::NbAnnees && why.empty(); ++y) {
                    const CL_Prog* p = line->Prog[y];
                    // Years may share a program: it is looked at for the first it serves.
                    bool seen = false;
                    for (int z = 0; z < y && !seen; ++z) seen = line->Prog[z] == p;
                    if (seen) continue;
                    if (const int node = missingElementNode(compiler, p); node >= 0) {
                        const int first = farm->firstYear();
                        why = refusal(data,
                                      farm->Nom + ", " + (line->Item ? line->Item->Nom : std::to_string(line->No)) +
                                          ", " + std::to_string(first + y),
                                      *p, node);
                    }
                }
            }
    }
    for (const CL_Indicateur* indicator : data.V_Indicateur) {
        if (!indicator || !why.empty()) continue;
        if (const int node = missingElementNode(compiler, indicator->Prog); node >= 0)
            why = refusal(data, io::readText(io::read_text::kIndicatorFormula, {shell::textArg(indicator->Nom)}),
                          *indicator->Prog, node);
    }
    compiler.endCalculation();
    return why;
}

}  // namespace tarvel::calc
