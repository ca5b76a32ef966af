#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Texts of the model are std::string holding Windows-1252 bytes. Every byte test
// here works on the unsigned value, so that accented letters (0xE9...) are never
// taken for control characters.
namespace tarvel::text {

inline unsigned char byteOf(char c) { return static_cast<unsigned char>(c); }

// Blank or control character: every code from 0 to 32.
inline bool isBlankOrControl(char c) { return byteOf(c) <= 32; }
inline bool isAsciiLetter(char c) {
    unsigned char b = byteOf(c);
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}
inline bool isAsciiDigit(char c) { return byteOf(c) >= '0' && byteOf(c) <= '9'; }
// Accented and other letters of the code page that names may hold:
// codes 128 to 176 and 224 to 244.
inline bool isNameExtraLetter(char c) {
    unsigned char b = byteOf(c);
    return (b >= 128 && b <= 176) || (b >= 224 && b <= 244);
}

// Copy without the leading and trailing bytes of code 32 or less.
std::string trimmed(std::string_view s);

// The pieces of a list separated by `separator`, empty pieces kept (one piece at least).
std::vector<std::string> splitList(std::string_view s, char separator);

// ASCII-only case folding, so comparisons do not depend on the machine's locale.
char asciiUpper(char c);
std::string asciiUpper(std::string_view s);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
int compareIgnoringAsciiCase(std::string_view a, std::string_view b);

// Windows-1252 to UTF-8. The five bytes the code page leaves undefined map to the
// C1 controls of the same value, so every byte string survives a round trip.
std::string cp1252ToUtf8(std::string_view cp1252);

// What a typed or pasted text may hold besides printable characters: one line (a
// name, a cell) only the tab; lines (a clipboard block) the line breaks too; any
// text (what the program itself shows and reads back) every byte.
enum class TextShape { Line, Lines, Any };

// A control character such a text never holds: the codes 0 to 31 and 127 (the tab
// aside, and CR and LF in lines) and the C1 controls 128 to 159; none in any text. Files cut a text at
// a NUL, and the others cannot be seen where they stand.
bool isRefusedControl(char32_t c, TextShape shape);
// The first refused control byte of a Windows-1252 text (the five bytes the code
// page leaves undefined stand for C1 controls), or nothing.
std::optional<char> refusedControlIn(std::string_view cp1252, TextShape shape);
// "U+0009": how a message names a character that cannot be shown.
std::string codePointText(char32_t c);

struct Cp1252Result {
    bool ok = true;
    std::string text;        // the Windows-1252 bytes when ok
    char32_t refused = 0;    // the first character that could not be converted
    bool control = false;    // it is a control character the text's shape refuses
    std::string message;     // why, when not ok
};

// UTF-8 to Windows-1252. A character the code page cannot hold, a control character
// the text's shape refuses, or bytes that are not UTF-8 make the conversion fail:
// nothing is silently replaced or dropped.
Cp1252Result utf8ToCp1252(std::string_view utf8, TextShape shape = TextShape::Any);

// A path of the file system (UTF-8 bytes) in a message: its characters in
// Windows-1252, each one the code page cannot hold, and each byte that is not
// UTF-8, shown as '?'.
std::string pathForMessage(std::string_view path);

}  // namespace tarvel::text
