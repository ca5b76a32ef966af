/*
 * Pins the texts and numbers behind the activity grids: period titles, charge totals, advance
 * runs, labour totals and the labour need table. Cells are addressed by column, then row, with
 * titles in column 0 and row 0, while the need matrix takes the calendar period first and counts
 * from 0. Advances and labour needs are each written to a grid and read back, so formatting and
 * parsing are held to one another.
 */
#include <gtest/gtest.h>

#include <memory>

#include "activity/activity_grids.h"
#include "activity/activity_margin.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"

using namespace tarvel::activity;

namespace {

// Takes the first year of each phase in ascending order; the phase count follows from the list,
// and the depreciation period stays 0 unless a test needs it.
CL_Espece species(std::initializer_list<int> starts, int durAmor = 0) {
    CL_Espece e;
    int i = 0;
    for (int s : starts) e.Phase[i++] = s;
    e.NbPhase = i;
    e.DurAmor = durAmor;
    return e;
}

}  // namespace

TEST(PeriodTitles, ByNature) {
    // A phase ends the year before the next one starts: 2 runs to 3 and 4 to 7. Year 1 stands
    // alone because the next phase starts at 2, and 8 has no successor, so it stays open.
    const CL_Espece e = species({1, 2, 4, 8});
    struct Case {
        int nature, nbPhase;
        const CL_Espece* espece;
        std::vector<std::string> titles;
    } cases[] = {
        {15, 3, nullptr, {"Av", "  1", "  2"}},
        {14, 3, nullptr, {"Av", "  1", "  2"}},
        {17, 5, nullptr, {"Av", "  1", "  2", "  3", "  4"}},
        // one-year phase, two ranges, the open last phase
        {16, 5, &e, {"Av", "   1", "   2 -  3", "   4 -  7", "   8 ..."}},
        {99, 3, nullptr, {"Av"}},
    };
    for (const Case& c : cases) EXPECT_EQ(TitresPeriodes(c.nature, c.nbPhase, c.espece, "Av"), c.titles) << c.nature;
}

TEST(PeriodTitles, PerennialStopsAtItsOpenPhaseOrAtTheActivityPeriods) {
    const CL_Espece e = species({1, 5, 10});
    // Three periods leave room for two phases after the "Av" column, so the phase from year 10
    // gets no title.
    EXPECT_EQ(TitresPeriodes(16, 3, &e, "Av"), (std::vector<std::string>{"Av", "   1 -  4", "   5 -  9"}));
    EXPECT_EQ(TitresPeriodes(16, 9, &e, "Av").size(), 4u);  // the "..." title ends the titling
}

TEST(SideTitles, PluriannualAndPerennial) {
    // The numbers carry three blanks here against two in TitresPeriodes for the same nature.
    EXPECT_EQ(sideGridTitles(17, 5, nullptr, "Av"), (std::vector<std::string>{"Av", "   1", "   2", "   3", "   4"}));
    const CL_Espece e = species({1, 2, 4, 8});
    EXPECT_EQ(sideGridTitles(16, 5, &e, "Av"),
              (std::vector<std::string>{"Av", "   1", "   2 -  3", "   4 -  7", "   8 ..."}));
}

TEST(SideTotals, QuantityTimesPricePerActivityUnit) {
    CL_SystemeUnite perTon("kg", "t", "t", 1000.0f, 1.0f);
    CL_SystemeUnite broken("u", "u", "u", 0.0f, 1.0f);  // a ratio of 0 from an old file counts as 1
    CL_Item fert, seed, other;
    fert.Prix = 500.0f;
    fert.Systeme = &perTon;
    // This item has no unit system set, so its price applies to the quantity as it stands.
    seed.Prix = 2.0f;
    other.Prix = 3.0f;
    other.Systeme = &broken;
    CL_Atelier a;
    a.NbPhase = 3;
    // The items and units are declared before the activity and so outlive the lines that point at
    // them.
    auto add = [&a](CL_Item* it, std::vector<float> v) {
        auto* l = new CL_ItemParAtelier;
        l->Item = it;
        l->Valeurs = std::move(v);
        a.V_Charge.insNouveau(l);
    };
    add(&fert, {0, 200, 100});
    add(&seed, {10, 5, 0});
    add(&other, {0, 0, 1});
    const std::vector<double> t = chargeTotals(a);
    ASSERT_EQ(t.size(), 3u);
    // Period 0 has seed alone, 10 x 2. Fertiliser costs 500 per 1000 kg, or 0.5 per kg, which
    // gives 100 + 10 = 110 in period 1 and 50 + 3 = 53 in period 2.
    EXPECT_DOUBLE_EQ(t[0], 20.0);
    EXPECT_DOUBLE_EQ(t[1], 200 * 0.5 + 10);
    EXPECT_DOUBLE_EQ(t[2], 100 * 0.5 + 3);
}

