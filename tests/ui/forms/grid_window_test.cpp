#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QFrame>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "clipboard.h"
#include "forms/CL_Excel.h"
#include "forms/TForme00Frm.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "grid_printout.h"
#include "model/DataSet.h"
#include "print_service.h"
#include "support/grid_input.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;

namespace {


// What the window edits: a name and an amount per line.
struct Line {
    std::string name;
    float amount = 0;
};

// A small grid window: row number, marker, name, amount, month of a payment.
class TLinesFrm : public TForme00Frm {
public:
    std::vector<Line>* lines = nullptr;
    std::vector<std::string> steps;
    int checks = 0;
    bool storeSucceeds = true;
    int stores = 0;

    void Personnaliser() override { steps.push_back("Personnaliser"); }
    void DefinirLesGrilles() override {
        steps.push_back("DefinirLesGrilles");
        declareGrid(Grille0);
    }
    void IniGrille(GridModel& g) override {
        steps.push_back("IniGrille " + g.Name());
        TypeCol = "00TNT";
        g.setColCount(5);
        g.setRowCount(static_cast<int>(lines->size()) + 2);
        int widths[5] = {20, 10, 120, 80, 80};
        for (int c = 0; c < 5; ++c) g.setColWidth(c, widths[c]);
        g.setCell(2, 0, "Nom");
        g.setCell(3, 0, "Montant");
        g.setCell(4, 0, "Mois");
        TitreGrille = "Lignes";
    }
    void VersGrille(GridModel& g) override {
        steps.push_back("VersGrille " + g.Name());
        g.setRowCount(static_cast<int>(lines->size()) + 2);
        for (size_t i = 0; i < lines->size(); ++i) {
            int r = static_cast<int>(i) + 1;
            g.setObject(0, r, &(*lines)[i]);
            g.setCell(0, r, std::to_string(r));
            g.setCell(2, r, (*lines)[i].name);
            g.setCell(3, r, Aff((*lines)[i].amount, 2));
        }
        CellInitiale(2, 1);
    }
    bool ControleCell(int col, int row) override {
        ++checks;
        if (col == 3) {
            const std::optional<double> amount = GrilleNombre(col, row, tarvel::forms::decimalField());
            if (!amount) return false;
            if (*amount < 0) {
                tarvel::dialogs().message("negative", "", Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
                return false;
            }
        }
        if (col == 4) {
            int m = 0, y = 0;
            return GrilleMoisAn(col, row, m, y) || CellVide(col, row);
        }
        if (col == 2 && row == GrilleCourante->RowCount() - 1 && GrilleCourante->payload(0, row).isNone())
            GrilleCourante->setObject(0, row, &fresh);  // a new line gets its object
        return true;
    }
    void DeGrille(GridModel& g) override {
        for (int r = 1; r < g.RowCount(); ++r)
            if (Line* l = g.Objects<Line>(0, r)) {
                l->name = GrilleStr(2, r);
                l->amount = static_cast<float>(checkedNumber(g, 3, r, tarvel::forms::decimalField()));
            }
    }
    void CellDebut() override { steps.push_back("CellDebut"); }
    bool Stocker() override {
        ++stores;
        if (!storeSucceeds || !numbersReadable(Grille0, 3, 3, tarvel::forms::decimalField())) return false;
        DeGrille(Grille0);
        return true;
    }
    Line fresh;
};

class GridWindow : public ::testing::Test {
protected:
    void SetUp() override {
        programDataSet().reset();
        lines = {{"Ble", 1200.5f}, {"Orge", 300}, {"Mais", 0}};
        form.lines = &lines;
        form.show();  // the first activation
    }
    void TearDown() override {
        form.hide();
        tarvel::platform::setClipboard(nullptr);
    }
    bool modified() const { return form.LabelModifieVisible() && form.LabelModifie->isVisibleTo(&form); }

