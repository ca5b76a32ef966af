/*
 * Opens the unit-system and VAT-rate windows on a new data file and checks that grid, combo boxes
 * and data agree. Typed rates reach V_Tva only through Stocker, and FormActivate is called again
 * before the grid and the boxes are compared with the stored data.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <filesystem>
#include <unistd.h>

#include "common/error_log.h"
#include "dict/TSysUniteFrm.h"
#include "dict/TTvaFrm.h"
#include "datafile/CL_ES.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;

namespace {


using NewFile = NewDataFileNamedRates;

using UnitSystems = NewFile;
using VatRates = NewFile;

TEST_F(UnitSystems, NewFileShowsItsSystemsAndTheCurrency) {
    TSysUniteFrm w;
    w.FormActivate();
    GridModel& g = w.Grille0;
    ASSERT_GT(V_SystemeUnite.Nbelt, 0);
    // One heading row, one row per system and two more below: 5 systems would give 8 rows.
    EXPECT_EQ(g.RowCount(), V_SystemeUnite.Nbelt + 3);
    EXPECT_EQ(g.ColCount(), 8);
    ASSERT_NE(SysMonnaie, nullptr);
    int currencyRows = 0;
    for (int r = 1; r <= V_SystemeUnite.Nbelt; ++r) {
        // Column 0 carries the element itself, so the row is matched by pointer and not by its
        // text.
        EXPECT_EQ(g.Objects<CL_SystemeUnite>(0, r), V_SystemeUnite[r - 1]);
        if (g.Cells(7, r) == "  O") {
            ++currencyRows;
            EXPECT_EQ(g.Objects<CL_SystemeUnite>(0, r), SysMonnaie);
        }
    }
    // Without this count the loop would also pass when no row is marked.
    EXPECT_EQ(currencyRows, 1);
    EXPECT_EQ(w.shownCurrency(), SysMonnaie->UTrans);
    EXPECT_FALSE(w.LabelModifieVisible());
    EXPECT_TRUE(w.Stocker());  // nothing changed: nothing to check
}

TEST_F(VatRates, NewFileRatesComboBoxesAndStore) {
    TTvaFrm w;
    w.FormActivate();
    GridModel& g = w.Grille0;
    ASSERT_GT(V_Tva.Nbelt, 0);
    EXPECT_EQ(g.RowCount(), V_Tva.Nbelt + 3);
    EXPECT_EQ(w.CBDefaut->count(), V_Tva.Nbelt);
    EXPECT_EQ(w.CBDefaut->currentText().toStdString(), TvaDefaut->Nom);
    const int r = V_Tva.Nbelt + 1;
    type(g, 2, r, "Super reduit", 3, r);
    // Zero is typed as a real rate, and the store accepts it; the last two arguments move to row
    // 1, leaving the new row.
    type(g, 3, r, "0", 2, 1);
    EXPECT_EQ(w.CBDefaut->count(), V_Tva.Nbelt);  // not before the store
    ScriptedDialogs d;
    ASSERT_TRUE(w.Stocker()) << ::testing::PrintToString(tarvel::errorLog().lines());
    ASSERT_EQ(V_Tva.Nbelt, r);
    EXPECT_EQ(V_Tva[r - 1]->Nom, "Super reduit");
    w.FormActivate();
    EXPECT_EQ(g.Cells(3, r), "     0");
    EXPECT_EQ(w.CBImmo->count(), V_Tva.Nbelt);

    // Choosing it as the fixed-asset rate makes it undeletable at once.
    w.CBImmoClick(r - 1);
    EXPECT_EQ(TvaImmo, V_Tva[r - 1]);
    EXPECT_EQ(TvaImmo->Supprimable, 0);
    // The choice is so far only in memory, so it must be written before the file is read again.
    ES->ecrireFichier();
    reread();
    ASSERT_NE(TvaImmo, nullptr);
    // Compared by name, since reading the file sets TvaImmo anew.
    EXPECT_EQ(TvaImmo->Nom, "Super reduit");
}

}  // namespace
