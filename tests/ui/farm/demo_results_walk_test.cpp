#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "activity/TTravCalFrm.h"
#include "dico/TTVDicoFrm.h"
#include "forms/CL_Excel.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Conversion.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "output/TConversionFrm.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "output/TResGraphFrm.h"
#include "results/TAssolFrm.h"
#include "results/TLesStocksFrm.h"
#include "output/statement.h"
#include "print_service.h"
#include "qt/beside_keeper.h"
#include "qt/qt_print_service.h"
#include "results/TQRSortieValFrm.h"
#include "results/TResultatFrm.h"
#include "results/TSortieEcranFrm.h"
#include "results/TTVChoixEtatFrm.h"
#include "results/results_windows.h"
#include "ui/farm/demo_session.h"

namespace {

// The first leaf of the dictionary tree whose element has figures in the farm's results.
tarvel::platform::TreeNode* firstFiguredLeaf(tarvel::platform::TreeModel& tree, tarvel::platform::TreeNode* node) {
    for (int i = 0; node && i < node->Count(); ++i) {
        tarvel::platform::TreeNode* child = node->Item(i);
        if (!child->HasChildren()) {
            const CL_Elt* e = child->Objects<CL_Elt>();
            if (e && e->Nature != 20 && e->Valeur)
                for (int y = 0; y < 10; ++y)
                    if (e->Valeur[y] != 0) return child;
        } else if (auto* found = firstFiguredLeaf(tree, child)) {
            return found;
        }
    }
    return nullptr;
}

// A user on the demonstration's cereal farm: "RESULTATS" of the farm window opens its
// results, and a few outputs go where they belong.
TEST_F(DemoFileSession, ResultsOpenFromTheFarmWindowAndSendTheirOutputs) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    QAction* item = entry->menuItem("RESULTATS");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results->isVisible());
    CL_Agriculteur* farm = entry->farm();
    ASSERT_EQ(results->farm(), farm);
    ASSERT_NE(farm->Resultat, nullptr);
    EXPECT_TRUE(results->windowTitle().startsWith(QString::fromUtf8("Résultats de Ferme du Moulin")))
        << results->windowTitle().toStdString();
    EXPECT_TRUE(results->LBSortie->isVisible());

    // "Les Stocks": the stock table of the farm shown.
    results->LBSortieDblClick(15);
    auto* stocks = window<TLesStocksFrm>();
    EXPECT_TRUE(stocks->isVisible());
    EXPECT_EQ(stocks->shownFarm(), farm);
    EXPECT_EQ(stocks->Grille0.Cells(0, 1), "Bl\xE9 tendre");
    stocks->close();

    // "Surface": the crop allocation of the farm shown, its three crops, its orchard of
    // 4 ha planted before the first year and kept beyond the last, and their totals.
    results->LBSortieDblClick(13);
    auto* areas = window<TAssolFrm>();
    ASSERT_TRUE(areas->isVisible());
    EXPECT_EQ(areas->shownFarm(), farm);
    const auto& g = areas->Grille0;
    ASSERT_EQ(g.RowCount(), 12);
    EXPECT_EQ(g.Cells(0, 1), "Cultures");
    EXPECT_EQ(g.Cells(0, 2), "Bl\xE9 tendre");
    EXPECT_EQ(g.Cells(0, 5), "Total cultures");
    EXPECT_EQ(g.Cells(0, 6), "P\xE9rennes");
    EXPECT_EQ(g.Cells(0, 7), farm->LesPerennes[0]->Atelier->Nom);
    EXPECT_EQ(g.Cells(0, 9), "Surface totale");
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(g.Cells(c, 2), "70.00") << c;
        EXPECT_EQ(g.Cells(c, 5), "150.00") << c;
        EXPECT_EQ(g.Cells(c, 8), "4.00") << c;
        EXPECT_EQ(g.Cells(c, 9), "154.00") << c;
    }
    areas->close();

    // "Marges": the check list of the farm's activities, beside the results window.
    results->LBSortieDblClick(7);
    auto* margins = window<TLBMargeFrm>();
    EXPECT_TRUE(margins->isVisible());
    EXPECT_EQ(margins->choice().farm(), farm);
    EXPECT_GT(margins->choice().list().Count(), 0);
    QApplication::processEvents();  // placed once shown
    for (const QRect& control : tarvel::qt::enabledControls(*results))
        EXPECT_FALSE(margins->frameGeometry().intersects(control));
    margins->close();

    // " Emploi De...": the item-use table, computed.
    results->LBSortieDblClick(18);
    auto* uses = window<TQuiUtiliseFrm>();
    EXPECT_TRUE(uses->isVisible());
    EXPECT_EQ(uses->editor().farm(), farm);
    uses->close();

    // "Travail": the labour calculation.
    results->BtBnTravail->click();
    EXPECT_TRUE(window<TTravCalFrm>()->isVisible());
    window<TTravCalFrm>()->close();

    // "Courbe": the dictionary picks into the left list, then into the right one once
    // "Droit" is chosen; "Afficher" draws both.
    results->BtBnCourbe->click();
    auto* dico = window<TTVDicoFrm>();
    ASSERT_TRUE(dico->isVisible());
    EXPECT_EQ(dico->Mode, 124);
    tarvel::platform::TreeNode* leaf = nullptr;
    for (int i = 0; !leaf && i < dico->TV.TopCount(); ++i) leaf = firstFiguredLeaf(dico->TV, dico->TV.Top(i));
    ASSERT_NE(leaf, nullptr);
    tarvel::platform::TreeNode* second = nullptr;
    for (int i = dico->TV.TopCount() - 1; !second && i >= 0; --i) {
        second = firstFiguredLeaf(dico->TV, dico->TV.Top(i));
        if (second == leaf) second = nullptr;
    }
    ASSERT_NE(second, nullptr);
    dico->TV.setSelected(leaf);
    dico->TVDblClick();
    ASSERT_EQ(results->editor().LBGauche.Count(), 1);
    results->RGAxeD->click();
    dico->TV.setSelected(second);
    dico->TVDblClick();
    ASSERT_EQ(results->editor().LBDroit.Count(), 1);
    results->BtAffiche->click();
    auto* chart = window<TResGraphFrm>();
    EXPECT_TRUE(chart->isVisible());
    ASSERT_EQ(chart->LBGauche.size(), 1u);
    ASSERT_EQ(chart->LBDroit.size(), 1u);
    const CL_Elt* picked = leaf->Objects<CL_Elt>();
    for (int y = 0; y < 10; ++y) EXPECT_EQ(chart->LBGauche[0].values[y], picked->Valeur[y]) << y;
    const CL_Elt* pickedRight = second->Objects<CL_Elt>();
    for (int y = 0; y < 10; ++y) EXPECT_EQ(chart->LBDroit[0].values[y], pickedRight->Valeur[y]) << y;
    EXPECT_FALSE(dico->isVisible());
    chart->close();

    // "Tableur": the whole farm into the spreadsheet file.
    const std::string csv = path("ferme.csv");
    TQuelExcelCSVFrm::setFileName(csv);
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    results->BtBnTableur->click();
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    EXPECT_FALSE(Excel.isOpen());
    std::ifstream in(csv, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written.rfind("NoAgri;NomAgri;", 0), 0u);
    EXPECT_NE(written.find("Ferme du Moulin"), std::string::npos);

    // The farm window closing takes its results window with it.
    d.then(tarvel::Dialogs::Answer::Yes);  // leave the farm
    entry->close();
    QApplication::processEvents();
    EXPECT_FALSE(results->isVisible());
    EXPECT_EQ(results->farm(), nullptr);
}