    std::vector<Line> lines;
    TLinesFrm form;
};

}  // namespace

TEST_F(GridWindow, FirstActivationRunsTheStepsInOrderAndLaterOnesReload) {
    EXPECT_EQ(form.steps, (std::vector<std::string>{"Personnaliser", "DefinirLesGrilles", "IniGrille Grille0",
                                                    "CellDebut", "VersGrille Grille0", "CellDebut"}));
    EXPECT_TRUE(form.EstInitialise);
    EXPECT_TRUE(form.AjoutAuto);
    EXPECT_EQ(form.GrilleCourante, &form.Grille0);
    EXPECT_EQ(form.Grille0.Cells(2, 2), "Orge");
    EXPECT_EQ(form.Grille0.Cells(3, 1), "1 200.50");
    EXPECT_EQ(form.Grille0.Cells(3, 3), " ");
    EXPECT_FALSE(form.LabelModifieVisible());

    form.steps.clear();
    form.FormActivate();
    EXPECT_EQ(form.steps, (std::vector<std::string>{"VersGrille Grille0", "CellDebut"}));
}

TEST(GridWindowBase, MissingStepsSayTheirNamesAndStoreCountsAsDone) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    TForme00Frm bare;
    bare.FormActivate();
    ASSERT_EQ(d.shown.size(), 2u);  // no grid declared: no IniGrille, no VersGrille
    EXPECT_EQ(d.shown[0].text, "M\xE9thode Personnaliser NON d\xE9" "finie");
    EXPECT_EQ(d.shown[1].text, "M\xE9thode DefinirLesGrilles   NON d\xE9" "finie");
    EXPECT_TRUE(bare.Stocker());
    EXPECT_EQ(d.shown.back().text, "M\xE9thode Stocker  NON d\xE9" "finie");
    EXPECT_TRUE(bare.DerniereCell());  // no current grid: said, and nothing changed
    EXPECT_EQ(d.shown.back().text, "DerniereCell");
}

TEST_F(GridWindow, AChangeTypedBackIsNoChange) {
    GridModel& g = form.Grille0;
    g.userMoveTo(2, 2);
    g.userType("x\b");
    EXPECT_EQ(g.Cells(2, 2), "Orge");
    g.userMoveTo(2, 3);
    EXPECT_EQ(form.checks, 0);

    g.userType("s");
    g.userMoveTo(2, 1);
    EXPECT_EQ(form.checks, 1);
    EXPECT_TRUE(modified());
}

TEST_F(GridWindow, ARefusedCellKeepsTheCursorAndIsCheckedAgain) {
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Ok).then(Dialogs::Answer::Ok);
    GridModel& g = form.Grille0;
    g.userMoveTo(3, 2);
    g.userEdit(3, 2, "-5");
    g.userMoveTo(2, 3);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(d.shown.size(), 1u);
    g.userMoveTo(4, 1);  // still wrong: the same check and the same place
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(form.checks, 2);
    g.userEdit(3, 2, "5");
    g.userMoveTo(4, 1);
    EXPECT_EQ(g.Col(), 4);
    EXPECT_EQ(form.checks, 3);
}

// Typed and left with real keys: the refused cell keeps the cursor and its
// editor; neither the store button nor closing store past it.
TEST_F(GridWindow, ARefusedCellStopsTheStoreAndTheClose) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    GridModel& g = form.Grille0;
    tarvel::qt::GridView& view = *form.Grille0View;
    grid_input::focus(view);
    grid_input::click(view, 3, 3);
    grid_input::key(view, Qt::Key_Backspace);
    grid_input::keys(view, "-5");
    grid_input::key(view, Qt::Key_Tab);
    EXPECT_EQ(std::make_pair(g.Col(), g.Row()), std::make_pair(3, 3));
    EXPECT_NE(grid_input::editor(view), nullptr);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "negative");

    QTest::mouseClick(form.BtBnStocker, Qt::LeftButton);
    EXPECT_EQ(form.stores, 0);
    EXPECT_EQ(d.shown.size(), 2u);  // said again, nothing asked
    EXPECT_TRUE(modified());
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.stores, 0);
    EXPECT_EQ(d.shown.size(), 3u);
    EXPECT_EQ(lines[2].amount, 0);

    // Put right, the store goes through.
    grid_input::key(view, Qt::Key_Backspace);
    grid_input::key(view, Qt::Key_Backspace);
    grid_input::keys(view, "5");
    QTest::mouseClick(form.BtBnStocker, Qt::LeftButton);
    EXPECT_EQ(form.stores, 1);
    EXPECT_EQ(lines[2].amount, 5);
    EXPECT_FALSE(modified());
}

