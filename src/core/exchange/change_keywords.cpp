/*
 * Turns one language column of a text table into the array of words that ChangeRun compares the
 * fields of a change file with. readKeywordTable gathers pairs of key and word, then keywordsFrom
 * walks the enum and has TrouveIdent search the pairs for each key. A file that does not open or a
 * language index out of range gives an empty table, so every word is then kAbsentKeyword and every
 * key is listed in missingKeys.
 */
#include "exchange/change_keywords.h"

#include <fstream>

#include "common/text.h"
#include "exchange/change_run.h"
#include "exchange/change_lines.h"

namespace tarvel::exchange {

namespace {

// Entry i spells the enumerator of value i, so a key is added or moved here and in ChangeKey
// alike. A list shorter than kChangeKeyCount still compiles and leaves empty names at its end.
constexpr std::string_view kKeyNames[kChangeKeyCount] = {
    "L_Agriculteur", "L_Assolement", "L_Animaux",    "L_Perenne",     "L_Variable",   "L_ChStruct",
    "L_DepDiv",      "L_RecDiv",     "L_DepPriv",    "L_RecPriv",     "L_Immo",       "L_ValResid",
    "L_Amor",        "L_Achat",      "L_Finance",    "L_Dette",       "L_Remb",       "L_Interet",
    "L_Materiel",    "L_PetitMateriel", "L_Nom",     "L_Delta",       "L_Prix",       "L_Quantite",
    "L_Produit",     "L_Charge",     "L_Tendance",   "L_Scenario",    "L_Resultat",   "L_Standard",
    "L_Comparaison", "L_Synthese",   "L_RecDepense", "L_RecDepGP",    "L_CEG",        "L_Bilan",
};

constexpr auto kAllKeys = [] {
    std::array<ChangeKey, kChangeKeyCount> keys{};
    for (int i = 0; i < kChangeKeyCount; ++i) keys[i] = static_cast<ChangeKey>(i);
    return keys;
}();

}  // namespace

std::string_view changeKeyName(ChangeKey key) { return kKeyNames[static_cast<int>(key)]; }

std::span<const ChangeKey> allChangeKeys() { return kAllKeys; }

KeywordTable readKeywordTable(std::istream& in, int languageIndex) {
    KeywordTable table;
    if (languageIndex < 0 || languageIndex >= kKeywordLanguageCount) return table;
    // Field 1 holds the key and the languages start at field 2: index 1 takes fields[3].
    const std::size_t column = static_cast<std::size_t>(languageIndex) + 2;
    std::string line;
    while (readTextLine(in, line)) {
        if (line.empty() || line[0] == '/' || line[0] == ' ') continue;
        std::vector<std::string_view> fields = splitNames(line);
        if (!hasField(fields)) continue;
        // A line lacking the language's column (or leaving it empty) enters nothing.
        if (fields.size() <= column || fields[column].empty()) continue;
        // The fields are views into `line`, which the next read overwrites, hence the copies.
        table.keys.emplace_back(fields[1]);
        table.keywords.emplace_back(fields[column]);
    }
    return table;
}

KeywordTable readKeywordTableFile(const std::filesystem::path& file, int languageIndex) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return readKeywordTable(in, languageIndex);
}

std::string TrouveIdent(std::string_view key, const KeywordTable& table, std::vector<std::string>& missing) {
    // The first match wins when a key stands twice in the table.
    for (std::size_t i = 0; i < table.keys.size(); ++i)
        if (text::equalsIgnoringAsciiCase(table.keys[i], key)) return table.keywords[i];
    missing.emplace_back(key);
    return std::string(kAbsentKeyword);
}

ChangeKeywords::ChangeKeywords() { words.fill(std::string(kAbsentKeyword)); }

std::string ChangeKeywords::missingMessage() const {
    std::string message;
    for (const std::string& key : missingKeys) {
        if (!message.empty()) message += '\n';
        message += missingKeyText() + key;
    }
    return message;
}

ChangeKeywords keywordsFrom(const KeywordTable& table) {
    ChangeKeywords result;
    for (ChangeKey key : allChangeKeys()) result[key] = TrouveIdent(changeKeyName(key), table, result.missingKeys);
    return result;
}

}  // namespace tarvel::exchange
