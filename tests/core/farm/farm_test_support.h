#pragma once

#include <string>
#include <string_view>

#include "farm/farm_sections.h"

namespace tarvel::farm::test {

// Texts that show which key was looked up: "section:key".
inline TextLookup keyTexts() {
    return [](std::string_view section, std::string_view key) {
        return std::string(section) + ":" + std::string(key);
    };
}

}  // namespace tarvel::farm::test
