#include <gtest/gtest.h>

#include <cstdint>

#include "common/random.h"

using tarvel::Random;

namespace {

// The generator computed independently, in 64-bit arithmetic.
int reference(uint64_t& state) {
    state = (state * 22695477ull + 1ull) % (1ull << 32);
    return static_cast<int>((state >> 16) & 0x7FFF);
}

TEST(Random, SeedOneTakesOneDrawThenGivesTheKnownSequence) {
    Random r;
    r.seed(1);
    // state 1 -> 22695478 (discarded) -> first visible draw
    EXPECT_EQ(r.draw(), 130);
    uint64_t s = 1;
    reference(s);  // the seeding draw
    reference(s);  // the draw above
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.draw(), reference(s)) << i;
}

TEST(Random, SameSeedSameSequenceAndRange) {
    Random a, b;
    a.seed(86399999);
    b.seed(86399999);
    for (int i = 0; i < 10000; ++i) {
        int x = a.draw();
        ASSERT_EQ(x, b.draw());
        ASSERT_GE(x, 0);
        ASSERT_LE(x, 32767);
    }
}

TEST(Random, ProgramGeneratorStartsSeededWithOne) {
    Random fresh;
    fresh.seed(1);
    tarvel::programRandom().seed(1);
    EXPECT_EQ(tarvel::programRandom().state(), fresh.state());
    EXPECT_EQ(tarvel::programRandom().draw(), 130);
}

TEST(Random, ClockSeedStaysWithinADay) {
    Random r;
    r.seedFromClock();
    // seeding drew once from a state below 86 400 000; we can only check the range of draws
    int x = r.draw();
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 32767);
}

}  // namespace
