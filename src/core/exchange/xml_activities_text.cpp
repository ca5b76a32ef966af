/*
 * Turns Windows-1252 model texts and reals into pieces ready to be placed in the XML. Both text
 * functions go byte by byte and send 0x80-0x9F through highCodePoint and appendReference, but
 * differ in how they protect markup: entities in an attribute, a split section in CDATA. realText
 * stands apart and uses no locale.
 */
#include "exchange/xml_activities_text.h"

#include <charconv>
#include <cmath>

#include "common/text.h"

namespace tarvel::exchange::blocks {

namespace {

// The Unicode code point of a Windows-1252 byte from 0x80 to 0x9F.
char32_t highCodePoint(unsigned char byte) {
    // Decodes the UTF-8 form by hand: the euro byte 0x80 becomes E2 82 AC, three bytes, which give
    // 0x20AC, written as &#8364;.
    const std::string utf8 = tarvel::text::cp1252ToUtf8(std::string(1, static_cast<char>(byte)));
    char32_t cp = 0;
    const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
    if (utf8.size() == 2)
        cp = ((u[0] & 0x1Fu) << 6) | (u[1] & 0x3Fu);
    else if (utf8.size() == 3)
        cp = ((u[0] & 0x0Fu) << 12) | ((u[1] & 0x3Fu) << 6) | (u[2] & 0x3Fu);
    // A byte that does not convert to two or three UTF-8 bytes keeps its own value.
    return cp != 0 ? cp : byte;
}

void appendReference(std::string& out, char32_t cp) {
    out += "&#";
    out += std::to_string(static_cast<unsigned long>(cp));
    out += ';';
}

bool isForbiddenControl(unsigned char b) { return b < 0x20 && b != '\t' && b != '\n' && b != '\r'; }

}  // namespace

std::string attributeValue(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (char c : cp1252) {
        const unsigned char b = tarvel::text::byteOf(c);
        switch (c) {
            case '&': out += "&amp;"; continue;
            case '<': out += "&lt;"; continue;
            case '>': out += "&gt;"; continue;
            case '"': out += "&quot;"; continue;
            case '\t': out += "&#9;"; continue;
            case '\n': out += "&#10;"; continue;
            case '\r': out += "&#13;"; continue;
            default: break;
        }
        // Tab and line breaks were handled in the switch, so only forbidden controls get here.
        if (b < 0x20) continue;
        if (b >= 0x80 && b <= 0x9F)
            appendReference(out, highCodePoint(b));
        else
            out += c;
    }
    return out;
}

std::string cdataContent(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (size_t i = 0; i < cp1252.size(); ++i) {
        const char c = cp1252[i];
        const unsigned char b = tarvel::text::byteOf(c);
        if (isForbiddenControl(b)) continue;
        if (b >= 0x80 && b <= 0x9F) {
            // References are not recognised inside CDATA, so the section is closed around this one
            // and opened again.
            out += "]]>";
            appendReference(out, highCodePoint(b));
            out += "<![CDATA[";
            continue;
        }
        // Looks at the output, not the input: a control byte dropped between "]]" and ">" would
        // otherwise let the end mark form.
        if (c == '>' && out.size() >= 2 && out.compare(out.size() - 2, 2, "]]") == 0) {
            // "]]>" would end the section: the ">" goes into a new one.
            out += "]]><![CDATA[>";
            continue;
        }
        out += c;
    }
    return out;
}

std::string realText(double value) {
    char buffer[64];
    // to_chars adds no final null, hence the string built from the range. 1234567 gives
    // 1.23457e+06.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

}  // namespace tarvel::exchange::blocks
