#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "variation/monte_carlo.h"

// What the tables of a Monte Carlo run show: the letters drawn, the minimum, mean
// and maximum of each year over the draws, and the count per year of the draws
// above or below a threshold.
namespace tarvel::variation {

// The occurrence grid: the letters "A" to "E", their counts and their share of the
// five counts' total. A zero total has no shares: they stay empty.
inline constexpr int kShownLetters = 5;
struct OccurrenceTable {
    std::array<int, kShownLetters> count{};
    std::array<std::optional<double>, kShownLetters> percent{};
    int total = 0;
    std::optional<double> totalPercent;
};
OccurrenceTable occurrenceTable(const LetterCounts& counts);
// A share as the grid shows it: two decimals, "0" for zero, empty when there is none.
std::string percentText(const std::optional<double>& percent);

// Minimum, mean and maximum of each year over the draws.
struct DrawStatistics {
    int draws = 0;
    std::array<float, kChainYears> minimum{};
    std::array<float, kChainYears> mean{};
    std::array<float, kChainYears> maximum{};
};
// None without draws: the caller shows kNoDraws rather than statistics of nothing.
std::optional<DrawStatistics> CalculerMinMax(const std::vector<MonteCarloDraw>& draws);

// Threshold counts: per year, the draws whose value is at least (SupA) or at most
// (InfA) the threshold, compared in single precision; a value equal to the threshold
// counts in both modes.
enum class ThresholdMode { SupA, InfA };
std::array<int, kChainYears> CompterSupInf(const std::vector<MonteCarloDraw>& draws, float threshold,
                                           ThresholdMode mode);
// The row title of a count: "Nb  " + element + " > " or " < " + the threshold as typed.
std::string thresholdRowTitle(std::string_view element, ThresholdMode mode, std::string_view typed);

}  // namespace tarvel::variation
