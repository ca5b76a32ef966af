#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "common/text.h"
#include "datafile/DataFileTexts.h"
#include "common/CL_Trad.h"
#include "shell/core_participants.h"
#include "common/safe_format.h"
#include "shell/translation_keys.h"
#include "shell/translation_loading.h"
#include "support/temp_folder.h"

using namespace tarvel::shell;

namespace {

const std::filesystem::path kTables = TARVEL_TABLES_DIR;

using Entry = std::pair<std::string, std::string>;  // upper-case section and key

Entry upper(std::string_view section, std::string_view key) {
    return {tarvel::text::asciiUpper(section), tarvel::text::asciiUpper(key)};
}

// Entries of a delivered table: (section, key) -> the six texts.
std::map<Entry, std::vector<std::string>> readTable(const char* name) {
    std::map<Entry, std::vector<std::string>> entries;
    std::ifstream in(kTables / name, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << name;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '/') continue;
        const std::vector<std::string> fields = tarvel::text::splitList(line, ';');
        EXPECT_EQ(fields.size(), 8u) << line;
        if (fields.size() < 2) continue;
        entries[upper(fields[0], fields[1])] = std::vector<std::string>(fields.begin() + 2, fields.end());
    }
    return entries;
}

std::set<std::tuple<TranslationTable, std::string, std::string>> lookupsDuringLoading(
    char letter, TranslationLoad& result) {
    std::set<std::tuple<TranslationTable, std::string, std::string>> seen;
    TempFolder cwd;
    CL_Trad trad(kTables, cwd.path() / "TarvelTxtErreur.txt");
    trad.OnLookup = [&](std::string_view s, std::string_view k) {
        // A lookup belongs to the table loaded when it is made.
        auto table = trad.LoadedKind == "Caption" ? TranslationTable::Captions : TranslationTable::Texts;
        seen.emplace(table, std::string(s), std::string(k));
    };
    DataFileTexts dataFileTexts;
    DataFileTextsParticipant esTexts(dataFileTexts);
    TranslationParticipants participants;
    participants.add("CL_ES", &esTexts);
    result = loadTranslationTables(trad, letter, participants);
    return seen;
}

TEST(RealTables, LoadingInEveryLanguageLogsNoMiss) {
    for (char letter : {'F', 'E', 'S', 'N', 'P', 'X'}) {
        TranslationLoad result;
        auto seen = lookupsDuringLoading(letter, result);
        EXPECT_TRUE(result.tablesFound) << letter;
        EXPECT_TRUE(result.messages.empty()) << letter << ": " << result.messages.front();
        EXPECT_EQ(result.misses, "") << letter;
        EXPECT_GT(seen.size(), 300u);
    }
}

TEST(RealTables, EveryLookupOfTheCodeIsAKnownKey) {
    std::set<std::tuple<TranslationTable, std::string, std::string>> known;
    for (const TranslationKey& k : translationKeys()) known.emplace(k.table, k.section, k.key);
    TranslationLoad result;
    for (const auto& lookup : lookupsDuringLoading('F', result))
        EXPECT_TRUE(known.count(lookup)) << std::get<1>(lookup) << " " << std::get<2>(lookup);
}

// Every known key is in its table, in all six columns, with the placeholders
// its caller gives; and the tables hold nothing else.
TEST(RealTables, HoldEveryKnownKeyWithItsPlaceholders) {
    auto texts = readTable(kTextTableFile);
    auto captions = readTable(kCaptionTableFile);
    std::set<Entry> known[2];
    for (const TranslationKey& k : translationKeys()) {
        auto& table = k.table == TranslationTable::Texts ? texts : captions;
        Entry e = upper(k.section, k.key);
        EXPECT_TRUE(known[k.table == TranslationTable::Texts ? 0 : 1].insert(e).second)
            << "listed twice: " << k.section << " " << k.key;
        auto found = table.find(e);
        if (found == table.end()) {
            ADD_FAILURE() << "missing from the tables: " << k.section << " " << k.key;
            continue;
        }
        for (size_t column = 0; column < found->second.size(); ++column) {
            EXPECT_EQ(placeholderSignature(found->second[column]), k.placeholders)
                << k.section << " " << k.key << " column " << column + 1 << ": " << found->second[column];
        }
    }
    for (const auto& [entry, _] : texts)
        EXPECT_TRUE(known[0].count(entry)) << "no code reads " << entry.first << " " << entry.second;
    for (const auto& [entry, _] : captions)
        EXPECT_TRUE(known[1].count(entry)) << "no code reads " << entry.first << " " << entry.second;
}

TEST(RealTables, SharedCaptionsKeepTheTextsStoredWithTheWindows) {
    TempFolder cwd;
    auto trad = std::make_unique<CL_Trad>(kTables, cwd.path() / "log.txt");
    TranslationParticipants none;
    ASSERT_TRUE(loadTranslationTables(*trad, 'F', none).tablesFound);
    const std::pair<const std::string*, const char*> expected[] = {
        {&trad->LC_BtBnQuitter, "Quitter"},   {&trad->LC_LabelModifie_A, "Modifié !"},
        {&trad->LC_BtBnSupBesTrav, "Supprimer"}, {&trad->LC_BtBnCopier, "Copier"},
        {&trad->LC_ChBRepTout, "Report Tout"}, {&trad->LC_BtBnCreer, "Créer"},
        {&trad->LC_BtModifier, "Modif. Nom"}, {&trad->LC_BtBnTva, "Tva"},
        {&trad->LC_BtBnFermer, "Fermer"},     {&trad->LC_BtBnResultat, "Résultat"},
        {&trad->LC_BtBnEffacer, "Nettoyer"},  {&trad->LC_BtBnProduit, "Produits"},
        {&trad->LC_BtBnUnite, "Unités"},      {&trad->LC_BtDico, "Dico"},
        {&trad->LC_BtIndTous, "Tous"},        {&trad->LC_TitreEtat, "TitreEtat"},
    };
    for (auto [field, text] : expected) EXPECT_EQ(*field, text);
}

}  // namespace
