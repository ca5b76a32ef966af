#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "forms/cell_texts.h"

using namespace tarvel::forms;

TEST(CellFormats, ZeroAndNumbers) {
    EXPECT_EQ(Aff(0, 2), " ");
    EXPECT_EQ(Aff0(0, 2), "0");
    EXPECT_EQ(AffEntier(0), "");
    EXPECT_EQ(Aff(1234.5f, 2), "1 234.50");
    EXPECT_EQ(Aff(1234.5f, 0), "1 235");
    EXPECT_EQ(Aff(-1234.5f, 0), "-1 235");
    EXPECT_EQ(Aff0(3, 0), "3");
    EXPECT_EQ(AffEntier(-42), "-42");
    EXPECT_EQ(AffCar('P'), "P");
    EXPECT_EQ(AffMoisAn(3, 2021), "3 2021");
    EXPECT_EQ(AffMoisAn(0, 0), " ");
    EXPECT_EQ(AffJourMois(5, 11), "05  11");
    // A cell showing any of the zero forms reads back as 0.
    for (const char* zero : {" ", "0", ""}) {
        const CellNumber n = readCellNumber(zero, decimalField());
        EXPECT_TRUE(n.ok()) << zero;
        EXPECT_EQ(n.value, 0) << zero;
        EXPECT_EQ(readGridInt(zero), 0) << zero;
    }
}

// Amounts of ten million and more keep every digit and read back unchanged.
TEST(CellFormats, LargeAmountsHaveNoExponentAndReadBack) {
    EXPECT_EQ(Aff(12000000.0f, 0), "12 000 000");
    EXPECT_EQ(Aff(123456789.0f, 2), "123 456 792.00");
    for (float v : {12000000.0f, 98765432.0f, -25000000.0f, 1234567.0f}) {
        std::string shown = Aff(v, 0);
        EXPECT_EQ(shown.find_first_of("eE"), std::string::npos) << shown;
        EXPECT_EQ(static_cast<float>(checkedCellNumber(shown, decimalField())), v) << shown;
    }
    EXPECT_EQ(Aff(123456.78f, 2), "123 456.80");  // 7 significant digits, then the decimals
}

TEST(CellReaders, GridIntNeverFails) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"1 200", 1200}, {"1.5", 15}, {"-7", -7}, {"", 0}, {"-", 0}, {"1-2", 0}, {"abc", 0},
        {"99999999999999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(readGridInt(c.text), c.value) << c.text;
}

// The one reader of numeric cells: a text is a number within its field, or refused.
TEST(CellNumbers, DecimalAndWholeFields) {
    const NumberField decimal = decimalField();
    const NumberField whole = wholeField();
    const NumberField rate = decimalField(0, 200);
    const NumberField year = wholeField(1000, 9999);
    struct Case {
        std::string text;
        NumberField field;
        NumberError error;
        double value;
    } cases[] = {
        {"1 234,50", decimal, NumberError::None, 1234.5},
        {"  -3.5 ", decimal, NumberError::None, -3.5},
        {"12.", decimal, NumberError::None, 12},
        {",5", decimal, NumberError::None, 0.5},
        {"", decimal, NumberError::None, 0},
        {"-", decimal, NumberError::None, 0},
        {"-0", decimal, NumberError::None, 0},
        {".", decimal, NumberError::None, 0},
        {"0", rate, NumberError::None, 0},
        {"200", rate, NumberError::None, 200},
        {"1 000 000 000 000 000", decimal, NumberError::None, 1e15},
        {"0." + std::string(400, '0') + "1", decimal, NumberError::None, 0},
        // not numbers
        {"abc", decimal, NumberError::NotANumber, 0},
        {"12 kg", decimal, NumberError::NotANumber, 0},
        {"1e300", decimal, NumberError::NotANumber, 0},
        {"12,5,3", decimal, NumberError::NotANumber, 0},
        {"1-2", decimal, NumberError::NotANumber, 0},
        {"--1", decimal, NumberError::NotANumber, 0},
        {"inf", decimal, NumberError::NotANumber, 0},
        {"nan", decimal, NumberError::NotANumber, 0},
        {"0x10", decimal, NumberError::NotANumber, 0},
        // control characters are no blanks: a cell of nothing else is no 0
        {"\x01\x02", decimal, NumberError::NotANumber, 0},
        {"\x1b", whole, NumberError::NotAnInteger, 0},
        {std::string("1\0" "2", 3), decimal, NumberError::NotANumber, 0},
        {"12\r\n", decimal, NumberError::NotANumber, 0},
        {"\x7f", decimal, NumberError::NotANumber, 0},
        {"\t12\t", decimal, NumberError::None, 12},
        // beyond the field
        {std::string(39, '9'), decimal, NumberError::OutOfRange, 0},
        {"-" + std::string(400, '9'), decimal, NumberError::OutOfRange, 0},
        {"1 000 000 000 000 001", decimal, NumberError::OutOfRange, 0},
        {"200.01", rate, NumberError::OutOfRange, 0},
        {"-0.5", rate, NumberError::OutOfRange, 0},
        {"1000", rate, NumberError::OutOfRange, 0},
        // whole fields take integers only
        {"1 200", whole, NumberError::None, 1200},
        {"-7", whole, NumberError::None, -7},
        {"", whole, NumberError::None, 0},
        {"12.345", whole, NumberError::NotAnInteger, 0},
        {"1.5", whole, NumberError::NotAnInteger, 0},
        {"0.0049", whole, NumberError::NotAnInteger, 0},
        {"1e300", whole, NumberError::NotAnInteger, 0},
        {"12,0", whole, NumberError::NotAnInteger, 0},
        {"2147483647", whole, NumberError::None, 2147483647.0},
        {"2147483648", whole, NumberError::OutOfRange, 0},
        {"99999999999999999999", whole, NumberError::OutOfRange, 0},
        // a text without digits is the 0 its field may refuse
        {"-", year, NumberError::OutOfRange, 0},
        {"", year, NumberError::OutOfRange, 0},
        {"0", year, NumberError::OutOfRange, 0},
        {".", decimalField(1, 2), NumberError::OutOfRange, 0},
        {"0." + std::string(400, '0') + "1", decimalField(1, 2), NumberError::OutOfRange, 0},
        {"+", year, NumberError::NotAnInteger, 0},
        {"2025", year, NumberError::None, 2025},
    };
    for (const Case& c : cases) {
        const CellNumber n = readCellNumber(c.text, c.field);
        EXPECT_EQ(n.error, c.error) << c.text.substr(0, 40);
        EXPECT_EQ(n.value, c.value) << c.text.substr(0, 40);
        if (n.value == 0) {
            EXPECT_FALSE(std::signbit(n.value)) << c.text.substr(0, 40);
        }
    }
}

