/*
 * Checks the rows of a farm grid before they are stored and gathers the messages for the log.
 * VerifGrille picks the check by section; most row checks build a RowCheck, refuse unreadable
 * cells first, then test required cells, dates and bounds. Loans, subsidies, placements and assets
 * go further: the record the row would give is built on the side and tried on its schedule. The
 * two summary sections instead read whole tables of yearly figures and test that each balance
 * follows from the one before. The recompute functions restore such a balance by rewriting one
 * line of figures, both in the structure and in the grid.
 */
#include "farm/farm_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "common/safe_format.h"
#include "common/text.h"
#include "farm/depreciation.h"
#include "farm/farm_cell_control.h"
#include "farm/farm_entry.h"
#include "farm/farm_row_copy.h"
#include "farm/schedules_loans.h"
#include "farm/schedules_subsidies.h"
#include "forms/cell_texts.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Immo.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_Sub.h"

namespace tarvel::farm {

namespace {

// A row the schedules could not compute: the row check refuses it and says why.
constexpr const char* kScheduleProblem = "L_ErrEcheancier";
// ... because its schedule would reach amounts no float holds, or sums of them would.
constexpr const char* kScheduleTooLarge = "L_ErrEchTropGrand";
// No schedule figure, nor the sum of a few rows' figures, goes beyond this.
constexpr double kScheduleLimit = 1e30;

// The total has to be built from absolute values, as there is no lower bound here. Infinity and
// NaN fail too. The limit of 1e30 lies far below the largest float, about 3.4e38, which leaves
// room for adding several rows together.
bool withinScheduleLimit(double total) { return std::isfinite(total) && total <= kScheduleLimit; }

// Every figure of every event of the loan, added up: a bound of any sum of them.
bool loanFigures(const CL_EmpLT& loan) {
    // Adding absolute values in double keeps large figures of opposite sign from cancelling out
    // and hiding their size.
    double total = std::fabs(loan.Montant);
    for (const LoanEvent& e : loanEvents(loan))
        total += std::fabs(e.interestPaid) + std::fabs(e.interestCapitalised) + std::fabs(e.capital) +
                 std::fabs(e.debtAfter);
    return withinScheduleLimit(total);
}

// What a placement returns at its term, compounded every year from its realisation
// (the largest figure of its schedules).
bool placementFigures(const CL_Plact& p) {
    // Both calendar years count: 2020 to 2021 gives 2 years. The maximum with 1 keeps the exponent
    // from falling to zero or below when the years are out of order.
    const double years = static_cast<double>(p.ATerme) - p.AReal + 1;
    const double growth = std::pow(1 + std::fabs(double(p.Taux)) / 100, std::max(years, 1.0));
    // One further year of growth is added as a margin: 1000 at 10 % over 2 years is tested as 1000
    // * 1.21 * 1.1 = 1331.
    return withinScheduleLimit(std::fabs(double(p.Montant)) * growth * (1 + std::fabs(double(p.Taux)) / 100));
}

// The state of one row's check. Failures and warnings go to the list shared by the whole section,
// while `ok` belongs to this row; once a rule has cleared it, nothing sets it again. The row
// checks therefore use `if (c.ok)` to hold back the later steps that need the earlier ones to have
// passed.
struct RowCheck {
    FarmGrid& grid;
    int row;
    std::vector<CheckMessage>& out;
    bool ok = true;

