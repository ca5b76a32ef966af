/*
 * Turns generator draws into outcome letters and ten-year chains. A draw is reduced to r, r is
 * matched against the running totals of the percentages, and the index found becomes a character;
 * Tirer also tallies the indexes. patchEmptyProbabilities stands apart and only edits a scenario
 * line.
 */
#include "variation/letters.h"

#include "common/random.h"
#include "model/CL_Frequence.h"

namespace tarvel::variation {

int letterFor(Percentages percentages, int r) {
    // Each float is exact in a double, so ten of them add up without loss that matters
    // beside whole values of r.
    double total = 0.0;
    for (int j = 0; j < kLetterCount; ++j) {
        total += static_cast<double>(percentages[static_cast<size_t>(j)]);
        // The comparison is strict because r starts at 0: with 30, 30, 40, r = 29 gives index 0
        // (30 > 29) and r = 30 gives index 1 (60 > 30).
        if (total > static_cast<double>(r)) return j;
    }
    return -1;
}

int drawPercent(Random& random) { return random.draw() % 100; }

int drawLetter(Random& random, Percentages percentages) { return letterFor(percentages, drawPercent(random)); }

char letterOf(int index) {
    return index >= 0 && index < kLetterCount ? static_cast<char>('A' + index) : kNoLetter;
}

std::array<int, kChainYears> drawChain(Random& random, Percentages percentages, char (&chain)[kChainYears + 1]) {
    std::array<int, kChainYears> drawn{};
    for (int y = 0; y < kChainYears; ++y) {
        drawn[static_cast<size_t>(y)] = drawLetter(random, percentages);
        chain[y] = letterOf(drawn[static_cast<size_t>(y)]);
    }
    chain[kChainYears] = '\0';
    return drawn;
}

int LetterCounts::total(int first, int last) const {
    int sum = 0;
    for (int j = first < 0 ? 0 : first; j <= last && j < kLetterCount; ++j) sum += count[static_cast<size_t>(j)];
    return sum;
}

void Tirer(char (&chain)[kChainYears + 1], const CL_Frequence& table, Random& random, LetterCounts& counts) {
    // Counts add up over calls until the caller resets them; years without a letter are not
    // counted.
    for (int index : drawChain(random, Percentages(table.Pcent), chain))
        if (index >= 0) ++counts.count[static_cast<size_t>(index)];
}

bool patchEmptyProbabilities(std::span<float, kLetterCount> probabilities) {
    float sum = 0.0f;
    for (float p : probabilities) sum += p;
    if (sum != 0.0f) return false;
    probabilities[0] = 30.0f;
    probabilities[1] = 30.0f;
    probabilities[2] = 40.0f;
    return true;
}

}  // namespace tarvel::variation
