#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace tarvel {

// A key of a section of the tables and the French text it has until a table gives another.
struct FrenchText {
    std::string_view key;
    const char* french;
};

// The texts of a section by key, each French to begin with.
class KeyedTexts {
public:
    explicit KeyedTexts(std::span<const FrenchText> texts) : texts_(texts) {
        for (const FrenchText& t : texts_) byKey_.emplace(std::string(t.key), t.french);
    }

    // The text of a key; "?" for a key the section lacks.
    const std::string& operator[](std::string_view key) const {
        static const std::string unknown = "?";
        auto it = byKey_.find(key);
        return it == byKey_.end() ? unknown : it->second;
    }

    // Every text becomes what `lookup` gives for it, keys in the order of the table.
    template <class Lookup>
    void replaceAll(Lookup lookup) {
        for (const FrenchText& t : texts_) byKey_[std::string(t.key)] = lookup(t);
    }

private:
    std::span<const FrenchText> texts_;
    std::map<std::string, std::string, std::less<>> byKey_;
};

}  // namespace tarvel
