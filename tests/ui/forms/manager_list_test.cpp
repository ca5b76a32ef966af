#include <gtest/gtest.h>

#include <initializer_list>

#include "farm/farm_list.h"
#include "forms/manager_list_editor.h"
#include "grid_model.h"
#include "model/CL_Agriculteur.h"
#include "model/data_follow.h"
#include "support/scratch_data_set.h"

namespace {

using tarvel::platform::GridModel;
using tarvel::ui::ListedRows;

// Three farms listed a row each, the rows filled again as a manager does.
struct FarmRows {
    ScratchData scratch;
    GridModel grid{1, 2, 1, 1};
    ListedRows<CL_Agriculteur> rows{scratch.data, "test rows"};

    FarmRows() {
        for (const char* name : {"Moulin", "Plaine", "Vallon"}) {
            auto* f = new CL_Agriculteur;
            f->Nom = name;
            scratch.data.V_Agriculteur.insNouveau(f);
        }
        fill();
    }
    void fill() {
        CL_Vecteur<CL_Agriculteur>& farms = scratch.data.V_Agriculteur;
        rows.clear();
        grid.setRowCount(farms.Nbelt + 1);
        for (int i = 0; i < farms.Nbelt; ++i) {
            grid.setObject(0, i + 1, farms[i]);
            rows.add(*farms[i], scratch.data);
        }
        rows.filled();
    }
    CL_Agriculteur* cursor() { return rows.atCursor(grid, scratch.data, [this] { fill(); }); }
    void remove(const char* name) {
        tarvel::farm::FarmRemoval done;
        tarvel::farm::removeFarm(*scratch.data.V_Agriculteur.trouveNom(name), scratch.data, done);
    }
};

// Asked with no command before (no follow step), the rows still tell that a farm
// went: the cursor finds its farm again in the rows filled anew, or none once it went.
TEST(ListedRows, RowsFilledBeforeARemovalAreFilledAgainAndTheCursorKeepsItsFarm) {
    FarmRows l;
    l.grid.setRow(3);
    CL_Agriculteur* vallon = l.scratch.data.V_Agriculteur.trouveNom("Vallon");
    EXPECT_FALSE(l.rows.stale(l.scratch.data));
    EXPECT_EQ(l.cursor(), vallon);

    l.remove("Moulin");
    EXPECT_TRUE(l.rows.stale(l.scratch.data));
    EXPECT_EQ(l.cursor(), vallon);
    EXPECT_EQ(l.grid.Row(), 2);
    EXPECT_EQ(l.grid.RowCount(), 3);
    EXPECT_FALSE(l.rows.stale(l.scratch.data));

    l.remove("Vallon");
    tarvel::model::followAll(l.scratch.data);
    EXPECT_TRUE(l.rows.stale(l.scratch.data));
    EXPECT_EQ(l.cursor(), nullptr);
    EXPECT_EQ(l.grid.RowCount(), 2);
    // Its row number now shows another farm: the cursor stands on none until the user picks one.
    EXPECT_EQ(l.grid.Row(), 0);
    EXPECT_EQ(l.cursor(), nullptr);
    l.grid.setRow(1);  // the user's pick
    EXPECT_EQ(l.cursor(), l.scratch.data.V_Agriculteur.trouveNom("Plaine"));

    ++l.scratch.data.Generation;  // another file read
    EXPECT_TRUE(l.rows.stale(l.scratch.data));
}

}  // namespace
