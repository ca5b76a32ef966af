#include "exchange/procedure_elements_editor.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "dico/dictionary_tree_editor.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Item.h"
#include "model/CL_Poste.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "payload.h"

namespace tarvel::ui {

using platform::Payload;
using platform::TreeModel;
using platform::TreeNode;

namespace {

// The summary rows in row order: the key of the name shown, and the name the binding
// looks them up by, which procedures store.
struct SummaryRow {
    const char* key;
    const char* name;
};
const SummaryRow kFixedAssetRows[] = {
    {"L_VResiduelle", "V. R\xe9siduelle"}, {"L_Amortissement", "Amortissement"}, {"L_Achat", "Achat"},
    {"L_Revente", "Revente"},            {"L_PlusValue", "Plus Value"},        {"L_MoinsValue", "Moins Value"},
    {"L_ProdImmo", "Production d'Immo"}};
const SummaryRow kFinanceRows[] = {{"L_DetteLT", "Dette LT"},       {"L_RembLT", "Remb Capital LT"},
                                   {"L_InteretLT", "Interet LT"},   {"L_NouveauxLT", "Nouveaux LT"},
                                   {"L_DetteCT", "Dette CT"},       {"L_RembCT", "Remb Capital CT"},
                                   {"L_InteretCT", "Interet CT"},   {"L_NouveauxCT", "Nouveaux CT"}};

template <class Member>
bool inCategory(const Member& m, const CL_Categorie& c) {
    return m.Categorie ? m.Categorie == &c : m.NoCategorie == c.No;
}

template <class Member>
std::string categoryName(const Member& m, const CL_Vecteur<CL_Categorie>& categories) {
    if (m.Categorie) return m.Categorie->Nom;
    for (const CL_Categorie* c : categories)
        if (c->No == m.NoCategorie) return c->Nom;
    return {};
}

// Builds the nodes of the data tree.
class DataTree {
public:
    DataTree(TreeModel& tree, std::string all) : tree_(tree), all_(std::move(all)) {}

