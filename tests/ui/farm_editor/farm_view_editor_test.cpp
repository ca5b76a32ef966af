#include "farm/farm_view_editor.h"
#include "farm_form_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CL_AgriRes.h"
#include "model/CL_Elt.h"
#include "model/CL_Formule.h"

namespace tarvel::ui {
namespace {

using test::FarmForm;
using Show = FarmView::Show;
namespace section = farm::section;

class FarmFormView : public FarmForm {
public:
    FarmFormView() {
        log.setOnShow([this] { ++logShown; });
    }
    int logShown = 0;
};

// ----- the schedules of the financial rows

struct ScheduleCase {
    const char* name;
    int section;
    const char* kind;
    int rows;  // the year before the first, ten years, and a total row for the long-term loans
};

class FarmFormSchedules : public FarmFormView, public ::testing::WithParamInterface<ScheduleCase> {};

// The row's record is marked changed and its schedule runs from the year before
// the farm's first year; a row as typed is read into its record first, the record
// of the farm's copy: the farm changes at the store.
TEST_P(FarmFormSchedules, TheRowIsReadAndItsScheduleShown) {
    const ScheduleCase& c = GetParam();
    ASSERT_TRUE(editor.showSection(c.section));
    CL_0* record = copyRecords(c.section).at(0);
    const std::string stored = records(c.section).at(0)->Nom;
    ASSERT_EQ(farm::statusOf(c.section, *record), 'O');
    grid.userMoveTo(3, 1);
    FarmView v = editor.view(false);
    ASSERT_EQ(v.show, Show::Schedule) << (log.empty() ? std::string() : log.lines()[0]);
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(v.schedule.kind, c.kind);
    EXPECT_EQ(v.schedule.title, record->Nom);
    ASSERT_EQ(static_cast<int>(v.schedule.rows.size()), c.rows);
    EXPECT_EQ(v.schedule.rows[0].label, "2019");
    EXPECT_EQ(v.schedule.rows[1].label, "2020");
    EXPECT_EQ(farm::statusOf(c.section, *record), 'M');

    type(2, 1, "Renamed");
    grid.userMoveTo(3, 1);
    v = editor.view(false);
    ASSERT_EQ(v.show, Show::Schedule);
    EXPECT_EQ(v.schedule.title, "Renamed");
    EXPECT_EQ(record->Nom, "Renamed");
    EXPECT_EQ(copyRecords(c.section).at(0), record);
    EXPECT_EQ(records(c.section).at(0)->Nom, stored);
    EXPECT_EQ(logShown, 0);
}

INSTANTIATE_TEST_SUITE_P(Sections, FarmFormSchedules,
                         ::testing::Values(ScheduleCase{"LongLoans", section::LongLoans, "lt", 12},
                                           ScheduleCase{"ShortLoans", section::ShortLoans, "ct", 11},
                                           ScheduleCase{"Subsidies", section::Subsidies, "sub", 11},
                                           ScheduleCase{"Placements", section::Placements, "plact", 11},
                                           ScheduleCase{"Assets", section::Assets, "immo", 11}),
                         [](const auto& i) { return std::string(i.param.name); });

// A long-term loan's schedule ends with its total row: amount and interest.
TEST_F(FarmFormView, TheLongTermScheduleTotalsTheLoan) {
    ASSERT_TRUE(editor.showSection(section::LongLoans));
    type(3, 1, "12000");
    grid.userMoveTo(2, 1);
    const FarmView v = editor.view(false);
    ASSERT_EQ(v.show, Show::Schedule);
    const farm::ScheduleRow& total = v.schedule.rows.back();
    EXPECT_EQ(total.label, "CL_Trad:L_Emp_Total");
    ASSERT_GE(total.values.size(), 2u);
    EXPECT_FLOAT_EQ(total.values[1], 12000);
    EXPECT_FLOAT_EQ(copy().LesEmpruntsLT[0]->Montant, 12000);
}

// Rows the checks refuse show the log and no schedule, and leave their record as
// it was; the output table has its kind all the same.
struct RefusedCase {
    const char* name;
    int section;
    int col;
    const char* text;
};

class FarmFormRefusedRows : public FarmFormView, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FarmFormRefusedRows, ShowTheLogAndNoSchedule) {
    const RefusedCase& c = GetParam();
    ASSERT_TRUE(editor.showSection(c.section));
    CL_0* record = copyRecords(c.section).at(0);
    const std::string name = record->Nom;
    const std::string before = grid.Cells(c.col, 1);
    type(2, 1, "Renamed");
    type(c.col, 1, c.text);
    grid.userMoveTo(2, 1);
    log.add("earlier line");

