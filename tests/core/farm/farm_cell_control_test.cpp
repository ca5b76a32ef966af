/*
 * Drives the cell control that runs when a grid cell is left, one typed text at a time. A test
 * lays out a section with IniGrille for 2020, puts text into a cell with set and calls
 * ControleCell, then reads both the returned CellControl and the grid, because the control may
 * rewrite the cell, create the row's object and add a row. The last argument of ControleCell is
 * the switch that allows a row to be added. Tables cover limits, rewriting and refused numbers;
 * separate tests cover dates, object creation, the overdraft cost and sections with a different
 * kind of control.
 */
#include "farm/farm_cell_control.h"

#include <gtest/gtest.h>

#include <string>

#include "farm_test_support.h"
#include "forms/form_messages.h"

namespace tarvel::farm {
namespace {

struct CellCase {
    const char* why;
    int section;
    int col, row;
    std::string typed;
    bool accepted;
    std::string after;       // the cell's text after the control
    std::string messageKey;  // a window text shown
    // A "*" here means that some fixed text must be shown without pinning its wording; an empty
    // string means that none may be shown.
    std::string message;     // a fixed text shown
};

TEST(FarmCellControl, LimitsRewritingAndYearPivots) {
    // A refusal does not leave the same text everywhere: a loan duration of 60 is brought down to
    // 50, while the loan type "xa" and the year "12345" stay as typed. Two-digit years fall on
    // either side of a pivot, so 45 gives 2045 and 61 gives 1961. Initial stocks alternate by row:
    // 12.5 becomes 13 as a quantity in row 1, but 12.50 as a cost price in row 2.
    const CellCase cases[] = {
        {"loan duration 60", section::LongLoans, 4, 1, "60", false, "50", "L_ErrEmpDur", ""},
        {"loan duration 50", section::LongLoans, 4, 1, "50", true, "50", "", ""},
        {"second duration 51", section::LongLoans, 6, 1, "51", false, "50", "L_ErrEmpDur", ""},
        {"loan amount", section::LongLoans, 3, 1, "12345.6", true, "12 346", "", ""},
        {"loan rate", section::LongLoans, 5, 1, "4,5", true, "4.50", "", ""},
        {"loan type", section::LongLoans, 8, 1, "dm", true, "dm", "", ""},
        {"loan type refused", section::LongLoans, 8, 1, "xa", false, "xa", "", forms::kLoanCodeError},
        {"loan date", section::LongLoans, 9, 1, "321", true, "3 2021", "", ""},
        {"loan E/P defaulted", section::LongLoans, 11, 1, "x", true, "E", "", "*"},
        {"asset years 51", section::Assets, 6, 1, "51", false, "50", "L_ErrAm", ""},
        {"asset years 50", section::Assets, 6, 1, "50", true, "50", "", ""},
        {"asset kind", section::Assets, 5, 1, "n", true, "N", "", ""},
        {"subsidy years 51", section::Subsidies, 5, 1, "51", false, "50", "L_ErrSub", ""},
        {"short type defaulted", section::ShortLoans, 5, 1, "", true, "N", "", "*"},
        {"short type other letter", section::ShortLoans, 5, 1, "z", true, "N", "", "*"},
        {"placement type", section::Placements, 5, 1, "a", true, "A", "", ""},
        {"planting year 45", section::Perennials, 5, 1, "45", true, "2045", "", ""},
        {"planting year 61", section::Perennials, 5, 1, "61", true, "1961", "", ""},
        {"uprooting year 05", section::Perennials, 6, 1, "05", true, "2005", "", ""},
        {"planting year too long", section::Perennials, 5, 1, "12345", false, "12345", "L_ErrDateAn", ""},
        {"pluriannual year 30", section::Pluriannuals, 5, 1, "30", true, "2030", "", ""},
        {"pluriannual duration kept", section::Pluriannuals, 6, 1, "3", true, "3", "", ""},
        {"crop area", section::Crops, 4, 1, "2.5", true, "2.50", "", ""},
        {"stock quantity", section::InitialStocks, 3, 1, "12.5", true, "13", "", ""},
        {"stock cost price", section::InitialStocks, 3, 2, "12.5", true, "12.50", "", ""},
        {"summary value", section::FinanceSummary, 3, 1, "1234.4", true, "1 234", "", ""},
        {"debt date told, kept", section::Debts, 4, 1, "13 2020", true, "13 2020", "", ""},
        {"policy value", section::StockPolicies, 5, 1, "12.6", true, "13", "", ""},
        {"past values", section::PastValues, 3, 1, "1 234.4", true, "1 234.4", "", ""},
    };
    for (const CellCase& c : cases) {
        FarmGrid g = IniGrille(c.section, 2020, test::keyTexts());
        // With five rows the cases in rows 1 and 2 stay clear of the last-but-one row, whose
        // object is what makes the grid grow, so the table tests the cell alone.
        g.setRowCount(5);
        g.set(c.col, c.row, c.typed);
        const CellControl r = ControleCell(g, c.col, c.row, true);
        EXPECT_EQ(r.accepted, c.accepted) << c.why;
        EXPECT_EQ(g.text(c.col, c.row), c.after) << c.why;
        EXPECT_EQ(r.messageKey, c.messageKey) << c.why;
        if (c.message == "*")
            EXPECT_FALSE(r.message.empty()) << c.why;
        else
            EXPECT_EQ(r.message, c.message) << c.why;
    }
}

TEST(FarmCellControl, DatesRefusedByTheBaseMessages) {
    FarmGrid g = IniGrille(section::Placements, 2020, test::keyTexts());
    // Thirteen is no month. The reason comes back in dateError, a field apart from messageKey and
    // message.
    g.set(6, 1, "13 2020");
    const CellControl r = ControleCell(g, 6, 1, true);
    EXPECT_FALSE(r.accepted);
    EXPECT_NE(r.dateError, forms::CellError::None);
    // Debts and receivables tell the same problem and keep the cell.
    FarmGrid d = IniGrille(section::Receivables, 2020, test::keyTexts());
    // The same text in a section that only warns: accepted is true although dateError is set, so a
    // caller has to look at both to tell the user.
    d.set(4, 1, "13 2020");
    const CellControl k = ControleCell(d, 4, 1, true);
    EXPECT_TRUE(k.accepted);
    EXPECT_NE(k.dateError, forms::CellError::None);
}

TEST(FarmCellControl, TheFirstFigureMakesTheRowsObject) {
    FarmGrid g = IniGrille(section::LongLoans, 2020, test::keyTexts());
    // Rows count from 0 and the data starts at row 1, so with three rows the last-but-one is row
    // 1. The object made there by the first figure is therefore enough to bring the count to four.
    ASSERT_EQ(g.rowCount(), 3);
    g.set(3, 1, "1000");
    const CellControl r = ControleCell(g, 3, 1, true);
    auto* loan = g.objectAs<CL_EmpLT>(1);
    ASSERT_NE(loan, nullptr);
    EXPECT_EQ(loan->Statut, 'N');
    EXPECT_EQ(loan->Pour, 'E');
    // Creating the object also numbers the row in column 0.
    EXPECT_EQ(g.text(0, 1), "1");
    // The last-but-one row holds an object: a row is added below the last one.
    EXPECT_TRUE(r.rowAppended);
    EXPECT_EQ(g.rowCount(), 4);
    // A later change keeps 'N'; an existing loan becomes 'M'.
    ControleCell(g, 4, 1, true);
    EXPECT_EQ(loan->Statut, 'N');
    // With four rows the last-but-one is now row 2, which has no object, so another control on row
    // 1 adds nothing even with the switch on.
    EXPECT_FALSE(ControleCell(g, 4, 1, true).rowAppended);
    CL_EmpLT shown;
    // 'O' marks a loan that already exists, which is why a control on its row must turn it into
    // 'M', where a loan still at 'N' keeps its letter.
    shown.Statut = 'O';
    g.rows[3].object = &shown;
    ControleCell(g, 5, 3, true);
    EXPECT_EQ(shown.Statut, 'M');
    // The grid was given the address of a local declared after it, which is destroyed first.
    // Clearing the pointer keeps the grid from holding the address of a dead object.
    g.rows[3].object = nullptr;
    // A refused duration has already made the object.
    FarmGrid sub = IniGrille(section::Subsidies, 2020, test::keyTexts());
    // 80 is over the 50-year limit. The object is made before the limit is tested, so a caller
    // cannot take a refusal to mean that the row is still without one.
    sub.set(5, 1, "80");
    EXPECT_FALSE(ControleCell(sub, 5, 1, false).accepted);
    EXPECT_NE(sub.object(1), nullptr);
    EXPECT_EQ(sub.rowCount(), 3);  // no rows added without the switch

    // Defaults of the new objects.
    FarmGrid ct = IniGrille(section::ShortLoans, 2020, test::keyTexts());
    // Any first figure will do here: the amount is typed, and the type is read from the object,
    // where it was set without the type cell being touched.
    ct.set(3, 1, "5");
    ControleCell(ct, 3, 1, true);
    EXPECT_EQ(ct.objectAs<CL_EmpCT>(1)->Type, "N");
    FarmGrid pl = IniGrille(section::Placements, 2020, test::keyTexts());
    pl.set(3, 1, "5");
    ControleCell(pl, 3, 1, true);
    EXPECT_EQ(pl.objectAs<CL_Plact>(1)->Type, 'F');

    // A cost-price row belongs to the item above it; pickers make the objects of other sections.
    FarmGrid stocks = IniGrille(section::InitialStocks, 2020, test::keyTexts());
    // Row 2 is the cost-price half of the pair that starts in row 1, so an object there would be a
    // second one for the same item.
    stocks.set(3, 2, "1");
    ControleCell(stocks, 3, 2, true);
    EXPECT_EQ(stocks.object(2), nullptr);
    FarmGrid crops = IniGrille(section::Crops, 2020, test::keyTexts());
    crops.set(4, 1, "1");
    ControleCell(crops, 4, 1, true);
    EXPECT_EQ(crops.object(1), nullptr);
}

// One rule for every numeric cell: a text that is no number within its field is
// refused as typed, with the reason; nothing of it is rewritten or capped.
TEST(FarmCellControl, NumbersThatAreNotNumbersAreRefusedAsTyped) {
    using forms::NumberError;
    // Thirty-nine nines are about 1e39, above the largest float (about 3.4e38) but well within a
    // double. The text is thus a readable number that its field cannot hold, hence OutOfRange. The
    // form "1e39" is refused earlier as NotANumber in an area cell, whereas a duration cell
    // answers NotAnInteger to "1e300".
    const std::string nines(39, '9');
    struct Case {
        const char* why;
        int section;
        int col, row;
        std::string typed;
        NumberError error;
    } cases[] = {
        {"loan amount beyond a float", section::LongLoans, 3, 1, nines, NumberError::OutOfRange},
        {"negative loan amount", section::LongLoans, 3, 1, "-5000", NumberError::OutOfRange},
        {"loan duration 12.345", section::LongLoans, 4, 1, "12.345", NumberError::NotAnInteger},
        {"loan duration 1.5", section::LongLoans, 4, 1, "1.5", NumberError::NotAnInteger},
        {"loan duration 0.0049", section::LongLoans, 4, 1, "0.0049", NumberError::NotAnInteger},
        {"loan duration 1e300", section::LongLoans, 4, 1, "1e300", NumberError::NotAnInteger},
        {"second duration 2.5", section::LongLoans, 6, 1, "2.5", NumberError::NotAnInteger},
        {"loan rate 1000 %", section::LongLoans, 5, 1, "1000", NumberError::OutOfRange},
        {"second rate below 0", section::LongLoans, 7, 1, "-1", NumberError::OutOfRange},
        {"short-term rate 250 %", section::ShortLoans, 4, 1, "250", NumberError::OutOfRange},
        {"placement rate 600 %", section::Placements, 4, 1, "600", NumberError::OutOfRange},
        {"subsidy amount letters", section::Subsidies, 3, 1, "mille", NumberError::NotANumber},
        {"subsidy duration 2.5", section::Subsidies, 5, 1, "2.5", NumberError::NotAnInteger},
        {"asset value beyond a float", section::Assets, 3, 1, nines, NumberError::OutOfRange},
        {"asset sale value negative", section::Assets, 8, 1, "-1", NumberError::OutOfRange},
        {"asset years 7.5", section::Assets, 6, 1, "7.5", NumberError::NotAnInteger},
        {"perennial area", section::Perennials, 4, 1, nines, NumberError::OutOfRange},
        {"perennial planting year 20.15", section::Perennials, 5, 1, "20.1", NumberError::NotAnInteger},
        {"pluriannual area", section::Pluriannuals, 4, 1, nines, NumberError::OutOfRange},
        {"pluriannual duration 1.5", section::Pluriannuals, 6, 1, "1.5", NumberError::NotAnInteger},
        {"crop area 1e39", section::Crops, 4, 1, "1e39", NumberError::NotANumber},
        {"overdraft rate", section::Overdrafts, 3, 1, nines, NumberError::OutOfRange},
        {"summary value", section::FinanceSummary, 5, 2, "12,5,3", NumberError::NotANumber},
        {"small equipment", section::SmallEquipment, 3, 1, nines, NumberError::OutOfRange},
        {"debt value", section::Debts, 3, 1, "1-2", NumberError::NotANumber},
        {"stock quantity", section::InitialStocks, 3, 1, nines, NumberError::OutOfRange},
        {"stock policy %", section::StockPolicies, 4, 1, nines, NumberError::OutOfRange},
        {"stock policy price share", section::StockPolicies, 6, 1, "1e300", NumberError::NotANumber},
        {"past value", section::PastValues, 3, 1, "abc", NumberError::NotANumber},
    };
    for (const Case& c : cases) {
        FarmGrid g = IniGrille(c.section, 2020, test::keyTexts());
        g.setRowCount(5);
        g.set(c.col, c.row, c.typed);
        const CellControl r = ControleCell(g, c.col, c.row, false);
        EXPECT_FALSE(r.accepted) << c.why;
        EXPECT_EQ(r.numberError, c.error) << c.why;
        // This is where a malformed duration differs from one that is merely too long: 12.345
        // stays in the cell for the user to correct, whereas 60 is replaced by 50.
        EXPECT_EQ(g.text(c.col, c.row), c.typed) << c.why;
        // The reason travels in numberError alone; a window key as well would announce the same
        // refusal twice.
        EXPECT_TRUE(r.messageKey.empty()) << c.why;
    }
    // The field says its bounds for the message: rates from 0 to 200 %.
    FarmGrid g = IniGrille(section::LongLoans, 2020, test::keyTexts());
    g.set(5, 1, "1000");
    const CellControl r = ControleCell(g, 5, 1, false);
    EXPECT_EQ(r.numberField.min, 0);
    EXPECT_EQ(r.numberField.max, 200);
}

// A typed 0 is a rate; an empty rate cell is no rate.
TEST(FarmCellControl, ZeroIsARate) {
    // Zero is rewritten as "0", not "0.00", although 4,5 becomes "4.50". An empty or blank cell is
    // accepted and left alone, so that no rate stays distinct from a rate of 0.
    struct Case {
        int section, col;
        std::string typed, after;
    } cases[] = {
        {section::LongLoans, 5, "0", "0"},   {section::LongLoans, 5, "0.00", "0"}, {section::LongLoans, 7, "0", "0"},
        {section::LongLoans, 5, "", ""},     {section::LongLoans, 5, " ", " "},    {section::ShortLoans, 4, "0", "0"},
        {section::Placements, 4, "0", "0"},  {section::LongLoans, 5, "4,5", "4.50"},
    };
    for (const Case& c : cases) {
        FarmGrid g = IniGrille(c.section, 2020, test::keyTexts());
        g.set(c.col, 1, c.typed);
        EXPECT_TRUE(ControleCell(g, c.col, 1, false).accepted) << c.section << " " << c.typed;
        EXPECT_EQ(g.text(c.col, 1), c.after) << c.section << " " << c.typed;
    }
}

TEST(FarmCellControl, OverdraftCostFollowsTheRow) {
    FarmGrid g = IniGrille(section::Overdrafts, 2020, test::keyTexts());
    // The cells are filled one by one with a control after each, as a user would do, because the
    // cost in column 4 depends on all three.
    g.set(1, 2, "10000");
    ControleCell(g, 1, 2, false);
    g.set(2, 2, "50");
    ControleCell(g, 2, 2, false);
    // Without a rate there is no cost yet, and the cell shows a single blank rather than an empty
    // text or a zero.
    EXPECT_EQ(g.text(4, 2), " ");
    g.set(3, 2, "8");
    ControleCell(g, 3, 2, false);
    // 50 % of 10000 is 5000, and 8 % of that is 400. By now column 1 reads "10 000", so the
    // computation has to cope with the grouping blank that the first control put there.
    EXPECT_EQ(g.text(4, 2), "400");
    EXPECT_EQ(g.text(1, 2), "10 000");
    EXPECT_EQ(g.text(3, 2), "8.00");
    EXPECT_EQ(g.rowCount(), 11);
}

TEST(FarmCellControl, OtherSections) {
    FarmGrid formulas = IniGrille(section::Charges, 2020, test::keyTexts());
    // For a formula section the control only raises this flag; evaluating the formula is left to
    // the caller.
    EXPECT_TRUE(ControleCell(formulas, 4, 1, true).formula);
    // This grid was never laid out and only its section is set. A section without a cell control
    // still accepts the cell and says so through a fixed text.
    FarmGrid none;
    none.section = section::Notes;
    const CellControl r = ControleCell(none, 1, 1, true);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.message, kNoCellControl);
}

}  // namespace
}  // namespace tarvel::farm