// "Autre" of the results: the conversion window's OK converts the results at the
// window's next activation; a second OK converts the farm's own figures again, and
// closing the results puts the currency back.
TEST_F(DemoFileSession, ResultsConvertedTwiceAndPutBackOnClose) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    CL_SystemeUnite* currency = SysMonnaie;
    ASSERT_NE(currency, nullptr);
    CL_SystemeUnite* target = nullptr;
    for (CL_SystemeUnite* s : V_SystemeUnite)
        if (s && s != currency) target = s;
    ASSERT_NE(target, nullptr);
    auto* conversion = new CL_Conversion(currency, target);
    conversion->Nom = "Essai";
    for (float& r : conversion->FVE) r = 2.0f;
    V_Conversion.insNouveau(conversion);

    entry->menuItem("RESULTATS")->trigger();
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results->isVisible());
    CL_Agriculteur* farm = entry->farm();
    const float products = farm->Resultat->TotProduit[0];
    ASSERT_NE(products, 0.0f);

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        results->BtBnChgtMonnaie->click();
        auto* window = ::window<TConversionFrm>();
        ASSERT_TRUE(window->isVisible());
        window->FormActivate();
        ASSERT_EQ(window->current(), conversion);
        window->BitBtn1->click();
        QApplication::processEvents();
        EXPECT_FALSE(window->isVisible());
        ASSERT_NE(results->farm(), farm);
        EXPECT_EQ(results->farm()->Resultat->TotProduit[0], 2 * products);
        EXPECT_EQ(SysMonnaie, target);
    }
    EXPECT_EQ(farm->Resultat->TotProduit[0], products);
    results->close();
    EXPECT_EQ(SysMonnaie, currency);
    EXPECT_EQ(results->farm(), farm);
}

