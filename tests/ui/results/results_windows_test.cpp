#include <gtest/gtest.h>

#include "forms/editor_services.h"
#include "support/qt_test_app.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "core/calc/farm_calculation_fixture.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "forms/CL_Excel.h"
#include "calc/currency_conversion.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Elt.h"
#include "model/CL_PolStock.h"
#include "model/CL_Troupeau.h"
#include "model/data_follow.h"
#include "model/dictionary_removals.h"
#include "print_service.h"
#include "results/TAssolFrm.h"
#include "results/TLesStocksFrm.h"
#include "results/results_windows.h"
#include "shell/window_registry.h"
#include "support/scripted_dialogs.h"

namespace {

// A farm growing wheat on two lines and keeping a herd of cows that sells some.
class ResultsWindows : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        wheat = activity(V_Culture, "Wheat", 15, 3);
        line(wheat->V_Produit, paille, {0, 3, 1});
        line(wheat->V_Charge, semence, {2, 1, 0});
        cropRow(wheat, {10, 10, 0, 0, 0, 0, 0, 0, 0, 0});
        cropRow(wheat, {0, 4, 6, 0, 0, 0, 0, 0, 0, 0});
        auto* cows = category(V_CatBestiaux, "Cows");
        auto* herd = new CL_Troupeau;
        herd->CatBestiaux = cows;
        auto* inv = new CL_InvAni;
        auto* cow = new CL_Bestiaux;
        cow->Nom = "Cow";
        V_Bestiaux.insNouveau(cow);
        inv->Animal = cow;
        inv->valVente[1] = 700;
        herd->LesInvAni.insNouveau(inv);
        farm->LesTroupeaux.add(herd);
        tarvel::calc::CalculAgri(*farm);
        list.marginsWindow = &margins;
    }
    void TearDown() override {
        list.close();
        margins.close();
        FarmCalculationTest::TearDown();
    }

    static std::filesystem::path tempDir() {
        auto dir = std::filesystem::temp_directory_path() / ("tarvel_results_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }
    static std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    static std::vector<std::string> column0(const tarvel::platform::GridModel& g) {
        std::vector<std::string> v;
        for (int r = 0; r < g.RowCount(); ++r) v.push_back(g.Cells(0, r));
        return v;
    }

    CL_Atelier* wheat = nullptr;
    TAgriAtelierMargeFrm margins;
    TLBMargeFrm list;
};

TEST_F(ResultsWindows, CheckListAllNoneAndOk) {
    tarvel::ui::FarmActivityChoice choice{tarvel::ui::programEditorServices()};
    choice.fill(farm);
    ASSERT_EQ(choice.list().Count(), 2);
    EXPECT_EQ(choice.list().text(0), "Wheat");
    EXPECT_EQ(choice.list().text(1), "Cows");
    EXPECT_EQ(choice.list().CheckedCount(), 0);
    choice.tickAll(true);
    EXPECT_EQ(choice.ticked().size(), 2u);
    choice.tickAll(false);
    EXPECT_TRUE(choice.ticked().empty());
    choice.list().setChecked(1, true);
    auto q = choice.quantities();
    ASSERT_TRUE(q);
    // The herd alone: its sale at a price of 1.
    ASSERT_EQ(q->Produits.Nbelt, 1);
    EXPECT_EQ(q->Produits[0]->Item->Nom, "Cow");
    EXPECT_EQ(q->Charges.Nbelt, 0);
    // Without a farm nothing is listed or computed.
    choice.fill(nullptr);
    EXPECT_EQ(choice.list().Count(), 0);
    EXPECT_FALSE(choice.quantities());
}

// An activity of the list deleted after the farm's rows left it (the farm window
// gives a stored row another activity at once) is ticked no more; the herd's entry,
// the list's own, stays.
TEST_F(ResultsWindows, AnActivityDeletedSinceTheFillIsLeftOut) {
    tarvel::ui::FarmActivityChoice choice{tarvel::ui::programEditorServices()};
    choice.fill(farm);
    choice.tickAll(true);
    CL_Atelier* barley = activity(V_Culture, "Barley", 15, 3);
    for (CL_Valeur* row : farm->Assolement) row->Atelier = barley;
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Culture, wheat));
    const std::vector<const CL_Atelier*> ticked = choice.ticked();
    ASSERT_EQ(ticked.size(), 1u);
    EXPECT_EQ(ticked[0]->Nom, "Cows");
    ASSERT_TRUE(choice.quantities());
}

