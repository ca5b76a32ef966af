/*
 * Checks overdraftPassOver, which turns an array of monthly balances and ten years of settings
 * into the overdraft, interest and placement of each month. settings() gives all ten years the
 * same values; each test writes balances into a MonthArray, runs the pass and reads single months
 * of the result. Month m takes the settings of year m / 12, and interest appears one month after
 * the balance that caused it.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "model/CL_PossibOcPlact.h"
#include "treasury/treasury_table.h"

using namespace tarvel::treasury;

namespace {

// Passed as a maximum it means no limit; passed as the placement switch it counts as on.
constexpr float kSans = FLT_MAX;

// Rates and placement default to 0, so a test of the tiers alone meets no interest and can compare
// floats exactly.
CL_PossibOcPlact settings(float max1, float max2, float rate1 = 0, float rate2 = 0, float placement = 0,
                          float placementRate = 0) {
    CL_PossibOcPlact s;
    for (int y = 0; y < 10; ++y) {
        s.MaxOc1[y] = max1;
        s.MaxOc2[y] = max2;
        s.TauxOc1[y] = rate1;
        s.TauxOc2[y] = rate2;
        s.Plact[y] = placement;
        s.TauxPlact[y] = placementRate;
    }
    return s;
}

TEST(OverdraftPass, TiersCoverTheNeedInOrder) {
    struct Case {
        const char* name;
        float balance, max1, max2;
        float tier1, tier2, afterOverdraft;
        bool used1, used2;
    };
    const Case cases[] = {
        {"within tier 1", -800, 1000, 300, 800, 0, 0, true, false},
        {"both tiers, rest uncovered", -1500, 1000, 300, 1000, 300, -200, true, true},
        {"tier 2 takes the rest", -1200, 1000, 300, 1000, 200, 0, true, true},
        {"no maximum on tier 1", -1e9f, kSans, 300, 1e9f, 0, 0, true, false},
        // Zero settings: both tiers count as used with nothing in them.
        {"zero settings", -50, 0, 0, 0, 0, -50, true, true},
        {"positive balance", 40, 1000, 300, 0, 0, 40, false, false},
    };
    for (const Case& c : cases) {
        // The months other than 5 stay at 0 and must not set the used flags, which cover the whole
        // pass; the positive balance case shows this.
        MonthArray cum = {};
        cum[5] = c.balance;
        const OverdraftPass p = overdraftPassOver(cum, settings(c.max1, c.max2));
        EXPECT_EQ(p.tier1[5], c.tier1) << c.name;
        EXPECT_EQ(p.tier2[5], c.tier2) << c.name;
        EXPECT_EQ(p.overdraft[5], c.tier1 + c.tier2) << c.name;
        EXPECT_EQ(p.afterOverdraft[5], c.afterOverdraft) << c.name;
        EXPECT_EQ(p.tier1Used, c.used1) << c.name;
        EXPECT_EQ(p.tier2Used, c.used2) << c.name;
    }
}

// An overdraft of 1200 at 12 % in March costs 12 in April only; each month carries
// the interest of the month before it, never more.
TEST(OverdraftPass, InterestFallsOnTheNextMonthOnly) {
    MonthArray cum = {};
    cum[2] = -1200;  // March
    cum[3] = -1200;  // April
    cum[4] = 500;    // May
    const OverdraftPass p = overdraftPassOver(cum, settings(kSans, 0, 12));
    // 12 % a year is 1 % a month: 1200 gives 12, so April needs 1200 + 12 = 1212, and 1 % of that
    // is the 12.12 charged in May.
    EXPECT_FLOAT_EQ(p.tier1Interest[3], 12);  // computed on March, charged in April
    EXPECT_FLOAT_EQ(p.interestCharged[3], 12);
    EXPECT_FLOAT_EQ(p.tier1[3], 1212);
    EXPECT_FLOAT_EQ(p.afterOverdraft[3], 0);
    EXPECT_FLOAT_EQ(p.interestCharged[4], 12.12f);
    EXPECT_FLOAT_EQ(p.afterOverdraft[4], 500 - 12.12f);  // April's interest only
    EXPECT_EQ(p.interestCharged[5], 0);
    EXPECT_EQ(p.interestCharged[2], 0);
}

TEST(OverdraftPass, SurplusIsPlacedWhenTheYearAllowsIt) {
    struct Case {
        const char* name;
        float balance, switchValue;
        float placed;
        bool used;
    };
    // placementUsed is false in the one case that leaves a surplus unplaced; a balance of exactly
    // 0 leaves it true even with the switch at 0.
    const Case cases[] = {
        {"switch off", 700, 0, 0, false},
        {"switch on", 700, 1, 700, true},
        {"no maximum", 700, kSans, 700, true},
        {"exactly zero", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        MonthArray cum = {};
        for (float& v : cum) v = -1;  // every other month needs the overdraft
        cum[30] = c.balance;
        const OverdraftPass p = overdraftPassOver(cum, settings(kSans, 0, 0, 0, c.switchValue, 6));
        EXPECT_EQ(p.Place[30], c.placed) << c.name;
        EXPECT_EQ(p.placementUsed, c.used) << c.name;
        EXPECT_EQ(p.afterPlacement[30], c.balance - c.placed) << c.name;
        // 6 % a year is 0.005 a month, so 700 placed earns 3.5 in month 31.
        EXPECT_FLOAT_EQ(p.placementInterest[31], c.placed * 0.005f) << c.name;
    }
}

TEST(OverdraftPass, EachYearTakesItsOwnSettings) {
    CL_PossibOcPlact s = settings(100, 0);
    s.MaxOc1[1] = 1000;
    MonthArray cum = {};
    cum[11] = -500;  // December of year 0
    cum[12] = -500;  // January of year 1
    const OverdraftPass p = overdraftPassOver(cum, s);
    // Year 0 allows 100, so 400 of the 500 stays uncovered; a month later the limit of 1000 covers
    // it all.
    EXPECT_EQ(p.tier1[11], 100);
    EXPECT_EQ(p.tier2[11], 0);
    EXPECT_EQ(p.afterOverdraft[11], -400);
    EXPECT_EQ(p.tier1[12], 500);
}

}  // namespace
