/*
 * Checks the list of farms offered for checking, and the comparison of several farms over one
 * element or a series of elements. The list tests build farms, variants and decades by hand in the
 * program-wide data set. The comparison tests load a copy of the demonstration file into that same
 * set, calculate a farm alone to get its expected ten values, then ask FarmComparison for the same
 * figures. Both fixtures reset the shared set before and after a test. A calculation rebinds the
 * shared element dictionary V_Elt, so expected values are copied out before the next farm is
 * calculated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/element_binding.h"
#include "calc/farm_calculation.h"
#include "calc/farm_comparison.h"
#include "calc/output_state_catalogue.h"
#include "common/CL_Trad.h"
#include "datafile/CL_ES.h"
#include "farm/farm_check_list.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/DataSet.h"
#include "support/temp_folder.h"

using namespace tarvel::calc;

namespace farm_comparison_tests {

// ---------------------------------------------------------------- the farm check list

class FarmCheckList : public ::testing::Test {
protected:
    void SetUp() override { programDataSet().reset(); }
    void TearDown() override { programDataSet().reset(); }

    CL_Agriculteur* farm(const std::string& name, int firstYear) {
        auto* f = new CL_Agriculteur;
        f->Nom = name;
        f->DefSim->An_0 = firstYear;
        V_Agriculteur.insNouveau(f);
        return f;
    }
    // Links the variant both ways, AgriPere upwards and LstVariante downwards. It also enters
    // V_Agriculteur through farm(), so a list that took that vector as it stands would show it as
    // a farm of its own. Name and first year come from the parent.
    CL_Agriculteur* variant(CL_Agriculteur& of, int number) {
        CL_Agriculteur* v = farm(of.Nom, of.DefSim->An_0);
        v->EstVariante = 1;
        v->NoVariante = number;
        v->AgriPere = &of;
        of.LstVariante.add(new EntreeVariante(number, v));
        return v;
    }
    // The farm heads a series of `decades` elements, ten years apart.
    std::vector<CL_Agriculteur*> series(CL_Agriculteur& head, int decades) {
        // The head is entry 0 of its own series and keeps EstSerie as it was; the later elements
        // are marked 1. Starting from 2021, three decades give 2021, 2031 and 2041.
        head.LstSerie = new OwnedList<EntreeVariante>;
        head.LstSerie->add(new EntreeVariante(0, &head));
        std::vector<CL_Agriculteur*> out{&head};
        for (int k = 1; k < decades; ++k) {
            CL_Agriculteur* later = farm(head.Nom, head.DefSim->An_0 + 10 * k);
            later->EstSerie = 1;
            later->NoSerie = k;
            head.LstSerie->add(new EntreeVariante(k, later));
            out.push_back(later);
        }
        return out;
    }
};

TEST_F(FarmCheckList, FarmsThenTheirVariantsDepthFirstSeriesByDecade) {
    CL_Agriculteur* moulin = farm("Moulin", 2020);
    CL_Agriculteur* pres = farm("Pres", 2021);
    CL_Agriculteur* v1 = variant(*moulin, 1);
    CL_Agriculteur* v11 = variant(*v1, 11);
    const auto decades = series(*v11, 2);
    CL_Agriculteur* v2 = variant(*moulin, 2);
    const auto presDecades = series(*pres, 3);

    const auto entries = tarvel::farm::RemplirChLBAgri(programDataSet());
    struct Expected {
        const char* text;
        CL_Agriculteur* farm;
    };
    // Moulin and Pres were inserted before the variants, so this order has to come from following
    // the links. Entries of a series carry their first year, and both decades of variant 11 carry
    // its number, although series() sets no NoVariante on the later one. The eight farms appear
    // once, not again for standing in V_Agriculteur.
    const std::vector<Expected> expected{
        {"Moulin", moulin},      {"Moulin", v1},          {"Moulin11 2020", decades[0]}, {"Moulin11 2030", decades[1]},
        {"Moulin", v2},          {"Pres 2021", pres},     {"Pres 2031", presDecades[1]}, {"Pres 2041", presDecades[2]}};
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].text, expected[i].text) << i;
        EXPECT_EQ(entries[i].farm, expected[i].farm) << i;
    }
}

TEST_F(FarmCheckList, MissingSeriesElementsAndLoopsAreSkipped) {
    CL_Agriculteur* moulin = farm("Moulin", 2020);
    series(*moulin, 2);
    moulin->LstSerie->add(new EntreeVariante(2, nullptr));
    CL_Agriculteur* v1 = variant(*moulin, 1);
    // A damaged file: the variant lists its parent as its own variant.
    v1->LstVariante.add(new EntreeVariante(1, moulin));
    const auto entries = tarvel::farm::RemplirChLBAgri(programDataSet());
    // Moulin, its 2030 element, then variant 1: a farm's series comes before its variants. The
    // null entry gives no line, and the link from variant 1 back to Moulin is not followed, or the
    // walk would never end.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].farm, v1);
}

// ---------------------------------------------------------------- comparisons on the demonstration file

class DemoComparison : public ::testing::Test {
protected:
    void SetUp() override {
        // Works on a copy, with the diagnostic file beside it, so that whatever goes to either
        // path stays in the temporary folder.
        std::filesystem::copy_file(TARVEL_DEMO_FILE, folder.path() / "Demo.tvl");
        programDataSet().reset();
        ASSERT_TRUE(trad.LireFichier("Texte", 'F'));
        ES->Textes.TexteChaine(trad);
        ES->creerPostes();
        Compil->DiagnosticPath = (folder.path() / "compil.txt").string();
        ES->dataFilePath = (folder.path() / "Demo.tvl").string();
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
        for (CL_Agriculteur* f : V_Agriculteur) farms.push_back(f);
        ASSERT_GE(farms.size(), 3u);
        ASSERT_GE(V_SerieComp.Nbelt, 1);
        contextOf = [](CL_Agriculteur& f) { return programContext(f); };
    }
    void TearDown() override { programDataSet().reset(); }

    // The element's values for the farm, computed alone.
    std::array<float, 10> alone(CL_Agriculteur& farm, const CL_Elt& key) {
        // Calculates first, because the match in V_Elt takes its values from the farm calculated
        // last. Completing a copy leaves the dictionary entry alone, and returning an array keeps
        // the figures when another calculation replaces the results. Without a match the
        // expectation fails and ten zeros come back.
        CalculAgri(farm);
        const CL_Elt* match = matchingElement(V_Elt, key);
        EXPECT_NE(match, nullptr);
        std::array<float, 10> v{};
        if (!match) return v;
        CL_Elt copy(*match);
        CompleteElt(programContext(farm), copy);
        std::copy(copy.Valeur, copy.Valeur + 10, v.begin());
        return v;
    }
    // A line of a series naming the element.
    static CL_Elt* seriesLine(int nature, int noCateg, int noItem) {
        auto* e = new CL_Elt;
        e->Nature = nature;
        e->NoCateg = noCateg;
        e->NoItemElt = noItem;
        return e;
    }
    // A layout line has Nature 102 and holds its kind in NoItemElt, where an ordinary element
    // holds its item.
    static CL_Elt* layoutLine(int kind, const char* title = "") {
        auto* e = seriesLine(102, -1, kind);
        e->Nom = title;
        return e;
    }

    TempFolder folder;
    // Must stay below folder: members are built in this order, and the error file's path is taken
    // from the folder.
    CL_Trad trad{TARVEL_TABLES_DIR, folder.path() / "TarvelTxtErreur.txt"};
    std::vector<CL_Agriculteur*> farms;
    ContextOf contextOf;
};

TEST_F(DemoComparison, RefusalsCountTheCheckedFarms) {
    const CL_Elt& key = *(*V_SerieComp[0]->LesElts)[0];
    struct Case {
        size_t count;
        ComparisonRefusal element;
        ComparisonRefusal series;
    };
    // The limits differ by comparison. One element needs a second farm and takes ten at most; with
    // nothing checked it is not refused and gives zero curves. A series table refuses the empty
    // choice, while one farm or eleven pass.
    for (const Case c : {Case{0, ComparisonRefusal::None, ComparisonRefusal::NoFarm},
                         Case{1, ComparisonRefusal::NoOtherFarm, ComparisonRefusal::None},
                         Case{10, ComparisonRefusal::None, ComparisonRefusal::None},
                         Case{11, ComparisonRefusal::TooManyFarms, ComparisonRefusal::None}}) {
        std::vector<CL_Agriculteur*> checked;
        // Goes round the loaded farms to reach the count: with three of them, the eleventh choice
        // is farms[1]. Repeated farms are kept, so ten choices must give ten curves.
        for (size_t i = 0; i < c.count; ++i) checked.push_back(farms[i % farms.size()]);
        FarmComparison comparison;
        const ElementComparison e = comparison.ComparaisonAgri(checked, key, contextOf);
        EXPECT_EQ(e.refusal, c.element) << c.count;
        if (e.refusal == ComparisonRefusal::None) {
            EXPECT_EQ(e.series.size(), c.count) << c.count;
        }
        const SeriesComparison s = comparison.ComparaisonSerie(checked, *V_SerieComp[0], farms[0], contextOf);
        EXPECT_EQ(s.refusal, c.series) << c.count;
    }
    for (ComparisonRefusal r :
         {ComparisonRefusal::NoOtherFarm, ComparisonRefusal::TooManyFarms, ComparisonRefusal::NoFarm})
        EXPECT_FALSE(comparisonMessage(r).key.empty());
    EXPECT_EQ(comparisonMessage(ComparisonRefusal::TooManyFarms).french, "Pas plus de 10 Agriculteurs");
}

TEST_F(DemoComparison, OneElementOverFarmsCopiesEachFarmsValuesAndTheFirstYear) {
    const CL_Elt key = *(*V_SerieComp[0]->LesElts)[0];  // wheat
    std::vector<std::array<float, 10>> expected;
    for (CL_Agriculteur* f : farms) expected.push_back(alone(*f, key));
    // With equal farms, a comparison that repeated the first one's values would still pass.
    ASSERT_NE(expected[0], expected[2]) << "the fixture's farms must differ";

    FarmComparison comparison;
    std::vector<std::pair<int, int>> steps;
    ElementComparison e = comparison.ComparaisonAgri(
        farms, key, contextOf, [&](int value, int maximum) { steps.emplace_back(value, maximum); });
    ASSERT_EQ(e.refusal, ComparisonRefusal::None);
    ASSERT_EQ(e.series.size(), farms.size());
    for (size_t i = 0; i < farms.size(); ++i) {
        EXPECT_EQ(e.series[i].label, farms[i]->NomComplet());
        EXPECT_EQ(e.series[i].values, expected[i]) << i;
    }
    EXPECT_EQ(e.firstYear, farms[0]->DefSim->An_0);
    EXPECT_FALSE(e.title.empty());
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().first, 0);
    EXPECT_EQ(comparison.LstValeurs.size(), farms.size());

    // Mixed first years give 1; the values are copies, not pointers into the results.
    farms[1]->DefSim->An_0 += 3;
    e = comparison.ComparaisonAgri({farms[0], farms[1]}, key, contextOf);
    EXPECT_EQ(e.firstYear, 1);
    // Frees the results behind the compared values: a curve that pointed into them would now read
    // freed memory. The pointer is cleared so that nothing later uses or frees the same object.
    delete farms[0]->Resultat;
    farms[0]->Resultat = nullptr;
    EXPECT_EQ(e.series[0].values, expected[0]);
}

// The Ferme du Moulin's wheat from its second year: 70 ha x 7.8 t = 546 t, of which its
// stock policy keeps 30 % (163.8 t, under its 200 t) to sell the next year at 105 % of
// the price. 382.2 t at 210 and last year's 163.8 t at 220.50 make 116 380: 1 720 over
// 546 t x 210, the 5 % on the stored part.
TEST_F(DemoComparison, MoulinsWheatIsItsHarvestWithTheStoredPartSoldAYearLaterAtItsPremium) {
    CL_Agriculteur* moulin = V_Agriculteur.trouveNom("Ferme du Moulin");
    ASSERT_NE(moulin, nullptr);
    const CL_Elt key = *(*V_SerieComp[0]->LesElts)[0];  // wheat
    const std::array<float, 10> wheat = alone(*moulin, key);
    const float harvest = 70.0f * 7.8f, stored = harvest * 0.30f;
    // Starts at 1 because the first year has no stored wheat from a year before to sell.
    for (int year = 1; year < 10; ++year) {
        SCOPED_TRACE(year);
        // 382.2 x 210 = 80 262 and 163.8 x 220.5 = 36 117.9, together 116 379.9; the tolerance of
        // 1 covers that rounding and the float arithmetic.
        EXPECT_NEAR(wheat[year], (harvest - stored) * 210.0f + stored * 210.0f * 1.05f, 1.0f);
    }
    EXPECT_NEAR(wheat[1], 116380.0f, 1.0f);
}

TEST_F(DemoComparison, AFarmWithoutTheElementIsLeftOutOfTheChart) {
    CL_Elt key = *(*V_SerieComp[0]->LesElts)[0];
    // The key is a copy, so the series in the data set keeps its item. A farm without the element
    // drops out with no refusal, unlike in the series table, where a missing element gives rows of
    // zeros.
    key.NoItemElt = 987654;  // no such item
    FarmComparison comparison;
    const ElementComparison e = comparison.ComparaisonAgri({farms[0], farms[1]}, key, contextOf);
    EXPECT_EQ(e.refusal, ComparisonRefusal::None);
    EXPECT_TRUE(e.series.empty());
}

TEST_F(DemoComparison, SeriesGivesPerElementATitleAndARowPerFarmInListOrder) {
    // Layout lines around the demonstration's two elements, and a third element no
    // farm has: its rows stay at ten zeros.
    CL_EtatSortie series;
    series.Nom = "Comparaison test";
    const CL_EtatSortie& demo = *V_SerieComp[0];
    series.LesElts->insNouveau(layoutLine(CL_Elt::LayoutTitle, "Cereales"));
    series.LesElts->insNouveau(new CL_Elt(*(*demo.LesElts)[0]));
    series.LesElts->insNouveau(layoutLine(CL_Elt::LayoutRule));
    series.LesElts->insNouveau(new CL_Elt(*(*demo.LesElts)[1]));
    CL_Elt* missing = new CL_Elt(*(*demo.LesElts)[1]);
    missing->NoItemElt = 987654;
    series.LesElts->insNouveau(missing);
    // Neither the file's order nor its reverse, so rows that followed V_Agriculteur would fail.
    const std::vector<CL_Agriculteur*> checked{farms[2], farms[0], farms[1]};
    std::vector<std::array<float, 10>> wheat, barley;
    for (CL_Agriculteur* f : checked) {
        wheat.push_back(alone(*f, *(*demo.LesElts)[0]));
        barley.push_back(alone(*f, *(*demo.LesElts)[1]));
    }
    // The farm shown had its results replaced by another calculation: it gets its own back.
    CL_Agriculteur* shown = farms[0];
    // The farm shown is neither the last one calculated here nor the last of the checked farms, so
    // its results and the dictionary binding have to be restored on purpose.
    CalculAgri(*farms[1]);

    FarmComparison comparison;
    const SeriesComparison s = comparison.ComparaisonSerie(checked, series, shown, contextOf);
    ASSERT_EQ(s.refusal, ComparisonRefusal::None);
    // 1 title + (title + 3) + rule + (title + 3) + (title + 3)
    ASSERT_EQ(s.rows.size(), 14u);
    EXPECT_EQ(s.lastFarm, farms[1]);
    EXPECT_EQ(s.firstYear, shown->DefSim->An_0);
    auto isTitle = [](const CL_Elt& e) { return e.Nature == 102 && e.NoItemElt == CL_Elt::LayoutTitle; };
    EXPECT_TRUE(isTitle(*s.rows[0]));
    EXPECT_EQ(s.rows[0]->Nom, "Cereales");
    struct Block {
        size_t title;
        const std::vector<std::array<float, 10>>* values;
    };
    const std::array<float, 10> zeros{};
    const std::vector<std::array<float, 10>> none(3, zeros);
    // The rows run: 0 title, 1 wheat title with farms at 2 to 4, 5 rule, 6 barley title with 7 to
    // 9, 10 missing element's title with 11 to 13. Flag tells a block's title (0) from a farm row
    // (1).
    for (const Block b : {Block{1, &wheat}, Block{6, &barley}, Block{10, &none}}) {
        EXPECT_TRUE(isTitle(*s.rows[b.title])) << b.title;
        EXPECT_EQ(s.rows[b.title]->Flag, 0);
        for (size_t f = 0; f < 3; ++f) {
            const CL_Elt& row = *s.rows[b.title + 1 + f];
            EXPECT_EQ(row.Nom, checked[f]->NomComplet()) << b.title;
            EXPECT_EQ(row.Flag, 1);
            ASSERT_NE(row.Valeur, nullptr);
            // The extra parentheses keep the commas inside the braces from splitting the macro's
            // arguments.
            EXPECT_EQ((std::array<float, 10>{row.Valeur[0], row.Valeur[1], row.Valeur[2], row.Valeur[3], row.Valeur[4],
                                             row.Valeur[5], row.Valeur[6], row.Valeur[7], row.Valeur[8], row.Valeur[9]}),
                      (*b.values)[f])
                << b.title << " " << f;
        }
    }
    EXPECT_EQ(s.rows[5]->NoItemElt, CL_Elt::LayoutRule);
    // The dictionary binds to the farm shown again.
    const CL_Elt* match = matchingElement(V_Elt, *(*demo.LesElts)[0]);
    ASSERT_NE(match, nullptr);
    ASSERT_NE(match->Valeur, nullptr);
    // wheat[1] belongs to the farm shown, because checked[1] is farms[0].
    for (int y = 0; y < 10; ++y) EXPECT_EQ(match->Valeur[y], wheat[1][y]) << y;
}

TEST_F(DemoComparison, ASeriesOfLayoutLinesOnlyGivesNoFarmRows) {
    CL_EtatSortie series;
    series.Nom = "Mise en page";
    series.LesElts->insNouveau(layoutLine(CL_Elt::LayoutTitle, "Titre"));
    series.LesElts->insNouveau(layoutLine(104));
    FarmComparison comparison;
    const SeriesComparison s = comparison.ComparaisonSerie({farms[0], farms[1]}, series, farms[0], contextOf);
    // Two farms are checked, yet the two layout lines come through alone: farm rows come from
    // elements that are not layout lines.
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[0]->Nom, "Titre");
    EXPECT_EQ(s.rows[1]->NoItemElt, 104);
}

}  // namespace farm_comparison_tests