TEST(AdvanceRuns, StretchesOfEqualMonthsBecomeRuns) {
    std::vector<std::array<float, 12>> m(3);
    for (auto& p : m) p.fill(0);
    // Runs number the months through all periods from 1, as period x 12 + index + 1: m[1][0] is
    // month 13 and m[2][11] is month 36. A zero month ends a run.
    m[1][0] = m[1][1] = m[1][2] = 100;  // months 1 to 3 of period 1
    m[1][5] = m[1][6] = m[1][7] = 200;  // months 6 to 8
    m[0][2] = 50;                       // month 3 of period 0
    m[2][10] = 7;
    m[2][11] = 8;  // neighbours with different values stay apart
    EXPECT_EQ(advancesFromMonths(m), (std::vector<AdvanceRun>{
                                        {3, 3, 50}, {13, 15, 100}, {18, 20, 200}, {35, 35, 7}, {36, 36, 8}}));
    std::vector<std::array<float, 12>> empty(3);
    for (auto& p : empty) p.fill(0);
    EXPECT_TRUE(advancesFromMonths(empty).empty());
}

TEST(AdvanceRuns, GridRoundTrip) {
    CL_Vecteur<CL_EEF> runs;
    runs.insNouveau(new CL_EEF(2, 1, 3, 100));     // months 13 to 15
    runs.insNouveau(new CL_EEF(2, 6, 8, 1500));    // 18 to 20
    // Added last though it is the earliest; reading the grid back returns the runs by month,
    // whatever their order in the list.
    runs.insNouveau(new CL_EEF(1, 3, 3, 50));
    runs.insNouveau(new CL_EEF(9, 1, 12, 5));      // beyond the periods: left out
    // One title column and three periods, one title row and twelve months.
    CellTable g(4, 13);
    fillAdvanceGrid(g, runs, 3);
    EXPECT_EQ(g.cell(2, 1), "100");
    EXPECT_EQ(g.cell(2, 6), "1 500");
    EXPECT_EQ(g.cell(2, 4), "");
    EXPECT_EQ(g.cell(1, 3), "50");
    EXPECT_EQ(readAdvanceGrid(g, 3),
              (std::vector<AdvanceRun>{{3, 3, 50}, {13, 15, 100}, {18, 20, 1500}}));
    runs.purge();
}

TEST(LabourGrid, TotalsOfTheCalendarRows) {
    CellTable g(3, 5);  // title row, 3 periods, totals row
    // Comma and point both serve as decimal mark and the blank groups thousands, so this column
    // adds up to 1234.5 + 0.5 = 1235.
    g.setCell(1, 1, "1 234,5");
    g.setCell(1, 3, "0.5");
    g.setCell(2, 2, "-3");  // read as the need reads it: 3
    g.setCell(2, 4, "99");  // the old total is replaced, not added
    EXPECT_DOUBLE_EQ(labourTotals(g), 1238.0);
    EXPECT_EQ(g.cell(1, 4), "1 235.00");
    EXPECT_EQ(g.cell(2, 4), "3.00");
    // With four rows the totals row is row 3, so the 12 is an old total; a column that sums to
    // zero gets an empty total.
    CellTable z(3, 4);
    z.setCell(1, 3, "12");
    EXPECT_DOUBLE_EQ(labourTotals(z), 0.0);
    EXPECT_EQ(z.cell(1, 3), "");
}

TEST(LabourGrid, LifeTotalOfAPerennial) {
    // Phases from years 1, 2, 4 and 8; depreciation over 20 years.
    const CL_Espece e = species({1, 2, 4, 8}, 20);
    // period 0 once, year 1 once, 2 to 3 twice, 4 to 7 four times, the last for 20 - 7 years
    EXPECT_DOUBLE_EQ(CumulPhases(e, {1, 10, 100, 1000, 10000}), 1 + 10 + 200 + 4000 + 13 * 10000);
    // Depreciation ends before the last phase begins: 5 - 7 is negative and counts as no years
    // instead of being subtracted. The earlier phases keep their full length, even the one from 4
    // to 7.
    const CL_Espece shortLife = species({1, 2, 4, 8}, 5);
    EXPECT_DOUBLE_EQ(CumulPhases(shortLife, {1, 10, 100, 1000, 10000}), 1 + 10 + 200 + 4000);
}

