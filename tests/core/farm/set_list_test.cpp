/*
 * Builds small trees of sets and variants and checks how they are listed, sorted, numbered and
 * copied. Sets and variants sit side by side in V_Ensemble, where No is the position, while
 * LstVariante links a parent to its direct variants and NoVariante gives the place in the tree.
 * The fixture adds sets through set(), the functions under test work on the same data set, and
 * rows() and order() turn the result into strings that can be compared in one go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farm/set_list.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"

using namespace tarvel::farm;

namespace {

// Sets, their lines and their variants in a data set of the test's own.
struct SetTree : ::testing::Test {
    DataSet data;

    // Adds a top set whose line k holds 10 * k + y for year y, so a copied value tells which line
    // and year it came from.
    CL_Ensemble* set(const std::string& name, int lines = 0) {
        auto* s = new CL_Ensemble;
        s->Nom = name;
        for (int k = 0; k < lines; ++k) {
            auto* line = new CL_AgriEff;
            line->Nom = name + std::to_string(k);
            for (int y = 0; y < 10; ++y) line->N_X[y] = 10 * k + y;
            s->LesAgriEff.insNouveau(line);
        }
        data.V_Ensemble.insNouveau(s);
        return s;
    }
    // The list as a table: name, variant count, number.
    std::vector<std::string> rows(bool shown) {
        std::vector<std::string> out;
        for (const SetListRow& r : setListRows(data, shown))
            out.push_back(r.set->Nom + " " + std::to_string(r.variants) + " " + std::to_string(r.number));
        return out;
    }
    std::vector<std::string> order() const {
        std::vector<std::string> out;
        for (const CL_Ensemble* s : data.V_Ensemble) out.push_back(s->Nom + (s->EstVariante ? "*" : ""));
        return out;
    }
};

TEST_F(SetTree, SortingOrdersTheTopSetsByNameAndLeavesVariantsWhereTheyAre) {
    set("Nord");
    CL_Ensemble* b = set("Bocage");
    makeSetVariant(data, *b);
    set("Alpes");
    sortSetsByName(data);
    // Before the sort the order is Nord, Bocage, Bocage*, Alpes: the variant keeps index 2 and the
    // top sets are shared out over 0, 1 and 3.
    EXPECT_EQ(order(), (std::vector<std::string>{"Alpes", "Bocage", "Bocage*", "Nord"}));
}

TEST_F(SetTree, TheListCountsVariantsAtEveryDepthAndNumbersThemWhenShown) {
    EXPECT_TRUE(rows(true).empty());
    CL_Ensemble* a = set("A");
    CL_Ensemble* v1 = makeSetVariant(data, *a);
    makeSetVariant(data, *a);
    makeSetVariant(data, *v1);
    makeSetVariant(data, *v1);
    set("B");
    EXPECT_EQ(rows(false), (std::vector<std::string>{"A 4 0", "B 0 0"}));
    // Rows run depth first, a variant being followed by its own variants. A child's number is its
    // parent's with a digit added, so the variants of 1 are 11 and 12, and they come before 2.
    EXPECT_EQ(rows(true), (std::vector<std::string>{"A 4 0", "A 2 1", "A 0 11", "A 0 12", "A 0 2", "B 0 0"}));
}

TEST_F(SetTree, ShowingTheVariantsRenumbersNumbersLeftWrong) {
    CL_Ensemble* a = set("A");
    CL_Ensemble* v1 = makeSetVariant(data, *a);
    CL_Ensemble* v11 = makeSetVariant(data, *v1);
    a->NoVariante = 7;
    v1->NoVariante = 5;
    v11->NoVariante = 99;
    EXPECT_EQ(rows(true), (std::vector<std::string>{"A 2 0", "A 1 1", "A 0 11"}));
    // The right numbers are stored in the sets themselves, not just shown in the rows.
    EXPECT_EQ(v11->NoVariante, 11);
}

TEST_F(SetTree, VariantsAreCopiesLinkedToTheirParentAndNumberedFromIt) {
    CL_Ensemble* a = set("A", 2);
    a->Notes = "notes";
    CL_Ensemble* v1 = makeSetVariant(data, *a);
    CL_Ensemble* v2 = makeSetVariant(data, *a);
    CL_Ensemble* v21 = makeSetVariant(data, *v2);
    EXPECT_EQ(v1->NoVariante, 1);
    EXPECT_EQ(v2->NoVariante, 2);
    EXPECT_EQ(v21->NoVariante, 21);
    for (CL_Ensemble* v : {v1, v2, v21}) {
        EXPECT_EQ(v->EstVariante, 1);
        EXPECT_EQ(v->Nom, "A");
        EXPECT_EQ(v->Notes, "notes");
        ASSERT_EQ(v->LesAgriEff.Nbelt, 2);
        EXPECT_EQ(v->LesAgriEff[1]->N_X[9], 19);
        // Lines are copied, not shared, so a change to a variant's line leaves its parent alone.
        EXPECT_NE(v->LesAgriEff[1], a->LesAgriEff[1]);
    }
    // The numbers come from V_Ensemble, the links carry them.
    EXPECT_EQ(v1->No, 1);
    EXPECT_EQ(v21->No, 3);
    ASSERT_EQ(a->LstVariante.Count(), 2);
    EXPECT_EQ(a->LstVariante[1]->Ensemble, v2);
    EXPECT_EQ(a->LstVariante[1]->No, v2->No);
    EXPECT_EQ(v2->LstVariante[0]->Ensemble, v21);
    EXPECT_EQ(parentSetOf(data, *v21), v2);
    EXPECT_EQ(topSetOf(data, *v21), a);
    EXPECT_EQ(topSetOf(data, *a), a);
    EXPECT_TRUE(inVariantTree(*a, *v21));
    EXPECT_FALSE(inVariantTree(*v1, *v21));
}

TEST_F(SetTree, ACopyIsAddedUnderTheNextNumberWithItsCountsAndNoVariants) {
    CL_Ensemble* a = set("A", 3);
    makeSetVariant(data, *a);
    CL_Ensemble* copy = copySet(data, *a, "B");
    // The first set is 0 and its variant 1, so the copy gets 2.
    EXPECT_EQ(copy->No, 2);
    EXPECT_EQ(data.V_Ensemble.Nbelt, 3);
    EXPECT_EQ(copy->Nom, "B");
    EXPECT_EQ(copy->EstVariante, 0);
    EXPECT_TRUE(copy->LstVariante.empty());
    ASSERT_EQ(copy->LesAgriEff.Nbelt, 3);
    EXPECT_EQ(copy->LesAgriEff[2]->N_X[4], 24);
    // A copy of a variant stands on its own.
    CL_Ensemble* fromVariant = copySet(data, *a->LstVariante[0]->Ensemble, "C");
    EXPECT_EQ(fromVariant->EstVariante, 0);
    EXPECT_EQ(parentSetOf(data, *fromVariant), nullptr);
    EXPECT_TRUE(setNameTaken(data, "C"));
    // Passing a set leaves it out of the search, so it can keep its own name. The comparison heeds
    // case, hence "c" is free below.
    EXPECT_FALSE(setNameTaken(data, "C", fromVariant));
    EXPECT_FALSE(setNameTaken(data, "c"));
}

}  // namespace
