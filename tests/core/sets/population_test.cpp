#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "sets/population.h"

namespace {

using namespace tarvel::sets;

// A set of farms whose lines carry a first-year head-count and crop areas.
class PopulationTest : public ::testing::Test {
protected:
    CL_Agriculteur* farm(const std::string& nom, int count, std::vector<std::pair<CL_Atelier*, float>> crops = {}) {
        auto& f = farms.emplace_back(std::make_unique<CL_Agriculteur>());
        f->Nom = nom;
        for (auto [crop, area] : crops) {
            auto* row = new CL_Valeur(crop);
            row->Valeur[0] = area;
            row->Valeur[1] = area + 1;  // later years are the simulation's, not the farm's
            f->Assolement.insNouveau(row);
        }
        auto* line = new CL_AgriEff(f.get());
        line->N_X[0] = count;
        line->N_X[1] = 99;
        set.LesAgriEff.insNouveau(line);
        return f.get();
    }

    CL_Atelier* crop(const std::string& nom, CL_Categorie* category) {
        auto& a = crops.emplace_back(std::make_unique<CL_Atelier>());
        a->Nom = nom;
        a->Categorie = category;
        return a.get();
    }

    // The two-type example: T0 10 farms of 50 (stay 80/80, to T1 10/20, leaving 10/0),
    // T1 20 farms of 30 that all stay.
    CL_NewPop& twoTypes() {
        farm("T0", 10, {{crop("Blé", &cereals), 30}, {crop("Orge", &cereals), 20}});
        farm("T1", 20, {{crop("Maïs", &fodder), 30}});
        CL_NewPop& pop = CreerNewPop(set, "Tendance");
        TransitionMatrix m(pop);
        m.setTransition(0, 1, 10, 20);
        m.setTransition(0, m.disparuColumn(), 10, 0);
        m.LireMatrice();
        return pop;
    }

