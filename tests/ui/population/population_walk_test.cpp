#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "clipboard.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "print_service.h"
#include "model/CL_Ensemble.h"
#include "model/CL_NewPop.h"
#include "population/TNPDefFrm.h"
#include "population/TSimulationFrm.h"
#include "sets/TGereEnsembleFrm.h"
#include "ui/farm/demo_session.h"

namespace {

// The demonstration's set made current in the sets manager, then its "Evol Effectifs".
TNPDefFrm* openFromTheSetsManager() {
    MainForm->BtAutreEnsembleClick();
    auto* manager = window<TGereEnsembleFrm>();
    EXPECT_TRUE(manager && manager->isVisible());
    if (!manager) return nullptr;
    int row = -1;
    for (int r = 1; r < manager->GrilleEns.RowCount(); ++r)
        if (manager->GrilleEns.Cells(0, r) == "Petite r\xe9gion") row = r;
    EXPECT_GT(row, 0);
    // A click on the set's row (a cell the cursor is not on) makes it current.
    manager->GrilleEns.userMoveTo(manager->GrilleEns.Col() == 1 && manager->GrilleEns.Row() == row ? 0 : 1, row);
    EXPECT_EQ(programDataSet().EnsembleEnCours, V_Ensemble.trouveNom("Petite r\xe9gion"));
    EXPECT_TRUE(manager->BtBnEffectifs->isEnabled());
    QTest::mouseClick(manager->BtBnEffectifs, Qt::LeftButton);
    auto* editor = window<TNPDefFrm>();
    EXPECT_TRUE(editor && editor->isVisible());
    return editor;
}

void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// A scenario made on "Petite région", a transition typed, simulated, shown in every
// table, written to the spreadsheet file, stored, and back after the file is reopened.
TEST_F(DemoFileSession, PopulationScenarioMadeEditedSimulatedStoredAndReopened) {
    ScriptedDialogs d;
    TNPDefFrm* editor = openFromTheSetsManager();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->EdEnsembleBox->text(), QString::fromUtf8("Petite région"));
    ASSERT_EQ(editor->CBNewPopBox->count(), 2);  // the demonstration's "Tendance", then "[...]"
    EXPECT_EQ(editor->CBNewPopBox->itemText(0), "Tendance");

    d.type("Reprise");
    emit editor->CBNewPopBox->activated(1);
    EXPECT_EQ(editor->EdNewPopBox->text(), "Reprise");
    ASSERT_EQ(editor->CBNewPopBox->count(), 3);
    EXPECT_EQ(editor->CBNewPopBox->currentText(), "Reprise");

    // Moulin sends a fifth of its farms and a tenth of its area to Prés.
    tarvel::qt::GridView& view = *editor->SGView;
    const QModelIndex cell = view.tableModel()->index(2, 4);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    EXPECT_EQ(editor->EdDeBox->text(), "Ferme du Moulin");
    EXPECT_EQ(editor->EdVersBox->text(), QString::fromUtf8("GAEC des Prés"));
    QTest::keyClicks(editor->EdEffBox, "20");
    QTest::keyClicks(editor->EdSurBox, "10");
    click(editor->BtBnPcentOK);
    EXPECT_EQ(editor->SG.Cells(4, 2), "20    10");
    EXPECT_EQ(editor->SG.Cells(3, 2), "80    90");

    // Every table.
    auto* simulation = window<TSimulationFrm>();
    ASSERT_TRUE(simulation);
    struct Table {
        QPushButton* button;
        const char* title;
    };
    const Table tables[] = {
        {editor->BtBnResume, "Resum\xe9 "},
        {editor->BtBnEffectifs, "Evolution des Effectifs et des surfaces"},
        {editor->BtBnSurfaces, "Evolution des  surfaces"},
        {editor->BtBnSurCult, " Evolution des Surfaces de l'ensemble"},
        {editor->BtBnSurfCat, " Evolution des Categories de Surfaces de l'ensemble"},
    };
    for (const Table& t : tables) {
        click(t.button);
        EXPECT_TRUE(simulation->isVisible());
        EXPECT_EQ(simulation->LabHaut, t.title);
        EXPECT_EQ(tarvel::qt::fromQString(simulation->LabHautLabel->text()).text, t.title);
    }
    click(editor->BtBnEffectifs);
    EXPECT_EQ(simulation->Grille0.Cells(0, 1), "Ferme du Moulin");
    EXPECT_EQ(simulation->Grille0.Cells(2, 1), "10");  // 12 * 0.8 = 9.6
    QTest::mouseClick(simulation->RGPrecision1, Qt::LeftButton);
    EXPECT_EQ(simulation->Grille0.Cells(2, 1), "9.60");

