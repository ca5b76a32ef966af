#include "results/results_print_editor.h"

#include "model/CL_Categorie.h"
#include "model/CL_EtatSortie.h"
#include "model/DataSet.h"

namespace tarvel::ui {

namespace {

// The quantity rows hold 0xRRGGBB, the statements the platform's 0xBBGGRR.
std::uint32_t statementColour(std::uint32_t rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

}  // namespace

output::Statement quantityStatement(const output::QuantityPrintout& printout) {
    output::Statement s;
    s.TitreEtat = printout.title;
    s.NomAgri = printout.farmName;
    s.columns = 10;
    s.LabAn[0].clear();
    for (int i = 0; i < 10; ++i) s.LabAn[i + 1] = std::to_string(printout.years[i]);
    s.rows.reserve(printout.rows.size());
    for (const output::QuantityRow& q : printout.rows) {
        output::CL_QrDon row;
        row.Genre = static_cast<int>(q.kind);
        row.Couleur = statementColour(q.colour);
        row.Intitule = q.title;
        row.LibUnite = q.unit;
        for (int i = 0; i < 10; ++i) row.Valeur[i] = q.values[i];
        row.Retrait = q.indent;
        row.Digits = q.digits;  // -1: the decimals the layout is given
        s.rows.push_back(std::move(row));
    }
    return s;
}

void fillCategoryStateTree(platform::TreeModel& tree, const CL_Vecteur<CL_Categorie>& categories,
                           const CL_Vecteur<CL_EtatSortie>& states) {
    tree.Clear();
    for (CL_Categorie* category : categories) {
        if (!category) continue;
        platform::TreeNode* node = tree.AddChild(nullptr, category->Nom, platform::Payload::of(category));
        for (CL_EtatSortie* state : states)
            if (state && (state->Categorie == category || (!state->Categorie && state->NoCategorie == category->No)))
                tree.AddChild(node, state->Nom, platform::Payload::of(state));
        tree.AddChild(node, kNewEntryNode);
    }
}

void fillOutputStateTree(platform::TreeModel& tree, const DataSet& data) {
    fillCategoryStateTree(tree, data.V_CatEtatSortie, data.V_EtatSortie);
}

CL_EtatSortie* outputStateOfNode(const platform::TreeNode* node) {
    if (!node || node->Level() == 0 || node->Text() == kNewEntryNode) return nullptr;
    return node->Objects<CL_EtatSortie>();
}

}  // namespace tarvel::ui
