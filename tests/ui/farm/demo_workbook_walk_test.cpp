#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <filesystem>
#include <functional>

#include "activity/TAtelierFrm.h"
#include "activity/TAtelierMDetailFrm.h"
#include "activity/TGereAtelierFrm.h"
#include "dict/TDefItemFrm.h"
#include "dict/TGereCatItemFrm.h"
#include "dict/TSysUniteFrm.h"
#include "dict/TTvaFrm.h"
#include "herd/TTroupeauFrm.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "sets/TEnsembleFrm.h"
#include "common/cell_table.h"
#include "forms/outil_editor.h"
#include "model/CL_Atelier.h"
#include "output/workbook.h"
#include "process_service.h"
#include "qt/qt_text.h"
#include "shell/window_services.h"
#include "tree_model.h"
#include "ui/farm/demo_session.h"

namespace {

struct DemoWorkbookWalk : DemoFileSession {
    tarvel::platform::RecordingProcessService opener;
    void SetUp() override {
        DemoFileSession::SetUp();
        tarvel::platform::setProcessService(&opener);
    }
    void TearDown() override {
        tarvel::platform::setProcessService(nullptr);
        DemoFileSession::TearDown();
    }
};

// The workbook last sent holds the grid's cells (numbers in their shortest form);
// one cell is changed there, as the user would in the spreadsheet program.
void changeInWorkbook(const std::string& workbook, const tarvel::platform::GridModel& grid, int col, int row,
                      const std::string& text) {
    CellTable cells(grid.ColCount(), grid.RowCount());
    ASSERT_TRUE(tarvel::output::readWorkbook(workbook, cells).ok());
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) {
            double value = 0;
            const std::string& shown = grid.Cells(c, r);
            const std::string want = tarvel::output::writtenNumber(shown, value) ? tarvel::output::shortestNumberText(value) : shown;
            ASSERT_EQ(cells.cell(c, r), want) << c << "," << r;
        }
    cells.setCell(col, row, text);
    std::string reason;
    ASSERT_TRUE(tarvel::output::writeWorkbook(cells, workbook, reason)) << reason;
}

QAction* workbookCommand(QWidget& window, const char* name) { return window.findChild<QAction*>(name); }

// The first activity of the crop manager's tree.
tarvel::platform::TreeNode* firstActivity(tarvel::platform::TreeModel& tree) {
    for (int i = 0; i < tree.TopCount(); ++i) {
        tarvel::platform::TreeNode* category = tree.Top(i);
        for (int j = 0; j < category->Count(); ++j)
            if (category->Item(j)->Data().object<CL_Atelier>()) return category->Item(j);
    }
    return nullptr;
}

