#pragma once

#include <string_view>

namespace tarvel::platform {

// Orders Windows-1252 texts as a reader expects, the same on every machine:
// capitals and small letters alike, accented letters with their base letter
// (e < é < f), then byte order to break ties. Negative, 0 or positive.
int compareTexts(std::string_view a, std::string_view b);
// The same without the tie-break: texts that differ only by case or accents are equal.
int compareTextsAlike(std::string_view a, std::string_view b);

}  // namespace tarvel::platform
