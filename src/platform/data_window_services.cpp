#include "data_window_services.h"

#include <cstdio>
#include <set>
#include <span>

#include "farm/farm_check_list.h"
#include "forms/cell_texts.h"
#include "forms/form_messages.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Formule.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "common/CL_Trad.h"
#include "variation/variation_sets.h"

namespace tarvel::platform {

DataWindowServices* DataWindowServices::Global = nullptr;

namespace {

std::string shared(std::string CL_Trad::*field, const char* fallback) {
    return Trad ? Trad->*field : std::string(fallback);
}

// A node per element of a vector under parent, then "[...]" with `last` as its payload.
template <class T>
void addMembers(TreeModel& tree, TreeNode* parent, const CL_Vecteur<T>& members, Payload last = {}) {
    for (T* m : members)
        if (m) tree.AddChild(parent, m->Nom, Payload::of(m));
    tree.AddChild(parent, DataWindowServices::kNew, std::move(last));
}

// Categories with their items, under parent, then "[...]" carrying the family word.
void addFamily(TreeModel& tree, const std::string& title, const CL_Vecteur<CL_Categorie>& categories,
               const CL_Vecteur<CL_Item>& items, const char* family) {
    TreeNode* top = tree.AddChild(nullptr, title);
    for (CL_Categorie* cat : categories) {
        if (!cat) continue;
        TreeNode* node = tree.AddChild(top, cat->Nom, Payload::of(cat));
        for (CL_Item* item : items)
            if (item && item->NoCategorie == cat->No) tree.AddChild(node, item->Nom, Payload::of(item));
    }
    tree.AddChild(top, DataWindowServices::kNew, Payload::ofWord(family));
}

// A trend or scenario group of a variation tree: its descriptor, its members, "[...]".
TreeNode* addGroup(TreeModel& tree, TreeNode* parent, const std::string& title, DescAlea* desc,
                   const CL_Vecteur<CL_Tendance>& members) {
    TreeNode* group = tree.AddChild(parent, title, Payload::of(desc));
    addMembers(tree, group, members);
    return group;
}

std::unique_ptr<DescAlea>& made(std::unique_ptr<DescAlea>& slot, int grandeur, int famille, int genre) {
    if (!slot) slot = std::make_unique<DescAlea>(DescAlea{grandeur, famille, genre, 0});
    return slot;
}

// A family of a variation tree: its title, its code, its trends and its scenarios.
struct VariationFamily {
    std::string title;
    int code;
    const CL_Vecteur<CL_Tendance>* trends;
    const CL_Vecteur<CL_Tendance>* scenarios;
};

// The variation tree of a grandeur, cleared first: a node per family holding its trend
// group and its scenario group, whose descriptors family f keeps in slots[2f] and
// slots[2f + 1]; each family's node expanded when asked. The first trend group.
TreeNode* fillVariationTree(TreeModel& tree, int grandeur, std::span<const VariationFamily> families,
                            std::unique_ptr<DescAlea>* slots, bool expandFamilies) {
    tree.Clear();
    const std::string tendance = shared(&CL_Trad::L_Tendance, "Tendance");
    const std::string scenario = shared(&CL_Trad::L_Scenario, "Scenario");
    TreeNode* firstTrends = nullptr;
    for (size_t f = 0; f < families.size(); ++f) {
        const VariationFamily& family = families[f];
        TreeNode* top = tree.AddChild(nullptr, family.title);
        DescAlea* trendDesc = made(slots[2 * f], grandeur, family.code, 1).get();
        DescAlea* scenarioDesc = made(slots[2 * f + 1], grandeur, family.code, 5).get();
        TreeNode* trends = addGroup(tree, top, tendance, trendDesc, *family.trends);
        addGroup(tree, top, scenario, scenarioDesc, *family.scenarios);
        if (!firstTrends) firstTrends = trends;
        if (expandFamilies) tree.Expand(top);
    }
    return firstTrends;
}

}  // namespace

double DataWindowServices::ValeurDe(const std::string& text) { return forms::ValeurDe(text); }

std::string DataWindowServices::NomMois(int month) { return forms::messages::monthName(month); }

int DataWindowServices::MarquerCategories(const CL_Vecteur<CL_Categorie>& categories, char letter) {
    int n = 0;
    for (CL_Categorie* c : categories) {
        if (c) c->Flag = letter;
        ++n;
    }
    return n;
}

void DataWindowServices::TexteChaine() {
    TexteImmoOubli = "CompleteElt Immo Oubli";
    TexteSubventionOubli = "CompleteElt Subvention Oubli";
    TexteTvaOubli = "CompleteElt tva Oubli";
}

// ----- lists

void DataWindowServices::RemplirLB(ListModel& list, const CL_Vecteur<CL_Categorie>& categories, int) {
    list.Clear();
    for (CL_Categorie* c : categories)
        if (c) list.Add(c->Nom, Payload::of(c));
    const DataWindowServices* global = Global ? Global : this;
    if (global->NatureEnCours != 3) list.Add(kNew);
}

std::string DataWindowServices::unitSystemLabel(const CL_SystemeUnite& s) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-6.6s %-6.6s %-6.6s", s.UUt.c_str(), s.UTrans.c_str(), s.UGlobal.c_str());
    return buf;
}