// The crop manager, an activity opened in its editor, its grid sent to a workbook
// beside the demonstration file, changed there and read back.
TEST_F(DemoWorkbookWalk, AnActivitySentToAWorkbookAndReadBack) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    tarvel::ui::ManagerRequest request;
    request.nature = 15;
    tarvel::ui::services().openManager(tarvel::ui::Manager::GereAtelier, request);
    auto* manager = window<TGereAtelierFrm>();
    ASSERT_TRUE(manager->isVisible());
    tarvel::platform::TreeNode* activity = firstActivity(manager->Tree);
    ASSERT_NE(activity, nullptr);
    manager->click(activity);
    auto* editor = window<TAtelierFrm>();
    ASSERT_TRUE(editor->isVisible());
    tarvel::platform::GridModel* grid = editor->GrilleCourante;
    ASSERT_NE(grid, nullptr);
    auto* send = editor->findChild<QPushButton*>("BtBnVersExcel");
    auto* readBack = editor->findChild<QPushButton*>("BtBnDExcel");
    ASSERT_TRUE(send && readBack);
    ASSERT_TRUE(send->isEnabled());
    ASSERT_TRUE(readBack->isEnabled());

    send->click();
    const std::string workbook = path("ExcelDemo.xlsx");
    ASSERT_TRUE(std::filesystem::exists(workbook));
    EXPECT_EQ(opener.opened, std::vector<std::string>{workbook});
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_NE(dialogs.shown.back().text.find(workbook), std::string::npos);

    // The user changes the first row's quantity in the spreadsheet program and saves.
    CellTable cells(grid->ColCount(), grid->RowCount());
    ASSERT_TRUE(tarvel::output::readWorkbook(workbook, cells).ok());
    // Texts as they are, numbers in their shortest form.
    for (int r = 0; r < grid->RowCount(); ++r)
        for (int c = 0; c < grid->ColCount(); ++c) {
            double value = 0;
            const std::string& shown = grid->Cells(c, r);
            const std::string want = tarvel::output::writtenNumber(shown, value) ? tarvel::output::shortestNumberText(value) : shown;
            EXPECT_EQ(cells.cell(c, r), want) << c << "," << r;
        }
    const int col = grid->ColCount() - 1, row = grid->FixedRows();
    cells.setCell(col, row, "12.5");
    std::string reason;
    ASSERT_TRUE(tarvel::output::writeWorkbook(cells, workbook, reason)) << reason;

    EXPECT_FALSE(editor->LabelModifieVisible());
    readBack->click();
    EXPECT_EQ(grid->Cells(col, row), "12.5");
    EXPECT_TRUE(editor->LabelModifieVisible());
    EXPECT_FALSE(std::filesystem::exists(workbook));

    // Nothing left to read: the grid stays and no new mark is needed.
    const size_t before = dialogs.shown.size();
    readBack->click();
    ASSERT_EQ(dialogs.shown.size(), before + 1);
    EXPECT_EQ(grid->Cells(col, row), "12.5");

    // The activity's detailed margin sends its table the same way.
    auto* marginButton = editor->findChild<QPushButton*>("BtBnMarge");
    ASSERT_TRUE(marginButton);
    marginButton->click();
    auto* margin = window<TAtelierMDetailFrm>();
    ASSERT_TRUE(margin->isVisible());
    ASSERT_NE(margin->GrilleCourante, nullptr);
    auto* sendMargin = margin->findChild<QPushButton*>("BtBnVersExcel");
    ASSERT_TRUE(sendMargin);
    sendMargin->click();
    CellTable table(margin->GrilleCourante->ColCount(), margin->GrilleCourante->RowCount());
    ASSERT_TRUE(tarvel::output::readWorkbook(workbook, table).ok());
    EXPECT_EQ(table.cell(0, 0), margin->GrilleCourante->Cells(0, 0));
    EXPECT_EQ(opener.opened.size(), 2u);
}

// A products category from the dashboard: its grid through the bottom panel's
// workbook menu, a price changed in the workbook, read back and stored.
TEST_F(DemoWorkbookWalk, AnItemGridSentChangedInItsWorkbookReadBackAndStored) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    MainForm->LBItemAtelierClick(0);
    auto* products = window<TGereCatProduitFrm>();
    ASSERT_TRUE(products->isVisible());
    products->click(0);
    auto* grid = window<TDefProduitFrm>();
    ASSERT_TRUE(grid->isVisible());
    auto* menuButton = grid->findChild<QPushButton*>("BtBnClasseur");
    ASSERT_TRUE(menuButton && menuButton->menu());
    EXPECT_EQ(menuButton->parentWidget(), grid->Panell);
    QAction* send = workbookCommand(*grid, "BtBnVersExcel");
    QAction* readBack = workbookCommand(*grid, "BtBnDExcel");
    ASSERT_TRUE(send && readBack);
    EXPECT_EQ(menuButton->menu()->actions(), (QList<QAction*>{send, readBack}));

    const int row = grid->Grille0.FixedRows();
    const std::string name = grid->Grille0.Cells(grid->ColNom, row);
    ASSERT_FALSE(name.empty());
    ASSERT_GT(grid->ColPrix, 0);
    send->trigger();
    const std::string workbook = path("ExcelDemo.xlsx");
    ASSERT_TRUE(std::filesystem::exists(workbook));
    EXPECT_EQ(opener.opened, std::vector<std::string>{workbook});
    ASSERT_NO_FATAL_FAILURE(changeInWorkbook(workbook, grid->Grille0, grid->ColPrix, row, "123.25"));

    EXPECT_FALSE(grid->LabelModifieVisible());
    readBack->trigger();
    EXPECT_EQ(grid->Grille0.Cells(grid->ColPrix, row), "123.25");
    EXPECT_EQ(grid->Grille0.Cells(grid->ColNom, row), name);
    EXPECT_TRUE(grid->LabelModifieVisible());
    EXPECT_FALSE(std::filesystem::exists(workbook));

    grid->BtBnStocker->click();
    EXPECT_FALSE(grid->LabelModifieVisible());
    const CL_Item* stored = nullptr;
    for (int i = 0; i < grid->items()->Nbelt; ++i)
        if ((*grid->items())[i]->Nom == name) stored = (*grid->items())[i];
    ASSERT_TRUE(stored) << name;
    EXPECT_FLOAT_EQ(stored->Prix, 123.25f);
}

