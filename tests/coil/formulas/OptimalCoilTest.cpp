// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/formulas/OptimalCoil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <tuple>

#include "coil/arithmetic/Error.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/text/CoilReport.h"
#include "coil/wire/Copper.h"
#include "AllocationCounter.h"
#include "SearchOutcome.h"

namespace coil {
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Coil. Each number goes through PrintToString because a double streamed directly shows six
// significant digits by default, and coils that differ further down would look alike in a failure
// message.
void PrintTo(const Coil& c, std::ostream* os) {
    *os << testing::PrintToString(c.N) << " turns, D0 " << testing::PrintToString(c.D0) << ", d "
        << testing::PrintToString(c.d) << ", a " << testing::PrintToString(c.a) << ", L "
        << testing::PrintToString(c.L) << ", O " << testing::PrintToString(c.O);
}
}  // namespace coil

namespace {

using coil::Coil;
using coil::CoilSearchInput;
using coil::FindOptimalCoil;

using Outcome = SearchOutcome;

// The search's outcome, checked against the literal walk's.
Outcome Search(const CoilSearchInput& in) {
    // Both searches get the same input, and coil, callback count and error must agree exactly,
    // with no tolerance. The checks are EXPECT, since ASSERT cannot be used in a function that
    // returns a value. Callers then compare the returned outcome with fixed numbers, which also
    // catches a mistake that both searches share.
    const Outcome fast = RunSearch(FindOptimalCoil, in);
    const Outcome walk = RunSearch(coil::FindOptimalCoilByWalk, in);
    EXPECT_EQ(fast.coil, walk.coil) << "the fast search differs from the walk";
    EXPECT_EQ(fast.callbacks, walk.callbacks) << "the fast search differs from the walk";
    EXPECT_EQ(fast.error, walk.error) << "the fast search differs from the walk";
    return fast;
}

// The tie grid: candidates (N 4, D0 5) and (N 3, D0 9) need the same wire.
CoilSearchInput TieGrid() {
    CoilSearchInput in;
    // With d and a both 1 the winding is N mm deep, so the wire is pi * N * (D0 + N) / 1000
    // metres. N 4 on D0 5 gives 4 * 9 = 36 and N 3 on D0 9 gives 3 * 12 = 36, hence 0.1131 m for
    // both.
    in.N_min = 2, in.N_max = 10, in.N_step = 1;
    in.D0_min = 5, in.D0_max = 9, in.D0_step = 4;
    in.d = 1;
    in.a_min = 1, in.a_max = 1, in.a_step = 1;
    in.L_target = 0.0001;
    return in;
}

// One successful search: an empty expected value means that no coil qualifies, which is a result
// and not an error. The callbacks are the progress calls, one for each pair of D0 and a that the
// search gets through.
struct SearchCase {
    const char* name;
    CoilSearchInput in;
    std::optional<Coil> expected;
    long callbacks;
};
// Without this overload GoogleTest would dump the raw bytes of the parameter in its messages.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchTest, FindsTheCoilWithTheLeastWire) {
    const SearchCase& c = GetParam();
    const Outcome out = Search(c.in);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.coil, c.expected);
    EXPECT_EQ(out.callbacks, c.callbacks);
}

// Takes the input by value, so an edit changes a copy and the grid passed in stays as it was. This
// lets a whole case be written as one expression inside testing::Values.
template <class Edit>
CoilSearchInput With(CoilSearchInput in, Edit edit) {
    edit(in);
    return in;
}

// The members are N, D0, d, a, L and O in that order, and the tests compare them for exact
// equality. A change in the order of floating-point operations in the formulas can therefore fail
// these tests in the last digit.
const Coil kDefaultAnswer{114, 24, 0.8, 9, 0.4045401980205927, 11.498731766963218};
const Coil kTieAnswer{4, 5, 1, 1, 0.000124562946130797, 0.11309733552923255};