    const std::string& cell(int col) const { return grid.text(col, row); }
    // What no cell may hold: a number that is none or beyond a cell's bounds, and in
    // the rows whose texts are stored, a control character. One line for the row.
    bool readable(bool storedTexts = false) {
        // A row outside the grid has nothing to refuse and passes.
        if (row < 0 || row >= grid.rowCount()) return true;
        // A row may hold more cells than the grid has columns, or fewer, so the larger of the two
        // counts is examined.
        const int last = std::max(grid.colCount, static_cast<int>(grid.rows[row].cells.size()));
        for (int col = 1; col < last; ++col) {
            // A cell still showing what its record holds was not typed now and is not judged here.
            if (grid.unchanged(col, row)) continue;
            if (storedTexts && text::refusedControlIn(cell(col), text::TextShape::Line)) {
                fail("L_ErrCarControle");
                return false;
            }
            const std::optional<forms::NumberField> field = numberField(grid.section, col, row);
            if (!field) continue;
            // The field's own bounds (no negative amount, rates up to 200 %) are told
            // by the rules below, on the values the record would take.
            const forms::NumberField bounds = field->whole ? forms::wholeField() : forms::decimalField();
            if (!forms::readCellNumber(cell(col), bounds).ok()) {
                fail("L_ErrNombre");
                return false;
            }
        }
        return true;
    }
    // A month-year cell that is filled must be a date (a cell still showing the
    // record's date aside).
    void readableDate(int col) {
        if (blank(col) || grid.unchanged(col, row)) return;
        if (forms::readMonthYear(cell(col)).error != forms::CellError::None) fail("L_ErrPbDate");
    }
    // Tests the value the record would take, not the cell's text; zero is accepted.
    void notNegative(float amount) {
        if (amount < 0) fail("L_ErrMontantNeg");
    }
    void rateWithinBounds(float rate) {
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // as well. Both 0 and kMaxRate are allowed.
        if (!(rate >= 0 && rate <= kMaxRate)) fail("L_ErrTaux");
    }
    bool blank(int col) const { return forms::isBlankText(cell(col)); }
    // Adds a message and refuses the row, but does not stop the check: later rules still run, so
    // one pass can report several faults of the same row.
    void fail(const char* key, std::string detail = {}) {
        out.push_back({key, row, std::move(detail)});
        ok = false;
    }
    void warn(const char* key) { out.push_back({key, row, {}}); }
    // A blank cell gets its default, with the warning of key; the row still passes.
    void defaultTo(int col, const char* key, const char* value) {
        if (!blank(col)) return;
        warn(key);
        grid.set(col, row, value);
    }
    // Fails with key when the cell is empty.
    void require(int col, const char* key) {
        if (blank(col)) fail(key);
    }
    // Rewrites the cell in capitals; true when that changed its text.
    bool capitals(int col) {
        // The return value lets the caller mark the record as modified only when a letter really
        // changed.
        std::string& t = grid.cell(col, row);
        std::string upper = t;
        for (char& c : upper) c = forms::upperCp1252(c);
        if (upper == t) return false;
        t = std::move(upper);
        return true;
    }
    // A changed letter makes the row's record modified, a new one stays new.
    void markModified() {
        // Does nothing for a row without an object. 'N' must survive, otherwise a record not yet
        // stored would pass for a change to an existing one.
        if (CL_0* o = grid.object(row)) {
            char& status = statusOf(grid.section, *o);
            if (status != 'N') status = 'M';
        }
    }
    // Months from the date in `fromCol` to the date in `toCol`; nothing when one cannot be read.
    bool monthsBetween(int fromCol, int toCol, int& months) const {
        // Counts months on one continuous scale, so the result is negative when the second date is
        // earlier. From March 2020 to January 2021: 121 * 12 + 1 - (120 * 12 + 3) = 10. `months`
        // is left untouched when a date cannot be read.
        const forms::MonthYear a = forms::readMonthYear(cell(fromCol));
        const forms::MonthYear b = forms::readMonthYear(cell(toCol));
        if (a.error != forms::CellError::None || b.error != forms::CellError::None) return false;
        months = (b.year - 1900) * 12 + b.month - ((a.year - 1900) * 12 + a.month);
        return true;
    }
    // The second date must come at least one month after the first.
    void datesInOrder(int fromCol, int toCol) {
        int months = 0;
        // Two dates in the same month give 0 and fail, as does a date that cannot be read.
        if (!monthsBetween(fromCol, toCol, months) || months <= 0) fail("L_ErrPbDate");
    }
    // The record the row would give.
    template <class T>
    T trial() const {
        // Starts from a copy of the row's record, when there is one, and lays the cells over it,
        // so fields without a cell keep their values and the record in the grid is not assigned
        // to. T must be the type of the section's row objects, because the cast does not check it.
        // Call it after defaults and capitals have been written, since it reads the grid as it
        // stands.
        T record;
        if (const T* current = static_cast<const T*>(grid.object(row))) record = *current;
        RowReader in(grid, row, false);
        copyRow(in, record);
        return record;
    }
    // The record tried on its schedule.
    template <class T, class Problem>
    void schedulable(const T& record, Problem problem) {
        // `problem` answers an empty reason when the schedule can be computed. Otherwise the
        // reason's key travels as the message's detail, and checkLine turns it into text.
        const ScheduleProblem why = problem(record);
        if (!why.empty()) fail(kScheduleProblem, std::string(why.key));
    }
    // Its schedule's figures stay within what floats add up.
    void figuresWithinLimit(bool within) {
        if (!within) fail(kScheduleProblem, kScheduleTooLarge);
    }
};

// In these three sections a row holding nothing but blanks is still examined; elsewhere it counts
// as empty and is skipped.
bool sectionRowsEmpty(const FarmGrid& grid, int row) {
    const int s = grid.section;
    if (s == section::Debts || s == section::Receivables || s == section::InitialStocks)
        return grid.rowWithoutCharacters(row, 1);
    return grid.rowEmpty(row, 1);
}

bool checkName(FarmGrid& grid, int row, std::vector<CheckMessage>& out) {
    RowCheck c{grid, row, out};
    if (!c.readable()) return false;
    c.require(2, "L_ErrPasNom");
    return c.ok;
}

// Column 6 has two meanings: the uprooting year of a perennial, or the duration of a pluriannual
// crop. When it is blank, a default is written into the grid and no message is given.
bool checkPlanting(FarmGrid& grid, int row, std::vector<CheckMessage>& out, bool perennial) {
    RowCheck c{grid, row, out};
    if (!c.readable()) return false;
    c.require(2, "L_ErrPasNom");
    c.require(4, "L_ErrPasSurf");
    c.require(5, "L_ErrPasDatePlant");
    // The remaining rules all compare with the planting year, so without one there is nothing more
    // to judge.
    if (c.blank(5)) return c.ok;
    if (forms::readGridInt(c.cell(5)) < kFirstPlantingYear) c.fail("L_ErrAnPlant");
    if (perennial) {
        // Held as long long so that adding 100 to a very large typed year cannot overflow. A
        // planting in 2010 without an uprooting year gets 2110.
        const long long planted = forms::readGridInt(c.cell(5));
        long long uprooted = 0;
        if (c.blank(6)) {
            uprooted = planted + 100;
            grid.set(6, row, std::to_string(uprooted));
        } else {
            uprooted = forms::readGridInt(c.cell(6));
        }
        if (uprooted <= planted) c.fail("L_ErrArrach");
        return c.ok;
    }
    const auto* planting = grid.objectAs<CL_Verger>(row);
    // The longest duration comes from the phases of the planting's Atelier; without one, the
    // duration is neither filled in nor limited.
    if (!planting || !planting->Atelier) return c.ok;
    // The first phase does not count towards the duration: with 5 phases the longest one is 4,
    // which is also the default for a blank cell.
    const int longest = planting->Atelier->NbPhase - 1;
    if (c.blank(6)) grid.set(6, row, std::to_string(longest));
    const int duration = forms::readGridInt(c.cell(6));
    // A negative duration uproots the crop before it is planted.
    if (duration < 0) c.fail("L_ErrArrach");
    if (duration > longest) c.fail("L_ErrDurTropL");
    return c.ok;
}

// Tests for cells without any character, in line with sectionRowsEmpty, instead of using
// `require`, which also takes blanks as missing. The date gets one message at most: either missing
// or unreadable.
bool checkDebt(FarmGrid& grid, int row, std::vector<CheckMessage>& out) {
    RowCheck c{grid, row, out};
    if (!c.readable()) return false;
    if (c.cell(2).empty()) c.fail("L_ErrPasNom");
    if (c.cell(3).empty()) c.fail("L_ErrPasVal");
    if (c.cell(4).empty())
        c.fail("L_ErrPasDate");
    else if (forms::readMonthYear(c.cell(4)).error != forms::CellError::None)
        c.fail("L_ErrPbDate");
    return c.ok;
}

bool checkStock(FarmGrid& grid, int row, std::vector<CheckMessage>& out) {
    RowCheck c{grid, row, out};
    if (!c.readable()) return false;
    if (c.cell(2).empty()) c.fail("L_ErrPasNom");
    return c.ok;
}

// The sections without row checks of their own still refuse what no cell may hold.
void readableRows(FarmGrid& grid, SectionCheck& result) {
    // Row 0 is not examined. The log is cleared only when a row was refused, whereas the sections
    // with their own row checks clear it each time.
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (grid.rowEmpty(r, 1)) continue;
        RowCheck c{grid, r, result.messages};
        if (!c.readable()) result.ok = false;
    }
    if (!result.ok) result.clearsLog = true;
}

template <class RowFn>
void eachExaminedRow(FarmGrid& grid, SectionCheck& result, RowFn check) {
    // A refused row does not end the loop, so the user gets the messages of all faulty rows
    // together.
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (sectionRowsEmpty(grid, r)) continue;
        if (!check(grid, r, result.messages)) result.ok = false;
    }
}

