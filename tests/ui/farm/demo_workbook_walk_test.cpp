#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "activity/TAtelierFrm.h"
#include "activity/TAtelierMDetailFrm.h"
#include "activity/TGereAtelierFrm.h"
#include "common/cell_table.h"
#include "forms/outil_editor.h"
#include "model/CL_Atelier.h"
#include "output/workbook.h"
#include "process_service.h"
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

}  // namespace
