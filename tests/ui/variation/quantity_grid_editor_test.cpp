/*
 * Checks how the lines of a set are written into a grid as text and read back from it as
 * percentages, working on the grid model alone. The fixture builds an activity and a set whose
 * lines point at its items; showLines fills the grid from them and readLinesBack brings typed
 * cells back into the same lines. The grid's tag has to be set before showLines, because the base
 * quantity depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_model.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "variation/quantity_grid_editor.h"
#include "variation/quantity_values.h"

namespace {

namespace quantity_rows = tarvel::ui::quantity_grid;
using tarvel::variation::kPercentMode;
using tarvel::variation::kValueMode;

// A pluriannual crop using Blé (2 and 3 units in its two phases) and Paille
// (0.4), with one line each in a product trend.
struct QuantityGridRows : ::testing::Test {
    // Declared before the set, so they are destroyed after it, while its lines still point at
    // them.
    CL_Item wheat, straw;
    CL_Atelier crop;
    CL_Tendance set;
    tarvel::platform::GridModel grid;

    void SetUp() override {
        wheat.Nom = "Bl\xE9";
        straw.Nom = "Paille";
        crop.Nom = "Manioc";
        crop.Nature = 17;
        use(wheat, {2, 3});
        use(straw, {0.4f});
        // Only this percentage leaves 100, so column 5 differs from the base while column 6
        // repeats it.
        line(wheat)->Pcent[0] = 110;
        line(straw);
        grid.setTag(0);
    }
    void use(CL_Item& item, std::vector<float> values) {
        auto* l = new CL_ItemParAtelier;
        l->Item = &item;
        l->Valeurs = std::move(values);
        crop.V_Produit.insNouveau(l);
    }
    CL_Delta* line(CL_Item& item) {
        auto* l = new CL_Delta;
        l->Item = &item;
        l->Atelier = &crop;
        l->Nature = 17;
        set.Lines->insNouveau(l);
        return l;
    }
};

TEST_F(QuantityGridRows, RowsShowItemActivityBaseAndValues) {
    // The base of nature 17 is the sum of the phases, 2 + 3 = 5, and 110 % of it is 5.50. The five
    // rows are the header, two lines and two blank ones.
    quantity_rows::showLines(grid, &set, kValueMode, 2);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cells(0, 1), "1");
    EXPECT_EQ(grid.Cells(2, 1), "Bl\xE9");
    EXPECT_EQ(grid.Cells(3, 1), "Manioc");
    EXPECT_EQ(grid.Cells(4, 1), "5.00");
    EXPECT_EQ(grid.Cells(5, 1), "5.50");
    EXPECT_EQ(grid.Cells(6, 1), "5.00");
    EXPECT_EQ(grid.Objects<CL_Delta>(0, 2), (*set.Lines)[1]);
    EXPECT_EQ(grid.Objects<CL_Delta>(0, 3), nullptr);
    EXPECT_TRUE(grid.rowIsBlank(3) && grid.rowIsBlank(4));

    quantity_rows::showLines(grid, &set, kPercentMode, 0);
    EXPECT_EQ(grid.Cells(4, 2), "0");  // 0.4 with no decimals
    EXPECT_EQ(grid.Cells(5, 1), "110");
}

// Typed in value mode over a base shown rounded to 0, the values keep to the real base.
TEST_F(QuantityGridRows, ReadBackUsesTheFullBaseAndLeavesLaterValues) {
    CL_Delta* strawLine = (*set.Lines)[1];
    // Marks the percentages past the tenth, which must survive the reading back.
    for (int i = 10; i < CL_Delta::NbPcent; ++i) strawLine->Pcent[i] = 42;
    quantity_rows::showLines(grid, &set, kValueMode, 0);
    // 1 / 0.4 x 100 = 250, which the displayed "0" could not give; the emptied cell counts as 0 %.
    grid.setCell(5, 2, "1");
    grid.setCell(6, 2, "");
    quantity_rows::readLinesBack(grid, kValueMode);
    EXPECT_FLOAT_EQ(strawLine->Pcent[0], 250.0f);
    EXPECT_FLOAT_EQ(strawLine->Pcent[1], 0.0f);
    for (int i = 10; i < CL_Delta::NbPcent; ++i) ASSERT_EQ(strawLine->Pcent[i], 42.0f);
}

TEST_F(QuantityGridRows, AKindWithoutBaseIsNotedAndShowsNone) {
    grid.setTag(8);
    std::vector<std::string> notes;
    quantity_rows::showLines(grid, &set, kValueMode, 2, [&](const std::string& n) { notes.push_back(n); });
    // One note for each line shown.
    EXPECT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0], std::string(tarvel::variation::kBaseUnknownTagNote));
    EXPECT_EQ(grid.Cells(4, 1), " ");
    quantity_rows::showLines(grid, nullptr, kValueMode, 2);
    EXPECT_EQ(grid.Cells(2, 1), "Bl\xE9");  // no set: the grid stays as it was
}

}  // namespace
