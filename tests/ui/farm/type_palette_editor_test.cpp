#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farm/type_palette_editor.h"
#include "grid_model.h"

using tarvel::platform::GridModel;
using tarvel::ui::TypePalette;
using tarvel::ui::TypePaletteEditor;

namespace {

// A financial section grid: a title row, then rows 1 and 2 named, row 3 without a name.
struct PaletteGrid {
    GridModel grid{12, 5};
    PaletteGrid() {
        for (int c = 0; c < 12; ++c) grid.setCell(c, 0, "title" + std::to_string(c));
        grid.setCell(2, 1, "Tracteur");
        grid.setCell(2, 2, "Silo");
        grid.setCell(2, 3, "  ");
        grid.setCell(8, 3, "old");
        grid.setCell(5, 3, "old");
    }
    std::vector<std::string> row(int r) const {
        std::vector<std::string> cells;
        for (int c = 0; c < grid.ColCount(); ++c) cells.push_back(grid.Cells(c, r));
        return cells;
    }
};

struct Counted {
    TypePaletteEditor editor;
    int modified = 0;
    explicit Counted(TypePalette kind, GridModel& grid) : editor(kind) {
        grid.setTag(tarvel::ui::sectionOfPalette(kind));
        editor.grid = &grid;
        editor.showModified = [this] { ++modified; };
    }
};

}  // namespace

// The letters of the items chosen, into their columns of the current row.
TEST(TypePaletteEditor, WritesTheLettersOfTheChoicesIntoTheirColumns) {
    struct Case {
        TypePalette kind;
        std::vector<int> choices;
        std::vector<std::pair<int, std::string>> cells;
    };
    const Case cases[] = {
        {TypePalette::LongLoan, {0, 0, 0}, {{8, "CA"}, {11, "E"}}},
        {TypePalette::LongLoan, {1, 3, 1}, {{8, "VM"}, {11, "P"}}},
        {TypePalette::LongLoan, {0, 2, 0}, {{8, "CT"}, {11, "E"}}},
        // a deferred loan is repaid yearly whatever the frequency chosen
        {TypePalette::LongLoan, {2, 1, 0}, {{8, "DA"}, {11, "E"}}},
        {TypePalette::LongLoan, {2, 3, 1}, {{8, "DA"}, {11, "P"}}},
        {TypePalette::ShortLoan, {0, 0}, {{5, "N"}, {8, "E"}}},
        {TypePalette::ShortLoan, {1, 1}, {{5, "P"}, {8, "P"}}},
        {TypePalette::Placement, {0, 1}, {{5, "A"}, {8, "P"}}},
        {TypePalette::Placement, {1, 0}, {{5, "F"}, {8, "E"}}},
        {TypePalette::Depreciation, {0}, {{5, "D"}}},
        {TypePalette::Depreciation, {1}, {{5, "L"}}},
        {TypePalette::Depreciation, {2}, {{5, "N"}}},
    };
    for (const Case& c : cases) {
        PaletteGrid g;
        Counted p(c.kind, g.grid);
        ASSERT_EQ(p.editor.groups.size(), c.choices.size());
        for (size_t i = 0; i < c.choices.size(); ++i) p.editor.groups[i].index = c.choices[i];
        g.grid.setCursor(3, 2);
        std::vector<std::string> expected = g.row(2);
        for (const auto& [col, text] : c.cells) expected[static_cast<size_t>(col)] = text;
        EXPECT_TRUE(p.editor.BtBnOkClick());
        EXPECT_EQ(g.row(2), expected) << c.cells[0].second;
        EXPECT_EQ(p.modified, 1);
        EXPECT_EQ(g.row(1)[8], "");  // only the current row
    }
}

// Loan and asset rows take their letters only once they have a name; a placement
// row takes them anyway. A title row or a row outside the grid never does.
TEST(TypePaletteEditor, RowsWithoutANameAndTitleRows) {
    for (TypePalette kind : {TypePalette::LongLoan, TypePalette::ShortLoan, TypePalette::Depreciation}) {
        PaletteGrid g;
        Counted p(kind, g.grid);
        const auto before = g.row(3);
        EXPECT_FALSE(p.editor.BtBnOkClick(3));
        EXPECT_EQ(g.row(3), before);
        EXPECT_EQ(p.modified, 0);
    }
    PaletteGrid g;
    Counted placement(TypePalette::Placement, g.grid);
    placement.editor.groups[0].index = 1;
    EXPECT_TRUE(placement.editor.BtBnOkClick(3));
    EXPECT_EQ(g.grid.Cells(5, 3), "F");
    EXPECT_EQ(g.grid.Cells(8, 3), "E");
    EXPECT_EQ(placement.modified, 1);
    for (TypePalette kind : {TypePalette::LongLoan, TypePalette::Placement}) {
        PaletteGrid t;
        Counted p(kind, t.grid);
        const auto titles = t.row(0);
        EXPECT_FALSE(p.editor.BtBnOkClick(0));
        EXPECT_FALSE(p.editor.BtBnOkClick(5));
        EXPECT_FALSE(p.editor.BtBnOkClick(-1));
        EXPECT_EQ(t.row(0), titles);
        EXPECT_EQ(p.modified, 0);
    }
    TypePaletteEditor unattached(TypePalette::Placement);
    EXPECT_FALSE(unattached.BtBnOkClick());
}

