#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farm/schedules_loans.h"
#include "schedule_test_support.h"

using namespace tarvel::farm;
using namespace tarvel::farm::test;

namespace {

constexpr int kLoanAn0 = 2020;

CL_EmpLT makeLoan(float amount, float rate, int years, const std::string& type, int aReal, int mReal, int aRemb,
                  int mRemb) {
    CL_EmpLT loan;
    loan.Nom = "Pret";
    loan.Montant = amount;
    loan.Taux = rate;
    loan.Duree = years;
    loan.Type = type;
    loan.AReal = aReal;
    loan.MReal = mReal;
    loan.ARemb = aRemb;
    loan.MRemb = mRemb;
    return loan;
}

// Payment j (1..n) of a loan repaid from one period after its realisation.
struct Payment {
    int month;  // months from January of the realisation year, as the loan counts them
    double interest;
    double capital;
    double debtAfter;
};

std::vector<Payment> expectedPayments(const CL_EmpLT& loan, int perYear, bool constantCapital) {
    const int length = 12 / perYear;
    const int n = loan.Duree * perYear;
    const double rate = loan.Taux / 100.0 / perYear;
    const double a = pmt(loan.Montant, rate, n);
    std::vector<Payment> out;
    for (int j = 1; j <= n; ++j) {
        double before, after;
        if (constantCapital) {
            before = loan.Montant * (1 - double(j - 1) / n);
            after = loan.Montant * (1 - double(j) / n);
        } else {
            before = balanceAfter(loan.Montant, rate, a, j - 1);
            after = j == n ? 0 : balanceAfter(loan.Montant, rate, a, j);
        }
        out.push_back({loan.MReal + j * length, before * rate, before - after, after});
    }
    return out;
}

struct Expected {
    double capital[10] = {};
    double interest[10] = {};
    double debt[11] = {};
};

Expected expectedYears(const CL_EmpLT& loan, const std::vector<Payment>& payments, int openingMonth) {
    Expected e;
    const int yReal = accountingYear(kLoanAn0, openingMonth, loan.AReal, loan.MReal);
    for (const Payment& p : payments) {
        int y = accountingYear(kLoanAn0, openingMonth, loan.AReal, p.month);
        if (y >= 0 && y < 10) {
            e.capital[y] += p.capital;
            e.interest[y] += p.interest;
        }
    }
    for (int k = 0; k <= 10; ++k) {
        double debt = yReal <= k - 1 ? loan.Montant : 0;
        for (const Payment& p : payments)
            if (accountingYear(kLoanAn0, openingMonth, loan.AReal, p.month) <= k - 1) debt = p.debtAfter;
        e.debt[k] = debt;
    }
    return e;
}

void expectYears(const LoanYears& s, const Expected& e, float scale) {
    for (int y = 0; y < 10; ++y) {
        EXPECT_AMOUNT(s.capital[y], e.capital[y], scale) << "capital, year " << y;
        EXPECT_AMOUNT(s.interest[y], e.interest[y], scale) << "interest, year " << y;
    }
    for (int k = 0; k <= 10; ++k) EXPECT_AMOUNT(s.debt[k], e.debt[k], scale) << "debt, date " << k;
}

// Sums the monthly payments by accounting year and checks them against the yearly schedule,
// for every accounting year whose twelve months lie inside the 120.
void expectMonthlyAgrees(const CL_EmpLT& loan, int openingMonth) {
    CL_EmpLT copy(loan);
    const LoanYears yearly = EcheancierEmpLT(copy, kLoanAn0, openingMonth);
    float received[120] = {}, payments[120] = {};
    EcheancierEmpLTMois(loan, kLoanAn0, received, payments);
    double paid[12] = {}, borrowed[12] = {};
    for (int m = 0; m < 120; ++m) {
        int y = tarvel::numbers::floorDiv(m + 1 - openingMonth, 12) + 1;  // shifted by one
        paid[y] += payments[m];
        borrowed[y] += received[m];
    }
    for (int y = 0; y < 10; ++y) {
        const int firstMonth = openingMonth - 1 + 12 * y;
        if (firstMonth < 0 || firstMonth + 11 > 119) continue;
        EXPECT_AMOUNT(paid[y + 1], yearly.capital[y] + yearly.interest[y] - yearly.capitalisedInterest[y], loan.Montant)
            << "year " << y;
        EXPECT_AMOUNT(borrowed[y + 1], copy.DecalAn == y ? loan.Montant : 0.0f, loan.Montant) << "year " << y;
    }
}

struct RegularCase {
    float rate;
    int years;
    char frequency;
    int perYear;
    int openingMonth;
    int aReal;
    int mReal;
};

const RegularCase kRegularCases[] = {
    {5.0f, 10, 'A', 1, 1, 2020, 1},    // realised in the opening month of the first year
    {7.5f, 8, 'S', 2, 4, 2018, 9},     // before the simulation
    {3.0f, 15, 'T', 4, 7, 2023, 3},    // repaid after it
    {6.0f, 5, 'M', 12, 10, 2019, 11},  // opening month late in the year
    {0.0f, 10, 'A', 1, 1, 2021, 6},    // no interest
    {4.25f, 20, 'M', 12, 1, 2012, 5},  // long before
    {9.0f, 12, 'T', 4, 3, 2027, 12},   // realised in December, late in the simulation
    {12.0f, 3, 'S', 2, 12, 2025, 12},  // realised in the opening month, opening month December
};

}  // namespace

