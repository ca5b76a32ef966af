#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvel::treasury {

// A text of the tables by section and key; empty when the tables lack it.
using TableLookup = std::function<std::string(std::string_view section, std::string_view key)>;

// A key of a section of the tables and the text it replaces.
struct TableText {
    std::string_view key;
    std::string* text;
};

// Each text the lookup gives for a key of `section` replaces the French one; a key it
// does not give, or no lookup at all, keeps the French text.
inline void takeTableTexts(const TableLookup& lookup, std::string_view section,
                           std::initializer_list<TableText> texts) {
    if (!lookup) return;
    for (const TableText& t : texts) {
        std::string found = lookup(section, t.key);
        if (!found.empty()) *t.text = std::move(found);
    }
}

}  // namespace tarvel::treasury
