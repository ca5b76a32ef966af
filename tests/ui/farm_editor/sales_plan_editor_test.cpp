#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/CL_QuantPrix.h"
#include "model/data_follow.h"
#include "model/dictionary_removals.h"
#include "output/output_table.h"
#include "sales/sales_plan_editor.h"
#include "support/scripted_dialogs.h"
#include "ui/farm_editor/sales_plan_fixture.h"

using tarvel::Dialogs;
using tarvel::ui::SalesPlanEditor;

namespace {

// The stored-wheat farm with its data file in a folder of the test's own; the sales
// plan open on wheat.
class SalesPlanEditorTest : public StoredWheatFarm {
protected:
    void SetUp() override {
        StoredWheatFarm::SetUp();
        folder = std::filesystem::temp_directory_path() / ("tarvel-sales-plan-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ES->dataFilePath = (folder / "sales.tvl").string();
        editor = std::make_unique<SalesPlanEditor>(programDataSet());
        editor->openOn(*farm);
        editor->FormActivate();
        editor->ChoixProduit(ble);
        production = editor->current()->Production[11];
    }
    void TearDown() override {
        editor.reset();
        std::filesystem::remove_all(folder);
        StoredWheatFarm::TearDown();
    }

    // Types into the sales grid the price, then the quantity of a block in a column.
    void typeSale(int col, int block, const std::string& q, const std::string& price = "") {
        auto& g = editor->GrilleComm;
        if (!price.empty()) {
            g.userMoveTo(col, 3 * block - 1);
            g.userType(price);
        }
        g.userMoveTo(col, 3 * block - 2);
        g.userType(q);
    }
    std::string sales() const {
        std::string out;
        for (const CL_QuantPrix* s : farm->LesVentes)
            out += std::to_string(s->AnProd) + ">" + std::to_string(s->AnVente) + ":" + std::to_string(int(s->Quantite)) +
                   "@" + std::to_string(int(s->Prix)) + " ";
        return out;
    }
    static std::string n(float x) { return std::to_string(static_cast<int>(x)); }

    ScriptedDialogs dialogs;
    std::filesystem::path folder;
    std::unique_ptr<SalesPlanEditor> editor;
    float production = 0;
};

TEST_F(SalesPlanEditorTest, OpensOnTheFarmsYearsAndShowsTheProduct) {
    EXPECT_EQ(editor->GrilleProd.Cells(1, 0), "  2010");
    EXPECT_EQ(editor->GrilleProd.Cells(20, 0), "  2029");
    EXPECT_EQ(editor->GrilleComm.Cells(1, 0), "  2020");
    EXPECT_EQ(editor->GrilleComm.Cells(0, 22), "8 Quantit\xE9");
    EXPECT_EQ(editor->yearIndex(), 10);
    EXPECT_EQ(editor->productLabel(), "Bl\xE9  t");
    ASSERT_GT(production, 1);
    EXPECT_EQ(editor->GrilleProd.Cells(10, 1), "50");
    EXPECT_EQ(editor->GrilleProd.Cells(10, 2), "150");
    EXPECT_EQ(editor->GrilleProd.Cells(11, 2), "200");  // the simulated years take the price
    EXPECT_FALSE(editor->modifiedShown());
}

// Reopened, the window shows the product of the last opening with its figures, never
// its name over empty cells (which would read as no production).
TEST_F(SalesPlanEditorTest, ReopenedItShowsTheLastProductWithItsFigures) {
    std::vector<std::string> before;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 20; ++c) before.push_back(editor->GrilleProd.Cells(c, r));
    ASSERT_NE(editor->GrilleProd.Cells(12, 1), "");
    ASSERT_TRUE(editor->FormCloseQuery());
    EXPECT_FALSE(editor->prepared());

    editor->openOn(*farm);
    editor->FormActivate();
    ASSERT_NE(editor->current(), nullptr);
    EXPECT_EQ(editor->current()->Item, ble);
    EXPECT_EQ(editor->productLabel(), "Bl\xE9  t");
    std::vector<std::string> after;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 20; ++c) after.push_back(editor->GrilleProd.Cells(c, r));
    EXPECT_EQ(after, before);
    EXPECT_FALSE(editor->modifiedShown());

