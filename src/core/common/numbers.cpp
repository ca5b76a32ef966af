#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tarvel::numbers {

namespace {

constexpr int kSignificant = 7;

// Decimal digits of |value| and the position of the decimal point:
// value = 0.d1d2d3... x 10^pointPos. Digits are exact enough (17 significant)
// for a correct half-away rounding at 7 digits. Fixed buffers: a treasury
// table formats some 10^5 cells, and this was most of its time.
struct Decimal {
    char digits[32];     // no leading zero unless the value is 0
    int size = 0;
    int pointPos = 0;    // number of digits before the decimal point
};

void setZero(Decimal& d) {
    d.digits[0] = '0';
    d.size = 1;
    d.pointPos = 1;
}

Decimal toDecimal(double value) {
    Decimal d;
    char buf[64];
    // to_chars never follows the locale, which a window library may have set.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 16);
    // buf: d.dddddddddddddddde[+-]xx
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') d.digits[d.size++] = *p;
    int exp = 0;
    if (p < res.ptr) {
        ++p;
        bool neg = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        std::from_chars(p, res.ptr, exp);
        if (neg) exp = -exp;
    }
    d.pointPos = exp + 1;
    return d;
}

// Keeps `keep` digits (counted from the first), rounding half away from zero.
void roundDigits(Decimal& d, int keep) {
    if (keep < 0) {
        setZero(d);
        return;
    }
    if (d.size <= keep) return;
    bool up = d.digits[keep] >= '5';
    d.size = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            std::memmove(d.digits + 1, d.digits, static_cast<size_t>(d.size));
            d.digits[0] = '1';
            ++d.size;
            ++d.pointPos;
        }
    }
    if (d.size == 0) setZero(d);
}

bool allZero(const Decimal& d) {
    for (int i = 0; i < d.size; ++i)
        if (d.digits[i] != '0') return false;
    return true;
}

// Whole part and decimals to text, the whole part grouped by threes when asked.
std::string assemble(bool negative, const char* whole, int wholeSize, const Decimal* d, int decimals, bool grouped) {
    std::string out;
    out.reserve(static_cast<size_t>(wholeSize + wholeSize / 3 + decimals + 3));
    if (negative) out += '-';
    for (int i = 0; i < wholeSize; ++i) {
        if (grouped && i > 0 && (wholeSize - i) % 3 == 0) out += ' ';
        out += whole[i];
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) {
            int k = d ? d->pointPos + i : -1;
            out += (d && k >= 0 && k < d->size) ? d->digits[k] : '0';
        }
    }
    return out;
}

std::string format(double value, int decimals, bool grouped) {
    if (decimals < 0) decimals = 0;
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    // A whole number of at most 7 digits needs no rounding at all.
    if (value == std::trunc(value) && std::fabs(value) < 1e7) {
        char whole[16];
        auto res = std::to_chars(whole, whole + sizeof whole, static_cast<long>(std::fabs(value)));
        return assemble(value < 0, whole, static_cast<int>(res.ptr - whole), nullptr, decimals, grouped);
    }

    Decimal d = toDecimal(value);
    bool negative = value < 0;
    // To 7 significant digits, or to the whole part when it is longer.
    int significant = d.pointPos > kSignificant ? d.pointPos : kSignificant;
    roundDigits(d, significant);
    // Then to the decimals asked.
    roundDigits(d, d.pointPos + decimals);
    if (allZero(d)) negative = false;

    std::string whole;
    whole.reserve(static_cast<size_t>(d.pointPos > 0 ? d.pointPos : 1));
    for (int i = 0; i < d.pointPos; ++i) whole += i < d.size ? d.digits[i] : '0';
    if (whole.empty()) whole = '0';
    return assemble(negative, whole.data(), static_cast<int>(whole.size()), &d, decimals, grouped);
}

}  // namespace

std::string formatNumber(double value, int decimals) { return format(value, decimals, true); }

std::string formatPlain(double value, int decimals) { return format(value, decimals, false); }

}  // namespace tarvel::numbers
