#include <gtest/gtest.h>

#include "common/text.h"

using namespace tarvel::text;

namespace {

std::string u8s(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

TEST(Text, TrimDropsBytesUpToCode32Only) {
    EXPECT_EQ(trimmed(""), "");
    EXPECT_EQ(trimmed(" \t\x01\x1F "), "");
    EXPECT_EQ(trimmed("  a b  "), "a b");
    EXPECT_EQ(trimmed("\xA0x\xA0"), "\xA0x\xA0");  // no-break space is code 160
    EXPECT_EQ(trimmed("\xE9t\xE9 "), "\xE9t\xE9");
}

TEST(Text, CharacterClassesWorkOnUnsignedBytes) {
    EXPECT_TRUE(isAsciiLetter('a'));
    EXPECT_TRUE(isAsciiLetter('Z'));
    EXPECT_FALSE(isAsciiLetter('\xE9'));
    EXPECT_TRUE(isAsciiDigit('7'));
    EXPECT_FALSE(isAsciiDigit('a'));
    EXPECT_TRUE(isBlankOrControl(' '));
    EXPECT_FALSE(isBlankOrControl('\xE9'));
    EXPECT_TRUE(isNameExtraLetter('\x80'));
    EXPECT_TRUE(isNameExtraLetter('\xB0'));
    EXPECT_FALSE(isNameExtraLetter('\xB1'));
    EXPECT_FALSE(isNameExtraLetter('\xDF'));
    EXPECT_TRUE(isNameExtraLetter('\xE0'));
    EXPECT_TRUE(isNameExtraLetter('\xF4'));
    EXPECT_FALSE(isNameExtraLetter('\xF5'));
}

TEST(Text, AsciiCaseFoldingLeavesOtherBytesAlone) {
    EXPECT_TRUE(equalsIgnoringAsciiCase("L_QuitQ", "l_quitq"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("\xE9", "\xC9"));
    EXPECT_LT(compareIgnoringAsciiCase("abc", "ABD"), 0);
    EXPECT_GT(compareIgnoringAsciiCase("abcd", "ABC"), 0);
    EXPECT_EQ(asciiUpper("bl\xE9"), "BL\xE9");
}

TEST(Text, Cp1252ToUtf8CoversTheHighRange) {
    EXPECT_EQ(cp1252ToUtf8("Bl\xE9 \x80"), u8s(u8"Blé €"));
    EXPECT_EQ(cp1252ToUtf8("\x9C\x8C\x92"), u8s(u8"œŒ’"));
    // an undefined byte keeps its C1 value and survives the round trip
    auto back = utf8ToCp1252(cp1252ToUtf8("\x81"));
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.text, "\x81");
}

TEST(Text, EveryByteRoundTrips) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    auto back = utf8ToCp1252(cp1252ToUtf8(all));
    ASSERT_TRUE(back.ok) << back.message;
    EXPECT_EQ(back.text, all);
}

// What the user types or pastes holds no control character but the tab (and the line
// breaks of a block of lines): a NUL would cut the text in the file.
TEST(Text, ControlCharactersOfTypedTextsAreRefused) {
    struct Case {
        std::string utf8;
        TextShape shape;
        bool ok;
        char32_t refused;
    } cases[] = {
        {std::string("Pr\0et", 5), TextShape::Line, false, 0},
        {"a\x1B" "b", TextShape::Line, false, 0x1B},
        {"a\x7F" "b", TextShape::Line, false, 0x7F},
        {u8s(u8"a\u0085b"), TextShape::Line, false, 0x85},
        {u8s(u8"a\u0081b"), TextShape::Line, false, 0x81},
        {"a\nb", TextShape::Line, false, '\n'},
        {"a\rb", TextShape::Line, false, '\r'},
        {"a\tb", TextShape::Line, true, 0},
        {"a\tb\r\nc", TextShape::Lines, true, 0},
        {std::string("a\0b", 3), TextShape::Lines, false, 0},
        {std::string("a\0b\x1B", 4), TextShape::Any, true, 0},
    };
    for (const Case& c : cases) {
        const Cp1252Result r = utf8ToCp1252(c.utf8, c.shape);
        EXPECT_EQ(r.ok, c.ok) << c.utf8;
        EXPECT_EQ(r.control, !c.ok) << c.utf8;
        if (c.ok) {
            EXPECT_EQ(r.text, c.utf8) << c.utf8;
            continue;
        }
        EXPECT_EQ(r.refused, c.refused) << c.utf8;
        EXPECT_TRUE(r.text.empty()) << c.utf8;
        EXPECT_NE(r.message.find(codePointText(c.refused)), std::string::npos) << r.message;
    }
    // The same rule on texts already in the code page.
    EXPECT_EQ(refusedControlIn(std::string("Pr\0et", 5), TextShape::Line), '\0');
    EXPECT_EQ(refusedControlIn("a\x81", TextShape::Line), '\x81');
    EXPECT_EQ(refusedControlIn("Bl\xE9\t\x80\x9C", TextShape::Line), std::nullopt);
    EXPECT_EQ(refusedControlIn("a\r\nb", TextShape::Lines), std::nullopt);
    EXPECT_EQ(codePointText(0), "U+0000");
}

TEST(Text, Utf8ThatTheCodePageCannotHoldIsRefused) {
    auto r = utf8ToCp1252(u8s(u8"Blé 漢"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.refused, char32_t{0x6F22});
    EXPECT_TRUE(r.text.empty());
    // A text of the code page: the character by its code, not by its UTF-8 bytes.
    EXPECT_EQ(r.message, "Caract\xE8re non admis (U+6F22)");

    auto malformed = utf8ToCp1252("ab\xC3");
    EXPECT_FALSE(malformed.ok);
    auto overlong = utf8ToCp1252("\xC0\xAF");
    EXPECT_FALSE(overlong.ok);
}

// A path in a message keeps every character the code page holds; each other
// character, and each byte that is not UTF-8, shows as one '?'.
TEST(Text, PathsInMessagesAreShownInTheCodePage) {
    const std::string accented = u8s(u8"/home/é€/Blé 漢.tvl"), wheat = u8s(u8"/tmp/🌾.tvl");
    EXPECT_EQ(pathForMessage(accented), "/home/\xE9\x80/Bl\xE9 ?.tvl");
    EXPECT_EQ(pathForMessage(wheat), "/tmp/?.tvl");
    EXPECT_EQ(pathForMessage("/tmp/\xE9t\xE9.tvl"), "/tmp/?t?.tvl");
    EXPECT_EQ(pathForMessage("ab\xC3"), "ab?");
}

}  // namespace
