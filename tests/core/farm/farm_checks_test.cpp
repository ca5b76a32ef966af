/*
 * Checks the validation of a whole section before it is stored. gridWith lays out a section and
 * fills it from row 1, VerifGrille examines it, and the tests read the SectionCheck it returns:
 * the verdict, the messages with their rows, and the flags that tell the caller what to do with
 * the log or the summary window. VerifGrille also writes to the grid, filling in defaults and
 * capitals, so many cases look at the cells afterwards. The two summary sections are judged on
 * figures from year to year instead, and the recompute functions then change one set of figures to
 * agree with the others.
 */
#include "farm/farm_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "farm_test_support.h"

namespace tarvel::farm {
namespace {

using Cells = std::vector<std::string>;

// A laid-out section whose rows from 1 hold the given cells (from column 0).
FarmGrid gridWith(int s, const std::vector<Cells>& rows) {
    FarmGrid g = IniGrille(s, 2020, test::keyTexts());
    // Three more than the data: row 0, which lies above it, and two spare rows below, so that the
    // check also passes over rows nobody filled.
    g.setRowCount(static_cast<int>(rows.size()) + 3);
    // Cells beyond the end of a short row keep what IniGrille put there, while an empty string in
    // the list does overwrite the cell.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) g.set(c, r + 1, rows[r][c]);
    return g;
}

// Order and repeats are kept, so comparing with a list of keys also pins the order in which a
// row's faults are reported.
std::vector<std::string> keysOf(const SectionCheck& check) {
    std::vector<std::string> keys;
    for (const CheckMessage& m : check.messages) keys.push_back(m.key);
    return keys;
}

// A case may expect keys and still be ok: such keys are warnings, which are reported without
// stopping the store.
struct RowCase {
    const char* why;
    int section;
    Cells row;
    bool ok;
    std::vector<std::string> keys;
    std::vector<std::pair<int, std::string>> corrected;  // column, text after the check
};

// Each case is alone in row 1, which is why every message must name that row. The last expectation
// limits the helper to sections with row checks, since the others leave clearsLog false when
// nothing is wrong.
void runCases(const std::vector<RowCase>& cases) {
    for (const RowCase& c : cases) {
        FarmGrid g = gridWith(c.section, {c.row});
        const SectionCheck check = VerifGrille(g);
        EXPECT_EQ(check.ok, c.ok) << c.why;
        EXPECT_EQ(keysOf(check), c.keys) << c.why;
        for (const CheckMessage& m : check.messages) EXPECT_EQ(m.row, 1) << c.why;
        // The text is read from the grid, not from the result: the check corrects cells in place,
        // and does so even on a row it refuses.
        for (const auto& [col, text] : c.corrected) EXPECT_EQ(g.text(col, 1), text) << c.why << " column " << col;
        EXPECT_TRUE(check.clearsLog) << c.why;
    }
}

// The common key for a row whose cells are readable one by one but whose schedule cannot be
// computed; the reason goes in the message's detail.
const char* const kSchedule = "L_ErrEcheancier";

TEST(FarmRowChecks, LongTermLoans) {
    const int s = section::LongLoans;
    // Starts from a valid loan and replaces cells by position. "=" keeps the valid text, ""
    // empties the cell, and columns after the end of the list stay valid. The list must not be
    // longer than the twelve cells of the row, because the index is not checked.
    auto loan = [](Cells overrides) {
        Cells row = {"1", "", "Prêt", "1000", "10", "5", "", "", "CA", "1 2020", "1 2021", "E"};
        for (std::size_t i = 0; i < overrides.size(); ++i)
            if (overrides[i] != "=") row[i] = overrides[i];
        return row;
    };
    // The two durations are added: 30 and 21 make 51 and fail, 30 and 20 make exactly 50 and pass.
    // Two durations of 2000000000 would overflow a 32-bit int if simply added, and must still come
    // out as too long. An empty type is an error although the cell is filled with "CA", while an
    // empty E/P is only a warning. For the schedules, a two-year loan from January 2020 cannot
    // have its first repayment in January 2023.
    runCases({
        {"valid", s, loan({}), true, {}, {}},
        {"only column 5", s, {"", "", "", "", "", "5"}, false,
         {"L_ErrPasNom", "L_ErrPasMontant", "L_ErrPasDuree", "L_ErrPasTypEmp", "L_ErrPasDateReal",
          "L_ErrPasDateRembEmp", "L_ErrPasEPEmp"},
         {{8, "CA"}, {11, "E"}}},
        {"30 and 21 years", s, loan({"=", "=", "=", "=", "30", "=", "21", "3"}), false, {"L_ErrDurSup50"}, {}},
        {"two huge durations", s, loan({"=", "=", "=", "=", "2000000000", "=", "2000000000", "3"}), false,
         {"L_ErrDurSup50"}, {}},
        {"30 and 20 years", s, loan({"=", "=", "=", "=", "30", "=", "20", "3"}), true, {}, {}},
        {"second duration without rate", s, loan({"=", "=", "=", "=", "=", "=", "5", ""}), false,
         {"L_ErrPasTaux2"}, {}},
        {"second rate without duration", s, loan({"=", "=", "=", "=", "=", "=", "", "3"}), false,
         {"L_ErrPasDur2"}, {}},
        {"empty type", s, loan({"=", "=", "=", "=", "=", "=", "=", "=", ""}), false, {"L_ErrPasTypEmp"},
         {{8, "CA"}}},
        {"empty E/P: a warning", s, loan({"=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "=", ""}), true,
         {"L_ErrPasEPEmp"}, {{11, "E"}}},
        {"small letters", s, loan({"=", "=", "=", "=", "=", "=", "=", "=", "ca", "=", "=", "p"}), true, {},
         {{8, "CA"}, {11, "P"}}},
        {"repaid at the realisation", s, loan({"=", "=", "=", "=", "=", "=", "=", "=", "=", "1 2020", "1 2020"}),
         false, {"L_ErrPbDate"}, {}},
        {"repaid one month later", s, loan({"=", "=", "=", "=", "=", "=", "=", "=", "=", "1 2020", "2 2020"}),
         true, {}, {}},
        {"unreadable date", s, loan({"=", "=", "=", "=", "=", "=", "=", "=", "=", "13 2020"}), false,
         {"L_ErrPbDate"}, {}},
        // What the schedules cannot compute.
        {"no years", s, loan({"=", "=", "=", "=", "0"}), false, {kSchedule}, {}},
        {"negative years", s, loan({"=", "=", "=", "=", "-4"}), false, {kSchedule}, {}},
        {"unknown frequency", s, loan({"=", "=", "=", "=", "=", "=", "=", "=", "CX"}), false, {kSchedule}, {}},
        {"first repayment beyond the duration", s,
         loan({"=", "=", "=", "=", "2", "=", "=", "=", "CA", "1 2020", "1 2023"}), false, {kSchedule}, {}},
        {"deferral as long as the loan", s, loan({"=", "=", "=", "=", "3", "=", "=", "=", "DA", "1 2020", "1 2024"}),
         false, {kSchedule}, {}},
        {"deferred loan repaid in its realisation year", s,
         loan({"=", "=", "=", "=", "=", "=", "=", "=", "DA", "1 2020", "6 2020"}), false, {kSchedule}, {}},
        {"deferred loan repaid the next year", s,
         loan({"=", "=", "=", "=", "=", "=", "=", "=", "DA", "1 2020", "1 2021"}), true, {}, {}},
    });
}

TEST(FarmRowChecks, CapitalsMarkTheLoanModified) {
    FarmGrid g = gridWith(section::LongLoans, {{"1", "", "Prêt", "1000", "10", "5", "", "", "ca", "1 2020", "1 2021", "E"}});
    CL_EmpLT loan;
    // The lower-case "ca" in the row is the only thing to correct, so the move from 'O' to 'M' can
    // come only from the check rewriting that cell.
    loan.Statut = 'O';
    g.rows[1].object = &loan;
    EXPECT_TRUE(VerifGrille(g).ok);
    EXPECT_EQ(loan.Statut, 'M');
    // The same again for a new loan: "p" becomes "P", but 'N' has to survive, or the loan would no
    // longer be known as new.
    loan.Statut = 'N';
    g.set(11, 1, "p");
    EXPECT_TRUE(VerifGrille(g).ok);
    EXPECT_EQ(loan.Statut, 'N');
}

TEST(FarmRowChecks, OtherFinancialRows) {
    // An empty type is treated differently by section: a short-term loan gets "N" with a warning,
    // a placement gets "A" but the row fails. Dates compare by month and must differ: an asset
    // bought in May 2020 cannot be sold in April, but can be in June. Kind "n" is the asset that
    // needs no duration. Rows with a lone rate or duration show that one filled cell is enough for
    // everything missing to be reported.
    runCases({
        {"short: valid", section::ShortLoans, {"1", "", "Avance", "500", "4", "P", "1 2020", "3 2020", "E"}, true, {}, {}},
        {"short: defaults are warnings", section::ShortLoans, {"1", "", "Avance", "500", "4", "", "1 2020", "3 2020", ""},
         true, {"L_ErrIntEmpCT", "L_ErrPasEPEmp"}, {{5, "N"}, {8, "E"}}},
        {"short: nothing but a rate", section::ShortLoans, {"", "", "", "", "4"}, false,
         {"L_ErrPasNom", "L_ErrPasMontant", "L_ErrIntEmpCT", "L_ErrPasDateReal", "L_ErrPasDateRembEmp",
          "L_ErrPasEPEmp"},
         {}},
        {"short: same month", section::ShortLoans, {"1", "", "Avance", "500", "4", "N", "3 2020", "3 2020", "E"},
         false, {"L_ErrPbDate"}, {}},
        {"subsidy: valid", section::Subsidies, {"1", "", "Aide", "900", "6 2020", "5"}, true, {}, {}},
        {"subsidy: over 50 years", section::Subsidies, {"1", "", "Aide", "900", "6 2020", "51"}, false,
         {"L_ErrDurSup50"}, {}},
        {"subsidy: no years", section::Subsidies, {"1", "", "Aide", "900", "6 2020", "0"}, false, {kSchedule}, {}},
        {"subsidy: only a duration", section::Subsidies, {"", "", "", "", "", "5"}, false,
         {"L_ErrPasNom", "L_ErrPasMontant", "L_ErrPasDateReal"}, {}},
        {"placement: valid", section::Placements, {"1", "", "Livret", "100", "2", "F", "1 2020", "1 2022", "P"}, true,
         {}, {}},
        {"placement: empty type", section::Placements, {"1", "", "Livret", "100", "2", "", "1 2020", "1 2022", ""},
         false, {"L_ErrTypePlact", "L_ErrPasEPEmp"}, {{5, "A"}, {8, "E"}}},
        {"placement: term first", section::Placements, {"1", "", "Livret", "100", "2", "A", "1 2022", "1 2020", "E"},
         false, {"L_ErrPbDate"}, {}},
        {"placement: no term", section::Placements, {"1", "", "Livret", "100", "2", "A", "1 2022", "", "E"}, false,
         {"L_ErrPasDateTerme"}, {}},
        {"asset: valid", section::Assets, {"1", "", "Silo", "900", "5 2020", "L", "10"}, true, {}, {}},
        {"asset: kind n needs no duration", section::Assets, {"1", "", "Terrain", "900", "5 2020", "n", ""}, true, {},
         {{5, "N"}}},
        {"asset: no duration", section::Assets, {"1", "", "Silo", "900", "5 2020", "d", ""}, false,
         {"L_ErrPasDurAmor"}, {{5, "D"}}},
        {"asset: zero duration", section::Assets, {"1", "", "Silo", "900", "5 2020", "L", "0"}, false, {kSchedule}, {}},
        {"asset: sold before bought", section::Assets, {"1", "", "Silo", "900", "5 2020", "L", "10", "", "300", "4 2020"},
         false, {"L_ErrPbDate"}, {}},
        {"asset: sold without a date", section::Assets, {"1", "", "Silo", "900", "5 2020", "L", "10", "", "300", ""},
         false, {"L_ErrPbDate"}, {}},
        {"asset: sold a month later", section::Assets, {"1", "", "Silo", "900", "5 2020", "L", "10", "", "300", "6 2020"},
         true, {}, {}},
        {"asset: nothing", section::Assets, {"", "", "", "", "", "", "", "", "300"}, false,
         {"L_ErrPasNom", "L_ErrPasValNeuf", "L_ErrPasDateAchat", "L_ErrPasTypAmor", "L_ErrPasDurAmor"}, {}},
    });
}

TEST(FarmRowChecks, NamesPlantingsDebtsAndStocks) {
    // Without an uprooting year the check writes the planting year plus 100, so 2015 gives 2115;
    // uprooting in the planting year itself is refused. For debts and receivables a blank counts
    // as text, so a name and a value of " " pass. The stray "x" in the last debt keeps the row
    // from being empty, since an empty row would not be examined at all.
    runCases({
        {"crop without name", section::Crops, {"", "", "", "", "", "5"}, false, {"L_ErrPasNom"}, {}},
        {"formula without name", section::MiscReceipts, {"", "", "", "", "", "5"}, false, {"L_ErrPasNom"}, {}},
        {"variable", section::Variables, {"1", "", "Pluie", "", "600"}, true, {}, {}},
        {"section 28 as section 0", section::Unused28, {"", "", "", "", "", "5"}, false, {"L_ErrPasNom"}, {}},
        {"perennial: default uprooting", section::Perennials, {"1", "", "Pommiers", "", "2", "2015", ""}, true, {},
         {{6, "2115"}}},
        {"perennial: uprooted first", section::Perennials, {"1", "", "Pommiers", "", "2", "2015", "2015"}, false,
         {"L_ErrArrach"}, {}},
        {"perennial: empty", section::Perennials, {"", "", "", "", "", "", "2030"}, false,
         {"L_ErrPasNom", "L_ErrPasSurf", "L_ErrPasDatePlant"}, {}},
        {"debt: valid", section::Debts, {"1", "", "Foin", "700", "2 2020"}, true, {}, {}},
        {"debt: a blank counts as filled", section::Receivables, {"1", "", " ", " ", "2 2020"}, true, {}, {}},
        {"debt: bad date", section::Debts, {"1", "", "Foin", "700", "2 20x"}, false, {"L_ErrPbDate"}, {}},
        {"debt: nothing", section::Debts, {"1", "", "", "", "", "x"}, false,
         {"L_ErrPasNom", "L_ErrPasVal", "L_ErrPasDate"}, {}},
    });
    // In section 29 only the item row of a pair can fail.
    FarmGrid stocks = gridWith(section::InitialStocks, {{"1", "", "Foin", "5"}, {"", "", "Prix de revient", "2.00"},
                                                        {"", "", "", "7"}, {"", "", "Prix de revient", "1.00"}});
    // Rows 1 and 2 form one pair, rows 3 and 4 the next. Row 3 has a quantity of 7 but no name and
    // gives the only message; the cost-price rows are not reported on their own.
    const SectionCheck check = VerifGrille(stocks);
    EXPECT_FALSE(check.ok);
    ASSERT_EQ(check.messages.size(), 1u);
    EXPECT_EQ(check.messages[0], (CheckMessage{"L_ErrPasNom", 3, {}}));
}

TEST(FarmRowChecks, PluriannualDurationsFollowTheActivity) {
    // The limit is found through the row's object: the planting points to its activity, and the
    // activity has the number of phases. Both rows share one planting, so only their duration
    // cells differ.
    CL_Atelier cassava;
    cassava.NbPhase = 5;
    CL_Verger planting;
    planting.Atelier = &cassava;
    FarmGrid g = gridWith(section::Pluriannuals, {{"1", "", "Manioc", "", "1", "2021", ""}, {"2", "", "Manioc", "", "1", "2021", "5"}});
    g.rows[1].object = &planting;
    g.rows[2].object = &planting;
    const SectionCheck check = VerifGrille(g);
    // Five phases allow a duration of 5 - 1 = 4, which is written into the empty cell.
    EXPECT_EQ(g.text(6, 1), "4");
    EXPECT_FALSE(check.ok);
    ASSERT_EQ(check.messages.size(), 1u);
    // The 5 typed in row 2 is one more than those 4 and is refused, where the empty cell of row 1
    // was filled without a message.
    EXPECT_EQ(check.messages[0], (CheckMessage{"L_ErrDurTropL", 2, {}}));
}

TEST(FarmRowChecks, EmptyRowsAreNeverExamined) {
    for (int s : {0, 1, 4, 11, 12, 13, 14, 17, 20, 27, 29}) {
        // The first row has only its number in column 0, which does not count as content; the
        // second has nothing at all.
        FarmGrid g = gridWith(s, {{"1", "", ""}, {}});
        EXPECT_TRUE(VerifGrille(g).ok) << s;
    }
    // A row of blanks is empty, except in sections 20, 21 and 29, where a blank is a character.
    for (int s : {0, 1, 4, 11, 12, 13, 14, 17, 27}) {
        FarmGrid g = gridWith(s, {{"1", "", "", " "}});
        EXPECT_TRUE(VerifGrille(g).ok) << s;
    }
    // Here the blank in column 3 makes the row count as filled, so its missing name is reported
    // first.
    for (int s : {20, 21, 29}) {
        FarmGrid g = gridWith(s, {{"1", "", "", " "}});
        const SectionCheck check = VerifGrille(g);
        EXPECT_FALSE(check.ok) << s;
        EXPECT_EQ(check.messages.front().key, "L_ErrPasNom") << s;
    }
}

TEST(FarmRowChecks, SectionsWithoutRowChecks) {
    // A figure without a name would fail in a section with row checks. Here it passes, the log is
    // left alone and no notice is given, so the caller can store without telling the user
    // anything.
    for (int s : {15, 18, 22, 31}) {
        FarmGrid g = gridWith(s, {{"", "", "", s == section::Notes ? "x" : "5"}});
        const SectionCheck check = VerifGrille(g);
        EXPECT_TRUE(check.ok) << s;
        EXPECT_FALSE(check.clearsLog) << s;
        EXPECT_TRUE(check.notice.empty()) << s;
    }
    // These numbers have no check at all, which is reported through a notice while ok stays true.
    // The grid needs no layout, only its section.
    for (int s : {23, 24, 40}) {
        FarmGrid g;
        g.section = s;
        const SectionCheck check = VerifGrille(g);
        EXPECT_TRUE(check.ok) << s;
        EXPECT_EQ(check.notice, kNoCheck) << s;
    }
    // A planting with an area and nothing else. Besides failing rows, the result tells the caller
    // to bring the log into view.
    FarmGrid perennials = gridWith(section::Perennials, {{"", "", "", "", "2"}});
    EXPECT_TRUE(VerifGrille(perennials).showsLog);
}

// What no cell may hold stops the store in every section, those without row checks of
// their own too: the read-back never meets it.
TEST(FarmRowChecks, UnreadableNumbersFailTheirRow) {
    // Same limit as in the cell control: about 1e39 is beyond what a float can hold. The check has
    // to find this itself, since texts can reach the grid without going through the control of a
    // single cell, as they do here.
    const std::string nines(39, '9');
    struct Case {
        const char* why;
        int section;
        Cells row;
    } cases[] = {
        {"crop area", section::Crops, {"1", "", "Blé", "", "2", nines}},
        {"perennial area", section::Perennials, {"1", "", "Pommiers", "", nines, "2015", ""}},
        {"pluriannual duration", section::Pluriannuals, {"1", "", "Manioc", "", "1", "2021", "1.5"}},
        {"loan amount", section::LongLoans, {"1", "", "Prêt", nines, "10", "5", "", "", "CA", "1 2020", "1 2021", "E"}},
        {"loan duration 12.345", section::LongLoans,
         {"1", "", "Prêt", "1000", "12.345", "5", "", "", "CA", "1 2020", "1 2021", "E"}},
        {"short-term amount", section::ShortLoans, {"1", "", "Avance", "5 0 0x", "4", "N", "1 2020", "3 2020", "E"}},
        {"subsidy duration", section::Subsidies, {"1", "", "Aide", "900", "6 2020", "1e300"}},
        {"placement amount", section::Placements, {"1", "", "Livret", nines, "2", "F", "1 2020", "1 2022", "P"}},
        {"asset years", section::Assets, {"1", "", "Silo", "900", "5 2020", "L", "0.0049"}},
        {"overdraft", section::Overdrafts, {"", nines}},
        {"small equipment", section::SmallEquipment, {"1", "", "2020", "abc"}},
        {"debt", section::Debts, {"1", "", "Foin", nines, "2 2020"}},
        {"initial stock", section::InitialStocks, {"1", "", "Foin", nines}},
        {"past values", section::PastValues, {"Poste", "Cat", "Elt", "1-2"}},
    };
    for (const Case& c : cases) {
        FarmGrid g = gridWith(c.section, {c.row});
        const SectionCheck check = VerifGrille(g);
        EXPECT_FALSE(check.ok) << c.why;
        // A section that normally leaves the log alone has to clear it too once it has a number to
        // report, or the new line would follow old ones.
        EXPECT_TRUE(check.clearsLog) << c.why;
        // Exactly one key: an unreadable number is the only thing said about its row, with no
        // follow-up messages on dates or durations.
        EXPECT_EQ(keysOf(check), std::vector<std::string>{"L_ErrNombre"}) << c.why;
    }
    // The summaries tell it in the log, not in their check window.
    FarmGrid summary = gridWith(section::FinanceSummary, {{"", "", "", "1000", nines}});
    // The unreadable figure sits in a year column of the first row. It is found before the
    // balances are compared, so the window that offers to recompute them is not asked for; there
    // would be no figures to put in it.
    const SectionCheck check = VerifGrille(summary);
    EXPECT_FALSE(check.ok);
    EXPECT_FALSE(check.summaryWindow);
    EXPECT_EQ(keysOf(check), std::vector<std::string>{"L_ErrNombre"});
    // A cell still showing the record's value is the record's, whatever it shows.
    FarmGrid shown = gridWith(section::Crops, {{"1", "", "Blé", "", "2", "x"}});
    // Making the shown texts equal to the cells says that the user changed nothing in the row. The
    // "x" would otherwise fail as a number; here it is passed over, so an old record cannot block
    // the store.
    shown.rows[1].shown = shown.rows[1].cells;
    EXPECT_TRUE(VerifGrille(shown).ok);
}

TEST(FarmRowChecks, AmountsRatesAndPlantingYears) {
    // Works as in the long-term loan test: "=" keeps the valid cell, and any other text, empty
    // included, replaces it.
    auto loan = [](Cells overrides) {
        Cells row = {"1", "", "Prêt", "1000", "10", "5", "", "", "CA", "1 2020", "1 2021", "E"};
        for (std::size_t i = 0; i < overrides.size(); ++i)
            if (overrides[i] != "=") row[i] = overrides[i];
        return row;
    };
    const int lt = section::LongLoans;
    // Both ends of the rate range are allowed: 0 and 200 pass, 201 and -4 fail. A second rate of 0
    // counts as given, so it does not bring up the message about a missing rate. Planting years
    // start at 1950, with 1949 just outside. The texts go straight into the grid, so the row check
    // is shown to hold these limits without help from the cell control.
    runCases({
        {"negative loan", lt, loan({"=", "=", "=", "-1000"}), false, {"L_ErrMontantNeg"}, {}},
        {"loan at 0 %", lt, loan({"=", "=", "=", "=", "=", "0"}), true, {}, {}},
        {"loan at 200 %", lt, loan({"=", "=", "=", "=", "=", "200"}), true, {}, {}},
        {"loan at 1000 %", lt, loan({"=", "=", "=", "=", "=", "1000"}), false, {"L_ErrTaux"}, {}},
        {"second rate of 0", lt, loan({"=", "=", "=", "=", "=", "=", "5", "0"}), true, {}, {}},
        {"second rate of 201", lt, loan({"=", "=", "=", "=", "=", "=", "5", "201"}), false, {"L_ErrTaux"}, {}},
        {"short-term at 0 %", section::ShortLoans, {"1", "", "Avance", "500", "0", "N", "1 2020", "3 2020", "E"},
         true, {}, {}},
        {"negative short-term", section::ShortLoans, {"1", "", "Avance", "-500", "4", "N", "1 2020", "3 2020", "E"},
         false, {"L_ErrMontantNeg"}, {}},
        {"short-term at -4 %", section::ShortLoans, {"1", "", "Avance", "500", "-4", "N", "1 2020", "3 2020", "E"},
         false, {"L_ErrTaux"}, {}},
        {"negative subsidy", section::Subsidies, {"1", "", "Aide", "-900", "6 2020", "5"}, false,
         {"L_ErrMontantNeg"}, {}},
        {"placement at 600 %", section::Placements, {"1", "", "Livret", "100", "600", "F", "1 2020", "1 2022", "P"},
         false, {"L_ErrTaux"}, {}},
        {"placement at 870 %", section::Placements, {"1", "", "Livret", "100", "870", "A", "1 2020", "1 2022", "P"},
         false, {"L_ErrTaux"}, {}},
        {"negative placement", section::Placements, {"1", "", "Livret", "-100", "2", "F", "1 2020", "1 2022", "P"},
         false, {"L_ErrMontantNeg"}, {}},
        {"negative asset", section::Assets, {"1", "", "Silo", "-900", "5 2020", "L", "10"}, false,
         {"L_ErrMontantNeg"}, {}},
        {"negative resale", section::Assets, {"1", "", "Silo", "900", "5 2020", "L", "10", "", "-300", "6 2020"},
         false, {"L_ErrMontantNeg"}, {}},
        {"perennial planted 1949", section::Perennials, {"1", "", "Pommiers", "", "2", "1949", "1990"}, false,
         {"L_ErrAnPlant"}, {}},
        {"perennial planted 1950", section::Perennials, {"1", "", "Pommiers", "", "2", "1950", "1990"}, true, {}, {}},
        {"perennial uprooted before", section::Perennials, {"1", "", "Pommiers", "", "2", "2015", "2010"}, false,
         {"L_ErrArrach"}, {}},
        {"pluriannual planted 1900", section::Pluriannuals, {"1", "", "Manioc", "", "1", "1900", "2"}, false,
         {"L_ErrAnPlant"}, {}},
    });
}

// A compounded placement or a long deferral at a high rate would leave what floats
// hold: the row is refused, so every schedule of an accepted row is finite.
TEST(FarmRowChecks, SchedulesOfAcceptedRowsStayFinite) {
    // Gives an empty text when there is no message, so a check that wrongly passes shows up as a
    // failed comparison instead of a read from an empty list.
    auto detailOf = [](const SectionCheck& check) { return check.messages.empty() ? std::string() : check.messages[0].detail; };
    // At 200 % a compounded amount triples each year. Over the 100 years from 1950 to 2050 that is
    // 3 to the power 100, about 5e47 times the million, far beyond the largest float of about
    // 3.4e38.
    FarmGrid placement =
        gridWith(section::Placements, {{"1", "", "Livret", "1000000", "200", "F", "1 1950", "1 2050", "P"}});
    SectionCheck check = VerifGrille(placement);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(keysOf(check), std::vector<std::string>{kSchedule});
    EXPECT_EQ(detailOf(check), "L_ErrEchTropGrand");
    // The same million over 20 years is multiplied by about 3.5e9, giving some 3.5e15, which fits
    // easily. It is the length that is refused, not the rate.
    FarmGrid modest = gridWith(section::Placements, {{"1", "", "Livret", "1000000", "200", "F", "1 2020", "1 2040", "P"}});
    EXPECT_TRUE(VerifGrille(modest).ok);

    // Amount, duration and rate are the same as in the monthly loan below. Only the type and the
    // first repayment differ, 49 years after the realisation here against one month there, so the
    // refusal comes from the interest piling up during the deferral.
    FarmGrid deferred = gridWith(section::LongLoans, {{"1", "", "Prêt", "1 000 000 000 000 000", "50", "200", "", "",
                                                       "DA", "1 2000", "1 2049", "E"}});
    check = VerifGrille(deferred);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(detailOf(check), "L_ErrEchTropGrand");
    FarmGrid monthly = gridWith(section::LongLoans, {{"1", "", "Prêt", "1 000 000 000 000 000", "50", "200", "", "",
                                                      "CM", "1 2000", "2 2000", "E"}});
    EXPECT_TRUE(VerifGrille(monthly).ok);
}

// A date that cannot be read would be stored as no date: the row says so.
TEST(FarmRowChecks, AssetDatesMustBeReadable) {
    // A sale date is examined even when the sale value is empty, because it would be stored all
    // the same. Only when both are empty is there no sale, and the row passes.
    runCases({
        {"purchase date 12.345", section::Assets, {"1", "", "Silo", "900", "12.345", "L", "10"}, false,
         {"L_ErrPbDate"}, {}},
        {"sale date without a sale value", section::Assets, {"1", "", "Silo", "900", "5 2020", "L", "10", "", "", "12.345"},
         false, {"L_ErrPbDate"}, {}},
        {"sale date 13 2021", section::Assets, {"1", "", "Silo", "900", "5 2020", "L", "10", "", "300", "13 2021"},
         false, {"L_ErrPbDate"}, {}},
        {"no sale", section::Assets, {"1", "", "Silo", "900", "5 2020", "L", "10", "", "", ""}, true, {}, {}},
    });
}

// Control characters other than the tab would be cut or hidden in the file.
TEST(FarmRowChecks, ControlCharactersInStoredTextsFailTheRow) {
    // The length is passed because a string built from the literal alone would stop at the NUL and
    // hold just "Pr".
    const std::string nul("Pr\0et", 5);
    // The escape example is written as two literals because d and e are hexadecimal digits and
    // would otherwise be read as part of \x1B. The tab case passes and marks the one control
    // character that is let through.
    runCases({
        {"NUL in a loan's name", section::LongLoans, {"1", "", nul, "1000", "10", "5", "", "", "CA", "1 2020", "1 2021", "E"},
         false, {"L_ErrCarControle"}, {}},
        {"escape in a subsidy's name", section::Subsidies, {"1", "", "Ai\x1B" "de", "900", "6 2020", "5"}, false,
         {"L_ErrCarControle"}, {}},
        {"line break in a placement's name", section::Placements,
         {"1", "", "Liv\nret", "100", "2", "F", "1 2020", "1 2022", "P"}, false, {"L_ErrCarControle"}, {}},
        {"a tab is a character", section::Assets, {"1", "", "Silo\tA", "900", "5 2020", "L", "10"}, true, {}, {}},
    });
}

TEST(FarmRowChecks, StockPoliciesGoThroughTheirOwnCheck) {
    CL_Item product;
    product.Nom = "Blé";
    CL_PolStock fine, over;
    // Both policies share one product, so the two rows differ only in their percentage: 100 is the
    // last value allowed and 101 the first refused.
    fine.Item = over.Item = &product;
    FarmGrid g = gridWith(section::StockPolicies, {{"1", "Blé", "", "", "100"}, {"2", "Blé", "", "", "101"}});
    g.rows[1].object = &fine;
    g.rows[2].object = &over;
    const SectionCheck check = VerifGrille(g);
    EXPECT_FALSE(check.ok);
    EXPECT_TRUE(check.showsLog);
    ASSERT_EQ(check.messages.size(), 1u);
    // This line names the product and the limit instead of a row number, unlike the other row
    // messages.
    EXPECT_EQ(checkLine(check.messages[0], test::keyTexts()), "Blé % Stocké > 100");
}

TEST(FarmRowChecks, LinesAreTheWindowTextsWithTheRow) {
    auto texts = [](std::string_view, std::string_view key) -> std::string {
        if (key == "L_ErrPasNom") return "Ligne %d : pas de nom";
        if (key == kSchedule) return "Ligne %d : échéancier impossible";
        if (key == "L_ErrEchDuree") return "durée nulle ou négative";
        return "?";
    };
    EXPECT_EQ(checkLine({"L_ErrPasNom", 4, {}}, texts), "Ligne 4 : pas de nom");
    // The detail is itself a key: it is looked up like the first one and added in brackets after
    // the text, once %d has been replaced by the row.
    EXPECT_EQ(checkLine({kSchedule, 2, "L_ErrEchDuree"}, texts),
              "Ligne 2 : échéancier impossible (durée nulle ou négative)");
}

// ----- the two summary sections

Cells yearsRow(const char* title, std::vector<float> values, bool opening) {
    // Values start in column 3 for a row with an opening value, and in column 4 for the others,
    // which have a dash in column 3. Year y is therefore in column 4 + y in both kinds of row.
    Cells row = {"1", "", title, opening ? "" : kSummaryDash};
    if (opening) row.resize(3);
    // Zero becomes an empty cell, and the cast drops any decimals, so callers should pass whole
    // numbers.
    for (float v : values) row.push_back(v == 0 ? "" : std::to_string(static_cast<int>(v)));
    return row;
}

TEST(FarmSummaryChecks, FinanceToleranceOfFifty) {
    struct Case {
        float debtAfter;
        bool ok;
    };
    // An opening debt of 1000 less a repayment of 50 should leave 950. A debt of 940 is 10 away
    // and 900 exactly 50 away, both tolerated; 890 is 60 away and 1060 is 110 away, both refused.
    // Later years have a constant debt and no movements, so only the first can fail. The interest
    // row holds 999 to show that it takes no part.
    for (const Case& c : {Case{940, true}, Case{900, true}, Case{890, false}, Case{1060, false}}) {
        FarmGrid g = gridWith(section::FinanceSummary,
                              {yearsRow("LT", {1000, c.debtAfter, c.debtAfter, c.debtAfter, c.debtAfter, c.debtAfter,
                                               c.debtAfter, c.debtAfter, c.debtAfter, c.debtAfter, c.debtAfter},
                                        true),
                               yearsRow("Remb", {50}, false), yearsRow("Int", {999}, false), yearsRow("Nouv", {}, false),
                               yearsRow("CT", {}, true), yearsRow("", {}, false), yearsRow("", {}, false),
                               yearsRow("", {}, false)});
        const SectionCheck check = VerifGrille(g);
        EXPECT_EQ(check.ok, c.ok) << c.debtAfter;
        EXPECT_TRUE(check.summaryWindow);
        EXPECT_EQ(check.clearsLog, !c.ok);
        // A balance that does not add up produces no log line. The caller learns of it from ok and
        // the figures, which are returned for the window to work on.
        EXPECT_TRUE(check.messages.empty());
        // Index 0 of the debt is the opening value, while index 0 of the repayments is the first
        // year, so the debt after year y is at index y + 1.
        EXPECT_FLOAT_EQ(check.finance.debtLT[0], 1000);
        EXPECT_FLOAT_EQ(check.finance.repaidLT[0], 50);
    }
    // The short-term debt follows its own rows.
    FarmGrid st = gridWith(section::FinanceSummary,
                           {yearsRow("LT", {}, true), yearsRow("", {}, false), yearsRow("", {}, false),
                            yearsRow("", {}, false), yearsRow("CT", {0, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500}, true),
                            yearsRow("", {}, false), yearsRow("", {}, false), yearsRow("Nouv", {500}, false)});
    EXPECT_TRUE(VerifGrille(st).ok);
    // Removes the new loan of 500 that explained the rise from 0 to 500 in the first year. The gap
    // of 500 is then far over the tolerance, although the long-term rows are untouched.
    st.set(4, 8, "");
    EXPECT_FALSE(VerifGrille(st).ok);
}

TEST(FarmSummaryChecks, AssetIdentityAndItsRecomputes) {
    // Residual 1000, depreciation 100 a year, a purchase of 300 in year 2, resale 50 in year 3,
    // production 20 in year 4; gains and losses take no part.
    std::vector<float> residual = {1000};
    const std::vector<float> dep(10, 100);
    std::vector<float> buy(10, 0), sell(10, 0), prod(10, 0);
    buy[2] = 300;
    sell[3] = 50;
    prod[4] = 20;
    // The identity under test: each residual value is the one before, less depreciation and
    // resale, plus purchases and production. It gives 1000, 900, 800, then 1000 with the purchase,
    // 850 after the resale, 770 with the production, and 100 less each year down to 270.
    for (int y = 0; y < 10; ++y) residual.push_back(residual.back() - dep[y] + buy[y] - sell[y] + prod[y]);
    FarmGrid g = gridWith(section::AssetSummary,
                          {yearsRow("R", residual, true), yearsRow("A", dep, false), yearsRow("P", buy, false),
                           yearsRow("V", sell, false), yearsRow("+", {7777}, false), yearsRow("-", {8888}, false),
                           yearsRow("I", prod, false)});
    SectionCheck check = VerifGrille(g);
    EXPECT_TRUE(check.ok);
    EXPECT_FALSE(check.clearsLog);

    // The gap has to be over 50 to be noticed at all; with 120 instead of 170 the check would
    // still pass.
    g.set(4 + 5, 2, "170");  // depreciation of year 5 off by 70
    check = VerifGrille(g);
    ASSERT_FALSE(check.ok);
    AssetFigures figures = check.assets;
    // Choosing nothing returns false, which tells the caller that the grid was not changed and the
    // mismatch remains.
    EXPECT_FALSE(recomputeAssets(figures, AssetRecompute::Nothing, g));
    EXPECT_TRUE(recomputeAssets(figures, AssetRecompute::Depreciation, g));
    // Depreciation is worked back from the residual values: 770 before and 670 after, with no
    // other movement in year 5, give 100.
    EXPECT_EQ(g.text(4 + 5, 2), "100");
    EXPECT_EQ(g.text(3, 1), "1000");  // the opening value stays
    EXPECT_TRUE(VerifGrille(g).ok);

    // The same error again, now settled the other way: the depreciation of 170 is taken as right
    // and the residual values have to follow.
    g.set(4 + 5, 2, "170");
    figures = VerifGrille(g).assets;
    EXPECT_TRUE(recomputeAssets(figures, AssetRecompute::ResidualValues, g));
    // The extra 70 is carried through to the end: year 5 falls from 670 to 600 and year 9 from 270
    // to 200. Year 4 comes before the change and stays at 770.
    EXPECT_EQ(g.text(4 + 5, 1), generalNumberText(residual[6] - 70));
    EXPECT_EQ(g.text(4 + 9, 1), generalNumberText(residual[10] - 70));
    EXPECT_EQ(g.text(4 + 4, 1), generalNumberText(residual[5]));
    EXPECT_TRUE(VerifGrille(g).ok);
    EXPECT_EQ(g.text(4, 5), "7777");  // gains untouched
}

TEST(FarmSummaryChecks, FinanceRecomputes) {
    FarmGrid g = gridWith(section::FinanceSummary,
                          {yearsRow("LT", {1000, 900, 700}, true), yearsRow("Remb", {100, 100, 400, 0, 0, 0, 0, 0, 0, 0}, false),
                           yearsRow("", {}, false), yearsRow("Nouv", {0, 0, 0, 200}, false), yearsRow("CT", {}, true),
                           yearsRow("", {}, false), yearsRow("", {}, false), yearsRow("", {}, false)});
    FinanceFigures f = readFinanceFigures(g);
    FinanceFigures debt = f;
    // Only the opening 1000 is kept from the debt row. Repayments of 100, 100 and 400 lead to 900,
    // 800 and 400, then the new loan of 200 to 600, so the typed 700 is replaced.
    EXPECT_TRUE(recomputeFinance(debt, FinanceRecompute::Debt, g));
    EXPECT_EQ(g.text(4, 1), "900");
    EXPECT_EQ(g.text(5, 1), "800");
    EXPECT_EQ(g.text(6, 1), "400");
    EXPECT_EQ(g.text(7, 1), "600");
    EXPECT_TRUE(VerifGrille(g).ok);

    // Repayments beyond what is owed: the debt stops at 0 and the repayment is cut.
    FarmGrid over = gridWith(section::FinanceSummary,
                             {yearsRow("LT", {300}, true), yearsRow("Remb", {100, 500}, false), yearsRow("", {}, false),
                              yearsRow("Nouv", {0, 50}, false), yearsRow("CT", {}, true), yearsRow("", {}, false),
                              yearsRow("", {}, false), yearsRow("", {}, false)});
    FinanceFigures o = readFinanceFigures(over);
    // After the first year 200 is owed. Adding the new loan of 50 gives 250, which cannot bear a
    // repayment of 500, so 250 is repaid and the debt ends at 0.
    recomputeFinance(o, FinanceRecompute::Debt, over);
    EXPECT_EQ(over.text(4, 1), "200");
    // A debt of zero is written as a blank, while a repayment of zero further down is written as
    // "0".
    EXPECT_EQ(over.text(5, 1), " ");
    EXPECT_EQ(over.text(5, 2), "250");
    // The figures passed in are changed along with the cells, so a caller can go on using them
    // without reading the grid again.
    EXPECT_FLOAT_EQ(o.repaidLT[1], 250);
    EXPECT_EQ(over.text(6, 2), "0");  // every later year: nothing owed, nothing repaid

    // Recomputing repayments may give negative ones when the debt grows by more than the new loans.
    FarmGrid grows = gridWith(section::FinanceSummary,
                              {yearsRow("LT", {1000, 1100}, true), yearsRow("", {}, false), yearsRow("", {}, false),
                               yearsRow("", {}, false), yearsRow("CT", {}, true), yearsRow("", {}, false),
                               yearsRow("", {}, false), yearsRow("", {}, false)});
    FinanceFigures gr = readFinanceFigures(grows);
    recomputeFinance(gr, FinanceRecompute::Repayments, grows);
    // The debt goes from 1000 to 1100 with no new loan, so the repayment that balances it is 1000
    // - 1100 = -100. It is kept as it is, not stopped at zero, because only then do the figures
    // add up.
    EXPECT_FLOAT_EQ(gr.repaidLT[0], -100);
    EXPECT_EQ(grows.text(4, 2), "-100");
    EXPECT_FALSE(recomputeFinance(gr, FinanceRecompute::Nothing, grows));
}

}  // namespace
}  // namespace tarvel::farm
