#include "exchange/xml_text.h"

#include <charconv>
#include <cmath>

namespace tarvel::exchange {

namespace text_rules {

constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendReference(std::string& out, char32_t code) {
    char buffer[16];
    out += "&#";
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned long>(code)).ptr);
    out += ';';
}

bool isHighControl(unsigned char c) { return c >= 0x80 && c <= 0x9F; }

}  // namespace text_rules

char32_t windows1252CodePoint(unsigned char byte) {
    using namespace text_rules;
    return isHighControl(byte) ? kHighControls[byte - 0x80] : char32_t(byte);
}

void appendEscaped(std::string& out, std::string_view text) {
    using namespace text_rules;
    size_t run = 0;  // start of the bytes that go as they are
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const char* entity = nullptr;
        switch (c) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            case '\t': entity = "&#9;"; break;
            case '\n': entity = "&#10;"; break;
            case '\r': entity = "&#13;"; break;
            default:
                if (c >= 0x20 && !isHighControl(c)) continue;
        }
        out.append(text.data() + run, i - run);
        run = i + 1;
        if (entity) out += entity;
        else if (isHighControl(c)) appendReference(out, windows1252CodePoint(c));
        // any other control byte is left out
    }
    out.append(text.data() + run, text.size() - run);
}

void appendCdataContent(std::string& out, std::string_view text) {
    using namespace text_rules;
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ']') {
            if (text.substr(i, 3) == "]]>") {
                out.append(text.data() + run, i - run);
                out += "]]]]><![CDATA[>";
                i += 2;
                run = i + 1;
            }
            continue;
        }
        if (c >= 0x20 && !isHighControl(c)) continue;
        if (c == '\t') continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') run = ++i + 1;
        } else if (c == '\n') {
            out += "\r\n";
        } else if (isHighControl(c)) {
            out += "]]>";
            appendReference(out, windows1252CodePoint(c));
            out += "<![CDATA[";
        }
    }
    out.append(text.data() + run, text.size() - run);
}

void appendReal(std::string& out, double value) {
    // The export holds numbers only: a figure that is no number counts 0.
    if (!std::isfinite(value)) value = 0;
    char buffer[32];
    // Most values are whole numbers: written as integers they read the same as
    // six-digit %g gives them (which turns to exponents from a million on), at a
    // fraction of the cost. Negative zero keeps its sign through %g.
    if (value > -1e6 && value < 1e6 && value == std::trunc(value) && !(value == 0 && std::signbit(value))) {
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, static_cast<long>(value)).ptr);
        return;
    }
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr);
}

std::string formatReal(double value) {
    std::string text;
    appendReal(text, value);
    return text;
}

}  // namespace tarvel::exchange
