#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "farm/farm_creation.h"
#include "farm/farm_list.h"
#include "farm/long_series.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/CL_NewPop.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "support/farm_tree.h"

using namespace tarvel::farm;

namespace {

struct Series : ::testing::Test {
    DataSet data;
    FarmMaker make{data};
    CL_Agriculteur* head = nullptr;

    void SetUp() override {
        head = make.farm("Long");
        head->DefSim->An_0 = 2000;
        head->Assolement.insNouveau(row(1));    // areas 1 .. 10
        head->LesAnimaux.insNouveau(row(100));  // herds 100 .. 109
    }
    static CL_Valeur* row(float first) {
        auto* v = new CL_Valeur;
        for (int y = 0; y < 10; ++y) v->Valeur[y] = first + static_cast<float>(y);
        return v;
    }
    static std::vector<float> values(const CL_Vecteur<CL_Valeur>& rows) {
        return std::vector<float>(rows[0]->Valeur, rows[0]->Valeur + 10);
    }
    // Every farm of the series holds a list naming the same farms.
    void expectListsInStep() const {
        for (int k = 0; k < head->LstSerie->Count(); ++k) {
            CL_Agriculteur* f = (*head->LstSerie)[k]->Agri;
            if (!f) continue;
            ASSERT_NE(f->LstSerie, nullptr) << k;
            ASSERT_EQ(f->LstSerie->Count(), head->LstSerie->Count()) << k;
            for (int j = 0; j < head->LstSerie->Count(); ++j) {
                EXPECT_EQ((*f->LstSerie)[j]->Agri, (*head->LstSerie)[j]->Agri) << k << "," << j;
                EXPECT_EQ((*f->LstSerie)[j]->No, (*head->LstSerie)[j]->No) << k << "," << j;
            }
        }
    }
};

TEST_F(Series, LazyCopiesCarryTheTenthYearEachFromTheDecadeBefore) {
    CL_Tendance trend;
    head->DefSim->TendPrixProd = &trend;
    CreerSerie(*head, 30);
    ASSERT_EQ(head->LstSerie->Count(), 3);
    EXPECT_EQ((*head->LstSerie)[0]->Agri, head);
    EXPECT_EQ((*head->LstSerie)[1]->Agri, nullptr);
    EXPECT_EQ((*head->LstSerie)[2]->Agri, nullptr);

    CL_Agriculteur* third = completeSeries(*head, data, 2);
    ASSERT_NE(third, nullptr);
    CL_Agriculteur* second = (*head->LstSerie)[1]->Agri;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((*head->LstSerie)[2]->Agri, third);
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 3);
    const std::vector<float> tenth(10, 10.0f), herd(10, 109.0f);
    for (CL_Agriculteur* f : {second, third}) {
        EXPECT_EQ(values(f->Assolement), tenth);
        EXPECT_EQ(values(f->LesAnimaux), herd);
        EXPECT_EQ(f->EstSerie, 1);
        EXPECT_EQ(f->Nom, "Long");
        EXPECT_EQ(f->Resultat, nullptr);
        EXPECT_EQ(f->DefSim->TendPrixProd, &trend) << "series copies keep their trend links";
        EXPECT_GE(data.V_AgriDefSim.indexOf(f->DefSim), 0);
    }
    EXPECT_EQ(second->NoSerie, 1);
    EXPECT_EQ(third->NoSerie, 2);
    EXPECT_EQ(second->DefSim->An_0, 2010);
    EXPECT_EQ(third->DefSim->An_0, 2020);
    expectListsInStep();
    // Complete already: nothing more is made, from any farm of the series.
    EXPECT_EQ(completeSeries(*second, data), third);
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 3);
    EXPECT_EQ(completeSeries(*head, data, 3), nullptr);
}

