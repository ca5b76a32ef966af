/*
 * Checks how a year's letter comes from a generator draw and a table of percentages. Each draw is
 * reduced to a number r from 0 to 99, letterFor finds the letter whose share of the table holds r,
 * and Tirer repeats this along a chain while adding to the letter counts. The expected chains rest
 * on a generator seeded with 1, so if its first draws change, the chains fail as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "common/random.h"
#include "model/CL_Frequence.h"
#include "variation/letters.h"

using namespace tarvel::variation;

namespace {

using Table = std::array<float, kLetterCount>;

// Letters not given keep 0, so table({90}) means A = 90 and nothing for the rest. The list must
// not hold more than kLetterCount values.
Table table(std::initializer_list<float> values) {
    Table t{};
    size_t j = 0;
    for (float v : values) t[j++] = v;
    return t;
}

tarvel::Random freshGenerator() {
    tarvel::Random r;
    r.seed(1);
    return r;
}

TEST(Letters, AFreshGeneratorGivesTheKnownDrawsAndPercents) {
    tarvel::Random r = freshGenerator();
    for (int expected : {130, 10982, 1090, 11656, 7117}) EXPECT_EQ(r.draw(), expected);
    tarvel::Random p = freshGenerator();
    // Each percent is the draw modulo 100: 10982 gives 82 and 1090 gives 90. It takes a second
    // fresh generator because the first has already moved on by five draws.
    for (int expected : {30, 82, 90, 56, 17}) EXPECT_EQ(drawPercent(p), expected);
}

TEST(Letters, TheRuleOnATableOfCases) {
    struct Case {
        const char* what;
        Table percentages;
        int r;
        int letter;  // -1: none
    };
    const Case cases[] = {
        {"a 0 % letter is never drawn, even at r = 0", table({0, 100}), 0, 1},
        {"50/50: r = 49 is A", table({50, 50}), 49, 0},
        {"50/50: r = 50 is B", table({50, 50}), 50, 1},
        {"50/50: r = 99 is B", table({50, 50}), 99, 1},
        {"only A = 90: r = 89 is A", table({90}), 89, 0},
        {"only A = 90: r = 90 draws nothing", table({90}), 90, -1},
        {"fractions are kept: 0.6 takes r = 0", table({0.6f, 99.4f}), 0, 0},
        {"fractions are kept: 0.6 stops below 1", table({0.6f, 99.4f}), 1, 1},
        {"33.5 + 33.5 is 67, not 66", table({33.5f, 33.5f, 33}), 66, 1},
        {"33.5 + 33.5 + 33 reaches r = 99", table({33.5f, 33.5f, 33}), 99, 2},
        {"F = 100 at r = 0", table({0, 0, 0, 0, 0, 100}), 0, 5},
        {"F = 100 at r = 99", table({0, 0, 0, 0, 0, 100}), 99, 5},
        {"a negative entry lowers the total", table({-10, 50, 60}), 40, 2},
        {"a negative entry is not clipped", table({-10, 110}), 0, 1},
        {"J is the last letter", table({0, 0, 0, 0, 0, 0, 0, 0, 0, 100}), 42, 9},
        {"an empty table draws nothing", table({}), 0, -1},
    };
    // The letter is the first whose running total is above r. With -10, 50, 60 the totals are -10,
    // 40, 100, so r = 40 passes B and gives C.
    for (const Case& c : cases) EXPECT_EQ(letterFor(Percentages(c.percentages), c.r), c.letter) << c.what;
}

TEST(Letters, TablesOfOneHundredAlwaysDrawAndShareTheValuesOfR) {
    const Table tables[] = {table({50, 50}), table({33.3f, 33.3f, 33.4f}), table({0.1f, 84.2f, 15.7f}),
                            table({10, 10, 10, 10, 10, 10, 10, 10, 10, 10}), table({20, 30, 50})};
    for (const Table& t : tables) {
        std::array<int, kLetterCount> share{};
        for (int r = 0; r < 100; ++r) {
            const int l = letterFor(Percentages(t), r);
            ASSERT_GE(l, 0) << "r=" << r;
            ++share[static_cast<size_t>(l)];
        }
        // Whole percentages get exactly their number of values of r.
        for (size_t j = 0; j < share.size(); ++j) {
            // Fractions are left out because they cannot be shared evenly: 33.3, 33.3, 33.4 have
            // totals 33.3, 66.6, 100 and get 34, 33 and 33 values.
            if (t[j] == static_cast<float>(static_cast<int>(t[j]))) {
                EXPECT_EQ(share[j], static_cast<int>(t[j])) << j;
            }
        }
    }
}

TEST(Letters, TirerDrawsTheKnownChainsAndCountsTheirLetters) {
    tarvel::Random r = freshGenerator();
    CL_Frequence half;
    half.Pcent[0] = 50;
    half.Pcent[1] = 50;
    char chain[kChainYears + 1] = "XXXXXXXXXX";
    LetterCounts counts;
    Tirer(chain, half, r, counts);
    EXPECT_EQ(std::string(chain), "ABBBABAAAA");
    // The generator goes on from where the first chain left it, and the same counts are added to,
    // so the sums below cover both chains.
    Tirer(chain, half, r, counts);
    EXPECT_EQ(std::string(chain), "BBBBBAABAA");
    EXPECT_EQ(counts.count[0], 6 + 4);
    EXPECT_EQ(counts.count[1], 4 + 6);
    EXPECT_EQ(counts.total(), 20);

    tarvel::Random again = freshGenerator();
    CL_Frequence thirds;
    thirds.Pcent[0] = 20;
    thirds.Pcent[1] = 30;
    thirds.Pcent[2] = 50;
    // The percents 30 82 90 56 17 again, now against the limits 20, 50 and 100, give B C C C A.
    Tirer(chain, thirds, again, counts);
    EXPECT_EQ(std::string(chain), "BCCCACABBA");
}

TEST(Letters, AYearWithoutLetterIsNAndCountsNothing) {
    tarvel::Random r = freshGenerator();  // r: 30 82 90 56 17 ...
    CL_Frequence low;
    low.Pcent[0] = 60;  // a table that is not complete: r 60 to 99 give no letter
    // Starts uninitialised, so the terminator checked below can only come from Tirer.
    char chain[kChainYears + 1];
    LetterCounts counts;
    Tirer(chain, low, r, counts);
    EXPECT_EQ(std::string(chain).substr(0, 5), "ANNAA");
    EXPECT_EQ(chain[kChainYears], '\0');
    EXPECT_EQ(counts.count[0], static_cast<int>(std::count(chain, chain + kChainYears, 'A')));
    EXPECT_EQ(counts.total(), counts.count[0]);
}

TEST(Letters, OnlyProbabilitiesAddingUpToZeroArePatched) {
    Table none{};
    EXPECT_TRUE(patchEmptyProbabilities(none));
    EXPECT_EQ(none, table({30, 30, 40}));
    // A total of 5 is far from 100 and still left alone; only a zero total brings in 30, 30, 40.
    Table some = table({0, 0, 5});
    EXPECT_FALSE(patchEmptyProbabilities(some));
    EXPECT_EQ(some, table({0, 0, 5}));
}

}  // namespace
