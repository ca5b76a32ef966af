#pragma once

#include <string>
#include <vector>

#include "common/error_log.h"
#include "farm/schedule_dates.h"
#include "model/CL_Emprunt.h"

// Schedules of long-term and short-term loans, by accounting year and by calendar month.
// Every schedule takes the opening month of the farm being computed.
namespace tarvel::farm {

// Constant payment of a loan of amount over periods at ratePerPeriod (a fraction).
// A zero rate gives amount / periods; no periods gives 0.
float Annuite(double amount, double ratePerPeriod, int periods);

// The periods of a constant-annuity or constant-capital loan.
struct PeriodParameters {
    bool valid = false;   // false for a frequency letter other than 'M', 'T', 'S', 'A'
    double rate1 = 0;     // rate per period of the first and the second period
    double rate2 = 0;
    int n1 = 0;           // periods at the first rate, counted from the realisation
    int n2 = 0;           // periods at the second rate
    int n = 0;            // n1 + n2
    int length = 12;      // months in a period
};

// A loan whose type holds no frequency letter ("C", "0" of older data) is repaid yearly.
PeriodParameters ParametresPeriode(const CL_EmpLT& loan);

// Why the loan cannot be scheduled, or "" when it can: what the row check refuses and
// the schedule would divide by zero or never end on.
ScheduleProblem longLoanProblem(const CL_EmpLT& loan);
ScheduleProblem shortLoanProblem(const CL_EmpCT& loan);

// One dated event of a long-term loan. month counts from January of the realisation year
// (month 1 = January of AReal, 13 = January of the year after).
struct LoanEvent {
    int month = 0;
    float interestPaid = 0;
    float interestCapitalised = 0;  // deferred loans: added to the debt, not paid
    float capital = 0;              // capital repaid
    float debtAfter = 0;
};

// Every event of a long-term loan in date order, following its own type: deferral interest
// and annuities ('C'), equal capital parts ('V'), capitalised deferral then annuities on the
// anniversaries of the first repayment ('D'). Empty when longLoanProblem is not "".
std::vector<LoanEvent> loanEvents(const CL_EmpLT& loan);

// A long-term loan over the ten simulated years.
struct LoanYears {
    bool valid = false;
    float capital[10] = {};              // capital repaid
    float interest[10] = {};             // interest charged (capitalised interest included)
    float capitalisedInterest[10] = {};  // part of interest added to the debt
    float debt[11] = {};                 // opening debt, then the debt at the end of each year
};

// Sets loan.DecalAn and loan.TotInteret and gives the yearly schedule. The amount borrowed
// is not in it: callers book Montant in year DecalAn. A loan that cannot be scheduled gives
// zeros, TotInteret 0 and one line in the log (the program's shared log unless given).
LoanYears EcheancierEmpLT(CL_EmpLT& loan, int An0, int openingMonth, ErrorLog& log = errorLog());

// The same loan by calendar month from January of An0: received holds Montant in the month
// of the realisation, payments what is paid in each month. The arrays are assigned only
// where something falls.
void EcheancierEmpLTMois(const CL_EmpLT& loan, int An0, float (&received)[kMonths],
                         float (&payments)[kMonths]);

// A short-term loan over the ten simulated years.
struct ShortLoanYears {
    bool valid = false;
    float received[10] = {};         // paid out to the farm: less the interest when it is prepaid
    float repaid[10] = {};
    float interest[10] = {};
    float prepaidInterest[10] = {};  // the part of interest kept back from received
    float debt[11] = {};             // what is owed: the amount repaid
};

ShortLoanYears EcheancierEmpCT(const CL_EmpCT& loan, int An0, int openingMonth, ErrorLog& log = errorLog());

// The short-term loan by calendar month; repaid includes the interest unless it was prepaid.
void EcheancierEmpCTMois(const CL_EmpCT& loan, int An0, float (&received)[kMonths],
                         float (&repaid)[kMonths]);

// Interest of a short-term loan over its months.
float shortLoanInterest(const CL_EmpCT& loan);

}  // namespace tarvel::farm
