/*
 * Checks the round trip of a grid through an Excel workbook: it is written beside the data file,
 * opened, changed, read back and deleted. The fixture gives a temporary folder, a filled grid of
 * 30 columns and 3 rows, and a process service that records what it is asked to open. Sending
 * comes before reading back, because the form remembers the workbook it sent last. Scripted
 * dialogs answer the messages and keep them, so the tests can also count and compare what the user
 * is told.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/cell_table.h"
#include "forms/outil_editor.h"
#include "grid_entry_form.h"
#include "grid_model.h"
#include "output/workbook.h"
#include "process_service.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::platform::ProcessService;
using tarvel::ui::TOutilFrm;

namespace {

class WorkbookExchange : public ::testing::Test {
protected:
    void SetUp() override {
        tarvel::platform::setProcessService(&opener);
        // The lambda reads dataFile at the time of the call, so a test that assigns another path,
        // or clears it, changes what the next sending sees.
        outil.dataFilePath = [this] { return dataFile; };
        dataFile = (folder.path() / "ouest.tvl").string();
        // The text of a cell tells where it belongs: column 28 of row 2 holds "228", column 1 of
        // row 1 holds "101". A shifted or swapped cell would show at once.
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c) grid.setCell(c, r, std::to_string(r * 100 + c));
        grid.setCell(0, 0, "Nom");
    }
    // The service was registered by address, and opener is a member of this fixture, so it is
    // unregistered before the fixture goes.
    void TearDown() override { tarvel::platform::setProcessService(nullptr); }

    std::string workbook() const { return (folder.path() / "Excelouest.xlsx").string(); }

    // What the user typed in the spreadsheet program, saved over the workbook.
    static void editWorkbook(const std::string& path, int col, int row, const std::string& text) {
        // The table has the size of the fixture's grid, 30 columns by 3 rows, so the cells not
        // edited are written back with the one that is.
        CellTable cells(30, 3);
        ASSERT_TRUE(tarvel::output::readWorkbook(path, cells).ok());
        cells.setCell(col, row, text);
        std::string reason;
        ASSERT_TRUE(tarvel::output::writeWorkbook(cells, path, reason)) << reason;
    }

    TempFolder folder;
    tarvel::platform::RecordingProcessService opener;
    std::string dataFile;
    TOutilFrm outil;
    GridModel grid{30, 3};
};

TEST_F(WorkbookExchange, SentBesideTheDataFileOpenedAndReadBackThenDeleted) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_TRUE(outil.VersExcel(grid, grid.ColCount(), grid.RowCount()));
    EXPECT_EQ(outil.NomFichierExcel(), workbook());
    ASSERT_TRUE(std::filesystem::exists(workbook()));
    ASSERT_EQ(opener.opened, std::vector<std::string>{workbook()});
    // The path is told once.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find(workbook()), std::string::npos);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Information);

    // Typed with a thousands space and a trailing zero, the number comes back as "1250.5". The
    // other edit carries a byte above 127, which must survive the trip unchanged.
    editWorkbook(workbook(), 29, 2, "1 250.50");
    editWorkbook(workbook(), 0, 1, "Bl\xE9");
    ASSERT_TRUE(outil.DExcel(grid, grid.ColCount(), grid.RowCount()));
    EXPECT_EQ(grid.Cells(29, 2), "1250.5");
    EXPECT_EQ(grid.Cells(0, 1), "Bl\xE9");
    // A cell nobody edited keeps its filled value, 2 * 100 + 28.
    EXPECT_EQ(grid.Cells(28, 2), "228");
    EXPECT_FALSE(std::filesystem::exists(workbook()));

    // A second sending reuses the path without telling it again.
    ASSERT_TRUE(outil.VersExcel(grid, grid.ColCount(), grid.RowCount()));
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(opener.opened.size(), 2u);
}

TEST_F(WorkbookExchange, ThePathFollowsTheDataFileOpenAtEachSending) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_TRUE(outil.VersExcel(grid, 2, 2));
    dataFile = (folder.path() / "est.tvl").string();
    ASSERT_TRUE(outil.VersExcel(grid, 2, 2));
    const std::string second = (folder.path() / "Excelest.xlsx").string();
    EXPECT_EQ(outil.NomFichierExcel(), second);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_NE(dialogs.shown[1].text.find(second), std::string::npos);
    // Reading back takes the workbook last sent.
    grid.setCell(1, 1, "changed");
    // The first workbook stays on disk, since reading back deletes just the one it read. The
    // changed cell returns to "101", the text it had when sent.
    ASSERT_TRUE(outil.DExcel(grid, 2, 2));
    EXPECT_EQ(grid.Cells(1, 1), "101");
    EXPECT_FALSE(std::filesystem::exists(second));
    EXPECT_TRUE(std::filesystem::exists(workbook()));
}

TEST_F(WorkbookExchange, ReadingBackWithoutAGoodWorkbookLeavesTheGrid) {
    const struct {
        const char* name;
        bool send;
        void (*spoil)(const std::string& path);
        const char* message;
    } cases[] = {
        {"nothing sent", false, nullptr, "Envoyer d'abord sur Excel"},
        {"workbook removed", true, [](const std::string& p) { std::filesystem::remove(p); }, "Le classeur Excel"},
        {"not a workbook", true,
         [](const std::string& p) {
             std::filesystem::remove(p);
             std::ofstream(p) << "Nom;Valeur\n";
         },
         "Le classeur Excel"},
    };
    for (const auto& c : cases) {
        // A form of its own for each case keeps a workbook sent earlier from being remembered,
        // which the "nothing sent" case depends on.
        TOutilFrm fresh;
        fresh.dataFilePath = [this] { return dataFile; };
        ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
        if (c.send) { ASSERT_TRUE(fresh.VersExcel(grid, grid.ColCount(), grid.RowCount())) << c.name; }
        if (c.spoil) c.spoil(workbook());
        grid.setCell(3, 1, "kept");
        // Sending shows a message of its own, so the count is taken after it; reading back must
        // then add exactly one.
        const size_t before = dialogs.shown.size();
        EXPECT_FALSE(fresh.DExcel(grid, grid.ColCount(), grid.RowCount())) << c.name;
        EXPECT_EQ(grid.Cells(3, 1), "kept") << c.name;
        ASSERT_EQ(dialogs.shown.size(), before + 1) << c.name;
        // rfind with position 0 matches at the start only, so this is a prefix test: the rest of
        // the message may vary.
        EXPECT_EQ(dialogs.shown.back().text.rfind(c.message, 0), 0u) << c.name << ": " << dialogs.shown.back().text;
    }
}

TEST_F(WorkbookExchange, WithoutASpreadsheetProgramTheWorkbookStaysWhereItWasWritten) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    opener.answer = ProcessService::Outcome::NoProgram;
    // Sending still succeeds without a program to open the workbook. The second message names the
    // path so the user can find the file.
    ASSERT_TRUE(outil.VersExcel(grid, grid.ColCount(), grid.RowCount()));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].text.rfind("Aucun tableur", 0), 0u);
    EXPECT_NE(dialogs.shown[1].text.find(workbook()), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(workbook()));
}

TEST_F(WorkbookExchange, NoDataFileNoWorkbook) {
    ScriptedDialogs dialogs;
    dialogs.then(Dialogs::Answer::Ok);
    dataFile.clear();
    EXPECT_FALSE(outil.VersExcel(grid, grid.ColCount(), grid.RowCount()));
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(WorkbookExchange, AGridWindowReadingBackIsMarkedChanged) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    tarvel::platform::GridEntryForm form;
    // The tag is the grid's index in Modifie, hence the checks on Modifie[0].
    grid.setTag(0);
    form.GrilleCourante = &grid;
    tarvel::ui::OutilFrm().dataFilePath = [this] { return dataFile; };
    ASSERT_TRUE(tarvel::ui::sendCurrentGrid(form));
    EXPECT_FALSE(form.LabelModifieVisible());
    ASSERT_TRUE(tarvel::ui::readCurrentGridBack(form));
    EXPECT_TRUE(form.Modifie[0]);
    EXPECT_TRUE(form.LabelModifieVisible());
    // Nothing left to read: no mark for a failure.
    form.Modifie[0] = false;
    form.showModified(false);
    // The first reading deleted the workbook, so this one fails and must leave both marks down.
    EXPECT_FALSE(tarvel::ui::readCurrentGridBack(form));
    EXPECT_FALSE(form.Modifie[0]);
    EXPECT_FALSE(form.LabelModifieVisible());
    // The lambda holds this fixture's address and OutilFrm() outlives the test, so the callback is
    // cleared here.
    tarvel::ui::OutilFrm().dataFilePath = nullptr;
}

}  // namespace