TEST_F(GridWindow, TheKeyFilterFollowsTheColumnType) {
    GridModel& g = form.Grille0;
    g.userMoveTo(3, 3);
    g.userType("a");  // refused in a numeric column
    EXPECT_EQ(g.Cells(3, 3), " ");
    EXPECT_FALSE(form.LabelModifieVisible());
    g.userType("\b");  // Backspace is accepted without showing a change
    EXPECT_EQ(g.Cells(3, 3), "");
    EXPECT_FALSE(form.LabelModifieVisible());
    EXPECT_FALSE(form.ToucheFrappee);
    g.userType("1,5");
    EXPECT_EQ(g.Cells(3, 3), "1.5");
    EXPECT_TRUE(form.ToucheFrappee);
    EXPECT_TRUE(modified());

    char key = 'x';
    g.setCursor(1, 1);  // a read-only column refuses everything
    form.Grille0KeyPress(key);
    EXPECT_EQ(key, 0);
    key = '%';
    g.setCursor(2, 1);  // text: everything passes
    form.Grille0KeyPress(key);
    EXPECT_EQ(key, '%');
}

TEST_F(GridWindow, BackspaceAloneThenLeavingShowsTheChange) {
    ScriptedDialogs d;
    GridModel& g = form.Grille0;
    g.userMoveTo(3, 2);
    g.userType("\b");
    EXPECT_FALSE(form.LabelModifieVisible());
    g.userMoveTo(2, 1);
    EXPECT_TRUE(form.LabelModifieVisible());
}

TEST_F(GridWindow, CloseQuestionCancelYesAndNo) {
    GridModel& g = form.Grille0;
    g.userMoveTo(2, 1);
    g.userType("e");
    ASSERT_TRUE(modified());
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Cancel);
        EXPECT_FALSE(form.close());
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(modified());
        EXPECT_EQ(d.shown[0].buttons, Dialogs::Buttons::YesNoCancel);
    }
    {
        ScriptedDialogs d;
        form.storeSucceeds = false;
        d.then(Dialogs::Answer::Yes);
        EXPECT_FALSE(form.close());
        EXPECT_TRUE(modified());
        EXPECT_EQ(lines[0].name, "Ble");
    }
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::No);
        EXPECT_TRUE(form.close());
        EXPECT_FALSE(form.LabelModifieVisible());
        EXPECT_EQ(g.Cells(2, 1), "Ble");  // the edit is dropped, the grid shows the stored data
        EXPECT_EQ(lines[0].name, "Ble");
    }
    form.show();
    g.userMoveTo(2, 2);
    g.userType("s");
    {
        ScriptedDialogs d;
        form.storeSucceeds = true;
        d.then(Dialogs::Answer::Yes);
        EXPECT_TRUE(form.close());
        EXPECT_FALSE(form.LabelModifieVisible());
        EXPECT_EQ(lines[1].name, "Orges");
    }
}

TEST_F(GridWindow, NothingChangedClosesWithoutAsking) {
    ScriptedDialogs d;
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(d.shown.empty());
}

TEST_F(GridWindow, StoreButtonStoresOnlyWhenSomethingChanged) {
    form.BtBnStockerClick();
    EXPECT_EQ(form.stores, 0);
    form.Grille0.userMoveTo(2, 1);
    form.Grille0.userType("!");
    form.BtBnStockerClick();
    EXPECT_EQ(form.stores, 1);
    EXPECT_FALSE(form.LabelModifieVisible());
    EXPECT_EQ(lines[0].name, "Ble!");
}

TEST_F(GridWindow, AnAcceptedNewLineAddsAnEmptyRow) {
    GridModel& g = form.Grille0;
    ASSERT_EQ(g.RowCount(), 5);
    g.userMoveTo(2, 4);
    g.userType("Avoine");
    g.userMoveTo(3, 4);
    EXPECT_EQ(g.RowCount(), 6);
    EXPECT_EQ(g.Objects<Line>(0, 4), &form.fresh);
}

