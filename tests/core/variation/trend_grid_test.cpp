#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Tendance.h"
#include "variation/trend_grid.h"

namespace {

using namespace tarvel::variation;

TEST(TrendGrid, TagFromFamilyAndKindKeepsThePreviousOneForAnUnknownCode) {
    struct Case {
        int family, kind, previous, tag;
    } cases[] = {
        {kFamilyProducts, kKindTrend, 7, 0},        {kFamilyCharges, kKindTrend, 7, 1},
        {kFamilyProducts, kKindScenario, 7, 2},     {kFamilyCharges, kKindScenario, 7, 3},
        {kFamilyExternalities, kKindTrend, 7, 4},   {kFamilyExternalities, kKindScenario, 7, 5},
        {kFamilyProducts, 3, 7, 7},                 {2, kKindTrend, 6, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trendTag(c.family, c.kind, c.previous), c.tag) << c.family << " " << c.kind;
}

TEST(TrendGrid, HeadingsAreYearsForTrendsAndLettersForScenarios) {
    EXPECT_EQ(valueHeading(kTagProductTrend, 2024, 0), "  2024");
    EXPECT_EQ(valueHeading(kTagExternalityTrend, 2024, 9), "  2033");
    EXPECT_EQ(valueHeading(kTagVariableTrend, 2024, 1), "  2025");
    EXPECT_EQ(valueHeading(kTagChargeScenario, 2024, 0), "    A ");
    EXPECT_EQ(valueHeading(kTagVariableScenario, 2024, 9), "    J ");
    EXPECT_EQ(valueHeading(6, 2024, 0), "");
    EXPECT_EQ(valueHeading(12, 2024, 0), "");
}

TEST(TrendGrid, FirstYearGoesBackTenYearsPerSeriesCopy) {
    EXPECT_EQ(trendFirstYear(nullptr, 2026), 2026);
    CL_Agriculteur farm;
    farm.DefSim->An_0 = 2040;
    EXPECT_EQ(trendFirstYear(&farm, 2026), 2040);
    farm.EstSerie = 1;
    farm.NoSerie = 2;
    EXPECT_EQ(trendFirstYear(&farm, 2026), 2020);
}

TEST(TrendGrid, PercentAndValueFormsAndAPriceOfZeroStoringOneHundred) {
    struct Case {
        float number, base;
        bool valueMode;
        float shown, stored;
    } cases[] = {
        {110, 20, false, 110, 110},  // percent mode: the number itself both ways
        {110, 20, true, 22, 550},    // value mode: 20 x 110% shown; 110 read back is 550%
        {22, 20, true, 4.4f, 110},
        {-5, 20, true, -1, -25},     // signs are kept
        {0, 20, true, 0, 0},
        {37, 0, true, 0, 100},       // no price: shown 0, whatever typed stores 100
        {0, 0, true, 0, 100},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(shownValue(c.number, c.base, c.valueMode), c.shown) << c.number << " " << c.base;
        EXPECT_FLOAT_EQ(storedPercent(c.number, c.base, c.valueMode), c.stored) << c.number << " " << c.base;
    }
    // A value shown and read back gives the percentage again.
    EXPECT_FLOAT_EQ(storedPercent(shownValue(87.5f, 12.4f, true), 12.4f, true), 87.5f);
}

TEST(TrendGrid, GeometricExtensionKeepsTheRatioAndStopsOnZero) {
    const Extension e = extendGeometric(100, 110, 8);
    ASSERT_EQ(e.values.size(), 8u);
    EXPECT_FALSE(e.divisionByZero);
    EXPECT_NEAR(e.values[0], 121, 1e-3);
    EXPECT_NEAR(e.values[1], 133.1, 1e-3);
    EXPECT_NEAR(e.values[2], 146.41, 1e-3);
    for (size_t i = 1; i < e.values.size(); ++i) EXPECT_NEAR(e.values[i] / e.values[i - 1], 1.1, 1e-5);

    EXPECT_TRUE(extendGeometric(0, 110, 8).divisionByZero);
    EXPECT_TRUE(extendGeometric(0, 110, 8).values.empty());
    // A zero reached on the way: the values before it, then the stop.
    const Extension z = extendGeometric(100, 0, 5);
    EXPECT_EQ(z.values, std::vector<float>{0});
    EXPECT_TRUE(z.divisionByZero);
    EXPECT_TRUE(extendGeometric(5, 6, 0).values.empty());
}

TEST(TrendGrid, CopyDownSparesTheTwoRowsForNewLines) {
    // Three lines: rows 1 to 3, then rows 4 and 5 empty; a copy goes down to row 3.
    EXPECT_EQ(rowCountFor(3), 6);
    EXPECT_EQ(lastCopyRow(rowCountFor(3)), 3);
    EXPECT_EQ(lastCopyRow(rowCountFor(0)), 0);
}

// A set with lines numbered 0, 1, 2 whose values 11 to 100 are set apart.
struct SetFixture : ::testing::Test {
    CL_Tendance set;
    std::vector<CL_Delta*> held;
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            auto* d = new CL_Delta;
            d->NoItem = 10 + i;
            for (int k = 10; k < CL_Delta::NbPcent; ++k) d->Pcent[k] = 1000.0f + k;
            set.Lines->insNouveau(d);
            held.push_back(d);
        }
    }
    static TrendRow row(CL_Delta* line, float first, bool isNew = false, float base = 0) {
        TrendRow r;
        r.line = line;
        r.isNew = isNew;
        r.base = base;
        for (int i = 0; i < kShownValues; ++i) r.numbers[i] = first + i;
        return r;
    }
    std::vector<int> items() const {
        std::vector<int> v;
        for (int i = 0; i < set.Lines->Nbelt; ++i) v.push_back(set.Lines->Elements[i]->NoItem);
        return v;
    }
    void expectTailUntouched() const {
        for (int i = 0; i < set.Lines->Nbelt; ++i) {
            const CL_Delta* d = set.Lines->Elements[i];
            for (int k = 10; k < CL_Delta::NbPcent; ++k)
                ASSERT_EQ(d->Pcent[k], d->NoItem >= 10 && d->NoItem < 13 ? 1000.0f + k : 100.0f) << k;
        }
    }
};