    const FarmView v = editor.view(false);
    EXPECT_EQ(v.show, Show::Errors);
    EXPECT_EQ(v.kind, scheduleKind(c.section));
    EXPECT_TRUE(v.schedule.rows.empty());
    EXPECT_EQ(logShown, 1);
    // The row's lines are added to what the log held.
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "earlier line");
    // The record was not read: storing the grid later is what changes it.
    EXPECT_EQ(record->Nom, name);
    FarmForm::type(c.col, 1, before);
    grid.userMoveTo(2, 1);
    EXPECT_EQ(editor.view(false).show, Show::Schedule);
    EXPECT_EQ(record->Nom, "Renamed");
}

INSTANTIATE_TEST_SUITE_P(
    Sections, FarmFormRefusedRows,
    ::testing::Values(RefusedCase{"LoanRepaidBeforeItIsRealised", section::LongLoans, 10, "1 2019"},
                      RefusedCase{"LoanWithoutAmount", section::LongLoans, 3, ""},
                      RefusedCase{"LoanOverNoYears", section::LongLoans, 4, "0"},
                      RefusedCase{"ShortLoanWithoutRate", section::ShortLoans, 4, ""},
                      RefusedCase{"SubsidyOverNoYears", section::Subsidies, 5, "0"},
                      RefusedCase{"PlacementDueBeforeItIsMade", section::Placements, 7, "1 2019"},
                      RefusedCase{"AssetDepreciatedOverNoYears", section::Assets, 6, "0"}),
    [](const auto& i) { return std::string(i.param.name); });

// A new row checked and shown stays new: the store inserts it.
TEST_F(FarmFormView, ANewRowKeepsItsNewStatus) {
    ASSERT_TRUE(editor.showSection(section::LongLoans));
    for (auto [col, text] : std::vector<std::pair<int, std::string>>{
             {2, "Neuf"}, {3, "8000"}, {4, "8"}, {5, "3"}, {8, "CA"}, {9, "1 2021"}, {10, "1 2022"}, {11, "E"}})
        type(col, 4, text);
    grid.userMoveTo(2, 4);
    auto* loan = static_cast<CL_EmpLT*>(grid.Objects<CL_0>(0, 4));
    ASSERT_NE(loan, nullptr);
    const FarmView v = editor.view(false);
    ASSERT_EQ(v.show, Show::Schedule);
    EXPECT_EQ(loan->Statut, 'N');
    EXPECT_FLOAT_EQ(loan->Montant, 8000);
    EXPECT_EQ(farm.LesEmpruntsLT.Nbelt, 3);
    ASSERT_TRUE(editor.CestBon());
    EXPECT_EQ(farm.LesEmpruntsLT.Nbelt, 4);
}

// A row without a record, or no farm, shows nothing and gives the table no kind.
TEST_F(FarmFormView, NothingBehindTheRowShowsNothing) {
    ASSERT_TRUE(editor.showSection(section::Subsidies));
    grid.userMoveTo(2, 2);
    const FarmView v = editor.view(false);
    EXPECT_EQ(v.show, Show::Nothing);
    EXPECT_TRUE(v.kind.empty());
    ASSERT_TRUE(editor.showSection(section::Crops));
    EXPECT_EQ(editor.view(false).show, Show::Nothing);
    editor.forgetFarm();
    EXPECT_EQ(editor.view(false).show, Show::Nothing);
    EXPECT_EQ(logShown, 0);
}

