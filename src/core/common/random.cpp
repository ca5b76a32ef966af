/*
 * Derives a seed from the system clock and builds the shared generator on first call, so a run
 * that never reseeds repeats the same sequence.
 */
#include "common/random.h"

#include <chrono>

namespace tarvel {

void Random::seedFromClock() {
    using namespace std::chrono;
    auto now = system_clock::now().time_since_epoch();
    auto ms = duration_cast<milliseconds>(now).count() % (24LL * 3600 * 1000);
    seed(static_cast<uint32_t>(ms));
}

Random& programRandom() {
    static Random generator = [] {
        Random r;
        r.seed(1);
        return r;
    }();
    return generator;
}

}  // namespace tarvel