class RegularLoanTest : public ScheduleTest, public ::testing::WithParamInterface<RegularCase> {};

TEST_P(RegularLoanTest, ConstantAnnuityMatchesTheAnnuityFormula) {
    const RegularCase c = GetParam();
    const int length = 12 / c.perYear;
    const int firstMonth = c.mReal + length;  // one period after the realisation
    CL_EmpLT loan = makeLoan(100000, c.rate, c.years, std::string("C") + c.frequency, c.aReal, c.mReal,
                             c.aReal + (firstMonth - 1) / 12, (firstMonth - 1) % 12 + 1);
    const LoanYears s = EcheancierEmpLT(loan, kLoanAn0, c.openingMonth);
    ASSERT_TRUE(s.valid);
    const std::vector<Payment> payments = expectedPayments(loan, c.perYear, false);
    expectYears(s, expectedYears(loan, payments, c.openingMonth), loan.Montant);
    EXPECT_EQ(loan.DecalAn, accountingYear(kLoanAn0, c.openingMonth, c.aReal, c.mReal));
    const double a = pmt(loan.Montant, c.rate / 100.0 / c.perYear, c.years * c.perYear);
    EXPECT_AMOUNT(loan.TotInteret, a * c.years * c.perYear - loan.Montant, loan.Montant);
    expectMonthlyAgrees(loan, c.openingMonth);
    EXPECT_TRUE(tarvel::errorLog().empty());
}

TEST_P(RegularLoanTest, ConstantCapitalRepaysEqualParts) {
    const RegularCase c = GetParam();
    const int length = 12 / c.perYear;
    const int firstMonth = c.mReal + length;
    CL_EmpLT loan = makeLoan(60000, c.rate, c.years, std::string("V") + c.frequency, c.aReal, c.mReal,
                             c.aReal + (firstMonth - 1) / 12, (firstMonth - 1) % 12 + 1);
    loan.Taux2 = 99;  // never used by this type
    const LoanYears s = EcheancierEmpLT(loan, kLoanAn0, c.openingMonth);
    ASSERT_TRUE(s.valid);
    const std::vector<Payment> payments = expectedPayments(loan, c.perYear, true);
    expectYears(s, expectedYears(loan, payments, c.openingMonth), loan.Montant);
    expectMonthlyAgrees(loan, c.openingMonth);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegularLoanTest, ::testing::ValuesIn(kRegularCases));

TEST_F(ScheduleTest, YearlyAnnuityLoanWorkedExample) {
    // 100 000 at 5 % over 10 years, realised in January 2020, first repayment a year later.
    CL_EmpLT loan = makeLoan(100000, 5, 10, "CA", 2020, 1, 2021, 1);
    const LoanYears s = EcheancierEmpLT(loan, kLoanAn0, 1);
    EXPECT_EQ(s.capital[0] + s.interest[0], 0);
    EXPECT_AMOUNT(s.debt[1], 100000, 1e5);
    EXPECT_AMOUNT(s.interest[1], 5000.00, 1e5);
    EXPECT_AMOUNT(s.capital[1], 7950.46, 1e5);
    EXPECT_AMOUNT(s.capital[9], 11746.45, 1e5);
    EXPECT_AMOUNT(s.interest[9], 1204.01, 1e5);
    EXPECT_AMOUNT(s.debt[10], 12333.77, 1e5);  // the tenth annuity falls in 2030
    EXPECT_AMOUNT(loan.TotInteret, 29504.57, 1e5);
}

