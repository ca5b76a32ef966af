#include "grid_model.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/text.h"

namespace tarvel::platform {

namespace {
const std::string emptyText;
const Payload emptyPayload;
}  // namespace

GridModel::GridModel(int colCount, int rowCount, int fixedCols, int fixedRows) {
    resize(std::max(colCount, 0), std::max(rowCount, 0));
    fixedCols_ = std::clamp(fixedCols, 0, colCount_);
    fixedRows_ = std::clamp(fixedRows, 0, rowCount_);
    col_ = fixedCols_;
    row_ = fixedRows_;
    clampCursor();
    selectCursor();
}

void GridModel::resize(int cols, int rows) {
    std::vector<Cell> cells(static_cast<size_t>(cols) * static_cast<size_t>(rows));
    int keepCols = std::min(cols, colCount_), keepRows = std::min(rows, rowCount_);
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepCols; ++c)
            cells[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] =
                std::move(cells_[index(c, r)]);
    cells_ = std::move(cells);
    colCount_ = cols;
    rowCount_ = rows;
    colWidths_.resize(static_cast<size_t>(cols), -1);
    colHidden_.resize(static_cast<size_t>(cols), false);
    fixedCols_ = std::min(fixedCols_, colCount_);
    fixedRows_ = std::min(fixedRows_, rowCount_);
}

void GridModel::setColCount(int n) {
    n = std::max(n, 0);
    if (n == colCount_) return;
    notify(GridChange::LayoutAboutToChange);
    resize(n, rowCount_);
    clampCursor();
    notify(GridChange::LayoutChanged);
}

void GridModel::setRowCount(int n) {
    n = std::max(n, 0);
    if (n == rowCount_) return;
    const int first = std::min(n, rowCount_), count = std::abs(n - rowCount_);
    const bool growing = n > rowCount_;
    notify(growing ? GridChange::RowsAboutToBeInserted : GridChange::RowsAboutToBeRemoved, -1, first, count);
    resize(colCount_, n);
    clampCursor();
    notify(growing ? GridChange::RowsInserted : GridChange::RowsRemoved, -1, first, count);
}

void GridModel::setFixedCols(int n) {
    fixedCols_ = std::clamp(n, 0, colCount_);
    notify(GridChange::Options);
}

void GridModel::setFixedRows(int n) {
    fixedRows_ = std::clamp(n, 0, rowCount_);
    notify(GridChange::Options);
}

const std::string& GridModel::Cells(int col, int row) const {
    return contains(col, row) ? cells_[index(col, row)].text : emptyText;
}

void GridModel::setCell(int col, int row, std::string text) {
    if (!contains(col, row)) return;
    std::string& cell = cells_[index(col, row)].text;
    if (cell == text) return;
    cell = std::move(text);
    notify(GridChange::CellText, col, row);
    if (OnCellChanged) OnCellChanged(col, row);
}

const Payload& GridModel::payload(int col, int row) const {
    return contains(col, row) ? cells_[index(col, row)].object : emptyPayload;
}

void GridModel::setPayload(int col, int row, Payload p) {
    if (!contains(col, row)) return;
    cells_[index(col, row)].object = std::move(p);
    notify(GridChange::CellObject, col, row);
}

bool GridModel::rowIsBlank(int row, int firstCol) const {
    if (row < 0 || row >= rowCount_) return true;
    for (int c = std::max(firstCol, 0); c < colCount_; ++c)
        if (!text::trimmed(Cells(c, row)).empty()) return false;
    return true;
}

void GridModel::clearRows(int fromRow) {
    notify(GridChange::LayoutAboutToChange);
    for (int r = std::max(fromRow, 0); r < rowCount_; ++r)
        for (int c = 0; c < colCount_; ++c) cells_[index(c, r)] = Cell();
    notify(GridChange::LayoutChanged);
}

void GridModel::insertRow(int at) {
    if (at < 0 || at > rowCount_) return;
    notify(GridChange::RowsAboutToBeInserted, -1, at, 1);
    resize(colCount_, rowCount_ + 1);
    for (int r = rowCount_ - 1; r > at; --r)
        for (int c = 0; c < colCount_; ++c) cells_[index(c, r)] = std::move(cells_[index(c, r - 1)]);
    for (int c = 0; c < colCount_; ++c) cells_[index(c, at)] = Cell();
    notify(GridChange::RowsInserted, -1, at, 1);
}

void GridModel::deleteRow(int at) {
    if (at < 0 || at >= rowCount_) return;
    notify(GridChange::RowsAboutToBeRemoved, -1, at, 1);
    for (int r = at; r + 1 < rowCount_; ++r)
        for (int c = 0; c < colCount_; ++c) cells_[index(c, r)] = std::move(cells_[index(c, r + 1)]);
    resize(colCount_, rowCount_ - 1);
    clampCursor();
    notify(GridChange::RowsRemoved, -1, at, 1);
}

void GridModel::moveRow(int from, int to) {
    if (!contains(0, from) || !contains(0, to) || from == to) return;
    notify(GridChange::LayoutAboutToChange);
    int step = from < to ? 1 : -1;
    for (int r = from; r != to; r += step)
        for (int c = 0; c < colCount_; ++c) std::swap(cells_[index(c, r)], cells_[index(c, r + step)]);
    notify(GridChange::LayoutChanged);
}

void GridModel::swapRows(int a, int b) {
    if (!contains(0, a) || !contains(0, b) || a == b) return;
    notify(GridChange::LayoutAboutToChange);
    for (int c = 0; c < colCount_; ++c) std::swap(cells_[index(c, a)], cells_[index(c, b)]);
    notify(GridChange::LayoutChanged);
}

bool GridModel::setCol(int col) {
    if (col < 0 || col >= colCount_) return false;
    placeCursor(col, row_);
    return true;
}

