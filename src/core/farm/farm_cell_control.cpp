/*
 * Takes the cell the user has just changed, decides whether its content is acceptable and rewrites
 * it in the standard form of its column. ControleCell first gives the row its object where the
 * section needs one, then reads the number against the bounds that numberField gives for the
 * column, and only then passes a Cell helper to the branch of the section. The helper writes into
 * the grid and records messages or a refusal in the CellControl that is returned. The bounds and
 * the overdraft cost are separate functions, so that other code can use the same rules without
 * editing a cell.
 */
#include "farm/farm_cell_control.h"

#include "common/text.h"
#include "farm/farm_checks.h"
#include "farm/farm_entry.h"
#include "forms/form_messages.h"

namespace tarvel::farm {

namespace {

// Works for one ControleCell call: it holds references to the grid and to the caller's result, so
// it must not outlive them. Its methods either rewrite the cell's text or leave a message in the
// result, and they clear `accepted` only when the cursor has to stay on the cell.
class Cell {
public:
    // `number`: the cell's number, already checked within its field; none for a cell
    // that holds no number typed by the user.
    Cell(FarmGrid& grid, int col, int row, CellControl& out, std::optional<double> number)
        : grid_(grid), col_(col), row_(row), out_(out), number_(number) {}

    // Gives the grid's own string, not a copy, so assigning to it changes the cell at once.
    std::string& text() { return grid_.cell(col_, row_); }
    // Formats the number already read by ControleCell instead of parsing the text again. A cell
    // for which numberField gives no field has no number and keeps its text, which lets callers
    // name a wide column range such as `col >= 3`.
    void decimals(int d) {
        if (number_) text() = forms::Aff(static_cast<float>(*number_), d);
    }
    // A rate: a typed 0 is a rate of 0 and shows "0"; a blank stays blank (no rate).
    void rate() {
        if (number_ && !forms::isBlankText(text())) text() = forms::Aff0(static_cast<float>(*number_), 2);
    }
    void whole() { text() = forms::AffEntier(forms::readGridInt(text())); }
    // A duration up to `limit`; beyond, the message, the cell set to the limit, refused.
    void duration(int limit, const char* key) {
        // The limit itself is accepted: with a limit of 50, a typed 50 stays, while 51 becomes 50
        // and is still refused, so the user sees the corrected value before moving on.
        if (forms::readGridInt(text()) > limit) {
            out_.messageKey = key;
            text() = std::to_string(limit);
            out_.accepted = false;
            return;
        }
        whole();
    }
    // An unreadable date keeps the text as typed and always reports its error. With `refuses`
    // false the error is reported but the cell is still accepted.
    void monthYear(bool refuses = true) {
        const forms::MonthYear d = forms::readMonthYear(text());
        if (d.error != forms::CellError::None) {
            out_.dateError = d.error;
            if (refuses) out_.accepted = false;
            return;
        }
        text() = d.text;
    }
    // Writes the letter back in each case, including the default that replaces a letter outside
    // `allowed`. A default brings a message but no refusal, so the row goes on with the replaced
    // letter.
    void choice(std::string_view allowed) {
        const forms::Choice c = forms::readChoice(text(), allowed);
        text() = std::string(1, c.letter);
        if (c.defaulted) {
            out_.message = c.message;
            out_.title = forms::messages::kCorrection;
        }
    }
    void loanCode() {
        if (forms::readLoanCode(text()).ok) return;
        out_.message = forms::kLoanCodeError;
        out_.title = forms::messages::kErreur;
        out_.accepted = false;
    }
    // A blank cell stays blank rather than turning into year 2000. With `lengthLimited`, more than
    // four characters after trimming are refused before anything is converted; otherwise a
    // two-digit year is completed by plantingYear.
    void year(bool lengthLimited) {
        if (forms::isBlankText(text())) return;
        if (lengthLimited && text::trimmed(text()).size() > 4) {
            out_.messageKey = "L_ErrDateAn";
            out_.accepted = false;
            return;
        }
        text() = std::to_string(plantingYear(forms::readGridInt(text())));
    }

private:
    FarmGrid& grid_;
    int col_, row_;
    CellControl& out_;
    std::optional<double> number_;
};

// The range test relies on the numbering of the section constants: whatever lies between LongLoans
// and Placements gets row objects, so a constant inserted there would join them. Overdrafts makes
// its row object in its own branch of ControleCell.
constexpr bool makesRowObjects(int s) {
    return (s >= section::LongLoans && s <= section::Placements) || s == section::Assets ||
           s == section::SmallEquipment || s == section::Debts || s == section::Receivables ||
           s == section::InitialStocks;
}

// Appends an empty row once the last-but-one row holds an object.
bool appendRowIfNeeded(FarmGrid& grid) {
    // Rows count from 0, so with 5 rows the last is row 4 and an object in row 3 adds row 5. The
    // test for fewer than 2 rows keeps the index n - 2 from going negative.
    const int n = grid.rowCount();
    if (n < 2 || !grid.object(n - 2)) return false;
    grid.setRowCount(n + 1);
    return true;
}

}  // namespace

std::optional<forms::NumberField> numberField(int s, int col, int row) {
    using forms::decimalField;
    using forms::wholeField;
    const forms::NumberField amount = decimalField(0);
    const forms::NumberField rate = decimalField(0, kMaxRate);
    // Row 0 and column 0 never hold a typed number, whatever the section.
    if (row < 1 || col < 1) return std::nullopt;
    switch (s) {
    case section::Crops:
    case section::Animals:
    case section::Variables:
        if (col >= 4 && col <= 13) return decimalField();
        break;
    case section::Perennials:
    case section::Pluriannuals:
        if (col == 4) return decimalField();
        if (col == 5 || col == 6) return wholeField();
        break;
    case section::LongLoans:
        if (col == 3) return amount;
        if (col == 4 || col == 6) return wholeField();
        if (col == 5 || col == 7) return rate;
        break;
    case section::ShortLoans:
    case section::Placements:
        if (col == 3) return amount;
        if (col == 4) return rate;
        break;
    case section::Subsidies:
        if (col == 3) return amount;
        if (col == 5) return wholeField();
        break;
    case section::Overdrafts:
        if (col >= 1 && col <= 3) return decimalField();
        break;
    case section::FinanceSummary:
    case section::AssetSummary: {
        // A balance row carries an opening figure in column 3 before its ten yearly ones, so its
        // input starts one column earlier than in the other rows. Row 1 is such a row in both
        // summaries, row 5 only in the finance summary.
        const bool opening = row == 1 || (s == section::FinanceSummary && row == 5);
        if (col >= (opening ? 3 : 4) && col <= 13) return decimalField();
        break;
    }
    case section::Assets:
        if (col == 3 || col == 8) return amount;
        if (col == 6) return wholeField();
        break;
    case section::SmallEquipment:
    case section::Debts:
    case section::Receivables:
        if (col == 3) return decimalField();
        break;
    case section::InitialStocks:
        if (col >= 3 && col <= 12) return decimalField();
        break;
    case section::StockPolicies:
        if (col >= 4 && col <= 7) return decimalField();
        break;
    case section::PastValues:
        if (col >= 3 && col <= 7) return decimalField();
        break;
    default: break;
    }
    return std::nullopt;
}

// Reads the texts of columns 1 to 3 as they stand in the grid, so the result follows what is shown
// there at the moment of the call. One unreadable figure gives no cost at all rather than a
// partial one.
std::optional<float> overdraftCost(const FarmGrid& grid, int row) {
    float figures[3] = {};
    for (int col = 1; col <= 3; ++col) {
        const forms::CellNumber n = forms::readCellNumber(grid.text(col, row), forms::decimalField());
        if (!n.ok()) return std::nullopt;
        figures[col - 1] = static_cast<float>(n.value);
    }
    // Both percentages are divided by 100: an amount of 10000 at 5 % over 50 % of the year costs 5
    // / 100 * 10000 * 50 / 100 = 250.
    return figures[1] / 100 * figures[0] * figures[2] / 100;
}

std::string overdraftCostText(const FarmGrid& grid, int row) {
    const std::optional<float> cost = overdraftCost(grid, row);
    return cost ? forms::Aff(*cost, 0) : std::string();
}

// Only 0 to 99 is completed: 60 gives 2060, 61 gives 1961. Negative numbers and numbers from 100
// up come back unchanged, so applying it twice does no harm.
int plantingYear(int typed) {
    if (typed >= 0 && typed < 100) return typed <= 60 ? 2000 + typed : 1900 + typed;
    return typed;
}

// The row gets its object, and perhaps a new row below, before the cell is judged, so both remain
// even when the cell is then refused. A fresh CellControl means accepted with nothing to say; the
// branches below only add to that.
CellControl ControleCell(FarmGrid& grid, int col, int row, bool rowsAdded) {
    CellControl out;
    const int s = grid.section;
    if (makesRowObjects(s)) {
        rowObjectForEdit(grid, row);
        if (rowsAdded) out.rowAppended = appendRowIfNeeded(grid);
    }
    // A number that is none, or beyond its field, keeps its text and the cursor.
    std::optional<double> number;
    // This must come before the section's formatting: returning here leaves the refused text
    // untouched for the user to correct, and the branches below can rely on a number within its
    // bounds.
    if (const std::optional<forms::NumberField> field = numberField(s, col, row)) {
        const forms::CellNumber n = forms::readCellNumber(grid.text(col, row), *field);
        if (!n.ok()) {
            out.accepted = false;
            out.numberError = n.error;
            out.numberField = *field;
            return out;
        }
        number = n.value;
    }
    Cell cell(grid, col, row, out, number);
    switch (s) {
    case section::LongLoans:
        switch (col) {
        case 3: cell.decimals(0); break;
        case 4:
        case 6: cell.duration(50, "L_ErrEmpDur"); break;
        case 5:
        case 7: cell.rate(); break;
        case 8: cell.loanCode(); break;
        case 9:
        case 10: cell.monthYear(); break;
        case 11: cell.choice("EP"); break;
        default: break;
        }
        break;
    case section::ShortLoans:
    case section::Placements:
        // The same columns: amount, rate, kind, start, term, for whom.
        switch (col) {
        case 3: cell.decimals(0); break;
        case 4: cell.rate(); break;
        case 5: cell.choice(s == section::ShortLoans ? "NPO" : "FA"); break;
        case 6:
        case 7: cell.monthYear(); break;
        case 8: cell.choice("EP"); break;
        default: break;
        }
        break;
    case section::Subsidies:
        switch (col) {
        case 3: cell.decimals(0); break;
        case 4: cell.monthYear(); break;
        case 5: cell.duration(50, "L_ErrSub"); break;
        default: break;
        }
        break;
    // The cost in column 4 is worked out before the edited cell is rounded, so it uses the figure
    // as typed. The cell is formatted afterwards, with two decimals for the share of the year and
    // none for amount and rate.
    case section::Overdrafts: {
        if (row < 1) break;
        rowObjectForEdit(grid, row);
        grid.set(4, row, overdraftCostText(grid, row));
        if (col == 1 || col == 2) cell.decimals(0);
        if (col == 3) cell.decimals(2);
        break;
    }
    case section::Assets:
        switch (col) {
        case 3:
        case 8: cell.decimals(0); break;
        case 4:
        case 9: cell.monthYear(); break;
        case 5: cell.choice("DLN"); break;
        case 6: cell.duration(kLongestDepreciation, "L_ErrAm"); break;
        default: break;
        }
        break;
    case section::SmallEquipment:
        if (col == 3) cell.decimals(0);
        break;
    case section::Debts:
    case section::Receivables:
        if (col == 3) cell.decimals(0);
        if (col == 4) cell.monthYear(false);  // told, never refused
        break;
    case section::InitialStocks:
        // An emptied cell stays empty: a stock row counts as empty only without any character.
        if (col >= 3 && !forms::isBlankText(grid.text(col, row))) cell.decimals(row % 2 == 1 ? 0 : 2);
        break;
    case section::Crops:
    case section::Animals:
    case section::Variables:
        if (col >= 4) cell.decimals(2);
        break;
    case section::Perennials:
        if (col == 5 || col == 6) cell.year(true);
        break;
    case section::Pluriannuals:
        // Only column 5 is a year here; column 6 holds a duration, unlike in Perennials where both
        // are years. Years from 100 up are left exactly as typed.
        if (col == 5 && forms::readGridInt(grid.text(col, row)) < 100) cell.year(false);
        break;
    case section::FinanceSummary:
    case section::AssetSummary:
        // Column 3 holds a number only in the balance rows; in the others there is none to format
        // and the call changes nothing.
        if (col >= 3) cell.decimals(0);
        break;
    case section::StockPolicies:
        // Column 4 is checked as a number above but keeps the form in which it was typed.
        if (col >= 5) cell.decimals(0);
        break;
    case section::Results:
    case section::None:
    case section::PastValues: break;
    default:
        // Nothing is written into the cell here: the flag leaves it to the caller to put the
        // formula in.
        if (isFormulaSection(s)) {
            out.formula = true;
            break;
        }
        out.message = kNoCellControl;
        break;
    }
    return out;
}

}  // namespace tarvel::farm
