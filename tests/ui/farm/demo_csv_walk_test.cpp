#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "activity/TAtelierFrm.h"
#include "activity/TGereAtelierFrm.h"
#include "common/CL_Trad.h"
#include "common/text.h"
#include "forms/CL_Excel.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "output/TForme01Frm.h"
#include "output/farm_csv_tables.h"
#include "print_service.h"
#include "results/TAssolFrm.h"
#include "results/TResultatFrm.h"
#include "ui/activity/activity_test_support.h"
#include "ui/farm/demo_session.h"

// Its own namespace: the files of a unity batch meet.
namespace csv_walk {

using tarvel::output::FarmTableTexts;

// The list entries of the results window that write a table on the spreadsheet
// device, with the key of the table's first title.
struct TableEntry {
    int entry;
    const char* titleKey;
};
constexpr TableEntry kTableEntries[] = {
    {0, "L_ValeursEn"},      {1, "L_TitreRecDep"},    {2, "L_TitreRecDepGP"}, {3, "L_TitreQuant"},
    {4, "L_TitreCeg"},       {5, "L_TitreBilan"},     {6, "L_TitrePrive"},    {8, "L_TitreExt"},
    {10, "L_TitreFinances"}, {11, "L_TitreImmo"},     {12, "L_TitreTva"},
};
constexpr int kPerennialAccounts = 14;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The spreadsheet dialog answers "Mettre a zero" (or appends) on the file given.
void answerSpreadsheetDialog(const std::string& path, bool append) {
    TQuelExcelCSVFrm::setFileName(path);
    TQuelExcelCSVFrm::ScriptedRun = [append](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(append ? TQuelExcelCSVFrm::ALaSuite : TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
}

// The cells of a file, each line's end left out.
std::set<std::string> cellsOf(const std::string& file) {
    std::set<std::string> cells;
    for (std::string line : tarvel::text::splitList(file, '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (std::string& c : tarvel::text::splitList(line, ';')) cells.insert(std::move(c));
    }
    return cells;
}

// A label stands in a cell of its own; "Valeurs en " has the currency after it.
bool shows(const std::set<std::string>& cells, const std::string& label) {
    for (const std::string& c : cells)
        if (c == label || (label.ends_with(' ') && c.starts_with(label))) return true;
    return false;
}

// A row of ten values as the file writes them under a year row of four filler cells:
// the label, two fillers, the values.
std::string valuesRow(const std::string& label, const float* values) {
    std::string s = label + ";   ;   ;";
    char cell[32];
    for (int i = 0; i < 10; ++i) {
        std::snprintf(cell, sizeof cell, "%8.2f;", static_cast<double>(values[i]));
        s += cell;
    }
    return s;
}

// Each output of the results list to the spreadsheet file, in French then in English:
// each table has its title and the farm's figures, the perennial accounts say they have
// no table and write nothing, "Surface" still shows its table, and in English no French
// label is left.
TEST_F(DemoFileSession, EveryResultsTableGoesToTheSpreadsheetInTheLanguageOfTheProgram) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    entry->menuItem("RESULTATS")->trigger();
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results && results->isVisible());
    results->RBExcel->click();
    CL_Agriculteur* farm = results->farm();
    ASSERT_TRUE(farm && farm->Resultat);
    const CL_AgriRes& r = *farm->Resultat;

    const FarmTableTexts french;
    const std::string one = path("table.csv");
    for (const TableEntry& t : kTableEntries) {
        SCOPED_TRACE(t.entry);
        answerSpreadsheetDialog(one, false);
        results->LBSortieDblClick(t.entry);
        EXPECT_FALSE(Excel.isOpen());
        const std::string csv = fileText(one);
        EXPECT_TRUE(shows(cellsOf(csv), french[t.titleKey])) << csv;
        // The balance sheet alone has no farm heading.
        EXPECT_EQ(csv.find("Agriculteur;Ferme du Moulin;") == std::string::npos, t.entry == 5);
        std::filesystem::remove(one);
    }
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    EXPECT_TRUE(d.shown.empty());

    // The figures are the farm's: the margin and the cash rows of the summary, the
    // cumulated balance closing the receipts and expenses.
    answerSpreadsheetDialog(one, false);
    results->LBSortieDblClick(0);
    std::string csv = fileText(one);
    EXPECT_NE(csv.find(valuesRow("MARGE", r.Marge)), std::string::npos) << csv;
    EXPECT_NE(csv.find(valuesRow("SOLDE CUMULE", r.SoldeCumule)), std::string::npos);
    results->LBSortieDblClick(1);
    csv = fileText(one);
    EXPECT_NE(csv.find(valuesRow("SOLDE CUMULE", r.SoldeCumule) + "\r\n\r\n"), std::string::npos);
    std::filesystem::remove(one);

    // The perennial accounts have no table: said once, nothing written.
    results->LBSortieDblClick(kPerennialAccounts);
    EXPECT_FALSE(std::filesystem::exists(one));
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, messageOrKey(tarvel::output::kResultsMessageSection,
                                            tarvel::output::kNoPerennialTableKey));
    TQuelExcelCSVFrm::ScriptedRun = nullptr;

    // "Surface" on the spreadsheet device is still the crop allocation on the screen.
    results->LBSortieDblClick(13);
    auto* areas = window<TAssolFrm>();
    ASSERT_TRUE(areas && areas->isVisible());
    EXPECT_EQ(areas->shownFarm(), farm);
    EXPECT_EQ(areas->Grille0.Cells(0, 2), "Bl\xE9 tendre");
    areas->close();

    // In English: every table appended to one file, the labels in English. The balance
    // sheet goes to a file of its own: its row titles are the data file's texts, whose
    // English may be a French label ("Capital").
    MainForm->CBLangueChange(1);
    ASSERT_EQ(MainForm->Langue, 'E');
    const FarmTableTexts english(Trad);
    ASSERT_EQ(english["L_Marge"], "MARGIN");
    answerSpreadsheetDialog(one, false);
    results->LBSortieDblClick(5);
    const std::set<std::string> balanceSheet = cellsOf(fileText(one));
    for (const char* label : {"BALANCE SHEET", "ASSETS", "Capital", "Total liabilities"})
        EXPECT_TRUE(shows(balanceSheet, label)) << label;
    const std::string all = path("tables.csv");
    answerSpreadsheetDialog(all, true);
    for (const TableEntry& t : kTableEntries)
        if (t.entry != 5) results->LBSortieDblClick(t.entry);
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    EXPECT_FALSE(Excel.isOpen());
    const std::string englishFile = fileText(all);
    const std::set<std::string> cells = cellsOf(englishFile);
    for (const TableEntry& t : kTableEntries)
        if (t.entry != 5) { EXPECT_TRUE(shows(cells, english[t.titleKey])) << t.titleKey; }
    EXPECT_NE(englishFile.find(valuesRow("MARGIN", r.Marge)), std::string::npos);
    for (std::string_view key : FarmTableTexts::messageKeys()) {
        const std::string fr(FarmTableTexts::french(key));
        if (english[key] != fr) { EXPECT_FALSE(shows(cells, fr)) << key << ": " << fr; }
    }
    results->close();
}

// An activity of the demonstration from its manager: the editor's "Imprimer" previews
// its printout, and the manager's spreadsheet button lists the crops with it.
TEST_F(DemoFileSession, AnActivityIsPrintedFromItsEditorAndListedByItsManager) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    tarvel::platform::RecordingPrintService printed;
    tarvel::platform::setPrintService(&printed);

