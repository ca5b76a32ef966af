#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "calc/element_binding.h"
#include "core/calc/farm_calculation_fixture.h"
#include "forms/editor_services.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Conversion.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/data_follow.h"
#include "model/dictionary_removals.h"
#include "results/results_window_editor.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "forms/CL_Excel.h"
#include "model/result_lines.h"
#include "farm/long_series.h"

namespace {

using tarvel::output::OutputDevice;
using tarvel::ui::ResultsWindowEditor;
namespace out = tarvel::output;

// A computed wheat farm counted in euros, and a conversion to another currency at
// two units for one, three in the fourth year.
class ResultsWindowEditorTest : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        wheat = activity(V_Culture, "Wheat", 15, 3);
        line(wheat->V_Produit, paille, {0, 3, 1});
        line(wheat->V_Charge, semence, {2, 1, 0});
        cropRow(wheat, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
        euro = new CL_SystemeUnite("EUR", "EUR", "kEUR", 1.0f, 1000.0f);
        cfa = new CL_SystemeUnite("FCFA", "FCFA", "MFCFA", 1.0f, 1000.0f);
        V_SystemeUnite.insNouveau(euro);
        V_SystemeUnite.insNouveau(cfa);
        SysMonnaie = euro;
        conversion = new CL_Conversion(euro, cfa);
        for (float& r : conversion->FVE) r = 2.0f;
        conversion->FVE[3] = 3.0f;
        V_Conversion.insNouveau(conversion);
        ConversionEnCours = conversion;
        tarvel::calc::CalculAgri(*farm);
        for (int y = 0; y < 10; ++y) products[y] = farm->Resultat->TotProduit[y];
    }
    void TearDown() override {
        editor.forget();
        FarmCalculationTest::TearDown();
    }

    // An element of the dictionary bound to the farm with values: the total of products.
    const CL_Elt* productTotal() {
        nodes = tarvel::calc::dictionaryTree(programDataSet(), farm, false);
        for (const auto& n : nodes)
            if (n.element && n.element->Valeur && n.element->Valeur == farm->Resultat->TotProduit) return n.element;
        return nullptr;
    }

    CL_Atelier* wheat = nullptr;
    CL_SystemeUnite *euro = nullptr, *cfa = nullptr;
    CL_Conversion* conversion = nullptr;
    float products[10] = {};
    std::vector<tarvel::calc::DictionaryNode> nodes;
    ResultsWindowEditor editor{tarvel::ui::programEditorServices()};
};

TEST_F(ResultsWindowEditorTest, OpeningSetsTheFarmItsCaptionAndCurrency) {
    ModeResultat = 3;
    editor.open(*farm);
    EXPECT_EQ(ModeResultat, 18);  // from the farm's name: a single farm
    EXPECT_EQ(editor.Etat, 0);
    EXPECT_EQ(editor.caption(), "R\xE9sultats de " + farm->NomAvecCriteres());
    editor.setUp();
    EXPECT_EQ(editor.Etat, 0);
    editor.standard();
    EXPECT_EQ(editor.Etat, 1);
    EXPECT_EQ(editor.currencyName(), "EUR");
    EXPECT_EQ(editor.farm(), farm);
}

// A second conversion converts the farm's own figures again, not the converted copy;
// closing puts back the currency and the farm of before the first one.
TEST_F(ResultsWindowEditorTest, ConversionTwiceIsUndoneOnClose) {
    // An item that counts in the target currency keeps it through the conversion.
    engrais->Systeme = cfa;
    editor.open(*farm);
    editor.setUp();
    editor.standard();

    editor.conversionChoice(true);
    EXPECT_EQ(editor.Etat, 2);
    ASSERT_TRUE(editor.activateAfterConversion());
    EXPECT_EQ(editor.Etat, 1);
    ASSERT_TRUE(editor.converted());
    CL_Agriculteur* first = editor.farm();
    EXPECT_NE(first, farm);
    EXPECT_EQ(first->Resultat->TotProduit[0], 2 * products[0]);
    EXPECT_EQ(first->Resultat->TotProduit[3], 3 * products[3]);
    EXPECT_EQ(SysMonnaie, cfa);
    EXPECT_EQ(editor.currencyName(), "FCFA");

    for (float& r : conversion->FVE) r = 5.0f;
    editor.conversionChoice(true);
    ASSERT_TRUE(editor.activateAfterConversion());
    EXPECT_EQ(editor.farm()->Resultat->TotProduit[0], 5 * products[0]);
    EXPECT_EQ(editor.farm()->Resultat->TotProduit[3], 5 * products[3]);
    EXPECT_EQ(editor.originalFarm(), farm);
    EXPECT_EQ(SysMonnaie, cfa);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(farm->Resultat->TotProduit[y], products[y]) << y;

    editor.close();
    EXPECT_EQ(SysMonnaie, euro);
    EXPECT_EQ(editor.farm(), farm);
    EXPECT_FALSE(editor.converted());
    EXPECT_EQ(editor.currencyName(), "EUR");
    EXPECT_EQ(engrais->Systeme, cfa);
}

