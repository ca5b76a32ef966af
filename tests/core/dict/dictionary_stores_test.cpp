#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dict/activity_copy.h"
#include "dict/activity_rules.h"
#include "dict/category_rules.h"
#include "dict/herd_kinds.h"
#include "dict/item_kinds.h"
#include "dict/species_rules.h"
#include "dict/vector_order.h"
#include "model/CL_Atelier.h"
#include "model/CL_Espece.h"
#include "model/DataSet.h"

namespace {

using namespace tarvel::dict;
using tarvel::model::StoreKind;

// A dictionary of one product category with an item, a herd category with a kind, a
// crop category with a crop, and a species with a perennial.
class DictionaryStores : public ::testing::Test {
protected:
    void SetUp() override {
        products = createCategory(data, data.V_CatProduit, "Céréales");
        wheat = new CL_Item;
        wheat->Nom = "Blé";
        data.V_Produit.insNouveau(wheat);
        cattle = createCategory(data, data.V_CatBestiaux, "Bovins");
        cow = new CL_Bestiaux;
        cow->Nom = "Vache";
        cow->Categorie = cattle;
        data.V_Bestiaux.insNouveau(cow);
        crops = createCategory(data, data.V_CatCulture, "Grandes cultures");
        maize = createActivity(data, data.V_Culture, "Maïs", crops, 15);
        apple = createSpecies(data, "Pommier");
        golden = createPerennial(data, "Golden", apple);
        productsCopy = createCategory(data, data.V_CatProduit, "Céréales bis");
        cattleCopy = createCategory(data, data.V_CatBestiaux, "Bovins bis");
        cropsCopy = createCategory(data, data.V_CatCulture, "Grandes cultures bis");
        ASSERT_TRUE(products && cattle && crops && maize && apple && golden && productsCopy && cattleCopy && cropsCopy);
        wheat->Categorie = products;
    }

    DataSet data;
    CL_Categorie *products = nullptr, *cattle = nullptr, *crops = nullptr;
    CL_Categorie *productsCopy = nullptr, *cattleCopy = nullptr, *cropsCopy = nullptr;  // empty ones
    CL_Item* wheat = nullptr;
    CL_Bestiaux* cow = nullptr;
    CL_Atelier *maize = nullptr, *golden = nullptr;
    CL_Espece* apple = nullptr;
};

// Every routine that writes a record of the dictionary says so to the data set, as a
// store of dictionary records, so that a dictionary or an answer kept from before
// it is made again; a write refused (a name already given) changes nothing and says
// nothing.
TEST_F(DictionaryStores, EveryWriterOfTheDictionarySaysItStored) {
    struct Case {
        const char* what;
        std::function<bool()> write;  // whether it wrote
    };
    const std::vector<Case> cases = {
        {"a category made", [&] { return createCategory(data, data.V_CatProduit, "Fourrages") != nullptr; }},
        {"a category given a name taken", [&] { return createCategory(data, data.V_CatProduit, "Céréales") != nullptr; }},
        {"a category renamed",
         [&] { return renameCategory(data, data.V_CatProduit, *products, "Grains") == CategoryNameCheck::Ok; }},
        {"a category renamed to its own name",
         [&] { return renameCategory(data, data.V_CatProduit, *products, "Céréales") == CategoryNameCheck::Ok; }},
        {"a category's items copied", [&] { return copyCategoryItems(data, data.V_Produit, products, productsCopy) > 0; }},
        {"an empty category's items copied",
         [&] { return copyCategoryItems(data, data.V_Produit, productsCopy, products) > 0; }},
        {"an item stored from its row",
         [&] {
             storeItem(data, *wheat, ItemFields{"Blé tendre", products, {}, {}, 190.0f});
             return true;
         }},
        {"a category's items put in order",
         [&] {
             storeCategoryOrder(data, data.V_Produit, products, std::vector<CL_Item*>{wheat});
             return true;
         }},
        {"a herd kind stored from its row",
         [&] {
             HerdKindFields fields;
             fields.item.name = "Vache laitière";
             fields.item.category = cattle;
             fields.inventoryValue = 900;
             storeHerdKind(data, *cow, fields);
             return true;
         }},
        {"a herd category's kinds copied", [&] { return copyHerdKinds(data, cattle, cattleCopy) > 0; }},
        {"an activity made", [&] { return createActivity(data, data.V_Culture, "Orge", crops, 15) != nullptr; }},
        {"an activity given a name taken",
         [&] { return createActivity(data, data.V_Culture, "Maïs", crops, 15) != nullptr; }},
        {"an activity renamed",
         [&] { return renameActivity(data, data.V_Culture, *maize, "Maïs grain") == CategoryNameCheck::Ok; }},
        {"an activity made a catch crop",
         [&] {
             setCatchCrop(data, *maize, true);
             return true;
         }},
        {"a category's activities copied",
         [&] { return copyCategoryActivities(data, data.V_Culture, crops, cropsCopy) > 0; }},
        {"an activity copied into categories",
         [&] { return copyActivityInto(data, data.V_Culture, *maize, "Maïs bis", {cropsCopy}) > 0; }},
        {"an activity copied into no category",
         [&] { return copyActivityInto(data, data.V_Culture, *maize, "Maïs ter", {}) > 0; }},
        {"activities put in order",
         [&] {
             storeOrderLike(data, StoreKind::DictionaryRecord, data.V_Culture, std::vector<CL_Atelier*>{maize});
             return true;
         }},
        {"a species made", [&] { return createSpecies(data, "Poirier") != nullptr; }},
        {"a species given a name taken", [&] { return createSpecies(data, "Pommier") != nullptr; }},
        {"a species renamed", [&] { return renameSpecies(data, *apple, "Pommier à cidre"); }},
        {"a species read from its row",
         [&] {
             SpeciesRow row;
             row.name = "Pommier";
             row.debAmor = "3";
             row.durAmor = "20";
             row.phases[0] = "1";
             readSpeciesRow(data, row, *apple);
             return true;
         }},
        {"a species copied with its perennials", [&] { return copySpecies(data, apple, "Pommier bio") != nullptr; }},
        {"a perennial made", [&] { return createPerennial(data, "Gala", apple) != nullptr; }},
        {"a perennial copied", [&] { return copyPerennial(data, *golden, "Golden bis") != nullptr; }},
        {"a perennial given a name taken", [&] { return createPerennial(data, "Golden", apple) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned long before = data.storesOf(StoreKind::DictionaryRecord);
        const bool wrote = c.write();
        if (wrote)
            EXPECT_GT(data.storesOf(StoreKind::DictionaryRecord), before);
        else
            EXPECT_EQ(data.storesOf(StoreKind::DictionaryRecord), before);
    }
}

}  // namespace
