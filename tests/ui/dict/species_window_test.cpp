#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/error_log.h"
#include "dict/TEspeceFrm.h"
#include "datafile/CL_ES.h"
#include "model/CL_Espece.h"
#include "model/DataSet.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;

namespace {

// A new data file for the species window.
class SpeciesWindow : public NewDataFile {
protected:
    // Types a cell and goes to the next row's name.
    static void type(GridModel& g, int col, int row, const std::string& text) {
        NewDataFile::type(g, col, row, text, 2, row + 1);
    }
};

TEST_F(SpeciesWindow, ARowWithOnlyANameAndAStartIsCorrectedAndStored) {
    TEspeceFrm w;
    w.FormActivate();
    GridModel& g = w.Grille0;
    EXPECT_EQ(g.ColCount(), 45);
    EXPECT_EQ(g.Cells(18, 0), "14");
    EXPECT_EQ(g.Cells(44, 0), "40");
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
    EXPECT_EQ(g.Cells(4, row), "100");
    reread();
    EXPECT_EQ(V_Espece[V_Espece.Nbelt - 1]->DurAmor, 100);
}

}  // namespace
