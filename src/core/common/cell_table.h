#pragma once

#include <string>
#include <string_view>
#include <vector>

// A plain table of text cells, addressed (column, row) from 0, as the grid
// windows show them. Model operations that fill or read a grid work on it, so
// they are tested without any window. Reads outside the table give "", writes
// outside it are ignored.
struct CellTable {
    int ColCount = 0;
    int RowCount = 0;

    CellTable() = default;
    CellTable(int colCount, int rowCount)
        : ColCount(colCount < 0 ? 0 : colCount), RowCount(rowCount < 0 ? 0 : rowCount),
          cells_(static_cast<size_t>(ColCount) * static_cast<size_t>(RowCount)) {}

    bool contains(int col, int row) const {
        return col >= 0 && col < ColCount && row >= 0 && row < RowCount;
    }

    const std::string& cell(int col, int row) const {
        static const std::string empty;
        return contains(col, row) ? cells_[index(col, row)] : empty;
    }

    void setCell(int col, int row, std::string text) {
        if (contains(col, row)) cells_[index(col, row)] = std::move(text);
    }

    // The cell takes a copy of the text, in the room it already has.
    void copyCell(int col, int row, std::string_view text) {
        if (contains(col, row)) cells_[index(col, row)].assign(text);
    }

    // A table of that size whose cells are all empty; the room of the former cells
    // serves the new ones (a table shown again and again is not made anew each time).
    void reset(int colCount, int rowCount) {
        ColCount = colCount < 0 ? 0 : colCount;
        RowCount = rowCount < 0 ? 0 : rowCount;
        const size_t size = static_cast<size_t>(ColCount) * static_cast<size_t>(RowCount);
        for (size_t i = 0; i < size && i < cells_.size(); ++i) cells_[i].clear();
        cells_.resize(size);
    }

private:
    size_t index(int col, int row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(ColCount) + static_cast<size_t>(col);
    }

    std::vector<std::string> cells_;
};
