#pragma once

#include <string>
#include <string_view>

// The byte-level rules of the XML export. The model's texts are Windows-1252 and
// the file declares ISO-8859-1: the bytes 0xA0-0xFF mean the same in both and go
// as they are, the Windows-1252 characters of 0x80-0x9F go as numeric references.
namespace tarvel::exchange {

// The Unicode code point of a Windows-1252 byte of 0x80-0x9F (the five bytes the
// code page leaves undefined keep their own value).
char32_t windows1252CodePoint(unsigned char byte);

// Appends text as an attribute value or element content: & < > " as entities,
// tab, CR and LF as character references, 0x80-0x9F as numeric references, the
// other bytes below 0x20 left out (XML 1.0 has no way to hold them).
void appendEscaped(std::string& out, std::string_view text);

// Appends text inside an open CDATA section: "]]>" closes the section and opens
// another, 0x80-0x9F go as numeric references between two sections, bytes below
// 0x20 other than tab, CR and LF are left out, and every line end is CR LF.
void appendCdataContent(std::string& out, std::string_view text);

// Appends a real as the C library's %g with precision 6 would in the "C" locale,
// whatever the locale in force.
void appendReal(std::string& out, double value);
std::string formatReal(double value);

}  // namespace tarvel::exchange
