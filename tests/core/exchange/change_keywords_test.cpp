#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "common/text.h"
#include "exchange/change_keywords.h"
#include "exchange/change_run.h"
#include "model/DataSet.h"

using namespace tarvel::exchange;

namespace {

KeywordTable tableOf(const std::string& text, int language) {
    std::istringstream in(text);
    return readKeywordTable(in, language);
}

std::string keywordOf(const std::string& text, int language, std::string_view key) {
    std::vector<std::string> missing;
    return TrouveIdent(key, tableOf(text, language), missing);
}

const std::filesystem::path kShippedTable = std::filesystem::path(TARVEL_TABLES_DIR) / kKeywordTableFileName;

}  // namespace

TEST(KeywordTable, ExampleLineReadForTwoLanguages) {
    const std::string line = "Sections;L_Agriculteur;Agriculteur;Farm\n";
    EXPECT_EQ(keywordOf(line, 1, "L_Agriculteur"), "Farm");
    EXPECT_EQ(keywordOf(line, 0, "l_agriculteur"), "Agriculteur");  // keys without regard to case

    // Spanish: the line lacks its column, enters nothing, and the key is missing.
    std::vector<std::string> missing;
    EXPECT_EQ(TrouveIdent("L_Agriculteur", tableOf(line, 2), missing), "Absent");
    EXPECT_EQ(missing, std::vector<std::string>{"L_Agriculteur"});
}

TEST(KeywordTable, CommentsSeparatorsAndLineEnds) {
    struct Case {
        const char* what;
        std::string text;
        int language;
        std::string expected;
    };
    const std::string longWord(5000, 'W');
    const Case cases[] = {
        {"blank first: a comment even with a key", " x;L_Nom;Nom;Name\n", 0, "Absent"},
        {"slash first: a comment", "/x;L_Nom;Nom;Name\n", 0, "Absent"},
        {"comma separates too", "x,L_Nom,Nom,Name\n", 1, "Name"},
        {"blanks inside the fields are kept", "x;L_Nom; Nom ;Name\n", 0, " Nom "},
        {"CR of a CR LF file dropped", "x;L_Nom;Nom;Name\r\n", 1, "Name"},
        {"empty column: nothing entered", "x;L_Nom;;Name\n", 0, "Absent"},
        {"the spare column is read", "x;L_Nom;Nom;Name;Nombre;Naam;Nome;Spare\n", 5, "Spare"},
        {"a long line is read whole", "x;L_Nom;" + longWord + "\n", 0, longWord},
        {"a line without a field skipped", ";;;\nx;L_Nom;Nom\n", 0, "Nom"},
    };
    for (const Case& c : cases) EXPECT_EQ(keywordOf(c.text, c.language, "L_Nom"), c.expected) << c.what;
}

TEST(KeywordTable, MissingKeysMakeOneMessageAndReadAbsent) {
    const ChangeKeywords words = keywordsFrom(tableOf("x;L_Nom;Nom\nx;L_Delta;Delta\n", 0));
    EXPECT_EQ(words[ChangeKey::L_Nom], "Nom");
    EXPECT_EQ(words[ChangeKey::L_Agriculteur], "Absent");
    ASSERT_EQ(words.missingKeys.size(), 34u);
    const std::string message = words.missingMessage();
    EXPECT_EQ(message.rfind("Manque L_Agriculteur\nManque L_Assolement\n", 0), 0u) << message;
    EXPECT_NE(message.find("Manque L_Bilan"), std::string::npos);
    EXPECT_EQ(message.find("L_Nom"), std::string::npos);
}

TEST(KeywordTable, MissingFileMakesEveryKeyAbsent) {
    DataSet data;
    ChangeRun run(data);
    const std::string message = run.LireIdent("/nonexistent/AgriDataIdent.csv", 0);
    for (ChangeKey key : allChangeKeys()) {
        EXPECT_EQ(run.keywords[key], "Absent");
        EXPECT_NE(message.find("Manque " + std::string(changeKeyName(key))), std::string::npos);
    }
    EXPECT_NE(message.find("AgriDataIdent.csv"), std::string::npos);  // says which file
}

// The table the program ships: every key in every language, and words a change
// file can tell apart.
TEST(KeywordTable, ShippedTableHasEveryKeyInEveryLanguage) {
    using K = ChangeKey;
    const K topLevel[] = {K::L_Agriculteur, K::L_Delta,    K::L_Assolement, K::L_Animaux,       K::L_Perenne,
                          K::L_Variable,    K::L_ChStruct, K::L_DepDiv,     K::L_RecDiv,        K::L_DepPriv,
                          K::L_RecPriv,     K::L_Immo,     K::L_Materiel,   K::L_PetitMateriel, K::L_Finance,
                          K::L_Resultat};
    const K statements[] = {K::L_Synthese, K::L_RecDepense, K::L_RecDepGP, K::L_Quantite, K::L_CEG, K::L_Bilan};
    for (int language = 0; language < kKeywordLanguageCount; ++language) {
        DataSet data;
        ChangeRun run(data);
        EXPECT_EQ(run.LireIdent(kShippedTable, language), "") << language;
        for (K key : allChangeKeys()) {
            const std::string& word = run.keywords[key];
            EXPECT_EQ(word, tarvel::text::trimmed(word)) << language << changeKeyName(key);
            EXPECT_EQ(word.find_first_of(";,"), std::string::npos) << language << changeKeyName(key);
        }
        for (const auto& group : {std::vector<K>(std::begin(topLevel), std::end(topLevel)),
                                  std::vector<K>(std::begin(statements), std::end(statements))}) {
            std::set<std::string> seen;
            for (K key : group) EXPECT_TRUE(seen.insert(tarvel::text::asciiUpper(run.keywords[key])).second)
                << language << " " << changeKeyName(key);
        }
    }
    DataSet data;
    ChangeRun run(data);
    run.LireIdent(kShippedTable, 1);
    EXPECT_EQ(run.keywords[K::L_Agriculteur], "Farm");
    run.LireIdent(kShippedTable, 0);
    EXPECT_EQ(run.keywords[K::L_Agriculteur], "Agriculteur");
}