// The converted copy's series list names no farm: the long-duration table takes the
// series of the farm converted, never copies of the converted one.
TEST_F(ResultsWindowEditorTest, TheLongDurationTableTakesTheSeriesOfTheFarmConverted) {
    tarvel::farm::CreerSerie(*farm, 20);
    editor.open(*farm);
    editor.setUp();
    editor.standard();
    EXPECT_EQ(editor.longDurationFarm(), farm);
    editor.conversionChoice(true);
    ASSERT_TRUE(editor.activateAfterConversion());
    ASSERT_TRUE(editor.converted());
    ASSERT_NE(editor.farm()->LstSerie, nullptr);
    EXPECT_EQ(editor.longDurationFarm(), farm);
    ASSERT_TRUE(editor.setDevice(OutputDevice::LongDuration));
    EXPECT_EQ(editor.ChoixSortie(1), out::OutputAction{out::ShowLongDuration{121}});
}

TEST_F(ResultsWindowEditorTest, CancelGoesBackAndNoConversionIsTold) {
    editor.open(*farm);
    editor.setUp();
    editor.standard();
    editor.conversionChoice(true);
    editor.activateAfterConversion();
    ASSERT_TRUE(editor.converted());
    // The conversion window's cancel asks for the farm's own figures.
    editor.conversionChoice(false);
    editor.Etat = 2;
    editor.activateAfterConversion();
    EXPECT_EQ(editor.farm(), farm);
    EXPECT_EQ(SysMonnaie, euro);

    ConversionEnCours = nullptr;
    ScriptedDialogs d;
    d.okToEveryMessage();
    editor.conversionChoice(true);
    EXPECT_FALSE(editor.activateAfterConversion());
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "Taux de conversion NON D\xE9" "fini");
    EXPECT_EQ(d.shown[0].caption, "Probl\xE8me");
    EXPECT_EQ(editor.farm(), farm);
    EXPECT_EQ(SysMonnaie, euro);
    EXPECT_EQ(editor.Etat, 1);
}

// Opening the window again, on the same farm, while a conversion is in force reads
// the currency of before it, not the converted one.
TEST_F(ResultsWindowEditorTest, ReopeningUndoesAConversionStillInForce) {
    editor.open(*farm);
    editor.setUp();
    editor.conversionChoice(true);
    editor.activateAfterConversion();
    ASSERT_EQ(SysMonnaie, cfa);
    editor.open(*farm);
    editor.setUp();
    EXPECT_EQ(SysMonnaie, euro);
    EXPECT_EQ(editor.currencyName(), "EUR");
    EXPECT_EQ(editor.farm(), farm);
}

// A file read while the window is open on a converted farm: the farms, the currency and
// the elements picked went with the old data; nothing of them is put back.
TEST_F(ResultsWindowEditorTest, DataReplacedLeavesNothingToPutBack) {
    editor.open(*farm);
    editor.setUp();
    const CL_Elt* total = productTotal();
    ASSERT_NE(total, nullptr);
    editor.addElement(0, *total, "Produits");
    editor.conversionChoice(true);
    ASSERT_TRUE(editor.activateAfterConversion());
    auto* other = new CL_SystemeUnite("USD", "USD", "kUSD", 1.0f, 1000.0f);
    V_SystemeUnite.insNouveau(other);
    ++programDataSet().Generation;
    SysMonnaie = other;
    editor.close();
    EXPECT_EQ(SysMonnaie, other);
    EXPECT_EQ(editor.farm(), nullptr);
    EXPECT_EQ(editor.LBGauche.Count(), 0);
    EXPECT_EQ(editor.ChoixSortie(0), out::OutputAction{out::NoOutput{}});
}