    // The data replaced since: no product named, nothing shown.
    editor->forget();
    editor->openOn(*farm);
    editor->FormActivate();
    EXPECT_EQ(editor->current(), nullptr);
    EXPECT_EQ(editor->productLabel(), "");
    EXPECT_EQ(editor->GrilleProd.Cells(12, 1), "");
}

TEST_F(SalesPlanEditorTest, TheTotalSoldAgainstProduction) {
    ASSERT_TRUE(editor->CBAnClick(11));  // 2021, sold from column 2
    struct Case {
        float extra;
        Dialogs::Answer answer;  // Ok: no question expected
        bool stored;
        Dialogs::Icon icon;
    } cases[] = {
        {0, Dialogs::Answer::Ok, true, Dialogs::Icon::None},
        {-10, Dialogs::Answer::No, false, Dialogs::Icon::Question},
        {-10, Dialogs::Answer::Yes, true, Dialogs::Icon::Question},
        {2, Dialogs::Answer::Ok, false, Dialogs::Icon::Error},
        {0.5f, Dialogs::Answer::Ok, true, Dialogs::Icon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        farm->LesVentes.clear();
        editor->CBAnClick(11);
        dialogs.shown.clear();
        const float first = 1;
        typeSale(2, 1, n(first), "20");
        char rest[32];
        std::snprintf(rest, sizeof rest, "%g", production - first + c.extra);
        typeSale(3, 1, rest, "21");
        if (c.icon != Dialogs::Icon::None && c.answer != Dialogs::Answer::Ok) dialogs.then(c.answer);
        if (c.icon == Dialogs::Icon::Error) dialogs.then(Dialogs::Answer::Ok);
        const size_t before = dialogs.shown.size();
        EXPECT_EQ(editor->StockerVentes(), c.stored);
        if (c.icon == Dialogs::Icon::None) {
            EXPECT_EQ(dialogs.shown.size(), before);
        } else {
            ASSERT_EQ(dialogs.shown.size(), before + 1);
            EXPECT_EQ(dialogs.shown.back().icon, c.icon);
            EXPECT_NE(dialogs.shown.back().text.find(c.icon == Dialogs::Icon::Error ? " > +\n " : " < \n  "),
                      std::string::npos);
        }
        EXPECT_EQ(farm->LesVentes.Count(), c.stored ? 2 : 0);
        if (c.stored) {
            EXPECT_EQ(farm->LesVentes[0]->AnProd, 2021);
            EXPECT_EQ(farm->LesVentes[0]->AnVente, 2021);
            EXPECT_EQ(farm->LesVentes[1]->AnVente, 2022);
            EXPECT_EQ(farm->LesVentes[1]->Prix, 21);
        }
        dialogs.then(Dialogs::Answer::Yes);
        editor->RgSupprimeClick(1);  // "Tous"
        EXPECT_FALSE(editor->modifiedShown());
        dialogs.shown.clear();
    }
}

TEST_F(SalesPlanEditorTest, InitialStockSellsAnyYearAndALaterHarvestOnlyFromItsYear) {
    // 2019: any simulated year.
    editor->CBAnClick(9);
    EXPECT_EQ(editor->firstSaleColumn(), 1);
    typeSale(1, 1, "20", "180");
    typeSale(5, 1, "30", "190");
    ASSERT_TRUE(editor->StockerVentes());
    EXPECT_EQ(sales(), "2019>2020:20@180 2019>2024:30@190 ");
    // 2023 from column 4: typing before it is refused with a message.
    editor->CBAnClick(13);
    EXPECT_EQ(editor->firstSaleColumn(), 4);
    editor->GrilleComm.userMoveTo(3, 1);
    dialogs.then(Dialogs::Answer::Ok);
    editor->GrilleComm.userType("7");
    EXPECT_EQ(editor->GrilleComm.Cells(3, 1), "");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::Ok);
    typeSale(4, 1, n(production), "200");
    ASSERT_TRUE(editor->StockerVentes());
    EXPECT_EQ(farm->LesVentes.Count(), 3);
    EXPECT_EQ(farm->LesVentes[2]->AnVente, 2023);

    // Coming back to 2019 shows its sales in their columns again.
    editor->CBAnClick(9);
    EXPECT_EQ(editor->GrilleComm.Cells(1, 1), "20");
    EXPECT_EQ(editor->GrilleComm.Cells(1, 2), "180");
    EXPECT_EQ(editor->GrilleComm.Cells(1, 3), "3 600");
    EXPECT_EQ(editor->GrilleComm.Cells(5, 1), "30");
}