    CL_Categorie cereals{"Céréales", 1};
    CL_Categorie fodder{"Fourrages", 2};
    std::vector<std::unique_ptr<CL_Atelier>> crops;
    std::vector<std::unique_ptr<CL_Agriculteur>> farms;  // declared after the crops' owners
    CL_Ensemble set;
};

TEST_F(PopulationTest, CreerNewPopMakesOneTypePerLineFromTheFirstYear) {
    CL_Atelier* wheat = crop("Blé", &cereals);
    farm("A", 12, {{wheat, 30}, {crop("Colza", &cereals), 0}, {crop("Pois", &cereals), 15.5f}});
    farm("Sans cultures", 4);
    CL_NewPop& pop = CreerNewPop(set, "Base");

    ASSERT_EQ(set.LesNewPop.Count(), 1);
    EXPECT_EQ(set.LesNewPop[0], &pop);
    EXPECT_EQ(pop.Ensemble, &set);
    ASSERT_EQ(pop.LstAgri.Count(), 2);
    const CL_Agri& a = *pop.LstAgri[0];
    EXPECT_EQ(a.Agri, farms[0].get());
    EXPECT_EQ(a.Effectif[0], 12);
    EXPECT_EQ(a.Effectif[1], 0);  // only the first year is taken
    EXPECT_FLOAT_EQ(a.SurfUnitaire[0], 45.5f);  // the crop of area 0 is left out
    ASSERT_EQ(a.LstCulture.Count(), 2);
    EXPECT_EQ(a.LstCulture[0]->Culture, wheat);
    EXPECT_EQ(a.LstCulture[0]->Surface[1], 0);
    // A farm without crops gives a type of unit surface 0 and no crops.
    EXPECT_EQ(pop.LstAgri[1]->SurfUnitaire[0], 0);
    EXPECT_TRUE(pop.LstAgri[1]->LstCulture.empty());

    EXPECT_TRUE(scenarioNameTaken(set, "BASE"));
    EXPECT_FALSE(scenarioNameTaken(set, "Bases"));
}

TEST_F(PopulationTest, SetWithoutLinesGivesScenarioWithoutTypes) {
    CL_NewPop& pop = CreerNewPop(set, "Vide");
    EXPECT_TRUE(pop.LstAgri.empty());
    TransitionMatrix m(pop);
    EXPECT_EQ(m.disparuColumn(), 0);
    EXPECT_TRUE(Simuler(pop.LstAgri).LstCultureNP.empty());
    EXPECT_EQ(AffEffectifs(pop.LstAgri, "Ensemble", 0).rows.size(), 2u);
}

TEST_F(PopulationTest, StayShareIsHundredMinusTheExactSumOfTheRow) {
    farm("A", 10);
    farm("B", 5);
    CL_NewPop& pop = CreerNewPop(set, "P");
    TransitionMatrix m(pop);
    const CL_Suite* stay = m.transition(0, 0);
    ASSERT_NE(stay, nullptr);
    EXPECT_EQ(stay->PcentEff, 100);

    m.setTransition(0, 1, 12.5f, 10);
    m.setTransition(0, m.disparuColumn(), 12.5f, 0.3f);
    EXPECT_EQ(m.transition(0, 0)->PcentEff, 75);
    EXPECT_FLOAT_EQ(m.transition(0, 0)->PcentSurf, 89.7f);
    // The read-back keeps it: the value shown is the one simulated and stored.
    m.LireMatrice();
    const OwnedList<CL_Suite>& list = pop.LstAgri[0]->LstSuite;
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0]->NoDest, 0);
    EXPECT_EQ(list[0]->PcentEff, 75);
    EXPECT_EQ(list[1]->NoDest, 1);
    EXPECT_EQ(list[2]->NoDest, CL_Suite::Disparu);

    // A share typed into the stay cell gives way to the computed share.
    m.setTransition(0, 0, 40, 40);
    EXPECT_EQ(m.transition(0, 0)->PcentEff, 75);
    // Editing a cell again replaces its transition, it does not add one.
    m.setTransition(0, 1, 30, 30);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(m.transition(0, 0)->PcentEff, 57.5f);
    // Emptying a cell gives its share back to the stay at once; the stay cell stays.
    m.clearTransition(0, 1);
    m.clearTransition(0, 0);
    EXPECT_EQ(m.transition(0, 1), nullptr);
    EXPECT_EQ(m.transition(0, 0)->PcentEff, 87.5f);
    // Shares taking the row past 100 are refused: the stay share never goes below 0.
    EXPECT_TRUE(m.setTransition(1, 0, 70, 70));
    EXPECT_FALSE(m.setTransition(1, m.disparuColumn(), 50, 50));
    EXPECT_EQ(m.transition(1, 1)->PcentEff, 30);
}

TEST_F(PopulationTest, MatrixGivesMissingStaysAndDropsTransitionsToMissingTypes) {
    farm("A", 10);
    farm("B", 5);
    CL_NewPop& pop = CreerNewPop(set, "Lu");
    // As read from a file made when the set had a third line, without stay for A.
    pop.LstAgri[0]->LstSuite.add(new CL_Suite(2, 30, 30));
    pop.LstAgri[0]->LstSuite.add(new CL_Suite(1, 10, 5));
    pop.LstAgri[1]->LstSuite.add(new CL_Suite(1, 100, 100));
    pop.LstAgri[1]->LstSuite.add(new CL_Suite(-1, 5, 5));
    TransitionMatrix m(pop);
    EXPECT_EQ(m.dropped(), 2);
    EXPECT_EQ(pop.LstAgri[0]->LstSuite.Count(), 2);
    EXPECT_EQ(m.transition(0, 0)->PcentEff, 90);
    EXPECT_EQ(m.transition(0, 0)->PcentSurf, 95);
    EXPECT_EQ(m.transition(1, 1)->PcentEff, 100);
}

