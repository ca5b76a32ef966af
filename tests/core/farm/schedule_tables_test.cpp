/*
 * Checks the tables that show a loan, subsidy, asset or placement year by year. A test fills one
 * record, passes it to its table builder with a first simulated year and an opening month, and
 * compares row labels and values. Row 0 stands for the year before the first one and carries the
 * opening balance, so simulated year y is found in row y + 1.
 */
#include <gtest/gtest.h>

#include "farm/schedule_tables.h"
#include "schedule_test_support.h"

using namespace tarvel::farm;
using namespace tarvel::farm::test;

TEST_F(ScheduleTest, LongLoanTableShowsPaymentsAndTotal) {
    CL_EmpLT loan;
    loan.Nom = "Bâtiment";
    loan.Montant = 100000, loan.Taux = 5, loan.Duree = 10, loan.Type = "DA";
    loan.AReal = 2019, loan.MReal = 1, loan.ARemb = 2021, loan.MRemb = 1;
    const ScheduleTable t = AfficheEmpLT(loan, 2020, 1, "Total");
    EXPECT_EQ(t.kind, "lt");
    EXPECT_EQ(t.title, "Bâtiment");
    ASSERT_EQ(t.headings.size(), 4u);
    EXPECT_EQ(t.headings[2], "dont Intérêt");
    ASSERT_EQ(t.rows.size(), 12u);
    EXPECT_EQ(t.rows[0].label, "2019");
    EXPECT_EQ(t.rows[0].values, (std::vector<float>{0, 0, 0, 100000}));
    // 2020: deferral interest added to the debt, nothing paid.
    EXPECT_EQ(t.rows[1].label, "2020");
    EXPECT_EQ(t.rows[1].values[0], 0);
    EXPECT_FLOAT_EQ(t.rows[1].values[2], 5000);
    EXPECT_FLOAT_EQ(t.rows[1].values[3], 105000);
    // The loan lasts 10 years from 2019 and 2020 was deferred, so the debt of 105000 is paid off
    // in the 9 constant payments left.
    EXPECT_NEAR(t.rows[2].values[0], pmt(105000, 0.05, 9), 0.02);
    EXPECT_EQ(t.rows[11].label, "Total");
    // TotInteret is not set above: it is read after the table is built, and the payments must add
    // up to it plus the amount borrowed.
    EXPECT_FLOAT_EQ(t.rows[11].values[0], loan.Montant + loan.TotInteret);
    EXPECT_FLOAT_EQ(t.rows[11].values[2], loan.TotInteret);
}

TEST_F(ScheduleTest, OtherTablesOpenWithTheirBalance) {
    CL_Sub sub;
    sub.Montant = 3000, sub.Duree = 3, sub.AReal = 2019, sub.MReal = 1;
    ScheduleTable t = AfficheSub(sub, 2020, 1);
    // 1000 of the 3000 was written back in 2019, which leaves 2000 at the opening.
    EXPECT_EQ(t.rows[0].values, (std::vector<float>{0, 2000}));
    EXPECT_EQ(t.rows[1].values, (std::vector<float>{1000, 1000}));

    CL_Immo asset;
    asset.ValAchat = 900, asset.TypeAmor = 'L', asset.Duree = 3, asset.AAchat = 2020, asset.MAchat = 1;
    t = AfficheImmo(asset, 2020, 1);
    EXPECT_EQ(t.kind, "immo");
    EXPECT_EQ(t.rows[1].values, (std::vector<float>{300, 600}));

    CL_Plact p;
    p.Montant = 1000, p.Taux = 10, p.Type = 'A', p.AReal = 2019, p.MReal = 1, p.ATerme = 2021, p.MTerme = 1;
    t = AffichePlact(p, 2020, 1);
    EXPECT_EQ(t.rows[0].values, (std::vector<float>{0, 0, 0, 1000}));
    EXPECT_EQ(t.rows[2].values, (std::vector<float>{0, 100, 1100, 0}));

    CL_EmpCT ct;
    ct.Montant = 1000, ct.Taux = 12, ct.AReal = 2020, ct.MReal = 1, ct.ARemb = 2020, ct.MRemb = 7;
    t = AfficheEmpCT(ct, 2020, 1);
    EXPECT_EQ(t.rows.size(), 11u);
    // 12 % a year on 1000 for the six months from January to July is 60, and nothing is owed at
    // the year end.
    EXPECT_EQ(t.rows[1].values, (std::vector<float>{1000, 1000, 60, 0}));
}

// A first year at the end of int, as only a damaged file or a batch could give: the
// tables still label their years without overflowing.
TEST_F(ScheduleTest, YearsAtTheEndOfIntAreLabelledWide) {
    CL_Sub sub;
    sub.Montant = 3000, sub.Duree = 3, sub.AReal = 2019, sub.MReal = 1;
    const ScheduleTable t = AfficheSub(sub, 2147483646, 1);
    ASSERT_GE(t.rows.size(), 11u);
    EXPECT_EQ(t.rows[0].label, "2147483645");
    // Row 10 is 2147483646 + 9, past the int maximum of 2147483647, so the label has to be worked
    // out in a wider type.
    EXPECT_EQ(t.rows[10].label, "2147483655");
}