// The farm data-entry window: its section grid through the menu bar, whose
// "Classeur" menu holds both commands; read back marks the section changed.
TEST_F(DemoWorkbookWalk, TheFarmDataEntrySendsItsSectionAndReadsItBack) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    entry->menuItem("Assolement")->trigger();
    auto* menu = entry->findChild<QMenu*>("BtBnClasseur");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(entry->MainMenu2->actions().contains(menu->menuAction()));
    QAction* send = workbookCommand(*menu, "BtBnVersExcel");
    QAction* readBack = workbookCommand(*menu, "BtBnDExcel");
    ASSERT_TRUE(send && readBack);

    tarvel::platform::GridModel& grid = entry->Grille0;
    ASSERT_GT(grid.RowCount(), grid.FixedRows());
    send->trigger();
    const std::string workbook = path("ExcelDemo.xlsx");
    ASSERT_TRUE(std::filesystem::exists(workbook));
    EXPECT_EQ(opener.opened, std::vector<std::string>{workbook});
    const int col = grid.ColCount() - 1, row = grid.FixedRows();
    ASSERT_NO_FATAL_FAILURE(changeInWorkbook(workbook, grid, col, row, "7"));

    EXPECT_FALSE(entry->LabelModifieVisible());
    readBack->trigger();
    EXPECT_EQ(grid.Cells(col, row), "7");
    EXPECT_TRUE(entry->LabelModifieVisible());
    EXPECT_FALSE(std::filesystem::exists(workbook));

    // Stored through the section's checks, the value is the farm's: shown again after another section.
    entry->BtBnStocker->click();
    EXPECT_FALSE(entry->LabelModifieVisible());
    entry->menuItem("VARIABLES")->trigger();
    entry->menuItem("Assolement")->trigger();
    EXPECT_EQ(grid.Cells(col, row), "7.00");  // in the section's own format
}

// The set editor's two buttons, wired by the program: the head-counts to a
// workbook and back, marked changed only when the grid took them.
TEST_F(DemoWorkbookWalk, TheSetEditorSendsItsHeadCountsAndReadsThemBack) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_GT(V_Ensemble.Nbelt, 0);
    auto* editor = window<TEnsembleFrm>();
    editor->openOn(V_Ensemble[0], tarvel::ui::kSetHeadCounts);
    ASSERT_TRUE(editor->isVisible());
    ASSERT_TRUE(editor->BtBnVersExcel->isEnabled());
    ASSERT_TRUE(editor->BtBnDExcel->isEnabled());

    editor->BtBnVersExcel->click();
    const std::string workbook = path("ExcelDemo.xlsx");
    ASSERT_TRUE(std::filesystem::exists(workbook));
    const int col = editor->Grille0.ColCount() - 1, row = editor->Grille0.RowCount() - 1;
    ASSERT_NO_FATAL_FAILURE(changeInWorkbook(workbook, editor->Grille0, col, row, "31"));
    editor->BtBnDExcel->click();
    EXPECT_EQ(editor->Grille0.Cells(col, row), "31");
    EXPECT_TRUE(editor->LabelModifieVisible());
    EXPECT_FALSE(std::filesystem::exists(workbook));

    // Stored, then read back again with no workbook left: said, and nothing marked.
    editor->BtBnStocker->click();
    ASSERT_FALSE(editor->LabelModifieVisible());
    const size_t before = dialogs.shown.size();
    editor->BtBnDExcel->click();
    EXPECT_EQ(dialogs.shown.size(), before + 1);
    EXPECT_FALSE(editor->LabelModifieVisible());
    EXPECT_EQ(editor->Grille0.Cells(col, row), "31");
}