bool GridModel::setRow(int row) {
    if (row < 0 || row >= rowCount_) return false;
    placeCursor(col_, row);
    return true;
}

bool GridModel::setCursor(int col, int row) {
    if (!contains(col, row)) return false;
    placeCursor(col, row);
    return true;
}

void GridModel::placeCursor(int col, int row) {
    col_ = col;
    row_ = row;
    selectCursor();
    notify(GridChange::Cursor);
}

void GridModel::setSelection(GridRect r) {
    selection_ = r;
    if (!r.contains(col_, row_) && contains(r.Left, r.Top)) {
        col_ = r.Left;
        row_ = r.Top;
    }
    notify(GridChange::Cursor);
}

void GridModel::clampCursor() {
    col_ = std::clamp(col_, 0, std::max(colCount_ - 1, 0));
    row_ = std::clamp(row_, 0, std::max(rowCount_ - 1, 0));
    selection_.Left = std::clamp(selection_.Left, 0, std::max(colCount_ - 1, 0));
    selection_.Right = std::clamp(selection_.Right, selection_.Left, std::max(colCount_ - 1, 0));
    selection_.Top = std::clamp(selection_.Top, 0, std::max(rowCount_ - 1, 0));
    selection_.Bottom = std::clamp(selection_.Bottom, selection_.Top, std::max(rowCount_ - 1, 0));
}

void GridModel::selectCursor() {
    if (options_.rowSelect)
        selection_ = {std::min(fixedCols_, std::max(colCount_ - 1, 0)), row_, std::max(colCount_ - 1, 0), row_};
    else
        selection_ = {col_, row_, col_, row_};
}

void GridModel::setOptions(const GridOptions& o) {
    if (o == options_) return;
    options_ = o;
    if (options_.rowSelect || !options_.editing) editorMode_ = false;
    selectCursor();
    notify(GridChange::Options);
    notify(GridChange::Cursor);
}

void GridModel::setEditorMode(bool open) {
    open = open && options_.editing && !options_.rowSelect;
    if (open == editorMode_) return;
    editorMode_ = open;
    notify(GridChange::Options);
}

bool GridModel::canEdit(int col, int row) const {
    return options_.editing && !options_.rowSelect && contains(col, row) && !isFixed(col, row) &&
           !(CellLocked && CellLocked(col, row));
}

int GridModel::ColWidths(int col) const {
    if (col < 0 || col >= colCount_) return 0;
    int w = colWidths_[static_cast<size_t>(col)];
    return w < 0 ? defaultColWidth_ : w;
}

void GridModel::setColWidth(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    colWidths_[static_cast<size_t>(col)] = std::max(width, 0);
    notify(GridChange::ColumnWidths, col);
}

void GridModel::setDefaultColWidth(int w) {
    defaultColWidth_ = std::max(w, 0);
    notify(GridChange::ColumnWidths);
}

void GridModel::setDefaultRowHeight(int h) {
    defaultRowHeight_ = std::max(h, 1);
    notify(GridChange::ColumnWidths);
}

bool GridModel::colHidden(int col) const {
    return col >= 0 && col < colCount_ && colHidden_[static_cast<size_t>(col)];
}

void GridModel::setColHidden(int col, bool hidden) {
    if (col < 0 || col >= colCount_) return;
    colHidden_[static_cast<size_t>(col)] = hidden;
    notify(GridChange::ColumnWidths, col);
}

void GridModel::setKeyFilter(int col, KeyFilter f) {
    if (col < 0) return;
    if (static_cast<size_t>(col) >= keyFilters_.size()) keyFilters_.resize(static_cast<size_t>(col) + 1);
    keyFilters_[static_cast<size_t>(col)] = std::move(f);
}

void GridModel::clearKeyFilters() { keyFilters_.clear(); }

bool GridModel::userMoveTo(int col, int row) {
    if (!contains(col, row) || isFixed(col, row)) return false;
    if (col == col_ && row == row_) return false;
    if (OnSelectCell && !OnSelectCell(col, row)) return false;
    placeCursor(col, row);
    if (OnClick) OnClick();
    return true;
}

char GridModel::userKeyPress(char key) {
    if (col_ >= 0 && static_cast<size_t>(col_) < keyFilters_.size() && keyFilters_[static_cast<size_t>(col_)])
        keyFilters_[static_cast<size_t>(col_)](key);
    if (key != 0 && OnKeyPress) OnKeyPress(key);
    return key;
}

void GridModel::userEdit(int col, int row, std::string text) { setCell(col, row, std::move(text)); }

void GridModel::userType(const std::string& keys) {
    for (char k : keys) {
        char key = userKeyPress(k);
        if (key == 0 || !canEdit(col_, row_)) continue;
        std::string t = Cells(col_, row_);
        if (key == '\b') {
            if (!t.empty()) t.pop_back();
        } else {
            t.push_back(key);
        }
        userEdit(col_, row_, std::move(t));
    }
}

bool GridModel::userKeyDown(const GridKey& key) { return OnKeyDown && OnKeyDown(key); }

void GridModel::userRestoredEntry(int col, int row) {
    if (OnEntryRestored) OnEntryRestored(col, row);
}

void GridModel::userDoubleClick() {
    if (OnDblClick) OnDblClick();
}

void GridModel::notify(GridChange::Kind kind, int col, int row, int count) {
    tellObservers(GridChange{kind, col, row, count});
}

void restorePasted(GridModel& grid, int col, int row, const std::vector<std::string>& replaced) {
    const int first = col;
    for (const std::string& old : replaced) {
        if (old == kPastedRowEnd) {
            ++row;
            col = first;
        } else {
            grid.setCell(col++, row, old);
        }
    }
}

}  // namespace tarvel::platform