TEST_F(ResultsWindows, OkShowsTheMarginsOfTheTickedActivities) {
    list.openFor(farm, 2);
    EXPECT_TRUE(list.isVisible());
    ASSERT_EQ(list.choice().list().Count(), 2);
    list.BtBnTous->click();
    EXPECT_EQ(list.choice().list().CheckedCount(), 2);
    list.BtBnAucun->click();
    EXPECT_EQ(list.choice().list().CheckedCount(), 0);
    list.choice().list().userSetChecked(0, true);
    list.BtBnOk->click();

    ASSERT_TRUE(margins.isVisible());
    EXPECT_EQ(margins.LabNomAtelier->text(), "Atelier :   Wheat");
    const auto& g = margins.Grille;
    EXPECT_EQ(column0(g), (std::vector<std::string>{"", "Produits", "Paille", "L_TotProd", "Charges", "Intrants",
                                                    "L_TotCharge", "", "Marge"}));
    EXPECT_EQ(g.Cells(1, 0), "  2020");
    EXPECT_EQ(g.Cells(1, 2), "900.00");  // 30 x 30, two decimals asked
    EXPECT_EQ(g.Cells(1, 5), "1 900.00");  // 38 x 50
    EXPECT_EQ(g.ColWidths(0), 128);

    margins.BtSyntDetail->click();
    EXPECT_FALSE(margins.view().detailShown());
    EXPECT_EQ(g.RowCount(), 7);
    EXPECT_EQ(g.Cells(1, 2), "900");
    EXPECT_EQ(margins.BtSyntDetail->text(), "L_Detail");
    margins.BtSyntDetail->click();
    EXPECT_TRUE(margins.view().detailShown());
    EXPECT_EQ(margins.BtSyntDetail->text(), "L_Synthese");

    // A second OK with other ticks replaces what the window showed.
    list.choice().list().userSetChecked(1, true);
    list.BtBnOk->click();
    EXPECT_EQ(margins.LabNomAtelier->text(), "Atelier :   Wheat + Cows");
    EXPECT_EQ(margins.Grille.Cells(0, 3), "Cow");

    const std::string path = (tempDir() / "marges.csv").string();
    TQuelExcelCSVFrm::setFileName(path);
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    margins.BtBnExcelClick();
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    EXPECT_FALSE(Excel.isOpen());
    const std::string csv = readFile(path);
    EXPECT_NE(csv.find("Marge\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Cow;0.00;700;"), std::string::npos) << csv;

    tarvel::platform::RecordingPrintService printer;
    tarvel::platform::setPrintService(&printer);
    margins.BtBnImpClick();
    tarvel::platform::setPrintService(nullptr);
    EXPECT_EQ(printer.previewed.size(), 1u);
    std::filesystem::remove_all(tempDir());

    // Closing frees the quantities; closing the list frees its herd entries.
    margins.close();
    EXPECT_EQ(margins.view().quantities(), nullptr);
    list.close();
    EXPECT_EQ(list.choice().list().Count(), 0);
}