TEST_F(ScheduleTest, FirstRepaymentAfterHalfAPeriodChargesHalfTheInterest) {
    CL_EmpLT loan = makeLoan(100000, 5, 10, "CA", 2020, 1, 2020, 7);
    PeriodParameters pp = ParametresPeriode(loan);
    EXPECT_EQ(pp.n1, 11);
    const LoanYears s = EcheancierEmpLT(loan, kLoanAn0, 1);
    const double a = pmt(100000, 0.05, 11);
    EXPECT_AMOUNT(s.interest[0], 2500, 1e5);
    EXPECT_AMOUNT(s.capital[0], a - 5000, 1e5);  // the annuity less a full year's interest
    // Eleven annuities repay the loan: the last falls in July 2030, outside.
    EXPECT_AMOUNT(s.debt[10], balanceAfter(100000, 0.05, a, 10), 1e5);
}

TEST_F(ScheduleTest, DeferralPaysInterestOnlyThenAnnuities) {
    CL_EmpLT loan = makeLoan(100000, 5, 10, "CA", 2020, 1, 2023, 1);
    EXPECT_EQ(ParametresPeriode(loan).n1, 8);
    const LoanYears s = EcheancierEmpLT(loan, kLoanAn0, 1);
    const double a = pmt(100000, 0.05, 8);
    for (int y : {1, 2}) {
        EXPECT_AMOUNT(s.interest[y], 5000, 1e5);
        EXPECT_EQ(s.capital[y], 0);
        EXPECT_AMOUNT(s.debt[y + 1], 100000, 1e5);
    }
    EXPECT_AMOUNT(s.capital[3], a - 5000, 1e5);
    // Eight annuities: the last in 2030, so 2029 ends with one annuity's capital left.
    EXPECT_AMOUNT(s.debt[10], balanceAfter(100000, 0.05, a, 7), 1e5);
    EXPECT_EQ(s.capitalisedInterest[1], 0);
}

TEST_F(ScheduleTest, SecondRateStartsAfterFirstPeriodCountedFromTheRealisation) {
    CL_EmpLT loan = makeLoan(100000, 5, 10, "CA", 2020, 1, 2023, 1);
    loan.Duree2 = 5;
    loan.Taux2 = 8;
    const LoanYears s = EcheancierEmpLT(loan, kLoanAn0, 1);
    // N = 8 + 5 periods at 5 %: six payments (2023-2028), then five at 8 % from 2029.
    const double a1 = pmt(100000, 0.05, 13);
    const double left = balanceAfter(100000, 0.05, a1, 6);
    const double a2 = pmt(left, 0.08, 5);
    EXPECT_AMOUNT(s.capital[3], a1 - 5000, 1e5);
    EXPECT_AMOUNT(s.debt[9], left, 1e5);
    EXPECT_AMOUNT(s.interest[9], left * 0.08, 1e5);
    EXPECT_AMOUNT(s.capital[9], a2 - left * 0.08, 1e5);
    EXPECT_AMOUNT(loan.TotInteret, 6 * a1 + 5 * a2 - 100000 + 2 * 5000, 1e5);
    expectMonthlyAgrees(loan, 1);
}

TEST_F(ScheduleTest, MonthlyLoanStartingNextMonth) {
    CL_EmpLT loan = makeLoan(100000, 5, 10, "CM", 2020, 1, 2020, 2);
    EXPECT_EQ(ParametresPeriode(loan).n1, 120);
    const LoanYears s = EcheancierEmpLT(loan, kLoanAn0, 1);
    EXPECT_AMOUNT(s.interest[0], 4433.89, 1e5);
    EXPECT_AMOUNT(s.capital[0], 7233.31, 1e5);
    EXPECT_AMOUNT(s.debt[10], 1056.25, 1e5);  // the 120th payment falls in January 2030
}

