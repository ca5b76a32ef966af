#include "forms/cell_texts.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "common/CL_Trad.h"
#include "common/numbers.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "common/year_days.h"

namespace tarvel::forms {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Locale-free conversion of a whole text; nothing when it is not all a number.
std::optional<double> toDouble(const std::string& s) {
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// A whole text made of an optional '-' and digits; nothing otherwise or out of range.
std::optional<int> toInt(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string withoutBlanks(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

}  // namespace

std::string Aff(float x, int decimals) {
    if (x == 0) return " ";
    return numbers::formatNumber(x, decimals);
}

std::string Aff0(float x, int decimals) {
    if (x == 0) return "0";
    return numbers::formatNumber(x, decimals);
}

std::string AffEntier(int n) { return n == 0 ? std::string() : std::to_string(n); }

std::string AffCar(char c) { return std::string(1, c); }

std::string AffMoisAn(int month, int year) {
    if (month + year == 0) return " ";
    return std::to_string(month) + " " + std::to_string(year);
}

std::string AffJourMois(int day, int month) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d  %02d", day, month);
    return buf;
}

std::optional<double> valueOfText(std::string_view text) {
    std::string t = text::trimmed(text);
    if (t.empty()) return 0.0;
    std::string number;
    for (char c : t) {
        if (isDigit(c)) number += c;
        else if (c == '.' || c == ',') number += '.';
        else if (c == '-' && number.empty()) number += c;
    }
    return toDouble(number);
}

double ValeurDe(std::string_view text) { return valueOfText(text).value_or(0.0); }

int readGridInt(std::string_view text) {
    std::string t = text::trimmed(text);
    std::string number;
    for (char c : t)
        if (isDigit(c) || c == '-') number += c;
    return toInt(number).value_or(0);
}

CellNumber readCellNumber(std::string_view text, const NumberField& field) {
    CellNumber r;
    const NumberError notNumber = field.whole ? NumberError::NotAnInteger : NumberError::NotANumber;
    // A control character is no blank to trim: a cell of nothing but them is no 0.
    if (text::refusedControlIn(text, text::TextShape::Line)) {
        r.error = notNumber;
        return r;
    }
    std::string number;
    bool point = false, digits = false;
    for (char c : text::trimmed(text)) {
        if (c == ' ') continue;
        if (isDigit(c)) {
            number += c;
            digits = true;
        } else if ((c == '.' || c == ',') && !field.whole && !point) {
            number += '.';
            point = true;
        } else if (c == '-' && number.empty()) {
            number += c;
        } else {
            r.error = notNumber;
            return r;
        }
    }
    double v = 0;
    const char* first = number.data();
    const char* last = first + number.size();
    // "", "-", ".": 0, which the field's bounds judge as any other 0.
    auto [end, ec] = digits ? std::from_chars(first, last, v, std::chars_format::fixed)
                            : std::from_chars_result{last, std::errc()};
    if (ec == std::errc::result_out_of_range) {
        // Beyond a double, or so small that it is 0.
        const bool negative = number[0] == '-';
        const std::size_t whole = number.find('.');
        const std::string_view integral = std::string_view(number).substr(negative, whole - negative);
        if (integral.find_first_not_of('0') != std::string_view::npos) {
            r.error = NumberError::OutOfRange;
            return r;
        }
        v = 0;
        ec = std::errc();
        end = last;
    }
    if (ec != std::errc() || end != last || !std::isfinite(v)) {
        r.error = notNumber;
        return r;
    }
    if (const NumberError error = numberError(v, field); error != NumberError::None) {
        r.error = error;
        return r;
    }
    r.value = v == 0 ? 0.0 : v;  // no -0
    return r;
}

NumberError numberError(double value, const NumberField& field) {
    if (!std::isfinite(value)) return NumberError::NotANumber;
    if (field.whole && value != std::trunc(value)) return NumberError::NotAnInteger;
    if (value < field.min || value > field.max) return NumberError::OutOfRange;
    return NumberError::None;
}

double checkedCellNumber(std::string_view text, const NumberField& field) {
    const CellNumber n = readCellNumber(text, field);
    if (!n.ok()) throw std::logic_error("unchecked number cell: " + std::string(text.substr(0, 40)));
    return n.value;
}

NumberRefusal numberRefusal(NumberError error) {
    switch (error) {
        case NumberError::NotANumber: return {"L_PasNombre", "Ce n'est pas un nombre"};
        case NumberError::NotAnInteger: return {"L_PasEntier", "Un nombre entier est attendu"};
        case NumberError::OutOfRange: return {"L_HorsLimites", "Nombre hors limites : de %s \xE0 %s"};
        case NumberError::None: break;
    }
    return {};
}

namespace {

// A bound in the display format, every digit kept ("1 000 000 000 000 000").
std::string boundText(double bound) {
    // A bound with a fraction (a trend's over a small base) shows its digits.
    if (bound != std::floor(bound) && std::fabs(bound) < 1e6) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.7g", bound);
        return buffer;
    }
    const long long n = std::llround(bound);
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

}  // namespace

std::string numberRefusalText(std::string_view format, NumberError error, const NumberField& field) {
    if (error != NumberError::OutOfRange) return std::string(format);
    return shell::formatTableText(format, {shell::textArg(boundText(field.min)), shell::textArg(boundText(field.max))});
}

std::string numberRefusalMessage(NumberError error, const NumberField& field) {
    const NumberRefusal r = numberRefusal(error);
    return numberRefusalText(messageOr(kNumberTextSection, r.key, r.fallback), error, field);
}

namespace {

// A date typed as two numbers run together, blanks ignored, one of them the month
// (the first when monthFirst): the first takes firstDigits(length) digits (0: a
// length no date has), the second the rest. Gives the error of an empty or
// unreadable text or of a month out of 1 to 12; None with both numbers read.
CellError readDateParts(std::string_view text, int (*firstDigits)(std::size_t), bool monthFirst, int& month,
                        int& other) {
    std::string t = text::trimmed(text);
    if (t.empty()) return CellError::Empty;
    t = withoutBlanks(t);
    const int digits = firstDigits(t.size());
    if (digits == 0) return CellError::BadDate;
    auto first = toInt(std::string_view(t).substr(0, static_cast<std::size_t>(digits)));
    auto second = toInt(std::string_view(t).substr(static_cast<std::size_t>(digits)));
    if (!first || !second) return CellError::BadDate;
    month = monthFirst ? *first : *second;
    other = monthFirst ? *second : *first;
    return month < 1 || month > 12 ? CellError::BadMonth : CellError::None;
}

}  // namespace

MonthYear readMonthYear(std::string_view text) {
    MonthYear r;
    int month = 0, year = 0;
    // The month takes one digit of three or five, two of four or six.
    r.error = readDateParts(
        text, [](std::size_t n) { return n == 3 || n == 5 ? 1 : n == 4 || n == 6 ? 2 : 0; }, true, month, year);
    if (r.error != CellError::None) return r;
    if (year >= 0 && year < 100) year += year >= 50 ? 1900 : 2000;
    if (year < kFirstDateYear || year > kLastDateYear) {
        r.error = CellError::BadYear;
        return r;
    }
    r.month = month;
    r.year = year;
    r.text = AffMoisAn(r.month, r.year);
    return r;
}

DayMonth readDayMonth(std::string_view text) {
    DayMonth r;
    int day = 0, month = 0;
    // The day takes one digit of two or three, two of four.
    r.error =
        readDateParts(text, [](std::size_t n) { return n == 2 || n == 3 ? 1 : n == 4 ? 2 : 0; }, false, month, day);
    if (r.error != CellError::None) return r;
    if (day < 0 || day > days::kInMonth[month]) {
        r.error = CellError::BadDayCount;
        return r;
    }
    r.day = day;
    r.month = month;
    r.text = AffJourMois(r.day, r.month);
    return r;
}

Choice readChoice(std::string_view text, std::string_view allowed) {
    Choice r;
    std::string t = text::trimmed(text);
    if (!t.empty()) {
        char first = upperCp1252(t[0]);
        for (char a : allowed) {
            if (a == first) {
                r.letter = a;
                return r;
            }
        }
    }
    r.defaulted = true;
    r.letter = allowed.empty() ? ' ' : allowed[0];
    r.message = std::string(allowed) + " non choisi " + r.letter + " par défaut";
    return r;
}

LoanCode readLoanCode(std::string_view text) {
    LoanCode r;
    std::string t = text::trimmed(text);
    if (t.size() != 2) return r;
    r.type = lowerCp1252(t[0]);
    r.frequency = lowerCp1252(t[1]);
    bool typeOk = r.type == 'c' || r.type == 'v' || r.type == 'd';
    bool frequencyOk = r.frequency == 'a' || r.frequency == 's' || r.frequency == 't' || r.frequency == 'm';
    r.ok = typeOk && frequencyOk;
    return r;
}

bool isBlankText(std::string_view text) {
    for (char c : text)
        if (c != ' ') return false;
    return true;
}

bool CarValide(char c) {
    unsigned char b = text::byteOf(c);
    if (text::isAsciiLetter(c) || text::isAsciiDigit(c) || c == '_' || c == '.') return true;
    return (b >= 128 && b <= 176) || (b >= 224 && b <= 244) || b >= 249;
}

char upperCp1252(char c) {
    unsigned char b = text::byteOf(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    switch (b) {
        case 0x9A: return static_cast<char>(0x8A);
        case 0x9C: return static_cast<char>(0x8C);
        case 0x9E: return static_cast<char>(0x8E);
        case 0xFF: return static_cast<char>(0x9F);
        default: return c;
    }
}

char lowerCp1252(char c) {
    unsigned char b = text::byteOf(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    switch (b) {
        case 0x8A: return static_cast<char>(0x9A);
        case 0x8C: return static_cast<char>(0x9C);
        case 0x8E: return static_cast<char>(0x9E);
        case 0x9F: return static_cast<char>(0xFF);
        default: return c;
    }
}

}  // namespace tarvel::forms
