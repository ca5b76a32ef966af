#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The one place where numbers become text: '.' as decimal point, ' ' between
// thousands, never the C locale's or the desktop's rules.
namespace tarvel::numbers {

// value with `decimals` decimals (0 or more), thousands grouped by ' '; an infinity or
// a NaN is written as 0.
// The value is first taken to 7 significant digits (more when its whole part
// has more than 7 digits: an amount is never shown in exponent form), then to
// the decimals asked; both roundings go half away from zero (12.5 -> "13").
std::string formatNumber(double value, int decimals);

// The same without thousands grouping, for files and formulas read back later.
std::string formatPlain(double value, int decimals);

// Texts of numbers already formatted (formatNumber), for a table that shows the same
// numbers many times over (the months of a treasury): each is formatted once, then
// found again. A number not found is formatted; the texts are those formatNumber gives.
class NumberTexts {
public:
    const std::string& number(double value, int decimals);

private:
    struct Slot {
        std::uint64_t bits = 0;
        int decimals = INT_MIN;  // none yet
        std::string text;
    };
    // Room for the figures of a few full treasuries, shown in turn.
    static constexpr int kSlotBits = 12;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
};

// What both round from: the 17 significant digits of |value| and its decimal exponent,
// as to_chars writes it in scientific form ("1.2345678901234567e+03" gives the digits
// "12345678901234567" and the exponent 3). Not for infinities and NaNs.
struct SeventeenDigits {
    std::string digits;
    int exponent = 0;
};
SeventeenDigits seventeenDigits(double value);

// Floor division and modulo: years and months before the start give negative
// numerators, which must round down, not toward zero.
constexpr int floorDiv(int a, int b) {
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
constexpr int floorMod(int a, int b) { return a - floorDiv(a, b) * b; }

}  // namespace tarvel::numbers