    MainForm->OuvrirGestion(15);
    auto* manager = window<TGereAtelierFrm>();
    ASSERT_TRUE(manager && manager->isVisible());
    tarvel::platform::TreeNode* wheat = nodeNamed(manager->Tree, "Bl\xE9 tendre", "Grandes cultures");
    ASSERT_NE(wheat, nullptr);
    manager->click(wheat);
    auto* editor = window<TAtelierFrm>();
    ASSERT_TRUE(editor && editor->isVisible());
    ASSERT_NE(editor->Atelier(), nullptr);
    EXPECT_EQ(editor->Atelier()->Nom, "Bl\xE9 tendre");

    editor->BtBnImp->click();
    tarvel::platform::setPrintService(nullptr);
    ASSERT_EQ(printed.previewed.size(), 1u);
    const tarvel::platform::PrintDocument& doc = printed.previewed[0];
    ASSERT_FALSE(doc.pages.empty());
    std::vector<std::string> texts;
    for (const auto& c : doc.pages[0].commands())
        if (auto* t = std::get_if<tarvel::platform::TextCommand>(&c)) texts.push_back(t->text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Bl\xE9 tendre"), texts.end());

    ASSERT_FALSE(manager->BtBnExcel->isHidden());
    const std::string listing = path("cultures.csv");
    answerSpreadsheetDialog(listing, false);
    manager->BtBnExcel->click();
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    EXPECT_FALSE(Excel.isOpen());
    const std::string csv = fileText(listing);
    const size_t category = csv.find("\r\nGrandes cultures;\r\n");
    ASSERT_NE(category, std::string::npos) << csv;
    EXPECT_NE(csv.find("   ;Bl\xE9 tendre;\r\n", category), std::string::npos) << csv;
    EXPECT_NE(csv.find("   ;Orge d'hiver;\r\n", category), std::string::npos) << csv;
    EXPECT_TRUE(d.shown.empty());
    editor->close();
    manager->close();
}

// "Voir" on the initial stocks of the demonstration's farm: per stock its product, its
// stock values from the year before the first one and its sales from the first year,
// as the calculation the view runs leaves them.
TEST_F(DemoFileSession, InitialStocksViewShowsTheStockValuesAndSalesOfTheFarm) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    CL_Agriculteur* farm = entry->farm();
    ASSERT_EQ(farm->LesStocks.Nbelt, 2);
    QAction* stocks = entry->menuItem("StockInitial");
    ASSERT_TRUE(stocks && stocks->isEnabled());
    stocks->trigger();
    entry->Grille0.userMoveTo(2, 1);
    ASSERT_TRUE(entry->BtBnVoir->isVisible() && entry->BtBnVoir->isEnabled());
    entry->BtBnVoir->click();
    auto* view = window<TForme01Frm>();
    ASSERT_TRUE(view && view->isVisible());
    EXPECT_TRUE(d.shown.empty());
    const tarvel::output::OutputTable& t = view->table();
    const int an0 = farm->DefSim->An_0;
    EXPECT_EQ(t.cell(1, 0), "  " + std::to_string(an0 - 1));
    EXPECT_EQ(t.cell(11, 0), "  " + std::to_string(an0 + 9));
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const CL_Item* product = farm->LesStocks[k]->Item;
        const int row = 1 + 3 * k;
        EXPECT_EQ(t.cell(0, row), product->Nom);
        EXPECT_EQ(t.cell(0, row + 1), messageOrKey("AgriSaisieFrm", "L_Stocks"));
        EXPECT_EQ(t.cell(0, row + 2), messageOrKey("AgriSaisieFrm", "L_Vente"));
        // The last batch in store stands in the opening stock and is sold in the first year.
        EXPECT_NE(t.cell(1, row + 1), "");
        EXPECT_EQ(t.cell(1, row + 2), "");
        EXPECT_NE(t.cell(2, row + 2), "");
    }
    view->close();
}

}  // namespace csv_walk
