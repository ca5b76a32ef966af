#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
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

// The last `count` decimal digits of n, two at a time.
void writeDigits(std::uint64_t n, char* out, int count) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    int at = count;
    while (at >= 2) {
        const auto pair = static_cast<size_t>(n % 100) * 2;
        n /= 100;
        out[--at] = kPairs[pair + 1];
        out[--at] = kPairs[pair];
    }
    if (at == 1) out[0] = static_cast<char>('0' + n % 10);
}

constexpr std::uint64_t kWhole[] = {1ull,
                                    10ull,
                                    100ull,
                                    1000ull,
                                    10000ull,
                                    100000ull,
                                    1000000ull,
                                    10000000ull,
                                    100000000ull,
                                    1000000000ull,
                                    10000000000ull,
                                    100000000000ull,
                                    1000000000000ull,
                                    10000000000000ull,
                                    100000000000000ull,
                                    1000000000000000ull,
                                    10000000000000000ull,
                                    100000000000000000ull};

// The 17 significant digits to_chars gives of a in [1, 1e15), as a whole number q
// (10^16 <= q < 10^17), and the number of digits before the decimal point. Worked out
// in whole numbers: a = m x 2^-s exactly, so a x 10^k (k digits after the point) is
// m x 10^k shifted right by s, rounded to nearest, ties to even, as to_chars rounds. A
// treasury table formats thousands of cells, most of them not whole.
bool seventeenDigitsOf(double a, std::uint64_t& q, int& pointPos) {
    if (!(a >= 1.0 && a < 1e15)) return false;
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    const int binaryExponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023;  // 0 to 49 here
    const int shift = 52 - binaryExponent;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    // 10^(pointPos - 1) <= a < 10^pointPos (powers of ten to 1e15 are exact): from the
    // binary exponent, at most one short.
    pointPos = binaryExponent * 30103 / 100000 + 1;
    if (a >= kPowers[pointPos]) ++pointPos;
    const unsigned __int128 scaled = static_cast<unsigned __int128>(m) * kWhole[17 - pointPos];
    q = static_cast<std::uint64_t>(scaled >> shift);
    const unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << shift) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1))) ++q;
    if (q == kWhole[17]) {
        q = kWhole[16];
        ++pointPos;
    }
    return true;
}

bool fastDecimal(double a, Decimal& d) {
    std::uint64_t q;
    int pointPos;
    if (!seventeenDigitsOf(a, q, pointPos)) return false;
    writeDigits(q, d.digits, 17);
    d.size = 17;
    d.pointPos = pointPos;
    return true;
}