void DataWindowServices::RemplirLB(ListModel& list, const CL_Vecteur<CL_SystemeUnite>& systems, int flag) {
    list.Clear();
    list.setFontName("Courier New");
    for (CL_SystemeUnite* s : systems)
        if (s) list.Add(unitSystemLabel(*s), Payload::of(s));
    if (flag == 1) list.Add(kNew);
}

void DataWindowServices::RemplirLB(ListModel& list, const CL_Vecteur<CL_Tva>& rates, int flag) {
    list.Clear();
    for (CL_Tva* t : rates)
        if (t) list.Add(t->Nom, Payload::of(t));
    if (flag == 1) list.Add(kNew);
}

void DataWindowServices::RemplirLB(ListModel& list, const CL_Vecteur<CL_Item>& items, int, int categoryNumber) {
    list.Clear();
    for (CL_Item* i : items)
        if (i && i->NoCategorie == categoryNumber) list.Add(i->Nom, Payload::of(i));
    list.Add(kNew);
}

void DataWindowServices::RemplirLB(ListModel& list, const CL_Vecteur<CL_Calendrier>& calendars) {
    list.Clear();
    for (CL_Calendrier* c : calendars)
        if (c) list.Add(c->Nom, Payload::of(c));
    list.Add(kNew);
}

void DataWindowServices::RemplirLB(ListModel& list, const CL_Vecteur<CL_Conversion>& conversions) {
    list.Clear();
    for (CL_Conversion* c : conversions)
        if (c) list.Add(c->Nom, Payload::of(c));
    list.Add(kNew);
}

void DataWindowServices::RemplirChLB(CheckListModel& list, const CL_Vecteur<CL_Categorie>& categories) {
    list.Clear();
    for (CL_Categorie* c : categories)
        if (c) list.Add(c->Nom, Payload::of(c));
}

// ----- trees

void DataWindowServices::RemplirTVAtelier(TreeModel& tree, const CL_Vecteur<CL_Categorie>& categories,
                                          const CL_Vecteur<CL_Atelier>& activities) {
    int nature = &activities == &V_Culture ? 15 : &activities == &V_Animaux ? 14 : &activities == &V_Vivrier ? 17 : 0;
    fillGroups(
        tree, categories, activities,
        [](const CL_Atelier& a, const CL_Categorie& cat) { return a.NoCategorie == cat.No; },
        Payload::ofCode(nature));
}

void DataWindowServices::RemplirTVPerenne(TreeModel& tree, const CL_Vecteur<CL_Espece>& species,
                                          const CL_Vecteur<CL_Atelier>& perennials) {
    fillGroups(tree, species, perennials, [](const CL_Atelier& a, const CL_Espece& e) { return a.NoEspece == e.No; });
}

void DataWindowServices::RemplirTVItem(TreeModel& tree, const CL_Vecteur<CL_Categorie>& categories,
                                       const CL_Vecteur<CL_Item>& items) {
    RemplirTV(tree, categories, items);
}

void DataWindowServices::RemplirTVProduitsUtilises(TreeModel& tree, const CL_Agriculteur& farm) {
    std::set<const CL_Item*> used;
    for (const CL_Formule* f : farm.LesProduits)
        if (f && f->Item) used.insert(f->Item);
    for (const CL_StockIni* s : farm.LesStocks)
        if (s && s->Item) used.insert(s->Item);
    tree.BeginUpdate();
    tree.Clear();
    for (CL_Categorie* cat : V_CatProduit) {
        if (!cat) continue;
        TreeNode* node = nullptr;
        for (CL_Item* p : V_Produit) {
            if (!p || p->NoCategorie != cat->No || !used.count(p)) continue;
            if (!node) node = tree.AddChild(nullptr, cat->Nom, Payload::of(cat));
            tree.AddChild(node, p->Nom, Payload::of(p));
        }
    }
    tree.EndUpdate();
}

