#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drawing.h"

struct CellTable;
struct CL_TresoMens;

namespace tarvel {
class Dialogs;
}

namespace tarvel::treasury {
class TreasuryTable;
}

namespace tarvel::ui {

// What the monthly treasury window does over its table, without the window: the
// build on activation, the leftmost month column that "+12" and "- 12" move and that
// the chart and the printouts start from, the precision, the chart marks and the
// colours of the cells.
class TreasuryTableEditor {
public:
    using Color = platform::Color;
    static constexpr Color kFixedColour{193, 255, 193};
    static constexpr Color kTotalColour{188, 224, 241};  // section titles, family totals, totals
    static constexpr Color kSubtotalColour{0, 255, 64};
    static constexpr Color kCellColour{255, 255, 255};

    void attach(treasury::TreasuryTable& table);
    treasury::TreasuryTable* table() const { return table_; }

    // Builds the requested table (the hook gives the farm's context), unless it is built
    // already; a new build starts at the first month. The rows are then shown with the
    // decimals asked. True when the grid changed.
    bool activate(int decimals);
    // The precision switch: the same rows with 0 or 2 decimals, marks kept.
    void setDecimals(int decimals);
    int decimals() const { return decimals_; }

    // The grid as it is shown, its fixed columns and the first month column.
    const CellTable* grid() const;
    int fixedColumns() const;
    int firstMonthColumn() const { return fixedColumns(); }
    bool quantities() const;

    // The leftmost visible month column, and the month (0..119) it shows.
    int leftColumn() const { return leftColumn_; }
    int leftmostMonth() const { return leftColumn_ - firstMonthColumn(); }
    // A scroll of the window: kept within the month columns.
    void setLeftColumn(int column);
    // "+12" and "- 12": false when refused (the column stays).
    bool plus12();
    bool minus12();

    // A click on a row toggles its chart mark; rows without a line do nothing.
    void click(int row);
    void clearMarks();
    // The rows whose line is marked for the chart.
    std::vector<int> markedRows() const;
    // "Graphique": true when a line other than a title is marked (otherwise the
    // message is told and nothing opens); then the hook opens the chart.
    bool chart(Dialogs& dialogs);

    // The line above the grid naming the items left out for want of a key; empty when
    // none (or nothing built).
    std::string leftOutText() const;

    // The colour a cell is filled with.
    Color cellColour(int col, int row) const;

    // Builds the request with the farm's context; false when the table could not be built.
    std::function<bool(treasury::TreasuryTable&)> build;
    // Opens the chart from the leftmost visible month.
    std::function<void(int leftmostMonth)> openChart;

private:
    const CL_TresoMens* lineOf(int row) const;
    // The left column moved by a year of the table's grid (TreasuryTable::plus12, minus12).
    bool moveYear(int (*move)(int column));

    treasury::TreasuryTable* table_ = nullptr;
    int decimals_ = 0;
    int leftColumn_ = 2;
};

}  // namespace tarvel::ui