// The row checks let a cell still showing its record's figure pass unchanged: one that
// is no number (a stored figure that is not finite) fails the identities, never reads as 0.
float cellValue(const FarmGrid& grid, int col, int row) {
    const forms::CellNumber n = forms::readCellNumber(grid.text(col, row), forms::decimalField());
    return n.ok() ? static_cast<float>(n.value) : std::numeric_limits<float>::quiet_NaN();
}

// The ten yearly figures stand in columns 4 to 13.
void readYears(const FarmGrid& grid, int row, float (&values)[10]) {
    for (int y = 0; y < 10; ++y) values[y] = cellValue(grid, 4 + y, row);
}

// Eleven balances stand in columns 3 to 13: index 0 is the opening one and index k the one at the
// end of the k-th year, under the same column as that year's figures.
void readBalances(const FarmGrid& grid, int row, float (&values)[11]) {
    for (int k = 0; k < 11; ++k) values[k] = cellValue(grid, 3 + k, row);
}

// NaN fails both comparisons, so one unreadable figure makes the identity fail instead of slipping
// through.
bool within(double difference) { return difference <= kSummaryTolerance && difference >= -kSummaryTolerance; }

bool debtHolds(const float (&debt)[11], const float (&repaid)[10], const float (&fresh)[10]) {
    // Each closing balance has to be the opening one less repayments plus new debt: 1000 - 200 +
    // 50 must be followed by 850, within the tolerance. The first difference is taken in double,
    // which keeps the rest of the sum in double as well.
    for (int y = 0; y < 10; ++y)
        if (!within(double(debt[y]) - repaid[y] + fresh[y] - debt[y + 1])) return false;
    return true;
}

}  // namespace