// The store steps read cells the checks accepted; one they would refuse is no number.
TEST(CellNumbers, CheckedCellsReadOrThrow) {
    EXPECT_EQ(checkedCellNumber("1 234,5", decimalField()), 1234.5);
    EXPECT_EQ(checkedCellNumber("", decimalField(0)), 0);
    for (const char* refused : {"12abc", "1e300", "nan", "-1"})
        EXPECT_THROW(checkedCellNumber(refused, decimalField(0)), std::logic_error) << refused;
}

TEST(CellNumbers, RefusalsNameTheBounds) {
    const NumberRefusal out = numberRefusal(NumberError::OutOfRange);
    EXPECT_STREQ(out.key, "L_HorsLimites");
    EXPECT_EQ(numberRefusalText(out.fallback, NumberError::OutOfRange, decimalField()),
              "Nombre hors limites : de -1 000 000 000 000 000 \xE0 1 000 000 000 000 000");
    EXPECT_EQ(numberRefusalText("%s..%s", NumberError::OutOfRange, decimalField(0, 200)), "0..200");
    EXPECT_EQ(numberRefusalText("%s..%s", NumberError::OutOfRange, wholeField()), "-2 147 483 648..2 147 483 647");
    EXPECT_STREQ(numberRefusal(NumberError::NotAnInteger).key, "L_PasEntier");
    EXPECT_STREQ(numberRefusal(NumberError::NotANumber).key, "L_PasNombre");
    EXPECT_EQ(numberRefusalText("x %s", NumberError::NotANumber, decimalField()), "x %s");
}

