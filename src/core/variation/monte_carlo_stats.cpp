/*
 * Derives the displayed figures from a finished run, without changing it. One part turns the
 * letter counts into shares and their text; the other goes over the kept draws year by year for
 * extremes, means and threshold counts. Missing figures travel as empty optionals, so that nothing
 * to show stays distinct from zero.
 */
#include "variation/monte_carlo_stats.h"

#include <cstdio>

namespace tarvel::variation {

OccurrenceTable occurrenceTable(const LetterCounts& counts) {
    OccurrenceTable t;
    for (int j = 0; j < kShownLetters; ++j) t.count[static_cast<size_t>(j)] = counts.count[static_cast<size_t>(j)];
    // Letters F to J are left out of the total too, so the shares refer to the shown letters only.
    t.total = counts.total(0, kShownLetters - 1);
    if (t.total == 0) return t;
    double sum = 0.0;
    for (size_t j = 0; j < t.count.size(); ++j) {
        // Counts of 3 and 1 in a total of 4 give 75 and 25; the factor 100.0 keeps the division
        // out of whole numbers.
        t.percent[j] = t.count[j] * 100.0 / t.total;
        sum += *t.percent[j];
    }
    t.totalPercent = sum;
    return t;
}

std::string percentText(const std::optional<double>& percent) {
    if (!percent) return {};
    if (*percent == 0.0) return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", *percent);
    return buffer;
}

std::optional<DrawStatistics> CalculerMinMax(const std::vector<MonteCarloDraw>& draws) {
    if (draws.empty()) return std::nullopt;
    DrawStatistics s;
    s.draws = static_cast<int>(draws.size());
    std::array<double, kChainYears> sum{};
    // Starting from the first draw rather than from zero keeps the maximum right for a year whose
    // values are all negative.
    s.minimum = draws.front().values;
    s.maximum = draws.front().values;
    for (const MonteCarloDraw& d : draws)
        for (size_t j = 0; j < sum.size(); ++j) {
            const float v = d.values[j];
            if (v > s.maximum[j]) s.maximum[j] = v;
            if (v < s.minimum[j]) s.minimum[j] = v;
            sum[j] += v;
        }
    for (size_t j = 0; j < sum.size(); ++j) s.mean[j] = static_cast<float>(sum[j] / s.draws);
    return s;
}

std::array<int, kChainYears> CompterSupInf(const std::vector<MonteCarloDraw>& draws, float threshold,
                                           ThresholdMode mode) {
    std::array<int, kChainYears> counts{};
    for (const MonteCarloDraw& d : draws)
        for (size_t j = 0; j < counts.size(); ++j) {
            const float v = d.values[j];
            if (mode == ThresholdMode::SupA ? v >= threshold : v <= threshold) ++counts[j];
        }
    return counts;
}

std::string thresholdRowTitle(std::string_view element, ThresholdMode mode, std::string_view typed) {
    std::string title = "Nb  ";
    title += element;
    title += mode == ThresholdMode::SupA ? " > " : " < ";
    title += typed;
    return title;
}

}  // namespace tarvel::variation
