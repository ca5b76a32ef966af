#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>

// The texts of grid cells: model values written in the display formats, and
// typed texts read back as numbers, letters, months and days. Pure functions on
// Windows-1252 texts; the grid windows apply them to their cells and show the
// messages the results name.
namespace tarvel::forms {

// ----- display formats

// A single blank for 0; otherwise 7 significant digits, `decimals` decimals,
// ' ' between thousands, never an exponent (1234.5, 2 -> "1 234.50").
std::string Aff(float x, int decimals);
// "0" for 0; otherwise as Aff.
std::string Aff0(float x, int decimals);
// "" for 0; otherwise the integer in decimal, without separators.
std::string AffEntier(int n);
std::string AffCar(char c);
// "3 2021" (no leading zero on the month); a single blank when month + year is 0.
std::string AffMoisAn(int month, int year);
// "05  11": two digits each, two blanks between.
std::string AffJourMois(int day, int month);

// ----- readers of typed texts (each trims the text first)

// Reads a typed number: digits kept, '.' and ',' both read as the decimal point,
// '-' kept only before any other kept character, everything else dropped.
// Nothing when the kept characters are not a number (none, a lone '-', two
// decimal points). Never throws, whatever the text's length.
std::optional<double> valueOfText(std::string_view text);
// The same, 0 when the text is not a number; an empty or blank text is 0.
double ValeurDe(std::string_view text);

// The integer of a cell: digits and every '-' kept, everything else dropped;
// what does not then form an integer ("1-2", "-", out of range) reads as 0.
int readGridInt(std::string_view text);

// ----- the numbers of numeric cells

// The largest magnitude a decimal cell takes: every value stored stays finite, and so
// do the sums and products the calculations make of a few of them.
inline constexpr double kCellNumberLimit = 1e15;

// What a numeric cell holds: a decimal or a whole number, and its bounds.
struct NumberField {
    bool whole = false;
    double min = -kCellNumberLimit;
    double max = kCellNumberLimit;
};
constexpr NumberField decimalField(double min = -kCellNumberLimit, double max = kCellNumberLimit) {
    return {false, min, max};
}
constexpr NumberField wholeField(double min = INT_MIN, double max = INT_MAX) { return {true, min, max}; }

enum class NumberError { None, NotANumber, NotAnInteger, OutOfRange };

// What the field would say of a value it is given as a number (read back from a
// file, or computed): None when it takes it.
NumberError numberError(double value, const NumberField& field);

struct CellNumber {
    NumberError error = NumberError::None;
    double value = 0;  // finite, within the field's bounds when accepted; 0 otherwise
    bool ok() const { return error == NumberError::None; }
};

// The one reader of a number typed or pasted into a numeric cell. Blanks (the
// thousands separator) are dropped; what stays must be an optional leading '-' and
// digits, with in a decimal field one '.' or ',' as the decimal point. An empty text
// or a lone '-' is 0, and so is a lone point in a decimal field, where the field
// takes 0: in a field without it they are out of range like any other 0. Anything
// else is refused (letters, an exponent, a second point or sign; a point in a whole
// field; a control character anywhere, the tab aside), and so is a value beyond the
// field's bounds. Never throws, whatever the length.
CellNumber readCellNumber(std::string_view text, const NumberField& field);

// The number of a cell whose text the checks have already accepted within `field`:
// how the steps that store a grid read it, after the checks. A text readCellNumber
// refuses is then a fault of the program, never a number: it throws
// std::logic_error rather than store a value nobody typed.
double checkedCellNumber(std::string_view text, const NumberField& field);

// The texts that refuse a number: keys of the grid windows' table section, with the
// French text for when no table is loaded. The out-of-range text names the bounds
// with two "%s".
inline constexpr std::string_view kNumberTextSection = "Forme00Frm";
struct NumberRefusal {
    const char* key = "";
    const char* fallback = "";
};
NumberRefusal numberRefusal(NumberError error);
// The refusal's text: `format` (the looked-up text) with the field's bounds put in.
std::string numberRefusalText(std::string_view format, NumberError error, const NumberField& field);
// The refusal's text in the language loaded, the field's bounds put in.
std::string numberRefusalMessage(NumberError error, const NumberField& field);

// Why a date field was refused; each names a message text of the grid windows.
enum class CellError { None, Empty, BadDate, BadMonth, BadYear, BadDayCount };

struct MonthYear {
    CellError error = CellError::None;
    int month = 0, year = 0;
    std::string text;  // the cell's new text when accepted
};
// The years a month-year cell takes.
inline constexpr int kFirstDateYear = 1950;
inline constexpr int kLastDateYear = 2050;

// "321", "0321", "32021", "032021", "3 21", "3 2021" are March 2021; two-digit
// years of 50 and more are 19xx, below 50 20xx; years kFirstDateYear to
// kLastDateYear only.
// An empty text gives Empty with month and year 0.
MonthYear readMonthYear(std::string_view text);

struct DayMonth {
    CellError error = CellError::None;
    int day = 0, month = 0;
    std::string text;
};
// "51" is day 5 of January, "511" day 5 of November, "0511" too; the day goes
// from 0 to the days of the month (February 28). An empty text gives Empty.
DayMonth readDayMonth(std::string_view text);

struct Choice {
    char letter = ' ';
    bool defaulted = false;  // nothing allowed was typed: the first allowed letter
    std::string message;     // what to tell the user when defaulted
};
// A one-letter choice among `allowed` ("EP", "NPO"...), typed in either case.
Choice readChoice(std::string_view text, std::string_view allowed);

struct LoanCode {
    bool ok = false;
    char type = 0, frequency = 0;  // small letters, also when refused
};
// The two letters of a loan: type c, v or d, then frequency a, s, t or m.
LoanCode readLoanCode(std::string_view text);
inline constexpr const char* kLoanCodeError = "Erreur sur type cv astm";

// Empty or made of blanks.
bool isBlankText(std::string_view text);

// Characters allowed in names of the work calendars: ASCII letters and digits,
// '_', '.', and the codes 128 to 176, 224 to 244 and 249 to 255.
bool CarValide(char c);

// Windows-1252 case changes of one character (accented letters included).
char upperCp1252(char c);
char lowerCp1252(char c);

}  // namespace tarvel::forms
