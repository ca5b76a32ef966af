/*
 * Reads the real language tables and checks the printout texts taken from them. For each of five
 * languages the Texte table is loaded and fills one group of texts, then the Caption table is
 * loaded and fills the others. The French result must equal the default texts, and some texts are
 * collected in sets to show that no two languages share them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/CL_Trad.h"
#include "output/activity_printout.h"
#include "output/output_dispatch.h"
#include "output/quantity_printout.h"
#include "output/text_report.h"
#include "support/temp_folder.h"

using namespace tarvel::output;

namespace {

// The printouts' texts in each language of the real tables: every key found, the
// French table saying what the program says without one, each language its own words.
TEST(OutputTexts, EveryLanguageHasEveryTextAndTheFrenchIsTheDefault) {
    // A set drops duplicates, so five members after the loop mean five different wordings.
    std::set<std::string> margins, quantities, units;
    for (char letter : {'F', 'E', 'S', 'N', 'P'}) {
        TempFolder cwd;
        // The error file goes to a temporary folder, not beside the tables.
        CL_Trad trad(TARVEL_TABLES_DIR, cwd.path() / "TarvelTxtErreur.txt");
        ASSERT_TRUE(trad.LireFichier("Texte", letter));
        TextReportTexts report;
        QuantityPrintoutTexts printout;
        report.TexteChaine(trad);
        printout.TexteChaine(trad);
        // Looked up before Caption is loaded, while Texte is the table last read.
        const std::string perennial = trad.TrouveTexte(kResultsMessageSection, kNoPerennialTableKey);
        EXPECT_NE(perennial, tarvel::shell::kUnknownLookup);
        if (letter == 'F') { EXPECT_EQ(perennial, (ShowMessage{kResultsMessageSection, kNoPerennialTableKey}.text())); }
        ASSERT_TRUE(trad.LireFichier("Caption", letter));
        printout.TexteCaption(trad);
        for (const std::string* t : {&report.valuesIn, &report.total, &report.farmCaption, &printout.quantities,
                                     &printout.comparison, &printout.unitHeader}) {
            EXPECT_NE(*t, tarvel::shell::kUnknownLookup) << letter;
            EXPECT_NE(*t, "") << letter;
        }
        // Whole objects are compared, so a default text changed in the code must be changed in the
        // French table too.
        if (letter == 'F') {
            EXPECT_TRUE(report == TextReportTexts{});
            EXPECT_TRUE(printout == QuantityPrintoutTexts{});
        }
        margins.insert(report.margin);
        quantities.insert(printout.quantities);
        units.insert(printout.unitHeader);
    }
    EXPECT_EQ(margins.size(), 5u);
    EXPECT_EQ(quantities.size(), 5u);
    EXPECT_EQ(units.size(), 5u);
}

TEST(OutputTexts, ActivityPrintoutTextsInEveryLanguage) {
    std::set<std::string> volumeTitles;
    for (char letter : {'F', 'E', 'S', 'N', 'P'}) {
        TempFolder cwd;
        CL_Trad trad(TARVEL_TABLES_DIR, cwd.path() / "TarvelTxtErreur.txt");
        ASSERT_TRUE(trad.LireFichier("Texte", letter));
        // Starts from the defaults for each language, so nothing carries over from the previous
        // one.
        ActivityPrintoutTexts texts;
        texts.TexteChaine(trad);
        ASSERT_TRUE(trad.LireFichier("Caption", letter));
        texts.TexteCaption(trad);
        for (const std::string* t : {&texts.products, &texts.charges, &texts.volumeCharges, &texts.externalities,
                                     &texts.supply, &texts.name, &texts.category, &texts.unit}) {
            EXPECT_NE(*t, tarvel::shell::kUnknownLookup) << letter;
            EXPECT_NE(*t, "") << letter;
        }
        if (letter == 'F') { EXPECT_TRUE(texts == ActivityPrintoutTexts{}); }
        // One text stands for the whole group in the check that the languages differ.
        volumeTitles.insert(texts.volumeCharges);
    }
    EXPECT_EQ(volumeTitles.size(), 5u);
}

}  // namespace
