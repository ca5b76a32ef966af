/*
 * Checks how farms are created, copied, turned into variants and renamed within a DataSet.
 * FarmMaker sets up the starting farms, and the functions under test then work on them and on the
 * data set's lists. Two structures hang off a farm and behave differently: variants form a tree
 * below it and are left out of a copy, while a series links its decades and is copied whole. The
 * checks therefore look at the source as well as at the result, since a copy must not change the
 * variants or names it came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farm/farm_creation.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "support/farm_tree.h"

using namespace tarvel::farm;

namespace {

// make is built from data, so data has to stay declared before it: members are initialised in the
// order of declaration.
struct Creation : ::testing::Test {
    DataSet data;
    FarmMaker make{data};

    // Gives the NoVariante values in the order of the farms passed in, so a whole tree can be
    // compared in one line.
    std::vector<int> numbers(const std::vector<CL_Agriculteur*>& farms) const {
        std::vector<int> out;
        for (const CL_Agriculteur* f : farms) out.push_back(f->NoVariante);
        return out;
    }
    bool listed(const CL_Agriculteur* f) const { return data.V_Agriculteur.indexOf(f) >= 0; }
};

// A name holding a '-' loses its last nine characters, the length of a period such as 2001-2010.
// "Nord-Est2001-2010" has 17 characters and keeps 8; "Ferme-2000-2009" has 15 and keeps 6, its own
// '-' included.
TEST(CopyNameProposal, DropsThePeriodOnlyWhenThereIsOneToDrop) {
    const struct {
        const char* name;
        const char* proposal;
    } cases[] = {
        {"Nord-Est2001-2010", "Nord-Est"},
        {"Nord 2001", "Nord 2001"},  // no '-': kept whole
        {"Sud-Ouest", ""},           // nine characters holding '-': nothing left
        {"A-B", ""},                 // shorter than the period: empty, not a piece of it
        {"-", ""},
        {"", ""},
        {"Ferme-2000-2009", "Ferme-"},
    };
    for (const auto& c : cases) EXPECT_EQ(copyNameProposal(c.name), c.proposal) << c.name;
}

TEST_F(Creation, ANewFarmIsNumberedMarkedAndItsDefinitionListed) {
    // Nord comes first so that Sud is the second farm, which gives it the number 1.
    make.farm("Nord");
    CL_Agriculteur& f = createFarm("Sud", data);
    EXPECT_EQ(f.No, 1);
    EXPECT_EQ(f.Flag, 1);
    // As reading its file numbers it: a farm that is nobody's variant is 1.
    EXPECT_EQ(f.NoVariante, 1);
    EXPECT_TRUE(listed(&f));
    EXPECT_GE(data.V_AgriDefSim.indexOf(f.DefSim), 0);
    EXPECT_TRUE(farmNameTaken("Sud", data));
    // Names are compared exactly: another case or a trailing space makes a different name.
    EXPECT_FALSE(farmNameTaken("sud", data));
    EXPECT_FALSE(farmNameTaken("Sud ", data));
}

TEST_F(Creation, ACopyKeepsTheDataAndIsIndependentOfItsSource) {
    CL_Agriculteur* source = make.farm("Nord");
    auto* kind = new CL_Categorie;
    kind->Nom = "Region";
    data.V_CatTypeZone.insNouveau(kind);
    auto* value = new CL_Item;
    value->Nom = "Plaine";
    value->Categorie = kind;
    data.V_TypeZone.insNouveau(value);
    source->LstCritere = {value};
    source->Notes = "notes of Nord";
    source->DefSim->An_0 = 2015;
    auto* area = new CL_Valeur;
    area->Valeur[0] = 12.5f;
    source->Assolement.insNouveau(area);
    CL_Agriculteur* v = make.variant(source, "Nord");
    // With a variant on the source, the empty list and zero count expected of the copy show that
    // variants are left behind.
    source->NbVariante = 1;

    CL_Agriculteur& copy = copyFarm(*source, "Nord bis", data);

    EXPECT_TRUE(listed(&copy));
    EXPECT_NE(copy.No, source->No);
    EXPECT_EQ(copy.Nom, "Nord bis");
    EXPECT_EQ(copy.Flag, 1);
    EXPECT_EQ(copy.Notes, "notes of Nord");
    EXPECT_EQ(copy.DefSim->An_0, 2015);
    // The definition is duplicated, so a change of start year stays with one farm. The
    // classification value below is the same object in both farms, as it belongs to the data set.
    EXPECT_NE(copy.DefSim, source->DefSim);
    EXPECT_EQ(classificationValue(copy, kind), value);
    EXPECT_TRUE(copy.LstVariante.empty());
    EXPECT_EQ(copy.NoVariante, 1);
    EXPECT_EQ(copy.NbVariante, 0);
    EXPECT_EQ(copy.Resultat, nullptr);
    ASSERT_EQ(copy.Assolement.Nbelt, 1);
    EXPECT_FLOAT_EQ(copy.Assolement[0]->Valeur[0], 12.5f);

    // Changing the copy leaves the source as it was.
    copy.Assolement[0]->Valeur[0] = 99;
    copy.Notes = "changed";
    copy.DefSim->An_0 = 2020;
    copy.LstCritere.clear();
    EXPECT_FLOAT_EQ(source->Assolement[0]->Valeur[0], 12.5f);
    EXPECT_EQ(source->Notes, "notes of Nord");
    EXPECT_EQ(source->DefSim->An_0, 2015);
    EXPECT_EQ(classificationValue(*source, kind), value);
    EXPECT_EQ(source->LstVariante.Count(), 1);
    EXPECT_EQ(source->NbVariante, 1);
    (void)v;
}

// The copy drops its link to the parent and becomes a top farm numbered 1, and the parent's list
// and count don't take it in.
TEST_F(Creation, ACopyOfAVariantStandsOnItsOwn) {
    CL_Agriculteur* root = make.farm("Nord");
    CL_Agriculteur* v = make.variant(root, "Nord");
    root->NbVariante = 1;
    CL_Agriculteur& copy = copyFarm(*v, "Est", data);
    EXPECT_EQ(copy.EstVariante, 0);
    EXPECT_EQ(copy.AgriPere, nullptr);
    EXPECT_EQ(copy.NoVariante, 1);
    EXPECT_EQ(root->LstVariante.Count(), 1);
    EXPECT_EQ(root->NbVariante, 1);
}

// A variant's number is its parent's followed by its rank: the second variant of 1 is 12, and the
// first variant of 12 is 121.
TEST_F(Creation, VariantsAreNumberedFromTheirParentAndCountedAbove) {
    CL_Agriculteur& root = createFarm("Nord", data);
    CL_Agriculteur& first = makeVariant(root, data);
    CL_Agriculteur& second = makeVariant(root, data);
    CL_Agriculteur& below = makeVariant(second, data);

    // Numbered as reading the file numbers them: the root 1, its variants 11 and 12.
    EXPECT_EQ(numbers({&root, &first, &second, &below}), (std::vector<int>{1, 11, 12, 121}));
    // NbVariante counts the whole tree below a farm, so the root has 3 although just two variants
    // are its own.
    EXPECT_EQ(root.NbVariante, 3);
    EXPECT_EQ(second.NbVariante, 1);
    EXPECT_EQ(first.NbVariante, 0);
    EXPECT_EQ(below.AgriPere, &second);
    EXPECT_EQ(below.EstVariante, 1);
    EXPECT_EQ(below.Nom, "Nord");
    EXPECT_EQ(&topOfVariants(below), &root);
    EXPECT_EQ(farmAndVariants(root), (std::vector<CL_Agriculteur*>{&root, &first, &second, &below}));
    // The variant has only what it was copied with: not its parent's variants.
    EXPECT_TRUE(first.LstVariante.empty());
    EXPECT_TRUE(listed(&below));
    // The parent's entry holds the variant's No, which has to match the farm it stands for.
    EXPECT_EQ(second.LstVariante[0]->No, below.No);
}

// Farms of one series share a name, so renaming one renames the others at once. Variants keep the
// old name until renameVariants is called, which then goes down to variants of variants.
TEST_F(Creation, ANewNameReachesTheSeriesAndOnRequestTheVariants) {
    CL_Agriculteur* root = make.farm("Nord");
    CL_Agriculteur* later = make.farm("Nord");
    make.series(root, {later});
    CL_Agriculteur& v = makeVariant(*root, data);
    CL_Agriculteur& vv = makeVariant(v, data);

    renameFarm(*root, "Nord-Est");
    EXPECT_EQ(later->Nom, "Nord-Est");
    EXPECT_EQ(v.Nom, "Nord");
    renameVariants(*root);
    EXPECT_EQ(v.Nom, "Nord-Est");
    EXPECT_EQ(vv.Nom, "Nord-Est");
}

// A series entry may still have no farm behind it. Copying first makes the absent decades in the
// source, so the copy has a farm for every entry.
TEST_F(Creation, ASeriesIsCopiedWholeItsMissingDecadesMadeFirst) {
    CL_Agriculteur* head = make.farm("Long");
    CL_Agriculteur* second = make.farm("Long");
    // 30 years make three decades: the head, the second farm starting in 2030, and a third entry
    // still to be filled.
    head->DefSim->NbAnSim = 30;
    second->DefSim->An_0 = 2030;
    second->NoSerie = 1;
    make.series(head, {second});
    head->LstSerie->add(new EntreeVariante(-1, nullptr));  // the third decade, not made yet
    const int before = data.V_Agriculteur.Nbelt;

    CL_Agriculteur& copy = copyFarm(*head, "Court", data);

    // The source's third decade (from the second), then three copies.
    EXPECT_EQ(data.V_Agriculteur.Nbelt, before + 1 + 3);
    CL_Agriculteur* third = (*head->LstSerie)[2]->Agri;
    ASSERT_NE(third, nullptr);
    // The new decade starts ten years after the one before it: 2030 gives 2040.
    EXPECT_EQ(third->DefSim->An_0, 2040);
    EXPECT_EQ(third->Nom, "Long");
    ASSERT_NE(copy.LstSerie, nullptr);
    ASSERT_EQ(copy.LstSerie->Count(), 3);
    EXPECT_EQ((*copy.LstSerie)[0]->Agri, &copy);
    for (int k = 1; k < 3; ++k) {
        CL_Agriculteur* copied = (*copy.LstSerie)[k]->Agri;
        ASSERT_NE(copied, nullptr) << k;
        EXPECT_NE(copied, (*head->LstSerie)[k]->Agri);
        EXPECT_EQ((*copy.LstSerie)[k]->No, copied->No);
        EXPECT_EQ(copied->Nom, "Court");
        EXPECT_EQ(copied->EstSerie, 1);
        EXPECT_EQ(copied->NoSerie, k);
        // The position k gives the start year: 2030 for k = 1 and 2040 for k = 2, the same as in
        // the source series.
        EXPECT_EQ(copied->DefSim->An_0, 2020 + 10 * k);
        // Each copy has a list of its own naming the copies.
        ASSERT_NE(copied->LstSerie, nullptr);
        // The lists are separate objects with the same members, so each farm of the copied series
        // can find the others without going through the head.
        EXPECT_NE(copied->LstSerie, copy.LstSerie);
        EXPECT_EQ((*copied->LstSerie)[0]->Agri, &copy);
    }
    // The source series still points to its own farms, and they keep their name.
    EXPECT_EQ((*head->LstSerie)[1]->Agri, second);
    EXPECT_EQ(second->Nom, "Long");
}

}  // namespace