TEST(WholeNumbers, TypedInAField) {
    EXPECT_EQ(wholeNumber(" 12 "), 12);
    // Zero is a valid entry and must stay distinct from the empty result that bad text gives.
    EXPECT_EQ(wholeNumber("0"), 0);
    for (const char* bad : {"", "  ", "1.5", "x", "3a"}) EXPECT_FALSE(wholeNumber(bad)) << bad;
}

TEST(Periods, ArraysFollowTheActivityPeriods) {
    CL_Calendrier cal;
    cal.V_Periode.insNouveau(new CL_Periode);
    cal.V_Periode.insNouveau(new CL_Periode);
    CL_Atelier a;
    a.NbPhase = 3;
    auto* l = new CL_ItemParAtelier;
    l->Valeurs = {1, 2, 3};
    a.V_Produit.insNouveau(l);
    a.PImmoExiste = 1;
    a.PImmo = {4, 5, 6};
    auto* need = new CL_BesTrav(3, &cal);
    // One value sits in the column that shrinking to two periods removes, the other in a column
    // that survives it.
    need->Besoins->MetVal(1, 2, 7);
    need->Besoins->MetVal(1, 1, 8);
    a.V_BesTrav.ins(need);

    // The new count has to be set before the call, which takes the target length from the
    // activity.
    a.NbPhase = 5;
    fitToPeriods(a);
    EXPECT_EQ(l->Valeurs, (std::vector<float>{1, 2, 3, 0, 0}));
    EXPECT_EQ(a.PImmo, (std::vector<float>{4, 5, 6, 0, 0}));
    EXPECT_EQ(need->NbPhase, 5);
    // Stops the test if the matrix did not grow, since column 4 is read below.
    ASSERT_EQ(need->Besoins->NbCol, 5);
    EXPECT_EQ(need->Besoins->Val(1, 2), 7);
    EXPECT_EQ(need->Besoins->Val(1, 4), 0);

    a.NbPhase = 2;
    fitToPeriods(a);
    EXPECT_EQ(l->Valeurs, (std::vector<float>{1, 2}));
    EXPECT_EQ(need->Besoins->NbCol, 2);
    EXPECT_EQ(need->Besoins->Val(1, 1), 8);
}

TEST(LabourNeedGrid, FillsNonZeroCellsAndTotalsAndReadsBack) {
    CL_Calendrier cal;
    for (int i = 0; i < 3; ++i) cal.V_Periode.insNouveau(new CL_Periode);
    CL_BesTrav need(3, &cal);
    need.Besoins->MetVal(0, 0, 1234.5f);
    need.Besoins->MetVal(2, 0, 1.0f);
    // Small enough for a float to hold exactly, so the expected text has no rounding in it.
    need.Besoins->MetVal(1, 2, 12345678.0f);
    CellTable g(4, 5);
    g.setCell(2, 1, "keep");  // the zero column's cells and its total are left as they are
    g.setCell(2, 4, "old");
    need.VersGrille(g);
    EXPECT_EQ(g.cell(1, 1), "1 234.50");
    EXPECT_EQ(g.cell(1, 2), "");
    EXPECT_EQ(g.cell(1, 4), "1 235.50");
    EXPECT_EQ(g.cell(3, 2), "12 345 678.00");  // never an exponent
    EXPECT_EQ(g.cell(2, 1), "keep");
    EXPECT_EQ(g.cell(2, 4), "old");
    EXPECT_EQ(g.cell(0, 4), "   Total Annuel");

    g.setCell(2, 1, "");
    g.setCell(2, 2, "-3");
    g.setCell(2, 3, "1 234,5");
    // A fresh need, so the values checked can come from the grid alone.
    CL_BesTrav back(3, &cal);
    back.DeGrille(g);
    EXPECT_FLOAT_EQ(back.Besoins->Val(0, 0), 1234.5f);
    EXPECT_FLOAT_EQ(back.Besoins->Val(1, 2), 12345678.0f);
    EXPECT_FLOAT_EQ(back.Besoins->Val(1, 1), 3.0f);
    EXPECT_FLOAT_EQ(back.Besoins->Val(2, 1), 1234.5f);
    EXPECT_FLOAT_EQ(back.Besoins->Val(0, 1), 0.0f);
}

TEST(LabourNeedGrid, CellReading) {
    // Unreadable text counts as 0, and a minus sign is dropped. Letters after a number are
    // ignored, as in "12h", but a second point voids the whole cell.
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"0", 0}, {"", 0}, {" . ", 0}, {"-", 0}, {"1 234,5", 1234.5}, {"-3", 3},
                 {"12h", 12}, {"abc", 0}, {"1.2.3", 0}, {" 7.25 ", 7.25}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(CL_BesTrav::LireCellule(c.text), c.value) << c.text;
}
