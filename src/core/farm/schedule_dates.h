#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "model/simulated_years.h"

namespace tarvel {
class ErrorLog;
}

// Years and months of the financial schedules.
namespace tarvel::farm {

// Dates read from a file may hold any number: offsets are worked out wide and kept within
// this many years (or months) of the first year, far beyond any schedule, so that a caller's
// own arithmetic on them cannot overflow either.
inline constexpr long long kFarthestYears = 1000000;
inline constexpr long long kFarthestMonths = kFarthestYears * 12;

constexpr int withinReach(long long offset, long long reach) {
    return static_cast<int>(offset < -reach ? -reach : offset > reach ? reach : offset);
}

// Index of the accounting year holding the date (year, month): year 0 starts in the opening
// month of An0. A month above 12 counts on into the following years; dates before the
// start give negative indices (rounded down, never toward zero).
constexpr int DecalageAn(int year, int month, int An0, int openingMonth) {
    const long long months = (static_cast<long long>(year) - An0) * 12 + month - openingMonth;
    const long long years = months / 12 - (months % 12 < 0 ? 1 : 0);
    return withinReach(years, kFarthestYears);
}

// The same with the arguments in the order the receivables use.
constexpr int AnneePaiement(int year, int month, int openingMonth, int An0) {
    return DecalageAn(year, month, An0, openingMonth);
}

// Index of a calendar month counted from January of An0 (0..119 inside the simulation).
constexpr int DecalageMois(int An0, int year, int month) {
    return withinReach((static_cast<long long>(year) - An0) * 12 + month - 1, kFarthestMonths);
}

// The years and months a schedule works with, wider than the farm grid accepts; a row or
// a farm with a date outside them has no schedule.
inline constexpr int kFirstScheduleYear = model::kFirstSimulatedYear;
inline constexpr int kLastScheduleYear = model::kLastSimulatedYear;
constexpr bool scheduleDate(int year, int month) {
    return year >= kFirstScheduleYear && year <= kLastScheduleYear && month >= 1 && month <= 12;
}

// Why a financial row has no schedule: the key of its text in the tables (section of the
// farm window, whose row checks show it too) and its French. An empty key: no problem.
struct ScheduleProblem {
    std::string_view key;
    std::string_view text;
    bool empty() const { return key.empty(); }
};

namespace schedule_problem {
inline constexpr ScheduleProblem kNone{};
inline constexpr ScheduleProblem kDuration{"L_ErrEchDuree", "durée nulle ou négative"};
inline constexpr ScheduleProblem kSecondDuration{"L_ErrEchDuree2", "seconde durée négative"};
inline constexpr ScheduleProblem kOver50{"L_ErrEchSup50", "durée supérieure à 50 ans"};
inline constexpr ScheduleProblem kRepaidBeforeTaken{"L_ErrEchRembAvant", "premier remboursement avant la réalisation"};
inline constexpr ScheduleProblem kRepaidAfterEnd{"L_ErrEchRembApres", "premier remboursement au-delà de la durée"};
inline constexpr ScheduleProblem kRepaymentType{"L_ErrEchType", "type de remboursement inconnu"};
inline constexpr ScheduleProblem kFrequency{"L_ErrEchFrequence", "fréquence inconnue"};
inline constexpr ScheduleProblem kShortRepaidBefore{"L_ErrEchRembCT", "remboursement avant la réalisation"};
inline constexpr ScheduleProblem kTermBefore{"L_ErrEchTerme", "terme avant la réalisation"};
inline constexpr ScheduleProblem kSoldBefore{"L_ErrEchVente", "vente avant l'achat"};
inline constexpr ScheduleProblem kDeferredRepaidAtOnce{"L_ErrEchDiffere", "différé remboursé l'année de la réalisation"};
inline constexpr ScheduleProblem kDate{"L_ErrEchDate", "date impossible"};
inline constexpr ScheduleProblem kFarmStart{"L_ErrEchDebut", "début de la simulation impossible"};
}  // namespace schedule_problem

// The rows that have a schedule, as the calculation's log names them.
enum class ScheduledRow { LongLoan, ShortLoan, Subsidy, Placement, Asset };

// The calculation's log line for a row left without schedule ("Subvention Aide : durée
// nulle ou négative, pas d'échéancier"), in the language of the tables.
std::string noScheduleLine(ScheduledRow row, const std::string& name, ScheduleProblem problem);

// The farm's first year and opening month, which every schedule of the farm starts from.
constexpr ScheduleProblem farmStartProblem(int An0, int openingMonth) {
    return scheduleDate(An0, openingMonth) ? schedule_problem::kNone : schedule_problem::kFarmStart;
}

// Whether a row can be scheduled, kept in `valid`: the farm's start holds, then the
// row itself (rowProblem, its own check). When it cannot, the log gets the line saying why.
bool schedulable(bool& valid, ScheduledRow row, const std::string& name, ScheduleProblem rowProblem, int An0,
                 int openingMonth, ErrorLog& log);

inline constexpr int kMonths = 120;
inline constexpr int kYears = 10;

// A simulated year, 0 to 9.
constexpr bool inYears(int y) { return y >= 0 && y < kYears; }

// Months from the first date to the second.
constexpr int monthsBetween(int fromYear, int fromMonth, int toYear, int toMonth) {
    return (toYear - fromYear) * 12 + toMonth - fromMonth;
}

// Simple interest on `amount` at `rate` percent a year over `months`.
inline float interestOver(float amount, float rate, int months) {
    return static_cast<float>(double(amount) * rate * (months / 12.0) / 100);
}

// The value of one of the 120 months; a month outside them is dropped.
inline void putMonth(float (&months)[kMonths], int index, float value) {
    if (index >= 0 && index < kMonths) months[index] = value;
}

// The whole amount stands at the end of each year from the one it starts in to the
// one before its term (balance[k]: the end of year k - 1).
inline void outstandingUntilTerm(float (&balance)[kYears + 1], int start, int term, float amount) {
    for (int k = std::max(start + 1, 0); k <= std::min(term, kYears); ++k) balance[k] = amount;
}

}  // namespace tarvel::farm