TEST_F(SetFixture, StoreWritesTheFirstTenValuesOnly) {
    for (bool valueMode : {false, true}) {
        storeRows(set, {row(held[0], 50, false, 200), row(held[1], 60, false, 0), row(held[2], 70)}, {}, false,
                  valueMode);
        EXPECT_FLOAT_EQ(held[0]->Pcent[0], valueMode ? 25.0f : 50.0f);
        EXPECT_FLOAT_EQ(held[0]->Pcent[9], valueMode ? 29.5f : 59.0f);
        EXPECT_FLOAT_EQ(held[1]->Pcent[3], valueMode ? 100.0f : 63.0f);
        expectTailUntouched();
    }
}

TEST_F(SetFixture, ANewLineIsAddedOnceWithTheNextNumber) {
    auto fresh = std::make_unique<CL_Delta>();
    fresh->NoItem = 20;
    CL_Delta* line = fresh.release();  // the set takes it at the first store
    const std::vector<TrendRow> rows = {row(held[0], 1), row(held[1], 1), row(held[2], 1), row(line, 5, true)};
    storeRows(set, rows, {}, false, false);
    EXPECT_EQ(items(), (std::vector<int>{10, 11, 12, 20}));
    EXPECT_EQ(line->No, 3);
    // The editor still calls it new: stored again, it is not appended twice.
    storeRows(set, rows, {}, false, false);
    storeRows(set, rows, {}, true, false);
    EXPECT_EQ(items(), (std::vector<int>{10, 11, 12, 20}));
    EXPECT_EQ(set.Lines->NoX, 4);
    EXPECT_FLOAT_EQ(line->Pcent[0], 5);
    EXPECT_FLOAT_EQ(line->Pcent[10], 100);
}

TEST_F(SetFixture, ReorderedRowsGiveTheSetsOrderAndNewLinesTheirNumbers) {
    auto* line = new CL_Delta;
    line->NoItem = 20;
    storeRows(set, {row(held[2], 1), row(line, 1, true), row(held[0], 1), row(held[1], 1)}, {}, true, false);
    EXPECT_EQ(items(), (std::vector<int>{12, 20, 10, 11}));
    EXPECT_EQ(line->No, 3);
    EXPECT_EQ(held[2]->No, 2);  // the others keep their numbers
    expectTailUntouched();
}

TEST_F(SetFixture, ReorderingNeverDropsALineNoRowShows) {
    storeRows(set, {row(held[1], 1), row(held[0], 1)}, {}, true, false);
    EXPECT_EQ(items(), (std::vector<int>{11, 10, 12}));
}

TEST_F(SetFixture, DeletedLinesLeaveTheSetAndANewOneIsLeftToItsHolder) {
    auto fresh = std::make_unique<CL_Delta>();
    storeRows(set, {row(held[0], 1), row(held[2], 1)}, {held[1], fresh.get()}, false, false);
    EXPECT_EQ(items(), (std::vector<int>{10, 12}));
    storeRows(set, {row(held[2], 1), row(held[0], 1)}, {}, true, false);
    EXPECT_EQ(items(), (std::vector<int>{12, 10}));
    EXPECT_EQ(fresh->NoItem, 0);  // still alive, still the caller's
}

}  // namespace

namespace {

TEST_F(SetFixture, ValuesLeftAsShownKeepTheirUnroundedPercentage) {
    held[0]->Pcent[0] = 87.5f;
    held[0]->Pcent[1] = 87.5f;
    TrendRow r = row(held[0], 88, false, 1.37f);  // 0 decimals showed 88 (percent) / 1 (value)
    r.keep[0] = true;
    for (bool valueMode : {false, true}) {
        storeRows(set, {r}, {}, false, valueMode);
        EXPECT_FLOAT_EQ(held[0]->Pcent[0], 87.5f);
    }
    EXPECT_FLOAT_EQ(held[0]->Pcent[1], 89.0f * 100 / 1.37f);  // typed: read
}

}  // namespace
