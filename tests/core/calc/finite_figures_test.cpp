#include <gtest/gtest.h>

#include <cfloat>

#include "calc/finite_figures.h"

namespace {

using tarvel::calc::FigureWatch;

// An operation that makes a figure that is no number out of numbers: each is seen by
// the watch it happens in, and by every watch around it.
TEST(FigureWatch, SeesWhatMakesNoNumberWithinItAndHidesNothingFromTheWatchAround) {
    struct Case {
        const char* name;
        float (*operation)();
    };
    static volatile float big = FLT_MAX, zero = 0.0f, one = 1.0f;
    const Case cases[] = {
        {"overflow", [] { return big * 10.0f; }},
        {"division by zero", [] { return one / zero; }},
        {"no result", [] { return (big * 10.0f) - (big * 10.0f); }},
        {"a double too large for a float", [] { return static_cast<float>(static_cast<double>(big) * 4.0); }},
    };
    for (const Case& c : cases) {
        FigureWatch outer;
        volatile float sound = one + one;
        (void)sound;
        EXPECT_FALSE(outer.mayHaveOverflowed()) << c.name;
        {
            FigureWatch inner;
            volatile float made = c.operation();
            (void)made;
            EXPECT_TRUE(inner.mayHaveOverflowed()) << c.name;
        }
        EXPECT_TRUE(outer.mayHaveOverflowed()) << c.name;
        {
            // What happened before a watch is not its own, and is still there after it.
            FigureWatch later;
            EXPECT_FALSE(later.mayHaveOverflowed()) << c.name;
        }
        EXPECT_TRUE(outer.mayHaveOverflowed()) << c.name;
    }
}

}  // namespace
