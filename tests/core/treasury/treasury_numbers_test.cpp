#include <gtest/gtest.h>

#include <string>

#include "treasury/treasury_numbers.h"
#include "treasury/treasury_settings_grid.h"

using tarvel::treasury::kSans;
using tarvel::treasury::LireNombre;
using tarvel::treasury::TreasurySettingsGrid;

namespace {

struct ReadCase {
    const char* text;
    float value;
};

// How typed and pasted texts read, in the boxes of the initial situation and the cells
// of the settings grid alike.
TEST(TreasuryNumbers, TextsReadAsUsersTypeThem) {
    const ReadCase cases[] = {
        {"", 0},           {"   ", 0},        {".", 0},         {"-", 0},         {" - ", 0},
        {"7", 7},          {"1 234,6", 1234.6f}, {"12.3.4", 12.34f}, {"1,2.3", 1.23f},  {"1-2", 12},
        {"-5", -5},        {" -5 ", -5},      {"--5", -5},      {"a-5", -5},      {"5-", 5},
        {"abc", 0},        {"-.", 0},         {"-.5", -0.5f},   {".5", 0.5f},     {"5.", 5},
        {"1 000 000", 1e6f}, {"12 500 \x80", 12500}, {"2,5 %", 2.5f},
        // Far past the 19 characters the old box held: every digit counts.
        {"0000000000000000000000001", 1}, {"12345678901234567890", 12345678901234567890.0f},
        {"0.00000000000000000000000000000000000000000000001", 0},
    };
    for (const ReadCase& c : cases) EXPECT_FLOAT_EQ(LireNombre(c.text), c.value) << '"' << c.text << '"';
}

// A number a float cannot hold reads as no number, never as infinite nor as "Sans".
TEST(TreasuryNumbers, NumbersBeyondAFloatReadAsZero) {
    EXPECT_EQ(LireNombre(std::string(40, '9')), 0.0f);
    EXPECT_EQ(LireNombre("340282350000000000000000000000000000000"), 0.0f);
    EXPECT_EQ(LireNombre(std::string(400, '9')), 0.0f);
}

TEST(TreasuryNumbers, SettingsCellsReadSansAsNoMaximum) {
    EXPECT_EQ(TreasurySettingsGrid::LireVal("Sans"), kSans);
    EXPECT_EQ(TreasurySettingsGrid::LireVal("  Sans "), kSans);
    EXPECT_EQ(TreasurySettingsGrid::LireVal("sans"), 0.0f);  // no digit in it
    EXPECT_FLOAT_EQ(TreasurySettingsGrid::LireVal("7,5"), 7.5f);
    EXPECT_FLOAT_EQ(TreasurySettingsGrid::LireVal("12 000"), 12000);
}

TEST(TreasuryNumbers, ValuesShowWithSevenDigitsBlankForZeroAndSans) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, " "},          {0, 2, " "},         {kSans, 0, "  Sans"},    {7, 2, "7.00"},
        {1234.6f, 0, "1 235"}, {12.5f, 0, "13"},   {-1500, 0, "-1 500"},    {2021, 0, "2 021"},
        {1234567.8f, 0, "1 234 568"}, {3.14159f, 2, "3.14"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TreasurySettingsGrid::TexteVal(c.value, c.decimals), c.text) << c.value << " / " << c.decimals;
}

}  // namespace
