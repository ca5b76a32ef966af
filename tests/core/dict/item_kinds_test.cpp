#include <gtest/gtest.h>

#include "dict/item_kinds.h"
#include "model/DataSet.h"

using namespace tarvel::dict;

TEST(ItemKinds, NatureCodesNameTheirVectors) {
    struct Case {
        int nature;
        CL_Vecteur<CL_Categorie>* cats;
        CL_Vecteur<CL_Item>* items;
        int help;
    } cases[] = {
        {0, &V_CatProduit, &V_Produit, 380},       {1, &V_CatCharge, &V_Charge, 390},
        {3, &V_CatExternalite, &V_Externalite, 470}, {5, &V_CatRecDiv, &V_Recdiv, 460},
        {6, &V_CatDepDiv, &V_DepDiv, 450},         {8, &V_CatTypeZone, &V_TypeZone, 880},
        {9, &V_CatChStruct, &V_Chstruct, 440},     {10, &V_CatRecFam, &V_RecFam, 480},
        {11, &V_CatDepFam, &V_DepFam, 470},        {119, &V_CatVar, &V_Variable, 510},
    };
    for (const Case& c : cases) {
        auto k = itemKindForNature(programDataSet(), c.nature);
        ASSERT_TRUE(k) << c.nature;
        EXPECT_EQ(k->categories, c.cats) << c.nature;
        EXPECT_EQ(k->items, c.items) << c.nature;
        EXPECT_EQ(k->helpContext, c.help) << c.nature;
    }
    EXPECT_FALSE(itemKindForNature(programDataSet(), 2));
    EXPECT_FALSE(itemKindForNature(programDataSet(), 45));  // animal kinds are not plain items
}

TEST(ItemKinds, OrderKeepsTheSlotsOfTheCategory) {
    CL_Categorie a, b;
    CL_Vecteur<CL_Item> v;
    std::vector<CL_Item*> all;
    for (int i = 0; i < 10; ++i) {
        auto* it = new CL_Item;
        it->Categorie = (i == 2 || i == 5 || i == 9) ? &a : &b;
        v.insNouveau(it);
        all.push_back(it);
    }
    // Grid order 9, 2, 5; a stray pointer and a repeat are ignored.
    CL_Item stray;
    orderCategorySlots(v, &a, {all[9], &stray, all[2], all[9], all[5]});
    EXPECT_EQ(v[2], all[9]);
    EXPECT_EQ(v[5], all[2]);
    EXPECT_EQ(v[9], all[5]);
    for (int i : {0, 1, 3, 4, 6, 7, 8}) EXPECT_EQ(v[i], all[i]);
    // A member the grid left out keeps a slot: nothing lost, nothing doubled.
    orderCategorySlots(v, &a, {all[5]});
    EXPECT_EQ(v[2], all[5]);
    EXPECT_EQ(v.Nbelt, 10);
    EXPECT_TRUE((v[5] == all[9] && v[9] == all[2]));
    v.purge();
}

TEST(ItemKinds, RowChecksNameUnitAndCurrencyPrice) {
    ItemRowRules products{true, true};
    std::vector<ItemRow> rows = {
        {1, "Blé", true, true, 1.0f},    // currency at 1: fine
        {2, "Orge", true, true, 1.5f},   // currency at 1.5: refused, reset
        {3, "  ", true, false, 3.0f},    // no name
        {4, "Paille", false, false, 0},  // no unit
    };
    auto p = checkItemRows(rows, products, "Pas d'unité ligne %d", "Prix 1 ligne %d");
    ASSERT_EQ(p.lines.size(), 3u);
    EXPECT_EQ(p.lines[0], "Pas de Nom ligne 3 ");
    EXPECT_EQ(p.lines[1], "Prix 1 ligne 2");
    EXPECT_EQ(p.lines[2], "Pas d'unité ligne 4");
    EXPECT_EQ(p.priceReset, std::vector<int>{2});
    // The classes need nothing but a name.
    auto z = checkItemRows(rows, {}, "u", "p");
    ASSERT_EQ(z.lines.size(), 1u);
    EXPECT_TRUE(z.priceReset.empty());
}
