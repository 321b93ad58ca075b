// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/formulas/ProgressScale.h"

#include <gtest/gtest.h>

#include <string>

#include "coil/arithmetic/Error.h"

namespace {

// The two ranges with their steps, and the scale expected from them: maximum is the length of the
// progress bar, and pairsPerStep is how many pairs one step of the bar stands for.
struct ScaleCase {
    const char* name;
    double D0_min, D0_max, D0_step, a_min, a_max, a_step;
    std::int64_t maximum, pairsPerStep;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScaleProgressTest : public testing::TestWithParam<ScaleCase> {};

// The bar counts steps and not values: the default ranges give 295 * 295 = 87025, while a search
// over that grid makes 296 * 296 = 87616 callbacks.
TEST_P(ScaleProgressTest, CountsStepsOfBothRanges) {
    const ScaleCase& c = GetParam();
    const coil::ProgressScale scale = coil::ScaleProgress(c.D0_min, c.D0_max, c.D0_step, c.a_min, c.a_max, c.a_step);
    EXPECT_EQ(scale.maximum, c.maximum);
    EXPECT_EQ(scale.pairsPerStep, c.pairsPerStep);
}

// Each range is divided by its step and rounded, with halves going to the even number: 2.5 becomes
// 2 and 3.5 becomes 4. A negative product becomes -1, whatever its size. A product beyond
// 2147483647 is spread over coarser steps: 1e10 pairs need 5 to a step, which leaves 2000000000.
INSTANTIATE_TEST_SUITE_P(
    Grids, ScaleProgressTest,
    testing::Values(ScaleCase{"DefaultGrid", 5, 300, 1, 5, 300, 1, 87025, 1},
                    ScaleCase{"HalfStepRoundsToEven", 5, 10, 2, 5, 300, 1, 2 * 295, 1},
                    ScaleCase{"ThreeAndAHalfRoundsUp", 5, 12, 2, 5, 300, 1, 4 * 295, 1},
                    ScaleCase{"OneValueRangeCountsNoStep", 5, 5, 1, 5, 300, 1, 0, 1},
                    ScaleCase{"BackwardsAgainstForwardsIsNegative", 5, 4, 1, 5, 300, 1, -1, 1},
                    ScaleCase{"BothBackwardsIsPositive", 5, 4, 1, 300, 5, 1, 295, 1},
                    ScaleCase{"NegativeStepAgainstNoStepsIsZero", 5, 4, 1, 5, 5, 1, 0, 1},
                    ScaleCase{"LargestThatFits32Bits", 0, 2147483647, 1, 0, 1, 1, 2147483647, 1},
                    ScaleCase{"BeyondThirtyTwoBitsInCoarserSteps", 0, 100000, 1, 0, 100000, 1, 2000000000, 5},
                    ScaleCase{"BeyondSixtyFourBitsFillsTheRange", 0, 4e18, 1, 0, 4e18, 1, 2147483647,
                              INT64_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScaleProgress, RefusesStepCountsItCannotForm) {
    struct Refusal {
        double D0_max, D0_step;
        const char* message;
    };
    // 295 / 0 is a division by zero, 0 / 0 is an invalid operation, and 1e30 steps do not fit a
    // 64-bit integer.
    for (const Refusal& r : {Refusal{300, 0, "Floating point division by zero"},
                             Refusal{5, 0, "Invalid floating point operation"},
                             Refusal{1e30, 1, "Invalid floating point operation"}}) {
        try {
            coil::ScaleProgress(5, r.D0_max, r.D0_step, 5, 300, 1);
            ADD_FAILURE() << "D0_max " << r.D0_max << ", D0_step " << r.D0_step << " was scaled";
        } catch (const coil::Error& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
    }
}

}  // namespace

namespace {

// The time left appears once the pace is known, in the unit that keeps it
// below 100.
TEST(ProgressText, ShowsThePercentAndTheTimeLeft) {
    // The time left is seconds * (total - done) / done: 25 of 100 after 4 s leaves 4 * 75 / 25 =
    // 12 s. It is rounded up, so 148.5 s, or 2.475 min, reads 3 min, while the percentage is cut
    // off, so 99.9 reads 99. Done may exceed total, and the text then stays at 100 %.
    const struct {
        double done, total, seconds;
        const char* text;
    } cases[] = {
        {0, 0, 5, "0 %"},                          // nothing to count yet
        {37, 100, 0.5, "37 %"},                    // under a second: no pace yet
        {0.5, 100, 30, "0 %"},                     // under 1 %: no pace yet
        {25, 100, 4, "25 % · about 12 s left"},
        {1, 100, 1.5, "1 % · about 3 min left"},   // 148.5 s: minutes from 100 s on
        {10, 100, 1000, "10 % · about 3 h left"},   // 9000 s is 150 min
        {999, 1000, 10, "99 % · about 1 s left"},
        {120, 100, 10, "100 %"},                   // a bar filled before the search ends
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coil::ProgressText(c.done, c.total, c.seconds), c.text) << c.done << " of " << c.total;
    }
}

}  // namespace