TEST_F(SalesPlanEditorTest, AFailedStoreKeepsTheProductionYearShown) {
    editor->CBAnClick(12);
    typeSale(3, 1, n(production + 5));
    dialogs.then(Dialogs::Answer::Ok);  // refused: too much
    EXPECT_FALSE(editor->CBAnClick(15));
    EXPECT_EQ(editor->yearIndex(), 12);
    EXPECT_EQ(editor->selectedYear(), 2022);
    EXPECT_EQ(editor->GrilleComm.Cells(3, 1), n(production + 5));
}

TEST_F(SalesPlanEditorTest, LeavingWithARestCarriesItOverAndRewritesTheFile) {
    farm->LesVentes.add(new CL_QuantPrix(ble, 2020, 2030, 99, 0));  // an earlier carry-over
    editor->ChoixProduit(ble);
    editor->CBAnClick(10);
    typeSale(1, 1, n(production - 5), "200");
    dialogs.then(Dialogs::Answer::Yes);  // 5 short: go on
    dialogs.then(Dialogs::Answer::Yes);  // carry the rest over
    const auto produced = editor->current()->Production;
    ASSERT_TRUE(editor->FormCloseQuery());
    // 2019's 50 and the other years' harvests are carried over too; 2020 keeps 5; the
    // earlier carry-over is gone.
    int carried = 0;
    for (const CL_QuantPrix* s : farm->LesVentes) {
        if (s->AnVente != 2030) continue;
        ++carried;
        EXPECT_EQ(s->Prix, 0);
        if (s->AnProd == 2020) { EXPECT_EQ(s->Quantite, 5); }
        if (s->AnProd == 2019) { EXPECT_EQ(s->Quantite, 50); }
    }
    int expected = 0;
    for (size_t k = 0; k < produced.size(); ++k) expected += k == 10 || produced[k] != 0;
    EXPECT_EQ(carried, expected);
    EXPECT_TRUE(std::filesystem::exists(ES->dataFilePath));
}

TEST_F(SalesPlanEditorTest, NoAnswerKeepsTheWindowOpen) {
    typeSale(1, 1, n(production), "200");
    dialogs.then(Dialogs::Answer::No);  // other years left: not carried
    EXPECT_FALSE(editor->FormCloseQuery());
    EXPECT_FALSE(std::filesystem::exists(ES->dataFilePath));
}

TEST_F(SalesPlanEditorTest, CopiesToAnotherYearAndToTheSameYear) {
    editor->CBAnClick(11);
    typeSale(2, 1, "100", "20");
    typeSale(2, 2, "30", "25");
    typeSale(9, 1, "40", "22");
    dialogs.then(Dialogs::Answer::Yes);  // less than produced
    dialogs.then(Dialogs::Answer::Ok);   // the same year
    editor->CBAnCopieClick(11);
    editor->BtBnCopierClick();  // the same year
    ASSERT_EQ(dialogs.shown.size(), 2u);
    editor->CBAnCopieClick(14);
    editor->BtBnCopierClick();
    EXPECT_EQ(sales(), "2021>2021:100@20 2021>2021:30@25 2021>2028:40@22 2024>2024:100@20 2024>2024:30@25 ");
    EXPECT_EQ(editor->current()->Reste[14], production - 130);
    EXPECT_EQ(editor->GrilleProd.Cells(15, 3), tarvel::forms::Aff(production - 130, 0));
    EXPECT_TRUE(editor->modifiedShown());
}