TEST_F(GridWindow, MonthFieldsAreCheckedAndRewritten) {
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Ok);
    GridModel& g = form.Grille0;
    g.userMoveTo(4, 1);
    g.userType("13 2020");
    g.userMoveTo(4, 2);
    EXPECT_EQ(g.Row(), 1);  // refused
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].icon, Dialogs::Icon::Stop);
    g.userEdit(4, 1, "321");
    g.userMoveTo(4, 2);
    EXPECT_EQ(g.Cells(4, 1), "3 2021");
}

TEST_F(GridWindow, PasteIntoANarrowerGridAndUndo) {
    tarvel::platform::MemoryClipboard clip;
    tarvel::platform::setClipboard(&clip);
    GridModel& g = form.Grille0;
    clip.setText("10\t20\t30\r\n1,5\t2\t3\r\n");
    g.setCursor(3, 1);
    EXPECT_EQ(form.ColleClipboard(), 2);
    EXPECT_EQ(g.Cells(3, 1), "10");
    EXPECT_EQ(g.Cells(4, 1), "20");
    EXPECT_EQ(g.Cells(3, 2), "1.5");
    EXPECT_EQ(g.Cells(4, 2), "2");
    EXPECT_EQ(g.Cells(2, 1), "Ble");
    EXPECT_TRUE(form.LabelModifieVisible());
    EXPECT_EQ(form.AnnuleColle(), 2);
    EXPECT_EQ(g.Cells(3, 1), "1 200.50");
    EXPECT_EQ(g.Cells(4, 1), "");
    EXPECT_EQ(g.Cells(3, 2), "300.00");
    EXPECT_EQ(g.Cells(4, 2), "");

    // At the last row only the first line goes in; a text without a final line
    // break keeps its last cell.
    clip.setText("7\n8\n9");
    g.setCursor(2, 4);
    form.ColleClipboard();
    EXPECT_EQ(g.Cells(2, 4), "7");
    EXPECT_EQ(g.RowCount(), 5);
    clip.setText("12");
    g.setCursor(2, 3);
    form.ColleClipboard();
    EXPECT_EQ(g.Cells(2, 3), "12");
}

// A control character (a NUL cuts a text in the file) is refused in a typed cell
// before the window's own check, and a paste holding one pastes nothing: nothing is
// dropped or kept out of sight.
TEST_F(GridWindow, ControlCharactersAreRefusedInCellsAndPastes) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    GridModel& g = form.Grille0;
    g.userMoveTo(2, 2);
    g.userEdit(2, 2, std::string("Pr\0et", 5));
    g.userMoveTo(2, 3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(form.checks, 0);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "Caract\xE8re de contr\xF4le non admis (U+0000)");
    EXPECT_EQ(d.shown[0].icon, Dialogs::Icon::Stop);
    g.userEdit(2, 2, "Pr\tet");  // a tab is a character of a cell
    g.userMoveTo(2, 3);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(form.checks, 1);

    tarvel::platform::MemoryClipboard clip;
    tarvel::platform::setClipboard(&clip);
    for (const std::string& text : {std::string("Pr\0et\t5", 7), std::string("a\x1B" "b\r\n")}) {
        clip.setText(text);
        g.setCursor(2, 1);
        EXPECT_EQ(form.ColleClipboard(), 0);
        EXPECT_EQ(g.Cells(2, 1), "Ble");
        EXPECT_EQ(g.Cells(3, 1), "1 200.50");
    }
    EXPECT_EQ(d.shown.back().text, "Caract\xE8re de contr\xF4le non admis (U+001B)");
}

TEST_F(GridWindow, UndoBeforeAnyPasteAndAnEmptyClipboard) {
    tarvel::platform::MemoryClipboard clip;
    tarvel::platform::setClipboard(&clip);
    EXPECT_EQ(form.AnnuleColle(), 2);
    EXPECT_EQ(form.Grille0.Cells(2, 1), "Ble");
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Ok);
    EXPECT_EQ(form.ColleClipboard(), 0);
    EXPECT_EQ(d.shown[0].text, "Clipboard ne contient pas de Texte");
}

