#include "treasury/treasury_table_editor.h"

#include <algorithm>

#include "treasury/treasury_table.h"

namespace tarvel::ui {

using treasury::TreasuryTable;

void TreasuryTableEditor::attach(TreasuryTable& table) {
    table_ = &table;
    leftColumn_ = firstMonthColumn();
}

bool TreasuryTableEditor::activate(int decimals) {
    decimals_ = decimals;
    if (!table_) return false;
    if (table_->Construit != 1) {
        if (!build) return false;
        const bool built = build(*table_);
        leftColumn_ = firstMonthColumn();
        // A request the table does not know leaves its grid empty: nothing to show.
        if (built && table_->Construit == 1) table_->show(decimals_);
        return true;
    }
    if (table_->shownDecimals != decimals_ && !table_->Lignes.empty()) {
        table_->show(decimals_);
        return true;
    }
    return false;
}

void TreasuryTableEditor::setDecimals(int decimals) {
    decimals_ = decimals;
    if (table_ && table_->Construit == 1 && !table_->Lignes.empty()) table_->show(decimals_);
}

std::string TreasuryTableEditor::leftOutText() const {
    return table_ && table_->Construit == 1 ? table_->leftOutText() : std::string();
}

const CellTable* TreasuryTableEditor::grid() const { return table_ ? &table_->Grille : nullptr; }

bool TreasuryTableEditor::quantities() const { return table_ && table_->ValQuant == treasury::kQuantities; }

int TreasuryTableEditor::fixedColumns() const {
    return quantities() ? treasury::kFirstQuantityMonthColumn : treasury::kFirstValueMonthColumn;
}

void TreasuryTableEditor::setLeftColumn(int column) {
    const int first = firstMonthColumn();
    leftColumn_ = std::clamp(column, first, first + treasury::kMonths - 1);
}

// The table's bounds are those of the value grid; the quantity grid has one column
// more before its months, so its bounds move with it (its last year stays in reach).
bool TreasuryTableEditor::moveYear(int (*move)(int column)) {
    const int shift = firstMonthColumn() - treasury::kFirstValueMonthColumn;
    const int next = move(leftColumn_ - shift) + shift;
    if (next == leftColumn_) return false;
    leftColumn_ = next;
    return true;
}

bool TreasuryTableEditor::plus12() { return moveYear(&TreasuryTable::plus12); }
bool TreasuryTableEditor::minus12() { return moveYear(&TreasuryTable::minus12); }

const CL_TresoMens* TreasuryTableEditor::lineOf(int row) const {
    if (!table_ || row < 0 || row >= static_cast<int>(table_->rowLines.size())) return nullptr;
    return table_->rowLines[static_cast<size_t>(row)];
}

void TreasuryTableEditor::click(int row) {
    if (table_) table_->toggleMark(row);
}

void TreasuryTableEditor::clearMarks() {
    if (table_) table_->clearMarks();
}

std::vector<int> TreasuryTableEditor::markedRows() const {
    std::vector<int> rows;
    if (!table_) return rows;
    for (size_t r = 1; r < table_->rowLines.size(); ++r)
        if (const CL_TresoMens* l = table_->rowLines[r]; l && l->Marque != ' ') rows.push_back(static_cast<int>(r));
    return rows;
}

bool TreasuryTableEditor::chart(Dialogs& dialogs) {
    if (!table_ || !table_->checkMarks(dialogs)) return false;
    if (openChart) openChart(leftmostMonth());
    return true;
}

TreasuryTableEditor::Color TreasuryTableEditor::cellColour(int col, int row) const {
    if (row >= 1)
        if (const CL_TresoMens* l = lineOf(row)) switch (l->TypeLigne) {
                case CL_TresoMens::SectionTitle:
                case CL_TresoMens::FamilyTotal:
                case CL_TresoMens::GrandTotal: return kTotalColour;
                case CL_TresoMens::Subtotal: return kSubtotalColour;
                default: break;
            }
    return row == 0 || col < fixedColumns() ? kFixedColour : kCellColour;
}

}  // namespace tarvel::ui