// The depreciation palette set to the whole table: every asset, the row unread.
TEST_F(FarmFormView, TheWholeAssetTableLeavesTheRowUnread) {
    ASSERT_TRUE(editor.showSection(section::Assets));
    grid.userMoveTo(3, 1);
    FarmView v = editor.view(true);
    EXPECT_EQ(v.show, Show::AllAssets);
    EXPECT_EQ(v.kind, "immo");
    EXPECT_EQ(copy().LesMateriels[0]->Flag, 'O');
    type(2, 1, "Renamed");
    grid.userMoveTo(3, 1);
    v = editor.view(true);
    EXPECT_EQ(v.show, Show::AllAssets);
    EXPECT_EQ(copy().LesMateriels[0]->Nom, "Tracteur");
    // A refused row still shows the log first.
    type(6, 1, "0");
    grid.userMoveTo(3, 1);
    EXPECT_EQ(editor.view(true).show, Show::Errors);
}

// ----- the initial stocks

// The stocks as typed are read into the farm's copy and tabled through the copy's
// results; the farm, computed again after, stays as stored until the store.
TEST_F(FarmFormView, TheInitialStocksAreReadAndTabled) {
    ASSERT_TRUE(editor.showSection(section::InitialStocks));
    const float stored = farm.LesStocks[0]->quantite[9];
    type(12, 1, "200");  // the last year's quantity of the first stock
    grid.userMoveTo(3, 2);  // on its cost-price row
    const int computed = calculations;
    const FarmView v = editor.view(false);
    ASSERT_EQ(v.show, Show::Stocks);
    EXPECT_TRUE(v.kind.empty());
    EXPECT_FLOAT_EQ(copy().LesStocks[0]->quantite[9], 200);
    EXPECT_FLOAT_EQ(farm.LesStocks[0]->quantite[9], stored);
    EXPECT_EQ(calculations, computed + 1);
    const StockTable& t = v.stocks;
    EXPECT_EQ(t.title, "AgriSaisieFrm:L_EvolStock");
    EXPECT_EQ(t.firstYear, kAn0);
    EXPECT_EQ(t.stocksLabel, "AgriSaisieFrm:L_Stocks");
    EXPECT_EQ(t.salesLabel, "AgriSaisieFrm:L_Vente");
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(t.lines[0].product, "Blé grain");
    EXPECT_EQ(t.lines[1].product, "Foin");
    // The stock's last batch is sold in the first year at its cost price: it stands in
    // the opening stock and in the first year's sales.
    ASSERT_EQ(t.lines[0].stocks.size(), 11u);
    ASSERT_EQ(t.lines[0].sales.size(), 10u);
    const CL_QuanVal* grain = nullptr;
    for (const CL_QuanVal* l : *copy().Resultat->QVProduit)
        if (l->Item == wheatGrain) grain = l;
    ASSERT_NE(grain, nullptr);
    EXPECT_FLOAT_EQ(t.lines[0].stocks[0], grain->Tab11[0]);
    EXPECT_GE(t.lines[0].stocks[0], 200 * 1.125f);
    EXPECT_FLOAT_EQ(t.lines[0].sales[0], grain->Val[0]);
    // The farm's own results are those of its stocks as stored.
    for (const CL_QuanVal* l : *farm.Resultat->QVProduit)
        if (l->Item == wheatGrain) {
            EXPECT_LT(l->Tab11[0], t.lines[0].stocks[0]);
        }
}

TEST_F(FarmFormView, AStockWithoutProductShowsTheLogAndNoTable) {
    ASSERT_TRUE(editor.showSection(section::InitialStocks));
    type(3, 5, "7");  // a quantity on a new row, no product chosen
    grid.userMoveTo(3, 1);
    const int computed = calculations;
    const FarmView v = editor.view(false);
    EXPECT_EQ(v.show, Show::Errors);
    EXPECT_TRUE(v.stocks.lines.empty());
    EXPECT_EQ(logShown, 1);
    EXPECT_EQ(calculations, computed);
}