TEST_F(GridWindow, CopyABlock) {
    tarvel::platform::MemoryClipboard clip;
    tarvel::platform::setClipboard(&clip);
    form.SelGauche = 2;
    form.SelDroite = 3;
    form.SelHaut = 1;
    form.SelBas = 2;
    EXPECT_EQ(form.CopieClipboard(), 1);
    std::string t, e;
    clip.text(t, e);
    EXPECT_EQ(t, "Ble\t1 200.50\r\nOrge\t300.00\r\n");
}

TEST_F(GridWindow, RowOrderingKeepsNumbersAndObjects) {
    GridModel& g = form.Grille0;
    g.userMoveTo(2, 3);
    form.BtClasserClick();
    EXPECT_TRUE(form.PClasst->isVisibleTo(&form));
    EXPECT_TRUE(g.Options().rowSelect);
    form.BtClHautClick();
    form.BtClHautClick();
    form.BtClHautClick();  // row 1 does not move
    EXPECT_EQ(g.Cells(2, 1), "Mais");
    EXPECT_EQ(g.Objects<Line>(0, 1), &lines[2]);
    EXPECT_EQ(g.Cells(2, 2), "Ble");
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(g.Cells(0, r), std::to_string(r));
    EXPECT_TRUE(form.OrdreModifie);
    EXPECT_TRUE(form.LabelModifieVisible());
    form.BtBnFermClasstClick();
    EXPECT_FALSE(form.PClasst->isVisibleTo(&form));
    EXPECT_FALSE(g.Options().rowSelect);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_TRUE(form.OrdreModifie);
}

TEST_F(GridWindow, DeletingRowsMovesTheOnesBelow) {
    GridModel& g = form.Grille0;
    g.setRowCount(7);
    std::vector<Line> more(6);
    for (int r = 1; r <= 6; ++r) {
        g.setObject(0, r, &more[static_cast<size_t>(r - 1)]);
        g.setCell(0, r, std::to_string(r));
        g.setCell(2, r, "n" + std::to_string(r));
    }
    g.setCursor(2, 3);
    form.SupprimeLignes(2);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.Cells(2, 3), "n5");
    EXPECT_EQ(g.Cells(2, 4), "n6");
    EXPECT_EQ(g.Objects<Line>(0, 3), &more[4]);
    EXPECT_EQ(g.Objects<Line>(0, 4), &more[5]);
    EXPECT_EQ(g.Cells(0, 3), "3");
    EXPECT_EQ(g.Cells(0, 4), "4");
    EXPECT_EQ(form.TexteCellule, "");
    EXPECT_TRUE(form.LabelModifieVisible());
}

TEST_F(GridWindow, CopyToTheRightRespectsReportTout) {
    GridModel& g = form.Grille0;
    g.setColCount(7);
    g.setCell(4, 1, "x");
    g.setCell(5, 1, "99");
    g.setCell(6, 1, "");
    g.setCursor(3, 1);
    form.ReportDroitFloat(g, 2);
    EXPECT_EQ(g.Cells(4, 1), "1 200.50");
    EXPECT_EQ(g.Cells(5, 1), "99");
    EXPECT_EQ(g.Cells(6, 1), "1 200.50");
    form.ChBRepTout->setChecked(true);
    form.ReportDroitFloat(g, 0);
    EXPECT_EQ(g.Cells(5, 1), "1 201");
}

