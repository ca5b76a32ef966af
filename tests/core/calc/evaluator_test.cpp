#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formula_fixture.h"

namespace {

using C = CL_Compil;
constexpr float U = CL_Compil::Undefined;

class Evaluator : public FormulaTest {};

// Each formula against its values worked out here, year by year (y from 0 to 9).
TEST_F(Evaluator, GivesTheValuesOfATableOfFormulas) {
    const float passe[5] = {1, 2, 3, 4, 5};
    auto bleBack = [&](int y, int k) -> double {
        int i = y - k;
        return i >= 0 ? 10.0 + i : i >= -5 ? passe[i + 5] : 0.0;
    };
    struct Case {
        std::string text;
        std::function<double(int)> expected;
    };
    const std::vector<Case> cases = {
        {"N", [](int y) { return y + 1.0; }},
        {"AN", [](int y) { return 2020.0 + y; }},
        {"2 + 3 * 4", [](int) { return 14.0; }},
        {"(2 + 3) * 4", [](int) { return 20.0; }},
        {"10 - 4 - 3", [](int) { return 3.0; }},
        {"2 * 3 / 4", [](int) { return 1.5; }},
        {"- 2 * 3", [](int) { return -6.0; }},
        {"- (2 + 3)", [](int) { return -5.0; }},
        {"LOG 2 + 3", [](int) { return std::log(2.0) + 3.0; }},
        {"5 %", [](int) { return 0.05; }},
        {"200 * 5 %", [](int) { return 10.0; }},
        {"N / (N + 1)", [](int y) { return (y + 1.0) / (y + 2.0); }},
        {"LOG(0)", [](int) { return -99999.0; }},
        {"LOG(- 2)", [](int) { return -99999.0; }},
        {"LOG(1)", [](int) { return 0.0; }},
        {"EXP(0)", [](int) { return 1.0; }},
        {"LOG(AN )", [](int y) { return std::log(2020.0 + y); }},
        {"EXP(LOG(N ))", [](int y) { return y + 1.0; }},
        {"Produits : Céréales : Blé", [](int y) { return 10.0 + y; }},
        {"Produits : Céréales : Blé(N)", [](int y) { return 10.0 + y; }},
        {"Produits : Céréales : Blé(N-1)", [&](int y) { return bleBack(y, 1); }},
        {"Produits : Céréales : Blé(N-3)", [&](int y) { return bleBack(y, 3); }},
        {"Produits : Céréales : Blé(N-7)", [&](int y) { return bleBack(y, 7); }},
        {"Produits : Céréales : Blé(3)", [](int) { return 12.0; }},
        {"Produits : Fruits : Pomme(N-1)", [](int y) { return y == 0 ? 0.0 : 7.0; }},
        {"TOTAL (Produits : Céréales)", [](int y) { return 10.0 + y + 100.0 * (y + 1) + 0.5 * y; }},
        {"TOTAL ( Produits : Fruits ) * 2", [](int) { return 14.0; }},
        {"Total_Culture", [](int y) { return 30.0 + y; }},
        {"Mvt_Animaux : Bovins : Eff_Vendus : Vache * Mvt_Animaux : Bovins : Effectifs : Vache",
         [](int y) { return 2.0 * (20 + y); }},
        {"Poste : Marge - Bilan : Trésorerie", [](int y) { return 1000.0 + y + 5.0 * y; }},
        {"SI (N > 5) 1 SINON 2", [](int y) { return y + 1 > 5 ? 1.0 : 2.0; }},
        {"SI (Charges : Engrais : Azote > 0) 1", [](int y) { return 3 - y > 0 ? 1.0 : 0.0; }},
        {"SI (Charges : Engrais : Azote) 1 SINON 2", [](int y) { return 3 - y != 0 ? 1.0 : 2.0; }},
        {"SI (N < 3) 1 SINONSI (N < 6) 2 SINON 3",
         [](int y) { return y + 1 < 3 ? 1.0 : y + 1 < 6 ? 2.0 : 3.0; }},
        {"SI (N < 5) SI (N < 3) 1 SINON 2 SINON 3",
         [](int y) { return y + 1 < 5 ? (y + 1 < 3 ? 1.0 : 2.0) : 3.0; }},
        {"SI (N > 2 ET N < 8) 1 SINON 0", [](int y) { return y + 1 > 2 && y + 1 < 8 ? 1.0 : 0.0; }},
        {"SI (N < 2 OU N > 8) 1 SINON 0", [](int y) { return y + 1 < 2 || y + 1 > 8 ? 1.0 : 0.0; }},
        {"SI (2 < N < 5) 1 SINON 0", [](int y) { return 2 < y + 1 && y + 1 < 5 ? 1.0 : 0.0; }},
        {"SI (N <= 3) 1 SINON SI (N >= 9) 2 SINON SI (N = 5) 3 SINON SI (N # 6) 4",
         [](int y) {
             int n = y + 1;
             return n <= 3 ? 1.0 : n >= 9 ? 2.0 : n == 5 ? 3.0 : n != 6 ? 4.0 : 0.0;
         }},
    };
    for (const Case& c : cases) {
        std::vector<float> got = values(c.text);
        for (int y = 0; y < 10; ++y)
            EXPECT_NEAR(got[y], c.expected(y), 1e-4 * (1 + std::fabs(c.expected(y))))
                << c.text << " year " << y;
    }
}

// A division by zero gives 0, and every other node that would leave the numbers (an
// overflow, the exponential of a large value, an element holding no number) gives 0:
// nothing that is no number is carried on. The log says so with the farm, the formula,
// the year and the cause, once per formula and year however often it is evaluated.
TEST_F(Evaluator, ADivisionByZeroOrAnOverflowCountsZeroAndIsToldOncePerFormulaAndYear) {
    farm->Nom = "Ferme";
    FormulaNamed named(*Compil, "Rendement");
    const float big = 3e38f;
    auto line = [](int year, const char* cause) {
        return "Ferme : Rendement, " + std::to_string(year) + " : " + cause;
    };
    const char* const byZero = "division par z\xE9ro, compt\xE9" "e 0";
    const char* const overflow = "r\xE9sultat hors des nombres (d\xE9passement), compt\xE9 0";
    const struct Case {
        std::string text;
        float year3, year4;  // the values of the fourth and fifth years
        const char* cause3;  // what the log tells of each, or nothing
        const char* cause4;
    } cases[] = {
        {"10 / 0", 0, 0, byZero, byZero},
        {"0 / 0 + 1", 1, 1, byZero, byZero},
        {"N / (N - 4)", 0, 5, byZero, nullptr},
        {"SI (Produits : Céréales : Blé / 0 > 5) 1 SINON 2", 2, 2, byZero, byZero},
        {"EXP(-1 / 0)", 1, 1, byZero, byZero},
        {"10 / 0 + LOG(0)", -99999, -99999, byZero, byZero},
        {"10 / 0 + 10 / (N - N) * 3", 0, 0, byZero, byZero},  // two nodes, one line a year
        {"LOG(0) + LOG(- 1)", -199998, -199998, nullptr, nullptr},
        {"EXP(100)", 0, 0, overflow, overflow},
        {"EXP(100) * 0 + 7", 7, 7, overflow, overflow},
        {"EXP(N * 20)", std::exp(80.0f), 0, nullptr, overflow},  // the floats end near EXP(88.7)
        {"30000000000000000000000000000000000000 * 30", 0, 0, overflow, overflow},
        {"- 300000000000000000000000000000000000000 - 300000000000000000000000000000000000000", 0, 0, overflow,
         overflow},
        {"1000000000000000000000 / 0.0000000000000000000001", 0, 0, overflow, overflow},
        {"300000000000000000000000000000000000000 + 1", big + 1, big + 1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<CL_Prog> p(compileOrFail(c.text));
        ASSERT_NE(p, nullptr);
        tarvel::errorLog().clear();
        std::vector<float> out(10, -1.0f);
        EXPECT_TRUE(Compil->Calcul(p.get(), 3, 5, out.data()));
        EXPECT_FLOAT_EQ(out[3], c.year3);
        EXPECT_FLOAT_EQ(out[4], c.year4);
        std::vector<std::string> told;
        if (c.cause3) told.push_back(line(2023, c.cause3));
        if (c.cause4) told.push_back(line(2024, c.cause4));
        EXPECT_EQ(tarvel::errorLog().lines(), told);
    }

    // An element holding no number counts 0 where it is read.
    ble_[3] = std::numeric_limits<float>::infinity();
    ble_[4] = std::numeric_limits<float>::quiet_NaN();
    std::unique_ptr<CL_Prog> plusOne(compileOrFail("Produits : Céréales : Blé + 1"));
    tarvel::errorLog().clear();
    float read[10] = {};
    EXPECT_TRUE(Compil->Calcul(plusOne.get(), 0, 10, read));
    EXPECT_EQ(read[3], 1);
    EXPECT_EQ(read[4], 1);
    EXPECT_EQ(read[5], 16);
    EXPECT_EQ(tarvel::errorLog().lines(), (std::vector<std::string>{line(2023, overflow), line(2024, overflow)}));

    // Within one calculation a formula evaluated again tells nothing more.
    std::unique_ptr<CL_Prog> p(compileOrFail("1 / (N - 2)"));
    tarvel::errorLog().clear();
    float out[10] = {};
    Compil->beginCalculation();
    for (int k = 0; k < 3; ++k) Compil->Calcul(p.get(), 0, 10, out);
    Compil->endCalculation();
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(tarvel::errorLog().lines(), std::vector<std::string>{line(2021, byZero)});
    // The undefined value divided gives 0 and tells nothing.
    for (float& v : orge_) v = U;
    std::unique_ptr<CL_Prog> divided(compileOrFail("Produits : Céréales : Orge / 0"));
    std::unique_ptr<CL_Prog> doubled(compileOrFail("Produits : Céréales : Orge * 2"));
    tarvel::errorLog().clear();
    EXPECT_TRUE(Compil->Calcul(divided.get(), 0, 10, out));
    EXPECT_EQ(out[0], 0);
    EXPECT_TRUE(Compil->Calcul(doubled.get(), 0, 10, out));
    EXPECT_EQ(out[0], U);
    EXPECT_TRUE(tarvel::errorLog().empty());
}

TEST_F(Evaluator, PassesTheUndefinedValueOnThroughSumsAndProducts) {
    for (float& v : orge_) v = U;
    struct Case {
        std::string text;
        float expected;
    };
    const std::vector<Case> cases = {
        {"Produits : Céréales : Orge + 1", U},
        {"1 - Produits : Céréales : Orge", U},
        {"Produits : Céréales : Orge * 0", U},
        {"Produits : Céréales : Orge / 2", 0},
        {"TOTAL (Produits : Céréales)", U},
        {"- Produits : Céréales : Orge", -U},
    };
    for (const Case& c : cases) EXPECT_EQ(values(c.text)[4], c.expected) << c.text;
    // Minus the undefined value is an ordinary number: it no longer passes on.
    EXPECT_EQ(values("- Produits : Céréales : Orge + 1")[0], -U + 1);
    EXPECT_NE(values("- Produits : Céréales : Orge + 1")[0], U);
    EXPECT_LT(values("2 / Produits : Céréales : Orge")[0], 1e-30f);
}

TEST_F(Evaluator, FillsOnlyTheYearsAskedAndReportsMissingArrays) {
    std::unique_ptr<CL_Prog> p(compileOrFail("N"));
    std::vector<float> out(10, -1.0f);
    EXPECT_TRUE(Compil->Calcul(p.get(), 3, 5, out.data()));
    EXPECT_EQ(out, (std::vector<float>{-1, -1, -1, 4, 5, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(Compil->Calcul(p.get(), -4, 40, out.data()));  // clamped to the ten years
    EXPECT_EQ(out[9], 10);

    CL_Prog none;
    EXPECT_FALSE(Compil->Calcul(&none, 0, 10, out.data()));
    EXPECT_EQ(out, std::vector<float>(10, 0.0f));
    CL_Prog empty;
    empty.Arbre = new CL_Arbre(1, 1);
    std::fill(out.begin(), out.end(), 7.0f);
    EXPECT_TRUE(Compil->Calcul(&empty, 0, 10, out.data()));
    EXPECT_EQ(out, std::vector<float>(10, 0.0f));
}

TEST_F(Evaluator, StopsOnAnUnknownCellCode) {
    std::unique_ptr<CL_Prog> p(compileOrFail("SI (N > 1) 2 SINON 3"));
    p->Reseau->Cells[0].code = 999;
    tarvel::errorLog().clear();
    std::vector<float> out(10, -1.0f);
    farm->Nom = "Ferme";
    {
        FormulaNamed named(*Compil, "Orge");
        EXPECT_FALSE(Compil->Calcul(p.get(), 0, 1, out.data()));
    }
    EXPECT_EQ(out[0], 0);
    // Named as the other lines of an evaluation are: the farm, the formula, the year.
    EXPECT_EQ(tarvel::errorLog().lines().back(), "Reseau identificateur inconnu : Ferme : Orge, 2020");
}

TEST_F(Evaluator, SurvivesDamagedPrograms) {
    // Operands that point forward, at themselves or outside the array, and links
    // that loop, as a damaged file could hold them.
    CL_Prog p;
    p.Arbre = new CL_Arbre(4, 4);
    Branche self;
    self.code = '+';
    self.arg[0] = 0;
    self.arg[1] = 57;
    self.type = C::TokNum;
    p.Arbre->addNode(self);
    std::vector<float> out(10, -1.0f);
    EXPECT_TRUE(Compil->Calcul(&p, 0, 10, out.data()));
    EXPECT_EQ(out[0], 0);
    p.Reseau = new CL_Reseau(2, 2);
    Maille loop;
    loop.code = C::TokPont;
    loop.apG = 0;
    p.Reseau->addCell(loop);
    EXPECT_FALSE(Compil->Calcul(&p, 0, 1, out.data()));
}

// Trees as a file may hold them: a node read many times over is computed once, and a
// chain as long as the tree is walked without recursion.
TEST_F(Evaluator, ComputesEachNodeOnceAndAnyDepthOfTree) {
    auto number = [](float v) {
        Branche b;
        b.code = C::TokNombre;
        b.valeur = v;
        b.type = C::TokNum;
        return b;
    };
    auto sum = [](int left, int right) {
        Branche b;
        b.code = '+';
        b.arg[0] = left;
        b.arg[1] = right;
        b.type = C::TokNum;
        return b;
    };
    // 64 nodes, each the one before added to itself: 2^63 ways down to the first.
    CL_Prog doubled;
    doubled.Arbre = new CL_Arbre(64, 64);
    doubled.Arbre->addNode(number(1));
    for (int i = 1; i < 64; ++i) doubled.Arbre->addNode(sum(i - 1, i - 1));
    std::vector<float> out(10, 0.0f);
    EXPECT_TRUE(Compil->Calcul(&doubled, 0, 10, out.data()));
    EXPECT_EQ(out[9], std::ldexp(1.0f, 63));

    // 100 000 nodes, each the one before plus the first, read by a condition too.
    CL_Prog chain;
    chain.Arbre = new CL_Arbre(100000, 10);
    chain.Arbre->addNode(number(1));
    for (int i = 1; i < 100000; ++i) chain.Arbre->addNode(sum(i - 1, 0));
    EXPECT_TRUE(Compil->Calcul(&chain, 0, 10, out.data()));
    EXPECT_EQ(out[0], 100000.0f);
    Branche above = number(50000);
    const int bound = chain.Arbre->addNode(above);
    Branche test;
    test.code = '>';
    test.arg[0] = 99999;
    test.arg[1] = bound;
    test.type = C::TokBooleen;
    const int condition = chain.Arbre->addNode(test);
    chain.Reseau = new CL_Reseau(4, 4);
    chain.Reseau->addCell(Maille{C::TokSi, condition, 1, 2});
    chain.Reseau->addCell(Maille{C::TokNum, 99998, 3, -1});
    chain.Reseau->addCell(Maille{C::TokNum, 0, 3, -1});
    chain.Reseau->addCell(Maille{C::TokPont, -1, -1, -1});
    EXPECT_TRUE(Compil->Calcul(&chain, 0, 10, out.data()));
    EXPECT_EQ(out[0], 99999.0f);
    EXPECT_EQ(Compil->traiterArbre(chain.Arbre, 99999, 0), 100000.0f);
}

// What a node names is found once for the calculation and kept for it: a node changed
// in place reads what it names now, and so does a node whose element was replaced
// between two calculations.
TEST_F(Evaluator, ANodeReadsTheElementItNamesNow) {
    std::unique_ptr<CL_Prog> p(compileOrFail("Produits : Céréales : Blé * 2"));
    ASSERT_NE(p, nullptr);
    Branche* read = nullptr;
    for (int n = 0; n < p->Arbre->BrancheX; ++n)
        if (p->Arbre->Nodes[n].code == C::TokIdent) read = &p->Arbre->Nodes[n];
    ASSERT_NE(read, nullptr);
    std::vector<float> out(10, 0.0f);
    Compil->beginCalculation();
    ASSERT_TRUE(Compil->Calcul(p.get(), 0, 10, out.data()));
    EXPECT_EQ(out[3], 26.0f);
    read->arg[1] = 2;  // Pomme
    read->arg[2] = 4;
    ASSERT_TRUE(Compil->Calcul(p.get(), 0, 10, out.data()));
    EXPECT_EQ(out[3], 14.0f);
    // Two elements renumbered in place in the same calculation: the node reads the one
    // that has its number now (Orge, 0.5 a year).
    CL_Elt* pomme = nullptr;
    CL_Elt* orge = nullptr;
    for (CL_Elt* e : V_Elt) {
        if (e->Nom == "Pomme") pomme = e;
        if (e->Nom == "Orge") orge = e;
    }
    ASSERT_TRUE(pomme && orge);
    std::swap(pomme->NoItemElt, orge->NoItemElt);
    ASSERT_TRUE(Compil->Calcul(p.get(), 0, 10, out.data()));
    EXPECT_EQ(out[3], 3.0f);
    std::swap(pomme->NoItemElt, orge->NoItemElt);
    Compil->endCalculation();

    V_Elt.supNo(pomme->No);
    float other[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    element(0, "Produits", 2, "Fruits", 4, "Pomme", other);
    ASSERT_TRUE(Compil->Calcul(p.get(), 0, 10, out.data()));
    EXPECT_EQ(out[3], 6.0f);
}

TEST_F(Evaluator, MarksWhatFormulasUse) {
    bleItem_->Supprimable = 1;
    values("Produits : Céréales : Blé(N-1)");
    EXPECT_EQ(bleItem_->Supprimable, 0);
}

TEST_F(Evaluator, ReportsAMissingElementOncePerCalculationAndCountsIt0) {
    ScriptedDialogs boxes;
    boxes.okToEveryMessage();
    CL_Prog p;
    p.Arbre = new CL_Arbre(2, 2);
    Branche missing;
    missing.code = C::TokIdent;
    missing.arg[0] = 0;
    missing.arg[1] = 1;
    missing.arg[2] = 99;
    missing.type = C::TokNum;
    p.Arbre->addNode(missing);
    std::vector<float> out(10, -1.0f);
    Compil->beginCalculation();
    EXPECT_TRUE(Compil->Calcul(&p, 0, 10, out.data()));
    EXPECT_TRUE(Compil->Calcul(&p, 0, 10, out.data()));
    EXPECT_TRUE(boxes.shown.empty());
    Compil->endCalculation();
    EXPECT_EQ(out, std::vector<float>(10, 0.0f));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "traiterArbre elt=NULL  0 99");
}

TEST_F(Evaluator, BindsAnUnboundElementOrCountsIt1) {
    ScriptedDialogs boxes;
    boxes.okToEveryMessage();
    // Without a farm to bind to, the element stays unbound.
    AgriEnCours = nullptr;
    EXPECT_EQ(values("Variables : Divers : Libre + 1"), std::vector<float>(10, 2.0f));
    ASSERT_EQ(boxes.shown.size(), 1u);  // one notice for the ten years
    EXPECT_NE(boxes.shown[0].text.find("Sans valeurs"), std::string::npos);
    EXPECT_EQ(libre->Valeur, nullptr);

    // The compiler binds to the current farm by itself: a farm not computed yet reads zeros.
    AgriEnCours = farm;
    boxes.shown.clear();
    EXPECT_EQ(values("Variables : Divers : Libre + 1"), std::vector<float>(10, 1.0f));
    EXPECT_TRUE(boxes.shown.empty());
    libre->Valeur = nullptr;

    float bound[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int calls = 0;
    Compil->CompleteElt = [&](CL_Elt& e) {
        ++calls;
        e.Valeur = bound;
    };
    EXPECT_EQ(values("Variables : Divers : Libre")[6], 6);
    EXPECT_EQ(calls, 1);
    Compil->CompleteElt = nullptr;
    libre->Valeur = nullptr;
}

TEST_F(Evaluator, ComputesAnIndicatorOnDemandOnceAYear) {
    // B reads an unbound element: each computation of B binds it once.
    int bindings = 0;
    Compil->CompleteElt = [&](CL_Elt&) { ++bindings; };
    ScriptedDialogs boxes;
    boxes.okToEveryMessage();
    CL_Indicateur* b = indicator(1, "Ind B", "Variables : Divers : Libre * N");
    CL_Indicateur* a = indicator(0, "Ind A", "Indicateurs : Eco : Ind B + Indicateurs : Eco : Ind B * 10");
    for (int y = 0; y < 10; ++y) b->Valeur[y] = -3;
    ASSERT_TRUE(Compil->computeIndicatorYear(*a, 4));
    EXPECT_EQ(a->Valeur[4], 55);
    EXPECT_EQ(b->Valeur[4], 5);
    EXPECT_EQ(b->Valeur[3], -3);  // only the year asked
    EXPECT_EQ(a->Flag, 1);
    EXPECT_EQ(b->Flag, 1);
    EXPECT_EQ(bindings, 1);
    EXPECT_EQ(a->Supprimable, 1);
    EXPECT_EQ(b->Supprimable, 0);
    // A marked indicator is not computed again.
    ASSERT_TRUE(Compil->computeIndicatorYear(*a, 4));
    EXPECT_EQ(bindings, 1);
    Compil->CompleteElt = nullptr;
}

TEST_F(Evaluator, ReadsStoredIndicatorValuesWithAYearCode) {
    CL_Indicateur* b = indicator(1, "Ind B", "N");
    for (int y = 0; y < 10; ++y) b->Valeur[y] = 100.0f + y;
    b->Flag = 1;
    float bPasse[5] = {-5, -4, -3, -2, -1};
    V_Elt[10]->Passe = bPasse;  // the element of Ind B
    ASSERT_EQ(V_Elt[10]->Nom, "Ind B");
    std::vector<float> back = values("Indicateurs : Eco : Ind B(N-2)");
    EXPECT_EQ(back[0], -2);
    EXPECT_EQ(back[1], -1);
    EXPECT_EQ(back[5], 103);
    EXPECT_EQ(values("Indicateurs : Eco : Ind B(N)")[7], 107);
    EXPECT_EQ(values("Indicateurs : Eco : Ind B(2)")[7], 101);
}

TEST_F(Evaluator, AnIndicatorThatDependsOnItselfReads0AndIsReportedOnce) {
    ScriptedDialogs boxes;
    boxes.okToEveryMessage();
    CL_Indicateur* a = indicator(0, "Ind A", "Indicateurs : Eco : Ind A + 1");
    Compil->beginCalculation();
    for (int y = 0; y < 10; ++y) {
        a->Flag = 0;
        ASSERT_TRUE(Compil->computeIndicatorYear(*a, y));
    }
    Compil->endCalculation();
    EXPECT_EQ(a->Valeur[3], 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Boucle : Ind A");

    // Through another indicator.
    CL_Indicateur* c = indicator(2, "Ind C", "Indicateurs : Eco : Ind B * 2 + 1");
    CL_Indicateur* b = indicator(1, "Ind B", "Indicateurs : Eco : Ind C + 5");
    ASSERT_TRUE(Compil->computeIndicatorYear(*c, 0));
    EXPECT_EQ(b->Valeur[0], 5);
    EXPECT_EQ(c->Valeur[0], 11);
    EXPECT_EQ(boxes.shown.back().text, "Boucle : Ind C");
}

TEST_F(Evaluator, AnIndicatorThatNoLongerExistsReads0) {
    ScriptedDialogs boxes;
    boxes.okToEveryMessage();
    EXPECT_EQ(values("Indicateurs : Eco : Ind Perdu + 2"), std::vector<float>(10, 2.0f));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Indicateur inconnu 3");
}

TEST_F(Evaluator, YearAndCropTotalsNeedACurrentFarm) {
    AgriEnCours = nullptr;
    EXPECT_EQ(values("AN + Total_Culture"), std::vector<float>(10, 0.0f));
}

}  // namespace
