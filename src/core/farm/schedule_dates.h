#pragma once

#include "common/numbers.h"

// Years and months of the financial schedules.
namespace tarvel::farm {

// Index of the accounting year holding the date (year, month): year 0 starts in the opening
// month of An0. A month above 12 counts on into the following years; dates before the
// start give negative indices (rounded down, never toward zero).
constexpr int DecalageAn(int year, int month, int An0, int openingMonth) {
    return numbers::floorDiv((year - An0) * 12 + month - openingMonth, 12);
}

// The same with the arguments in the order the receivables use.
constexpr int AnneePaiement(int year, int month, int openingMonth, int An0) {
    return DecalageAn(year, month, An0, openingMonth);
}

// Index of a calendar month counted from January of An0 (0..119 inside the simulation).
constexpr int DecalageMois(int An0, int year, int month) { return (year - An0) * 12 + month - 1; }

inline constexpr int kMonths = 120;
inline constexpr int kYears = 10;

}  // namespace tarvel::farm