// A palette left open over another section's grid writes nothing into it.
TEST(TypePaletteEditor, OnlyIntoTheGridOfItsSection) {
    PaletteGrid g;
    Counted p(TypePalette::LongLoan, g.grid);
    g.grid.setTag(0);  // crop areas
    const auto before = g.row(1);
    EXPECT_FALSE(p.editor.BtBnOkClick(1));
    EXPECT_EQ(g.row(1), before);
    EXPECT_EQ(p.modified, 0);
}

// The palette shows the letters of the row it is on; a row without them (a new
// row) keeps the last choice, which then goes into it.
TEST(TypePaletteEditor, ItShowsTheRowsLettersAndKeepsItsChoiceForANewRow) {
    PaletteGrid g;
    Counted amor(TypePalette::Depreciation, g.grid);
    g.grid.setCell(5, 1, "L");
    g.grid.setCell(5, 2, "n");
    ASSERT_EQ(amor.editor.groups[0].letter(), 'D');
    EXPECT_TRUE(amor.editor.readRow(1));
    EXPECT_EQ(amor.editor.groups[0].letter(), 'L');
    EXPECT_TRUE(amor.editor.readRow(2));
    EXPECT_EQ(amor.editor.groups[0].letter(), 'N');
    g.grid.setCell(5, 3, " ");
    EXPECT_FALSE(amor.editor.readRow(3));
    EXPECT_EQ(amor.editor.groups[0].letter(), 'N');
    EXPECT_FALSE(amor.editor.readRow(0));  // the titles

    PaletteGrid loans;
    Counted lt(TypePalette::LongLoan, loans.grid);
    loans.grid.setCell(8, 1, "VT");
    loans.grid.setCell(11, 1, "P");
    loans.grid.setCell(8, 2, "X");  // no letter of the palette: the choice stays
    ASSERT_TRUE(lt.editor.readRow(1));
    EXPECT_EQ(std::string({lt.editor.groups[0].letter(), lt.editor.groups[1].letter(), lt.editor.groups[2].letter()}),
              "VTP");
    EXPECT_FALSE(lt.editor.readRow(2));
    loans.grid.setCursor(3, 2);
    EXPECT_TRUE(lt.editor.BtBnOkClick());
    EXPECT_EQ(loans.grid.Cells(8, 2), "VT");
    EXPECT_EQ(loans.grid.Cells(11, 2), "P");
}

TEST(TypePaletteEditor, PaletteOfEachSectionAndItsPlace) {
    EXPECT_EQ(tarvel::ui::paletteOfSection(11), TypePalette::LongLoan);
    EXPECT_EQ(tarvel::ui::paletteOfSection(12), TypePalette::ShortLoan);
    EXPECT_EQ(tarvel::ui::paletteOfSection(14), TypePalette::Placement);
    EXPECT_EQ(tarvel::ui::paletteOfSection(17), TypePalette::Depreciation);
    for (int s : {0, 13, 15, 16, 19, 24}) EXPECT_FALSE(tarvel::ui::paletteOfSection(s)) << s;
    for (TypePalette kind : {TypePalette::LongLoan, TypePalette::ShortLoan, TypePalette::Placement,
                             TypePalette::Depreciation})
        EXPECT_EQ(tarvel::ui::paletteOfSection(tarvel::ui::sectionOfPalette(kind)), kind);
    // The columns a palette writes bring it back.
    EXPECT_TRUE(tarvel::ui::paletteWritesColumn(TypePalette::LongLoan, 8));
    EXPECT_TRUE(tarvel::ui::paletteWritesColumn(TypePalette::LongLoan, 11));
    EXPECT_FALSE(tarvel::ui::paletteWritesColumn(TypePalette::LongLoan, 5));
    EXPECT_TRUE(tarvel::ui::paletteWritesColumn(TypePalette::Depreciation, 5));
    EXPECT_FALSE(tarvel::ui::paletteWritesColumn(TypePalette::Depreciation, 8));
}
