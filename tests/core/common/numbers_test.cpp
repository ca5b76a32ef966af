#include <gtest/gtest.h>

#include "common/numbers.h"

using namespace tarvel::numbers;

namespace {

TEST(FormatNumber, SeparatorsRoundingAndSignificantDigits) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 0, "0"},
        {0, 2, "0.00"},
        {12.5, 0, "13"},
        {-12.5, 0, "-13"},
        {13.5, 0, "14"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {1234.5, 2, "1 234.50"},
        {1234.5, 0, "1 235"},
        {999.5, 0, "1 000"},
        {1234567, 0, "1 234 567"},
        {-1234567.25, 0, "-1 234 567"},
        {123456.789, 2, "123 456.80"},  // seven significant digits, then the decimals
        {1.23456789, 5, "1.23457"},
        {0.000123456789, 9, "0.000123457"},
        {12345678.9, 2, "12 345 679.00"},  // a long whole part is never cut
        {-0.001, 2, "0.00"},               // no negative zero
        {0.005, 2, "0.01"},
        {0.004, 2, "0.00"},
        {100, 1, "100.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.decimals), c.text) << c.value << " / " << c.decimals;
}

TEST(FormatNumber, FloatInputsShowTheirTypedValue) {
    // 2.675f is 2.67499995...: taken to 7 digits it is 2.675, then 2.68.
    EXPECT_EQ(formatNumber(2.675f, 2), "2.68");
    EXPECT_EQ(formatNumber(0.1f, 2), "0.10");
    EXPECT_EQ(formatNumber(1234.56f, 2), "1 234.56");
}

TEST(FormatPlain, HasNoGrouping) {
    EXPECT_EQ(formatPlain(123456.5, 1), "123456.5");
    EXPECT_EQ(formatPlain(1234567.5, 1), "1234568.0");
    EXPECT_EQ(formatPlain(-1000, 0), "-1000");
}

TEST(FloorDiv, RoundsDownForNegativeNumerators) {
    struct Case {
        int a, b, q, m;
    } cases[] = {
        {7, 12, 0, 7}, {12, 12, 1, 0}, {-1, 12, -1, 11}, {-12, 12, -1, 0},
        {-13, 12, -2, 11}, {25, 12, 2, 1}, {0, 12, 0, 0}, {7, -2, -4, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(floorDiv(c.a, c.b), c.q) << c.a << "/" << c.b;
        EXPECT_EQ(floorMod(c.a, c.b), c.m) << c.a << "%" << c.b;
    }
}

}  // namespace