// A message has three forms: a key alone, whose text takes the row number; a key with a detail,
// which is itself a key and follows in brackets; or a detail alone, which is finished text and is
// shown as it is. The stock policy check produces the last form.
std::string checkLine(const CheckMessage& m, const TextLookup& texts) {
    std::string line;
    if (!m.key.empty()) line = shell::formatTableText(texts(kWindowTexts, m.key), {shell::integerArg(m.row)});
    if (m.detail.empty()) return line;
    if (line.empty()) return m.detail;
    // After a key's line, the detail is the key of the reason's text.
    return line + " (" + texts(kWindowTexts, m.detail) + ")";
}

// Runs in stages: presence and agreement of the cells, order of the dates, bounds of the resulting
// record, then its schedule. The bounds are tested even after an earlier failure, so their
// messages appear in the same pass, but the schedule is tried only on a row without a fault.
bool VerifLigneEmpLT(FarmGrid& grid, int row, std::vector<CheckMessage>& out) {
    RowCheck c{grid, row, out};
    if (!c.readable(true)) return false;
    c.require(2, "L_ErrPasNom");
    c.require(3, "L_ErrPasMontant");
    c.require(4, "L_ErrPasDuree");
    c.require(5, "L_ErrPasTaux");
    // The second duration and the second rate belong together: either both are filled or neither
    // is.
    if (!c.blank(6) && c.blank(7)) c.fail("L_ErrPasTaux2");
    // The limit of 50 applies to the two durations together: 30 and 21 give 51 and are refused.
    // Adding them as long long keeps two huge typed numbers from overflowing.
    if (static_cast<long long>(forms::readGridInt(c.cell(4))) + forms::readGridInt(c.cell(6)) > 50)
        c.fail("L_ErrDurSup50");
    if (!c.blank(7) && c.blank(6)) c.fail("L_ErrPasDur2");
    if (c.capitals(8)) c.markModified();
    if (c.blank(8)) {
        c.fail("L_ErrPasTypEmp");
        // The row is refused although the cell is filled here, so the user sees the proposed kind
        // first; the next check then finds the cell filled.
        grid.set(8, row, "CA");
    }
    c.require(9, "L_ErrPasDateReal");
    c.require(10, "L_ErrPasDateRembEmp");
    if (c.capitals(11)) c.markModified();
    c.defaultTo(11, "L_ErrPasEPEmp", "E");
    if (c.ok) c.datesInOrder(9, 10);  // VerifDatesEmp
    // Built only now because the capitals and the default for column 11 have just been written
    // into the grid and must be part of the record.
    const CL_EmpLT loan = c.trial<CL_EmpLT>();
    c.notNegative(loan.Montant);
    c.rateWithinBounds(loan.Taux);
    c.rateWithinBounds(loan.Taux2);
    if (c.ok) {
        c.schedulable(loan, [](const CL_EmpLT& e) -> ScheduleProblem {
            const ScheduleProblem why = longLoanProblem(e);
            if (!why.empty()) return why;
            // Refused here although the schedule would start the repayments a year later.
            if (e.typeLetter() == 'D' && e.ARemb == e.AReal) return schedule_problem::kDeferredRepaidAtOnce;
            return schedule_problem::kNone;
        });
    }
    // Comes after the schedule test because loanFigures computes the loan's events, which calls
    // for a loan whose schedule can be computed.
    if (c.ok) c.figuresWithinLimit(loanFigures(loan));
    return c.ok;
}

