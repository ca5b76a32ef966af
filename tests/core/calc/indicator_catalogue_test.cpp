#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/indicator_catalogue.h"
#include "formula_fixture.h"
#include "model/CL_Categorie.h"

using namespace tarvel::calc;

namespace {

// Two indicator categories, "Eco" (0) holding Ind A and Ind B, "Social" (1) holding Ind C.
class IndicatorCatalogue : public FormulaTest {
protected:
    CL_Categorie* eco = nullptr;
    CL_Categorie* social = nullptr;

    void SetUp() override {
        FormulaTest::SetUp();
        eco = category("Eco");
        social = category("Social");
        place(indicator(0, "Ind A", "2 * N"), eco);
        place(indicator(1, "Ind B", "Produits : Céréales : Blé + 1"), eco);
        place(indicator(2, "Ind C", "5"), social);
        V_Indicateur.NoX = 3;
    }
    CL_Categorie* category(const std::string& name) {
        auto* c = new CL_Categorie;
        c->Nom = name;
        V_CatIndic.insNouveau(c);
        return c;
    }
    static void place(CL_Indicateur* ind, CL_Categorie* cat) {
        ind->Categorie = cat;
        ind->NoCategorie = cat->No;
        ind->Supprimable = 1;
    }
    static std::vector<std::string> names(const CL_Vecteur<CL_Indicateur>& v) {
        std::vector<std::string> out;
        for (const CL_Indicateur* i : v) out.push_back(i->Nom);
        return out;
    }
};

TEST_F(IndicatorCatalogue, NamesAreUniqueOverAllCategoriesByExactComparison) {
    const struct {
        const char* name;
        CategoryNameCheck expected;
    } cases[] = {
        {"", CategoryNameCheck::Empty},
        {"   ", CategoryNameCheck::Empty},
        {"Ind A", CategoryNameCheck::AlreadyGiven},   // same category
        {"Ind C", CategoryNameCheck::AlreadyGiven},   // another category
        {"  Ind C ", CategoryNameCheck::AlreadyGiven},  // trimmed first
        {"ind c", CategoryNameCheck::Ok},             // case counts
        {"Ind D", CategoryNameCheck::Ok},
    };
    for (const auto& c : cases) EXPECT_EQ(checkIndicatorName(V_Indicateur, c.name), c.expected) << c.name;

    CL_Indicateur& a = *V_Indicateur[0];
    EXPECT_EQ(renameIndicator(programDataSet(), a, "Ind A"), CategoryNameCheck::AlreadyGiven);
    EXPECT_EQ(renameIndicator(programDataSet(), a, "Ind C"), CategoryNameCheck::AlreadyGiven);
    EXPECT_EQ(a.Nom, "Ind A");
    const unsigned long stores = programDataSet().storesOf(tarvel::model::StoreKind::Indicator);
    EXPECT_EQ(renameIndicator(programDataSet(), a, " Marge brute "), CategoryNameCheck::Ok);
    EXPECT_EQ(a.Nom, "Marge brute");
    // A name given is a store of indicators, said to the data set; a name refused is none.
    EXPECT_EQ(programDataSet().storesOf(tarvel::model::StoreKind::Indicator), stores + 1);
}

TEST_F(IndicatorCatalogue, NewAndCopiedIndicatorsStayOutOfTheVectorUntilInserted) {
    std::unique_ptr<CL_Indicateur> made = newIndicator("  Ind D ", social);
    EXPECT_EQ(made->Nom, "Ind D");
    EXPECT_EQ(made->Categorie, social);
    EXPECT_EQ(made->NoCategorie, social->No);
    EXPECT_EQ(made->Supprimable, 1);
    EXPECT_EQ(V_Indicateur.Nbelt, 3);

    CL_Indicateur& b = *V_Indicateur[1];
    b.Notes = "notes";
    b.Valeur[3] = 42;
    std::unique_ptr<CL_Indicateur> copy = copyIndicator(b, "Ind B2");
    EXPECT_EQ(copy->Nom, "Ind B2");
    EXPECT_EQ(copy->Categorie, eco);
    EXPECT_TRUE(copy->Notes.empty());
    EXPECT_EQ(copy->Valeur[3], 0);
    ASSERT_NE(copy->Prog, b.Prog);  // its own program, the same formula
    EXPECT_TRUE(samePrograms(*copy->Prog, *b.Prog));
    EXPECT_EQ(V_Indicateur.Nbelt, 3);

    CL_Indicateur* in = insertIndicator(programDataSet(), std::move(copy));
    EXPECT_EQ(in->No, 3);
    EXPECT_EQ(V_Indicateur.trouve(3), in);
}

TEST_F(IndicatorCatalogue, CopyingACategoryCopiesItsIndicatorsUnderTheSameNames) {
    CL_Categorie* target = category("Eco bis");
    EXPECT_EQ(copyCategoryIndicators(programDataSet(), eco, target), 2);
    EXPECT_EQ(names(V_Indicateur), (std::vector<std::string>{"Ind A", "Ind B", "Ind C", "Ind A", "Ind B"}));
    for (int i : {3, 4}) {
        EXPECT_EQ(V_Indicateur[i]->Categorie, target);
        EXPECT_EQ(V_Indicateur[i]->NoCategorie, target->No);
        EXPECT_EQ(V_Indicateur[i]->Supprimable, 1);
        EXPECT_NE(V_Indicateur[i]->Prog, V_Indicateur[i - 3]->Prog);
    }
    EXPECT_EQ(V_Indicateur[3]->No, 3);
    EXPECT_EQ(V_Indicateur[4]->No, 4);
    // Nothing to copy into itself or from nowhere.
    EXPECT_EQ(copyCategoryIndicators(programDataSet(), eco, eco), 0);
    EXPECT_EQ(copyCategoryIndicators(programDataSet(), nullptr, target), 0);
    EXPECT_EQ(V_Indicateur.Nbelt, 5);
}

TEST_F(IndicatorCatalogue, CleaningRemovesOnlyTheUnusedIndicatorsOfTheCategory) {
    V_Indicateur[0]->Supprimable = 0;  // Ind A is used
    EXPECT_EQ(cleanCategoryIndicators(programDataSet(), eco), 1);
    EXPECT_EQ(names(V_Indicateur), (std::vector<std::string>{"Ind A", "Ind C"}));
    EXPECT_EQ(cleanCategoryIndicators(programDataSet(), eco), 0);
    EXPECT_EQ(cleanCategoryIndicators(programDataSet(), nullptr), 0);
}

TEST_F(IndicatorCatalogue, OrderComesFromTheTree) {
    CL_Indicateur *a = V_Indicateur[0], *b = V_Indicateur[1], *c = V_Indicateur[2];
    orderIndicatorsLike(programDataSet(), {{social, {c}}, {eco, {b, a}}});
    EXPECT_EQ(V_CatIndic[0], social);
    EXPECT_EQ(V_CatIndic[1], eco);
    EXPECT_EQ(names(V_Indicateur), (std::vector<std::string>{"Ind C", "Ind B", "Ind A"}));
    // What the tree leaves out keeps its place after the others; nothing is lost.
    orderIndicatorsLike(programDataSet(), {{eco, {a}}});
    EXPECT_EQ(V_CatIndic[0], eco);
    EXPECT_EQ(names(V_Indicateur), (std::vector<std::string>{"Ind A", "Ind C", "Ind B"}));
}

TEST_F(IndicatorCatalogue, CompilingReplacesTheProgramOnlyOnSuccessAndEvaluatesTenYears) {
    CL_Indicateur& a = *V_Indicateur[0];
    CL_Prog* before = a.Prog;
    a.Compile = 0;
    EXPECT_FALSE(compileIndicator(programDataSet(), *Compil, a, "2 * (N"));
    EXPECT_EQ(a.Prog, before);
    EXPECT_EQ(a.Compile, 0);

    std::unique_ptr<CL_Prog> former;
    ASSERT_TRUE(compileIndicator(programDataSet(), *Compil, a, "Produits : Céréales : Blé * 2", &former));
    EXPECT_EQ(former.get(), before);  // handed back, not deleted
    EXPECT_EQ(a.Compile, 1);
    EXPECT_EQ(a.Prog->Texte, "Produits : Céréales : Blé * 2");
    ASSERT_TRUE(evaluateIndicator(*Compil, a));
    for (int y = 0; y < 10; ++y) EXPECT_EQ(a.Valeur[y], 2 * (10.0f + y)) << y;

    // A program never compiled gives zeros and says so.
    std::unique_ptr<CL_Indicateur> fresh = newIndicator("Vide", eco);
    fresh->Valeur[2] = 9;
    EXPECT_FALSE(evaluateIndicator(*Compil, *fresh));
    EXPECT_EQ(fresh->Valeur[2], 0);
}

}  // namespace