TEST_F(SalesPlanEditorTest, CopyToEveryLaterYear) {
    editor->CBAnClick(16);  // 2026
    typeSale(7, 1, n(production - 10), "20");
    typeSale(8, 1, "10", "21");
    editor->BtBnCopieToutClick();
    const auto& reste = editor->current()->Reste;
    const auto& produced = editor->current()->Production;
    // 2027 and 2028 receive all they produced.
    EXPECT_EQ(reste[17], 0);
    EXPECT_EQ(reste[18], 0);
    // 2029 cannot sell in 2030: at most its production less 990, never below 0.
    EXPECT_EQ(reste[19], std::max(0.0f, produced[19] - std::min(produced[19], production - 10)));
    EXPECT_EQ(editor->GrilleProd.Cells(19, 3), "");
    const std::string sold = n(production - 10);
    EXPECT_EQ(sales().substr(0, 80), ("2026>2026:" + sold + "@20 2026>2027:10@21 2027>2027:" + sold +
                                      "@20 2027>2028:10@21 2028>2028:" + sold + "@20 2028>2029:10@21 ")
                                         .substr(0, 80));
}

TEST_F(SalesPlanEditorTest, TheRestButtonFillsTheCellAndIsStored) {
    editor->CBAnClick(10);
    typeSale(1, 1, "100", "20");
    editor->GrilleComm.userMoveTo(2, 1);
    editor->BtBnResteClick();
    EXPECT_EQ(editor->GrilleComm.Cells(2, 1), tarvel::forms::Aff(production - 100, 0));
    ASSERT_TRUE(editor->StockerVentes());
    EXPECT_EQ(farm->LesVentes.Count(), 2);
}

TEST_F(SalesPlanEditorTest, DeletingAllAsksOnceAndDeletesEveryProduct) {
    farm->LesVentes.add(new CL_QuantPrix(ble, 2020, 2021, 1, 1));
    farm->LesVentes.add(new CL_QuantPrix(paille, 2020, 2021, 1, 1));
    dialogs.then(Dialogs::Answer::Yes);
    editor->RgSupprimeClick(1);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_TRUE(farm->LesVentes.empty());
}

TEST_F(SalesPlanEditorTest, TablesOfSalesAndStocks) {
    farm->LesVentes.add(new CL_QuantPrix(ble, 2019, 2021, 50, 170));
    farm->LesVentes.add(new CL_QuantPrix(ble, 2020, 2020, production, 210));
    tarvel::output::OutputTable out;
    auto t = editor->table(SalesPlanEditor::Table::ValueSold);
    ASSERT_TRUE(t);
    t->writeTo(out);
    EXPECT_EQ(out.cell(0, 1), "Bl\xE9");
    EXPECT_EQ(out.cell(1, 1), tarvel::output::cellText(production * 210, 0));
    EXPECT_EQ(out.cell(2, 1), tarvel::output::cellText(8500, 0));
    EXPECT_EQ(out.cell(0, 2), "Total");

    auto s = editor->table(SalesPlanEditor::Table::StockQuantity);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->nbCols, 11);
    ASSERT_EQ(s->rows.size(), 1u);
    EXPECT_EQ(s->rows[0].second[0], 50);  // the end of 2019
    EXPECT_EQ(s->rows[0].second[1], 50);  // 2020's harvest sold, the 2019 batch not yet
    EXPECT_EQ(s->rows[0].second[2], production);
}

TEST_F(SalesPlanEditorTest, ASaleEmptiedWithDeleteIsStoredAsGone) {
    farm->LesVentes.add(new CL_QuantPrix(ble, 2020, 2020, production, 200));
    editor->ChoixProduit(ble);
    auto& g = editor->GrilleComm;
    g.userMoveTo(1, 1);
    tarvel::platform::GridKey del;
    del.code = tarvel::platform::GridKey::Delete;
    EXPECT_FALSE(g.userKeyDown(del));
    g.userEdit(1, 1, "");
    EXPECT_TRUE(editor->modifiedShown());
    dialogs.then(Dialogs::Answer::Yes);  // nothing sold: go on
    ASSERT_TRUE(editor->StockerVentes());
    EXPECT_TRUE(farm->LesVentes.empty());
}

