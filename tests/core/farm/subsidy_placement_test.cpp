/*
 * Compares the yearly schedules of subsidies and placements, and the monthly one of placements,
 * with figures worked out separately in double or by hand. Yearly flows are indexed by accounting
 * year from 0 to 9, while remaining and capital are balances at dates: index y is the opening of
 * year y and y + 1 its close. EcheancierSub also stores the receipt year in DecalAn of the subsidy
 * it is given. The shared log starts empty for each test, which lets the checks count the lines
 * that refused input adds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "farm/schedules_subsidies.h"
#include "schedule_test_support.h"

using namespace tarvel::farm;
using namespace tarvel::farm::test;

namespace {

// First simulated year: index 0 in the yearly arrays, and its January is month 0 in the monthly
// ones.
constexpr int An0 = 2020;

CL_Sub makeSubsidy(float amount, int years, int aReal, int mReal) {
    CL_Sub s;
    s.Nom = "Aide";
    s.Montant = amount;
    s.Duree = years;
    s.AReal = aReal;
    s.MReal = mReal;
    return s;
}

CL_Plact makePlacement(float amount, float rate, char type, int aReal, int mReal, int aTerme, int mTerme) {
    CL_Plact p;
    p.Nom = "Livret";
    p.Montant = amount;
    p.Taux = rate;
    p.Type = type;
    p.AReal = aReal;
    p.MReal = mReal;
    p.ATerme = aTerme;
    p.MTerme = mTerme;
    return p;
}

}  // namespace

// Replays each subsidy from its receipt: a first share cut to the months left in that year, then
// full shares until nothing remains.
TEST_F(ScheduleTest, SubsidyWrittenBackOverItsYears) {
    struct Case {
        float amount;
        int years;
        int aReal, mReal, openingMonth;
    };
    // Received inside, before and after the opening month, and before the simulation.
    const Case cases[] = {
        {12000, 4, 2020, 1, 1}, {12000, 4, 2020, 6, 7}, {9000, 3, 2022, 10, 4},
        {5000, 7, 2016, 3, 1},  {2400, 2, 2017, 9, 9},  {7777.77f, 6, 2027, 2, 11},
    };
    for (const Case& c : cases) {
        CL_Sub s = makeSubsidy(c.amount, c.years, c.aReal, c.mReal);
        const SubsidyYears out = EcheancierSub(s, An0, c.openingMonth);
        const int y0 = accountingYear(An0, c.openingMonth, c.aReal, c.mReal);
        EXPECT_EQ(s.DecalAn, y0);
        // Months of the receipt year from the receipt month to the year's end.
        const int firstMonths = 12 - ((c.mReal - c.openingMonth + 12) % 12);
        const double share = double(c.amount) / c.years;
        double left = c.amount;
        // Starts at the receipt year, which may be as early as index -4, and goes far enough to
        // cover the ten simulated years. A cut first share spreads the write-back over one more
        // year: 1500, 3000, 3000, 1500 for the 9000 case.
        for (int k = 0; k < 30; ++k) {  // receipt-year index k
            const double w = k == 0 ? share * firstMonths / 12 : std::min(share, left);
            left -= w;
            const int y = y0 + k;
            if (y >= 0 && y < 10) {
                EXPECT_AMOUNT(out.writeBack[y], w, c.amount) << c.aReal << " year " << y;
                EXPECT_AMOUNT(out.remaining[y + 1], left, c.amount) << c.aReal << " date " << y + 1;
            }
            // The close of the year before the simulation is the balance at date 0.
            if (y == -1) {
                EXPECT_AMOUNT(out.remaining[0], left, c.amount) << c.aReal;
            }
        }
        double sum = 0;
        for (float v : out.writeBack) sum += v;
        // The sum reaches the full amount only when no part falls before year 0 or after year 9,
        // and a cut first share can push the last part to index y0 + years.
        if (y0 >= 0 && y0 + c.years < 10) {
            EXPECT_AMOUNT(sum, c.amount, c.amount);
        }
    }
}

TEST_F(ScheduleTest, SubsidyShares) {
    CL_Sub s = makeSubsidy(12000, 4, 2020, 1);
    SubsidyYears out = EcheancierSub(s, An0, 1);
    for (int y = 0; y < 4; ++y) EXPECT_FLOAT_EQ(out.writeBack[y], 3000);
    EXPECT_EQ(out.writeBack[4], 0);  // the last share clears what is left: no tiny fifth year
    EXPECT_EQ(out.remaining[4], 0);
    EXPECT_FLOAT_EQ(out.remaining[1], 9000);

    s = makeSubsidy(12000, 4, 2020, 6);  // one month before the opening month: 1/12 of a share
    out = EcheancierSub(s, An0, 7);
    EXPECT_EQ(s.DecalAn, -1);
    EXPECT_FLOAT_EQ(out.remaining[0], 12000 - 250);
    EXPECT_FLOAT_EQ(out.writeBack[0], 3000);
    // 11750 less three shares of 3000 leaves 2750 for the last year.
    EXPECT_FLOAT_EQ(out.writeBack[3], 2750);
    EXPECT_EQ(out.remaining[4], 0);
    EXPECT_EQ(out.writeBack[4], 0);

    s = makeSubsidy(10000, 5, 2030, 1);  // after the horizon
    out = EcheancierSub(s, An0, 1);
    // 2030 is index 10, just past the last year: the amounts are zero but the schedule still
    // counts as valid.
    EXPECT_TRUE(out.valid);
    for (float v : out.remaining) EXPECT_EQ(v, 0);

    s = makeSubsidy(10000, 2, 2010, 1);  // written back before the simulation
    out = EcheancierSub(s, An0, 1);
    for (float v : out.remaining) EXPECT_EQ(v, 0);

    for (int years : {0, -2}) {
        tarvel::errorLog().clear();
        s = makeSubsidy(10000, years, 2021, 1);
        out = EcheancierSub(s, An0, 1);
        EXPECT_FALSE(out.valid);
        // The receipt year is worked out even when the duration is refused.
        EXPECT_EQ(s.DecalAn, 1);
        EXPECT_EQ(out.writeBack[1], 0);
        EXPECT_EQ(tarvel::errorLog().lines().size(), 1u);
    }
}

// The yearly expectation compounds by whole accounting years: interest begins the year after the
// placement and runs to the term year, when the lot is returned.
TEST_F(ScheduleTest, PlacementWithInterestAddedMatchesFutureValue) {
    struct Case {
        float rate;
        int aReal, mReal, aTerme, mTerme, openingMonth;
    };
    const Case cases[] = {
        {4, 2020, 1, 2023, 1, 1}, {3.5f, 2021, 5, 2025, 9, 1}, {6, 2018, 3, 2024, 3, 1}, {2.25f, 2026, 8, 2033, 8, 1},
    };
    for (const Case& c : cases) {
        const CL_Plact p = makePlacement(10000, c.rate, 'F', c.aReal, c.mReal, c.aTerme, c.mTerme);
        const PlacementYears out = EcheancierPlact(p, An0, c.openingMonth);
        const int yR = accountingYear(An0, c.openingMonth, c.aReal, c.mReal);
        const int yT = accountingYear(An0, c.openingMonth, c.aTerme, c.mTerme);
        for (int y = 0; y < 10; ++y) {
            // Up to the placement year the exponent is negative, but no interest is expected then,
            // so the value is not used.
            const double fvBefore = 10000 * std::pow(1 + c.rate / 100.0, y - 1 - yR);
            const double fv = 10000 * std::pow(1 + c.rate / 100.0, y - yR);
            const bool earning = y > yR && y <= yT;
            EXPECT_AMOUNT(out.interest[y], earning ? fv - fvBefore : 0, 1e4) << y;
            EXPECT_AMOUNT(out.returned[y], y == yT ? fv : 0, 1e4) << y;
            EXPECT_AMOUNT(out.placed[y], y == yR ? 10000 : 0, 1e4) << y;
            const bool outstanding = y >= yR && y < yT;
            EXPECT_AMOUNT(out.capital[y + 1], outstanding ? fv : 0, 1e4) << y;
        }
        // The placement made in 2018 at 6 % has earned one year by the opening: 10000 * 1.06 =
        // 10600.
        EXPECT_AMOUNT(out.capital[0], yR < 0 && yT >= 0 ? 10000 * std::pow(1 + c.rate / 100.0, -yR - 1) : 0, 1e4);

        // By month: the whole capital on the anniversary of the month it was made.
        float returned[120] = {}, placed[120] = {};
        EcheancierPlactMois(p, An0, returned, placed);
        // The month comes from the placement, not from the term: made in May 2021 with a term in
        // September 2025, it returns at (2025 - 2020) * 12 + 5 - 1 = 64, May 2025.
        const int termMonth = (c.aTerme - An0) * 12 + c.mReal - 1;
        for (int m = 0; m < 120; ++m) {
            const double expected = m == termMonth ? 10000 * std::pow(1 + c.rate / 100.0, c.aTerme - c.aReal) : 0;
            EXPECT_AMOUNT(returned[m], expected, 1e4) << m;
        }
    }
}

TEST_F(ScheduleTest, PlacementWorkedExamples) {
    CL_Plact p = makePlacement(10000, 4, 'A', 2020, 1, 2023, 1);
    PlacementYears out = EcheancierPlact(p, An0, 1);
    EXPECT_EQ(out.placed[0], 10000);
    for (int y = 1; y <= 3; ++y) EXPECT_FLOAT_EQ(out.interest[y], 400);
    EXPECT_FLOAT_EQ(out.returned[1], 400);
    // Type 'A' pays its interest out each year, so the capital stays at 10000 and the last return
    // is that capital plus 400.
    EXPECT_FLOAT_EQ(out.returned[3], 10400);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(out.capital[k], 10000);
    EXPECT_EQ(out.capital[4], 0);

    p.Type = 'F';
    out = EcheancierPlact(p, An0, 1);
    EXPECT_FLOAT_EQ(out.interest[1], 400);
    // Type 'F' adds the interest to the capital: 4 % of 10400 is 416, then 4 % of 10816 is 432.64.
    EXPECT_FLOAT_EQ(out.interest[2], 416);
    EXPECT_NEAR(out.interest[3], 432.64, 0.01);
    EXPECT_NEAR(out.returned[3], 11248.64, 0.01);

    // Yearly interest, made before the simulation: its capital stands at the opening.
    p = makePlacement(10000, 4, 'A', 2018, 6, 2022, 6);
    out = EcheancierPlact(p, An0, 1);
    EXPECT_EQ(out.capital[0], 10000);
    EXPECT_FLOAT_EQ(out.interest[0], 400);
    EXPECT_FLOAT_EQ(out.returned[2], 10400);
    float returned[120] = {}, placed[120] = {};
    EcheancierPlactMois(p, An0, returned, placed);
    EXPECT_FLOAT_EQ(returned[5], 400);   // June 2020
    EXPECT_FLOAT_EQ(returned[17], 400);  // June 2021
    // June 2022 is 2 * 12 + 5 = 29, where the capital and the last interest come back together;
    // the next June gets nothing.
    EXPECT_FLOAT_EQ(returned[29], 10400);
    EXPECT_EQ(returned[41], 0);

    // Under twelve months, across a year end: prorated interest; capital at the year end.
    p = makePlacement(10000, 6, 'F', 2021, 9, 2022, 3);
    out = EcheancierPlact(p, An0, 1);
    EXPECT_EQ(out.placed[1], 10000);
    // Six months at 6 % give 10000 * 0.06 * 6 / 12 = 300, all counted in the term year.
    EXPECT_FLOAT_EQ(out.interest[2], 300);
    EXPECT_FLOAT_EQ(out.returned[2], 10300);
    EXPECT_EQ(out.capital[2], 10000);
    EXPECT_EQ(out.capital[3], 0);
    // Cleared so that amounts from the placement before cannot be taken for this one's.
    std::fill_n(returned, 120, 0.0f);
    EcheancierPlactMois(p, An0, returned, placed);
    // Under a year the money comes back in the term month itself, March 2022: 2 * 12 + 3 - 1 = 26.
    EXPECT_FLOAT_EQ(returned[26], 10300);

    // The type 'F' placement of May with its term four years later in September.
    p = makePlacement(10000, 5, 'F', 2021, 5, 2025, 9);
    std::fill_n(returned, 120, 0.0f);
    EcheancierPlactMois(p, An0, returned, placed);
    EXPECT_NEAR(returned[(2025 - 2020) * 12 + 4], 10000 * std::pow(1.05, 4), 0.01);

    // A term before the realisation gives nothing and one log line.
    p = makePlacement(10000, 5, 'A', 2022, 5, 2022, 1);
    out = EcheancierPlact(p, An0, 1);
    EXPECT_FALSE(out.valid);
    EXPECT_EQ(out.placed[2], 0);
    EXPECT_EQ(tarvel::errorLog().lines().size(), 1u);

    // An unknown type gives zero amounts.
    p = makePlacement(10000, 5, 'X', 2021, 1, 2024, 1);
    out = EcheancierPlact(p, An0, 1);
    EXPECT_EQ(out.placed[1] + out.returned[4] + out.capital[2], 0);
}
