#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "dict/vector_order.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Vecteur.h"
#include "model/DataSet.h"

struct CL_SystemeUnite;
struct CL_Tva;

// Which category and item vectors a nature code names, and the rules of the
// item grids on their rows, without any window.
namespace tarvel::dict {

struct ItemKind {
    CL_Vecteur<CL_Categorie>* categories = nullptr;
    CL_Vecteur<CL_Item>* items = nullptr;
    int helpContext = 0;
};

// The vectors of a nature code of the item dictionary (0, 1, 3, 4, 5, 6, 8, 9,
// 10, 11, 119) in a data set; none for any other code.
std::optional<ItemKind> itemKindForNature(DataSet& data, int nature);

// Puts the items of `order` (one category's items in grid order) into exactly
// the places the items of `category` held, in that order; items of other
// categories keep their places. Items the vector does not hold are ignored.
template <class T>
void orderCategorySlots(CL_Vecteur<T>& items, const CL_Categorie* category, const std::vector<T*>& order) {
    std::vector<int> places;
    std::vector<T*> members;
    for (int i = 0; i < items.Nbelt; ++i)
        if (items[i]->Categorie == category) {
            places.push_back(i);
            members.push_back(items[i]);
        }
    // Only members, each once: the places are rewritten with exactly the same set.
    const std::vector<T*> placed = orderedLike(members, order);
    for (size_t k = 0; k < places.size(); ++k) items.Elements[places[k]] = placed[k];
}

// The order of a category's items (or herd kinds) stored into a vector of the data
// set, as orderCategorySlots puts it: a store of dictionary records.
template <class T>
void storeCategoryOrder(DataSet& data, CL_Vecteur<T>& items, const CL_Categorie* category,
                        const std::vector<T*>& order) {
    orderCategorySlots(items, category, order);
    data.announceStore(model::StoreKind::DictionaryRecord);
}

// What an item grid stores of an item: its name and category, then what the grid of
// its nature shows; a field the grid does not show is left as it is.
struct ItemFields {
    std::string name;
    CL_Categorie* category = nullptr;
    std::optional<CL_SystemeUnite*> unit;
    std::optional<CL_Tva*> vat;
    std::optional<float> price;
};
// The fields into an item of the data set, each link with its number (-1 for none).
void storeItem(DataSet& data, CL_Item& item, const ItemFields& fields);

// The cells of an item row as the store checks see them.
struct ItemRow {
    int row = 0;
    std::string name;
    bool hasUnit = false;
    bool inCurrency = false;  // its unit system is the currency
    float price = 0.0f;
};

struct ItemRowRules {
    bool needsUnit = false;      // a row without a unit system is refused
    bool currencyPrice = false;  // an item in the currency must cost exactly 1
};

struct ItemRowProblems {
    std::vector<std::string> lines;
    std::vector<int> priceReset;  // rows whose price cell goes back to "1"
};

// The problems of the rows in row order: a missing name ("Pas de Nom ligne %d "),
// then a missing unit (`noUnit`, a format with the row), then a currency price
// other than 1 (`priceNotOne`, likewise).
ItemRowProblems checkItemRows(const std::vector<ItemRow>& rows, const ItemRowRules& rules,
                              const std::string& noUnit, const std::string& priceNotOne);

}  // namespace tarvel::dict