    TreeNode* group(TreeNode* parent, const std::string& text) { return tree_.AddChild(parent, text); }
    void allEntry(TreeNode* parent) {
        tree_.AddChild(parent, all_, Payload::ofCode(ProcedureElementsEditor::kAllNode));
    }
    void leaf(TreeNode* parent, ProcedureElementTexts texts) {
        std::string shown = texts.NomElt;
        leaf(parent, std::move(texts), std::move(shown));
    }
    void leaf(TreeNode* parent, ProcedureElementTexts texts, std::string shown) {
        tree_.AddChild(parent, std::move(shown), Payload::adopt(std::make_unique<ProcedureElementTexts>(std::move(texts))));
    }
    // A group's "Tout", then a node per category that has members, each with its
    // "Tout" and its members in vector order.
    template <class Member>
    void byCategory(TreeNode* groupNode, const CL_Vecteur<CL_Categorie>& categories, const CL_Vecteur<Member>& members,
                    const std::string& famille, const std::string& nature) {
        allEntry(groupNode);
        for (const CL_Categorie* c : categories) {
            TreeNode* node = nullptr;
            for (const Member* m : members) {
                if (!inCategory(*m, *c)) continue;
                if (!node) {
                    node = group(groupNode, c->Nom);
                    allEntry(node);
                }
                leaf(node, {m->Nom, c->Nom, famille, nature});
            }
        }
    }

private:
    TreeModel& tree_;
    std::string all_;
};

}  // namespace

ProcedureElementsEditor::ProcedureElementsEditor(EditorServices services)
    : services_(std::move(services)) {
    follower_.answer([this](const model::DataMoved& moved) {
        if (moved.replaced && filled_) RemplirArbres();
    });
}

std::string ProcedureElementsEditor::label(const char* key, const char* french) const {
    return services_.textOr(kTexts, key, french);
}

const ProcedureElementTexts* ProcedureElementsEditor::textsOf(const TreeNode* node) {
    return node ? node->Objects<ProcedureElementTexts>() : nullptr;
}

bool ProcedureElementsEditor::isAll(const TreeNode* node) {
    return node && node->Data().isCode() && node->Data().code() == kAllNode;
}

void ProcedureElementsEditor::forgetClicks() {
    lastData_ = nullptr;
    lastResult_ = nullptr;
}

void ProcedureElementsEditor::RemplirArbres() {
    RemplirTVDon();
    DataSet& d = services_.data;
    filled_ = true;
    RemplirTVDico(TVRes, d, d.AgriEnCours, true);
    lastResult_ = nullptr;
}

void ProcedureElementsEditor::RemplirTVDon() {
    DataSet& d = services_.data;
    TVDon.BeginUpdate();
    TVDon.Clear();
    lastData_ = nullptr;
    DataTree t(TVDon, label("L_Tout", "Tout"));

    const std::string production = "Production";
    TreeNode* root = t.group(nullptr, label("L_Production", "Production"));
    if (d.V_Culture.Nbelt > 0)
        t.byCategory(t.group(root, label("L_Assolement", "Assolement")), d.V_CatCulture, d.V_Culture, "Assolement",
                     production);
    if (d.V_Animaux.Nbelt > 0)
        t.byCategory(t.group(root, label("L_Animaux", "Animaux")), d.V_CatAnimaux, d.V_Animaux, "Animaux", production);

    struct ItemGroup {
        const char* key;
        const char* famille;
        const char* nature;
        const CL_Vecteur<CL_Categorie>& categories;
        const CL_Vecteur<CL_Item>& items;
    };
    auto items = [&t, this](const ItemGroup& g) {
        if (g.items.Nbelt == 0) return;
        t.byCategory(t.group(nullptr, label(g.key, g.famille)), g.categories, g.items, g.famille, g.nature);
    };
    items({"L_Produits", "Produits", "Produits", d.V_CatProduit, d.V_Produit});
    items({"L_Charges", "Charges", "Charges", d.V_CatCharge, d.V_Charge});
    items({"L_Variables", "Variables", "Variables", d.V_CatVar, d.V_Variable});
    items({"L_ChStruct", "Charges Structure", "D\xe9penses", d.V_CatChStruct, d.V_Chstruct});
    items({"L_RecDiv", "Recettes Diverses", "Recettes", d.V_CatRecDiv, d.V_Recdiv});
    items({"L_DepDiv", "D\xe9penses Diverses", "D\xe9penses", d.V_CatDepDiv, d.V_DepDiv});
    items({"L_Externalites", "Externalit\xe9s", "Externalit\xe9s", d.V_CatExternalite, d.V_Externalite});

    // The summary rows exist for a farm only.
    if (d.AgriEnCours) {
        auto summary = [&t, this](const char* key, const char* famille, const auto& names) {
            TreeNode* g = t.group(nullptr, label(key, famille));
            t.allEntry(g);
            for (const SummaryRow& row : names) t.leaf(g, {row.name, " ", famille, "Global"}, label(row.key, row.name));
        };
        summary("L_Immobilisation", "Immobilisation", kFixedAssetRows);
        summary("L_Financement", "Financement", kFinanceRows);
    }
    items({"L_RecFam", "Recettes Priv\xe9" "es", "Recettes", d.V_CatRecFam, d.V_RecFam});
    items({"L_DepFam", "D\xe9penses Priv\xe9" "es", "D\xe9penses", d.V_CatDepFam, d.V_DepFam});

    // Trends and scenarios: one node each with the items of its lines.
    auto trend = [&t, this](const char* key, const char* nature, const auto& prices, const auto& quantities) {
        TreeNode* g = t.group(nullptr, label(key, nature));
        auto kind = [&](const char* kindKey, const char* famille, const auto& vectors) {
            TreeNode* k = t.group(g, label(kindKey, famille));
            for (const CL_Vecteur<CL_Tendance>* v : vectors)
                for (const CL_Tendance* tendance : *v) {
                    TreeNode* n = t.group(k, tendance->Nom);
                    if (!tendance->Lines) continue;
                    for (const CL_Delta* line : *tendance->Lines)
                        if (const CL_Item* item = line->Item)
                            t.leaf(n, {item->Nom, item->Categorie ? item->Categorie->Nom : std::string(), famille,
                                       nature});
                }
        };
        kind("L_Prix", "Prix", prices);
        kind("L_Quantites", "Quantit\xe9s", quantities);
    };
    using Vectors = std::vector<const CL_Vecteur<CL_Tendance>*>;
    trend("L_TendProduits", "Tendance Produits", Vectors{&d.V_TendPrixProd, &d.V_ScenPrixProd},
          Vectors{&d.V_TendQProd, &d.V_ScenQProd});
    trend("L_TendCharges", "Tendance  Charges", Vectors{&d.V_TendPrixCharge, &d.V_ScenPrixCharge},
          Vectors{&d.V_TendQCharge, &d.V_ScenQCharge});

    if (d.V_Ensemble.Nbelt > 0) {
        TreeNode* g = t.group(nullptr, label("L_Ensembles", "Effectifs et assolement"));
        for (const CL_Ensemble* set : d.V_Ensemble) t.leaf(g, {set->Nom, "  ", " ", "Effectifs et Assolements"});
    }
    TVDon.EndUpdate();
}

bool ProcedureElementsEditor::clickAccepted(TreeModel& tree, const TreeNode*& last) {
    if (target.notModifiable && target.notModifiable()) {
        services_.tell(services_.textOr("DefProcedureFrm", "L_NonModifiable", "Proc\xe9" "dure Non Modifiable"), "",
                       Dialogs::Icon::Warning);
        return false;
    }
    const TreeNode* node = tree.Selected();
    if (!node || !node->Parent()) return false;
    // A second click on the same node adds nothing.
    if (node == last) return false;
    last = node;
    return true;
}

bool ProcedureElementsEditor::mayFillCurrentRow() const {
    platform::GridModel& g = *target.grid;
    if (g.Cells(0, g.Row()).empty()) return true;
    return services_.askYesNo(services_.textOr("DefProcedureFrm", "L_RemplacerQ", "A Remplacer ?"),
                              services_.textOr("DefProcedureFrm", "L_Attention", " ATTENTION"), Dialogs::Icon::Warning);
}

void ProcedureElementsEditor::fillCurrentRow(const std::string& c0, const std::string& c1, const std::string& c2,
                                             const std::string& c3) {
    platform::GridModel& g = *target.grid;
    const int row = std::max(g.Row(), g.FixedRows());
    g.setCell(0, row, c0);
    g.setCell(1, row, c1);
    g.setCell(2, row, c2);
    g.setCell(3, row, c3);
    if (target.modified) target.modified();
    g.setRowCount(g.RowCount() + 1);
    g.setRow(row + 1);
}

void ProcedureElementsEditor::AjouteLigne(const ProcedureElementTexts& texts) {
    if (!target.grid || !mayFillCurrentRow()) return;
    fillCurrentRow(texts.NomElt, texts.Categorie, texts.Famille, texts.Nature);
}

void ProcedureElementsEditor::TVDonClick() {
    if (!clickAccepted(TVDon, lastData_)) return;
    const TreeNode* node = TVDon.Selected();
    if (const ProcedureElementTexts* texts = textsOf(node)) {
        AjouteLigne(*texts);
        return;
    }
    if (!isAll(node)) return;
    // "Tout": the leaves beside it, and those of the category nodes beside it.
    const TreeNode* parent = node->Parent();
    for (int i = 0; i < parent->Count(); ++i) {
        const TreeNode* child = parent->Item(i);
        if (const ProcedureElementTexts* texts = textsOf(child)) {
            AjouteLigne(*texts);
            continue;
        }
        for (int j = 0; j < child->Count(); ++j)
            if (const ProcedureElementTexts* texts = textsOf(child->Item(j))) AjouteLigne(*texts);
    }
}

void ProcedureElementsEditor::TVResClick() {
    if (!clickAccepted(TVRes, lastResult_)) return;
    const CL_Elt* e = TVRes.Selected()->Objects<CL_Elt>();
    if (!e || !target.grid || !mayFillCurrentRow()) return;
    const std::string poste = e->Poste ? e->Poste->Nom : std::string();
    fillCurrentRow(e->Nom, e->NomCat, e->NomPoste, poste == e->NomPoste ? std::string() : poste);
}

}  // namespace tarvel::ui