TEST_F(SalesPlanEditorTest, DataReadSinceTheOpeningDropsTheFarm) {
    typeSale(1, 1, "5", "1");
    ++programDataSet().Generation;  // another file was read
    tarvel::model::followAll(programDataSet());
    editor->FormActivate();
    EXPECT_EQ(editor->farm(), nullptr);
    EXPECT_EQ(editor->current(), nullptr);
    EXPECT_FALSE(editor->modifiedShown());
    EXPECT_EQ(editor->GrilleComm.Cells(1, 1), "");
    EXPECT_TRUE(editor->FormCloseQuery());
}

// "Reste" fills a cell with what the other cells leave, never less than nothing: a
// negative rest stored beside an oversold cell made the total match the production.
TEST_F(SalesPlanEditorTest, TheRestIsNeverNegative) {
    struct Case {
        int yearIndex;  // 2019: the 50 in store; 2018: nothing produced
        const char* typed;
        const char* refusal;  // more than produced, or beyond what a sale may hold
    } cases[] = {{9, "500", " > +\n "}, {8, "82000000000000000000000000", "nombre trop grand"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        editor->CBAnClick(c.yearIndex);
        typeSale(1, 1, c.typed, "20");
        dialogs.then(Dialogs::Answer::Ok);  // "vente > production" on the way
        editor->GrilleComm.userMoveTo(2, 1);
        editor->BtBnResteClick();
        EXPECT_EQ(editor->GrilleComm.Cells(2, 1), "");
        EXPECT_EQ(editor->GrilleProd.Cells(c.yearIndex + 1, 3), "");
        EXPECT_EQ(editor->current()->Reste[static_cast<size_t>(c.yearIndex)], 0);
        // What was typed is never stored.
        dialogs.then(Dialogs::Answer::Ok);
        EXPECT_FALSE(editor->StockerVentes());
        EXPECT_EQ(dialogs.shown.back().icon, Dialogs::Icon::Error);
        EXPECT_NE(dialogs.shown.back().text.find(c.refusal), std::string::npos) << dialogs.shown.back().text;
        EXPECT_TRUE(farm->LesVentes.empty());
        dialogs.then(Dialogs::Answer::Yes);
        editor->RgSupprimeClick(0);
    }
}

// A sale the farm's records cannot hold (pasted negative, beyond a float, or worth
// more than a float holds) is refused with its year, the cursor on it; nothing stored.
TEST_F(SalesPlanEditorTest, SalesThatDoNotFitAreRefused) {
    const std::string nines(39, '9');
    struct Case {
        const char* what;
        std::string quantity, price;
    } cases[] = {
        {"a negative quantity beside the rest", "-5", "20"},
        {"a quantity beyond a float", nines, "20"},
        {"a price beyond a float", "", nines},
        {"a value beyond a float", "", "1" + std::string(36, '0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor->CBAnClick(10);
        // The year's production sold in 2022, the case's sale in 2023 pasted over a typed one.
        typeSale(3, 1, n(production), "20");
        typeSale(4, 1, "1", "1");
        auto& g = editor->GrilleComm;
        g.userEdit(4, 1, c.quantity.empty() ? n(production) : c.quantity);
        g.userEdit(4, 2, c.price);
        if (c.quantity == "-5") g.userEdit(3, 1, n(production + 5));
        g.setCursor(1, 1);
        dialogs.then(Dialogs::Answer::Ok);
        EXPECT_FALSE(editor->StockerVentes());
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().icon, Dialogs::Icon::Error);
        EXPECT_NE(dialogs.shown.back().text.find("2023"), std::string::npos) << dialogs.shown.back().text;
        EXPECT_EQ(g.Col(), 4);
        EXPECT_EQ(g.Row(), 1);
        EXPECT_TRUE(farm->LesVentes.empty());
        dialogs.shown.clear();
        dialogs.then(Dialogs::Answer::Yes);
        editor->RgSupprimeClick(0);
    }
}

// What the year sells outside the grid counts: a carry-over of it is replaced by the
// new rest (by the store and by the copies), other sales are part of the total.
TEST_F(SalesPlanEditorTest, SalesOutsideTheGridAreCountedOrReplaced) {
    const float p = production;
    // 2021's production carried over whole, then sold whole in its own year.
    farm->LesVentes.add(new CL_QuantPrix(ble, 2021, 2030, p, 0));
    editor->ChoixProduit(ble);
    editor->CBAnClick(11);
    typeSale(2, 1, n(p), "20");
    ASSERT_TRUE(editor->StockerVentes());
    EXPECT_EQ(sales(), "2021>2021:" + n(p) + "@20 ");

    // Sold short: the carry-over takes the new rest.
    farm->LesVentes.add(new CL_QuantPrix(ble, 2021, 2030, p, 0));
    editor->ChoixProduit(ble);
    editor->CBAnClick(11);
    typeSale(2, 1, "\b\b\b\b\b\b\b" + n(p - 100), "");
    dialogs.then(Dialogs::Answer::Yes);  // less than produced: go on
    ASSERT_TRUE(editor->StockerVentes());
    EXPECT_EQ(sales(), "2021>2021:" + n(p - 100) + "@20 2021>2030:100@0 ");

    // "Copie Vers Tout" from 2027: 2028 is sold whole, its carry-over goes (2029
    // produces nothing and receives nothing).
    farm->LesVentes.clear();
    farm->LesVentes.add(new CL_QuantPrix(ble, 2028, 2030, p, 0));
    editor->ChoixProduit(ble);
    editor->CBAnClick(17);
    typeSale(8, 1, n(p), "20");
    editor->BtBnCopieToutClick();
    EXPECT_EQ(sales(), "2027>2027:" + n(p) + "@20 2028>2028:" + n(p) + "@20 ");
    EXPECT_EQ(editor->current()->Reste[18], 0);

    // A sale of the 2019 stock the grid cannot show (in 2018) is part of the total.
    farm->LesVentes.clear();
    farm->LesVentes.add(new CL_QuantPrix(ble, 2019, 2018, 20, 150));
    editor->ChoixProduit(ble);
    editor->CBAnClick(9);
    EXPECT_EQ(editor->GrilleProd.Cells(10, 3), "30");
    typeSale(1, 1, "50", "180");
    dialogs.then(Dialogs::Answer::Ok);
    EXPECT_FALSE(editor->StockerVentes());
    EXPECT_NE(dialogs.shown.back().text.find("70"), std::string::npos) << dialogs.shown.back().text;
    typeSale(1, 1, "\b\b30", "");
    ASSERT_TRUE(editor->StockerVentes());
    EXPECT_EQ(sales(), "2019>2018:20@150 2019>2020:30@180 ");
}

// The copy target's list gives an index outside the twenty years: it is ignored.
TEST_F(SalesPlanEditorTest, ACopyTargetOutsideTheYearsIsIgnored) {
    editor->CBAnClick(11);
    typeSale(2, 1, n(production), "20");
    ASSERT_TRUE(editor->StockerVentes());
    const auto produced = editor->current()->Production;
    editor->CBAnCopieClick(14);
    for (int index : {-1, 20, 1000}) {
        SCOPED_TRACE(index);
        editor->CBAnCopieClick(index);
        EXPECT_EQ(editor->copyIndex(), 14);
    }
    editor->BtBnCopierClick();
    EXPECT_EQ(sales(), "2021>2021:" + n(production) + "@20 2024>2024:" + n(production) + "@20 ");
    EXPECT_EQ(editor->current()->Production, produced);
}

// An inventory value that is no number within its field keeps the cursor and is never
// stored: the stock table would show NaN.
TEST_F(SalesPlanEditorTest, AnInventoryValueThatIsNoNumberIsRefused) {
    dialogs.okToEveryMessage();
    auto& g = editor->GrilleProd;
    const float before = editor->current()->ValInventaire[11];
    for (const std::string& typed : {std::string(39, '9'), std::string("12.5.3")}) {
        SCOPED_TRACE(typed);
        g.userMoveTo(12, 2);
        g.userType(std::string(g.Cells(12, 2).size(), '\b') + typed);
        ASSERT_EQ(g.Cells(12, 2), typed);
        const std::size_t shown = dialogs.shown.size();
        EXPECT_FALSE(g.userMoveTo(13, 2));
        EXPECT_EQ(g.Col(), 12);
        ASSERT_EQ(dialogs.shown.size(), shown + 1);
        EXPECT_EQ(dialogs.shown.back().icon, Dialogs::Icon::Error);
        EXPECT_FALSE(editor->StockerVentes());
        EXPECT_FALSE(editor->FormCloseQuery());
        EXPECT_EQ(editor->current()->ValInventaire[11], before);
    }
    EXPECT_EQ(dialogs.shown.back().text, "Ce n'est pas un nombre");
    g.userType(std::string(g.Cells(12, 2).size(), '\b') + "175");
    EXPECT_TRUE(g.userMoveTo(13, 2));
    EXPECT_TRUE(editor->StockerVentes());
    EXPECT_EQ(editor->current()->ValInventaire[11], 175);
}

// A sale is a number of 0 or more, or nothing: never the digits a text happens to hold.
TEST_F(SalesPlanEditorTest, SaleNumbersAreReadByTheOneRule) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"", 0},           {" . ", 0},          {"-", 0},           {"12,5", 12.5},
                 {"1.2.3", std::nullopt}, {"-4", std::nullopt}, {"4-", std::nullopt}, {"12abc", std::nullopt},
                 {"1e300", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(SalesPlanEditor::saleNumber(c.text), c.value) << c.text;
}

// Products removed elsewhere reach the plan through its step: a line of another
// product leaves quietly, the current one leaves with a message naming it, a removal
// of another kind changes nothing; before the step the plan reads none of its lines.
TEST_F(SalesPlanEditorTest, ProductsRemovedElsewhereLeaveThePlanAtTheStep) {
    enum class Goes { AnActivity, AnotherProduct, TheCurrentProduct };
    struct Case {
        const char* name;
        Goes goes;
    };
    const Case cases[] = {
        {"an activity", Goes::AnActivity},
        {"another product", Goes::AnotherProduct},
        {"the current product", Goes::TheCurrentProduct},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CL_Item* orge = item(V_Produit, "Orge", cereales, 100.0f);
        CL_Item* mais = item(V_Produit, "Mais", cereales, 120.0f);
        CL_Atelier* colza = activity(V_Culture, "Colza", 15, 1);
        editor->ChoixProduit(orge);
        editor->ChoixProduit(mais);
        ASSERT_EQ(editor->current()->Item, mais);
        const size_t lines = editor->plan().comms().size();
        const size_t shown = dialogs.shown.size();
        switch (c.goes) {
        case Goes::AnActivity: tarvel::model::removeDictionaryRecord(programDataSet(), V_Culture, colza); break;
        case Goes::AnotherProduct: tarvel::model::removeDictionaryRecord(programDataSet(), V_Produit, orge); break;
        case Goes::TheCurrentProduct: tarvel::model::removeDictionaryRecord(programDataSet(), V_Produit, mais); break;
        }
        if (c.goes != Goes::AnActivity) {
            // No step yet: a product chosen is not shown over lines naming one gone.
            editor->ChoixProduit(ble);
            EXPECT_NE(editor->current()->Item, ble);
        }
        tarvel::model::followAll(programDataSet());
        EXPECT_EQ(editor->plan().comms().size(), c.goes == Goes::AnActivity ? lines : lines - 1);
        if (c.goes == Goes::TheCurrentProduct) {
            EXPECT_EQ(editor->current(), nullptr);
            ASSERT_EQ(dialogs.shown.size(), shown + 1);
            EXPECT_NE(dialogs.shown.back().text.find("Mais"), std::string::npos) << dialogs.shown.back().text;
        } else {
            ASSERT_NE(editor->current(), nullptr);
            EXPECT_EQ(editor->current()->Item, mais);
            EXPECT_EQ(dialogs.shown.size(), shown);
        }
        editor->ChoixProduit(ble);
        EXPECT_EQ(editor->current()->Item, ble);
        // What is left of the case goes before the next.
        if (c.goes != Goes::AnActivity) tarvel::model::removeDictionaryRecord(programDataSet(), V_Culture, colza);
        if (c.goes != Goes::AnotherProduct) tarvel::model::removeDictionaryRecord(programDataSet(), V_Produit, orge);
        if (c.goes != Goes::TheCurrentProduct) tarvel::model::removeDictionaryRecord(programDataSet(), V_Produit, mais);
        dialogs.okToEveryMessage();
        tarvel::model::followAll(programDataSet());
    }
}

}  // namespace
