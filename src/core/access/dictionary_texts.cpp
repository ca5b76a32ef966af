#include <array>
#include <climits>

#include "access/dictionary_steps.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"

namespace tarvel::access::dictionary {

namespace {

constexpr DictionaryText kOutOfRange{"L_DicoHorsEntier", "Base de données : valeur %s hors des entiers (table %s, colonne %s)"};
constexpr DictionaryText kAvailableShare{"L_DicoPartDispo", "Base de données : part disponible impossible (%d %%, période %s)"};
constexpr DictionaryText kWithoutCategory{"L_DicoSansCategorie", "Base de données : %s (n° %d) sans catégorie, ignoré"};

constexpr std::array<DictionaryText, 3> kTexts = {kOutOfRange, kAvailableShare, kWithoutCategory};

std::string format(const DictionaryText& t, std::initializer_list<shell::FormatArg> args) {
    return shell::formatTableText(messageOr(kTextSection, t.key, t.french), args);
}

}  // namespace

std::string outOfRangeText(std::string_view table, std::string_view column, long long value) {
    return format(kOutOfRange, {shell::textArg(std::to_string(value)), shell::textArg(table), shell::textArg(column)});
}

std::string availableShareText(int percent, const std::string& period) {
    return format(kAvailableShare, {shell::integerArg(percent), shell::textArg(period)});
}

std::string itemWithoutCategoryText(const std::string& item, int number) {
    return format(kWithoutCategory, {shell::textArg(item), shell::integerArg(number)});
}

std::span<const DictionaryText> dictionaryTexts() { return kTexts; }

int readInt(ImportRun& run, const RowReader& row, std::string_view table, std::string_view column, int ifNull) {
    const long long value = row.getInt(column, ifNull);
    if (value < INT_MIN || value > INT_MAX) {
        if (!run.failed()) run.fail(outOfRangeText(table, column, value));
        return ifNull;
    }
    return static_cast<int>(value);
}

}  // namespace tarvel::access::dictionary