// ----- the summary sections

TEST_F(FarmFormView, TheSummarySectionsOpenTheirCheckPassedOrNot) {
    ASSERT_TRUE(editor.showSection(section::FinanceSummary));
    grid.userMoveTo(3, 1);
    FarmView v = editor.view(false);
    EXPECT_EQ(v.show, Show::SummaryCheck);
    EXPECT_EQ(v.section, section::FinanceSummary);
    EXPECT_TRUE(v.check.ok);
    type(5, 1, "1000");
    v = editor.view(false);
    EXPECT_EQ(v.show, Show::SummaryCheck);
    EXPECT_FALSE(v.check.ok);
    EXPECT_FLOAT_EQ(v.check.finance.debtLT[2], 1000);
    type(5, 1, "");
    ASSERT_TRUE(editor.showSection(section::AssetSummary));
    type(6, 1, "500");
    v = editor.view(false);
    EXPECT_EQ(v.section, section::AssetSummary);
    EXPECT_FALSE(v.check.ok);
    EXPECT_EQ(logShown, 0);
}

// ----- row deletion

// A formula line the calculation made can be deleted among the products only; the
// others refuse it before any question.
TEST_F(FarmFormView, ComputedFormulaLinesAreKeptOutsideTheProducts) {
    auto* category = add(data.V_CatCharge, new CL_Categorie());
    category->Nom = "Engrais";
    auto* fertiliser = add(data.V_Charge, new CL_Item());
    fertiliser->Nom = "Azote";
    fertiliser->Categorie = category;
    fertiliser->NoCategorie = category->No;
    auto* charge = new CL_Formule();
    charge->No = fertiliser->No;
    charge->Item = fertiliser;
    charge->Origine = 'C';
    farm.LesCharges.ins(charge);
    for (CL_Formule* f : farm.LesProduits) f->Origine = 'C';

    ASSERT_TRUE(editor.showSection(section::Charges));
    grid.userMoveTo(2, 1);
    ASSERT_EQ(grid.Objects<CL_0>(0, 1), copy().LesCharges.trouve(charge->No));
    dialogs.shown.clear();
    EXPECT_FALSE(editor.deleteCurrentRow());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "AgriSaisieFrm:L_LiNonSup");
    EXPECT_EQ(dialogs.shown[0].caption, "CL_Trad:L_Impo");
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Stop);
    EXPECT_EQ(grid.Objects<CL_0>(0, 1), copy().LesCharges.trouve(charge->No));
    EXPECT_FALSE(editor.LabelModifieVisible());

    ASSERT_TRUE(editor.showSection(section::Products));
    grid.userMoveTo(2, 1);
    CL_0* product = grid.Objects<CL_0>(0, 1);
    ASSERT_EQ(static_cast<CL_Formule*>(product)->Origine, 'C');
    dialogs.shown.clear();
    dialogs.then(Dialogs::Answer::Yes);
    ASSERT_TRUE(editor.deleteCurrentRow());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "CL_Trad:L_SupLiQ");
    EXPECT_EQ(dialogs.shown[0].caption, "CL_Trad:L_SupT");
    EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(product->Flag, 'S');
    EXPECT_TRUE(editor.LabelModifieVisible());
}

// An initial stock leaves with its cost-price row; the stocks below move up two rows
// and keep one number each.
TEST_F(FarmFormView, DeletingAStockTakesItsTwoRows) {
    auto* third = add(farm.LesStocks, new CL_StockIni());
    third->Item = straw;
    third->NoItem = straw->No;
    ASSERT_TRUE(editor.showSection(section::InitialStocks));
    const int rows = grid.RowCount();
    CL_0* second = grid.Objects<CL_0>(0, 3);
    grid.userMoveTo(3, 4);  // the cost-price row of the second stock
    dialogs.then(Dialogs::Answer::Yes);
    ASSERT_TRUE(editor.deleteCurrentRow());
    EXPECT_EQ(grid.RowCount(), rows - 2);
    EXPECT_EQ(second->Flag, 'S');
    EXPECT_EQ(static_cast<CL_StockIni*>(grid.Objects<CL_0>(0, 3))->Item, third->Item);
    EXPECT_EQ(grid.Cells(2, 3), "Paille");
    EXPECT_EQ(grid.Cells(0, 3), "2");
    EXPECT_EQ(grid.Cells(2, 4), "AgriSaisieFrm:L_PrixRevient");
    ASSERT_TRUE(editor.CestBon());
    EXPECT_EQ(describe(section::InitialStocks, [](const CL_0& o) {
                  return static_cast<const CL_StockIni&>(o).Item->Nom;
              }),
              (std::vector<std::string>{"Blé grain", "Paille"}));
}