void DataWindowServices::RemplirTVIndic(TreeModel& tree) { RemplirTV(tree, V_CatIndic, V_Indicateur); }

void DataWindowServices::RemplirTVRepart(TreeModel& tree) { RemplirTV(tree, V_CatRepart, V_Repart); }

void DataWindowServices::RemplirTVCreances(TreeModel& tree) {
    tree.BeginUpdate();
    tree.Clear();
    addFamily(tree, shared(&CL_Trad::L_Produit, "Produits"), V_CatProduit, V_Produit, "Produits");
    addFamily(tree, shared(&CL_Trad::L_RecDiv, "Recettes diverses"), V_CatRecDiv, V_Recdiv, "RecDiv");
    tree.EndUpdate();
}

void DataWindowServices::RemplirTVDettes(TreeModel& tree) {
    tree.BeginUpdate();
    tree.Clear();
    addFamily(tree, shared(&CL_Trad::L_Charge, "Charges"), V_CatCharge, V_Charge, "Charges");
    addFamily(tree, shared(&CL_Trad::L_ChStruct, "Charges de structure"), V_CatChStruct, V_Chstruct, "ChStruct");
    addFamily(tree, shared(&CL_Trad::L_DepDiv, "D\xE9penses diverses"), V_CatDepDiv, V_DepDiv, "DepDiv");
    tree.EndUpdate();
}

int DataWindowServices::natureOfFamily(const std::string& word) {
    if (word == "Produits") return 0;
    if (word == "RecDiv") return 5;
    if (word == "Charges") return 1;
    if (word == "ChStruct") return 9;
    if (word == "DepDiv") return 6;
    return -1;
}

void DataWindowServices::RemplirTVAleaPrix(TreeModel& tree) { RemplirTVAleaPrix(tree, programDataSet()); }

void DataWindowServices::RemplirTVAleaPrix(TreeModel& tree, const DataSet& d) {
    const VariationFamily families[] = {
        {shared(&CL_Trad::L_Produit, "Produits"), 0, &d.V_TendPrixProd, &d.V_ScenPrixProd},
        {shared(&CL_Trad::L_Charge, "Charges"), 1, &d.V_TendPrixCharge, &d.V_ScenPrixCharge},
    };
    tree.BeginUpdate();
    tree.Expand(fillVariationTree(tree, 12, families, prix_, false), true);
    tree.EndUpdate();
}

void DataWindowServices::RemplirTVAleaRdt(TreeModel& tree) { RemplirTVAleaRdt(tree, programDataSet()); }

void DataWindowServices::RemplirTVAleaRdt(TreeModel& tree, const DataSet& d) {
    const VariationFamily families[] = {
        {shared(&CL_Trad::L_Produit, "Produits"), 0, &d.V_TendQProd, &d.V_ScenQProd},
        {shared(&CL_Trad::L_Charge, "Charges"), 1, &d.V_TendQCharge, &d.V_ScenQCharge},
        {sharedOr(&CL_Trad::L_Exter, "Externalit\xE9s"), 21, &d.V_TendQExt, &d.V_ScenQExt},
    };
    tree.BeginUpdate();
    fillVariationTree(tree, 122, families, rdt_, true);
    tree.EndUpdate();
}

void DataWindowServices::RemplirTVAleaVariable(TreeModel& tree) { RemplirTVAleaVariable(tree, programDataSet()); }

void DataWindowServices::RemplirTVAleaVariable(TreeModel& tree, const DataSet& d) {
    tree.BeginUpdate();
    tree.Clear();
    TreeNode* top = tree.AddChild(nullptr, sharedOr(&CL_Trad::LC_VARIABLES, "Variables"));
    TreeNode* trend = tree.AddChild(top, messageOr(variation::kVariationSection, "L_TendVar", "Tendance"));
    addMembers(tree, trend, d.V_TendVar);
    TreeNode* scen = tree.AddChild(top, messageOr(variation::kVariationSection, "L_ScenVar", "Scenario"));
    addMembers(tree, scen, d.V_ScenVar);
    tree.Expand(top, true);
    tree.EndUpdate();
}

void DataWindowServices::RemplirChLBEnsembles(CheckListModel& list) {
    list.Clear();
    for (const farm::SetCheckEntry& e : farm::RemplirChLBEnsembles(programDataSet())) list.Add(e.text, Payload::of(e.set));
}

}  // namespace tarvel::platform