// The fill commands stop at their last cell, keep a filled cell unless "Report
// Tout" is ticked, pass over the rows refused and count what they wrote.
TEST_F(GridWindow, FillRightAndDownStopWhereTheyAreToldAndKeepFilledCells) {
    GridModel& g = form.Grille0;
    g.setColCount(7);
    g.setRowCount(7);
    for (int c = 3; c < 7; ++c)
        for (int r = 1; r < 7; ++r) g.setCell(c, r, "");
    g.setCell(3, 1, "5");
    g.setCell(5, 1, "99");
    g.setCursor(3, 1);
    EXPECT_EQ(form.fillRight(g, 5), 1);
    EXPECT_EQ(g.Cells(4, 1), "5");
    EXPECT_EQ(g.Cells(5, 1), "99");
    EXPECT_EQ(g.Cells(6, 1), "");
    EXPECT_TRUE(form.LabelModifieVisible());

    g.setCell(3, 4, "77");
    EXPECT_EQ(form.fillDown(g, 3, 5, [](int row) { return row == 3; }), 2);
    EXPECT_EQ(g.Cells(3, 2), "5");
    EXPECT_EQ(g.Cells(3, 3), "");
    EXPECT_EQ(g.Cells(3, 4), "77");
    EXPECT_EQ(g.Cells(3, 5), "5");
    EXPECT_EQ(g.Cells(3, 6), "");

    form.ChBRepTout->setChecked(true);
    std::vector<int> written;
    EXPECT_EQ(form.fillDown(g, 3, 99, {}, [&](int row) { written.push_back(row); }), 5);
    EXPECT_EQ(written, (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(form.fillRight(g, 99), 3);
    EXPECT_EQ(g.Cells(5, 1), "5");
    EXPECT_EQ(g.Cells(6, 1), "5");
}

TEST_F(GridWindow, ExportToCsvThroughTheDialog) {
    auto dir = std::filesystem::temp_directory_path() / ("tarvel-forms-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "lignes.csv").string();
    TQuelExcelCSVFrm::setFileName(path);

    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) { dlg.BtBnAnnulerClick(); };
    form.BtBnExcelClick();
    EXPECT_FALSE(std::filesystem::exists(path));

    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    form.BtBnExcelClick();
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    EXPECT_FALSE(Excel.isOpen());
    std::ifstream in(path, std::ios::binary);
    std::string csv((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(csv, "\r\n\r\nLignes\r\nNom;Montant;Mois;\r\n"
                   "Ble;1200.5;  ;\r\nOrge;300;  ;\r\nMais;  ;  ;\r\n\r\n");
    std::filesystem::remove_all(dir);
}

TEST(CsvDialog, OtherFileCancelledSaysSoAndStays) {
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Ok).then(Dialogs::Answer::Ok);
    TQuelExcelCSVFrm dlg;
    dlg.ChoisirFichier = [](std::string&) { return false; };
    dlg.FormActivate();
    dlg.setMode(TQuelExcelCSVFrm::AutreFichier);
    dlg.BtBnOKClick();
    EXPECT_EQ(dlg.Annule, 1);
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(d.shown[0].text, "Pas de choix");
    EXPECT_EQ(d.shown[1].caption, "PROBLEME");
    EXPECT_EQ(d.shown[1].icon, Dialogs::Icon::Error);
    EXPECT_FALSE(Excel.isOpen());
}

TEST_F(GridWindow, PrintoutOfTheGrid) {
    tarvel::platform::RecordingPrintService printer;
    tarvel::platform::setPrintService(&printer);
    form.BtBnImpClick();
    tarvel::platform::setPrintService(nullptr);
    ASSERT_EQ(printer.previewed.size(), 1u);
    const auto& report = tarvel::platform::QRGrille00Frm;
    EXPECT_EQ(report.TitreEtat, "Lignes");
    EXPECT_EQ(report.NbCol, 5);
    EXPECT_EQ(report.PosCol, (std::vector<int>{0, 24, 36, 180, 276, 372}));
    const auto& doc = printer.previewed[0];
    EXPECT_EQ(doc.orientation, tarvel::platform::Orientation::Landscape);
    int lime = 0;
    bool centredName = false, rightAmount = false;
    for (const auto& c : doc.pages[0].commands()) {
        if (auto* r = std::get_if<tarvel::platform::RectCommand>(&c))
            if (r->brush.color == tarvel::platform::colors::Lime) ++lime;
        if (auto* t = std::get_if<tarvel::platform::TextCommand>(&c)) {
            if (t->text == "Orge") centredName = t->align == tarvel::platform::TextAlign::TopCenter;
            if (t->text == "300.00") rightAmount = t->align == tarvel::platform::TextAlign::TopRight;
        }
    }
    EXPECT_EQ(lime, 1);
    EXPECT_TRUE(centredName);
    EXPECT_TRUE(rightAmount);
}