// A stock policy's row only leaves the grid: the policy is not marked, the store
// rebuilds the list from the rows that are left.
TEST_F(FarmFormView, DeletingAStockPolicyOnlyRemovesItsRow) {
    ASSERT_TRUE(editor.showSection(section::StockPolicies));
    CL_0* first = grid.Objects<CL_0>(0, 1);
    ASSERT_NE(first, nullptr);
    grid.userMoveTo(1, 1);
    dialogs.then(Dialogs::Answer::Yes);
    ASSERT_TRUE(editor.deleteCurrentRow());
    EXPECT_EQ(first->Flag, 'O');
    EXPECT_NE(grid.Objects<CL_0>(0, 1), first);
    ASSERT_TRUE(editor.CestBon());
    ASSERT_EQ(farm.LesPolitiquesStockage.Nbelt, 1);
    EXPECT_EQ(farm.LesPolitiquesStockage[0]->Item, straw);
}

// ----- past values and the result mode

TEST_F(FarmFormView, PastValuesWithoutAnyKeepTheSection) {
    ASSERT_TRUE(editor.showSection(section::Subsidies));
    dialogs.shown.clear();
    EXPECT_FALSE(editor.showSection(section::PastValues));
    EXPECT_EQ(grid.Tag(), section::Subsidies);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "");
    EXPECT_EQ(dialogs.shown[0].caption, "AgriSaisieFrm:L_PasDon");
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);

    // An element with past values opens the section, where nothing can be deleted.
    auto* e = new CL_Elt();
    e->Nom = "Blé grain";
    e->Passe = e->OwnPasse;
    e->OwnPasse[4] = 12;
    data.V_Elt.insNouveau(e);
    dialogs.shown.clear();
    ASSERT_TRUE(editor.showSection(section::PastValues));
    EXPECT_EQ(grid.Tag(), section::PastValues);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(editor.screen().deleteEnabled);
    grid.userMoveTo(2, 1);
    EXPECT_FALSE(editor.deleteCurrentRow());
}

TEST_F(FarmFormView, TheFarmsNameGivesItsResultModeAtItsOpening) {
    struct Case {
        const char* name;
        int mode;
    };
    for (const Case& c : {Case{"TOTAL Vallée", 1}, Case{"MOYEN Vallée", 2}, Case{"Ferme", 18}, Case{"TOTA", 18}}) {
        farm.Nom = c.name;
        data.ModeResultat = 3;
        editor.openFarm(farm);
        EXPECT_EQ(data.ModeResultat, c.mode) << c.name;
        EXPECT_EQ(model::resultModeCode(farm.resultMode()), c.mode) << c.name;
    }
    // The form computes its farm in the farm's own mode, whatever a set calculation
    // left program-wide meanwhile: a single farm's calculation builds the element
    // dictionary again, a set member's leaves it to its set.
    farm.Nom = "Ferme";
    editor.openFarm(farm);
    data.ModeResultat = 3;
    data.V_Elt.purge();
    editor.CalculAgri();
    EXPECT_GT(data.V_Elt.Nbelt, 0);
    // The results shown are the farm's: the program-wide mode follows.
    ASSERT_TRUE(editor.showResults());
    EXPECT_EQ(data.ModeResultat, 18);
}

}  // namespace
}  // namespace tarvel::ui
