#include <gtest/gtest.h>

#include "dict/category_rules.h"
#include "model/DataSet.h"

using namespace tarvel::dict;

namespace {

struct Categories : ::testing::Test {
    DataSet data;
    CL_Vecteur<CL_Categorie> cats;
    CL_Vecteur<CL_Item> items;
    ~Categories() override {
        items.purge();
        cats.purge();
    }
    CL_Item* item(CL_Categorie* c, const char* name) {
        auto* it = new CL_Item;
        it->Nom = name;
        it->Categorie = c;
        it->NoCategorie = c->No;
        items.insNouveau(it);
        return it;
    }
};

TEST_F(Categories, NamesAreTrimmedAndComparedExactly) {
    ASSERT_NE(createCategory(data, cats, "  Céréales "), nullptr);
    EXPECT_EQ(cats[0]->Nom, "Céréales");
    EXPECT_EQ(checkCategoryName(cats, "Céréales"), CategoryNameCheck::AlreadyGiven);
    EXPECT_EQ(checkCategoryName(cats, "   "), CategoryNameCheck::Empty);
    EXPECT_EQ(createCategory(data, cats, "Céréales"), nullptr);
    EXPECT_NE(createCategory(data, cats, "céréales"), nullptr);  // letter case differs
    EXPECT_EQ(cats.Nbelt, 2);
    EXPECT_EQ(cats[1]->No, 1);
}

TEST_F(Categories, CopyAppendsTheSourceItemsOnce) {
    CL_Categorie* src = createCategory(data, cats, "A");
    CL_Categorie* other = createCategory(data, cats, "B");
    item(src, "x")->Supprimable = 0;
    item(other, "y");
    item(src, "z");
    CL_Categorie* dst = createCategory(data, cats, "A2");
    EXPECT_EQ(copyCategoryItems(data, items, src, dst), 2);
    ASSERT_EQ(items.Nbelt, 5);
    EXPECT_EQ(items[3]->Nom, "x");
    EXPECT_EQ(items[4]->Nom, "z");
    EXPECT_EQ(items[3]->Categorie, dst);
    EXPECT_EQ(items[3]->NoCategorie, dst->No);
    EXPECT_EQ(items[3]->Supprimable, 1);
    EXPECT_EQ(items[4]->No, 4);
    CL_Categorie* empty = createCategory(data, cats, "Vide");
    EXPECT_EQ(copyCategoryItems(data, items, empty, createCategory(data, cats, "Vide2")), 0);
}

TEST_F(Categories, OnlyAnUnusedEmptyCategoryIsDeletable) {
    CL_Categorie* full = createCategory(data, cats, "A");
    CL_Categorie* used = createCategory(data, cats, "B");
    CL_Categorie* free = createCategory(data, cats, "C");
    item(full, "x");
    used->Supprimable = 0;
    EXPECT_FALSE(categoryDeletable(items, full));
    EXPECT_FALSE(categoryDeletable(items, used));
    EXPECT_TRUE(categoryDeletable(items, free));
    EXPECT_FALSE(categoryDeletable(items, nullptr));
}

TEST(CategoryMoves, CreationEntryNeverMoves) {
    // Three categories and "[...]": four entries.
    EXPECT_EQ(moveUpIndex(0, 4), -1);
    EXPECT_EQ(moveUpIndex(2, 4), 1);
    EXPECT_EQ(moveUpIndex(3, 4), -1);
    EXPECT_EQ(moveDownIndex(1, 4), 2);
    EXPECT_EQ(moveDownIndex(2, 4), -1);
    EXPECT_EQ(moveDownIndex(-1, 4), -1);
}

}  // namespace
