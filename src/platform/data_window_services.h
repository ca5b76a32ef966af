#pragma once

#include <memory>
#include <string>

#include "list_model.h"
#include "model/CL_Categorie.h"
#include "model/CL_Vecteur.h"
#include "tree_model.h"

class CL_Trad;
struct CL_SystemeUnite;
struct CL_Tva;
struct CL_Item;
struct CL_Calendrier;
struct CL_Conversion;
struct CL_Atelier;
struct CL_Espece;
struct CL_Indicateur;
struct CL_Repart;
struct CL_Ensemble;
struct CL_Agriculteur;
struct DataSet;

// The descriptor carried by the group nodes of the variation trees.
struct DescAlea {
    int Grandeur = 0;  // 12 prices, 122 quantities
    int Famille = 0;   // 0 products, 1 charges, 21 externalities
    int Genre = 0;     // 1 trend, 5 scenario
    int Ouvert = 0;
};

namespace tarvel::platform {

// The services every data window finds in its base: reading typed numbers,
// month names, and the fillers that put the elements of a vector into a list,
// a check list or a tree, each entry carrying its element. Most lists end with
// an entry "[...]" that stands for creating a new element.
class DataWindowServices {
public:
    static constexpr const char* kNew = "[...]";

    virtual ~DataWindowServices() = default;

    // Nature code of the manager opened last (written on the global instance);
    // the category list has no "[...]" while it is 3.
    int NatureEnCours = 0;
    float ValeursNulles[10] = {};
    std::string TexteImmoOubli, TexteSubventionOubli, TexteTvaOubli;

    // The instance whose NatureEnCours the category filler reads; itself when none is set.
    static DataWindowServices* Global;

    // The number of a typed text: 0 when it does not form one.
    static double ValeurDe(const std::string& text);
    // "janvier" .. "décembre" (fixed, not the machine's locale); "" outside 1..12.
    static std::string NomMois(int month);
    // Writes the letter into the Flag of every category; their count.
    static int MarquerCategories(const CL_Vecteur<CL_Categorie>& categories, char letter);
    // The three fixed diagnostic texts.
    void TexteChaine();

    // ----- list fillers (each empties the list first)
    void RemplirLB(ListModel& list, const CL_Vecteur<CL_Categorie>& categories, int flag);
    void RemplirLB(ListModel& list, const CL_Vecteur<CL_SystemeUnite>& systems, int flag);
    void RemplirLB(ListModel& list, const CL_Vecteur<CL_Tva>& rates, int flag);
    void RemplirLB(ListModel& list, const CL_Vecteur<CL_Item>& items, int flag, int categoryNumber);
    void RemplirLB(ListModel& list, const CL_Vecteur<CL_Calendrier>& calendars);
    void RemplirLB(ListModel& list, const CL_Vecteur<CL_Conversion>& conversions);
    void RemplirChLB(CheckListModel& list, const CL_Vecteur<CL_Categorie>& categories);
    // The label of a unit system: its three units cut or padded to six characters.
    static std::string unitSystemLabel(const CL_SystemeUnite& system);

    // ----- tree fillers (each empties the tree first)
    // Categories, then under each its activities and a "[...]"; a last "[...]".
    // The "[...]" entries carry the activity vector's nature code (15, 14, 17).
    void RemplirTVAtelier(TreeModel& tree, const CL_Vecteur<CL_Categorie>& categories,
                          const CL_Vecteur<CL_Atelier>& activities);
    void RemplirTVPerenne(TreeModel& tree, const CL_Vecteur<CL_Espece>& species,
                          const CL_Vecteur<CL_Atelier>& perennials);
    void RemplirTVItem(TreeModel& tree, const CL_Vecteur<CL_Categorie>& categories, const CL_Vecteur<CL_Item>& items);
    // The product categories, under each the products the farm uses in its product
    // formulas and initial stocks; a category without any is left out.
    void RemplirTVProduitsUtilises(TreeModel& tree, const CL_Agriculteur& farm);
    void RemplirTVIndic(TreeModel& tree);
    void RemplirTVRepart(TreeModel& tree);
    // Members belong to a category by their number (RemplirTV) or by their link (RemplirTVCat).
    template <class T>
    void RemplirTV(TreeModel& tree, const CL_Vecteur<CL_Categorie>& categories, const CL_Vecteur<T>& members);
    template <class T>
    void RemplirTVCat(TreeModel& tree, const CL_Vecteur<CL_Categorie>& categories, const CL_Vecteur<T>& members);
    void RemplirTVCreances(TreeModel& tree);
    void RemplirTVDettes(TreeModel& tree);
    // Nature code of a family word of the receivables and payables pickers; -1 when unknown.
    static int natureOfFamily(const std::string& word);
    // The variation trees of the program's data, or of the data set given.
    void RemplirTVAleaPrix(TreeModel& tree);
    void RemplirTVAleaRdt(TreeModel& tree);
    void RemplirTVAleaVariable(TreeModel& tree);
    void RemplirTVAleaPrix(TreeModel& tree, const DataSet& data);
    void RemplirTVAleaRdt(TreeModel& tree, const DataSet& data);
    void RemplirTVAleaVariable(TreeModel& tree, const DataSet& data);
    // Every set of farms that is not a variant, then its variants numbered 1, 2,
    // ... (n x 10 + k below variant n), each label followed by six blanks per digit
    // and the number; the numbers are written into the variants.
    void RemplirChLBEnsembles(CheckListModel& list);

private:
    // Each group, under it the members that belong to it and a "[...]" carrying
    // newEntry; a last "[...]" carrying newEntry.
    template <class G, class T, class Belongs>
    static void fillGroups(TreeModel& tree, const CL_Vecteur<G>& groups, const CL_Vecteur<T>& members,
                           Belongs belongs, const Payload& newEntry = {});

    // Descriptors of the variation trees, made at their first fill, kept for the run.
    std::unique_ptr<DescAlea> prix_[4], rdt_[6];
};

template <class G, class T, class Belongs>
void DataWindowServices::fillGroups(TreeModel& tree, const CL_Vecteur<G>& groups, const CL_Vecteur<T>& members,
                                    Belongs belongs, const Payload& newEntry) {
    tree.BeginUpdate();
    tree.Clear();
    for (G* group : groups) {
        if (!group) continue;
        TreeNode* node = tree.AddChild(nullptr, group->Nom, Payload::of(group));
        for (T* m : members)
            if (m && belongs(*m, *group)) tree.AddChild(node, m->Nom, Payload::of(m));
        tree.AddChild(node, kNew, newEntry);
    }
    tree.AddChild(nullptr, kNew, newEntry);
    tree.EndUpdate();
}

template <class T>
void DataWindowServices::RemplirTV(TreeModel& tree, const CL_Vecteur<CL_Categorie>& categories,
                                   const CL_Vecteur<T>& members) {
    fillGroups(tree, categories, members, [](const T& m, const CL_Categorie& cat) { return m.NoCategorie == cat.No; });
}

template <class T>
void DataWindowServices::RemplirTVCat(TreeModel& tree, const CL_Vecteur<CL_Categorie>& categories,
                                      const CL_Vecteur<T>& members) {
    fillGroups(tree, categories, members, [](const T& m, const CL_Categorie& cat) { return m.Categorie == &cat; });
}

}  // namespace tarvel::platform
