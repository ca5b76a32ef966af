/*
 * Turns a translated text and a list of typed values into a finished message without calling
 * printf. One parser recognises placeholders, and both the signature and the formatter rely on it,
 * so the two agree on what counts as one. The formatter walks the text once, hands a placeholder
 * whose kind matches the next value to the renderer for that kind, and copies the rest unchanged.
 * The renderers build the bare value first and apply the field width last.
 */
#include "common/safe_format.h"

#include <charconv>
#include <optional>
#include <vector>

namespace tarvel::shell {

namespace {

struct Placeholder {
    size_t length = 0;  // bytes from the '%' to the conversion letter included
    bool left = false, plus = false, zero = false;
    // -1 means not given, which is not the same as 0: "%.0f" asks for no decimals, while "%f" gets
    // six.
    int width = -1, precision = -1;
    char conversion = 0;
    PlaceholderKind kind = PlaceholderKind::Text;
};

// Reads at most two digits; more is no placeholder of ours.
bool readNumber(std::string_view s, size_t& i, int& out) {
    size_t start = i;
    int value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        ++i;
    }
    // No digits at all leave 0, so "%.f" means precision 0; "%100d" has three digits and is
    // refused.
    if (i - start > 2) return false;
    out = value;
    return true;
}

// The placeholder that starts at s[at] (a '%'), when it is one.
std::optional<Placeholder> parsePlaceholder(std::string_view s, size_t at) {
    Placeholder p;
    size_t i = at + 1;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '-') p.left = true;
        else if (c == '+') p.plus = true;
        else if (c == '0') p.zero = true;
        else if (c == '#') continue;
        else break;
    }
    // A blank is no flag here: French texts write "% de" and mean it.
    if (i < s.size() && s[i] >= '1' && s[i] <= '9' && !readNumber(s, i, p.width)) return std::nullopt;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!readNumber(s, i, p.precision)) return std::nullopt;
    }
    while (i < s.size() && (s[i] == 'h' || s[i] == 'l' || s[i] == 'L' || s[i] == 'z')) ++i;
    if (i >= s.size()) return std::nullopt;
    char c = s[i];
    switch (c) {
        case 's': p.kind = PlaceholderKind::Text; break;
        case 'd': case 'i': case 'u': p.kind = PlaceholderKind::Integer; break;
        case 'c': p.kind = PlaceholderKind::Char; break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': p.kind = PlaceholderKind::Real; break;
        default: return std::nullopt;
    }
    p.conversion = c;
    // "%-5.2f" with its '%' at 0 ends at index 5, so the length is 6.
    p.length = i - at + 1;
    return p;
}

std::string pad(std::string body, const Placeholder& p, bool numeric) {
    if (p.width < 0 || static_cast<int>(body.size()) >= p.width) return body;
    size_t fill = static_cast<size_t>(p.width) - body.size();
    if (p.left) return body + std::string(fill, ' ');
    if (numeric && p.zero) {
        // Zeros go between the sign and the digits: -42 under "%05d" becomes "-0042", not "00-42".
        size_t sign = (!body.empty() && (body[0] == '-' || body[0] == '+')) ? 1 : 0;
        return body.insert(sign, fill, '0');
    }
    return std::string(fill, ' ') + body;
}

std::string formatInteger(long long v, const Placeholder& p) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string digits(buf, r.ptr);
    std::string sign;
    // The sign is split from the text rather than by negating v, which would overflow for the
    // smallest long long.
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    } else if (p.plus) {
        sign = "+";
    }
    // Precision is a minimum number of digits, sign not counted: -7 under "%.3d" gives "-007".
    if (p.precision >= 0 && static_cast<int>(digits.size()) < p.precision)
        digits.insert(0, static_cast<size_t>(p.precision) - digits.size(), '0');
    // A given precision switches zero filling off, as in printf: 7 under "%05.3d" gives two blanks
    // and "007".
    return pad(sign + digits, p, p.precision < 0);
}

// std::to_chars is the C locale's printf whatever locale the program runs in,
// so a French desktop does not turn 1.36 into "1,36".
std::string formatReal(double v, const Placeholder& p) {
    std::chars_format fmt = std::chars_format::fixed;
    char lower = static_cast<char>(p.conversion | 0x20);
    if (lower == 'e') fmt = std::chars_format::scientific;
    else if (lower == 'g') fmt = std::chars_format::general;
    int precision = p.precision >= 0 ? p.precision : 6;
    // Fixed notation of the largest double needs 309 digits before the point; 400 leaves room for
    // those, the sign and the point, and the decimals are added on top.
    std::vector<char> buf(400 + static_cast<size_t>(precision));
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, fmt, precision);
    std::string out = r.ec == std::errc() ? std::string(buf.data(), r.ptr) : std::string("?");
    if (p.conversion == 'E' || p.conversion == 'G' || p.conversion == 'F')
        for (char& c : out) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    if (p.plus && !out.empty() && out[0] != '-') out.insert(0, 1, '+');
    return pad(out, p, true);
}

// Reads only the member of the argument that belongs to the placeholder's kind, so the caller must
// have checked that the kinds are equal.
std::string render(const Placeholder& p, const FormatArg& a) {
    switch (p.kind) {
        case PlaceholderKind::Text: {
            std::string s = a.text;
            if (p.precision >= 0 && s.size() > static_cast<size_t>(p.precision)) s.resize(p.precision);
            return pad(std::move(s), p, false);
        }
        case PlaceholderKind::Integer: return formatInteger(a.integer, p);
        case PlaceholderKind::Real: return formatReal(a.real, p);
        case PlaceholderKind::Char: return pad(std::string(1, a.ch), p, false);
    }
    return {};
}

}  // namespace

FormatArg textArg(std::string_view value) {
    FormatArg a;
    a.kind = PlaceholderKind::Text;
    a.text = std::string(value);
    return a;
}
FormatArg integerArg(long long value) {
    FormatArg a;
    a.kind = PlaceholderKind::Integer;
    a.integer = value;
    return a;
}
FormatArg realArg(double value) {
    FormatArg a;
    a.kind = PlaceholderKind::Real;
    a.real = value;
    return a;
}
FormatArg charArg(char value) {
    FormatArg a;
    a.kind = PlaceholderKind::Char;
    a.ch = value;
    return a;
}

std::string placeholderSignature(std::string_view format) {
    std::string sig;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        if (auto p = parsePlaceholder(format, i)) {
            // The enumerators are the signature letters themselves, so "%i" and "%u" come out as
            // 'd' and "%e" as 'f'.
            sig += static_cast<char>(p->kind);
            // One less than the length, because the loop's own ++i takes the last step.
            i += p->length - 1;
        }
    }
    return sig;
}

std::string formatTableText(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 32);
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        auto p = parsePlaceholder(format, i);
        if (!p) {
            // Only the '%' is copied; what follows goes through the loop as ordinary text, as in
            // "50 % de".
            out += c;
            continue;
        }
        // A mismatch does not use up the argument: "%d %s" with the single text "abc" gives "%d
        // abc".
        if (next < args.size() && args[next].kind == p->kind) {
            out += render(*p, args[next]);
            ++next;
        } else {
            out.append(format.substr(i, p->length));
        }
        i += p->length - 1;
    }
    return out;
}

std::string formatTableText(std::string_view format, std::initializer_list<FormatArg> args) {
    return formatTableText(format, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace tarvel::shell