// The printed outputs from the results window: each statement of the list in the
// preview, with the farm's name and title; the text report on the screen; the
// quantities; the output-state picker; one statement to PDF.
TEST_F(DemoFileSession, ResultsPrintTheirStatementsAndShowTheTextReport) {
    tarvel::platform::RecordingPrintService printed;
    tarvel::platform::setPrintService(&printed);
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    entry->menuItem("RESULTATS")->trigger();
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results && results->isVisible());
    results->RBQR->click();
    // SYNTHESE, REC DEP grands postes, CEG, BILAN, PRIVE, Finance, Immobilisation, Tva,
    // Compta Perenne, Recapitulatif LT, Recap Immo; then QUANTITES and Externalites.
    const int printedEntries[] = {0, 2, 4, 5, 6, 10, 11, 12, 14, 16, 17, 3, 8};
    for (int e : printedEntries) {
        SCOPED_TRACE(e);
        const size_t before = printed.previewed.size();
        results->LBSortieDblClick(e);
        ASSERT_EQ(printed.previewed.size(), before + 1);
        const tarvel::platform::PrintDocument& doc = printed.previewed.back();
        EXPECT_FALSE(doc.pages.empty());
        EXPECT_EQ(doc.orientation, tarvel::platform::Orientation::Landscape);
    }
    EXPECT_TRUE(d.shown.empty());
    // Every statement number saved as PDF.
    auto* statements = window<TQRSortieValFrm>();
    ASSERT_TRUE(statements);
    for (int n : tarvel::output::statementNumbers()) {
        std::string error;
        EXPECT_TRUE(statements->writePdf(n, *results->farm(), "Ferme du Moulin", 0, path("etat.pdf"), error)) << n;
    }
    EXPECT_EQ(printed.written.size(), tarvel::output::statementNumbers().size());
    // "RECETTES DEPENSES" on the screen: the text report.
    results->RBEcran->click();
    results->LBSortieDblClick(1);
    auto* report = window<TSortieEcranFrm>();
    ASSERT_TRUE(report && report->isVisible());
    // "Etat de Sortie": the picker of output states.
    results->LBSortieDblClick(9);
    auto* states = window<TTVChoixEtatFrm>();
    ASSERT_TRUE(states && states->isVisible());
    // On the spreadsheet device the picker writes instead of printing, and each table
    // of the list is appended to the file.
    ASSERT_TRUE(states->toSpreadsheet);
    EXPECT_FALSE(states->toSpreadsheet());
    results->RBExcel->click();
    EXPECT_TRUE(states->toSpreadsheet());
    const std::string tables = path("tables.csv");
    TQuelExcelCSVFrm::setFileName(tables);
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::ALaSuite);
        dlg.BtBnOKClick();
    };
    for (int entry : {0, 1, 2, 3, 4, 5, 6, 8, 10, 11, 12}) results->LBSortieDblClick(entry);
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    EXPECT_FALSE(Excel.isOpen());
    {
        std::ifstream in(tables, std::ios::binary);
        const std::string csv((std::istreambuf_iterator<char>(in)), {});
        for (const char* title : {"Valeurs en ", "\nRECETTES DEPENSES;\n", "\nRECETTES DEPENSES Grands Postes;\n",
                                  "\nQUANTITES PHYSIQUES;\n", "\nCompte de R\xE9sultat;\n", "\nBILAN;\n",
                                  "\nPriv\xE9;\n", "\nExternalit\xE9s;\n", "\nFinances;\n", "\nImmobilisations;\n",
                                  "\nCalcul Tva;\n"})
            EXPECT_NE(csv.find(title), std::string::npos) << title;
        size_t headings = 0;
        for (size_t at = csv.find("\nAgriculteur;"); at != std::string::npos; at = csv.find("\nAgriculteur;", at + 1))
            ++headings;
        EXPECT_EQ(headings, 10u);  // every table but the balance sheet
    }
    EXPECT_TRUE(d.shown.empty());
    results->RBQR->click();
    tarvel::platform::setPrintService(nullptr);
    // A statement saved as a real PDF file.
    tarvel::qt::QtPrintService qtPrinting;
    tarvel::platform::setPrintService(&qtPrinting);
    const std::string pdf = path("bilan.pdf");
    std::string error;
    EXPECT_TRUE(statements->writePdf(51, *results->farm(), "Ferme du Moulin", 0, pdf, error)) << error;
    tarvel::platform::setPrintService(nullptr);
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    results->close();
}

