/*
 * Builds the two messages of the dictionary group from a key and a French text, and lists both
 * pairs for callers through dictionaryTexts.
 */
#include <array>

#include "access/dictionary_steps.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"

namespace tarvel::access::dictionary {

namespace {

constexpr DictionaryText kAvailableShare{"L_DicoPartDispo", "Base de données : part disponible impossible (%d %%, période %s)"};
// The name comes before the number, and itemWithoutCategoryText must pass its arguments in that
// order.
constexpr DictionaryText kWithoutCategory{"L_DicoSansCategorie", "Base de données : %s (n° %d) sans catégorie, ignoré"};

constexpr std::array<DictionaryText, 2> kTexts = {kAvailableShare, kWithoutCategory};

std::string format(const DictionaryText& t, std::initializer_list<shell::FormatArg> args) {
    return shell::formatTableText(messageOr(kTextSection, t.key, t.french), args);
}

}  // namespace

std::string availableShareText(int percent, const std::string& period) {
    return format(kAvailableShare, {shell::integerArg(percent), shell::textArg(period)});
}

std::string itemWithoutCategoryText(const std::string& item, int number) {
    return format(kWithoutCategory, {shell::textArg(item), shell::integerArg(number)});
}

// The span points at a constant of static storage, so it stays valid after the call.
std::span<const DictionaryText> dictionaryTexts() { return kTexts; }

}  // namespace tarvel::access::dictionary
