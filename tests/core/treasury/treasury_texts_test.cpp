#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/CL_Trad.h"
#include "support/temp_folder.h"
#include "treasury/treasury_texts.h"

using tarvel::treasury::TreasuryTexts;

namespace {

// The texts of the table in each language of the real tables: every key found, and
// each language with its own words.
TEST(TresoTexts, EveryLanguageHasEveryText) {
    std::set<std::string> vatTitles, months, messages, totals;
    for (char letter : {'F', 'E', 'S', 'N', 'P'}) {
        TempFolder cwd;
        CL_Trad trad(TARVEL_TABLES_DIR, cwd.path() / "TarvelTxtErreur.txt");
        TreasuryTexts texts;
        ASSERT_TRUE(trad.LireFichier("Texte", letter));
        texts.TexteChaine(trad);
        ASSERT_TRUE(trad.LireFichier("Caption", letter));
        texts.TexteCaption(trad);
        for (std::string_view key : TreasuryTexts::captionKeys()) {
            EXPECT_NE(texts[key], tarvel::shell::kUnknownLookup) << letter << " " << key;
            EXPECT_NE(texts[key], "") << letter << " " << key;
        }
        for (const std::string* m : {&texts.unknownRequest, &texts.noMarkedLine, &texts.unknownKind})
            EXPECT_NE(*m, tarvel::shell::kUnknownLookup) << letter;
        for (const std::string& m : texts.monthNames) EXPECT_NE(m, tarvel::shell::kUnknownLookup) << letter;
        EXPECT_NE(texts.productsCaption, tarvel::shell::kUnknownLookup);
        vatTitles.insert(texts["LC_TvaEnc"]);
        totals.insert(texts["LC_TotalHt"]);  // after a family's title ("Products Total ht" was seen)
        months.insert(texts.monthNames[0] + texts.monthNames[11]);
        messages.insert(texts.noMarkedLine);
        if (letter == 'F') {
            // The French table says what the program says without a table.
            const TreasuryTexts defaults;
            for (std::string_view key : TreasuryTexts::captionKeys()) EXPECT_EQ(texts[key], defaults[key]) << key;
            EXPECT_EQ(texts.unknownRequest, defaults.unknownRequest);
            EXPECT_EQ(texts.noMarkedLine, defaults.noMarkedLine);
            EXPECT_EQ(texts.monthNames[1], defaults.monthNames[1]);
        }
    }
    EXPECT_EQ(vatTitles.size(), 5u);
    EXPECT_EQ(totals.size(), 5u);
    EXPECT_GE(months.size(), 4u);
    EXPECT_EQ(messages.size(), 5u);
}

}  // namespace