// "Dico" on the perennial plantings: the rows read back into the farm's copy the
// window edits, the orchard's yearly areas follow its new uprooting year, and the crop
// allocation shows them; the farm keeps its orchard as stored.
TEST_F(DemoFileSession, DicoOfTheAreaSectionsShowsTheCropAllocation) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    CL_Agriculteur* farm = entry->farm();
    const int an0 = farm->DefSim->An_0;
    QAction* perennials = entry->menuItem("Perennes");
    ASSERT_TRUE(perennials && perennials->isEnabled());
    perennials->trigger();
    auto& grid = entry->Grille0;
    ASSERT_EQ(grid.Cells(6, 1), std::to_string(an0 + 19));
    grid.userMoveTo(6, 1);
    grid.userEdit(6, 1, std::to_string(an0 + 3));
    grid.userMoveTo(4, 1);
    ASSERT_TRUE(entry->BtDico->isEnabled());
    entry->BtDico->click();

    auto* areas = window<TAssolFrm>();
    ASSERT_TRUE(areas->isVisible());
    ASSERT_NE(entry->draftFarm(), nullptr);
    EXPECT_EQ(areas->shownFarm(), entry->draftFarm());
    const CL_Verger& orchard = *entry->draftFarm()->LesPerennes[0];
    EXPECT_EQ(orchard.AnArr, an0 + 3);
    EXPECT_EQ(farm->LesPerennes[0]->AnArr, an0 + 19);
    for (int j = 0; j < 10; ++j) {
        EXPECT_FLOAT_EQ(orchard.SurfaceAn[j], j < 3 ? 4.0f : 0.0f) << j;
        EXPECT_EQ(orchard.Phase[j], -1) << j;
    }
    const auto& g = areas->Grille0;
    ASSERT_EQ(g.Cells(0, 7), orchard.Atelier->Nom);
    EXPECT_EQ(g.Cells(3, 7), "4.00");
    EXPECT_EQ(g.Cells(4, 7), " ");
    EXPECT_EQ(g.Cells(4, 9), "150.00");
    areas->close();

    // The crop areas too: the table comes back on the farm.
    entry->menuItem("Assolement")->trigger();
    ASSERT_TRUE(entry->BtDico->isEnabled());
    entry->BtDico->click();
    EXPECT_TRUE(areas->isVisible());
    EXPECT_EQ(g.Cells(0, 2), "Bl\xE9 tendre");
    areas->close();
}

}  // namespace