TEST_F(Series, LengtheningRepeatsTheFirstFarmAndRestartsEveryDecade) {
    CreerSerie(*head, 20);
    CL_Agriculteur* second = completeSeries(*head, data, 1);
    second->DefSim->An_0 = 1990;  // whatever it was before
    head->Resultat = new CL_AgriRes;
    second->Resultat = new CL_AgriRes;

    AllongerSerie(*second, 40, data);  // from any farm of the series

    ASSERT_EQ(head->LstSerie->Count(), 4);
    for (int k = 0; k < 4; ++k) {
        CL_Agriculteur* f = (*head->LstSerie)[k]->Agri;
        ASSERT_NE(f, nullptr) << k;
        EXPECT_EQ(f->DefSim->An_0, 2000 + 10 * k) << k;
        EXPECT_EQ(f->DefSim->NbAnSim, 40) << k;
        EXPECT_EQ(f->NoSerie, k);
        EXPECT_EQ(f->Resultat, nullptr) << k;
    }
    // The new decades have the first farm's own ten years; the lazy copy kept its carry.
    EXPECT_EQ(values((*head->LstSerie)[2]->Agri->Assolement), values(head->Assolement));
    EXPECT_EQ(values((*head->LstSerie)[3]->Agri->LesAnimaux), values(head->LesAnimaux));
    EXPECT_EQ(values(second->Assolement), std::vector<float>(10, 10.0f));
    expectListsInStep();
}

// A set listing a copy that would be cut keeps the series whole, and is named; once
// it lets the copy go, the copies cut go with every reference to them and the data
// set counts the removal. Ten years leave no series list, as reading gives none.
TEST_F(Series, ShorteningIsRefusedForASetUsingACopyCutAndOtherwiseLeavesNoReference) {
    CreerSerie(*head, 50);
    completeSeries(*head, data);
    std::vector<CL_Agriculteur*> decade;
    for (int k = 0; k < 5; ++k) decade.push_back((*head->LstSerie)[k]->Agri);
    make.usedBy("Avec la 3", decade[3]);
    make.usedBy("Avec la 1", decade[1]);
    data.AgriEnCours = decade[4];
    const unsigned long removals = data.Removals;

    const FarmRemoval refused = RaccourcirSerie(*decade[1], 20, data);

    EXPECT_TRUE(refused.keptForSet);
    ASSERT_NE(refused.keptBy, nullptr);
    EXPECT_EQ(refused.keptBy->Nom, "Avec la 3");
    EXPECT_EQ(refused.removed, 0);
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 5);
    EXPECT_EQ(head->DefSim->NbAnSim, 50);
    EXPECT_EQ(head->LstSerie->Count(), 5);
    EXPECT_EQ(data.Removals, removals);

    data.V_Ensemble[0]->LesAgriEff.purge();
    const FarmRemoval done = RaccourcirSerie(*decade[1], 20, data);

    EXPECT_FALSE(done.keptForSet);
    EXPECT_EQ(done.removed, 3);
    EXPECT_GT(data.Removals, removals);
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 2);
    EXPECT_GE(data.V_Agriculteur.indexOf(head), 0);
    EXPECT_GE(data.V_Agriculteur.indexOf(decade[1]), 0);
    EXPECT_EQ(data.V_AgriDefSim.Nbelt, 2);
    EXPECT_EQ(data.AgriEnCours, nullptr);
    EXPECT_EQ(data.V_Ensemble[1]->LesAgriEff[0]->Agri, decade[1]);
    ASSERT_EQ(head->LstSerie->Count(), 2);
    EXPECT_EQ(head->DefSim->NbAnSim, 20);
    EXPECT_EQ(decade[1]->DefSim->NbAnSim, 20);
    expectListsInStep();

    data.V_Ensemble[1]->LesAgriEff.purge();
    RaccourcirSerie(*head, 10, data);
    EXPECT_EQ(head->LstSerie, nullptr);
    EXPECT_EQ(head->EstSerie, 0);
    EXPECT_EQ(head->NoSerie, 0);
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 1);
}

// A variant made of a copy, and a variant of that variant, go with the copy when
// the series is cut: no farm left keeps a parent, a variant entry or a series place
// on a farm gone, and every farm left takes a new variant.
TEST_F(Series, ShorteningTakesTheVariantsOfTheCopiesCut) {
    CreerSerie(*head, 30);
    CL_Agriculteur* third = completeSeries(*head, data);
    CL_Agriculteur& variant = makeVariant(*third, data);
    CL_Agriculteur& deeper = makeVariant(variant, data);
    ASSERT_EQ(data.V_Agriculteur.Nbelt, 5);

    const FarmRemoval done = RaccourcirSerie(*head, 10, data);

    EXPECT_FALSE(done.keptForSet);
    EXPECT_EQ(done.removed, 4);
    ASSERT_EQ(data.V_Agriculteur.Nbelt, 1);
    EXPECT_EQ(data.V_Agriculteur[0], head);
    EXPECT_EQ(data.V_AgriDefSim.Nbelt, 1);
    EXPECT_LT(data.V_Agriculteur.indexOf(&variant), 0);
    EXPECT_LT(data.V_Agriculteur.indexOf(&deeper), 0);
    const std::vector<CL_Agriculteur*> left(data.V_Agriculteur.begin(), data.V_Agriculteur.end());
    for (CL_Agriculteur* f : left) makeVariant(*f, data);
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 2);
}