// Follows the stages of the long loan check. Columns 5 and 8 are given defaults with a warning,
// and a row with no other fault is still accepted.
bool VerifLigneEmpCT(FarmGrid& grid, int row, std::vector<CheckMessage>& out) {
    RowCheck c{grid, row, out};
    if (!c.readable(true)) return false;
    c.require(2, "L_ErrPasNom");
    c.require(3, "L_ErrPasMontant");
    c.require(4, "L_ErrPasTaux");
    c.defaultTo(5, "L_ErrIntEmpCT", "N");
    c.require(6, "L_ErrPasDateReal");
    c.require(7, "L_ErrPasDateRembEmp");
    c.defaultTo(8, "L_ErrPasEPEmp", "E");
    if (c.ok) c.datesInOrder(6, 7);
    const CL_EmpCT loan = c.trial<CL_EmpCT>();
    c.notNegative(loan.Montant);
    c.rateWithinBounds(loan.Taux);
    if (c.ok) c.schedulable(loan, [](const CL_EmpCT& e) { return shortLoanProblem(e); });
    // The interest is only computed once the loan has passed shortLoanProblem; amount and interest
    // together are then held to the schedule limit.
    if (c.ok) c.figuresWithinLimit(withinScheduleLimit(std::fabs(double(loan.Montant)) + std::fabs(shortLoanInterest(loan))));
    return c.ok;
}

bool VerifLigneSub(FarmGrid& grid, int row, std::vector<CheckMessage>& out) {
    RowCheck c{grid, row, out};
    if (!c.readable(true)) return false;
    c.require(2, "L_ErrPasNom");
    c.require(3, "L_ErrPasMontant");
    c.require(4, "L_ErrPasDateReal");
    c.require(5, "L_ErrPasDuree");
    if (!c.blank(5) && forms::readGridInt(c.cell(5)) > 50) c.fail("L_ErrDurSup50");
    // Looked at only when the required cells are there, so that a missing date does not also bring
    // the message for an unreadable one.
    if (c.ok && forms::readMonthYear(c.cell(4)).error != forms::CellError::None) c.fail("L_ErrPbDate");
    const CL_Sub subsidy = c.trial<CL_Sub>();
    c.notNegative(subsidy.Montant);
    if (c.ok) c.schedulable(subsidy, [](const CL_Sub& e) { return subsidyProblem(e); });
    return c.ok;
}