// The step before a command keeps the converted farm, its elements and its currency
// while only records it does not show went, and lets go of them all, the window told,
// once the data were replaced; anything removed makes the comparison's farm lists due.
TEST_F(ResultsWindowEditorTest, TheStepLetsGoOnlyWhenTheDataOrTheFarmWent) {
    struct Case {
        const char* what;
        std::function<void()> move;
        bool kept;
    } cases[] = {
        {"a currency not shown removed",
         [] {
             auto* usd = new CL_SystemeUnite("USD", "USD", "kUSD", 1.0f, 1000.0f);
             V_SystemeUnite.insNouveau(usd);
             ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_SystemeUnite, usd));
         },
         true},
        {"the data replaced", [] { ++programDataSet().Generation; }, false},
    };
    // Told to the window, which outlives a case stopped short.
    auto went = std::make_shared<int>(0);
    editor.recordWent = [went] { ++*went; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SysMonnaie = euro;
        editor.open(*farm);
        editor.setUp();
        const CL_Elt* total = productTotal();
        ASSERT_NE(total, nullptr);
        editor.addElement(0, *total, "Produits");
        editor.conversionChoice(true);
        ASSERT_TRUE(editor.activateAfterConversion());
        editor.farmListDue();
        ASSERT_FALSE(editor.farmListDue());
        *went = 0;
        c.move();
        tarvel::model::followAll(programDataSet());
        EXPECT_EQ(*went, c.kept ? 0 : 1);
        EXPECT_TRUE(editor.farmListDue());
        EXPECT_EQ(editor.converted(), c.kept);
        EXPECT_EQ(editor.originalFarm(), c.kept ? farm : nullptr);
        EXPECT_EQ(editor.farm() != nullptr, c.kept);
        EXPECT_EQ(editor.LBGauche.Count(), c.kept ? 1 : 0);
        editor.close();
        // The currency of before the conversion is put back into the data it came from only.
        EXPECT_EQ(SysMonnaie, c.kept ? euro : cfa);
        editor.forget();
    }
}

