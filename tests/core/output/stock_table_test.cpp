/*
 * Checks the table of product stocks by year that stockTable builds from a farm's results. The
 * fixture gives the farm a start year and an empty result object, productLine adds lines holding
 * stock values, and row turns one table row into strings that a test compares whole. The table has
 * a column of names and ten year columns, so the eleventh value, the end of the last year, has no
 * column. The results must exist before productLine runs, since it writes through farm.Resultat.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "support/translated_tables.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "output/stock_table.h"

using tarvel::output::stockTable;

namespace {

class StockTable : public ::testing::Test {
protected:
    void SetUp() override {
        farm.DefSim->An_0 = 2021;
        farm.Resultat = new CL_AgriRes;
    }

    // A product line of the results with its stock values at the eleven balance dates.
    void productLine(const char* name, std::initializer_list<float> stock) {
        auto* item = new CL_Item;
        item->Nom = name;
        items.push_back(std::unique_ptr<CL_Item>(item));
        auto* line = new CL_QuanVal;
        line->Item = item;
        int k = 0;
        // Nothing bounds k, so a list may hold eleven values at most; a shorter one leaves the
        // remaining values as the constructor of CL_QuanVal set them.
        for (float v : stock) line->Tab11[k++] = v;
        farm.Resultat->QVProduit->ins(line);
    }

    static std::vector<std::string> row(const CellTable& t, int r) {
        std::vector<std::string> v;
        for (int c = 0; c < t.ColCount; ++c) v.push_back(t.cell(c, r));
        return v;
    }

    CL_Agriculteur farm;
    std::vector<std::unique_ptr<CL_Item>> items;
};

TEST_F(StockTable, RowsOfStockedProductsAndTheirTotal) {
    productLine("Blé", {0, 1200, 1250.4f, 0, 0, 0, 0, 0, 0, 0, 900});
    productLine("Orge", {});                                             // never stocked
    productLine("Colza", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500});         // only at the end of the last year
    productLine("Lait", {-30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});         // negative: not a stock
    productLine("Pois", {400, 0, 2000, 0, 0, 0, 0, 0, 0, 12.25f, 0});
    const CellTable t = stockTable(farm, 0);
    ASSERT_EQ(t.ColCount, 11);
    // The four rows are the years, Blé, Pois and the total. Lait's -30 is kept out of the total as
    // well as out of the rows: the first year gives 400, not 370.
    ASSERT_EQ(t.RowCount, 4);
    EXPECT_EQ(row(t, 0), (std::vector<std::string>{"", "  2021", "  2022", "  2023", "  2024", "  2025", "  2026",
                                                   "  2027", "  2028", "  2029", "  2030"}));
    EXPECT_EQ(row(t, 1), (std::vector<std::string>{"Blé", "", "1 200", "1 250", "", "", "", "", "", "", ""}));
    EXPECT_EQ(row(t, 2), (std::vector<std::string>{"Pois", "400", "", "2 000", "", "", "", "", "", "", "12"}));
    EXPECT_EQ(row(t, 3), (std::vector<std::string>{"Total", "400", "1 200", "3 250", "", "", "", "", "", "", "12"}));

    const CellTable precise = stockTable(farm, 2);
    EXPECT_EQ(precise.cell(3, 1), "1 250.40");
    EXPECT_EQ(precise.cell(10, 3), "12.25");
    // The total's title in the language loaded.
    TranslatedTables dutch('N', {});
    EXPECT_EQ(stockTable(farm, 0).cell(0, 3), "Totaal");
}

TEST_F(StockTable, NothingStockedGivesTheYearsAndAnEmptyTotal) {
    productLine("Orge", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80});
    // A braced list is evaluated left to right, so the first table is built while the results
    // still exist, and the lambda deletes them afterwards.
    for (const CellTable& t : {stockTable(farm, 0), [this] {
                                   delete farm.Resultat;
                                   farm.Resultat = nullptr;  // not computed yet
                                   return stockTable(farm, 0);
                               }()}) {
        ASSERT_EQ(t.RowCount, 2);
        EXPECT_EQ(t.cell(10, 0), "  2030");
        EXPECT_EQ(row(t, 1), (std::vector<std::string>{"Total", "", "", "", "", "", "", "", "", "", ""}));
    }
}

}  // namespace