TEST_F(ResultsWindows, ItemUseTableOfACharge) {
    TQuiUtiliseFrm window;
    window.openFor(farm);
    // The tree of charges: the category, its charges and the "[...]" entries.
    tarvel::platform::TreeNode* category = window.TVItems.GetFirstNode();
    ASSERT_NE(category, nullptr);
    EXPECT_FALSE(window.editor().chooseNode(category));
    ASSERT_EQ(window.LbAnItems.Count(), 10);
    EXPECT_EQ(window.LbAnItems.text(0), "2020");
    // Nothing chosen: the table holds its titles and an empty total.
    EXPECT_EQ(window.SGGrid.RowCount(), 2);
    EXPECT_EQ(window.SGGrid.Cells(2, 0), "Surface");

    tarvel::platform::TreeNode* seed = nullptr;
    for (int i = 0; i < category->Count(); ++i)
        if (category->Item(i)->Text() == "Semence") seed = category->Item(i);
    ASSERT_NE(seed, nullptr);
    window.TVItems.userSelect(seed);
    EXPECT_EQ(window.EdItem->text(), "Semence");
    window.LbAnItems.userSelect(1);
    EXPECT_EQ(window.EdAn->text(), "2021");
    window.BtBnOk->click();
    // 10 ha x 1, and 4 ha x 1 + the next year's 6 ha x 2.
    ASSERT_EQ(window.SGGrid.RowCount(), 4);
    EXPECT_EQ(window.SGGrid.Cells(1, 1), "Wheat");
    EXPECT_EQ(window.SGGrid.Cells(7, 1), "10.00");
    EXPECT_EQ(window.SGGrid.Cells(7, 2), "16.00");
    EXPECT_EQ(window.SGGrid.Cells(7, 3), "26.00");
    // The choice stays for the next opening.
    window.openFor(farm);
    EXPECT_EQ(window.SGGrid.Cells(7, 3), "26.00");
    window.close();
}

// The step before a command keeps the farm, the charge and the uses of the item-use
// table while only records it does not show went, and lets go of them all once the
// data were replaced.
TEST_F(ResultsWindows, TheItemUseTableLetsGoOnlyOfDataReplaced) {
    tarvel::ui::ItemUseEditor editor(programDataSet());
    editor.setFarm(farm);
    editor.chooseItem(semence);
    editor.chooseYear(1);
    ASSERT_TRUE(editor.calculate());
    ASSERT_FALSE(editor.uses().empty());
    auto* unused = new CL_Categorie("Vide", 0);
    V_CatCharge.insNouveau(unused);
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_CatCharge, unused));
    tarvel::model::followAll(programDataSet());
    EXPECT_EQ(editor.farm(), farm);
    EXPECT_EQ(editor.item(), semence);
    EXPECT_FALSE(editor.uses().empty());

    ++programDataSet().Generation;
    tarvel::model::followAll(programDataSet());
    EXPECT_EQ(editor.farm(), nullptr);
    EXPECT_EQ(editor.item(), nullptr);
    EXPECT_TRUE(editor.uses().empty());
    EXPECT_FALSE(editor.calculate());
}

// Half of the straw goes into store, 20 at most, written down by a tenth: 30 x 0.9 = 27
// a unit stored. Straw of 2020 to 2023: 30, 52, 32 and 6.
class StockAndFarmTables : public ResultsWindows {
protected:
    void SetUp() override {
        ResultsWindows::SetUp();
        auto* policy = new CL_PolStock;
        policy->Item = paille;
        policy->NoItem = paille->No;
        policy->PcentStock = 50;
        policy->MaxiStockable = 20;
        policy->Prix = 100;
        policy->PcentDecote = 10;
        farm->LesPolitiquesStockage.ins(policy);
        windows.make<TLesStocksFrm>("LesStocksFrm");
    }
    void TearDown() override {
        windows.clear();
        ResultsWindows::TearDown();
    }
    static std::vector<std::string> row(const tarvel::platform::GridModel& g, int r) {
        std::vector<std::string> v;
        for (int c = 0; c < g.ColCount(); ++c) v.push_back(g.Cells(c, r));
        return v;
    }
    tarvel::ui::WindowRegistry windows;
};