TEST_F(ResultsWindowEditorTest, DevicesAndWhatEachEntryGives) {
    EXPECT_EQ(editor.ChoixSortie(0), out::OutputAction{out::NoOutput{}});  // no farm yet
    editor.open(*farm);
    // "+ 10 Ans" on a farm without series gives nothing.
    EXPECT_TRUE(editor.setDevice(OutputDevice::LongDuration));
    EXPECT_EQ(editor.ChoixSortie(1), out::OutputAction{out::NoOutput{}});
    EXPECT_EQ(editor.longDurationFarm(), nullptr);
    ASSERT_TRUE(editor.setDevice(OutputDevice::PrintPreview));
    struct Case {
        OutputDevice device;
        int entry;
        out::OutputAction action;
    };
    const Case cases[] = {
        {OutputDevice::PrintPreview, 0, out::PrintStatement{54}},
        {OutputDevice::PrintPreview, 1, out::PrintStatement{121}},
        {OutputDevice::PrintPreview, 3, out::PrintQuantities{122}},
        {OutputDevice::Screen, 1, out::ShowTextReport{}},
        {OutputDevice::Screen, 2, out::ShowTextReport{}},
        {OutputDevice::Screen, 3, out::PrintQuantities{122}},
        {OutputDevice::Screen, 4, out::PrintStatement{50}},
        {OutputDevice::Screen, 7, out::OpenWindow{out::ResultsWindow::MarginPicker}},
        {OutputDevice::PrintPreview, 9, out::OpenWindow{out::ResultsWindow::OutputStatePicker}},
        {OutputDevice::Screen, 15, out::OpenWindow{out::ResultsWindow::Stocks}},
        {OutputDevice::PrintPreview, 18, out::OpenWindow{out::ResultsWindow::ItemUse}},
        {OutputDevice::PrintPreview, 19, out::NoOutput{}},
        {OutputDevice::Spreadsheet, 0, out::WriteSpreadsheet{out::SpreadsheetTable::EcrireSynthese}},
        {OutputDevice::Spreadsheet, 5, out::WriteSpreadsheet{out::SpreadsheetTable::EcrireBilan}},
        {OutputDevice::Spreadsheet, 14, out::ShowMessage{out::kResultsMessageSection, out::kNoPerennialTableKey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(editor.setDevice(c.device));
        EXPECT_EQ(editor.ChoixSortie(c.entry), c.action);
    }
    // What the program does not produce yet stays out.
    EXPECT_TRUE(ResultsWindowEditor::outputAvailable(out::OpenWindow{out::ResultsWindow::CropAllocation}));
    EXPECT_TRUE(ResultsWindowEditor::outputAvailable(out::WriteSpreadsheet{out::SpreadsheetTable::EcrireBilan}));
    EXPECT_TRUE(ResultsWindowEditor::outputAvailable(out::ShowLongDuration{121}));
    EXPECT_TRUE(ResultsWindowEditor::outputAvailable(out::OpenWindow{out::ResultsWindow::Stocks}));
    EXPECT_TRUE(ResultsWindowEditor::outputAvailable(out::OpenWindow{out::ResultsWindow::CropAllocation}));
    editor.setPrecision(1);
    EXPECT_EQ(editor.NbDecimales, 2);
    editor.setPrecision(0);
    EXPECT_EQ(editor.NbDecimales, 0);
}

TEST_F(ResultsWindowEditorTest, ChartListsRefuseAnEleventhAndSayWhatIsWrong) {
    editor.open(*farm);
    editor.setUp();
    const CL_Elt* total = productTotal();
    ASSERT_NE(total, nullptr);
    ScriptedDialogs d;
    d.okToEveryMessage();
    EXPECT_FALSE(editor.chart());
    for (int i = 0; i < ResultsWindowEditor::kMaxChartElements; ++i) {
        EXPECT_TRUE(editor.addElement(0, *total, "P" + std::to_string(i)));
        EXPECT_TRUE(editor.addElement(1, *total, "P" + std::to_string(i)));
    }
    EXPECT_FALSE(editor.addElement(0, *total, "P10"));
    auto ten = editor.chart();
    ASSERT_TRUE(ten);
    EXPECT_EQ(ten->left.size(), 10u);
    EXPECT_EQ(ten->right.size(), 10u);
    EXPECT_EQ(ten->firstYear, 2020);

    // Lists filled past the picker (an eleventh on either side) are refused at drawing.
    editor.LBDroit.Add("R10", tarvel::platform::Payload::adopt(std::make_unique<CL_Elt>(*total)));
    EXPECT_FALSE(editor.chart());
    editor.LBGauche.Add("L10", tarvel::platform::Payload::adopt(std::make_unique<CL_Elt>(*total)));
    EXPECT_FALSE(editor.chart());
    ASSERT_EQ(d.shown.size(), 3u);
    EXPECT_EQ(d.shown[0].text, "Aucun El\xE9ment");
    EXPECT_EQ(d.shown[1].text, "AXE DROIT Trop d'El\xE9ments(MAX=10)");
    EXPECT_EQ(d.shown[2].text, "AXE GAUCHE Trop d'El\xE9ments(MAX=10)");
    for (const auto& s : d.shown) EXPECT_EQ(s.caption, "Probl\xE8me");

    editor.LBGauche.setItemIndex(3);
    editor.removeSelected(0);
    EXPECT_EQ(editor.LBGauche.Count(), 10);
    EXPECT_EQ(editor.LBGauche.text(3), "P4");
    editor.LBGauche.setItemIndex(-1);
    editor.removeSelected(0);  // none selected: nothing
    EXPECT_EQ(editor.LBGauche.Count(), 10);
    editor.removeAll(1);
    EXPECT_EQ(editor.LBDroit.Count(), 0);
}

// The lists keep copies: the dictionary rebuilt (its elements freed) and the farm
// converted, the chart draws the figures of the farm shown.
TEST_F(ResultsWindowEditorTest, ChartValuesFollowTheFarmShownNotTheDictionary) {
    editor.open(*farm);
    editor.setUp();
    const CL_Elt* total = productTotal();
    ASSERT_NE(total, nullptr);
    editor.addElement(0, *total, "Produits");
    nodes.clear();
    tarvel::calc::dictionaryTree(programDataSet(), farm, false);

    auto before = editor.chart();
    ASSERT_TRUE(before);
    ASSERT_EQ(before->left.size(), 1u);
    EXPECT_EQ(before->left[0].label, "Produits");
    for (int y = 0; y < 10; ++y) EXPECT_EQ(before->left[0].values[y], products[y]) << y;

    editor.conversionChoice(true);
    ASSERT_TRUE(editor.activateAfterConversion());
    auto after = editor.chart();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->left[0].values[0], 2 * products[0]);
    EXPECT_EQ(after->left[0].values[3], 3 * products[3]);
}

TEST_F(ResultsWindowEditorTest, OutputStatesGoUnderEtatsByCategory) {
    auto* cat = category(V_CatEtatSortie, "Mes etats");
    auto* other = category(V_CatEtatSortie, "Autres");
    auto state = [](CL_Categorie* c, const std::string& name) {
        auto* s = new CL_EtatSortie;
        s->Nom = name;
        s->Categorie = c;
        s->NoCategorie = c->No;
        V_EtatSortie.insNouveau(s);
        return s;
    };
    CL_EtatSortie* a = state(cat, "Marges");
    state(other, "Bilan court");
    CL_EtatSortie* c = state(cat, "Charges");
    tarvel::platform::TreeModel tree;
    ResultsWindowEditor::addStates(programDataSet(), tree);
    ASSERT_EQ(tree.TopCount(), 1);
    tarvel::platform::TreeNode* root = tree.Top(0);
    EXPECT_EQ(root->Text(), "Etats");
    ASSERT_EQ(root->Count(), 2);
    tarvel::platform::TreeNode* mine = root->Item(0);
    EXPECT_EQ(mine->Text(), "Mes etats");
    ASSERT_EQ(mine->Count(), 2);
    const CL_Elt* first = mine->Item(0)->Objects<CL_Elt>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Nature, 20);
    EXPECT_EQ(first->No, a->No);
    EXPECT_EQ(first->EtatSortie, a);
    EXPECT_EQ(mine->Item(1)->Objects<CL_Elt>()->EtatSortie, c);
    EXPECT_EQ(root->Item(1)->Count(), 1);
}

}  // namespace

