#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farm/farm_checks.h"
#include "farm/summary_check_editor.h"
#include "grid_model.h"

using tarvel::farm::AssetFigures;
using tarvel::farm::FarmGrid;
using tarvel::farm::FinanceFigures;
using tarvel::platform::GridModel;
using tarvel::ui::AssetSummaryCheck;
using tarvel::ui::FinanceSummaryCheck;

namespace {

// A summary section grid: 8 rows of opening value (column 3) and ten years (4..13),
// every cell marked so that a cell written by mistake shows.
struct SummaryGrid {
    GridModel grid{14, 9};
    std::vector<std::string> before;

    SummaryGrid() {
        for (int r = 1; r < 9; ++r)
            for (int c = 0; c < 14; ++c) grid.setCell(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
        before = texts();
    }
    // Every figure 0, the row titles kept.
    void emptyFigures() {
        for (int r = 1; r < 9; ++r)
            for (int c = 3; c < 14; ++c) grid.setCell(c, r, "");
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c) all.push_back(grid.Cells(c, r));
        return all;
    }
    std::vector<std::string> row(int r) const {
        std::vector<std::string> years;
        for (int c = 4; c < 14; ++c) years.push_back(grid.Cells(c, r));
        return years;
    }
    // Every cell outside the rows given is as it was.
    void expectOnlyRowsChanged(std::initializer_list<int> rows) const {
        const std::vector<std::string> now = texts();
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c) {
                const bool mayChange = c >= 4 && std::find(rows.begin(), rows.end(), r) != rows.end();
                if (!mayChange) { EXPECT_EQ(now[r * 14 + c], before[r * 14 + c]) << "col " << c << " row " << r; }
            }
    }
    // The grid as the core's checks read it.
    FarmGrid asFarmGrid() const {
        FarmGrid g;
        g.colCount = grid.ColCount();
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c) g.set(c, r, grid.Cells(c, r));
        return g;
    }
};

template <class Check>
struct Counted {
    Check check;
    int modified = 0;
    Counted() { check.showModified = [this] { ++modified; }; }
};

}  // namespace

// Repayments beyond the debt: the debt stops at 0 from that year on, and each such
// year's repayment becomes what was owed plus the new loans.
TEST(FinanceSummaryCheck, DebtRecomputeStopsAtZeroAndCorrectsTheRepayment) {
    SummaryGrid s;
    Counted<FinanceSummaryCheck> w;
    FinanceFigures f;
    f.debtLT[0] = 10000;
    const float repaid[10] = {2500, 2500, 2500, 4000, 0, 0, 100, 0, 0, 0};
    std::copy(std::begin(repaid), std::end(repaid), f.repaidLT);
    f.newLT[5] = 1200;
    f.debtST[0] = 77, f.repaidST[0] = 7, f.newST[0] = 3;
    w.check.open(&s.grid, f, true);
    w.check.choice = 0;

    EXPECT_TRUE(w.check.BtBnCalculerClick());
    EXPECT_EQ(w.modified, 1);
    EXPECT_EQ(s.row(1), (std::vector<std::string>{"7 500", "5 000", "2 500", " ", " ", "1 200", "1 100", "1 100",
                                                  "1 100", "1 100"}));
    // Only the years that reached 0 get their repayment rewritten.
    EXPECT_EQ(s.row(2), (std::vector<std::string>{"r2c4", "r2c5", "r2c6", "2500", "0", "r2c9", "r2c10", "r2c11",
                                                  "r2c12", "r2c13"}));
    s.expectOnlyRowsChanged({1, 2});
    const FinanceFigures& after = w.check.finance();
    EXPECT_EQ(after.debtLT[4], 0);
    EXPECT_EQ(after.repaidLT[3], 2500);
    EXPECT_EQ(after.debtLT[10], 1100);
    EXPECT_EQ(after.debtST[0], 77);  // the short-term rows are the check's
    EXPECT_EQ(after.repaidST[0], 7);
}

// Recomputed repayments follow the debts, negative when a debt grows more than its new loans.
TEST(FinanceSummaryCheck, RepaymentRecomputeMayGiveNegativeRepayments) {
    SummaryGrid s;
    Counted<FinanceSummaryCheck> w;
    FinanceFigures f;
    const float debts[11] = {1000, 800, 900, 2900, 2900, 0, 0, 0, 0, 0, 0};
    std::copy(std::begin(debts), std::end(debts), f.debtLT);
    f.newLT[2] = 2500;
    w.check.open(&s.grid, f, true);
    w.check.choice = 1;
    EXPECT_TRUE(w.check.BtBnCalculerClick());
    EXPECT_EQ(s.row(2), (std::vector<std::string>{"200", "-100", "500", " ", "2 900", " ", " ", " ", " ", " "}));
    s.expectOnlyRowsChanged({2});
    EXPECT_EQ(w.check.finance().repaidLT[1], -100);
}