    // A paste through the keyboard into the table, and its undo; the printout.
    tarvel::platform::MemoryClipboard clip;
    tarvel::platform::setClipboard(&clip);
    simulation->Grille0.setCursor(1, 1);
    clip.setText("7\t8,5\r\n");
    QTest::keyClick(simulation->Grille0View, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(simulation->Grille0.Cells(1, 1), "7");
    EXPECT_EQ(simulation->Grille0.Cells(2, 1), "8.5");
    QTest::keyClick(simulation->Grille0View, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(simulation->Grille0.Cells(1, 1), "12.00");
    EXPECT_EQ(simulation->Grille0.Cells(2, 1), "9.60");
    // A drag over two rows and two columns, then Ctrl+C.
    tarvel::qt::GridView& table = *simulation->Grille0View;
    const QPoint from = table.visualRect(table.tableModel()->index(1, 1)).center();
    const QPoint to = table.visualRect(table.tableModel()->index(2, 2)).center();
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(table.viewport(), to);
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, to);
    clip.clear();
    QTest::keyClick(simulation->Grille0View, Qt::Key_C, Qt::ControlModifier);
    std::string copied, error;
    clip.text(copied, error);
    EXPECT_EQ(copied, "12.00\t9.60\r\n150\t169\r\n");
    tarvel::platform::setClipboard(nullptr);
    tarvel::platform::RecordingPrintService printer;
    tarvel::platform::setPrintService(&printer);
    click(simulation->BtBnImp);
    tarvel::platform::setPrintService(nullptr);
    EXPECT_EQ(printer.previewed.size(), 1u);

    // The matrix to the spreadsheet file.
    const std::string csvPath = path("matrice.csv");
    TQuelExcelCSVFrm::setFileName(csvPath);
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    click(editor->BtBnExcel);
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    std::ifstream in(csvPath, std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(csv.find("eff sur;Ferme du Moulin;GAEC des Pr\xe9s;Disparu;"), std::string::npos) << csv;
    EXPECT_NE(csv.find("1;Ferme du Moulin;12150;8090;2010;"), std::string::npos) << csv;

    // Stored, then the file read again: the scenario and its transition are back.
    click(editor->BtBnStocker);
    d.okToEveryMessage();
    openThroughMenu(file);
    editor = openFromTheSetsManager();
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->CBNewPopBox->count(), 3);
    EXPECT_EQ(editor->CBNewPopBox->itemText(1), "Reprise");
    emit editor->CBNewPopBox->activated(1);
    EXPECT_EQ(editor->SG.Cells(4, 2), "20    10");
    EXPECT_EQ(editor->SG.Cells(3, 2), "80    90");
    EXPECT_EQ(simulation->types(), nullptr);  // the simulation of the data before is gone
}

// The dashboard's "Evol Effectifs" opens the editor on the current set, or says there is none.
TEST_F(DemoFileSession, DashboardOpensTheCurrentSetsScenarios) {
    ScriptedDialogs d;
    EXPECT_TRUE(MainForm->BtBnEffectifs->isEnabled());
    programDataSet().EnsembleEnCours = nullptr;
    d.then(Answer::Ok);
    MainForm->BtBnEffectifsClick();
    ASSERT_EQ(d.shown.size(), 1u);
    auto* editor = window<TNPDefFrm>();
    EXPECT_FALSE(editor && editor->isVisible());

    programDataSet().EnsembleEnCours = V_Ensemble.trouveNom("Petite r\xe9gion");
    MainForm->BtBnEffectifsClick();
    editor = window<TNPDefFrm>();
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_EQ(editor->set(), programDataSet().EnsembleEnCours);
    emit editor->CBNewPopBox->activated(0);
    EXPECT_EQ(editor->SG.Cells(4, 2), "10    5");
}

}  // namespace