// The herd window of the GAEC: the page's grid to a workbook from its bottom panel.
TEST_F(DemoWorkbookWalk, TheHerdWindowSendsThePageShown) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm(tarvel::qt::fromQString(QString::fromUtf8("GAEC des Prés")).text));
    entry->menuItem("InventaireAnimaux")->trigger();
    auto* herds = window<TTroupeauFrm>();
    ASSERT_TRUE(herds->isVisible());
    const tarvel::platform::GridModel* grid = herds->GrilleCourante;
    ASSERT_NE(grid, nullptr);
    auto* send = herds->findChild<QPushButton*>("BtBnVersExcel");
    ASSERT_TRUE(send);
    EXPECT_EQ(send->parentWidget(), herds->Panell);
    send->click();
    const std::string workbook = path("ExcelDemo.xlsx");
    ASSERT_TRUE(std::filesystem::exists(workbook));
    EXPECT_EQ(opener.opened, std::vector<std::string>{workbook});
    // Sent as it shows: the workbook is the page's grid, cell for cell.
    ASSERT_NO_FATAL_FAILURE(changeInWorkbook(workbook, *grid, 0, 0, grid->Cells(0, 0)));
}

// The dictionary grids of the dashboard (unit systems, VAT rates) carry the same
// menu below their grid: sent, changed in the workbook and read back, marked changed.
TEST_F(DemoWorkbookWalk, TheDictionaryGridsSendAndReadBackThroughTheirMenu) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    const std::string workbook = path("ExcelDemo.xlsx");
    struct Case {
        const char* name;
        std::function<TForme00Frm*()> open;
    } cases[] = {
        {"units", [this] { MainForm->BtUniteClick(); return static_cast<TForme00Frm*>(window<TSysUniteFrm>()); }},
        {"VAT", [this] { MainForm->BtTVAClick(); return static_cast<TForme00Frm*>(window<TTvaFrm>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForme00Frm* w = c.open();
        ASSERT_TRUE(w && w->isVisible());
        auto* menuButton = w->findChild<QPushButton*>("BtBnClasseur");
        ASSERT_TRUE(menuButton && menuButton->menu());
        EXPECT_EQ(menuButton->parentWidget(), w->Panell);
        QAction* send = workbookCommand(*w, "BtBnVersExcel");
        QAction* readBack = workbookCommand(*w, "BtBnDExcel");
        ASSERT_TRUE(send && readBack);
        tarvel::platform::GridModel& grid = w->Grille0;
        ASSERT_GT(grid.RowCount(), grid.FixedRows());
        send->trigger();
        ASSERT_TRUE(std::filesystem::exists(workbook));
        const int col = grid.FixedCols(), row = grid.FixedRows();
        ASSERT_NO_FATAL_FAILURE(changeInWorkbook(workbook, grid, col, row, "Neuf"));
        EXPECT_FALSE(w->LabelModifieVisible());
        readBack->trigger();
        EXPECT_EQ(grid.Cells(col, row), "Neuf");
        EXPECT_TRUE(w->LabelModifieVisible());
        w->hide();
    }
    EXPECT_EQ(opener.opened.size(), 2u);
}

}  // namespace
