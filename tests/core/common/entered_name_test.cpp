#include <gtest/gtest.h>

#include <string>

#include "common/entered_name.h"

namespace {

using tarvel::names::checkName;
using tarvel::names::NameError;

// What a record keeps of a name is what the data file would give back: trimmed, never
// empty, never with a control character (a NUL cuts the name in the file).
TEST(EnteredName, ControlCharactersAndEmptyNamesAreRefusedOthersTrimmed) {
    struct Case {
        std::string typed;
        NameError error;
        std::string kept;
    };
    const Case cases[] = {
        {"Plaine", NameError::None, "Plaine"},
        {" lead", NameError::None, "lead"},
        {"  Ferme du Moulin  ", NameError::None, "Ferme du Moulin"},
        {"Pr\xE9s", NameError::None, "Pr\xE9s"},
        {"", NameError::Empty, ""},
        {"   ", NameError::Empty, ""},
        {std::string("a\0b", 3), NameError::Control, ""},
        {std::string("\0", 1), NameError::Control, ""},
        {"a\x01", NameError::Control, ""},
        {"\x1b[31m", NameError::Control, ""},
        {"a\tb", NameError::Control, ""},
        {"a\nb", NameError::Control, ""},
        {"a\x7f", NameError::Control, ""},
        {"a\x81", NameError::Control, ""},  // undefined in the code page: a C1 control
    };
    for (const Case& c : cases) {
        const auto checked = checkName(c.typed);
        EXPECT_EQ(checked.error, c.error) << c.typed;
        if (c.error == NameError::None) {
            EXPECT_EQ(checked.name, c.kept) << c.typed;
        }
        EXPECT_EQ(tarvel::names::nameRefusal(checked).empty(), checked.ok()) << c.typed;
    }
    EXPECT_EQ(tarvel::names::nameRefusal(checkName("  ")), "Nom vide");
    EXPECT_EQ(tarvel::names::nameRefusal(checkName(std::string("a\0b", 3))),
              "Caract\xE8re de contr\xF4le non admis (U+0000)");
}

}  // namespace
