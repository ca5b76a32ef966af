#pragma once

// The months of a year of 365 days: the calendars and the day-and-month cells
// have no 29 February.
namespace tarvel::days {

inline constexpr int kInYear = 365;
// Days before the first of each month, 1 to 12 ([0] unused).
inline constexpr int kBeforeMonth[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// Days of each month, 1 to 12 ([0] unused).
inline constexpr int kInMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace tarvel::days