// A set using a variant of a copy that would be cut keeps the series whole.
TEST_F(Series, ShorteningIsRefusedWhileASetUsesAVariantOfACopyCut) {
    CreerSerie(*head, 30);
    CL_Agriculteur* third = completeSeries(*head, data);
    CL_Agriculteur& variant = makeVariant(*third, data);
    make.usedBy("Avec la variante", &variant);

    const FarmRemoval done = RaccourcirSerie(*head, 10, data);

    EXPECT_TRUE(done.keptForSet);
    EXPECT_EQ(done.removed, 0);
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 4);
    EXPECT_EQ(head->DefSim->NbAnSim, 30);
    ASSERT_EQ(head->LstSerie->Count(), 3);
    EXPECT_EQ((*head->LstSerie)[2]->Agri, third);
    EXPECT_EQ(variant.AgriPere, third);
    expectListsInStep();
}

// Deleting one copy through the farm list's rule empties its place in every list of
// the series and takes nothing else; the place is made again when needed.
TEST_F(Series, DeletingACopyEmptiesItsPlaceInTheSeries) {
    CreerSerie(*head, 30);
    CL_Agriculteur* third = completeSeries(*head, data);
    CL_Agriculteur* second = (*head->LstSerie)[1]->Agri;

    const FarmRemoval done = deleteFarm(*third, data);

    EXPECT_EQ(done.removed, 1);
    ASSERT_EQ(data.V_Agriculteur.Nbelt, 2);
    for (CL_Agriculteur* f : {head, second}) {
        ASSERT_EQ(f->LstSerie->Count(), 3);
        EXPECT_EQ((*f->LstSerie)[2]->Agri, nullptr);
        EXPECT_EQ((*f->LstSerie)[2]->No, kNoSeriesFarm);
        EXPECT_EQ((*f->LstSerie)[1]->Agri, second);
    }
    CL_Agriculteur* again = completeSeries(*head, data);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->DefSim->An_0, 2020);
    expectListsInStep();
}

// Deleting the first farm takes its copies with their variants; a variant of a copy
// that a set uses keeps the whole series.
TEST_F(Series, DeletingTheFirstFarmTakesTheVariantsOfItsCopiesUnlessASetUsesOne) {
    CreerSerie(*head, 30);
    CL_Agriculteur* third = completeSeries(*head, data);
    CL_Agriculteur& used = makeVariant(*third, data);
    CL_Agriculteur& free = makeVariant(*third, data);
    make.usedBy("Avec la variante", &used);
    EXPECT_FALSE(ToutSupprimable(*head, data));

    const FarmRemoval kept = deleteFarm(*head, data);
    EXPECT_TRUE(kept.keptForSet);
    EXPECT_EQ(kept.removed, 1) << "the free variant went";
    EXPECT_EQ(data.V_Agriculteur.indexOf(&free), -1);
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 4);
    EXPECT_EQ(third->LstVariante.Count(), 1);

    data.V_Ensemble.sup(data.V_Ensemble[0]);
    EXPECT_TRUE(ToutSupprimable(*head, data));
    const FarmRemoval all = deleteFarm(*head, data);
    EXPECT_FALSE(all.keptForSet);
    EXPECT_EQ(all.removed, 4);
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 0);
    EXPECT_EQ(data.V_AgriDefSim.Nbelt, 0);
}

TEST(DecadeColumns, LaterDecadesSitTenColumnsFurtherWithContinuousYears) {
    EXPECT_EQ(decadeColumns(0).first, 1);
    const DecadeColumns third = decadeColumns(2);
    EXPECT_EQ(third.first, 21);
    EXPECT_EQ(third.last, 30);
    EXPECT_EQ(yearOfColumn(2000, third.first), 2020);
    EXPECT_EQ(yearOfColumn(2000, third.last), 2029);
    // With the unit column of the quantities.
    EXPECT_EQ(decadeColumns(2, 2).first, 22);
    EXPECT_EQ(yearOfColumn(2000, 22, 2), 2020);
}

}  // namespace
