#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tarvel {
class Random;
}

struct CL_Frequence;

// The outcome letters "A" to "J" and the one rule by which every draw of the
// program picks a letter from ten percentages: the letter whose running total
// first exceeds r = draw modulo 100. The total is kept exact (never cut to a whole
// number), so a letter of 0 % is never drawn, A = B = 50 gives each letter 50 of the
// 100 values of r, and percentages adding up to 100 always give a letter.
namespace tarvel::variation {

inline constexpr int kLetterCount = 10;
inline constexpr int kChainYears = 10;
inline constexpr char kNoLetter = 'N';  // a year no running total reached

using Percentages = std::span<const float, kLetterCount>;

// The letter's index for r in 0..99, or -1 when no running total exceeds r.
int letterFor(Percentages percentages, int r);

// r for the next draw of the generator: 0 to 99.
int drawPercent(Random& random);

// One draw of the generator and its letter's index, or -1.
int drawLetter(Random& random, Percentages percentages);

// The letter of an index 0..9; kNoLetter for any other.
char letterOf(int index);

// Draws ten letters, year 1 first, into chain (ten letters and a zero); a year
// without letter keeps kNoLetter. Gives the indexes drawn (-1 for none).
std::array<int, kChainYears> drawChain(Random& random, Percentages percentages, char (&chain)[kChainYears + 1]);

// How often each letter was drawn by a run.
struct LetterCounts {
    std::array<int, kLetterCount> count{};

    void reset() { count.fill(0); }
    // Sum of the counts of the letters first .. last (indexes).
    int total(int first = 0, int last = kLetterCount - 1) const;
};

// Draws a new chain from the table's ten percentages into chain and counts each
// letter drawn.
void Tirer(char (&chain)[kChainYears + 1], const CL_Frequence& table, Random& random, LetterCounts& counts);

// The scenario lines of the price values: probabilities adding up to exactly 0
// become A 30, B 30, C 40 in the line itself. True when they were patched, so that
// the caller tells the user (kNoProbabilitiesFrench).
bool patchEmptyProbabilities(std::span<float, kLetterCount> probabilities);

inline constexpr std::string_view kLettersSection = "FrequenceFrm";
inline constexpr std::string_view kNoProbabilitiesKey = "L_PasProba";
inline constexpr std::string_view kNoProbabilitiesFrench =
    "Pas de proba d\xE9" "finies..30 30 40 introduite A corriger";

}  // namespace tarvel::variation
