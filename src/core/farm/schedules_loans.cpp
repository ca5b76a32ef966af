#include "farm/schedules_loans.h"

#include <algorithm>
#include <cmath>

#include "common/error_log.h"

namespace tarvel::farm {

namespace {

// No loan the row checks accept has more events than this (50 years of monthly payments
// and a deferral); the bound keeps odd rates from looping without end.
constexpr std::size_t kMaxEvents = 612;

char repaymentLetter(const CL_EmpLT& loan) {
    char c = loan.typeLetter();
    return c == '\0' ? 'C' : c;
}

char frequencyLetter(const CL_EmpLT& loan) { return loan.Type.size() >= 2 ? loan.Type[1] : 'A'; }

// Months from the realisation to the first repayment.
int monthsToFirstRepayment(const CL_EmpLT& loan) {
    return monthsBetween(loan.AReal, loan.MReal, loan.ARemb, loan.MRemb);
}

int deferralYears(const CL_EmpLT& loan) {
    // A first repayment in the year of the realisation starts the repayments the next year.
    return std::max(loan.ARemb - loan.AReal - 1, 0);
}

// Interest periods before the first repayment: interest only, the first one possibly short.
void addDeferral(const CL_EmpLT& loan, const PeriodParameters& pp, int firstRepayment,
                 std::vector<LoanEvent>& events, int& previous) {
    const int length = pp.length;
    int p = firstRepayment;
    while (loan.MReal + length < p) p -= length;
    previous = loan.MReal;
    for (; p < firstRepayment; p += length) {
        LoanEvent e;
        e.month = p;
        e.interestPaid = static_cast<float>(double(loan.Montant) * pp.rate1 * (p - previous) / length);
        e.debtAfter = loan.Montant;
        events.push_back(e);
        previous = p;
    }
}

// Constant annuity ('C') or constant capital ('V').
std::vector<LoanEvent> periodicEvents(const CL_EmpLT& loan, bool constantCapital) {
    const PeriodParameters pp = ParametresPeriode(loan);
    const int length = pp.length;
    const int firstRepayment = loan.MReal + monthsToFirstRepayment(loan);
    const float amount = loan.Montant;

    std::vector<LoanEvent> events;
    int previous = loan.MReal;
    addDeferral(loan, pp, firstRepayment, events, previous);

    double rate = pp.rate1;
    float annuity = Annuite(amount, rate, pp.n);
    const float capitalPart = pp.n > 0 ? amount / pp.n : amount;
    bool secondRate = false;
    int paid = 0;
    int paidAtSecondRate = 0;
    float debt = amount;
    for (int q = firstRepayment; debt > 0 && events.size() < kMaxEvents; q += length) {
        const bool first = q == firstRepayment;
        if (!constantCapital && !first && pp.n2 > 0 && !secondRate && loan.MReal + pp.n1 * length < q) {
            rate = pp.rate2;
            annuity = Annuite(debt, rate, pp.n2);
            secondRate = true;
        }
        float interest;
        float capital;
        if (constantCapital) {
            interest = static_cast<float>(double(debt) * rate);
            capital = capitalPart;
        } else if (first) {
            // Interest prorated to the months since the realisation; capital as after a full period.
            interest = static_cast<float>(double(amount) * rate * (q - previous) / length);
            capital = annuity - static_cast<float>(double(amount) * rate);
        } else {
            interest = static_cast<float>(double(debt) * rate);
            capital = annuity - interest;
        }
        ++paid;
        if (secondRate) ++paidAtSecondRate;
        const bool last = constantCapital ? paid >= pp.n
                          : secondRate    ? paidAtSecondRate >= pp.n2
                                          : pp.n2 == 0 && paid >= pp.n1;
        // The last payment clears what rounding leaves of the debt.
        if (last || capital >= debt) capital = debt;
        debt = capital == debt ? 0.0f : debt - capital;

        LoanEvent e;
        e.month = q;
        e.interestPaid = interest;
        e.capital = capital;
        e.debtAfter = debt;
        events.push_back(e);
    }
    return events;
}

// Deferred ('D'): by years from the realisation, on the anniversaries of the first
// repayment month; deferral interest is added to the debt.
std::vector<LoanEvent> deferredEvents(const CL_EmpLT& loan) {
    const int deferral = deferralYears(loan);
    const double rate = double(loan.Taux) / 100;
    std::vector<LoanEvent> events;
    float debt = loan.Montant;
    for (int j = 1; j <= deferral; ++j) {
        LoanEvent e;
        e.month = j * 12 + loan.MRemb;
        e.interestCapitalised = static_cast<float>(double(debt) * rate);
        debt += e.interestCapitalised;
        e.debtAfter = debt;
        events.push_back(e);
    }
    const float annuity = Annuite(debt, rate, loan.Duree - deferral);
    for (int j = deferral + 1; j <= loan.Duree; ++j) {
        LoanEvent e;
        e.month = j * 12 + loan.MRemb;
        e.interestPaid = static_cast<float>(double(debt) * rate);
        float capital = annuity - e.interestPaid;
        if (j == loan.Duree || capital >= debt) capital = debt;
        debt = capital == debt ? 0.0f : debt - capital;
        e.capital = capital;
        e.debtAfter = debt;
        events.push_back(e);
    }
    return events;
}

}  // namespace

float Annuite(double amount, double ratePerPeriod, int periods) {
    if (periods <= 0) return 0.0f;
    if (ratePerPeriod == 0) return static_cast<float>(amount / periods);
    return static_cast<float>(amount * ratePerPeriod / (1 - std::pow(1 + ratePerPeriod, -periods)));
}

PeriodParameters ParametresPeriode(const CL_EmpLT& loan) {
    PeriodParameters pp;
    const int f = monthsToFirstRepayment(loan);
    int perYear;
    switch (frequencyLetter(loan)) {
    case 'M': perYear = 12; break;
    case 'T': perYear = 4; break;
    case 'S': perYear = 2; break;
    case 'A': perYear = 1; break;
    default: return pp;
    }
    pp.valid = true;
    pp.length = 12 / perYear;
    pp.rate1 = double(loan.Taux) / perYear / 100;
    pp.rate2 = double(loan.Taux2) / perYear / 100;
    pp.n1 = loan.Duree * perYear - f / pp.length + 1;  // truncates toward zero, as the rule says
    pp.n2 = loan.Duree2 * perYear;
    pp.n = pp.n1 + pp.n2;
    return pp;
}

ScheduleProblem longLoanProblem(const CL_EmpLT& loan) {
    using namespace schedule_problem;
    if (!scheduleDate(loan.AReal, loan.MReal) || !scheduleDate(loan.ARemb, loan.MRemb)) return kDate;
    if (loan.Duree <= 0) return kDuration;
    if (loan.Duree2 < 0) return kSecondDuration;
    if (static_cast<long long>(loan.Duree) + loan.Duree2 > 50) return kOver50;
    if (monthsToFirstRepayment(loan) <= 0) return kRepaidBeforeTaken;
    const char letter = repaymentLetter(loan);
    if (letter == 'D') {
        if (loan.Duree - deferralYears(loan) <= 0) return kRepaidAfterEnd;
        return kNone;
    }
    if (letter != 'C' && letter != 'V') return kRepaymentType;
    const PeriodParameters pp = ParametresPeriode(loan);
    if (!pp.valid) return kFrequency;
    if (pp.n1 <= 0) return kRepaidAfterEnd;
    return kNone;
}

ScheduleProblem shortLoanProblem(const CL_EmpCT& loan) {
    if (!scheduleDate(loan.AReal, loan.MReal) || !scheduleDate(loan.ARemb, loan.MRemb))
        return schedule_problem::kDate;
    if (monthsBetween(loan.AReal, loan.MReal, loan.ARemb, loan.MRemb) <= 0) return schedule_problem::kShortRepaidBefore;
    return schedule_problem::kNone;
}

std::vector<LoanEvent> loanEvents(const CL_EmpLT& loan) {
    if (!longLoanProblem(loan).empty()) return {};
    switch (repaymentLetter(loan)) {
    case 'C': return periodicEvents(loan, false);
    case 'V': return periodicEvents(loan, true);
    default: return deferredEvents(loan);
    }
}

LoanYears EcheancierEmpLT(CL_EmpLT& loan, int An0, int openingMonth, ErrorLog& log) {
    LoanYears out;
    loan.DecalAn = DecalageAn(loan.AReal, loan.MReal, An0, openingMonth);
    loan.TotInteret = 0;
    if (!schedulable(out.valid, ScheduledRow::LongLoan, loan.Nom, longLoanProblem(loan), An0,
                     openingMonth, log))
        return out;
    const std::vector<LoanEvent> events = loanEvents(loan);
    std::vector<int> years;
    years.reserve(events.size());
    float total = 0;
    for (const LoanEvent& e : events) {
        const int y = DecalageAn(loan.AReal, e.month, An0, openingMonth);
        years.push_back(y);
        total += e.interestPaid + e.interestCapitalised;
        if (y < 0 || y >= kYears) continue;
        out.capital[y] += e.capital;
        out.interest[y] += e.interestPaid + e.interestCapitalised;
        out.capitalisedInterest[y] += e.interestCapitalised;
    }
    loan.TotInteret = total;
    // Date k is the end of year k - 1: the debt after the last event up to then.
    for (int k = 0; k <= kYears; ++k) {
        float debt = loan.DecalAn <= k - 1 ? loan.Montant : 0.0f;
        for (std::size_t i = 0; i < events.size() && years[i] <= k - 1; ++i) debt = events[i].debtAfter;
        out.debt[k] = debt;
    }
    return out;
}

void EcheancierEmpLTMois(const CL_EmpLT& loan, int An0, float (&received)[kMonths],
                         float (&payments)[kMonths]) {
    if (!longLoanProblem(loan).empty()) return;
    putMonth(received, DecalageMois(An0, loan.AReal, loan.MReal), loan.Montant);
    for (const LoanEvent& e : loanEvents(loan)) {
        const float paid = e.interestPaid + e.capital;
        if (paid != 0) putMonth(payments, DecalageMois(An0, loan.AReal, e.month), paid);
    }
}

float shortLoanInterest(const CL_EmpCT& loan) {
    return interestOver(loan.Montant, loan.Taux, monthsBetween(loan.AReal, loan.MReal, loan.ARemb, loan.MRemb));
}

ShortLoanYears EcheancierEmpCT(const CL_EmpCT& loan, int An0, int openingMonth, ErrorLog& log) {
    ShortLoanYears out;
    if (!schedulable(out.valid, ScheduledRow::ShortLoan, loan.Nom, shortLoanProblem(loan), An0,
                     openingMonth, log))
        return out;
    const int yR = DecalageAn(loan.AReal, loan.MReal, An0, openingMonth);
    const int yT = DecalageAn(loan.ARemb, loan.MRemb, An0, openingMonth);
    const float g = shortLoanInterest(loan);
    const bool prepaid = !loan.Type.empty() && loan.Type[0] == 'P';
    if (inYears(yR)) out.received[yR] = prepaid ? loan.Montant - g : loan.Montant;
    if (inYears(yT)) out.repaid[yT] = loan.Montant;
    const int interestYear = prepaid ? yR : yT;
    if (inYears(interestYear)) out.interest[interestYear] = g;
    if (prepaid && inYears(yR)) out.prepaidInterest[yR] = g;
    // The whole amount is owed until the repayment, prepaid interest or not.
    outstandingUntilTerm(out.debt, yR, yT, loan.Montant);
    return out;
}

void EcheancierEmpCTMois(const CL_EmpCT& loan, int An0, float (&received)[kMonths],
                         float (&repaid)[kMonths]) {
    if (!shortLoanProblem(loan).empty()) return;
    const float g = shortLoanInterest(loan);
    const bool prepaid = !loan.Type.empty() && loan.Type[0] == 'P';
    putMonth(received, DecalageMois(An0, loan.AReal, loan.MReal), prepaid ? loan.Montant - g : loan.Montant);
    putMonth(repaid, DecalageMois(An0, loan.ARemb, loan.MRemb), prepaid ? loan.Montant : loan.Montant + g);
}

}  // namespace tarvel::farm
