#pragma once

#include <cstdint>

namespace tarvel {

// The program's one pseudo-random generator: a linear congruential generator
// whose sequence is the same on every platform, so that a seeded run of draws
// can be repeated.
class Random {
public:
    static constexpr uint32_t kMultiplier = 22695477u;

    // Next integer from 0 to 32767.
    int draw() {
        state_ = state_ * kMultiplier + 1u;  // modulo 2^32 by unsigned wrap-around
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

    // Sets the state, then makes one draw and discards it.
    void seed(uint32_t s) {
        state_ = s;
        draw();
    }

    // Seeds with the time of day (UTC) in milliseconds, 0 to 86 399 999.
    void seedFromClock();

    uint32_t state() const { return state_; }

private:
    uint32_t state_ = 1;
};

// The program-wide generator, seeded with 1 at its first use.
Random& programRandom();

}  // namespace tarvel
