/*
 * Converts between the Windows-1252 bytes the model holds and UTF-8, and offers locale-free
 * helpers for trimming, comparing and splitting such texts. Both directions share one table for
 * the bytes 0x80 to 0x9F; other bytes equal their code points. Conversion to Windows-1252 decodes
 * a character, checks it against the text's shape, then encodes it, and stops at the first
 * failure. The path conversion uses the same decoder and encoder but puts '?' in place of what
 * fails and goes on.
 */
#include "common/text.h"

#include <cstdio>

namespace tarvel::text {

namespace {

// Unicode code points of bytes 0x80..0x9F in Windows-1252. The undefined
// bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their C1 value.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 becomes 0xC3 0xA9: the top bits, 0x3, go in the lead byte and the low six, 0x29,
        // in the next.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// False leaves out untouched. U+20AC is found at index 0 of the table and gives 0x80, whereas
// U+0080 is in no entry and fails.
bool encodeCp1252(char32_t cp, char& out) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        out = static_cast<char>(cp);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == cp) {
            out = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when malformed.
int decodeUtf8(std::string_view s, size_t i, char32_t& cp) {
    unsigned char b0 = byteOf(s[i]);
    int len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2; cp = b0 & 0x1F; min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3; cp = b0 & 0x0F; min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4; cp = b0 & 0x07; min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the following bytes are read, so a sequence cut off by the end of the text
    // counts as malformed.
    if (i + len > s.size()) return 0;
    for (int k = 1; k < len; ++k) {
        unsigned char b = byteOf(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // min refuses overlong forms: 0xC0 0xAF decodes to 0x2F, below 0x80. Surrogates and values
    // past U+10FFFF are not characters either.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

std::string trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlankOrControl(s[b])) ++b;
    while (e > b && isBlankOrControl(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string asciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = asciiUpper(c);
    return out;
}

int compareIgnoringAsciiCase(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Unsigned bytes put accented letters after the ASCII ones; folding to upper case puts '_'
        // (0x5F) after the ASCII letters too.
        unsigned char x = byteOf(asciiUpper(a[i])), y = byteOf(asciiUpper(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Names are compared by the thousand when a formula is read: the same bytes pass
    // without folding.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

std::string cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (char c : cp1252) {
        unsigned char b = byteOf(c);
        char32_t cp = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b;
        appendUtf8(out, cp);
    }
    return out;
}

bool isRefusedControl(char32_t c, TextShape shape) {
    if (shape == TextShape::Any || c == '\t') return false;
    if (shape == TextShape::Lines && (c == '\r' || c == '\n')) return false;
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

std::optional<char> refusedControlIn(std::string_view cp1252, TextShape shape) {
    for (char c : cp1252) {
        const unsigned char b = byteOf(c);
        // The byte is mapped before the test: 0x80 is the euro sign, and its raw value would be
        // refused as a C1 control.
        const char32_t cp = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b;
        if (isRefusedControl(cp, shape)) return c;
    }
    return std::nullopt;
}

std::string codePointText(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

Cp1252Result utf8ToCp1252(std::string_view utf8, TextShape shape) {
    Cp1252Result r;
    r.text.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        int len = decodeUtf8(utf8, i, cp);
        if (len == 0) {
            // refused stays 0 here, as there is no character to name; the message gives the offset
            // of the bad sequence, counted from 0.
            r.ok = false;
            r.text.clear();
            r.message = "Texte illisible (octet " + std::to_string(i) + ")";
            return r;
        }
        char c;
        // Must come before the encoding, which accepts control characters: U+0007 or U+0081 would
        // convert without complaint.
        if (isRefusedControl(cp, shape)) {
            r.ok = false;
            r.refused = cp;
            r.control = true;
            r.text.clear();
            r.message = "Caractère de contrôle non admis (" + codePointText(cp) + ")";
            return r;
        }
        if (!encodeCp1252(cp, c)) {
            r.ok = false;
            r.refused = cp;
            r.text.clear();
            // The message is a text of the code page, which cannot hold the character:
            // it is named by its code, never by its UTF-8 bytes.
            r.message = "Caractère non admis (" + codePointText(cp) + ")";
            return r;
        }
        r.text += c;
        i += len;
    }
    return r;
}

std::string pathForMessage(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    size_t i = 0;
    while (i < path.size()) {
        char32_t cp = 0;
        const int len = decodeUtf8(path, i, cp);
        char c;
        // c is set only when the encoding succeeds, hence the order of the tests.
        out += len > 0 && encodeCp1252(cp, c) ? c : '?';
        // After a malformed byte, decoding restarts at the very next one, so each such byte gets
        // its own '?'.
        i += len > 0 ? static_cast<size_t>(len) : 1;
    }
    return out;
}

std::vector<std::string> splitList(std::string_view s, char separator) {
    // Starting with one empty piece makes an empty text give one piece, and "a;;b" split at ';'
    // give "a", "" and "b".
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == separator) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

}  // namespace tarvel::text
