#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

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
        // a figure that is no number counts 0, as everywhere
        {std::numeric_limits<double>::infinity(), 2, "0.00"},
        {-std::numeric_limits<double>::infinity(), 0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "0.0"},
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

// The digits every number is rounded from are those to_chars gives, ties to even, across
// the powers of ten and where rounding carries into a new digit.
TEST(SeventeenDigits, AreThoseOfToChars) {
    auto reference = [](double v) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 16);
        const std::string text(buf, res.ptr);
        const size_t e = text.find('e');
        return std::pair{text.substr(0, 1) + text.substr(2, e - 2), std::stoi(text.substr(e + 1))};
    };
    std::vector<double> values = {1.0, 2.5, 9.999999999999999, 10.0, 99999.99999999999, 1e14, 999999999999999.9,
                                  1e15, 0.1, 1e-9, 123456.789, -1234.5, 1e300, 5e-324,
                                  1.0 + std::ldexp(1.0, -17),      // a tie at the 18th digit: down to even
                                  1.0 + 3 * std::ldexp(1.0, -17),  // and up to even
                                  9.99999999999999999e5, std::nextafter(1e15, 0.0), std::nextafter(10.0, 0.0)};
    std::mt19937_64 random(81);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        const float f = std::ldexp(static_cast<float>(bits >> 40) + 1.0f, static_cast<int>(bits % 70) - 20);
        values.push_back(f);
        values.push_back(std::ldexp(static_cast<double>(bits >> 11), -static_cast<int>(bits % 60)));
    }
    for (double v : values) {
        const auto [digits, exponent] = reference(v);
        const SeventeenDigits ours = seventeenDigits(v);
        ASSERT_EQ(ours.digits, digits) << v;
        ASSERT_EQ(ours.exponent, exponent) << v;
    }
}

// Texts kept for numbers met again are those formatNumber gives, whatever else was kept
// in between: many more numbers than the texts kept, each asked twice and with other
// decimals, negative zero and a negative count of decimals among them.
TEST(NumberTexts, GiveWhatFormatNumberGives) {
    NumberTexts texts;
    std::vector<std::pair<double, int>> asked = {{0.0, -1}, {-0.0, 0}, {0.0, 0}, {0.0, 2}, {12.5, 0}, {12.5, 1}};
    std::mt19937 random(81);
    for (int i = 0; i < 5000; ++i)
        asked.emplace_back(static_cast<float>(static_cast<int>(random() % 2000000) - 1000000) / 8.0f,
                           static_cast<int>(random() % 3));
    for (int round = 0; round < 2; ++round)
        for (const auto& [value, decimals] : asked)
            ASSERT_EQ(texts.number(value, decimals), formatNumber(value, decimals)) << value << " / " << decimals;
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
