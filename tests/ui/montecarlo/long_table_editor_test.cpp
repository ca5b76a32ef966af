/*
 * Checks the editor that lays a multi-year farm series out as one grid, with a column for each
 * year after the fixed label columns. The fixture prepares a crop farm and its series, then each
 * test calls show() with an output number and reads back the grid, the row colours and the farm
 * held. Filling the grid also creates the later ten-year farms of the series, so the tests look
 * those up only after show() has succeeded. The last test follows the editor as farms are removed
 * and the program's data are exchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "farm/farm_list.h"
#include "core/calc/farm_calculation_fixture.h"
#include "farm/long_series.h"
#include "forms/editor_services.h"
#include "montecarlo/long_table_editor.h"

namespace {

using tarvel::ui::LongTableEditor;

// A wheat farm over a 30-year series from 2000, tabulated without a window.
class LongTableEditorTest : public FarmCalculationTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the farm and the helpers used below belong to it.
        FarmCalculationTest::SetUp();
        CL_Atelier* crop = activity(V_Culture, "Blé tendre", 15, 1);
        line(crop->V_Produit, ble, {60});
        cropRow(crop, {10, 10, 12, 10, 10, 10, 10, 10, 10, 8});
        // With 30 years from 2000, the last year heading is 2029.
        farm->DefSim->An_0 = 2000;
        V_AgriDefSim.insNouveau(farm->DefSim);
        tarvel::farm::CreerSerie(*farm, 30);
    }

    int rowLabelled(const std::string& label) const {
        // Starts at 1 because row 0 holds the year headings; a label not found gives -1, so a
        // caller can test for a row above 0.
        for (int r = 1; r < editor.SG.RowCount(); ++r)
            if (editor.SG.Cells(0, r) == label) return r;
        return -1;
    }

    // GoogleTest builds a new fixture for each test, so no grid carries over between tests, while
    // successive show() calls within one test refill the same editor.
    LongTableEditor editor{tarvel::ui::programEditorServices()};
};

TEST_F(LongTableEditorTest, TheGridOfEachOutput) {
    struct Case {
        int output;
        int fixedCols, colCount;
        std::string caption;
    };
    // The column count is the fixed columns plus 30 years: 1 + 30 = 31, or 2 + 30 = 32 when the
    // quantities add their unit column.
    const Case cases[] = {{50, 1, 31, "Compte d'entreprise"},
                          {121, 1, 31, "Recettes D\xe9penses"},
                          {122, 2, 32, "Quantit\xe9s"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        ASSERT_TRUE(editor.show(*farm, c.output));
        const auto& g = editor.SG;
        EXPECT_EQ(editor.caption(), c.caption);
        EXPECT_EQ(g.FixedCols(), c.fixedCols);
        EXPECT_EQ(g.FixedRows(), 1);
        EXPECT_EQ(g.ColCount(), c.colCount);
        EXPECT_EQ(g.ColWidths(0), 128);
        EXPECT_EQ(g.ColWidths(c.fixedCols), 64);
        EXPECT_EQ(g.Cells(c.fixedCols, 0), "2000");
        EXPECT_EQ(g.Cells(c.colCount - 1, 0), "2029");
        // Twenty columns after the first year begins the third ten-year farm: 2000 + 20 = 2020.
        EXPECT_EQ(g.Cells(c.fixedCols + 20, 0), "2020");
    }
    // The quantities' unit column.
    EXPECT_EQ(editor.SG.ColWidths(1), 32);
    EXPECT_EQ(editor.SG.Cells(1, 0), " Unit\xe9");
    const int wheat = rowLabelled("       Blé");
    ASSERT_GT(wheat, 0);
    EXPECT_EQ(editor.SG.Cells(1, wheat), "t");
}

TEST_F(LongTableEditorTest, RowsGrowByTenAndColoursFollowTheRows) {
    ASSERT_TRUE(editor.show(*farm, 50));
    // 27 rows after the headings: 20, grown once by 10.
    EXPECT_EQ(editor.SG.RowCount(), 30);
    EXPECT_EQ(editor.SG.Cells(0, 27), editor.statementTexts["L_44"]);
    EXPECT_EQ(editor.rowColour(27), tarvel::sets::kLongTotalColour);
    EXPECT_FALSE(editor.rowColour(13).has_value());
    EXPECT_EQ(editor.SG.Cells(0, 13), "");

    // The receipts and expenses end after their last row, the cash at the end of the year.
    ASSERT_TRUE(editor.show(*farm, 121));
    // Unlike the account above, this output leaves no spare rows, so its last row is RowCount() -
    // 1.
    const int last = editor.SG.RowCount() - 1;
    EXPECT_EQ(editor.SG.Cells(0, last), editor.statementTexts["L_17"]);
    EXPECT_EQ(editor.rowColour(last), tarvel::sets::kLongTotalColour);
    EXPECT_EQ(editor.rowColour(rowLabelled(editor.statementTexts["L_22"])), tarvel::sets::kLongHeadingColour);
    CL_Agriculteur* third = tarvel::farm::seriesFarm(*farm, 2);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(third->Resultat, nullptr);
    // Column 30 is the label column, plus 20 years from the first two farms, plus index 9 in the
    // third: the year 2029.
    EXPECT_EQ(editor.SG.Cells(30, last), tarvel::output::printedCell(third->Resultat->SoldeCumule[9], 0));
}

TEST_F(LongTableEditorTest, TheFarmShownStaysTheCurrentOne) {
    auto* other = new CL_Agriculteur;
    other->Nom = "Autre";
    V_Agriculteur.insNouveau(other);
    // The current farm is deliberately not the one shown, so a fill that switched it without
    // restoring it would fail here.
    programDataSet().AgriEnCours = other;
    ASSERT_TRUE(editor.show(*farm, 121));
    EXPECT_EQ(programDataSet().AgriEnCours, other);
    // Three farms of the series, the copies made while filling.
    EXPECT_NE(tarvel::farm::seriesFarm(*farm, 2), nullptr);
}

TEST_F(LongTableEditorTest, TenColumnMoves) {
    ASSERT_TRUE(editor.show(*farm, 121));
    struct Case {
        int from;
        bool right;
        int to;
    };
    // "- 10" that would reach or pass column 0 lands on column 2.
    const Case cases[] = {{25, true, 30}, {30, true, 30}, {3, true, 13}, {25, false, 15},
                          {5, false, 2},   {10, false, 2}, {11, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Each case sets its own starting column and so does not depend on the case before.
        editor.SG.setCol(c.from);
        if (c.right) editor.plus10();
        else editor.minus10();
        EXPECT_EQ(editor.SG.Col(), c.to);
    }
    ASSERT_TRUE(editor.show(*farm, 122));
    editor.SG.setCol(8);
    editor.minus10();
    // 8 - 10 falls below 0, so the move lands on column 2, here the first year.
    EXPECT_EQ(editor.SG.Col(), 2);  // never the unit column
}

TEST_F(LongTableEditorTest, NothingWithoutSeriesAndTheFarmGoing) {
    auto* single = new CL_Agriculteur;
    single->Nom = "Seule";
    V_Agriculteur.insNouveau(single);
    EXPECT_FALSE(editor.show(*single, 121));
    EXPECT_EQ(editor.SG.Cells(0, 1), "");

    // Opened on a copy of the series, the editor keeps the first farm, which
    // shortening the series never deletes.
    ASSERT_TRUE(editor.show(*farm, 121));
    CL_Agriculteur* third = tarvel::farm::seriesFarm(*farm, 2);
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(editor.show(*third, 121));
    EXPECT_EQ(editor.farm(), farm);
    // Twenty years need only two ten-year farms, so the pointer to the third is not used after
    // this call.
    tarvel::farm::RaccourcirSerie(*farm, 20, programDataSet());
    EXPECT_EQ(editor.farm(), farm);
    ASSERT_TRUE(editor.Remplir(121));
    // One label column plus the 20 years left.
    EXPECT_EQ(editor.SG.ColCount(), 21);
    tarvel::farm::FarmRemoval done;
    tarvel::farm::removeFarm(*single, programDataSet(), done);
    EXPECT_EQ(editor.farm(), farm) << "another farm went";
    tarvel::farm::removeFarm(*farm, programDataSet(), done);
    EXPECT_EQ(editor.farm(), nullptr);
    EXPECT_EQ(editor.SG.Cells(0, 1), "");
    // The data replaced (another file read): the farm is let go before it is read.
    auto* again = new CL_Agriculteur;
    V_Agriculteur.insNouveau(again);
    // Only binds the farm without filling the grid, so the null farm below must come from the
    // exchange of data.
    editor.setFarm(again);
    DataSet read;
    programDataSet().exchangeData(read);
    EXPECT_EQ(editor.farm(), nullptr);
    EXPECT_FALSE(editor.Remplir(121));
}

}  // namespace