TEST_F(PopulationTest, TwoTypeExampleHeadCountsSurfacesAndCrops) {
    CL_NewPop& pop = twoTypes();
    PopulationCrops result = Simuler(pop.LstAgri);
    const CL_Agri& t0 = *pop.LstAgri[0];
    const CL_Agri& t1 = *pop.LstAgri[1];
    const float e0[] = {10, 8, 6.4f, 5.12f};
    const float s0[] = {500, 400, 320, 256};
    const float e1[] = {20, 21, 21.8f, 22.44f};
    const float u1[] = {30, 33.333332f, 35.779819f, 37.611412f};
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(t0.Effectif[t], e0[t]);
        EXPECT_FLOAT_EQ(t0.SurfTotale[t], s0[t]);
        EXPECT_FLOAT_EQ(t0.SurfUnitaire[t], 50);
        EXPECT_FLOAT_EQ(t1.Effectif[t], e1[t]);
        EXPECT_FLOAT_EQ(t1.SurfUnitaire[t], u1[t]);
    }
    ASSERT_EQ(result.LstCultureNP.size(), 3u);
    EXPECT_EQ(result.LstCultureNP[0].Nom, "Blé");
    const float wheat[] = {300, 240, 192, 153.6f};
    for (int t = 0; t < 4; ++t) EXPECT_FLOAT_EQ(result.LstCultureNP[0].Surface[t], wheat[t]) << t;
    // Categories in order of first appearance; cereals hold both T0 crops.
    ASSERT_EQ(result.LstCategorieNP.size(), 2u);
    EXPECT_EQ(result.LstCategorieNP[0].Categorie, &cereals);
    EXPECT_FLOAT_EQ(result.LstCategorieNP[0].Surface[1], 400);
    EXPECT_FLOAT_EQ(result.LstCategorieNP[1].Surface[1], 700);  // T1 holds only maize: its total surface

    // Simulating again starts from the first year, not from the last result.
    Simuler(pop.LstAgri);
    EXPECT_FLOAT_EQ(t1.Effectif[3], 22.44f);
}

TEST_F(PopulationTest, SurfacesMoveByTheirOwnShares) {
    // Two types swapping half their farms but all their surface one way.
    farm("A", 10, {{crop("Blé", &cereals), 40}});
    farm("B", 10, {{crop("Blé", &cereals), 20}});
    CL_NewPop& pop = CreerNewPop(set, "Echange");
    TransitionMatrix m(pop);
    m.setTransition(0, 1, 50, 100);
    m.setTransition(1, 0, 50, 0);
    m.LireMatrice();
    PopulationCrops result = Simuler(pop.LstAgri);
    EXPECT_FLOAT_EQ(pop.LstAgri[0]->Effectif[1], 10);
    EXPECT_FLOAT_EQ(pop.LstAgri[0]->SurfTotale[1], 0);
    EXPECT_FLOAT_EQ(pop.LstAgri[1]->SurfUnitaire[1], 60);
    // One row for a crop present in two types: the sum of area x head-count.
    ASSERT_EQ(result.LstCultureNP.size(), 1u);
    EXPECT_FLOAT_EQ(result.LstCultureNP[0].Surface[0], 600);
    EXPECT_FLOAT_EQ(result.LstCultureNP[0].Surface[1], 600);
}

TEST_F(PopulationTest, TypeThatLeavesWholeAndZeroUnitSurfaceGiveZeros) {
    farm("Part", 10, {{crop("Blé", &cereals), 30}});
    CL_Atelier* beet = crop("Betterave", &cereals);
    farm("Opposés", 5, {{beet, 10}, {crop("Jachère", &fodder), -10}});
    CL_NewPop& pop = CreerNewPop(set, "Fin");
    TransitionMatrix m(pop);
    m.setTransition(0, m.disparuColumn(), 100, 100);
    m.LireMatrice();
    PopulationCrops result = Simuler(pop.LstAgri);
    const CL_Agri& gone = *pop.LstAgri[0];
    for (int t = 1; t < 10; ++t) {
        EXPECT_EQ(gone.Effectif[t], 0);
        EXPECT_EQ(gone.SurfUnitaire[t], 0);
        EXPECT_EQ(gone.SurfTotale[t], 0);
        EXPECT_EQ(gone.LstCulture[0]->Surface[t], 0);
        // A unit surface of 0 with crops: no division, the crops keep 0.
        EXPECT_EQ(pop.LstAgri[1]->LstCulture[0]->Surface[t], 0);
    }
    EXPECT_FLOAT_EQ(result.LstCultureNP[0].Surface[0], 300);
}