// Residual values and depreciation are recomputed over the ten years in the general
// number form; the opening value and the other rows stay.
TEST(AssetSummaryCheck, ResidualValuesAndDepreciationRecompute) {
    AssetFigures a;
    a.residual[0] = 5000;
    for (int y = 0; y < 10; ++y) a.depreciation[y] = 500;
    a.purchases[1] = 1000.5f;
    a.resales[2] = 200;
    a.production[3] = 50;
    a.gains[2] = 999;  // not in the identity
    {
        SummaryGrid s;
        Counted<AssetSummaryCheck> w;
        w.check.open(&s.grid, a, true);
        w.check.choice = 0;
        EXPECT_TRUE(w.check.BtBnCalculerClick());
        EXPECT_EQ(w.modified, 1);
        EXPECT_EQ(s.row(1), (std::vector<std::string>{"4500", "5000.5", "4300.5", "3850.5", "3350.5", "2850.5",
                                                      "2350.5", "1850.5", "1350.5", "850.5"}));
        s.expectOnlyRowsChanged({1});
    }
    {
        SummaryGrid s;
        Counted<AssetSummaryCheck> w;
        a.residual[1] = 4000;  // 1000 of depreciation in year 0
        a.residual[2] = 5000.5f;
        w.check.open(&s.grid, a, true);
        w.check.choice = 1;
        EXPECT_TRUE(w.check.BtBnCalculerClick());
        std::vector<std::string> row = s.row(2);
        EXPECT_EQ(row[0], "1000");
        EXPECT_EQ(row[1], "0");
        EXPECT_EQ(row[2], "4800.5");  // 5000.5 - 0 - 200: the rest of the values are 0
        s.expectOnlyRowsChanged({2});
        EXPECT_EQ(w.check.assets().depreciation[0], 1000);
    }
}

// "Ne rien faire" keeps the window open, writes nothing, and still shows "Modifié !".
TEST(SummaryChecks, DoNothingStaysOpenAndMarksModified) {
    SummaryGrid s;
    Counted<FinanceSummaryCheck> fin;
    FinanceFigures f;
    f.debtLT[0] = 100;
    fin.check.open(&s.grid, f, true);
    fin.check.choice = 2;
    EXPECT_FALSE(fin.check.BtBnCalculerClick());
    EXPECT_EQ(fin.modified, 1);
    Counted<AssetSummaryCheck> immo;
    AssetFigures a;
    a.residual[0] = 100;
    immo.check.open(&s.grid, a, true);
    immo.check.choice = 2;
    EXPECT_FALSE(immo.check.BtBnCalculerClick());
    EXPECT_EQ(immo.modified, 1);
    EXPECT_EQ(s.texts(), s.before);
}

// A grid that fails its check passes it once the balances are recomputed; the
// short-term rows, never recomputed, are left as typed.
TEST(SummaryChecks, RecomputedSectionsPassTheirChecks) {
    {
        SummaryGrid s;
        s.emptyFigures();
        s.grid.setCell(3, 1, "1000");
        s.grid.setCell(4, 1, "900");  // the year's repayment of 100 is missing
        s.grid.setCell(3, 5, "500");
        s.grid.setCell(4, 5, "500");
        FinanceFigures f;
        ASSERT_FALSE(tarvel::farm::VerifFinSom(s.asFarmGrid(), &f));
        FinanceSummaryCheck w;
        w.open(&s.grid, f, true);
        w.choice = 1;
        w.BtBnCalculerClick();
        EXPECT_EQ(s.grid.Cells(4, 2), "100");
        // the short-term debt of 500 is repaid nowhere: still wrong, and still the user's
        EXPECT_FALSE(tarvel::farm::VerifFinSom(s.asFarmGrid()));
        for (int c = 4; c < 14; ++c) s.grid.setCell(c, 5, "500");
        EXPECT_TRUE(tarvel::farm::VerifFinSom(s.asFarmGrid()));
    }
    {
        SummaryGrid s;
        s.emptyFigures();
        s.grid.setCell(3, 1, "3000");
        s.grid.setCell(4, 2, "300");
        s.grid.setCell(6, 3, "1000");
        AssetFigures a;
        ASSERT_FALSE(tarvel::farm::VerifInvSom(s.asFarmGrid(), &a));
        AssetSummaryCheck w;
        w.open(&s.grid, a, true);
        w.choice = 0;
        w.BtBnCalculerClick();
        EXPECT_TRUE(tarvel::farm::VerifInvSom(s.asFarmGrid()));
    }
}

// Without a grid the window still recomputes its rows and writes nowhere.
TEST(SummaryChecks, WithoutAGridOnlyTheRowsChange) {
    FinanceSummaryCheck w;
    FinanceFigures f;
    f.debtLT[0] = 100;
    f.repaidLT[0] = 40;
    w.open(nullptr, f, true);
    EXPECT_TRUE(w.BtBnCalculerClick());
    EXPECT_EQ(w.finance().debtLT[1], 60);
}

TEST(SummaryChecks, LookFollowsTheOutcome) {
    EXPECT_EQ(tarvel::ui::summaryCheckLook(true), (tarvel::ui::SummaryCheckLook{0xFF00FF, "ERREUR", true}));
    EXPECT_EQ(tarvel::ui::summaryCheckLook(false), (tarvel::ui::SummaryCheckLook{0x00FFFF, "PAS D'ERREUR", false}));
}
