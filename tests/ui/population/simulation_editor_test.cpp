#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clipboard.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_NewPop.h"
#include "model/DataSet.h"
#include "population/simulation_editor.h"
#include "support/scripted_dialogs.h"

namespace {

using tarvel::ui::SimulationEditor;

// Two types of 10 and 20 farms, 50 and 30 ha each, every farm staying.
class SimulationEditorTest : public ::testing::Test {
protected:
    CL_Agriculteur a, b;
    CL_NewPop scenario{"Stable"};
    OwnedList<CL_Agri>& types = scenario.LstAgri;
    SimulationEditor sim{programDataSet()};
    tarvel::platform::MemoryClipboard clip;

    void SetUp() override {
        a.Nom = "Moulin";
        b.Nom = "Saules";
        for (auto [farm, count, surface] : {std::tuple{&a, 10.0f, 50.0f}, std::tuple{&b, 20.0f, 30.0f}}) {
            auto* t = types.add(new CL_Agri(farm));
            t->Effectif[0] = count;
            t->SurfUnitaire[0] = surface;
            t->LstSuite.add(new CL_Suite(types.Count() - 1, 100, 100));
        }
        sim.setTypes(&scenario);
        sim.Simuler();
        tarvel::platform::setClipboard(&clip);
    }
    void TearDown() override { tarvel::platform::setClipboard(nullptr); }

    std::vector<std::string> row(int r) const {
        std::vector<std::string> cells;
        for (int c = 0; c < sim.Grille0.ColCount(); ++c) cells.push_back(sim.Grille0.Cells(c, r));
        return cells;
    }
};

// A population that stays as it is: every row shows its first value then the
// equal marks; with precision 2 the unit surfaces keep no decimals; the switch
// rebuilds the head-count table from the surface table, never the summary.
TEST_F(SimulationEditorTest, TablesMarksAndPrecision) {
    sim.AffSurfaces("Ensemble");
    EXPECT_EQ(sim.LabHaut, "Evolution des  surfaces");
    EXPECT_EQ(row(0), (std::vector<std::string>{"", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    std::vector<std::string> equal(11, "  =  ");
    equal[0] = "Moulin";
    equal[1] = "500";
    EXPECT_EQ(row(1), equal);
    EXPECT_EQ(sim.Grille0.Cells(0, 4), "Total des Surfaces");
    EXPECT_EQ(sim.Grille0.Cells(1, 4), "1 100");

    sim.RGPrecisionClick(2);
    EXPECT_EQ(sim.Origine, "Ensemble");
    EXPECT_EQ(sim.LabHaut, "Evolution des Effectifs et des surfaces");
    EXPECT_EQ(sim.Grille0.Cells(1, 1), "10.00");
    EXPECT_EQ(sim.Grille0.Cells(1, 2), "50");  // unit surface: no decimals
    EXPECT_EQ(sim.rowKind(2), tarvel::sets::RowKind::SubTotal);
    EXPECT_EQ(sim.rowKind(3), tarvel::sets::RowKind::Total);

    sim.AffResume("Resum\xE9");
    const std::string before = sim.Grille0.Cells(1, 1);
    sim.RGPrecisionClick(0);
    EXPECT_EQ(sim.Origine, "Resum\xE9");
    EXPECT_EQ(sim.Grille0.Cells(1, 1), before);
    EXPECT_EQ(sim.NbDecimales, 0);
}

// A paste over two lines from the cursor, "," taken as ".", a cell past the last
// column dropped; its undo gives both lines back; Ctrl+Z before a paste does nothing.
TEST_F(SimulationEditorTest, PasteOverTwoLinesAndItsUndo) {
    sim.AffSurfaces("Ensemble");
    const std::vector<std::string> row1 = row(1), row2 = row(2);
    tarvel::platform::GridKey undo;
    undo.ctrl = true;
    undo.letter = 'Z';
    EXPECT_TRUE(sim.keyDown(undo));
    EXPECT_EQ(row(1), row1);

    sim.Grille0.setCursor(9, 1);
    clip.setText("1,5\t2\tlost\r\n3\t4\r\n");
    tarvel::platform::GridKey paste;
    paste.ctrl = true;
    paste.letter = 'V';
    EXPECT_TRUE(sim.keyDown(paste));
    EXPECT_EQ(sim.Grille0.Cells(9, 1), "1.5");
    EXPECT_EQ(sim.Grille0.Cells(10, 1), "2");
    EXPECT_EQ(sim.Grille0.Cells(9, 2), "3");
    EXPECT_EQ(sim.Grille0.Cells(10, 2), "4");
    EXPECT_TRUE(sim.keyDown(undo));
    EXPECT_EQ(row(1), row1);
    EXPECT_EQ(row(2), row2);

    // The whole text, a last cell without its line end included.
    sim.Grille0.setCursor(1, 1);
    clip.setText(std::string(20000, '7') + "\t8");
    sim.ColleClipboard();
    EXPECT_EQ(sim.Grille0.Cells(1, 1).size(), 20000u);
    EXPECT_EQ(sim.Grille0.Cells(2, 1), "8");

    // Past the last row the paste stops.
    const int last = sim.Grille0.RowCount() - 1;
    sim.Grille0.setCursor(1, last);
    clip.setText("a\nb\nc");
    sim.ColleClipboard();
    EXPECT_EQ(sim.Grille0.Cells(1, last), "a");

    // No text: the message, nothing pasted.
    ScriptedDialogs d;
    d.then(ScriptedDialogs::Answer::Ok);
    clip.clear();
    sim.ColleClipboard();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "Clipboard ne contient pas de Texte");
}

// The mouse selection copied, TAB between cells and CR LF after each row; a drag
// from bottom right to top left copies nothing; a single cell is not copied.
TEST_F(SimulationEditorTest, CopyOfTheMouseSelection) {
    sim.AffSurfaces("Ensemble");
    tarvel::platform::GridKey copy;
    copy.ctrl = true;
    copy.letter = 'C';
    struct Case {
        int c0, r0, c1, r1;
        bool hasText;
        std::string text;
    };
    const Case cases[] = {
        {0, 1, 2, 2, true, "Moulin\t500\t  =  \r\nSaules\t600\t  =  \r\n"},
        {2, 2, 0, 1, true, ""},
        {1, 1, 1, 1, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clip.clear();
        sim.mouseDown(c.c0, c.r0);
        sim.mouseMove(c.c1, c.r1);
        sim.mouseUp(c.c1, c.r1);
        EXPECT_FALSE(sim.SourisEnfoncee);
        EXPECT_TRUE(sim.keyDown(copy));
        EXPECT_EQ(clip.hasText(), c.hasText);
        std::string text, error;
        clip.text(text, error);
        EXPECT_EQ(text, c.text);
    }
}

}  // namespace