TEST_F(ScheduleTest, DeferredLoanCapitalisesItsDeferralInterest) {
    // 2020 realised, first repayment 2023: interest added to the debt in 2021 and 2022, then 8 annuities.
    CL_EmpLT loan = makeLoan(100000, 5, 10, "DA", 2020, 1, 2023, 1);
    const LoanYears s = EcheancierEmpLT(loan, kLoanAn0, 1);
    ASSERT_TRUE(s.valid);
    EXPECT_AMOUNT(s.interest[1], 5000, 1e5);
    EXPECT_AMOUNT(s.interest[2], 5250, 1e5);
    EXPECT_EQ(s.capitalisedInterest[1], s.interest[1]);
    EXPECT_EQ(s.capitalisedInterest[2], s.interest[2]);
    EXPECT_AMOUNT(s.debt[2], 105000, 1e5);
    EXPECT_AMOUNT(s.debt[3], 110250, 1e5);
    const double a = pmt(110250, 0.05, 8);
    EXPECT_AMOUNT(a, 17058.08, 1e5);
    EXPECT_AMOUNT(s.interest[3], 5512.50, 1e5);
    EXPECT_AMOUNT(s.capital[3], a - 5512.50, 1e5);
    EXPECT_EQ(s.capitalisedInterest[3], 0);
    EXPECT_AMOUNT(s.debt[10], balanceAfter(110250, 0.05, a, 7), 1e5);
    EXPECT_AMOUNT(loan.TotInteret, 5000 + 5250 + 8 * a - 110250, 1e5);

    // In the treasury only the annuities are paid, in January of 2023 to 2029.
    float received[120] = {}, payments[120] = {};
    EcheancierEmpLTMois(loan, kLoanAn0, received, payments);
    EXPECT_EQ(received[0], 100000);
    for (int m = 0; m < 120; ++m) {
        bool annuity = m % 12 == 0 && m >= 36;
        EXPECT_NEAR(payments[m], annuity ? a : 0, tolerance(1e5)) << m;
    }
    expectMonthlyAgrees(loan, 1);
    expectMonthlyAgrees(loan, 5);
}

TEST_F(ScheduleTest, DeferredLoanRepaidInsideTheYearsEndsAtZero) {
    CL_EmpLT loan = makeLoan(30000, 4, 4, "DA", 2021, 3, 2022, 3);  // no deferral
    const LoanYears s = EcheancierEmpLT(loan, kLoanAn0, 1);
    const double a = pmt(30000, 0.04, 4);
    for (int y = 2; y <= 5; ++y) EXPECT_AMOUNT(s.capital[y] + s.interest[y], a, 3e4) << y;
    EXPECT_EQ(s.debt[6], 0);
    EXPECT_EQ(s.capital[6], 0);
}

TEST_F(ScheduleTest, DeferredLoanRepaidInItsRealisationYearStartsTheNextYear) {
    CL_EmpLT loan = makeLoan(10000, 5, 5, "DA", 2021, 2, 2021, 11);
    const LoanYears s = EcheancierEmpLT(loan, kLoanAn0, 1);
    ASSERT_TRUE(s.valid);
    EXPECT_AMOUNT(s.debt[2], 10000, 1e4);  // it does not vanish
    const double a = pmt(10000, 0.05, 5);
    for (int y = 2; y <= 6; ++y) EXPECT_AMOUNT(s.capital[y] + s.interest[y], a, 1e4);
    EXPECT_EQ(s.debt[7], 0);
}

TEST_F(ScheduleTest, LastPaymentClearsTheDebt) {
    // Realised before the simulation and repaid inside it: no cent left over, no extra year.
    for (const char* type : {"CA", "CM", "VT", "DA"}) {
        CL_EmpLT loan = makeLoan(123456.78f, 6.1f, 7, type, 2015, 1, 2016, 1);
        if (type[1] == 'M') loan.ARemb = 2015, loan.MRemb = 2;
        if (type[1] == 'T') loan.ARemb = 2015, loan.MRemb = 4;
        const LoanYears s = EcheancierEmpLT(loan, kLoanAn0, 1);
        ASSERT_TRUE(s.valid) << type;
        EXPECT_EQ(s.debt[3], 0) << type;
        EXPECT_EQ(s.capital[3] + s.interest[3], 0) << type;
        std::vector<LoanEvent> events = loanEvents(loan);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().debtAfter, 0) << type;
        EXPECT_GT(events.back().capital, 1.0f) << type;
    }
}