TEST_F(PopulationTest, TablesOfTheTwoTypeExample) {
    CL_NewPop& pop = twoTypes();
    PopulationCrops crops = Simuler(pop.LstAgri);

    PopulationTable heads = AffEffectifs(pop.LstAgri, "Ensemble", 2);
    EXPECT_EQ(heads.origine, "Ensemble");
    ASSERT_EQ(heads.rows.size(), 8u);  // 3n + 3 grid rows, less the heading row
    EXPECT_EQ(heads.rows[0].label, "T0");
    EXPECT_EQ(heads.rows[0].kind, RowKind::Plain);
    EXPECT_EQ(heads.rows[0].cells[1], "8.00");
    EXPECT_EQ(heads.rows[1].kind, RowKind::SubTotal);
    EXPECT_EQ(heads.rows[1].cells[0], "50");  // unit surfaces without decimals
    EXPECT_EQ(heads.rows[1].cells[1], kEqualMark);
    EXPECT_EQ(heads.rows[4].cells[1], "33");
    EXPECT_TRUE(heads.rows[6].label.empty());
    EXPECT_EQ(heads.rows[7].label, "Total des Surfaces");
    EXPECT_EQ(heads.rows[7].kind, RowKind::Total);
    EXPECT_EQ(heads.rows[7].cells[0], "1 100.00");

    PopulationTable summary = AffResume(pop.LstAgri, "Resumé", 0);
    EXPECT_EQ(summary.rows[0].cells[1], "   8    50");  // head count and unit area on one line
    EXPECT_EQ(summary.rows[4].label, "Effectif total");
    EXPECT_EQ(summary.rows[4].cells[0], "30");

    PopulationTable byCrop = AffAssolEnsemble(crops, 0);
    ASSERT_EQ(byCrop.rows.size(), 6u);
    EXPECT_EQ(byCrop.rows[0].label, "  Blé");
    EXPECT_EQ(byCrop.rows[1].label, "  Orge");
    EXPECT_EQ(byCrop.rows[2].label, "Céréales");
    EXPECT_EQ(byCrop.rows[2].kind, RowKind::SubTotal);
    EXPECT_EQ(byCrop.rows[2].cells[0], "500");
    EXPECT_EQ(byCrop.rows[5].label, "Total");
    EXPECT_EQ(byCrop.rows[5].cells[0], "1 100");

    PopulationTable byCategory = AffCategorieEnsemble(crops, 0);
    ASSERT_EQ(byCategory.rows.size(), 3u);
    EXPECT_EQ(byCategory.rows[1].label, "Fourrages");
}

TEST_F(PopulationTest, StayOfHundredShowsEqualMarksFromTheSecondColumn) {
    farm("A", 10, {{crop("Blé", &cereals), 30}});
    farm("B", 3, {{crop("Orge", &cereals), 12.5f}});
    CL_NewPop& pop = CreerNewPop(set, "Stable");
    TransitionMatrix(pop).LireMatrice();
    PopulationCrops crops = Simuler(pop.LstAgri);
    for (const PopulationTable& t :
         {AffEffectifs(pop.LstAgri, "Ensemble", 2), AffSurfaces(pop.LstAgri, "Ensemble", 0),
          AffAssolEnsemble(crops, 2), AffCategorieEnsemble(crops, 0)}) {
        for (const PopulationRow& row : t.rows) {
            if (row.label.empty()) continue;
            SCOPED_TRACE(t.title + " / " + row.label);
            EXPECT_NE(row.cells[0], kEqualMark);
            for (int y = 1; y < 10; ++y) EXPECT_EQ(row.cells[y], kEqualMark) << y;
        }
    }
}

TEST(PopulationMarks, MarquerEgauxComparesWithTheTextBeforeThePass) {
    PopulationTable t;
    t.rows.push_back({"a", RowKind::Plain, {"1", "1", "2", "2", "2", "1", "1", "3", "3", "3"}});
    t.rows.push_back({"", RowKind::None, {"5", "5"}});
    MarquerEgaux(t);
    const std::array<std::string, 10> expected = {"1", kEqualMark, "2", kEqualMark, kEqualMark,
                                                  "1", kEqualMark, "3", kEqualMark, kEqualMark};
    EXPECT_EQ(t.rows[0].cells, expected);
    EXPECT_EQ(t.rows[1].cells[1], "5");  // rows without a label are left alone
}

}  // namespace

