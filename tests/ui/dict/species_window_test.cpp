/*
 * Types species into a grid as a user would, stores them and compares V_Espece with what was
 * typed. One test goes through the window TEspeceFrm, the others drive SpeciesEditor on a bare
 * GridModel. FormActivate comes first, since it fills the grid from V_Espece; cells are typed
 * next, and Stocker then carries the rows into V_Espece or refuses them.
 */
#include <gtest/gtest.h>

#include "forms/editor_services.h"
#include "support/qt_test_app.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/error_log.h"
#include "dict/TEspeceFrm.h"
#include "dict/species_editor.h"
#include "datafile/CL_ES.h"
#include "model/CL_Espece.h"
#include "model/DataSet.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::ui::SpeciesEditor;

namespace {

// A new data file for the species window and its editor.
class SpeciesWindow : public NewDataFile {
protected:
    // Types a cell and goes to the next row's name.
    static void type(GridModel& g, int col, int row, const std::string& text) {
        NewDataFile::type(g, col, row, text, 2, row + 1);
    }
};

// The editor alone, without any widget.
using SpeciesEditing = SpeciesWindow;

TEST_F(SpeciesWindow, ARowWithOnlyANameAndAStartIsCorrectedAndStored) {
    TEspeceFrm w;
    w.FormActivate();
    GridModel& g = w.Grille0;
    // Phase n sits in column n + 4, so phase 14 is headed in column 18 and phase 40 in column 44,
    // the last of 45 counted from 0.
    EXPECT_EQ(g.ColCount(), 45);
    EXPECT_EQ(g.Cells(18, 0), "14");
    EXPECT_EQ(g.Cells(44, 0), "40");
    // Row 0 holds the headings and element i is in row i + 1, which makes Nbelt + 1 the first free
    // row.
    const int row = V_Espece.Nbelt + 1;
    type(g, 2, row, "Pommier");
    type(g, 3, row, "3");
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_TRUE(w.Stocker());
    // No duration, first phase set to 1: told at once (the write empties the log).
    EXPECT_EQ(d.shown.size(), 2u);
    CL_Espece* e = V_Espece[V_Espece.Nbelt - 1];
    EXPECT_EQ(e->Nom, "Pommier");
    EXPECT_EQ(e->DurAmor, 100);
    EXPECT_EQ(e->Phase[0], 1);
    EXPECT_EQ(e->NbPhase, 1);
    // The corrected duration must show in the grid as well as in the element.
    EXPECT_EQ(g.Cells(4, row), "100");
    reread();
    // Looked up again rather than through e, which belongs to the data held before the file was
    // read again.
    EXPECT_EQ(V_Espece[V_Espece.Nbelt - 1]->DurAmor, 100);
}

TEST_F(SpeciesEditing, PhaseYearsThatDoNotIncreaseStoreNothing) {
    GridModel g;
    SpeciesEditor w(g, tarvel::ui::programEditorServices());
    w.FormActivate();
    const int before = V_Espece.Nbelt;
    const int row = before + 1;
    type(g, 2, row, "Vigne");
    type(g, 3, row, "2");
    type(g, 4, row, "20");
    type(g, 5, row, "1");
    type(g, 6, row, "5");
    type(g, 7, row, "3");
    type(g, 8, row, "2");
    ScriptedDialogs d;
    d.okToEveryMessage();
    EXPECT_FALSE(w.Stocker());
    // The phases 1, 5, 3, 2 fall twice, from 5 to 3 and from 3 to 2, and two lines are expected.
    EXPECT_EQ(tarvel::errorLog().lines().size(), 2u);
    EXPECT_EQ(V_Espece.Nbelt, before);
}

TEST_F(SpeciesEditing, TwentyPhasesShowFourteenAndAllAreKept) {
    auto* e = new CL_Espece;
    e->Nom = "Cacaoyer";
    e->DebAmor = 4;
    e->DurAmor = 20;
    for (int j = 0; j < 20; ++j) e->Phase[j] = j + 1;
    e->NbPhase = 20;
    // Inserted before FormActivate, so the grid gets a row for it.
    V_Espece.insNouveau(e);
    GridModel g;
    SpeciesEditor w(g, tarvel::ui::programEditorServices());
    w.FormActivate();
    const int row = V_Espece.Nbelt;
    // Phase 20 is in column 20 + 4 = 24, beyond the fourteen of the test's name but still held by
    // the grid.
    EXPECT_EQ(g.Cells(24, row), "20");
    type(g, 3, row, "5");  // a change, so that the store reads the row back
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_TRUE(w.Stocker());
    EXPECT_EQ(e->DebAmor, 5);
    EXPECT_EQ(e->NbPhase, 20);
    EXPECT_EQ(e->Phase[19], 20);

    // "0 ->" from the third phase leaves two.
    g.userMoveTo(7, row);
    // The button works from the current cell: column 7 is phase 7 - 4 = 3, so phases 1 and 2 stay.
    w.BtBnMazClick();
    ASSERT_TRUE(w.Stocker());
    EXPECT_EQ(e->NbPhase, 2);
}

TEST_F(SpeciesEditing, NumberingFillsTheShownPhasesWhichThenPass) {
    GridModel g;
    SpeciesEditor w(g, tarvel::ui::programEditorServices());
    w.FormActivate();
    const int row = V_Espece.Nbelt + 1;
    type(g, 2, row, "Olivier");
    type(g, 3, row, "5");
    type(g, 4, row, "30");
    g.userMoveTo(5, row);
    ScriptedDialogs d;
    // The answer has to be queued before the click, because the numbering asks its question during
    // the call.
    d.then(Dialogs::Answer::Yes);
    w.BtBn123Click();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "L_Annees123");
    // Numbering from column 5, phase 1, reaches 14 in column 18; the store then counts 14 phases,
    // so nothing was numbered beyond it.
    EXPECT_EQ(g.Cells(18, row), "14");
    ASSERT_TRUE(w.Stocker());
    CL_Espece* e = V_Espece[V_Espece.Nbelt - 1];
    EXPECT_EQ(e->Nom, "Olivier");
    EXPECT_EQ(e->NbPhase, 14);
    EXPECT_EQ(e->Phase[13], 14);
}

}  // namespace
