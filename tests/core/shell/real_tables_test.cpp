/*
 * Checks the delivered translation tables against the code that uses them. Some tests read the CSV
 * files directly through readTable and compare their columns with the lists held in code: the
 * known keys, the window captions and the data-file readers' French. Others load the tables
 * through CL_Trad, as the program's loading does, and look at the lookups made, the misses logged
 * or the fields filled. One test needs no table and checks how a caption key is split into control
 * and slot.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "common/text.h"
#include "datafile/DataFileTexts.h"
#include "model/read_texts.h"
#include "common/CL_Trad.h"
#include "shell/core_participants.h"
#include "common/safe_format.h"
#include "shell/translation_keys.h"
#include "shell/translation_loading.h"
#include "shell/window_captions.h"
#include "support/temp_folder.h"

using namespace tarvel::shell;

namespace {

const std::filesystem::path kTables = TARVEL_TABLES_DIR;

using Entry = std::pair<std::string, std::string>;  // upper-case section and key

// Both sides of a comparison have to pass through here, so that a section or key differing only in
// ASCII case still matches.
Entry upper(std::string_view section, std::string_view key) {
    return {tarvel::text::asciiUpper(section), tarvel::text::asciiUpper(key)};
}

// Entries of a delivered table: (section, key) -> the six texts.
std::map<Entry, std::vector<std::string>> readTable(const char* name) {
    std::map<Entry, std::vector<std::string>> entries;
    // Binary mode keeps the bytes as delivered, with no conversion of line ends on Windows.
    std::ifstream in(kTables / name, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << name;
    std::string line;
    while (std::getline(in, line)) {
        // Empty lines and lines starting with a slash hold no entry.
        if (line.empty() || line[0] == '/') continue;
        const std::vector<std::string> fields = tarvel::text::splitList(line, ';');
        // Section, key and six texts make eight. Another count is reported but reading goes on;
        // only a line without both section and key is left out.
        EXPECT_EQ(fields.size(), 8u) << line;
        if (fields.size() < 2) continue;
        // The two leading fields become the map key, so text index 0 is the third field of the
        // line. A later line with the same section and key replaces the earlier one.
        entries[upper(fields[0], fields[1])] = std::vector<std::string>(fields.begin() + 2, fields.end());
    }
    return entries;
}

// Loads the tables for one language and returns each distinct lookup made meanwhile; the outcome
// of the loading goes into result.
std::set<std::tuple<TranslationTable, std::string, std::string>> lookupsDuringLoading(
    char letter, TranslationLoad& result) {
    std::set<std::tuple<TranslationTable, std::string, std::string>> seen;
    // Declared before trad, so it is destroyed after it: the folder outlives the object whose
    // error log is placed there.
    TempFolder cwd;
    CL_Trad trad(kTables, cwd.path() / "TarvelTxtErreur.txt");
    // Has to be set before the loading below, which is what triggers the lookups.
    trad.OnLookup = [&](std::string_view s, std::string_view k) {
        // A lookup belongs to the table loaded when it is made.
        auto table = trad.LoadedKind == "Caption" ? TranslationTable::Captions : TranslationTable::Texts;
        // The views are copied into strings because the set outlives the call that passed them.
        seen.emplace(table, std::string(s), std::string(k));
    };
    DataFileTexts dataFileTexts;
    DataFileTextsParticipant esTexts(dataFileTexts);
    TranslationParticipants participants;
    // Registered so that the data-file texts take part in the loading and their lookups are
    // recorded with the others.
    participants.add("CL_ES", &esTexts);
    result = loadTranslationTables(trad, letter, participants);
    return seen;
}

TEST(RealTables, LoadingInEveryLanguageLogsNoMiss) {
    for (char letter : {'F', 'E', 'S', 'N', 'P', 'X'}) {
        TranslationLoad result;
        auto seen = lookupsDuringLoading(letter, result);
        EXPECT_TRUE(result.tablesFound) << letter;
        // The text after the check is evaluated only when it fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(result.messages.empty()) << letter << ": " << result.messages.front();
        EXPECT_EQ(result.misses, "") << letter;
        // Guards against passing for want of lookups: a loading that asked for nothing would log
        // no miss either.
        EXPECT_GT(seen.size(), 300u);
    }
}

// The system's own French texts stand as it writes them, the other languages have
// theirs, and the spare column repeats the French.
TEST(RealTables, FixedTextsStandInFrenchAndEachLanguageHasItsOwn) {
    // Texts are compared exactly. Leading spaces, missing accents and odd capitals, as in " Qté",
    // "Duree" or "reste Du", belong to the expected text and must not be tidied here alone.
    struct Case {
        const char *table, *section, *key, *french, *english;
    } cases[] = {
        {"TarvelTxt.csv", "SysUniteFrm", "L_Ratio21Pas1", " ligne %d le ratio 2/1 n'est pas égal à 1", "Row %d: ratio 2/1 is not 1"},
        {"TarvelTxt.csv", "SysUniteFrm", "L_Ratio32Pas1", " ligne %d le ratio 3/2 n'est pas égal à 1", "Row %d: ratio 3/2 is not 1"},
        {"TarvelTxt.csv", "Forme00Frm", "L_NonChoisi", "%s non choisi %c par défaut", "%s not chosen: %c by default"},
        {"TarvelTxt.csv", "TravCalFrm", "L_Duree0", " La période n° %d a une duree nulle", "Period no. %d lasts no day"},
        {"TarvelTxt.csv", "TForme01Frm", "L_Annuite", "Annuité", "Instalment"},
        {"TarvelTxt.csv", "TForme01Frm", "L_DontCapital", "dont Capital", "of which capital"},
        {"TarvelTxt.csv", "TForme01Frm", "L_DontInteret", "dont Intérêt", "of which interest"},
        {"TarvelTxt.csv", "TForme01Frm", "L_ResteDu", "reste Du", "Still owed"},
        {"TarvelTxt.csv", "TForme01Frm", "L_InteretPlact", "Interet", "Interest"},
        {"TarvelTxt.csv", "TForme01Frm", "L_ValResid", "Valeur Résiduelle", "Residual value"},
        {"TarvelTxt.csv", "TForme01Frm", "L_Nom", "Nom", "Name"},
        {"TarvelTxt.csv", "GereAgriFrm", "L_Duree", "Duree", "Length"},
        {"TarvelTxt.csv", "AtelierMDetailFrm", "L_Quant", " Qté", " Qty"},
        {"TarvelTxt.csv", "QtTextes", "L_Dossier", "Dossier", "Folder"},
        {"TarvelCaption.csv", "Troupeau", "LC_Repro", "Repro O/N", "Breeding Y/N"},
        {"TarvelCaption.csv", "TypeEmpLT", "LC_TypeEmpLTFrm", "Type d'Emprunt LT", "Long-term loan type"},
        {"TarvelCaption.csv", "TypeAmor", "LC_TypeAmorFrm", "Type d'Amortissement", "Depreciation type"},
    };
    std::map<std::string, std::map<Entry, std::vector<std::string>>> tables;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each file is read once, at the first case that needs it, and kept for the following
        // ones.
        if (!tables.count(c.table)) tables[c.table] = readTable(c.table);
        const auto& entries = tables[c.table];
        auto it = entries.find(upper(c.section, c.key));
        // Ends the test on a missing entry, since the iterator is dereferenced next.
        ASSERT_NE(it, entries.end());
        const std::vector<std::string>& t = it->second;
        EXPECT_EQ(t[0], c.french);
        EXPECT_EQ(t[1], c.english);
        // Index 0 is French and 1 English, both checked word for word. For 2 to 4 it is enough
        // that a text exists and differs from the French; 5 is the spare column.
        for (int language = 2; language < 5; ++language) {
            EXPECT_FALSE(t[static_cast<size_t>(language)].empty()) << language;
            EXPECT_NE(t[static_cast<size_t>(language)], t[0]) << language;
        }
        EXPECT_EQ(t[5], c.french);
    }
}

TEST(RealTables, EveryLookupOfTheCodeIsAKnownKey) {
    std::set<std::tuple<TranslationTable, std::string, std::string>> known;
    // Keys are kept in their own case here, not passed through upper(), so a lookup must be
    // spelled exactly as the list has it.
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
    // Index 0 collects the keys of the text table, 1 those of the caption table; the reverse check
    // at the end relies on both being complete.
    std::set<Entry> known[2];
    for (const TranslationKey& k : translationKeys()) {
        auto& table = k.table == TranslationTable::Texts ? texts : captions;
        Entry e = upper(k.section, k.key);
        // Insertion fails if the key is already there, and since both parts are in upper case, two
        // entries differing only in case count as one listed twice.
        EXPECT_TRUE(known[k.table == TranslationTable::Texts ? 0 : 1].insert(e).second)
            << "listed twice: " << k.section << " " << k.key;
        auto found = table.find(e);
        if (found == table.end()) {
            // Reports and goes on, so that one run names all the missing keys.
            ADD_FAILURE() << "missing from the tables: " << k.section << " " << k.key;
            continue;
        }
        for (size_t column = 0; column < found->second.size(); ++column) {
            // The caller passes the same arguments whatever the language, so each text must take
            // the same placeholders. "%s non choisi %c par défaut" and "%s not chosen: %c by
            // default" both take a string, then a character; a %d in place of the %s would make
            // the formatting misread its argument.
            EXPECT_EQ(placeholderSignature(found->second[column]), k.placeholders)
                << k.section << " " << k.key << " column " << column + 1 << ": " << found->second[column];
        }
    }
    // The other direction: an entry whose key is no longer listed in the code has to leave the
    // table as well.
    for (const auto& [entry, _] : texts)
        EXPECT_TRUE(known[0].count(entry)) << "no code reads " << entry.first << " " << entry.second;
    for (const auto& [entry, _] : captions)
        EXPECT_TRUE(known[1].count(entry)) << "no code reads " << entry.first << " " << entry.second;
}

// The data-file readers' French, shown without tables, is the French of the tables.
TEST(RealTables, TheReadersFrenchIsTheTablesFrench) {
    auto texts = readTable(kTextTableFile);
    // Both lists are looked up in the same section of the text table, DataFileTexts::kSection.
    for (auto list : {tarvel::io::readTexts(), tarvel::io::readPartNames()}) {
        for (const tarvel::io::ReadText& t : list) {
            auto found = texts.find(upper(DataFileTexts::kSection, t.key));
            ASSERT_NE(found, texts.end()) << t.key;
            // The French is written twice, in the code and in the table, so a change to one has to
            // be made in the other.
            EXPECT_EQ(found->second[0], t.french) << t.key;
        }
    }
}

// Every caption a window's table names is in the caption table, with a text in
// each of the five languages.
TEST(RealTables, HoldEveryCaptionOfTheWindowTables) {
    auto captions = readTable(kCaptionTableFile);
    std::set<std::string_view> names;
    for (const CaptionTable& table : captionTables()) {
        // A window's table is asked for by name, as captionTable("Forme0") does below, so a name
        // must belong to one table only.
        EXPECT_TRUE(names.insert(table.name).second) << "two tables named " << table.name;
        EXPECT_FALSE(table.entries.empty()) << table.name;
        for (const CaptionEntry& e : table.entries) {
            auto found = captions.find(upper(e.section, e.key));
            if (found == captions.end()) {
                ADD_FAILURE() << table.name << ": no caption " << e.section << " " << e.key;
                continue;
            }
            for (size_t column = 0; column < 5; ++column)
                EXPECT_FALSE(found->second[column].empty()) << table.name << " " << e.key << " column " << column + 1;
        }
    }
}

// The control is the key without its "LC_" prefix; an ending "_Hint" is cut as well and selects
// the tooltip. Thus "LC_BtBnImp_Hint" gives control "BtBnImp" with slot ToolTip, while
// "LC_LBTvaFrm" keeps its ending and gives "LBTvaFrm" with slot Text.
TEST(WindowCaptions, NamedEntriesFindTheirControlInTheKey) {
    const struct {
        std::string_view key, control;
        CaptionSlot slot;
    } cases[] = {
        {"LC_BtBnImp", "BtBnImp", CaptionSlot::Text},
        {"LC_BtBnImp_Hint", "BtBnImp", CaptionSlot::ToolTip},
        {"LC_GB_Hint", "GB", CaptionSlot::ToolTip},
        // "_Hint" alone is a control's name, not an empty control's tooltip.
        {"LC__Hint", "_Hint", CaptionSlot::Text},
        {"LC_LBTvaFrm", "LBTvaFrm", CaptionSlot::Text},
    };
    for (const auto& c : cases) {
        const CaptionEntry e = named("S", c.key);
        EXPECT_EQ(e.section, "S");
        // The entry keeps the full key, since that is what the caption table is searched by.
        EXPECT_EQ(e.key, c.key);
        EXPECT_EQ(e.control, c.control) << c.key;
        EXPECT_EQ(e.slot, c.slot) << c.key;
    }
    // An unknown window yields an empty table, not an error.
    EXPECT_TRUE(captionTable("NoSuchWindow").empty());
    EXPECT_FALSE(captionTable("Forme0").empty());
}

TEST(RealTables, SharedCaptionsKeepTheTextsStoredWithTheWindows) {
    TempFolder cwd;
    auto trad = std::make_unique<CL_Trad>(kTables, cwd.path() / "log.txt");
    // No participant is needed: the captions checked are fields of CL_Trad itself.
    TranslationParticipants none;
    // Without the tables the comparisons below would say nothing about their texts, so the test
    // stops here.
    ASSERT_TRUE(loadTranslationTables(*trad, 'F', none).tablesFound);
    // The wording cannot be deduced from the field name: LC_BtBnEffacer reads "Nettoyer" and
    // LC_BtModifier "Modif. Nom".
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