TEST_F(StockAndFarmTables, StockTableOfTheFarmComputedAnew) {
    tarvel::ui::openStockTable(windows, *farm);
    TLesStocksFrm* window = windows.find<TLesStocksFrm>();
    ASSERT_TRUE(window->isVisible());
    const auto& g = window->Grille0;
    ASSERT_EQ(g.ColCount(), 11);
    ASSERT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.Cells(1, 0), "  2020");
    EXPECT_EQ(g.Cells(10, 0), "  2029");
    EXPECT_EQ(row(g, 1), (std::vector<std::string>{"Paille", "", "405", "540", "432", "81", "", "", "", "", ""}));
    EXPECT_EQ(row(g, 2), (std::vector<std::string>{"Total", "", "405", "540", "432", "81", "", "", "", "", ""}));
    EXPECT_EQ(g.ColWidths(0), 128);
    EXPECT_EQ(g.ColWidths(1), 64);

    window->RGPrecision2->click();
    EXPECT_EQ(g.Cells(3, 1), "540.00");
    window->RGPrecision0->click();
    EXPECT_EQ(g.Cells(3, 1), "540");

    // Without its policy the farm stores nothing: the total alone, empty.
    farm->LesPolitiquesStockage.purge();
    tarvel::ui::openStockTable(windows, *farm);
    ASSERT_EQ(g.RowCount(), 2);
    EXPECT_EQ(row(g, 1), (std::vector<std::string>{"Total", "", "", "", "", "", "", "", "", "", ""}));

    // Once the data are replaced (a file read), the farm is no longer read.
    DataSet read;
    programDataSet().exchangeData(read);
    window->RGPrecision2->click();
    EXPECT_EQ(window->shownFarm(), nullptr);
    EXPECT_EQ(g.Cells(0, 1), "");
    window->close();
}

// The crop allocation of the farm: two wheat rows and a planting whose yearly areas
// "Dico" of the area sections works out again from its years.
class CropAllocationWindow : public ResultsWindows {
protected:
    void SetUp() override {
        ResultsWindows::SetUp();
        auto* orchard = new CL_Verger;
        orchard->Atelier = wheat;
        orchard->Surface = 1.5f;
        orchard->AnPlant = 2021;
        orchard->AnArr = 2023;
        farm->LesPerennes.ins(orchard);
        windows.make<TAssolFrm>("AssolFrm");
    }
    void TearDown() override {
        windows.clear();
        ResultsWindows::TearDown();
    }
    static std::vector<std::string> firstYears(const tarvel::platform::GridModel& g, int r) {
        return {g.Cells(0, r), g.Cells(1, r), g.Cells(2, r), g.Cells(3, r), g.Cells(4, r)};
    }
    tarvel::ui::WindowRegistry windows;
};

TEST_F(CropAllocationWindow, AreaTableShowsTheBlocksWithTwoDecimalsFirst) {
    tarvel::ui::openAreaTable(windows, *farm);
    TAssolFrm* window = windows.find<TAssolFrm>();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Assolement"));
    EXPECT_TRUE(window->RGPrecision2->isChecked());
    const auto& g = window->Grille0;
    ASSERT_EQ(g.ColCount(), 11);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.ColWidths(0), 128);
    EXPECT_EQ(g.ColWidths(10), 64);
    EXPECT_EQ(g.Cells(1, 0), "  2020");
    EXPECT_EQ(column0(g), (std::vector<std::string>{"", "Cultures", "Wheat", "Wheat", "Total cultures",
                                                    "P\xe9rennes", "Wheat", "Total p\xe9rennes", "Surface totale", "",
                                                    ""}));
    EXPECT_EQ(firstYears(g, 4), (std::vector<std::string>{"Total cultures", "10.00", "14.00", "6.00", " "}));
    EXPECT_EQ(firstYears(g, 6), (std::vector<std::string>{"Wheat", " ", "1.50", "1.50", " "}));
    EXPECT_EQ(firstYears(g, 8), (std::vector<std::string>{"Surface totale", "10.00", "15.50", "7.50", " "}));
    for (int j = 0; j < 10; ++j) EXPECT_EQ(farm->LesPerennes[0]->Phase[j], -1);

    window->RGPrecision0->click();
    EXPECT_EQ(firstYears(g, 8), (std::vector<std::string>{"Surface totale", "10", "16", "8", " "}));
    window->RGPrecision2->click();
    EXPECT_EQ(g.Cells(2, 8), "15.50");

    // The results window's entry shows the farm as it stands, its plantings untouched.
    farm->LesPerennes[0]->SurfaceAn[0] = 4;
    tarvel::ui::openCropAllocation(windows, *farm);
    EXPECT_EQ(g.Cells(1, 6), "4.00");

    // Once the data are replaced (a file read), the farm is no longer read.
    DataSet read;
    programDataSet().exchangeData(read);
    window->RGPrecision0->click();
    EXPECT_EQ(window->shownFarm(), nullptr);
    EXPECT_EQ(g.Cells(0, 1), "");
    window->close();
}

