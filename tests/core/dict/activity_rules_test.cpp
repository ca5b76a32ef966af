#include <gtest/gtest.h>

#include "dict/activity_rules.h"
#include "model/DataSet.h"

namespace {

using namespace tarvel::dict;

class ActivityRules : public ::testing::Test {
protected:
    void SetUp() override {
        programDataSet().reset();
        cereales = new CL_Categorie("Céréales", 1);
        V_CatCulture.insNouveau(cereales);
        legumes = new CL_Categorie("Légumes", 2);
        V_CatCulture.insNouveau(legumes);
    }
    void TearDown() override { programDataSet().reset(); }
    CL_Categorie* cereales = nullptr;
    CL_Categorie* legumes = nullptr;
};

TEST_F(ActivityRules, NaturesPointAtTheirVectors) {
    EXPECT_EQ(activityVectorsForNature(programDataSet(), 14)->activities, &V_Animaux);
    EXPECT_EQ(activityVectorsForNature(programDataSet(), 14)->categories, &V_CatAnimaux);
    EXPECT_EQ(activityVectorsForNature(programDataSet(), 15)->activities, &V_Culture);
    EXPECT_EQ(activityVectorsForNature(programDataSet(), 17)->categories, &V_CatVivrier);
    EXPECT_FALSE(activityVectorsForNature(programDataSet(), 16));
    EXPECT_EQ(phasesOfNewActivity(14), 3);
    EXPECT_EQ(phasesOfNewActivity(15), 3);
    EXPECT_EQ(phasesOfNewActivity(17), 5);
}

TEST_F(ActivityRules, NamesAreUniqueAcrossCategories) {
    CL_Atelier* ble = createActivity(programDataSet(), V_Culture, "  Blé ", cereales, 15);
    ASSERT_NE(ble, nullptr);
    EXPECT_EQ(ble->Nom, "Blé");
    EXPECT_EQ(ble->NoCategorie, cereales->No);
    EXPECT_EQ(ble->Categorie, cereales);
    EXPECT_EQ(ble->NbPhase, 3);
    EXPECT_EQ(ble->Nature, 15);
    EXPECT_EQ(createActivity(programDataSet(), V_Culture, "Blé", legumes, 15), nullptr);
    EXPECT_EQ(checkActivityName(V_Culture, "Blé"), CategoryNameCheck::AlreadyGiven);
    EXPECT_EQ(checkActivityName(V_Culture, "blé"), CategoryNameCheck::Ok);  // case counts
    EXPECT_EQ(checkActivityName(V_Culture, "   "), CategoryNameCheck::Empty);
    EXPECT_EQ(createActivity(programDataSet(), V_Culture, "Orge", nullptr, 15), nullptr);
    EXPECT_EQ(V_Culture.Nbelt, 1);
}

TEST_F(ActivityRules, CopyKeepsNamesAndCleaningKeepsUsedActivities) {
    CL_Atelier* ble = createActivity(programDataSet(), V_Culture, "Blé", cereales, 15);
    createActivity(programDataSet(), V_Culture, "Orge", cereales, 15);
    createActivity(programDataSet(), V_Culture, "Carotte", legumes, 15);
    ble->Supprimable = 0;  // a farm uses it
    auto* copie = new CL_Categorie("Copie", 3);
    V_CatCulture.insNouveau(copie);

    EXPECT_EQ(copyCategoryActivities(programDataSet(), V_Culture, cereales, copie), 2);
    ASSERT_EQ(V_Culture.Nbelt, 5);
    EXPECT_EQ(V_Culture[3]->Nom, "Blé");
    EXPECT_EQ(V_Culture[3]->NoCategorie, copie->No);
    EXPECT_EQ(V_Culture[3]->Categorie, copie);
    EXPECT_EQ(V_Culture[3]->Supprimable, 1);
    EXPECT_NE(V_Culture[3]->No, ble->No);

    EXPECT_EQ(cleanCategory(programDataSet(), V_Culture, cereales), 1);  // Orge; Blé is used
    ASSERT_EQ(V_Culture.Nbelt, 4);
    EXPECT_EQ(V_Culture[0], ble);
    EXPECT_EQ(cleanCategory(programDataSet(), V_Culture, copie), 2);
    EXPECT_EQ(V_Culture.Nbelt, 2);
}

}  // namespace
