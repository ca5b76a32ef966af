#include "farm/farm_grid.h"

#include <algorithm>

#include "forms/cell_texts.h"

namespace tarvel::farm {

void FarmGrid::setRowCount(int n) {
    if (n < 0) n = 0;
    rows.resize(static_cast<std::size_t>(n));
}

const std::string& FarmGrid::text(int col, int row) const {
    static const std::string none;
    if (row < 0 || row >= rowCount() || col < 0) return none;
    const auto& cells = rows[row].cells;
    return col < static_cast<int>(cells.size()) ? cells[col] : none;
}

void FarmGrid::setFrom(int firstCol, int row, std::initializer_list<std::string> texts) {
    int col = firstCol;
    for (const std::string& t : texts) set(col++, row, t);
}

std::string& FarmGrid::cell(int col, int row) {
    if (row >= rowCount()) setRowCount(row + 1);
    auto& cells = rows[row].cells;
    const int width = std::max({col + 1, colCount, static_cast<int>(cells.size())});
    cells.resize(static_cast<std::size_t>(width));
    return cells[col];
}

bool FarmGrid::unchanged(int col, int row) const {
    if (row < 0 || row >= rowCount() || col < 0) return false;
    const auto& shown = rows[row].shown;
    return col < static_cast<int>(shown.size()) && shown[col] == text(col, row);
}

bool FarmGrid::rowEmpty(int row, int firstCol) const {
    if (row < 0 || row >= rowCount()) return true;
    const auto& cells = rows[row].cells;
    for (int c = firstCol; c < static_cast<int>(cells.size()); ++c)
        if (!forms::isBlankText(cells[c])) return false;
    return true;
}

bool FarmGrid::rowWithoutCharacters(int row, int firstCol) const {
    if (row < 0 || row >= rowCount()) return true;
    const auto& cells = rows[row].cells;
    for (int c = firstCol; c < static_cast<int>(cells.size()); ++c)
        if (!cells[c].empty()) return false;
    return true;
}

void FarmGrid::removeRows(int row, int count) {
    if (row < 1 || row >= rowCount() || count <= 0) return;
    const int last = std::min(rowCount(), row + count);
    rows.erase(rows.begin() + row, rows.begin() + last);
}

char& statusOf(int s, CL_0& o) {
    if (s == section::LongLoans) return static_cast<CL_EmpLT&>(o).Statut;
    if (s == section::ShortLoans) return static_cast<CL_EmpCT&>(o).Statut;
    return o.Flag;
}

}  // namespace tarvel::farm
