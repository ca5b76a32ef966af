/*
 * Exercises the results window through its controls and handlers, from opening to closing. The
 * fixture computes a small wheat farm, then replaces the window's output hooks with lambdas that
 * log each request or keep the chart data. Tests open the window on the farm, act on it, and
 * compare the log, the widgets or a written CSV file with the expected outcome. The current
 * currency and the spreadsheet dialog's script are shared beyond the window, so tests check or
 * reset them as they finish with them.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "calc/element_binding.h"
#include "core/calc/farm_calculation_fixture.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Conversion.h"
#include "model/CL_Elt.h"
#include "results/TResultatFrm.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "forms/CL_Excel.h"
#include "forms/TQuelExcelCSVFrm.h"

namespace {

// The results window alone on a computed farm, every output hook recording what it was
// asked for.
class ResultsWindow : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        auto* wheat = activity(V_Culture, "Wheat", 15, 3);
        line(wheat->V_Produit, paille, {0, 3, 1});
        cropRow(wheat, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
        euro = new CL_SystemeUnite("EUR", "EUR", "kEUR", 1.0f, 1000.0f);
        cfa = new CL_SystemeUnite("FCFA", "FCFA", "MFCFA", 1.0f, 1000.0f);
        V_SystemeUnite.insNouveau(euro);
        V_SystemeUnite.insNouveau(cfa);
        SysMonnaie = euro;
        // One unit of the first currency becomes 4 of the second, at every rate in the array, so a
        // converted figure is easy to tell from its source.
        auto* conversion = new CL_Conversion(euro, cfa);
        for (float& r : conversion->FVE) r = 4.0f;
        V_Conversion.insNouveau(conversion);
        ConversionEnCours = conversion;
        // Comes after the crop and its product are in place, because the tests read farm->Resultat
        // without computing it themselves.
        tarvel::calc::CalculAgri(*farm);

        w = std::make_unique<TResultatFrm>();
        w->showStatement = [this](int n) { asked.push_back("statement " + std::to_string(n)); };
        w->showQuantities = [this](int n) { asked.push_back("quantities " + std::to_string(n)); };
        w->showTextReport = [this] { asked.push_back("text report"); };
        w->showOutputStatePicker = [this] { asked.push_back("states"); };
        // The number of decimals goes into the log entry, so a test can tell which precision
        // reached the hook.
        w->openMargins = [this](CL_Agriculteur& f, int decimals) {
            asked.push_back("margins " + f.Nom + " " + std::to_string(decimals));
        };
        w->openStocks = [this](CL_Agriculteur& f) { asked.push_back("stocks " + f.Nom); };
        w->openItemUse = [this](CL_Agriculteur& f) { asked.push_back("item use " + f.Nom); };
        w->openLabour = [this] { asked.push_back("labour"); };
        w->drawChart = [this](const tarvel::ui::ResultsWindowEditor::Chart& c, int left, int right) {
            charts.push_back(c);
            kinds = {left, right};
        };
    }
    void TearDown() override {
        // The window goes first, while the farm and currencies it works with still exist; left to
        // the fixture's destructor, it would outlive the base class's cleanup.
        w.reset();
        FarmCalculationTest::TearDown();
    }

    std::unique_ptr<TResultatFrm> w;
    CL_SystemeUnite *euro = nullptr, *cfa = nullptr;
    std::vector<std::string> asked;
    std::vector<tarvel::ui::ResultsWindowEditor::Chart> charts;
    // Holds the left and right kinds of the latest chart drawn, whereas charts keeps one entry per
    // drawing.
    std::pair<int, int> kinds;
};

TEST_F(ResultsWindow, OpensOnTheFarmWithItsListOfOutputs) {
    w->openOn(*farm);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Résultats de ") + QString::fromStdString(farm->NomAvecCriteres()));
    EXPECT_EQ(w->editor().Etat, 1);
    EXPECT_TRUE(w->LBSortie->isVisible());
    EXPECT_FALSE(w->GBGraph->isVisible());
    ASSERT_EQ(w->LBSortie->count(), 19);
    EXPECT_EQ(w->LBSortie->item(0)->text(), "SYNTHESE");
    EXPECT_EQ(w->LBSortie->item(18)->text(), " Emploi De...");
    // Setting the captions a second time must leave the last entry as it was, neither lost nor
    // altered.
    w->IniCaption();
    EXPECT_EQ(w->LBSortie->item(18)->text(), " Emploi De...");
    EXPECT_EQ(w->EdMonnaie->text(), "EUR");
    EXPECT_TRUE(w->RBQR->isChecked());
    // The outputs the program does not have yet.
    EXPECT_TRUE(w->RBExcel->isEnabled());
    EXPECT_TRUE(w->RBLongueDuree->isEnabled());
    EXPECT_FALSE(w->BtBnMCarlo->isEnabled());
    // The comparisons are offered on a farm's own results.
    EXPECT_TRUE(w->BtBnComparaison->isEnabled());
}

// Each double click goes to the hook of its output, on the device checked, with the
// precision chosen for the margins.
TEST_F(ResultsWindow, EntriesGoWhereTheDeviceSays) {
    w->openOn(*farm);
    w->LBSortieDblClick(0);
    w->LBSortieDblClick(3);
    w->LBSortieDblClick(13);  // the areas: not yet
    w->RBEcran->click();
    EXPECT_TRUE(w->RBEcran->isChecked());
    EXPECT_FALSE(w->RBQR->isChecked());
    w->LBSortieDblClick(1);
    w->LBSortieDblClick(2);
    w->LBSortieDblClick(8);
    EXPECT_EQ(w->editor().device(), tarvel::output::OutputDevice::Screen);
    // Chosen before entry 7 is opened, since that entry hands the precision to the margins hook:
    // hence "margins Ferme 2" below.
    w->RGPrecision2->click();
    w->LBSortieDblClick(7);
    w->LBSortieDblClick(9);
    w->LBSortieDblClick(15);
    w->LBSortieDblClick(18);
    // Ten double clicks give nine requests, as entry 13 logs nothing. Entries 0 and 3 ran on the
    // initial device; after the switch to the screen, entries 1 and 2 both ask for the text report
    // and entry 8 for quantities 21.
    const std::vector<std::string> expected = {
        "statement 54", "quantities 122", "text report", "text report", "quantities 21",
        "margins Ferme 2", "states", "stocks Ferme", "item use Ferme"};
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(w->decimals(), 2);
    EXPECT_EQ(w->farm(), farm);
}

// The conversion window's OK converts at the activation that follows; closing the
// window puts the currency back.
TEST_F(ResultsWindow, ConversionShowsTheTargetCurrencyUntilClose) {
    w->openOn(*farm);
    // Read before the conversion, to serve as the base for the comparison with the converted copy.
    const float products = farm->Resultat->TotProduit[0];
    w->conversionChoice(true);
    // The choice above does not convert at once; pending events must run before the window holds
    // the converted farm.
    QApplication::processEvents();
    EXPECT_EQ(w->EdMonnaie->text(), "FCFA");
    ASSERT_NE(w->farm(), farm);
    // An exact comparison works here because multiplying a float by 4 changes its exponent and
    // rounds nothing.
    EXPECT_EQ(w->farm()->Resultat->TotProduit[0], 4 * products);
    w->LBSortieDblClick(15);
    EXPECT_EQ(asked.back(), "stocks Ferme");  // the converted copy carries the farm's name

    w->close();
    EXPECT_EQ(SysMonnaie, euro);
    EXPECT_EQ(w->farm(), farm);
    EXPECT_EQ(w->EdMonnaie->text(), "EUR");
}

TEST_F(ResultsWindow, ChartFromTheTwoListsAndItsMessages) {
    w->openOn(*farm);
    w->BtBnCourbeClick();
    EXPECT_TRUE(w->GBGraph->isVisible());
    EXPECT_FALSE(w->LBSortie->isVisible());
    ScriptedDialogs d;
    d.okToEveryMessage();
    // Both lists are still empty, so this must give one message and reach no drawing hook.
    w->BtAfficheClick();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "Aucun El\xE9ment");
    EXPECT_TRUE(charts.empty());

    auto nodes = tarvel::calc::dictionaryTree(programDataSet(), farm, false);
    const CL_Elt* total = nullptr;
    // The element is recognised by address, not by label: its Valeur must point at the farm's own
    // TotProduit array.
    for (const auto& n : nodes)
        if (n.element && n.element->Valeur == farm->Resultat->TotProduit) total = n.element;
    ASSERT_NE(total, nullptr);
    w->editor().addElement(0, *total, "Produits");
    // The same element goes on both sides under different labels, so the label found in
    // charts[0].right proves which list index 1 feeds.
    w->editor().addElement(1, *total, "Produits bis");
    w->RGNatureDHisto->click();
    w->BtAfficheClick();
    ASSERT_EQ(charts.size(), 1u);
    ASSERT_EQ(charts[0].left.size(), 1u);
    ASSERT_EQ(charts[0].right.size(), 1u);
    EXPECT_EQ(charts[0].right[0].label, "Produits bis");
    EXPECT_EQ(charts[0].left[0].values[2], farm->Resultat->TotProduit[2]);
    // The histogram button changed the right side alone: left stays 0 and right becomes 1.
    EXPECT_EQ(kinds, std::make_pair(0, 1));

    // "Courbe" again starts from empty lists; "Standard" brings the list of outputs back.
    w->BtBnCourbeClick();
    EXPECT_EQ(w->editor().LBGauche.Count(), 0);
    EXPECT_EQ(w->editor().LBDroit.Count(), 0);
    w->BtBnStandardClick();
    EXPECT_TRUE(w->LBSortie->isVisible());
    EXPECT_FALSE(w->GBGraph->isVisible());
}

// The farm goes (deleted, or the farm window lets it go): the window closes and keeps
// nothing of it.
TEST_F(ResultsWindow, TheFarmGoingClosesTheWindow) {
    w->openOn(*farm);
    w->conversionChoice(true);
    QApplication::processEvents();
    // Makes sure the conversion really took place; otherwise finding the euro again below would
    // prove nothing.
    ASSERT_EQ(SysMonnaie, cfa);
    // The original farm is passed although the window is showing its converted copy, so the window
    // must still link the two.
    w->letGoOfFarm(*farm);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->farm(), nullptr);
    EXPECT_EQ(SysMonnaie, euro);
    // With no farm left, a double click must be ignored rather than reach a hook.
    w->LBSortieDblClick(0);
    EXPECT_TRUE(asked.empty());
}

}  // namespace

namespace {

// On the spreadsheet device an entry writes its table through the file dialog; a
// cancelled dialog writes nothing and the perennial accounts say they have no table.
TEST_F(ResultsWindow, SpreadsheetDeviceWritesTheEntrysTable) {
    TempFolder folder;
    const std::string path = (folder.path() / "res.csv").string();
    TQuelExcelCSVFrm::setFileName(path);
    bool ok = false;
    // The script captures ok by reference, so one script plays both cases: while ok is false the
    // dialog ends without its OK, and once it is true the file is written.
    TQuelExcelCSVFrm::ScriptedRun = [&ok](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        if (ok) dlg.BtBnOKClick();
    };
    w->openOn(*farm);
    w->RBExcel->click();
    EXPECT_EQ(w->editor().device(), tarvel::output::OutputDevice::Spreadsheet);
    w->LBSortieDblClick(0);  // cancelled
    EXPECT_FALSE(std::filesystem::exists(path));
    ok = true;
    w->LBSortieDblClick(0);
    EXPECT_FALSE(Excel.isOpen());
    const std::string csv = folder.read("res.csv");
    EXPECT_NE(csv.find("Agriculteur;Ferme;\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Valeurs en EUR;\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("   ;MARGE;   ;   ;"), std::string::npos) << csv;
    // On this device the entry writes its table directly, so none of the display hooks is called.
    EXPECT_TRUE(asked.empty());
    {
        ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
        w->LBSortieDblClick(14);  // the perennial accounts
        ASSERT_EQ(dialogs.shown.size(), 1u);
    }
    // A write that fails is told, never taken for a success.
    TQuelExcelCSVFrm::setFileName("/dev/full");
    {
        // On Linux, /dev/full can be opened but refuses written data for lack of space, so the
        // failure comes from writing. The script still presses OK here, as ok remains true.
        ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
        w->LBSortieDblClick(1);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].icon, tarvel::Dialogs::Icon::Error);
    }
    // The shared spreadsheet object must be closed after a failed write too, not just after a
    // successful one.
    EXPECT_FALSE(Excel.isOpen());
    // The script is static and refers to the local ok, so it must be removed before this test
    // returns.
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
}

}  // namespace