namespace {

TEST(PopulationPercent, ReadPercentTakesOnlyANumberFrom0To100) {
    struct Case {
        const char* text;
        std::optional<double> expected;  // none: refused
    };
    const std::string nines(39, '9');
    const Case cases[] = {
        {"", 0.0},           {" ", 0.0},          {"  12.5 ", 12.5},  {"12,5", 12.5},     {".5", 0.5},
        {"100", 100.0},      {"0", 0.0},          {"-3", std::nullopt}, {"150", std::nullopt},
        {"100.01", std::nullopt}, {nines.c_str(), std::nullopt}, {"1e300", std::nullopt}, {"1e2", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"0x10", std::nullopt}, {"1-0", std::nullopt},
        {"10 %", std::nullopt}, {"a7b", std::nullopt}, {"abc", std::nullopt}, {"1.2.3", std::nullopt},
        {"1,2.", std::nullopt},
    };
    for (const Case& c : cases) {
        const tarvel::forms::CellNumber n = readPercent(c.text);
        if (c.expected) {
            EXPECT_TRUE(n.ok()) << '"' << c.text << '"';
            EXPECT_EQ(n.value, *c.expected) << '"' << c.text << '"';
        } else {
            EXPECT_FALSE(n.ok()) << '"' << c.text << '"';
        }
    }
}

// The stay share never goes below 0: a transition that would take the row's other
// shares past 100 is refused and the row keeps what it held; rounding alone gives 0.
TEST_F(PopulationTest, ATransitionPassing100IsRefusedAndTheStayStaysAtZeroOrMore) {
    farm("T0", 10);
    farm("T1", 20);
    CL_NewPop& pop = CreerNewPop(set, "Tendance");
    TransitionMatrix m(pop);
    EXPECT_FALSE(m.setTransition(0, 1, 150, 0));
    EXPECT_FALSE(m.setTransition(0, 1, 0, 101));
    EXPECT_EQ(pop.LstAgri[0]->LstSuite.Count(), 1);
    ASSERT_TRUE(m.setTransition(0, 1, 60, 30));
    EXPECT_FALSE(m.setTransition(0, m.disparuColumn(), 41, 0));  // 60 + 41
    EXPECT_TRUE(m.setTransition(0, 1, 90, 30));                  // replaces the 60: 90 alone
    EXPECT_FALSE(m.setTransition(0, m.disparuColumn(), 10.5f, 0));
    ASSERT_TRUE(m.setTransition(0, m.disparuColumn(), 10, 70));
    EXPECT_EQ(m.transition(0, 0)->PcentEff, 0);
    EXPECT_EQ(m.transition(0, 0)->PcentSurf, 0);
    EXPECT_EQ(m.transition(0, 1)->PcentEff, 90);
    // The stay cell itself takes anything in range: it gives way to the recomputed share.
    EXPECT_TRUE(m.setTransition(0, 0, 100, 100));
    EXPECT_EQ(m.transition(0, 0)->PcentEff, 0);

    // 99.9 and 0.1 pass 100 by their float roundings only: the stay is 0, not below.
    ASSERT_TRUE(m.setTransition(1, 0, 99.9f, 99.9f));
    ASSERT_TRUE(m.setTransition(1, m.disparuColumn(), 0.1f, 0.1f));
    EXPECT_EQ(m.transition(1, 1)->PcentEff, 0);
    EXPECT_EQ(m.transition(1, 1)->PcentSurf, 0);
}

TEST(PopulationPercent, TransitionTextJoinsTheShortestFormsWithFourBlanks) {
    EXPECT_EQ(transitionText(CL_Suite(0, 90, 80)), "90    80");
    EXPECT_EQ(transitionText(CL_Suite(0, 89.7f, -20)), "89.7    -20");
}

}  // namespace
