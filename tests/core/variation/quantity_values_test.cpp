/*
 * Checks how a quantity line is shown and read back. A line stores percentages; in value mode the
 * cell shows percentage x base / 100, and reading divides by the same base to get the percentage
 * back. The base must therefore be the full number and not its rounded text. The row tests take it
 * from quantityLineBase and pass it to both quantityRowTexts and readQuantityRow.
 */
#include <gtest/gtest.h>

#include <optional>

#include <string>

#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "variation/quantity_values.h"

namespace {

using namespace tarvel::variation;

TEST(QuantityValues, CellTextsByModeAndDecimals) {
    struct Case {
        float value, base;
        int mode, decimals;
        const char* text;
    };
    // 110 % of 5 is 5.5, shown as 5.50 or rounded to 6. A zero result or a zero percentage gives a
    // single space, and percent mode ignores the base.
    const Case cases[] = {
        {110, 5, kPercentMode, 0, "110"},  {110, 5, kValueMode, 2, "5.50"}, {110, 5, kValueMode, 0, "6"},
        {100, 0, kValueMode, 2, " "},      {0, 5, kPercentMode, 2, " "},    {150, 2000, kValueMode, 0, "3 000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quantityValueText(c.value, c.base, c.mode, c.decimals), c.text) << c.value << " " << c.base;
}

TEST(QuantityValues, ValueModeDividesByTheFullPrecisionBase) {
    struct Case {
        const char* text;
        float base;
        int mode;
        std::optional<float> value;  // none: refused
    };
    // The upper limit is 100000 %: 5001 on a base of 5 would be 100020 and is refused. With a base
    // of 0, value mode returns 100 whatever number is typed, as there is nothing to divide by.
    const Case cases[] = {
        {"5.5", 5, kValueMode, 110},   // 110 % of 5
        {"0.44", 0.4f, kValueMode, 110},  // base 0.4 shows "0" with 0 decimals: still 110 %
        {"1", 0.4f, kValueMode, 250},  // not 100 / the rounded base 0
        {"12", 0, kValueMode, 100},    // no base: no change
        {"", 0, kValueMode, 100},
        {"1,5", 3, kPercentMode, 1.5f},
        // what is no percentage from 0 to a thousandfold is refused
        {"-20", 0, kPercentMode, std::nullopt},
        {"-1", 5, kValueMode, std::nullopt},
        {"5001", 5, kValueMode, std::nullopt},
        {"abc", 5, kPercentMode, std::nullopt},
        {"1e300", 5, kPercentMode, std::nullopt},
        {"nan", 5, kValueMode, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<float> v = quantityValueOfText(c.text, c.base, c.mode);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v) { EXPECT_FLOAT_EQ(*v, *c.value) << c.text; }
    }
    // 0.4 rounds to a visible 0, unlike a true zero, which shows as blank.
    EXPECT_EQ(quantityValueText(100, 0.4f, kValueMode, 0), "0");  // what a reader of the shown base would divide by
}

class QuantityRow : public ::testing::Test {
protected:
    void SetUp() override {
        item.Nom = "Bl\xE9";
        crop.Nom = "Bl\xE9 d'hiver";
        crop.Nature = 17;
        auto* used = new CL_ItemParAtelier;
        used->Item = &item;
        used->Valeurs = {2, 3};
        crop.V_Produit.insNouveau(used);
        line.Item = &item;
        line.Atelier = &crop;
        line.Nature = 17;
    }
    // The line keeps pointers to the two members above it. Members are destroyed in reverse order,
    // so item and crop outlive it.
    CL_Item item;
    CL_Atelier crop;
    CL_Delta line;
};

TEST_F(QuantityRow, PluriannualBaseAndValueModeTexts) {
    line.Pcent[0] = 110;
    // Kind 2 looks among the products, where the pluriannual crop adds its phases: 2 + 3 = 5.
    const float base = *quantityLineBase(line, 2);
    EXPECT_EQ(base, 5.0f);
    const QuantityRowTexts row = quantityRowTexts(line, base, kValueMode, 2);
    EXPECT_EQ(row.item, "Bl\xE9");
    EXPECT_EQ(row.activity, "Bl\xE9 d'hiver");
    EXPECT_EQ(row.base, "5.00");
    EXPECT_EQ(row.values[0], "5.50");
    EXPECT_EQ(row.values[1], "5.00");
    // The charges of the activity do not use the item; a kind above 5 has no base.
    EXPECT_EQ(*quantityLineBase(line, 1), 0.0f);
    // No value at all, which differs from the 0 just above: there the kind is known but the item
    // is not used.
    EXPECT_FALSE(quantityLineBase(line, 8).has_value());
}

TEST_F(QuantityRow, ReadBackChangesTheFirstTenValuesOnlyAndSurvivesRoundTrips) {
    // Each position gets its own number, so a value written to the wrong place is noticed.
    for (int i = 0; i < CL_Delta::NbPcent; ++i) line.Pcent[i] = 100.0f + static_cast<float>(i);
    const float base = *quantityLineBase(line, 0);
    for (int mode : {kPercentMode, kValueMode, kPercentMode}) {
        for (int decimals : {2, 0}) {
            // For example 101 % of 5 is 5.05: two decimals keep it, but none would show 5 and read
            // back as 100.
            if (mode == kValueMode && decimals == 0) continue;  // 0 decimals of 5 x 1.0x round away the percent
            const QuantityRowTexts row = quantityRowTexts(line, base, mode, decimals);
            readQuantityRow(row.values, line, base, mode);
        }
    }
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(line.Pcent[i], 100.0f + static_cast<float>(i), 1e-3) << i;
    // Compared exactly, since a row has only ten cells and reading it must not touch the values
    // after them.
    for (int i = 10; i < CL_Delta::NbPcent; ++i) ASSERT_EQ(line.Pcent[i], 100.0f + static_cast<float>(i)) << i;
}

}  // namespace
