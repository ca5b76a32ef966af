/*
 * Checks the fixed tables that describe the farm entry sections: the grid layout of each one and
 * the settings of its screen. IniGrille turns a layout into a grid with title texts, taking a
 * section number, the first simulated year and a function that supplies the texts. Most tests pass
 * keyTexts(), whose answers show the section and key asked for, so a title reveals which text was
 * looked up. The closing loops go through laidOutSections(), so a newly added layout is checked
 * for consistent sizes and for a titled screen without a new case.
 */
#include "farm/farm_sections.h"

#include <gtest/gtest.h>

#include <string>

#include "farm_test_support.h"

namespace tarvel::farm {
namespace {

using test::keyTexts;

// Column 4 holds the first simulated year and column 13 the tenth, so 2020 runs to 2029.
// FinanceSummary also shows the year before in column 3, and InitialStocks covers the ten years
// that end just before the start, 2010 to 2019. The two leading spaces belong to the title.
TEST(FarmSectionLayout, YearTitlesFollowTheFirstSimulatedYear) {
    struct Case {
        int section;
        int col;
        std::string title;
    };
    const Case cases[] = {
        {section::Crops, 4, "  2020"},        {section::Crops, 13, "  2029"},
        {section::Products, 4, "  2020"},     {section::MiscExpenses, 13, "  2029"},
        {section::FinanceSummary, 3, "  2019"}, {section::FinanceSummary, 4, "  2020"},
        {section::AssetSummary, 13, "  2029"}, {section::InitialStocks, 3, "  2010"},
        {section::InitialStocks, 12, "  2019"},
    };
    for (const Case& c : cases) {
        FarmGrid g = IniGrille(c.section, 2020, keyTexts());
        EXPECT_EQ(g.text(c.col, 0), c.title) << "section " << c.section << " column " << c.col;
    }
    // The overdraft grid carries the years down column 0.
    FarmGrid occ = IniGrille(section::Overdrafts, 2020, keyTexts());
    // One title row and ten years. The assertion guards the reads of rows 1 and 10 below.
    ASSERT_EQ(occ.rowCount(), 11);
    EXPECT_EQ(occ.text(0, 1), "2020");
    EXPECT_EQ(occ.text(0, 10), "2029");
}

// Grid cells are addressed as column first, then row, so text(2, 0) is the title of column 2 and
// text(2, 1) the label of the first row under it.
TEST(FarmSectionLayout, TitleRowsComeFromTheirTexts) {
    FarmGrid crops = IniGrille(section::Crops, 2020, keyTexts());
    EXPECT_EQ(crops.text(0, 0), "");
    EXPECT_EQ(crops.text(2, 0), "AgriSaisieFrm:L_Nom");
    EXPECT_EQ(crops.text(3, 0), "CL_Trad:L_Cat");

    FarmGrid loans = IniGrille(section::LongLoans, 2020, keyTexts());
    EXPECT_EQ(loans.text(2, 0), "AgriSaisieFrm:L_EMP");
    EXPECT_EQ(loans.text(11, 0), "AgriSaisieFrm:L_EouP");

    // A comma list gives one title per column from column 0.
    auto list = [](std::string_view section, std::string_view key) -> std::string {
        if (key == "L_TitreSub") return ",,Subvention,Montant,Réalisation,Durée";
        return std::string(section) + ":" + std::string(key);
    };
    FarmGrid subsidies = IniGrille(section::Subsidies, 2020, list);
    // The two leading commas leave columns 0 and 1 empty; the third entry lands in column 2 and
    // the sixth in column 5.
    EXPECT_EQ(subsidies.text(1, 0), "");
    EXPECT_EQ(subsidies.text(2, 0), "Subvention");
    EXPECT_EQ(subsidies.text(5, 0), "Durée");

    FarmGrid stocks = IniGrille(section::InitialStocks, 2020, [](std::string_view, std::string_view) {
        return std::string("Produits");
    });
    // The supplied text is "Produits", so the capitals are made by IniGrille itself.
    EXPECT_EQ(stocks.text(2, 0), "PRODUITS");

    FarmGrid finance = IniGrille(section::FinanceSummary, 2020, keyTexts());
    // Only the column title is put in capitals; the row labels below it keep their case.
    EXPECT_EQ(finance.text(2, 0), "AGRISAISIEFRM:L_NOM");
    EXPECT_EQ(finance.text(2, 1), "AgriSaisieFrm:L_DetteLT");
    EXPECT_EQ(finance.text(2, 8), "AgriSaisieFrm:L_NouvCT");
    EXPECT_EQ(finance.text(3, 1), "");  // an opening value
    // Column 3 stands for the year before the start. Rows with no opening value get a dash there,
    // the others stay blank.
    EXPECT_EQ(finance.text(3, 2), kSummaryDash);
    EXPECT_EQ(finance.text(3, 5), "");
    FarmGrid assets = IniGrille(section::AssetSummary, 2020, keyTexts());
    // One title row plus seven labelled rows, which makes row 7 the last.
    EXPECT_EQ(assets.rowCount(), 8);
    EXPECT_EQ(assets.text(2, 7), "AgriSaisieFrm:L_ProdImmo");
    EXPECT_EQ(assets.text(3, 7), kSummaryDash);
}

// Each width is written as a sum so that the columns can be recognised: Crops has 20, 10, 128, 128
// and ten columns of 64, then 31 beyond its fourteen columns, 957 in all. The type string has one
// character per column, and it is what tells Crops from Charges, whose sizes are equal.
TEST(FarmSectionLayout, ColumnsWidthsAndTypes) {
    struct Case {
        int section, cols, fixed, width;
        std::string types;
    };
    const Case cases[] = {
        {section::Crops, 14, 2, 20 + 10 + 128 + 128 + 640 + 31, "0000NNNNNNNNNN"},
        {section::Charges, 14, 2, 20 + 10 + 128 + 128 + 640 + 31, "00000000000000"},
        {section::Pluriannuals, 7, 2, 20 + 10 + 128 + 128 + 3 * 64 + 31, "0000NNN"},
        {section::LongLoans, 12, 2, 20 + 10 + 128 + 108 + 5 * 48 + 72 + 72 + 24 + 31, "00TNNNNNTNNT"},
        {section::Overdrafts, 5, 1, 36 + 128 + 128 + 72 + 72 + 31, "0NNNN"},
        {section::SmallEquipment, 5, 2, 20 + 10 + 48 + 128 + 72 + 31, "000N0"},
        {section::Debts, 5, 2, 20 + 10 + 128 + 64 + 64 + 31, "00TTN"},
        {section::StockPolicies, 8, 1, 20 + 7 * 64 + 31 + 25, "0000NNNN"},
        {section::PastValues, 8, 0, 3 * 128 + 5 * 64 + 31 + 40, "000NNNNN"},
    };
    for (const Case& c : cases) {
        const SectionLayout* l = sectionLayout(c.section);
        ASSERT_NE(l, nullptr) << c.section;
        EXPECT_EQ(l->colCount, c.cols) << c.section;
        EXPECT_EQ(static_cast<int>(l->widths.size()), c.cols) << c.section;
        EXPECT_EQ(l->fixedCols, c.fixed) << c.section;
        EXPECT_EQ(l->gridWidth(), c.width) << c.section;
        EXPECT_EQ(l->columnTypes(), c.types) << c.section;
    }
    for (int s : laidOutSections()) {
        const SectionLayout* l = sectionLayout(s);
        EXPECT_EQ(static_cast<int>(l->widths.size()), l->colCount) << s;
        // The stored types may run past the last column but must not be shorter, or a column would
        // have no type.
        EXPECT_GE(static_cast<int>(l->types.size()), l->colCount) << s;
    }
}

// A section number without a layout yields a grid of no columns and a message through the optional
// last argument, so callers can tell it from a real grid.
TEST(FarmSectionLayout, SectionsWithoutLayoutSaySo) {
    for (int s : {22, 23, 24, 28, 40}) {
        std::string message;
        FarmGrid g = IniGrille(s, 2020, keyTexts(), &message);
        EXPECT_EQ(message, kNoLayout) << s;
        EXPECT_EQ(g.colCount, 0);
    }
}

TEST(FarmScreenSettings, PerSectionTable) {
    const ScreenSettings* products = screenSettings(section::Products);
    ASSERT_NE(products, nullptr);
    EXPECT_TRUE(products->memo);
    EXPECT_EQ(products->dicoCaption, "Dico");
    EXPECT_TRUE(products->dataButtonShared);
    EXPECT_TRUE(products->titleShared);
    const ScreenSettings* crops = screenSettings(section::Crops);
    EXPECT_EQ(crops->dicoCaption, "L_Surface");
    EXPECT_FALSE(crops->memo);
    EXPECT_EQ(crops->titleKey, "L_Assol");
    const ScreenSettings* overdrafts = screenSettings(section::Overdrafts);
    // Fits the layout of this section, whose rows are the ten years: none can be added or deleted.
    EXPECT_FALSE(overdrafts->deleteButton);
    EXPECT_FALSE(overdrafts->rowsAdded);
    EXPECT_TRUE(overdrafts->copyDown);
    const ScreenSettings* stocks = screenSettings(section::InitialStocks);
    EXPECT_TRUE(stocks->viewButton);
    EXPECT_TRUE(stocks->copyDown);
    EXPECT_FALSE(stocks->copyRow);
    EXPECT_FALSE(screenSettings(section::Results)->gridVisible);
    // Section None does have settings, only without a title, whereas the numbers in the next line
    // have none and give a null pointer.
    EXPECT_TRUE(screenSettings(section::None)->titleKey.empty());
    for (int s : {22, 28, 32}) EXPECT_EQ(screenSettings(s), nullptr) << s;
    // Every laid-out section has its screen, with a title.
    for (int s : laidOutSections()) {
        // Ties the two tables together: a section added to the layouts alone fails here.
        ASSERT_NE(screenSettings(s), nullptr) << s;
        EXPECT_FALSE(screenSettings(s)->titleKey.empty()) << s;
    }
}

}  // namespace
}  // namespace tarvel::farm
