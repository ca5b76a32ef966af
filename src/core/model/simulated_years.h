#pragma once

// The first simulated years a farm may have: those the data file's reader takes,
// and the calculation and the schedules count with. The farms of a long-duration
// series start ten years apart: the last decade's first year must be one of them too.
namespace tarvel::model {

inline constexpr int kFirstSimulatedYear = 1000;
inline constexpr int kLastSimulatedYear = 9999;
inline constexpr int kYearsPerDecade = 10;

constexpr bool firstYearHeld(long long year) { return year >= kFirstSimulatedYear && year <= kLastSimulatedYear; }

// The first year of the last decade of a simulation of `years` starting in `firstYear`.
constexpr long long lastDecadeFirstYear(int firstYear, int years) {
    const int decades = years > kYearsPerDecade ? years / kYearsPerDecade : 1;
    return static_cast<long long>(firstYear) + static_cast<long long>(kYearsPerDecade) * (decades - 1);
}

// Every farm of such a simulation, its later decades' copies included, has a first year held.
constexpr bool simulationYearsHeld(int firstYear, int years) {
    return firstYearHeld(firstYear) && firstYearHeld(lastDecadeFirstYear(firstYear, years));
}

}  // namespace tarvel::model