bool VerifLignePlact(FarmGrid& grid, int row, std::vector<CheckMessage>& out) {
    RowCheck c{grid, row, out};
    if (!c.readable(true)) return false;
    c.require(2, "L_ErrPasNom");
    c.require(3, "L_ErrPasMontant");
    c.require(4, "L_ErrPasTaux");
    if (c.blank(5)) {
        c.fail("L_ErrTypePlact");
        // As with a long loan without a kind, the row is refused now while the proposed letter is
        // put in place for the next check. The blank in column 8, by contrast, is filled with only
        // a warning.
        grid.set(5, row, "A");
    }
    c.require(6, "L_ErrPasDateReal");
    c.require(7, "L_ErrPasDateTerme");
    c.defaultTo(8, "L_ErrPasEPEmp", "E");
    if (c.ok) c.datesInOrder(6, 7);
    const CL_Plact placement = c.trial<CL_Plact>();
    c.notNegative(placement.Montant);
    c.rateWithinBounds(placement.Taux);
    if (c.ok) c.schedulable(placement, [](const CL_Plact& e) { return placementProblem(e); });
    if (c.ok) c.figuresWithinLimit(placementFigures(placement));
    return c.ok;
}

bool VerifLigneImmo(FarmGrid& grid, int row, std::vector<CheckMessage>& out) {
    RowCheck c{grid, row, out};
    if (!c.readable(true)) return false;
    c.require(2, "L_ErrPasNom");
    c.require(3, "L_ErrPasValNeuf");
    c.require(4, "L_ErrPasDateAchat");
    // A purchase or sale date that cannot be read would be stored as no date.
    c.readableDate(4);
    c.readableDate(9);
    c.require(5, "L_ErrPasTypAmor");
    if (!c.blank(5)) {
        // Works on the grid's own string, so the letter is corrected in place and any blanks
        // before it stay. Only the three known letters are put into capitals; another one is left
        // as typed.
        std::string& kind = grid.cell(5, row);
        const std::size_t at = kind.find_first_not_of(' ');
        if (at != std::string::npos && (kind[at] == 'l' || kind[at] == 'd' || kind[at] == 'n'))
            kind[at] = forms::upperCp1252(kind[at]);
    }
    const std::string kind = text::trimmed(c.cell(5));
    // Kind N needs no duration here, because AmortissementImmo sets one for it.
    if (c.blank(6) && kind != "N") c.fail("L_ErrPasDurAmor");
    // A sale price calls for a sale date at least one month after the purchase. Without a price
    // this rule is skipped, and a sale date that is given is judged by assetProblem, which accepts
    // the month of purchase itself.
    if (c.ok && !c.blank(8)) {
        // An empty sale date counts as month 0 of year 0.
        int months = 0;
        if (c.blank(9) || !c.monthsBetween(4, 9, months) || months <= 0) c.fail("L_ErrPbDate");
    }
    const CL_Immo asset = c.trial<CL_Immo>();
    c.notNegative(asset.ValAchat);
    c.notNegative(asset.ValVente);
    if (c.ok) c.schedulable(asset, [](const CL_Immo& e) { return assetProblem(e); });
    return c.ok;
}

// Two blocks of four rows with the same layout: a balance row followed by repayments, interest and
// new debt. Rows 1 to 4 fill the LT fields and rows 5 to 8 the ST fields. An unreadable cell
// arrives as NaN.
FinanceFigures readFinanceFigures(const FarmGrid& grid) {
    FinanceFigures f;
    readBalances(grid, 1, f.debtLT);
    readYears(grid, 2, f.repaidLT);
    readYears(grid, 3, f.interestLT);
    readYears(grid, 4, f.newLT);
    readBalances(grid, 5, f.debtST);
    readYears(grid, 6, f.repaidST);
    readYears(grid, 7, f.interestST);
    readYears(grid, 8, f.newST);
    return f;
}