Decimal toDecimal(double value) {
    Decimal d;
    if (fastDecimal(std::fabs(value), d)) return d;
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

// Whole part and decimals to text, the whole part grouped by threes when asked. The
// text is sized first and written in place.
std::string assemble(bool negative, const char* whole, int wholeSize, const Decimal* d, int decimals, bool grouped) {
    const int separators = grouped && wholeSize > 0 ? (wholeSize - 1) / 3 : 0;
    std::string out(static_cast<size_t>((negative ? 1 : 0) + wholeSize + separators + (decimals > 0 ? decimals + 1 : 0)),
                    '0');
    char* at = out.data();
    if (negative) *at++ = '-';
    // A separator before each group of three digits counted from the right, but the first.
    int untilSeparator = wholeSize % 3 == 0 ? 3 : wholeSize % 3;
    for (int i = 0; i < wholeSize; ++i) {
        if (untilSeparator == 0) {
            if (grouped) *at++ = ' ';
            untilSeparator = 3;
        }
        *at++ = whole[i];
        --untilSeparator;
    }
    if (decimals > 0) {
        *at++ = '.';
        for (int i = 0; i < decimals; ++i) {
            int k = d ? d->pointPos + i : -1;
            *at++ = (d && k >= 0 && k < d->size) ? d->digits[k] : '0';
        }
    }
    return out;
}

// A whole number to text, its digits grouped by threes when asked; written from the
// right.
std::string wholeNumber(bool negative, std::uint64_t n, bool grouped) {
    char text[40];
    char* const end = text + sizeof text;
    char* at = end;
    int inGroup = 0;
    do {
        if (inGroup == 3) {
            if (grouped) *--at = ' ';
            inGroup = 0;
        }
        *--at = static_cast<char>('0' + n % 10);
        n /= 10;
        ++inGroup;
    } while (n != 0);
    if (negative) *--at = '-';
    return std::string(at, static_cast<size_t>(end - at));
}

// n / 10^k, the divisor known to the compiler in each case.
std::uint64_t dividedByPowerOfTen(std::uint64_t n, int k) {
    switch (k) {
        case 0: return n;
        case 1: return n / 10ull;
        case 2: return n / 100ull;
        case 3: return n / 1000ull;
        case 4: return n / 10000ull;
        case 5: return n / 100000ull;
        case 6: return n / 1000000ull;
        case 7: return n / 10000000ull;
        case 8: return n / 100000000ull;
        case 9: return n / 1000000000ull;
        case 10: return n / 10000000000ull;
        case 11: return n / 100000000000ull;
        case 12: return n / 1000000000000ull;
        case 13: return n / 10000000000000ull;
        case 14: return n / 100000000000000ull;
        case 15: return n / 1000000000000000ull;
        case 16: return n / 10000000000000000ull;
        default: return n / 100000000000000000ull;
    }
}

// The 17 digits q of a number of pointPos digits before the point (at most 15) taken,
// as roundDigits takes them, to 7 significant digits (more when the whole part is
// longer), then to no decimals: the whole number left.
std::uint64_t roundedWhole(std::uint64_t q, int pointPos) {
    const int keep = pointPos > kSignificant ? pointPos : kSignificant;
    const std::uint64_t tenths = dividedByPowerOfTen(q, 16 - keep);
    std::uint64_t kept = tenths / 10;
    if (tenths % 10 >= 5) ++kept;
    if (keep == pointPos) return kept;
    const std::uint64_t wholeTenths = dividedByPowerOfTen(kept, keep - pointPos - 1);
    std::uint64_t whole = wholeTenths / 10;
    if (wholeTenths % 10 >= 5) ++whole;
    return whole;
}

std::string format(double value, int decimals, bool grouped) {
    if (decimals < 0) decimals = 0;
    // A figure that is no number counts 0, as everywhere in the program: no grid, file
    // or workbook shows an infinity or a NaN.
    if (!std::isfinite(value)) value = 0;

    // A whole number of at most 7 digits needs no rounding at all.
    if (value == std::trunc(value) && std::fabs(value) < 1e7) {
        if (decimals == 0) return wholeNumber(value < 0, static_cast<std::uint64_t>(std::fabs(value)), grouped);
        char whole[16];
        auto res = std::to_chars(whole, whole + sizeof whole, static_cast<long>(std::fabs(value)));
        return assemble(value < 0, whole, static_cast<int>(res.ptr - whole), nullptr, decimals, grouped);
    }
    // No decimals: both roundings on the digits as a whole number.
    if (decimals == 0) {
        std::uint64_t q;
        int pointPos;
        if (seventeenDigitsOf(std::fabs(value), q, pointPos)) return wholeNumber(value < 0, roundedWhole(q, pointPos), grouped);
    }

    Decimal d = toDecimal(value);
    bool negative = value < 0;
    // To 7 significant digits, or to the whole part when it is longer.
    int significant = d.pointPos > kSignificant ? d.pointPos : kSignificant;
    roundDigits(d, significant);
    // Then to the decimals asked.
    roundDigits(d, d.pointPos + decimals);
    if (allZero(d)) negative = false;

    // The whole part: on the stack, but for the largest numbers.
    char shortWhole[64];
    std::string longWhole;
    int wholeSize = d.pointPos > 0 ? d.pointPos : 0;
    char* whole = shortWhole;
    if (wholeSize > static_cast<int>(sizeof shortWhole)) {
        longWhole.resize(static_cast<size_t>(wholeSize));
        whole = longWhole.data();
    }
    for (int i = 0; i < wholeSize; ++i) whole[i] = i < d.size ? d.digits[i] : '0';
    if (wholeSize == 0) whole[wholeSize++] = '0';
    return assemble(negative, whole, wholeSize, &d, decimals, grouped);
}

}  // namespace

std::string formatNumber(double value, int decimals) { return format(value, decimals, true); }

std::string formatPlain(double value, int decimals) { return format(value, decimals, false); }

const std::string& NumberTexts::number(double value, int decimals) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Slot& slot =
        slots_[static_cast<std::size_t>(((bits ^ static_cast<std::uint64_t>(decimals)) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits))];
    if (slot.decimals != decimals || slot.bits != bits) {
        slot.text = formatNumber(value, decimals);
        slot.bits = bits;
        slot.decimals = decimals;
    }
    return slot.text;
}

SeventeenDigits seventeenDigits(double value) {
    const Decimal d = toDecimal(value);
    return {std::string(d.digits, static_cast<size_t>(d.size)), d.pointPos - 1};
}

}  // namespace tarvel::numbers
