/*
 * Checks that the settings grid's cell texts and their float values convert in both directions,
 * with kSans as the value for no maximum.
 */
#include <gtest/gtest.h>

#include <string>

#include "treasury/treasury_numbers.h"
#include "treasury/treasury_settings_grid.h"

using tarvel::treasury::kSans;
using tarvel::treasury::TreasurySettingsGrid;

namespace {

TEST(TreasuryNumbers, SettingsCellsReadSansAsNoMaximum) {
    EXPECT_EQ(TreasurySettingsGrid::LireVal("Sans"), kSans);
    EXPECT_EQ(TreasurySettingsGrid::LireVal("  Sans "), kSans);
    EXPECT_EQ(TreasurySettingsGrid::LireVal("sans"), 0.0f);  // no number: refused as it is typed
    // A comma counts as the decimal sign, and a space between digits is skipped.
    EXPECT_FLOAT_EQ(TreasurySettingsGrid::LireVal("7,5"), 7.5f);
    EXPECT_FLOAT_EQ(TreasurySettingsGrid::LireVal("12 000"), 12000);
}

TEST(TreasuryNumbers, ValuesShowWithSevenDigitsBlankForZeroAndSans) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // 12.5 rounds to 13, not to the even 12. The text for kSans has two leading blanks, which
    // LireVal accepts.
    const Case cases[] = {
        {0, 0, " "},          {0, 2, " "},         {kSans, 0, "  Sans"},    {7, 2, "7.00"},
        {1234.6f, 0, "1 235"}, {12.5f, 0, "13"},   {-1500, 0, "-1 500"},    {2021, 0, "2 021"},
        {1234567.8f, 0, "1 234 568"}, {3.14159f, 2, "3.14"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TreasurySettingsGrid::TexteVal(c.value, c.decimals), c.text) << c.value << " / " << c.decimals;
}

}  // namespace