AssetFigures readAssetFigures(const FarmGrid& grid) {
    AssetFigures a;
    readBalances(grid, 1, a.residual);
    readYears(grid, 2, a.depreciation);
    readYears(grid, 3, a.purchases);
    readYears(grid, 4, a.resales);
    readYears(grid, 5, a.gains);
    readYears(grid, 6, a.losses);
    readYears(grid, 7, a.production);
    return a;
}

// Interest is read with the other figures but plays no part in the balance, so changing it cannot
// break the identity.
bool financeIdentitiesHold(const FinanceFigures& f) {
    return debtHolds(f.debtLT, f.repaidLT, f.newLT) && debtHolds(f.debtST, f.repaidST, f.newST);
}

// The closing value is the opening one less depreciation and resales, plus purchases and
// production: 1000 - 100 + 300 - 50 + 0 has to give 1150. Gains and losses are read but not part
// of it.
bool assetIdentityHolds(const AssetFigures& a) {
    for (int y = 0; y < 10; ++y) {
        const double expected =
            double(a.residual[y]) - a.depreciation[y] + a.purchases[y] - a.resales[y] + a.production[y];
        if (!within(expected - a.residual[y + 1])) return false;
    }
    return true;
}

// The figures are handed over whether or not the identity holds, so the caller can go on to
// correct them without reading the grid again. The pointer may be null.
bool VerifFinSom(const FarmGrid& grid, FinanceFigures* figures) {
    const FinanceFigures f = readFinanceFigures(grid);
    if (figures) *figures = f;
    return financeIdentitiesHold(f);
}

bool VerifInvSom(const FarmGrid& grid, AssetFigures* figures) {
    const AssetFigures a = readAssetFigures(grid);
    if (figures) *figures = a;
    return assetIdentityHolds(a);
}

// The result starts out accepted and each refusal clears `ok`. Some row checks write defaults,
// proposed values or capitals into the grid, so the grid can differ after the call even when the
// section is refused.
SectionCheck VerifGrille(FarmGrid& grid) {
    SectionCheck result;
    const int s = grid.section;
    // Shared by the sections that have a check per row: it asks for the log to be cleared even
    // when no row fails, so old messages disappear.
    auto rows = [&](auto check) {
        result.clearsLog = true;
        eachExaminedRow(grid, result, check);
    };
    switch (s) {
    case section::Crops:
    case section::Animals:
    case section::Variables:
    case section::Unused28: rows(checkName); break;
    case section::Perennials:
        rows([](FarmGrid& g, int r, std::vector<CheckMessage>& out) { return checkPlanting(g, r, out, true); });
        result.showsLog = true;
        break;
    case section::Pluriannuals:
        rows([](FarmGrid& g, int r, std::vector<CheckMessage>& out) { return checkPlanting(g, r, out, false); });
        break;
    case section::LongLoans: rows(VerifLigneEmpLT); break;
    case section::ShortLoans: rows(VerifLigneEmpCT); break;
    case section::Subsidies: rows(VerifLigneSub); break;
    case section::Placements: rows(VerifLignePlact); break;
    case section::Assets: rows(VerifLigneImmo); break;
    case section::Debts:
    case section::Receivables: rows(checkDebt); break;
    case section::InitialStocks: rows(checkStock); break;
    case section::StockPolicies:
        result.clearsLog = true;
        result.showsLog = true;
        for (int r = 1; r < grid.rowCount(); ++r) {
            // Rows are chosen by whether they hold a policy, not by whether their cells are empty.
            const auto* policy = grid.objectAs<CL_PolStock>(r);
            if (!policy) continue;
            if (RowCheck c{grid, r, result.messages}; !c.readable()) {
                result.ok = false;
                continue;
            }
            std::string line;
            if (!checkStockPolicy(*policy, grid, r, &line)) {
                result.ok = false;
                // The empty key tells checkLine that the line is already finished text, not the
                // key of one.
                result.messages.push_back({{}, r, line});
            }
        }
        break;
    case section::FinanceSummary:
    case section::AssetSummary:
        // Figures that cannot be read go to the log; the check window takes the others.
        readableRows(grid, result);
        // Without this stop, an unreadable cell would reach the identities as NaN and open the
        // summary window on figures that cannot be corrected by recomputing.
        if (!result.ok) break;
        result.summaryWindow = true;
        if (s == section::FinanceSummary) {
            result.ok = VerifFinSom(grid, &result.finance);
            result.clearsLog = !result.ok;
        } else {
            result.ok = VerifInvSom(grid, &result.assets);
        }
        break;
    case section::Overdrafts:
    case section::SmallEquipment:
    case section::PastValues: readableRows(grid, result); break;
    case section::Notes: break;
    default:
        if (isFormulaSection(s)) {
            rows(checkName);
            break;
        }
        // No check is defined for the section: nothing stops the store.
        result.notice = kNoCheck;
        break;
    }
    return result;
}

