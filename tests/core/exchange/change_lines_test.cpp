#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "exchange/change_lines.h"
#include "exchange/change_run.h"

using namespace tarvel::exchange;

using tarvel::forms::decimalField;
using tarvel::forms::NumberError;

// A value reads as every numeric cell does; a value refused keeps its slot and is named.
TEST(ChangeValues, ValueListsUnderBothSeparatorChoices) {
    struct Case {
        std::string text;
        char csv;
        char decimal;
        std::vector<float> expected;  // the slots after the read (-1: left as they were)
        int given;
        std::vector<std::string> refused;
    };
    const std::string longValue = std::string(30, '1') + ".5";  // beyond what a cell takes
    const std::string nines(39, '9');
    const Case cases[] = {
        {"1,5;2;3", ';', ',', {1.5f, 2, 3, -1}, 3, {}},
        {"1.5;2;3", ';', '.', {1.5f, 2, 3, -1}, 3, {}},
        {"1.5,2,3", ',', '.', {1.5f, 2, 3, -1}, 3, {}},
        {"1 200;+4;;-3", ';', '.', {1200, 4, 0, -3}, 4, {}},  // an empty value reads as 0
        {"1;2;", ';', '.', {1, 2, -1, -1}, 2, {}},             // nothing after the last separator
        {"", ';', '.', {-1, -1, -1, -1}, 0, {}},
        {"12abc;1e39;nan;0x10", ';', '.', {-1, -1, -1, -1}, 4, {"12abc", "1e39", "nan", "0x10"}},
        {"1,5;2", ';', '.', {-1, 2, -1, -1}, 2, {"1,5"}},  // the other mark is no decimal point
        {nines + ";" + longValue + ";inf", ';', '.', {-1, -1, -1, -1}, 3, {nines, longValue, "inf"}},
        {"1\x01; \x02", ';', '.', {-1, -1, -1, -1}, 2, {"1U+0001", "U+0002"}},
    };
    for (const Case& c : cases) {
        float values[4] = {-1, -1, -1, -1};
        std::vector<RefusedValue> refused;
        const int read = readValueList(values, c.text, 4, c.csv, c.decimal, decimalField(), refused);
        EXPECT_EQ(read, c.given) << c.text;
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(values[i], c.expected[i]) << c.text << " slot " << i;
        std::vector<std::string> named;
        for (const RefusedValue& r : refused) {
            named.push_back(r.text);
            EXPECT_NE(r.number.error, NumberError::None) << r.text;
        }
        EXPECT_EQ(named, c.refused) << c.text;
    }
}

TEST(ChangeValues, CountBoundsTheValuesRead) {
    float values[3] = {-1, -1, -1};
    std::vector<RefusedValue> refused;
    EXPECT_EQ(readValueList(values, "1;2;3;4;5", 2, ';', '.', decimalField(), refused), 2);
    EXPECT_FLOAT_EQ(values[1], 2);
    EXPECT_FLOAT_EQ(values[2], -1);
}

TEST(ChangeLines, NamesAndLineEnds) {
    EXPECT_EQ(splitNames("a;b,c;;"), (std::vector<std::string_view>{"a", "b", "c", "", ""}));
    EXPECT_FALSE(hasField(splitNames(";; ;,")));
    EXPECT_TRUE(hasField(splitNames(";x;")));
    EXPECT_EQ(textAfterNames("Blé;Céréales;1;2", 2), "1;2");
    EXPECT_EQ(textAfterNames("Blé", 2), "");
    // LF, CR LF and CR alone all end a line; the last line needs no end.
    std::istringstream in("a\nb\r\nc\rd\r\re");
    std::vector<std::string> lines;
    std::string line;
    while (readTextLine(in, line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
}

TEST(ChangeValues, CommaForBothSeparatorsIsRefusedBeforeTheRun) {
    EXPECT_FALSE(ChangeRun::separatorRefusal(',', ',').empty());
    EXPECT_TRUE(ChangeRun::separatorRefusal(';', ',').empty());
    EXPECT_TRUE(ChangeRun::separatorRefusal(',', '.').empty());
    EXPECT_TRUE(ChangeRun::separatorRefusal(';', '.').empty());
}
