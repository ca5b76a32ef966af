/*
 * Exercises the grid as a plain model: a store of texts and typed object slots addressed column
 * first, with a cursor, a selection, key input and change notices. Program calls such as setCursor
 * move the cursor silently, while userMoveTo and userType stand for the user and go through the
 * refusal hooks and handlers. Several cases depend on the order of those steps, for instance the
 * column filter before OnKeyPress, or the cursor move before OnClick. Row operations have to carry
 * texts and objects together and tell observers both before and after the change.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "grid_model.h"

using tarvel::platform::GridModel;
using tarvel::platform::GridOptions;
using tarvel::platform::GridRect;
using tarvel::platform::Payload;

namespace {

struct Row {
    int number;
};

// Row selection keeps its default here; the row selection case changes these options afterwards.
GridOptions editing() {
    GridOptions o;
    o.editing = true;
    o.alwaysShowEditor = true;
    return o;
}

TEST(GridModel, ReadsOutsideTheGridGiveEmptyTextAndNoObject) {
    GridModel g(3, 4);
    Row r{7};
    // The last cell inside the grid, so an index one too far in either direction lies right beside
    // it.
    g.setCell(2, 3, "last");
    g.setObject(2, 3, &r);
    struct Case { int col, row; };
    for (Case c : std::vector<Case>{{-1, 0}, {0, -1}, {3, 0}, {0, 4}, {100, 100}}) {
        EXPECT_EQ(g.Cells(c.col, c.row), "") << c.col << "," << c.row;
        EXPECT_EQ(g.Objects<Row>(c.col, c.row), nullptr);
        EXPECT_TRUE(g.payload(c.col, c.row).isNone());
    }
    // Writes outside are ignored, and do not disturb the cells inside.
    g.setCell(3, 3, "x");
    // Column 2 exists but row 4 does not; one bad coordinate is enough for the write to be
    // dropped.
    g.setObject(2, 4, &r);
    EXPECT_EQ(g.Cells(2, 3), "last");
    EXPECT_EQ(g.Objects<Row>(2, 3), &r);
}

TEST(GridModel, EveryCellHasItsOwnObjectSlotOfCheckedType) {
    GridModel g(6, 3);
    Row a{1}, b{2};
    int kind = 0;
    g.setObject(0, 1, &a);
    g.setObject(5, 1, &b);
    // A slot can carry a plain code instead of an object pointer.
    g.setPayload(3, 0, Payload::ofCode(15));
    EXPECT_EQ(g.Objects<Row>(0, 1), &a);
    EXPECT_EQ(g.Objects<Row>(5, 1), &b);
    EXPECT_EQ(g.Objects<Row>(1, 1), nullptr);
    EXPECT_EQ(g.payload(3, 0).code(), 15);
    // Read back as another type: null rather than a wrong object.
    EXPECT_EQ(g.Objects<int>(0, 1), nullptr);
    g.setObject(4, 2, &kind);
    EXPECT_EQ(g.Objects<int>(4, 2), &kind);
    g.clearObject(0, 1);
    EXPECT_EQ(g.Objects<Row>(0, 1), nullptr);
}

TEST(GridModel, ShrinkingForgetsCellsSoGrownRowsStartEmpty) {
    GridModel g(3, 5);
    Row r{1};
    g.setCell(1, 4, "old");
    g.setObject(0, 4, &r);
    // Puts the cursor in the row about to disappear, so the shrink has to pull it back to row 3.
    g.setCursor(1, 4);
    g.setRowCount(4);
    EXPECT_EQ(g.Row(), 3);  // the cursor follows the shrink
    g.setRowCount(5);
    EXPECT_EQ(g.Cells(1, 4), "");
    EXPECT_EQ(g.Objects<Row>(0, 4), nullptr);
    g.setCell(2, 2, "kept");
    // Widening changes the row length from 3 to 6; a text in a middle row shows that cells keep
    // their column and row.
    g.setColCount(6);
    EXPECT_EQ(g.Cells(2, 2), "kept");
}

TEST(GridModel, RowsInsertDeleteMoveAndSwapCarryTextsAndObjects) {
    GridModel g(3, 5);
    Row rows[5] = {{0}, {1}, {2}, {3}, {4}};
    for (int r = 0; r < 5; ++r) {
        g.setCell(1, r, "r" + std::to_string(r));
        g.setObject(0, r, &rows[r]);
        // Column 2 holds the same objects in reverse order, so a row operation that moved only one
        // object column would be noticed.
        g.setObject(2, r, &rows[4 - r]);
    }
    auto order = [&] {
        std::string s;
        // Spells the row order as digits, with "_" for a row without text: "01_234" means a blank
        // row at index 2.
        for (int r = 0; r < g.RowCount(); ++r) s += g.Cells(1, r).empty() ? "_" : g.Cells(1, r).substr(1);
        return s;
    };

    g.insertRow(2);
    EXPECT_EQ(order(), "01_234");
    EXPECT_EQ(g.Objects<Row>(0, 2), nullptr);
    EXPECT_EQ(g.Objects<Row>(0, 3), &rows[2]);
    EXPECT_EQ(g.Objects<Row>(2, 3), &rows[2]);

    g.deleteRow(2);
    EXPECT_EQ(order(), "01234");
    EXPECT_EQ(g.Objects<Row>(2, 4), &rows[0]);

    g.insertRow(5);  // appends
    EXPECT_EQ(order(), "01234_");
    g.deleteRow(5);

    // The second index is where the row ends up: row 4 is taken out and set at 1, and rows 1 to 3
    // shift down by one, giving 04123.
    g.moveRow(4, 1);
    EXPECT_EQ(order(), "04123");
    EXPECT_EQ(g.Objects<Row>(0, 1), &rows[4]);
    g.moveRow(1, 4);
    EXPECT_EQ(order(), "01234");

    g.swapRows(1, 3);
    EXPECT_EQ(order(), "03214");
    EXPECT_EQ(g.Objects<Row>(0, 1), &rows[3]);
    // Row 3 held rows[1] in the reversed column, and the swap brought it along.
    EXPECT_EQ(g.Objects<Row>(2, 1), &rows[1]);

    // Out-of-range row operations change nothing.
    g.deleteRow(9);
    g.insertRow(-1);
    g.moveRow(0, 9);
    g.swapRows(-1, 2);
    EXPECT_EQ(order(), "03214");
}

TEST(GridModel, ClickRunsForEveryUserMoveAndNeverForAProgramMove) {
    GridModel g(4, 4);
    g.setOptions(editing());
    int clicks = 0;
    g.OnClick = [&] { ++clicks; };

    g.setCol(3);
    g.setRow(2);
    g.setCursor(1, 1);
    EXPECT_EQ(clicks, 0);

    EXPECT_TRUE(g.userMoveTo(2, 1));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 1);
    // The cell the cursor is on, fixed cells and cells outside are not moves.
    EXPECT_FALSE(g.userMoveTo(2, 1));
    EXPECT_FALSE(g.userMoveTo(0, 2));
    EXPECT_FALSE(g.userMoveTo(2, 0));
    EXPECT_FALSE(g.userMoveTo(4, 2));
    EXPECT_EQ(clicks, 1);
}

TEST(GridModel, AClickHandlerMayPutTheCursorBackWithoutRunningAgain) {
    GridModel g(4, 4);
    int clicks = 0;
    g.OnClick = [&] {
        // The cursor is already on the new cell when the handler runs. setCol and setRow are
        // program moves and raise no click, so the handler does not call itself and the count
        // stays at 1.
        ++clicks;
        g.setCol(1);  // as a refused cell check does: column first, then row
        g.setRow(1);
    };
    g.userMoveTo(3, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Selection(), (GridRect{1, 1, 1, 1}));
}

TEST(GridModel, SelectCellMayRefuseAUserMove) {
    GridModel g(4, 4);
    int clicks = 0;
    g.OnClick = [&] { ++clicks; };
    // A refusal comes before the move and the click: only the second attempt is counted, and the
    // cursor ends in column 2.
    g.OnSelectCell = [](int col, int) { return col != 3; };
    EXPECT_FALSE(g.userMoveTo(3, 2));
    EXPECT_TRUE(g.userMoveTo(2, 2));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.Col(), 2);
}

TEST(GridModel, ColumnAndRowAreSetIndependently) {
    GridModel g(5, 6);
    // A new grid starts its cursor at 1,1, just past the fixed column and row.
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_TRUE(g.setRow(4));
    EXPECT_EQ(g.Col(), 1);
    EXPECT_TRUE(g.setCol(3));
    EXPECT_EQ(g.Row(), 4);
    // With 5 columns the last index is 4; a refused call returns false and leaves the cursor where
    // it was.
    EXPECT_FALSE(g.setCol(5));
    EXPECT_FALSE(g.setRow(-1));
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.Row(), 4);
}

TEST(GridModel, RowSelectSelectsTheWholeRowAndForbidsEditing) {
    GridModel g(5, 5);
    GridOptions o = editing();
    g.setOptions(o);
    g.setCursor(2, 3);
    EXPECT_EQ(g.Selection(), (GridRect{2, 3, 2, 3}));
    EXPECT_TRUE(g.canEdit(2, 3));
    o.rowSelect = true;
    o.editing = false;
    g.setOptions(o);
    // The rectangle reads left, top, right, bottom: columns 1 to 4 of row 3, leaving out the fixed
    // column 0.
    EXPECT_EQ(g.Selection(), (GridRect{1, 3, 4, 3}));
    EXPECT_FALSE(g.canEdit(2, 3));
    g.userMoveTo(2, 2);
    EXPECT_EQ(g.Selection(), (GridRect{1, 2, 4, 2}));
    // Setting the selection takes the cursor row along.
    g.setSelection({1, 4, 4, 4});
    EXPECT_EQ(g.Row(), 4);
}

TEST(GridModel, TypedKeysWriteThroughAfterTheColumnFilter) {
    GridModel g(4, 3);
    g.setOptions(editing());
    // A numeric column: digits and '-', ',' written as '.', Backspace; nothing else.
    g.setKeyFilter(2, [](char& k) {
        if (k == ',') k = '.';
        else if (!((k >= '0' && k <= '9') || k == '-' || k == '.' || k == '\b')) k = 0;
    });
    std::vector<std::string> seen;
    // Reads the cell inside the handler, so the new text must be stored before the notice goes
    // out.
    g.OnCellChanged = [&](int c, int r) { seen.push_back(g.Cells(c, r)); };

    g.setCursor(2, 1);
    // Five keys give four changes: 'a' is swallowed and ',' arrives as '.', so the text grows 1,
    // 12, 12., 12.5.
    g.userType("1a2,5");
    EXPECT_EQ(g.Cells(2, 1), "12.5");
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "12", "12.", "12.5"}));
    // Each Backspace removes one character: "12.5" becomes "12." and then "12".
    g.userType("\b\b");
    EXPECT_EQ(g.Cells(2, 1), "12");

    // Another column has no filter.
    g.setCursor(1, 1);
    g.userType("a,b");
    EXPECT_EQ(g.Cells(1, 1), "a,b");

    // OnKeyPress runs after the column filter and may refuse too.
    std::string pressed;
    g.OnKeyPress = [&](char& k) {
        // Recorded before the refusal, which is why 'x' is in the string but not in the cell.
        pressed += k;
        if (k == 'x') k = 0;
    };
    g.setCursor(2, 2);
    g.userType("7q");
    g.setCursor(3, 2);
    g.userType("yx");
    EXPECT_EQ(pressed, "7yx");  // the refused 'q' never reached it
    EXPECT_EQ(g.Cells(2, 2), "7");
    EXPECT_EQ(g.Cells(3, 2), "y");
}

TEST(GridModel, NothingIsTypedWhereEditingIsOff) {
    GridModel g(3, 3);
    g.setCursor(1, 1);
    int pressed = 0;
    g.OnKeyPress = [&](char&) { ++pressed; };
    g.userType("ab");
    EXPECT_EQ(g.Cells(1, 1), "");
    EXPECT_EQ(pressed, 2);  // the grid still hears the keys
    g.setOptions(editing());
    // Editing is on by now, so only the fixed column stops the text.
    g.setCursor(0, 1);  // a fixed cell
    g.userType("ab");
    EXPECT_EQ(g.Cells(0, 1), "");
}

TEST(GridModel, ViewsHearOfStructuralChangesBeforeAndAfter) {
    using tarvel::platform::GridChange;
    GridModel g(3, 3);
    std::vector<GridChange> seen;
    int id = g.addObserver([&](const GridChange& c) { seen.push_back(c); });
    auto heard = [&] {
        std::vector<std::tuple<int, int, int>> out;
        for (const GridChange& c : seen) out.emplace_back(c.kind, c.row, c.count);
        // Emptied on every call, so each expectation sees only the notices of the operation just
        // before it.
        seen.clear();
        return out;
    };
    // Rows come and go by themselves, with where and how many.
    g.setRowCount(5);
    EXPECT_EQ(heard(), (std::vector<std::tuple<int, int, int>>{{GridChange::RowsAboutToBeInserted, 3, 2},
                                                                {GridChange::RowsInserted, 3, 2}}));
    g.deleteRow(1);
    EXPECT_EQ(heard(), (std::vector<std::tuple<int, int, int>>{{GridChange::RowsAboutToBeRemoved, 1, 1},
                                                                {GridChange::RowsRemoved, 1, 1}}));
    // Four rows are left after the deletion, so rows 2 and 3 go: first index 2, count 2.
    g.setRowCount(2);
    EXPECT_EQ(heard(), (std::vector<std::tuple<int, int, int>>{{GridChange::RowsAboutToBeRemoved, 2, 2},
                                                                {GridChange::RowsRemoved, 2, 2}}));
    g.insertRow(0);
    EXPECT_EQ(heard(), (std::vector<std::tuple<int, int, int>>{{GridChange::RowsAboutToBeInserted, 0, 1},
                                                                {GridChange::RowsInserted, 0, 1}}));
    g.setColCount(4);
    // A column change is announced as a change of layout, with -1 and 0 because no row range
    // applies.
    EXPECT_EQ(heard(), (std::vector<std::tuple<int, int, int>>{{GridChange::LayoutAboutToChange, -1, 0},
                                                                {GridChange::LayoutChanged, -1, 0}}));
    g.removeObserver(id);
    // The grid has three rows here, so this is a real change, and the silence comes from the
    // removed observer.
    g.setRowCount(2);
    EXPECT_TRUE(seen.empty());
}

TEST(GridModel, BlankRowsAndClearing) {
    GridModel g(4, 4);
    Row r{1};
    g.setCell(0, 2, "2");
    g.setCell(2, 2, "  ");
    // The second argument is the first column examined. From column 1 only blanks are found, and a
    // text of spaces counts as blank; from column 0 the "2" is met.
    EXPECT_TRUE(g.rowIsBlank(2, 1));
    EXPECT_FALSE(g.rowIsBlank(2, 0));
    EXPECT_TRUE(g.rowIsBlank(9));
    g.setCell(0, 0, "title");
    g.setObject(0, 3, &r);
    // Clears from row 1 to the end, texts and objects alike, and leaves the title row.
    g.clearRows(1);
    EXPECT_EQ(g.Cells(0, 0), "title");
    EXPECT_EQ(g.Cells(0, 2), "");
    EXPECT_EQ(g.Objects<Row>(0, 3), nullptr);
}

TEST(GridModel, WidthsHiddenColumnsTagAndName) {
    GridModel g(4, 2);
    EXPECT_EQ(g.ColWidths(2), 64);
    g.setColWidth(2, 120);
    EXPECT_EQ(g.ColWidths(2), 120);
    // A column outside the grid has width 0, not the default 64.
    EXPECT_EQ(g.ColWidths(9), 0);
    g.setColHidden(3, true);
    EXPECT_TRUE(g.colHidden(3));
    g.setCell(3, 1, "hidden but kept");
    EXPECT_EQ(g.Cells(3, 1), "hidden but kept");
    g.setTag(17);
    g.setName("GrilleProduits");
    EXPECT_EQ(g.Tag(), 17);
    EXPECT_EQ(g.Name(), "GrilleProduits");
}

}  // namespace
