/*
 * Checks how a set of variable lines goes into a grid and comes back. The fixture links one farm
 * and one set to the same two variables, showLines fills the grid from them, and storeLines reads
 * the cells back into the set. The second test shows the lines first, then edits cells, since the
 * store works from the grid's rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "grid_model.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "variation/variable_grid_editor.h"

namespace {

namespace variable_rows = tarvel::ui::variable_grid;
using tarvel::variation::kPercentMode;
using tarvel::variation::kValueMode;

// A farm from 2030 with Pluie (year 1: 0.5, then 200) and no value for Gel; a
// trend of both variables.
struct VariableGridRows : ::testing::Test {
    CL_Categorie climate;
    CL_Item rain, frost;
    CL_Agriculteur farm;
    CL_Tendance set;
    tarvel::platform::GridModel grid;

    void SetUp() override {
        climate.Nom = "Climat";
        for (CL_Item* v : {&rain, &frost}) v->Categorie = &climate;
        rain.Nom = "Pluie";
        frost.Nom = "Gel";
        farm.DefSim->An_0 = 2030;
        auto* values = new CL_Valeur;
        values->Variable = &rain;
        values->Valeur[0] = 0.5f;
        values->Valeur[1] = 200;
        farm.LesVariables.insNouveau(values);
        // Insertion order decides the grid rows: Pluie on row 1, Gel on row 2. Pcent is left as
        // constructed, which the tests read as 100.
        for (CL_Item* v : {&rain, &frost}) {
            auto* l = new CL_Delta;
            l->Item = v;
            set.Lines->insNouveau(l);
        }
    }
};

TEST_F(VariableGridRows, HeadingsBaseAndValueModeWithoutFarmValues) {
    int notes = 0;
    // At 100 % each value cell equals the farm's own value, shown with two decimals. The callback
    // runs once, for Gel.
    variable_rows::showLines(grid, &set, &farm, "Tendance ", kValueMode, 2, [&] { ++notes; });
    EXPECT_EQ(grid.Cells(5, 0), "  2030");
    // The heading, two lines and two blank rows.
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cells(2, 1), "Pluie");
    EXPECT_EQ(grid.Cells(3, 1), "Climat");
    EXPECT_EQ(grid.Cells(4, 1), "0.50");
    EXPECT_EQ(grid.Cells(5, 1), "0.50");
    EXPECT_EQ(grid.Cells(6, 1), "200.00");
    EXPECT_EQ(grid.Cells(4, 2), " ");
    EXPECT_EQ(grid.Cells(5, 2), "");  // Gel: no value in the farm
    EXPECT_EQ(notes, 1);

    variable_rows::showLines(grid, &set, nullptr, "Scenario", kPercentMode, 0);
    EXPECT_EQ(grid.Cells(5, 0), "    A ");
    EXPECT_EQ(grid.Cells(5, 2), "100");
    EXPECT_EQ(grid.Cells(4, 1), " ");
}

TEST_F(VariableGridRows, StoreInValueModeIsAllOrNothingAndNamesTheGridRow) {
    variable_rows::showLines(grid, &set, &farm, "Tendance ", kPercentMode, 0);
    grid.setCell(5, 1, "1");
    grid.setCell(5, 2, "50");
    const auto refused = variable_rows::storeLines(grid, set, &farm, kValueMode);
    EXPECT_FALSE(refused.stored);
    EXPECT_EQ(refused.failedRow, 2);
    EXPECT_EQ((*set.Lines)[0]->Pcent[0], 100.0f);

    // Rows moved: the set follows the grid, numbered from 0.
    grid.moveRow(2, 1);
    // In percent mode the same texts are taken as they stand, 50 and 1, and need no farm value.
    const auto stored = variable_rows::storeLines(grid, set, &farm, kPercentMode);
    ASSERT_TRUE(stored.stored);
    ASSERT_EQ(set.Lines->Nbelt, 2);
    EXPECT_EQ((*set.Lines)[0]->Item, &frost);
    EXPECT_EQ((*set.Lines)[0]->No, 0);
    EXPECT_EQ((*set.Lines)[0]->Pcent[0], 50.0f);
    EXPECT_EQ((*set.Lines)[1]->Pcent[0], 1.0f);
}

}  // namespace