// Gives the shortest text without exponent that reads back as the same float, so nothing is
// rounded away, unlike forms::Aff with 0 decimals: 0.1f gives "0.1". Testing for zero first also
// turns negative zero into "0" rather than "-0".
std::string generalNumberText(float x) {
    if (x == 0) return "0";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

// Adjusts the LT figures only, and changes the structure and the grid together so that they stay
// in step. The answer tells whether anything was recomputed.
bool recomputeFinance(FinanceFigures& f, FinanceRecompute choice, FarmGrid& grid) {
    switch (choice) {
    case FinanceRecompute::Debt:
        for (int y = 0; y < 10; ++y) {
            // Each year starts from the balance just computed for the year before, so the years
            // must be taken in ascending order and a correction carries on into the later ones.
            f.debtLT[y + 1] = f.debtLT[y] - f.repaidLT[y] + f.newLT[y];
            // A debt cannot fall below zero: with 1000 owed, 1200 repaid and nothing new, the
            // balance of -200 becomes 0 and the repayment is cut to 1000, which keeps the identity
            // true. The negated test also catches NaN.
            if (!(f.debtLT[y + 1] > 0)) {
                f.debtLT[y + 1] = 0;
                f.repaidLT[y] = f.debtLT[y] + f.newLT[y];
                grid.set(4 + y, 2, generalNumberText(f.repaidLT[y]));
            }
            grid.set(4 + y, 1, forms::Aff(f.debtLT[y + 1], 0));
        }
        return true;
    case FinanceRecompute::Repayments:
        for (int y = 0; y < 10; ++y) {
            // The balances are kept and the repayment follows from them: 1000 falling to 700
            // without new debt gives 300. No year depends on another year's result. A balance that
            // rises by more than the new debt gives a negative repayment.
            f.repaidLT[y] = f.debtLT[y] - f.debtLT[y + 1] + f.newLT[y];
            grid.set(4 + y, 2, forms::Aff(f.repaidLT[y], 0));
        }
        return true;
    case FinanceRecompute::Nothing: return false;
    }
    return false;
}

// The opening value in column 3 stays as it is in both choices; either the later balances or the
// depreciation row gives way to the other figures.
bool recomputeAssets(AssetFigures& a, AssetRecompute choice, FarmGrid& grid) {
    switch (choice) {
    case AssetRecompute::ResidualValues:
        for (int y = 0; y < 10; ++y) {
            // Uses the value just computed for the year before, so a change in one year moves all
            // the later balances. There is no floor at zero, unlike for debts.
            a.residual[y + 1] = a.residual[y] - a.depreciation[y] + a.purchases[y] - a.resales[y] + a.production[y];
            grid.set(4 + y, 1, generalNumberText(a.residual[y + 1]));
        }
        return true;
    case AssetRecompute::Depreciation:
        for (int y = 0; y < 10; ++y) {
            // The same identity solved for depreciation: 1000 to 1150 with 300 bought and 50
            // resold gives 1000 - 1150 + 300 - 50 = 100. A negative result is written as it comes.
            a.depreciation[y] = a.residual[y] - a.residual[y + 1] + a.purchases[y] - a.resales[y] + a.production[y];
            grid.set(4 + y, 2, generalNumberText(a.depreciation[y]));
        }
        return true;
    case AssetRecompute::Nothing: return false;
    }
    return false;
}

}  // namespace tarvel::farm