// The default grid has 296 values of D0 and 296 of a, so a full search makes 296 * 296 = 87616
// callbacks, whether or not a coil qualifies. Each pair offers one candidate, its first coil above
// the target. That is why a limit of 0.12 m leaves the tie grid without an answer: N 5 on D0 5
// would take 0.157 m, but N 4 has already ended that pair.
INSTANTIATE_TEST_SUITE_P(
    Grids, SearchTest,
    testing::Values(
        SearchCase{"DefaultGrid", {}, kDefaultAnswer, 87616},
        SearchCase{"WireOfAtLeast15m",
                   With({}, [](auto& in) { in.LimitLength = 15; }),
                   Coil{51, 90, 0.8, 9, 0.4174079145514492, 15.000979257185119}, 87616},
        SearchCase{"FirstCoilAlreadyExceedsTarget",
                   With({}, [](auto& in) { in.L_target = 0.0003; }), std::nullopt, 0},
        SearchCase{"NegativeLimitDropsEveryCandidate",
                   With({}, [](auto& in) { in.LimitLength = -1; }), std::nullopt, 87616},
        SearchCase{"NoPairReachesTheTarget",
                   With({}, [](auto& in) {
                       // D0 and a each take the values 5 and 6, which makes 4 pairs. All of them
                       // are reported although 20 turns never reach the target.
                       in.N_max = 20, in.D0_max = 6, in.a_max = 6;
                   }),
                   std::nullopt, 4},
        SearchCase{"EmptyDiameterAxis", With({}, [](auto& in) { in.D0_min = 6, in.D0_max = 5; }),
                   std::nullopt, 0},
        SearchCase{"EmptyTurnsAxisStillReportsEveryPair",
                   With({}, [](auto& in) {
                       // D0 and a each run from 5 to 7, so 9 pairs are reported even though none
                       // has a number of turns to try.
                       in.N_min = 10, in.N_max = 9, in.D0_max = 7, in.a_max = 7;
                   }),
                   std::nullopt, 9},
        SearchCase{"TieKeepsTheFirstCoil", TieGrid(), kTieAnswer, 2},
        SearchCase{"WireExactlyAsLongAsTheLimitQualifies",
                   With(TieGrid(), [](auto& in) { in.LimitLength = 0.11309733552923255; }),
                   kTieAnswer, 2},
        SearchCase{"LimitAboveEveryCandidate",
                   With(TieGrid(), [](auto& in) { in.LimitLength = 0.12; }), std::nullopt, 2},
        SearchCase{"CoilEqualToTheTargetIsNoCandidate",
                   With(TieGrid(),
                        [](auto& in) { in.L_target = coil::CalculateInductance(4, 5, 1, 1); }),
                   Coil{3, 9, 1, 1, 0.00013810888284846638, 0.11309733552923255}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is one representable double above the best wire, so the earlier answer misses it by
// the smallest possible amount. This pins both the comparison at the limit and the order of the
// candidates behind the winner.
TEST(FindOptimalCoil, NextCandidatesInWireLength) {
    // Just above the best wire, the runner-up of each search is chosen.
    Outcome out = Search(With({}, [](auto& in) { in.LimitLength = std::nextafter(11.498731766963218, 12); }));
    ASSERT_TRUE(out.coil);
    EXPECT_EQ((std::tuple{out.coil->N, out.coil->D0, out.coil->a}), (std::tuple{106.0, 27.0, 9.0}));
    EXPECT_NEAR(out.coil->O, 11.50138, 5e-6);

    out = Search(With({}, [](auto& in) { in.LimitLength = std::nextafter(15.000979257185119, 16); }));
    ASSERT_TRUE(out.coil);
    EXPECT_EQ((std::tuple{out.coil->N, out.coil->D0, out.coil->a}), (std::tuple{228.0, 17.0, 37.0}));
    EXPECT_NEAR(out.coil->O, 15.00168, 5e-6);
}

// The window stops a search by throwing from the progress callback.
TEST(FindOptimalCoil, ExceptionFromTheProgressEndsTheSearch) {
    struct Stop {};
    // Both functions have the same signature, so one loop covers them. The null third argument
    // means that no statistics are collected.
    for (const auto& find : {&coil::FindOptimalCoil, &coil::FindOptimalCoilByWalk}) {
        int calls = 0;
        // The 500th call throws, and the count must still be 500 afterwards: the search lets the
        // exception through and makes no further progress call.
        EXPECT_THROW(find(CoilSearchInput{}, [&] { if (++calls == 500) throw Stop{}; }, nullptr), Stop);
        EXPECT_EQ(calls, 500);
        // A new search straight after the interrupted one must give the usual answer, so nothing
        // may be left over from the search that was cut short.
        const std::optional<Coil> again = find(CoilSearchInput{}, [] {}, nullptr);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->N, 114);
    }
}

// Computing a value as min + i * step would round differently from adding the step again and
// again, and the exact comparison of D0 below would fail. The sum also decides the count:
// 10.950000000000014 + 0.05 lies just above 11, so there is no 21st value.
TEST(FindOptimalCoil, AxisValuesAccumulateByRepeatedAddition) {
    // D0 from 10 to 11 in steps of 0.05: 20 values, the last 10.950000000000014.
    // Only the last one reaches a target set just below its inductance.
    CoilSearchInput in;
    in.N_min = in.N_max = 100;
    in.D0_min = 10, in.D0_max = 11, in.D0_step = 0.05;
    in.a_min = in.a_max = 10;
    // The target belongs to D0 10.94, which lies between the last two values of the axis. The
    // value near 10.90 falls short of it and the one near 10.95 exceeds it.
    in.L_target = coil::CalculateInductance(100, 10.94, 0.8, 10);
    const Outcome out = Search(in);
    ASSERT_TRUE(out.coil) << out.error;
    EXPECT_EQ(out.coil->D0, 10.950000000000014);
    EXPECT_EQ(out.callbacks, 20);
}

// One search that must end in an error. The callbacks are those made before the error, so 0 means
// that the input was refused or faulted before the first pair was reported.
struct FailureCase {
    const char* name;
    CoilSearchInput in;
    const char* error;
    long callbacks;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SearchFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(SearchFailureTest, EndsTheSearchWithTheError) {
    const Outcome out = Search(GetParam().in);
    EXPECT_EQ(out.error, GetParam().error);
    EXPECT_EQ(out.callbacks, GetParam().callbacks);
}

// A first coil above the target ends a search early with no coil and no error, as in
// FirstCoilAlreadyExceedsTarget. A target this high rules that exit out, so the step checks are
// what decides the outcome.
constexpr double kHuge = 1e300;  // a target no coil of these grids reaches

// FaultMidWalkKeepsTheCallbacksMade has the single D0 5 and a from -1: the pair with a -1 is
// reported, then a 0 divides by zero, which leaves one callback. LengthStepTooSmallAtTheFarEnd
// starts at a 5, where a step of 1 still counts, yet it must be refused before any callback.
INSTANTIATE_TEST_SUITE_P(
    Grids, SearchFailureTest,
    testing::Values(
        FailureCase{"ZeroLengthFaultsInTheEarlyCheck", With({}, [](auto& in) { in.a_min = 0; }),
                    "Floating point division by zero", 0},
        FailureCase{"FaultMidWalkKeepsTheCallbacksMade",
                    With({}, [](auto& in) { in.D0_max = 5, in.a_min = -1, in.a_max = 1; }),
                    "Floating point division by zero", 1},
        FailureCase{"AxisBeyondDoubleOverflows",
                    With({}, [](auto& in) {
                        // 1.7e308 + 1e308 is beyond the largest double, about 1.798e308, so the
                        // axis has no second value. The case expects an error and not a search
                        // that goes on with infinity.
                        in.N_max = 20, in.a_min = 1.7e308, in.a_max = 1.79e308, in.a_step = 1e308;
                    }),
                    "Floating point overflow", 0},
        FailureCase{"ZeroTurnsStep", With({}, [](auto& in) { in.N_step = 0; }),
                    "N step must be greater than 0", 0},
        FailureCase{"NegativeDiameterStep", With({}, [](auto& in) { in.D0_step = -1; }),
                    "D0 step must be greater than 0", 0},
        FailureCase{"ZeroLengthStep", With({}, [](auto& in) { in.a_step = 0; }),
                    "a step must be greater than 0", 0},
        FailureCase{"TurnsStepTooSmallToCount",
                    With({}, [](auto& in) {
                        // Doubles near 1e17 are 16 apart, so adding 1 rounds back to the same
                        // value and a plain loop would never end.
                        in.N_min = 1e17, in.N_max = 2e17, in.L_target = kHuge;
                    }),
                    "N step is too small to change N", 0},
        FailureCase{"TurnsAxisStallsPartWay",
                    With({}, [](auto& in) {
                        // This start is 2^53 - 12. Twelve steps of 1 count, then 2^53 + 1 rounds
                        // back to 2^53 and the axis stalls. Testing the step at N_min alone would
                        // miss it.
                        in.N_min = 9007199254740980.0, in.N_max = 1e17, in.L_target = kHuge;
                    }),
                    "N step is too small to change N", 0},
        FailureCase{"DiameterStepTooSmallToCount",
                    With({}, [](auto& in) { in.D0_min = 1e17, in.D0_max = 2e17, in.L_target = kHuge; }),
                    "D0 step is too small to change D0", 0},
        FailureCase{"LengthStepTooSmallAtTheFarEnd",
                    With({}, [](auto& in) { in.a_max = 1e17, in.L_target = kHuge; }),
                    "a step is too small to change a", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The same N step of 0 is an error in ZeroTurnsStep. Here N_min is above N_max, the step is never
// taken, and the 2 * 2 pairs are reported as usual.
TEST(FindOptimalCoil, NonPositiveStepOfAnAxisWithoutValuesIsHarmless) {
    const Outcome out = Search(With({}, [](auto& in) {
        in.N_min = 10, in.N_max = 9, in.N_step = 0, in.D0_max = 6, in.a_max = 6;
    }));
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.coil, std::nullopt);
    EXPECT_EQ(out.callbacks, 4);
}

// Walks an axis as the search does, up to a cap; -1 when it stalls.
long SimulatedAxisLength(double min, double max, double step) {
    long count = 0;
    for (double v = min; v <= max; ++count) {
        // The next value is compared before it is taken, so a step that rounds away counts as a
        // stall even when v is already the last value up to max.
        const double next = v + step;
        if (next == v) {
            return -1;
        }
        v = next;
        // The cap returns -2 to keep an axis that is merely long apart from one that stalls.
        if (count > 10000) {
            return -2;
        }
    }
    return count;
}

// Ranges a few units in the last place wide, around the point where a step
// of 1 stops counting, with steps of a quarter, a half, one and two units in
// the last place: the refusal must match a real walk on every one.
TEST(FindOptimalCoil, RefusesExactlyTheAxesThatWouldNeverEnd) {
    // The fixed seed makes a run repeatable. The engine's sequence is set by the C++ standard, but
    // that of uniform_int_distribution is not, so another standard library may draw other axes.
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> offset(-6, 6);
    std::uniform_int_distribution<int> width(0, 8);
    std::uniform_int_distribution<int> stepPick(0, 4);
    int refused = 0;
    int finished = 0;
    for (int i = 0; i < 3000; ++i) {
        // Scales run from 2^-20 to 2^19. Multiplying by a power of two keeps the rounding pattern
        // around 2^53, so the same edge is tried at many magnitudes.
        const double scale = std::ldexp(1.0, static_cast<int>(rng() % 40) - 20);
        const double sign = rng() % 3 == 0 ? -1.0 : 1.0;
        const double centre = sign * 9007199254740992.0 * scale;  // 2^53, scaled
        const double min = centre + offset(rng) * scale;
        const double max = min + width(rng) * scale;
        // The step is 0.25 to 4 times the scale, and half of the time 1.5 times that. With a range
        // at most 8 scales wide, an axis that ends has few values and stays far below the cap of
        // 10000.
        const double step = std::ldexp(scale, stepPick(rng) - 2) * (rng() % 2 ? 1.0 : 1.5);
        const long expected = SimulatedAxisLength(min, max, step);
        ASSERT_NE(expected, -2);

        CoilSearchInput in;
        // With an empty N axis and a single D0, each value of a gives exactly one callback. The
        // callback count is thus the length of the a axis, which can be compared with the
        // simulated one.
        in.N_min = 1, in.N_max = 0;  // no turns: each pair ends at once
        in.D0_min = in.D0_max = 20;
        in.a_min = min, in.a_max = max, in.a_step = step;
        in.L_target = kHuge;
        const Outcome out = Search(in);
        const std::string where = "a from " + testing::PrintToString(min) + " to " +
                                  testing::PrintToString(max) + " step " +
                                  testing::PrintToString(step);
        if (expected < 0) {
            ASSERT_EQ(out.error, "a step is too small to change a") << where;
            ++refused;
        } else {
            ASSERT_EQ(out.error, "") << where;
            ASSERT_EQ(out.callbacks, expected) << where;
            ++finished;
        }
    }
    // These two checks guard the test itself: if the random axes nearly all fell on one side, the
    // loop would pass without testing the other outcome.
    EXPECT_GT(refused, 100);
    EXPECT_GT(finished, 100);
}

// The walk allocates nothing; the fast search indexes an N axis of exact
// steps and allocates nothing either, and tables any other N axis once per
// search, however many pairs the grid has.
TEST(FindOptimalCoil, LoopAllocatesNothing) {
    long callbacks = 0;
    // The callback is built here, outside Start and Stop, so that whatever its construction
    // allocates is not counted against the search.
    const coil::CoilSearchProgress progress = [&] { ++callbacks; };
    const auto allocations = [&](auto find, double D0_max, double N_step) {
        CoilSearchInput in;
        in.D0_max = D0_max;
        in.N_step = N_step;
        callbacks = 0;
        alloc_counter::Start();
        const std::optional<Coil> found = find(in, progress, nullptr);
        const long made = alloc_counter::Stop();
        EXPECT_TRUE(found);
        // D0 starts at 5, so it has D0_max - 4 values, each paired with 296 values of a. D0_max 6
        // gives 592 callbacks and D0_max 300 gives 87616.
        EXPECT_EQ(callbacks, static_cast<long>(D0_max - 4) * 296);
        return made;
    };
    EXPECT_EQ(allocations(coil::FindOptimalCoilByWalk, 40, 1), 0);
    EXPECT_EQ(allocations(FindOptimalCoil, 6, 1), 0);
    EXPECT_EQ(allocations(FindOptimalCoil, 300, 1), 0);
    // A step of 0.1 has no exact binary form, so this N axis needs the table. The count must be 1
    // for 2 values of D0 and for 296, which shows that the table is not rebuilt for each pair.
    EXPECT_EQ(allocations(FindOptimalCoil, 6, 0.1), 1);
    EXPECT_EQ(allocations(FindOptimalCoil, 300, 0.1), 1);
}

TEST(FindOptimalCoil, DefaultGridNeedsFarFewerEvaluationsThanTheWalk) {
    coil::CoilSearchStats fast, walk;
    const coil::CoilSearchProgress progress = [] {};
    EXPECT_EQ(FindOptimalCoil({}, progress, &fast), kDefaultAnswer);
    EXPECT_EQ(coil::FindOptimalCoilByWalk({}, progress, &walk), kDefaultAnswer);
    EXPECT_EQ(walk.inductanceEvaluations, 8907246);
    // The walk's count is fixed exactly, while the fast search only has to stay below a
    // twenty-fifth of it, at most 356289 evaluations. It may change its strategy within that
    // bound.
    EXPECT_LT(fast.inductanceEvaluations * 25, walk.inductanceEvaluations);
}

}  // namespace

namespace {

// Enamelled wire: the winding is reckoned with the outer diameter p, so the
// coil found is the one that bare wire of diameter p gives, and it keeps
// its copper diameter d beside p.
TEST(OuterDiameter, SizesTheWindingAsBareWireOfThatDiameterWould) {
    for (const double limit : {0.0, 15.0}) {
        CoilSearchInput enamelled;
        enamelled.p = 0.87;
        enamelled.LimitLength = limit;
        CoilSearchInput bare = enamelled;
        bare.d = 0.87;
        // A p of 0 means that no outer diameter is given. It is accepted although it is below d,
        // unlike the values in BelowTheCopperIsRefused.
        bare.p = 0;
        const Outcome withP = Search(enamelled);
        const Outcome asBare = Search(bare);
        ASSERT_TRUE(withP.coil && asBare.coil);
        Coil expected = *asBare.coil;
        expected.d = 0.8;
        expected.p = 0.87;
        EXPECT_EQ(*withP.coil, expected) << "limit " << limit;
        EXPECT_EQ(withP.callbacks, asBare.callbacks);
        // Guards against a search that ignores p in its winding: its number of turns would then be
        // that of the default grid.
        EXPECT_NE(withP.coil->N, Search(CoilSearchInput{}).coil->N) << "p made no difference";
    }
}

// The coil found carries p 0.8 from the input, so the expected coil needs it too, although the
// winding is the same as without p.
TEST(OuterDiameter, EqualToTheCopperGivesThePlainSearch) {
    CoilSearchInput in;
    in.p = in.d;
    const Outcome sized = Search(in);
    ASSERT_TRUE(sized.coil);
    Coil expected{114, 24, 0.8, 9, 0.4045401980205927, 11.498731766963218};
    expected.p = 0.8;
    EXPECT_EQ(*sized.coil, expected);
}

TEST(OuterDiameter, BelowTheCopperIsRefused) {
    // NaN makes every ordered comparison false, so a check written only as p < d would let it
    // through.
    for (const double p : {0.79, -1.0, std::nan("")}) {
        CoilSearchInput in;
        in.p = p;
        EXPECT_EQ(Search(in).error, "the outer diameter must be at least d (the copper diameter)") << p;
        EXPECT_EQ(Search(in).callbacks, 0);
    }
}

}  // namespace

namespace {

// The default grid's answer (N 114, D0 24, a 9) has an outer diameter of
// 40.2 mm and 0.3944 ohm of copper at 20 °C. Limits below them choose
// another coil; the stats say why candidates were dropped.
TEST(Limits, ChooseTheLeastWireWithinThem) {
    CoilSearchInput in;
    in.maxOuterDiameter = 40;
    coil::CoilSearchStats stats;
    // Search takes no statistics, so the search runs directly here, and the comparison with Search
    // further down brings in the walk.
    const Outcome narrow = RunSearch(FindOptimalCoil, in, &stats);
    ASSERT_TRUE(narrow.coil);
    const Coil& c = *narrow.coil;
    // The winding lies on both sides of the former, so its depth counts twice. The default answer
    // is 24 + 2 * 8.107 = 40.21 mm wide and just misses the limit.
    EXPECT_LE(c.D0 + 2 * coil::CalculateWindingDepth(c.N, c.d, c.a), 40);
    EXPECT_GT(c.O, 11.498731766963218);
    EXPECT_GT(stats.tooWide, 0);
    EXPECT_EQ(narrow, Search(in));

    in.maxOuterDiameter = 0;
    // With one wire size the resistance grows with the length. 0.3944 ohm on 11.50 m means that
    // 0.35 ohm allows about 10.2 m, less than the shortest candidate needs.
    in.maxResistance = 0.35;
    const Outcome light = Search(in);
    EXPECT_FALSE(light.coil) << "with one wire size the least wire is the least resistance";
    EXPECT_EQ(light.callbacks, 87616);
}

TEST(Limits, StatsCoverEveryCandidateWhenNoCoilIsFound) {
    CoilSearchInput in;
    in.maxOuterDiameter = 4;  // below the thinnest former
    coil::CoilSearchStats stats;
    EXPECT_FALSE(RunSearch(FindOptimalCoil, in, &stats).coil);
    // Of the 87616 pairs, 530 have no candidate because no number of turns on the axis brings them
    // above the target.
    EXPECT_EQ(stats.candidates, 87086);  // every pair's candidate, as the walk meets them
    EXPECT_EQ(stats.tooWide, stats.candidates);

    in.maxOuterDiameter = 0;
    in.LimitLength = 1e6;
    coil::CoilSearchStats walked;
    // The same stats object is used again. The equality of tooShort and candidates below holds
    // only if a search starts its counts afresh and does not add to the 87086 candidates of the
    // first run.
    EXPECT_FALSE(RunSearch(FindOptimalCoil, in, &stats).coil);
    EXPECT_FALSE(RunSearch(coil::FindOptimalCoilByWalk, in, &walked).coil);
    EXPECT_EQ(stats.tooShort, stats.candidates);
    EXPECT_EQ(stats.longestTooShort, walked.longestTooShort);
    EXPECT_GT(stats.longestTooShort, 11.498731766963218);  // more than the default answer's wire
}

// The resistance limit skips the pairs whose every candidate needs more
// wire than it allows, as the kept coil's wire does.
TEST(Limits, ResistanceSkipsHopelessPairs) {
    CoilSearchInput in;
    in.maxResistance = 0.35;
    coil::CoilSearchStats stats;
    EXPECT_EQ(RunSearch(FindOptimalCoil, in, &stats).callbacks, 87616);
    // More than 80000 of the 87616 pairs must be skipped, yet each of them still makes its
    // callback, so the progress does not depend on the shortcut.
    EXPECT_GT(stats.skippedPairs, 80000);
}

TEST(Limits, BadOnesAreRefused) {
    CoilSearchInput in;
    in.maxResistance = -1;
    EXPECT_EQ(Search(in).error, "a limit on the outer diameter, the resistance or the weight must not be negative");
    // The resistance limit returns to a valid value, so that the temperature is the only thing
    // left to refuse.
    in.maxResistance = 1;
    in.temperature = 400;
    EXPECT_EQ(Search(in).error, "Copper temperature must be between -100 and 250 °C");
    in.temperature = std::nan("");
    EXPECT_EQ(Search(in).error, "Copper temperature must be between -100 and 250 °C");
}

}  // namespace
