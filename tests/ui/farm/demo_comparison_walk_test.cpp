#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "calc/element_binding.h"
#include "calc/farm_calculation.h"
#include "dico/TTVDicoFrm.h"
#include "forms/CL_Excel.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/DataSet.h"
#include "output/TResGraphFrm.h"
#include "print_service.h"
#include "qt/qt_text.h"
#include "results/TLBCompAgriFrm.h"
#include "results/TResultatFrm.h"
#include "results/TTVChoixCompFrm.h"
#include "states/TGereEtatFrm.h"
#include "ui/farm/demo_session.h"

namespace {

// The texts drawn on every page of a document.
std::string textsOf(const tarvel::platform::PrintDocument& doc) {
    std::string out;
    for (const auto& page : doc.pages)
        for (const auto& command : page.commands())
            if (const auto* t = std::get_if<tarvel::platform::TextCommand>(&command)) out += t->text + "\n";
    return out;
}

// The series node of the demonstration's series "Blé et orge".
tarvel::platform::TreeNode* seriesNode(TTVChoixCompFrm& tree) {
    for (int i = 0; i < tree.TV.TopCount(); ++i)
        for (int k = 0; k < tree.TV.Top(i)->Count(); ++k)
            if (tree.TV.Top(i)->Item(k)->Text() == "Bl\xE9 et orge") return tree.TV.Top(i)->Item(k);
    return nullptr;
}

// A leaf of the dictionary whose element has figures for the farm.
tarvel::platform::TreeNode* figuredLeaf(tarvel::platform::TreeNode* node) {
    for (int i = 0; node && i < node->Count(); ++i) {
        tarvel::platform::TreeNode* child = node->Item(i);
        if (!child->HasChildren()) {
            const CL_Elt* e = child->Objects<CL_Elt>();
            if (e && e->Nature != 20 && e->Valeur)
                for (int y = 0; y < 10; ++y)
                    if (e->Valeur[y] != 0) return child;
        } else if (auto* found = figuredLeaf(child)) {
            return found;
        }
    }
    return nullptr;
}

// "COMPARAISON" of the farm window: the three cereal farms compared by the
// demonstration's series, into the spreadsheet file, then printed.
TEST_F(DemoFileSession, ThreeFarmsComparedByASeriesToTheSpreadsheetAndPrinted) {
    ScriptedDialogs d;
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    CL_Agriculteur* moulin = entry->farm();
    QAction* item = entry->menuItem("Comparaison");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results->isVisible());
    EXPECT_EQ(results->farm(), moulin);
    EXPECT_TRUE(results->GBComparaison->isVisible());
    EXPECT_TRUE(results->RGUnOuEnsembleUn->isChecked());
    EXPECT_EQ(window<TTVDicoFrm>()->Mode, 125);
    EXPECT_TRUE(window<TTVDicoFrm>()->isVisible());
    auto* farms = window<TLBCompAgriFrm>();
    ASSERT_TRUE(farms->isVisible());
    ASSERT_EQ(farms->list().Count(), 3);
    // The first set-up of the run ticked every farm: the refill of the list keeps them.
    EXPECT_EQ(farms->list().CheckedCount(), 3);
    // The order of the list is the order of the rows.
    const std::vector<std::string> names{"Ferme du Moulin", "GAEC des Pr\xE9s", "Ferme des Saules"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(farms->list().text(i), names[i]);

    // "Une Série": the series tree instead of the dictionary.
    results->RGUnOuEnsembleSerie->click();
    auto* tree = window<TTVChoixCompFrm>();
    ASSERT_TRUE(tree->isVisible());
    EXPECT_FALSE(window<TTVDicoFrm>()->isVisible());
    // Closed by the user, it comes back at a click on "Une Série", chosen already.
    tree->hide();
    results->RGUnOuEnsembleSerie->click();
    ASSERT_TRUE(tree->isVisible());
    tarvel::platform::TreeNode* node = seriesNode(*tree);
    ASSERT_NE(node, nullptr);

    results->RBExcel->click();
    const std::string csv = path("comparaison.csv");
    TQuelExcelCSVFrm::setFileName(csv);
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    tree->TV.setSelected(node);
    tree->TVDblClick();
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    EXPECT_FALSE(Excel.isOpen());
    std::ifstream in(csv, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    ASSERT_NE(written.find("Bl\xE9 et orge"), std::string::npos) << written;
    // Per element a title, then the three farms in the order of the list.
    size_t at = 0;
    for (int element = 0; element < 2; ++element)
        for (const std::string& name : names) {
            const size_t found = written.find(";" + name + ";", at);
            ASSERT_NE(found, std::string::npos) << element << " " << name << "\n" << written;
            at = found + 1;
        }
    // The farm shown is the one shown before, with its own results.
    EXPECT_EQ(results->farm(), moulin);
    ASSERT_NE(moulin->Resultat, nullptr);

    // On the printer: one preview headed "Comparaison" with the three farms' rows.
    tarvel::platform::RecordingPrintService printed;
    tarvel::platform::setPrintService(&printed);
    results->RBQR->click();
    tree->TV.setSelected(seriesNode(*tree));
    tree->TVDblClick();
    tarvel::platform::setPrintService(nullptr);
    ASSERT_EQ(printed.previewed.size(), 1u);
    const std::string texts = textsOf(printed.previewed[0]);
    EXPECT_NE(texts.find("Comparaison"), std::string::npos) << texts;
    for (const std::string& name : names) EXPECT_NE(texts.find(name), std::string::npos) << name;

    // "[...]": the tree goes and the series manager opens.
    tarvel::platform::TreeNode* newSeries = node->Parent()->Item(node->Parent()->Count() - 1);
    ASSERT_EQ(newSeries->Text(), "[...]");
    tree->TV.setSelected(newSeries);
    tree->TVDblClick();
    EXPECT_FALSE(tree->isVisible());
    EXPECT_TRUE(window<TGereComparaisonFrm>()->isVisible());
    window<TGereComparaisonFrm>()->close();
    EXPECT_TRUE(d.shown.empty());
}

// "Comparaison" of the results window: one element over two farms goes to the chart;
// one farm alone is refused.
TEST_F(DemoFileSession, OneElementOverTwoFarmsIsCharted) {
    ScriptedDialogs d;
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    CL_Agriculteur* moulin = entry->farm();
    entry->menuItem("RESULTATS")->trigger();
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results->BtBnComparaison->isEnabled());
    results->BtBnComparaison->click();
    EXPECT_TRUE(results->GBComparaison->isVisible());
    auto* farms = window<TLBCompAgriFrm>();
    ASSERT_TRUE(farms->isVisible());
    // The first set-up ticks every farm; the user keeps the first two.
    ASSERT_EQ(farms->list().CheckedCount(), 3);
    farms->list().setChecked(2, false);
    auto* dico = window<TTVDicoFrm>();
    ASSERT_TRUE(dico->isVisible());
    ASSERT_EQ(dico->Mode, 125);
    tarvel::platform::TreeNode* leaf = nullptr;
    for (int i = 0; !leaf && i < dico->TV.TopCount(); ++i) leaf = figuredLeaf(dico->TV.Top(i));
    ASSERT_NE(leaf, nullptr);
    const CL_Elt picked(*leaf->Objects<CL_Elt>());
    std::array<float, 10> moulinValues{};
    std::copy(picked.Valeur, picked.Valeur + 10, moulinValues.begin());

    dico->TV.setSelected(leaf);
    dico->TVDblClick();
    auto* chart = window<TResGraphFrm>();
    ASSERT_TRUE(chart->isVisible());
    ASSERT_EQ(chart->LBGauche.size(), 2u);
    EXPECT_TRUE(chart->LBDroit.empty());
    EXPECT_EQ(chart->LBGauche[0].label, "Ferme du Moulin");
    EXPECT_EQ(chart->LBGauche[1].label, "GAEC des Pr\xE9s");
    EXPECT_EQ(chart->LBGauche[0].values, moulinValues);
    EXPECT_EQ(chart->An0, moulin->DefSim->An_0);
    EXPECT_FALSE(chart->windowTitle().isEmpty());
    EXPECT_FALSE(chart->BtBnSupA->isEnabled());
    EXPECT_EQ(results->farm(), moulin);
    // What is drawn is what was asked.
    ASSERT_EQ(chart->input().left.series.size(), 2u);
    EXPECT_EQ(chart->input().left.series[0].values, moulinValues);

    // Another element while the chart is open: the chart draws it, with its own scale.
    tarvel::platform::TreeNode* other = nullptr;
    for (int i = dico->TV.TopCount() - 1; !other && i >= 0; --i) {
        other = figuredLeaf(dico->TV.Top(i));
        if (other && std::equal(moulinValues.begin(), moulinValues.end(), other->Objects<CL_Elt>()->Valeur))
            other = nullptr;
    }
    ASSERT_NE(other, nullptr);
    std::array<float, 10> otherValues{};
    std::copy(other->Objects<CL_Elt>()->Valeur, other->Objects<CL_Elt>()->Valeur + 10, otherValues.begin());
    dico->TV.setSelected(other);
    dico->TVDblClick();
    ASSERT_TRUE(chart->isVisible());
    ASSERT_EQ(chart->input().left.series.size(), 2u);
    EXPECT_EQ(chart->input().left.series[0].values, otherValues);
    EXPECT_EQ(chart->input().left.scale.maxText, tarvel::output::axisScaleOf(chart->LBGauche).maxText);
    EXPECT_EQ(tarvel::qt::fromQString(chart->EditMaxG->text()).text, chart->input().left.scale.maxText);
    chart->close();

    // One farm alone: refused with its message, nothing drawn.
    farms->BtBnAucun->click();
    farms->list().setChecked(0, true);
    d.then(tarvel::Dialogs::Answer::Ok);
    // The dictionary was filled again for the farm shown.
    leaf = nullptr;
    for (int i = 0; !leaf && i < dico->TV.TopCount(); ++i) leaf = figuredLeaf(dico->TV.Top(i));
    ASSERT_NE(leaf, nullptr);
    dico->TV.setSelected(leaf);
    dico->TVDblClick();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "Pas d'autre Agriculteur S\xE9lectionn\xE9)");
    EXPECT_EQ(d.shown[0].caption, "Probl\xE8me");
    EXPECT_FALSE(chart->isVisible());
}

// On the results of a set the comparisons are not offered.
TEST_F(DemoFileSession, ComparisonIsDisabledOnTheResultsOfASet) {
    ScriptedDialogs d;
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    entry->menuItem("RESULTATS")->trigger();
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results->BtBnComparaison->isEnabled());
    programDataSet().ModeResultat = 3;
    results->editor().Etat = 0;
    results->FormActivate();
    EXPECT_FALSE(results->BtBnComparaison->isEnabled());
    programDataSet().ModeResultat = 18;
}

}  // namespace