TEST_F(ScheduleTest, AnEventInTheOpeningMonthBelongsToTheYearItStarts) {
    CL_EmpLT loan = makeLoan(12000, 0, 2, "CA", 2020, 4, 2021, 4);
    const LoanYears s = EcheancierEmpLT(loan, kLoanAn0, 4);
    EXPECT_EQ(s.capital[0], 0);
    EXPECT_EQ(s.capital[1], 6000);
    EXPECT_EQ(s.capital[2], 6000);
    const LoanYears s5 = EcheancierEmpLT(loan, kLoanAn0, 5);  // April is then the last month of a year
    EXPECT_EQ(s5.capital[0], 6000);
    EXPECT_EQ(s5.capital[1], 6000);
}

TEST_F(ScheduleTest, LoansThatCannotBeScheduledGiveNothingAndOneLogLine) {
    struct Case {
        const char* why;
        CL_EmpLT loan;
    };
    std::vector<Case> cases = {
        {"zero duration", makeLoan(1000, 5, 0, "CA", 2020, 1, 2021, 1)},
        {"negative duration", makeLoan(1000, 5, -3, "CA", 2020, 1, 2021, 1)},
        {"repayment before realisation", makeLoan(1000, 5, 5, "CA", 2021, 1, 2020, 1)},
        {"repayment at realisation", makeLoan(1000, 5, 5, "CA", 2021, 1, 2021, 1)},
        {"first repayment beyond duration", makeLoan(1000, 5, 2, "CA", 2020, 1, 2024, 1)},
        {"unknown frequency", makeLoan(1000, 5, 5, "CX", 2020, 1, 2021, 1)},
        {"unknown repayment type", makeLoan(1000, 5, 5, "ZA", 2020, 1, 2021, 1)},
        {"deferral as long as the loan", makeLoan(1000, 5, 3, "DA", 2020, 1, 2024, 1)},
        {"over fifty years", makeLoan(1000, 5, 51, "CA", 2020, 1, 2021, 1)},
    };
    for (Case& c : cases) {
        tarvel::errorLog().clear();
        c.loan.TotInteret = 77;
        const LoanYears s = EcheancierEmpLT(c.loan, kLoanAn0, 1);
        EXPECT_FALSE(s.valid) << c.why;
        EXPECT_FALSE(longLoanProblem(c.loan).empty()) << c.why;
        EXPECT_EQ(c.loan.TotInteret, 0) << c.why;
        EXPECT_EQ(tarvel::errorLog().lines().size(), 1u) << c.why;
        float total = 0;
        for (int y = 0; y < 10; ++y) total += s.capital[y] + s.interest[y] + s.debt[y];
        EXPECT_EQ(total, 0) << c.why;
        float received[120] = {}, payments[120] = {};
        EcheancierEmpLTMois(c.loan, kLoanAn0, received, payments);
        for (int m = 0; m < 120; ++m) ASSERT_EQ(received[m] + payments[m], 0) << c.why;
    }
}

TEST_F(ScheduleTest, OlderTypesAndOneLetterTypesAreYearlyAnnuities) {
    CL_EmpLT old = makeLoan(10000, 5, 5, "0", 2020, 1, 2021, 1);
    CL_EmpLT empty = makeLoan(10000, 5, 5, "", 2020, 1, 2021, 1);
    CL_EmpLT ca = makeLoan(10000, 5, 5, "CA", 2020, 1, 2021, 1);
    const LoanYears a = EcheancierEmpLT(old, kLoanAn0, 1), b = EcheancierEmpLT(empty, kLoanAn0, 1),
                    c = EcheancierEmpLT(ca, kLoanAn0, 1);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(a.capital[y], c.capital[y]);
        EXPECT_EQ(b.capital[y], c.capital[y]);
    }
}