TEST_F(StockAndFarmTables, FarmTableForSpreadsheets) {
    const std::string path = (tempDir() / "agri.csv").string();
    TQuelExcelCSVFrm::setFileName(path);
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    delete farm->Resultat;  // computed anew before it is written
    farm->Resultat = nullptr;
    tarvel::ui::sendFarmTable(*farm);
    EXPECT_FALSE(Excel.isOpen());
    const std::string csv = readFile(path);
    EXPECT_EQ(csv.rfind("NoAgri;NomAgri;N\xb0Variante;", 0), 0u) << csv;
    // The straw's value: 15 of the 30 of 2020 sold at 30, then 32 of 52 and the 15 stored
    // the year before, and so on.
    const size_t straw = csv.find("\r\n0;  Ferme; 0;   0;  0;   0;   0;   0;   1;Paille;");
    ASSERT_NE(straw, std::string::npos) << csv;
    const std::string line = csv.substr(straw + 2, csv.find("\r\n", straw + 2) - straw - 2);
    EXPECT_TRUE(line.ends_with(";Poste[0];450.00;1410.00;1080.00;570.00; 90.00;  0.00;  0.00;  0.00;  0.00;  0.00;"))
        << line;
    std::filesystem::remove_all(tempDir());

    // A write that fails is told, never taken for a success.
    TQuelExcelCSVFrm::setFileName("/dev/full");
    {
        ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
        tarvel::ui::sendFarmTable(*farm);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].icon, tarvel::Dialogs::Icon::Error);
    }
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    EXPECT_FALSE(Excel.isOpen());
}

// "Tableur" while the results show a converted copy: the copy is written as it stands
// (not computed again into the base currency), and the dictionary is bound back to the
// farm afterwards, so that the copy can go.
TEST_F(StockAndFarmTables, ConvertedFarmTableIsWrittenAsConverted) {
    const std::string path = (tempDir() / "converted.csv").string();
    TQuelExcelCSVFrm::setFileName(path);
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    tarvel::calc::CalculAgri(*farm);
    auto copy = std::make_unique<CL_Agriculteur>(*farm);
    copy->Resultat = new CL_AgriRes(*farm->Resultat);
    tarvel::calc::ConversionRates twice;
    for (float& r : twice) r = 2.0f;
    tarvel::calc::ConvertirRes(*copy->Resultat, twice, nullptr);
    tarvel::ui::writeShownFarmTable(*copy, farm);
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    EXPECT_FALSE(Excel.isOpen());
    const std::string csv = readFile(path);
    const size_t straw = csv.find("\r\n0;  Ferme; 0;   0;  0;   0;   0;   0;   1;Paille;");
    ASSERT_NE(straw, std::string::npos) << csv;
    const std::string line = csv.substr(straw + 2, csv.find("\r\n", straw + 2) - straw - 2);
    EXPECT_TRUE(line.ends_with(";Poste[0];900.00;2820.00;2160.00;1140.00;180.00;  0.00;  0.00;  0.00;  0.00;  0.00;"))
        << line;
    copy.reset();
    // Every element reads the farm's own figures again, none the copy that went.
    float sum = 0;
    for (CL_Elt* e : V_Elt)
        if (e && e->Valeur) sum += e->Valeur[1];
    EXPECT_NE(sum, 0.0f);
    std::filesystem::remove_all(tempDir());
}

}  // namespace

