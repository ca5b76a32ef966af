#include <gtest/gtest.h>

#include "common/text.h"
#include "dict/activity_copy.h"
#include "dict/activity_rules.h"
#include "model/DataSet.h"

namespace {

using namespace tarvel::dict;

class ActivityCopy : public ::testing::Test {
protected:
    void SetUp() override {
        programDataSet().reset();
        cereales = new CL_Categorie("Céréales", 1);
        V_CatCulture.insNouveau(cereales);
        legumes = new CL_Categorie("Légumes", 2);
        V_CatCulture.insNouveau(legumes);
        fourrages = new CL_Categorie("Fourrages", 3);
        V_CatCulture.insNouveau(fourrages);
        ble = createActivity(programDataSet(), V_Culture, "Blé", cereales, 15);
        createActivity(programDataSet(), V_Culture, "Carotte", legumes, 15);
    }
    void TearDown() override { programDataSet().reset(); }
    CL_Categorie* cereales = nullptr;
    CL_Categorie* legumes = nullptr;
    CL_Categorie* fourrages = nullptr;
    CL_Atelier* ble = nullptr;
};

TEST_F(ActivityCopy, NameChecksGiveTheirWarnings) {
    struct Case {
        const char* typed;
        ActivityCopyCheck::Fault fault;
        const char* caption;
    };
    const Case cases[] = {
        {"   ", ActivityCopyCheck::Empty, "Le nom est vide"},
        {"1Blé", ActivityCopyCheck::NotAlpha, "Doit commencer par caractère alpha"},
        {"Blé d'hiver", ActivityCopyCheck::BadChar, "  ' Est un Caractère Invalide"},
        {"Blé!", ActivityCopyCheck::BadChar, "  ! Est un Caractère Invalide"},
        {"Blé", ActivityCopyCheck::Exists, "ERREUR"},
        {"  Blé dur  ", ActivityCopyCheck::None, ""},
    };
    for (const Case& c : cases) {
        ActivityCopyCheck check = checkActivityCopyName(V_Culture, c.typed, {cereales});
        EXPECT_EQ(check.fault, c.fault) << c.typed;
        EXPECT_EQ(check.caption(), c.caption) << c.typed;
        // The box says why, then the name refused.
        std::string body = check.name;
        if (c.fault == ActivityCopyCheck::Empty) body = "Le nom est vide";
        if (c.fault == ActivityCopyCheck::NotAlpha || c.fault == ActivityCopyCheck::BadChar)
            body = tarvel::text::trimmed(c.caption) + "\n\n\"" + check.name + "\"";
        if (c.fault == ActivityCopyCheck::Exists) continue;
        EXPECT_EQ(check.text(), body) << c.typed;
    }
    EXPECT_EQ(checkActivityCopyName(V_Culture, "  Blé dur  ", {cereales}).name, "Blé dur");
}

TEST_F(ActivityCopy, ClashIsSoughtInTheTargetCategoriesOnly) {
    EXPECT_TRUE(checkActivityCopyName(V_Culture, "Blé", {legumes, fourrages}).ok());
    ActivityCopyCheck check = checkActivityCopyName(V_Culture, "Carotte", {fourrages, legumes});
    ASSERT_EQ(check.fault, ActivityCopyCheck::Exists);
    EXPECT_EQ(check.clashCategory, legumes);
    EXPECT_EQ(check.text(), "Il existe déjà  dans catégorie  Légumes");
}

TEST_F(ActivityCopy, CopiesGoIntoEachTargetInOrder) {
    ble->Supprimable = 0;
    int before = V_Culture.Nbelt;
    EXPECT_EQ(copyActivityInto(programDataSet(), V_Culture, *ble, "Blé", {fourrages, legumes}), 2);
    ASSERT_EQ(V_Culture.Nbelt, before + 2);
    CL_Atelier* first = V_Culture[before];
    CL_Atelier* second = V_Culture[before + 1];
    EXPECT_EQ(first->Categorie, fourrages);
    EXPECT_EQ(first->NoCategorie, fourrages->No);
    EXPECT_EQ(second->Categorie, legumes);
    EXPECT_LT(first->No, second->No);
    EXPECT_EQ(first->Nom, "Blé");
    EXPECT_EQ(first->Supprimable, 1);
    EXPECT_NE(first, ble);
    EXPECT_EQ(copyActivityInto(programDataSet(), V_Culture, *ble, "X", {}), 0);
}

}  // namespace