namespace {

// The account table is written from the accounts worked out again, not from what the
// record holds when it is asked for.
TEST_F(ResultsWindowEditorTest, SpreadsheetTableOfTheFarmShownWithItsAccountsRecomputed) {
    TempFolder folder;
    const std::string path = (folder.path() / "res.csv").string();
    CL_Excel excel;
    excel.dateTime = [] { return std::string("D"); };
    ASSERT_TRUE(excel.Ouvrir(path, true));
    EXPECT_FALSE(editor.writeTable(out::SpreadsheetTable::EcrireCompteResultat, excel));  // no farm yet
    editor.open(*farm);
    float* result = incomeStatementLine(*farm->Resultat, 23);
    ASSERT_NE(result, nullptr);
    float computed[10];
    std::copy(result, result + 10, computed);
    ASSERT_FALSE(std::all_of(computed, computed + 10, [](float v) { return v == 0; }));
    std::fill(result, result + 10, 0.0f);
    EXPECT_TRUE(editor.writeTable(out::SpreadsheetTable::EcrireCompteResultat, excel));
    ASSERT_TRUE(excel.Fermer());
    const std::string csv = folder.read("res.csv");
    ASSERT_EQ(csv.rfind("\n\n\nD;\n\nAgriculteur;" + farm->Nom + ";\n", 0), 0u) << csv;
    std::string row = "Resultat;";
    for (float v : computed) row += CL_Excel::fixed(v, 2, 8) + ";";
    EXPECT_TRUE(csv.ends_with(row + "\n")) << csv;
    EXPECT_TRUE(std::equal(computed, computed + 10, result));
}

}  // namespace
