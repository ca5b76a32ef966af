#include "common/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tarvel::numbers {

namespace {

constexpr int kSignificant = 7;

// Decimal digits of |value| and the position of the decimal point:
// value = 0.d1d2d3... x 10^pointPos. Digits are exact enough (17 significant)
// for a correct half-away rounding at 7 digits.
struct Decimal {
    std::string digits;  // no leading zero unless the value is 0
    int pointPos = 0;    // number of digits before the decimal point
};

Decimal toDecimal(double value) {
    Decimal d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.16e", std::fabs(value));
    // buf: d.dddddddddddddddde[+-]xx
    std::string mant;
    const char* p = buf;
    // The point may be the locale's comma once a window library has set the locale.
    for (; *p && *p != 'e'; ++p)
        if (*p != '.' && *p != ',') mant += *p;
    int exp = *p == 'e' ? std::atoi(p + 1) : 0;
    d.digits = mant;
    d.pointPos = exp + 1;
    return d;
}

// Keeps `keep` digits (counted from the first), rounding half away from zero.
void roundDigits(Decimal& d, int keep) {
    if (keep < 0) {
        d.digits = '0';
        d.pointPos = 1;
        return;
    }
    if (static_cast<int>(d.digits.size()) <= keep) return;
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    if (d.digits.empty()) {
        d.digits = '0';
        d.pointPos = 1;
    }
}

bool allZero(const std::string& s) {
    for (char c : s)
        if (c != '0') return false;
    return true;
}

std::string format(double value, int decimals, bool grouped) {
    if (decimals < 0) decimals = 0;
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    Decimal d = toDecimal(value);
    bool negative = value < 0;
    if (value == 0) {
        d.digits = '0';
        d.pointPos = 1;
    }
    // To 7 significant digits, or to the whole part when it is longer.
    int significant = d.pointPos > kSignificant ? d.pointPos : kSignificant;
    roundDigits(d, significant);
    // Then to the decimals asked.
    roundDigits(d, d.pointPos + decimals);
    if (allZero(d.digits)) negative = false;

    std::string whole, frac;
    for (int i = 0; i < d.pointPos; ++i)
        whole += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    if (whole.empty()) whole = '0';
    for (int i = 0; i < decimals; ++i) {
        int k = d.pointPos + i;
        frac += (k >= 0 && k < static_cast<int>(d.digits.size())) ? d.digits[k] : '0';
    }

    std::string out;
    if (negative) out += '-';
    if (grouped) {
        int n = static_cast<int>(whole.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) out += ' ';
            out += whole[i];
        }
    } else {
        out += whole;
    }
    if (decimals > 0) {
        out += '.';
        out += frac;
    }
    return out;
}

}  // namespace

std::string formatNumber(double value, int decimals) { return format(value, decimals, true); }

std::string formatPlain(double value, int decimals) { return format(value, decimals, false); }

}  // namespace tarvel::numbers