TEST_F(ScheduleTest, AnnuiteOfZeroRateAndNoPeriods) {
    EXPECT_FLOAT_EQ(Annuite(1000, 0, 4), 250);
    EXPECT_EQ(Annuite(1000, 0.05, 0), 0);
    EXPECT_NEAR(Annuite(100000, 0.05, 10), 12950.46, 0.01);
}

TEST_F(ScheduleTest, MonthlyLoanRealisedBeforeTheSimulation) {
    // Realised in March 2018, yearly from March 2019: payments each March from 2020.
    CL_EmpLT loan = makeLoan(50000, 4, 6, "CA", 2018, 3, 2019, 3);
    float received[120] = {}, payments[120] = {};
    EcheancierEmpLTMois(loan, kLoanAn0, received, payments);
    for (float v : received) EXPECT_EQ(v, 0);
    const double a = pmt(50000, 0.04, 6);
    for (int m = 0; m < 120; ++m) {
        const bool march = m % 12 == 2 && m <= 50;  // March 2020 .. March 2024
        EXPECT_NEAR(payments[m], march ? a : 0, tolerance(5e4)) << m;
    }
    // The yearly schedule whatever the opening month agrees.
    expectMonthlyAgrees(loan, 1);
    expectMonthlyAgrees(loan, 7);
}

TEST_F(ScheduleTest, ShortTermLoans) {
    CL_EmpCT loan;
    loan.Montant = 10000;
    loan.Taux = 6;
    loan.AReal = 2020, loan.MReal = 3, loan.ARemb = 2020, loan.MRemb = 9;
    ShortLoanYears s = EcheancierEmpCT(loan, kLoanAn0, 1);
    EXPECT_EQ(s.received[0], 10000);
    EXPECT_EQ(s.repaid[0], 10000);
    EXPECT_FLOAT_EQ(s.interest[0], 300);
    for (float d : s.debt) EXPECT_EQ(d, 0);

    EXPECT_EQ(s.prepaidInterest[0], 0);

    loan.Type = "P";
    s = EcheancierEmpCT(loan, kLoanAn0, 1);
    EXPECT_FLOAT_EQ(s.received[0], 9700);
    EXPECT_FLOAT_EQ(s.interest[0], 300);
    EXPECT_FLOAT_EQ(s.prepaidInterest[0], 300);

    // Prepaid, taken before the simulation and repaid in year 1: the whole amount is owed.
    loan.AReal = 2019, loan.MReal = 7, loan.ARemb = 2021, loan.MRemb = 7;  // 24 months
    s = EcheancierEmpCT(loan, kLoanAn0, 1);
    EXPECT_EQ(s.received[0] + s.interest[0] + s.prepaidInterest[0], 0);
    EXPECT_FLOAT_EQ(s.debt[0], 10000);
    EXPECT_FLOAT_EQ(s.debt[1], 10000);
    EXPECT_EQ(s.debt[2], 0);
    EXPECT_EQ(s.repaid[1], 10000);

    float received[120] = {}, repaid[120] = {};
    EcheancierEmpCTMois(loan, kLoanAn0, received, repaid);
    EXPECT_FLOAT_EQ(repaid[18], 10000);
    loan.Type = "N";
    loan.AReal = 2020;
    EcheancierEmpCTMois(loan, kLoanAn0, received, repaid);
    EXPECT_FLOAT_EQ(received[6], 10000);
    EXPECT_FLOAT_EQ(repaid[18], 10000 + 600);

    // With the opening month in July, a loan of March to September straddles two years.
    loan.AReal = 2020, loan.MReal = 3, loan.ARemb = 2020, loan.MRemb = 9;
    s = EcheancierEmpCT(loan, kLoanAn0, 7);
    EXPECT_EQ(s.received[0], 0);  // March 2020 lies before the first year
    EXPECT_EQ(s.debt[0], 10000);
    EXPECT_EQ(s.repaid[0], 10000);
    EXPECT_FLOAT_EQ(s.interest[0], 300);

    loan.ARemb = 2020, loan.MRemb = 2;
    s = EcheancierEmpCT(loan, kLoanAn0, 1);
    EXPECT_FALSE(s.valid);
    EXPECT_EQ(s.received[0] + s.repaid[0] + s.interest[0], 0);
    EXPECT_EQ(tarvel::errorLog().lines().size(), 1u);
}