TEST(CellReaders, ValeurDe) {
    EXPECT_DOUBLE_EQ(ValeurDe("1 234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(ValeurDe("12 kg"), 12);
    EXPECT_DOUBLE_EQ(ValeurDe("-3.5"), -3.5);
    EXPECT_DOUBLE_EQ(ValeurDe("   "), 0);
    EXPECT_DOUBLE_EQ(ValeurDe("-1-2"), -12);
    EXPECT_FALSE(valueOfText("1,5,2").has_value());  // two decimal points
    EXPECT_FALSE(valueOfText("-").has_value());
    EXPECT_FALSE(valueOfText("kg").has_value());
    EXPECT_DOUBLE_EQ(ValeurDe("1,5,2"), 0);
    EXPECT_DOUBLE_EQ(ValeurDe(std::string(80, '9')), 1e80);  // no length limit, no throw
}

TEST(CellReaders, MonthYear) {
    struct Case {
        const char* text;
        CellError error;
        int month, year;
        const char* shown;
    } cases[] = {
        {"321", CellError::None, 3, 2021, "3 2021"},     {"0321", CellError::None, 3, 2021, "3 2021"},
        {"32021", CellError::None, 3, 2021, "3 2021"},   {"032021", CellError::None, 3, 2021, "3 2021"},
        {"3 21", CellError::None, 3, 2021, "3 2021"},    {"3 2021", CellError::None, 3, 2021, "3 2021"},
        {"12 49", CellError::None, 12, 2049, "12 2049"}, {"1 50", CellError::None, 1, 1950, "1 1950"},
        {"11 5", CellError::None, 1, 2015, "1 2015"},    {"1 2050", CellError::None, 1, 2050, "1 2050"},
        {"13 2020", CellError::BadMonth, 0, 0, ""},      {"1 2051", CellError::BadYear, 0, 0, ""},
        {"1 20201", CellError::BadYear, 0, 0, ""},       {"1", CellError::BadDate, 0, 0, ""},
        {"1234567", CellError::BadDate, 0, 0, ""},       {"ab21", CellError::BadDate, 0, 0, ""},
        {"0 2020", CellError::BadMonth, 0, 0, ""},       {"", CellError::Empty, 0, 0, ""},
    };
    for (const Case& c : cases) {
        MonthYear r = readMonthYear(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.month, c.month) << c.text;
        EXPECT_EQ(r.year, c.year) << c.text;
        EXPECT_EQ(r.text, c.shown) << c.text;
    }
}

TEST(CellReaders, DayMonth) {
    struct Case {
        const char* text;
        CellError error;
        int day, month;
        const char* shown;
    } cases[] = {
        {"51", CellError::None, 5, 1, "05  01"},    {"511", CellError::None, 5, 11, "05  11"},
        {"0511", CellError::None, 5, 11, "05  11"}, {"0 12", CellError::None, 0, 12, "00  12"},
        {"2802", CellError::None, 28, 2, "28  02"}, {"3102", CellError::BadDayCount, 0, 0, ""},
        {"2902", CellError::BadDayCount, 0, 0, ""}, {"291", CellError::BadMonth, 0, 0, ""},
        {"1", CellError::BadDate, 0, 0, ""},        {"12345", CellError::BadDate, 0, 0, ""},
        {"x1", CellError::BadDate, 0, 0, ""},       {"  ", CellError::Empty, 0, 0, ""},
    };
    for (const Case& c : cases) {
        DayMonth r = readDayMonth(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.day, c.day) << c.text;
        EXPECT_EQ(r.month, c.month) << c.text;
        EXPECT_EQ(r.text, c.shown) << c.text;
    }
}

TEST(CellReaders, ChoiceAndLoanCode) {
    Choice p = readChoice(" p", "EP");
    EXPECT_EQ(p.letter, 'P');
    EXPECT_FALSE(p.defaulted);
    Choice x = readChoice("x", "EP");
    EXPECT_EQ(x.letter, 'E');
    EXPECT_TRUE(x.defaulted);
    EXPECT_EQ(x.message, "EP non choisi E par défaut");
    EXPECT_TRUE(readChoice("", "NPO").defaulted);
    EXPECT_EQ(readChoice("", "NPO").letter, 'N');

    LoanCode ca = readLoanCode("CA");
    EXPECT_TRUE(ca.ok);
    EXPECT_EQ(ca.type, 'c');
    EXPECT_EQ(ca.frequency, 'a');
    EXPECT_TRUE(readLoanCode("ca ").ok);
    EXPECT_TRUE(readLoanCode("dm").ok);
    LoanCode cx = readLoanCode("cX");
    EXPECT_FALSE(cx.ok);
    EXPECT_EQ(cx.frequency, 'x');
    EXPECT_FALSE(readLoanCode("c").ok);
    EXPECT_FALSE(readLoanCode("cas").ok);
}

TEST(CellReaders, CharactersOfNames) {
    for (char c : {'a', 'Z', '5', '_', '.', '\xE9', '\x80', '\xB0', '\xF4', '\xF9', '\xFF'})
        EXPECT_TRUE(CarValide(c)) << int(static_cast<unsigned char>(c));
    for (char c : {' ', '-', ';', '\xB1', '\xDF', '\xF5', '\xF8'})
        EXPECT_FALSE(CarValide(c)) << int(static_cast<unsigned char>(c));
    EXPECT_EQ(upperCp1252('\xE9'), '\xC9');
    EXPECT_EQ(lowerCp1252('\xC9'), '\xE9');
    EXPECT_TRUE(isBlankText("   "));
    EXPECT_FALSE(isBlankText(" x "));
}
