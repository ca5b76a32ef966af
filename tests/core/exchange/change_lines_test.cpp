#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/change_lines.h"
#include "exchange/change_run.h"

using namespace tarvel::exchange;

TEST(ChangeValues, ValueListsUnderBothSeparatorChoices) {
    struct Case {
        std::string text;
        char csv;
        char decimal;
        std::vector<float> expected;  // the values read, then the slots left as they were (-1)
    };
    const std::string longValue = std::string(30, '1') + ".5";  // longer than any short buffer
    const Case cases[] = {
        {"1,5;2;3", ';', ',', {1.5f, 2, 3, -1}},
        {"1.5;2;3", ';', '.', {1.5f, 2, 3, -1}},
        {"1.5,2,3", ',', '.', {1.5f, 2, 3, -1}},
        {"1 200;12abc;-3", ';', '.', {1200, 12, -3, -1}},
        {"+4;;7", ';', '.', {4, 0, 7, -1}},    // an empty value reads as 0
        {"1;2;", ';', '.', {1, 2, -1, -1}},    // nothing after the last separator
        {"", ';', '.', {-1, -1, -1, -1}},
        {"1,5;2", ';', '.', {15, 2, -1, -1}},  // the other separator is not a decimal point
        {longValue, ';', '.', {111111111111111111111111111111.5f, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        float values[4] = {-1, -1, -1, -1};
        int read = readValueList(values, c.text, 4, c.csv, c.decimal);
        int given = 0;
        for (float v : c.expected) given += v != -1 ? 1 : 0;
        EXPECT_EQ(read, given) << c.text;
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(values[i], c.expected[i]) << c.text << " slot " << i;
    }
}

TEST(ChangeValues, CountBoundsTheValuesRead) {
    float values[3] = {-1, -1, -1};
    EXPECT_EQ(readValueList(values, "1;2;3;4;5", 2, ';', '.'), 2);
    EXPECT_FLOAT_EQ(values[1], 2);
    EXPECT_FLOAT_EQ(values[2], -1);
}

TEST(ChangeLines, NamesLeadingNumbersAndLineEnds) {
    EXPECT_EQ(splitNames("a;b,c;;"), (std::vector<std::string_view>{"a", "b", "c", "", ""}));
    EXPECT_FALSE(hasField(splitNames(";; ;,")));
    EXPECT_TRUE(hasField(splitNames(";x;")));
    EXPECT_EQ(textAfterNames("Blé;Céréales;1;2", 2), "1;2");
    EXPECT_EQ(textAfterNames("Blé", 2), "");
    EXPECT_DOUBLE_EQ(leadingNumber(" 12.5kg"), 12.5);
    EXPECT_DOUBLE_EQ(leadingNumber("abc"), 0);
    EXPECT_EQ(leadingInteger("2024.9"), 2024);
    std::string line = "Ferme\r";
    dropLineEnd(line);
    EXPECT_EQ(line, "Ferme");
}

TEST(ChangeValues, CommaForBothSeparatorsIsRefusedBeforeTheRun) {
    EXPECT_FALSE(ChangeRun::separatorRefusal(',', ',').empty());
    EXPECT_TRUE(ChangeRun::separatorRefusal(';', ',').empty());
    EXPECT_TRUE(ChangeRun::separatorRefusal(',', '.').empty());
    EXPECT_TRUE(ChangeRun::separatorRefusal(';', '.').empty());
}
