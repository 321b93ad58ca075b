// SPDX-License-Identifier: GPL-3.0-or-later
// The fast search against the literal walk on seeded random grids: the same
// coil, the same callbacks, the same error, bit for bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>

#include "coil/arithmetic/Error.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/wire/Copper.h"
#include "SearchOutcome.h"

namespace {

using coil::CoilSearchInput;

std::string Describe(const CoilSearchInput& in) {
    const auto p = [](double v) { return testing::PrintToString(v); };
    return "N " + p(in.N_min) + ":" + p(in.N_max) + ":" + p(in.N_step) + ", D0 " + p(in.D0_min) + ":" +
           p(in.D0_max) + ":" + p(in.D0_step) + ", d " + p(in.d) + ", a " + p(in.a_min) + ":" + p(in.a_max) +
           ":" + p(in.a_step) + ", L " + p(in.L_target) + ", limit " + p(in.LimitLength);
}

// Small grids of many shapes: whole and fractional steps, magnitudes from
// tiny to the overflow range, no wire thickness, limits, targets equal to a
// coil's computed inductance or met at N_min, and values of 0 or less that
// the fast search must leave to the walk.
class GridMaker {
public:
    explicit GridMaker(unsigned seed) : rng_(seed) {}

    CoilSearchInput Make() {
        CoilSearchInput in;
        const double scale = Pick({1.0, 1.0, 1.0, 1.0, 1e-3, 1e3, 1e-40, 1e40, 1e150});
        const double step = Pick({1.0, 1.0, 0.5, 0.25, 0.1, 0.3, 0.37, 2.0, 7.0});
        in.N_step = step * Uniform(0.5, 1.5) * (Chance(0.5) ? 1 : scale);
        if (Chance(0.5)) {
            in.N_step = std::round(in.N_step) + 1;  // whole steps
        }
        in.N_min = Chance(0.05) ? Pick({0.0, -3.0, -0.5}) : Uniform(0.1, 60) * scale;
        in.N_max = in.N_min + in.N_step * Uniform(-2, 250);
        in.D0_step = Pick({1.0, 0.5, 0.25, 3.0, 0.1}) * Uniform(0.5, 2);
        in.D0_min = Chance(0.05) ? Pick({0.0, -2.0}) : Uniform(0.5, 80) * Pick({1.0, 1.0, scale});
        in.D0_max = in.D0_min + in.D0_step * Uniform(-1, 8);
        in.a_step = Pick({1.0, 0.5, 0.25, 3.0, 0.1}) * Uniform(0.5, 2);
        in.a_min = Chance(0.05) ? Pick({0.0, -1.0, -4.0}) : Uniform(0.5, 80) * Pick({1.0, 1.0, scale});
        in.a_max = in.a_min + in.a_step * Uniform(-1, 8);
        in.d = Chance(0.1) ? 0.0 : Chance(0.03) ? -0.5 : Uniform(0.05, 3) * Pick({1.0, 1.0, 1e-3, 1e3});
        in.LimitLength = Chance(0.7) ? 0.0 : Chance(0.1) ? -1.0 : 0.0;
        in.L_target = Target(in);
        if (in.LimitLength == 0 && Chance(0.3)) {
            in.LimitLength = Uniform(0.2, 1.5) * Wire(in);
        }
        return in;
    }

private:
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    double Pick(std::initializer_list<double> values) {
        return values.begin()[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(rng_)];
    }

    // A point inside the grid (or its first point), its coordinates made by
    // the axes' own repeated additions.
    struct Point {
        double N, D0, a;
    };
    Point SomePoint(const CoilSearchInput& in) {
        const auto along = [&](double v, double max, double step) {
            for (int k = std::uniform_int_distribution<int>(0, 20)(rng_); k > 0 && v + step <= max; --k) {
                v += step;
            }
            return v;
        };
        return {along(in.N_min, in.N_max, in.N_step), along(in.D0_min, in.D0_max, in.D0_step),
                along(in.a_min, in.a_max, in.a_step)};
    }

    double InductanceAt(const CoilSearchInput& in, const Point& p) {
        try {
            return coil::CalculateInductance(p.N, p.D0, in.d, p.a);
        } catch (const coil::Error&) {
            return 1;
        }
    }

    double Wire(const CoilSearchInput& in) {
        const Point p = SomePoint(in);
        try {
            return coil::CalculateWireLength(p.N, p.D0, in.d, p.a);
        } catch (const coil::Error&) {
            return 1;
        }
    }

    double Target(const CoilSearchInput& in) {
        const double at = InductanceAt(in, SomePoint(in));
        switch (std::uniform_int_distribution<int>(0, 5)(rng_)) {
            case 0:
                return at;  // exactly some coil's computed inductance
            case 1:  // just above the first coil: later pairs meet it at N_min
                return std::nextafter(InductanceAt(in, {in.N_min, in.D0_min, in.a_min}), INFINITY);
            case 2:
                return std::nextafter(at, 0.0);
            case 3:
                return at * Uniform(1, 50);
            default:
                return at * Uniform(0.5, 1);
        }
    }

    std::mt19937 rng_;
};

TEST(FastSearch, EqualsTheWalkOnRandomGrids) {
    GridMaker maker(20261215);
    int found = 0, failed = 0, none = 0, shortened = 0;
    for (int i = 0; i < 10000; ++i) {
        const CoilSearchInput in = maker.Make();
        coil::CoilSearchStats walkStats, fastStats;
        const SearchOutcome walk = RunSearch(coil::FindOptimalCoilByWalk, in, &walkStats);
        const SearchOutcome fast = RunSearch(coil::FindOptimalCoil, in, &fastStats);
        ASSERT_EQ(fast, walk) << "grid " << i << ": " << Describe(in) << "\n walk: "
                              << testing::PrintToString(walk.coil) << " " << walk.callbacks << " '" << walk.error
                              << "'\n fast: " << testing::PrintToString(fast.coil) << " " << fast.callbacks
                              << " '" << fast.error << "'";
        // Batched, the same search reports as many pairs, except that an
        // error may cut off a batch not yet reported.
        const SearchOutcome batched = RunBatchedSearch(in);
        ASSERT_EQ(batched.coil, fast.coil) << "grid " << i << ": " << Describe(in);
        ASSERT_EQ(batched.error, fast.error) << "grid " << i << ": " << Describe(in);
        if (fast.error.empty()) {
            ASSERT_EQ(batched.callbacks, fast.callbacks) << "grid " << i << ": " << Describe(in);
        }
        (walk.coil ? found : !walk.error.empty() ? failed : none) += 1;
        shortened += fastStats.inductanceEvaluations < walkStats.inductanceEvaluations;
    }
    // The grids cover all three endings, and many take the fast road.
    EXPECT_GT(shortened, 2500);
    EXPECT_GT(found, 3000);
    EXPECT_GT(failed, 100);
    EXPECT_GT(none, 1000);
}

// Grids of realistic coils, large enough that the wire bound rules out
// whole runs of pairs: targets equal to (or next to) a coil's computed
// inductance, lengths to reach that reject the shortest coils, the best
// coil anywhere in the walk, no wire thickness, all candidates dropped.
CoilSearchInput StrainGrid(std::mt19937& rng) {
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const auto pick = [&](std::initializer_list<double> values) {
        return values.begin()[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(rng)];
    };
    CoilSearchInput in;
    in.N_step = pick({1, 0.5, 0.37, 2});
    in.N_min = uniform(1, 20);
    in.N_max = in.N_min + in.N_step * uniform(20, 200);
    in.D0_step = pick({1, 0.5, 0.25, 2.5});
    in.D0_min = uniform(1, 40);
    in.D0_max = in.D0_min + in.D0_step * uniform(5, 30);
    in.a_step = pick({1, 0.5, 0.25, 2.5});
    in.a_min = uniform(1, 40);
    in.a_max = in.a_min + in.a_step * uniform(5, 30);
    in.d = pick({0, 0.1, 0.5, 0.8, 1.5});
    // Some coil of the grid, by the axes' own additions.
    const auto along = [&](double v, double max, double step) {
        for (int k = std::uniform_int_distribution<int>(0, 40)(rng); k > 0 && v + step <= max; --k) {
            v += step;
        }
        return v;
    };
    const double N = along(in.N_min, in.N_max, in.N_step);
    const double D0 = along(in.D0_min, in.D0_max, in.D0_step);
    const double a = along(in.a_min, in.a_max, in.a_step);
    const double L = coil::CalculateInductance(N, D0, in.d, a);
    in.L_target = pick({0, 1, 2}) == 0 ? L : pick({0, 1}) == 0 ? std::nextafter(L, 0.0) : L * uniform(0.3, 1.2);
    const double O = coil::CalculateWireLength(N, D0, in.d, a);
    in.LimitLength = pick({0, 0, 0, 1, 1, 2}) == 1 ? O * uniform(0.8, 1.5) : pick({0, 1}) == 0 ? 0.0 : -1.0;
    return in;
}

TEST(FastSearch, SkipsOnlyPairsThatCannotWin) {
    std::mt19937 rng(20261216);
    std::int64_t pairs = 0, skipped = 0;
    for (int i = 0; i < 300; ++i) {
        const CoilSearchInput in = StrainGrid(rng);
        coil::CoilSearchStats stats;
        const SearchOutcome walk = RunSearch(coil::FindOptimalCoilByWalk, in);
        const SearchOutcome fast = RunSearch(coil::FindOptimalCoil, in, &stats);
        ASSERT_EQ(fast, walk) << "grid " << i << ": " << Describe(in) << "\n walk: "
                              << testing::PrintToString(walk.coil) << "\n fast: " << testing::PrintToString(fast.coil);
        const SearchOutcome batched = RunBatchedSearch(in);
        ASSERT_EQ(batched, fast) << "grid " << i << ": " << Describe(in);
        pairs += walk.callbacks;
        skipped += stats.skippedPairs;
    }
    // Most pairs of such grids cannot win, and are not scanned.
    EXPECT_GT(skipped, pairs / 2);
}

}  // namespace

namespace {

// Limits on the outer diameter and the resistance drop candidates as the
// length limit does: the fast search still equals the walk, coil, callbacks
// and error; when nothing is kept without a resistance limit (which lets the
// fast search skip hopeless pairs) both met the same candidates.
TEST(FastSearch, EqualsTheWalkWithLimits) {
    std::mt19937 rng(20261217);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int kept = 0, excluded = 0;
    for (int i = 0; i < 1000; ++i) {
        CoilSearchInput in = StrainGrid(rng);
        if (in.d == 0) {
            in.d = 0.8;  // the resistance of no copper is no measure
        }
        // Limits near the unconstrained answer's measures, so that they bite.
        const SearchOutcome free = RunSearch(coil::FindOptimalCoil, in);
        const coil::Coil* c = free.coil ? &*free.coil : nullptr;
        const double outer = c ? c->D0 + 2 * coil::CalculateWindingDepth(c->N, c->d, c->a) : 50;
        const double R = c ? coil::CopperResistance(c->O, c->d, 20) : 1;
        in.maxOuterDiameter = uniform(0, 1) < 0.6 ? outer * uniform(0.7, 1.3) : 0;
        in.maxResistance = uniform(0, 1) < 0.6 ? R * uniform(0.7, 1.3) : 0;
        in.temperature = uniform(-20, 120);
        coil::CoilSearchStats walkStats, fastStats;
        const SearchOutcome walk = RunSearch(coil::FindOptimalCoilByWalk, in, &walkStats);
        const SearchOutcome fast = RunSearch(coil::FindOptimalCoil, in, &fastStats);
        ASSERT_EQ(fast, walk) << "grid " << i << ": " << Describe(in) << ", outer " << in.maxOuterDiameter
                              << ", R " << in.maxResistance;
        if (fast.coil) {
            ++kept;
            const coil::Coil& k = *fast.coil;
            EXPECT_TRUE(in.maxOuterDiameter == 0 ||
                        k.D0 + 2 * coil::CalculateWindingDepth(k.N, k.d, k.a) <= in.maxOuterDiameter);
            EXPECT_TRUE(in.maxResistance == 0 || coil::CopperResistance(k.O, k.d, in.temperature) <= in.maxResistance);
        } else if (fast.error.empty() && in.LimitLength >= 0) {
            excluded += walkStats.tooWide + walkStats.tooResistive > 0;
            if (in.maxResistance != 0) {
                continue;  // the fast search skipped hopeless pairs: it met fewer candidates
            }
            EXPECT_EQ(fastStats.candidates, walkStats.candidates);
            EXPECT_EQ(fastStats.tooShort, walkStats.tooShort);
            EXPECT_EQ(fastStats.tooWide, walkStats.tooWide);
            EXPECT_EQ(fastStats.tooResistive, walkStats.tooResistive);
            EXPECT_EQ(fastStats.leastOuterDiameter, walkStats.leastOuterDiameter);
        }
    }
    EXPECT_GT(kept, 150);
    EXPECT_GT(excluded, 50);
}

}  // namespace

namespace {

// Near ties, where the double values that decide most questions cannot: for
// coils spread over realistic grids, a target equal to the coil's computed
// inductance and one unit in the last place either side of it, and a wire
// length to reach equal to a candidate's computed wire and one unit either
// side; each on the few pairs around the coil. The walk decides all of them
// with the specified evaluation; the fast search must agree.
TEST(FastSearch, NearTiesDecideAsTheWalk) {
    std::mt19937 rng(20261218);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int ties = 0;
    for (int i = 0; i < 400; ++i) {
        CoilSearchInput in;
        in.N_min = std::round(uniform(1, 20));
        in.N_max = in.N_min + 400;
        in.N_step = uniform(0, 1) < 0.5 ? 1 : 0.5;
        in.D0_min = std::round(uniform(3, 80) * 4) / 4;
        in.D0_step = 0.25;
        in.D0_max = in.D0_min + 0.5;
        in.a_min = std::round(uniform(3, 80) * 4) / 4;
        in.a_step = 0.25;
        in.a_max = in.a_min + 0.5;
        in.d = uniform(0.1, 2);
        const double N = in.N_min + in.N_step * std::round(uniform(1, 300));
        const double D0 = in.D0_min + 0.25;
        const double a = in.a_min + 0.25;
        const double L = coil::CalculateInductance(N, D0, in.d, a);
        const double O = coil::CalculateWireLength(N, D0, in.d, a);
        for (const double target : {L, std::nextafter(L, 0.0), std::nextafter(L, INFINITY)}) {
            in.L_target = target;
            in.LimitLength = 0;
            for (const double length : {0.0, O, std::nextafter(O, 0.0), std::nextafter(O, INFINITY)}) {
                in.LimitLength = length;
                const SearchOutcome walk = RunSearch(coil::FindOptimalCoilByWalk, in);
                const SearchOutcome fast = RunSearch(coil::FindOptimalCoil, in);
                ASSERT_EQ(fast, walk) << "grid " << i << ": " << Describe(in) << "\n walk: "
                                      << testing::PrintToString(walk.coil)
                                      << "\n fast: " << testing::PrintToString(fast.coil);
                ties += walk.coil.has_value();
            }
        }
    }
    EXPECT_GT(ties, 2000);
}

}  // namespace

namespace {

// Reported in batches, a run of pairs that cannot win costs one report: a
// grid of 2.96e11 pairs, nearly all beyond the coil found, is counted
// exactly (the rows counted, not walked) and ends at once.
TEST(FastSearch, BatchesCountHopelessRowsWithoutWalkingThem) {
    CoilSearchInput in;  // the default grid, D0 up to 1e9
    in.D0_min = 1;
    in.D0_max = 1e9;
    coil::CoilSearchStats stats;
    const SearchOutcome batched = RunBatchedSearch(in, &stats);
    ASSERT_TRUE(batched.coil);
    EXPECT_EQ(batched.coil->N, 114);
    EXPECT_EQ(batched.callbacks, std::int64_t{1'000'000'000} * 296);
    EXPECT_GT(stats.skippedPairs, batched.callbacks - 100'000);

    // Steps that are no binary fractions: the rows are walked, and counted
    // as the walk counts them.
    in.D0_min = 0.1;
    in.D0_max = 300;
    in.D0_step = 0.1;
    const SearchOutcome walked = RunBatchedSearch(in);
    EXPECT_EQ(walked, RunSearch(coil::FindOptimalCoil, in));
}

}  // namespace

namespace {

// Two pairs whose candidates need the same wire in exact arithmetic: 4 turns
// on D0 and 3 turns on D0' = (4 D0 + 7) / 3 (d = a = 1 mm), as in 4 (D0 + 4)
// = 3 (D0' + 3). Computed, their wire lengths come out equal or a unit or
// two in the last place apart, either way round: the fast search must keep
// the same one as the walk (the first, unless the second is shorter).
TEST(FastSearch, CandidatesWithTheSameWireDecideAsTheWalk) {
    int equal = 0, apart = 0;
    for (int k = 0; k < 200; ++k) {
        CoilSearchInput in;
        in.N_min = 2, in.N_max = 10, in.N_step = 1;
        in.D0_min = 5 + 0.01 * k;
        in.D0_step = (4 * in.D0_min + 7) / 3 - in.D0_min;
        in.D0_max = in.D0_min + in.D0_step;
        in.d = 1;
        in.a_min = 1, in.a_max = 1, in.a_step = 1;
        in.L_target = 0.0001;
        const double first = coil::CalculateWireLength(4, in.D0_min, 1, 1);
        const double second = coil::CalculateWireLength(3, in.D0_min + in.D0_step, 1, 1);
        (first == second ? equal : apart) += 1;
        const SearchOutcome walk = RunSearch(coil::FindOptimalCoilByWalk, in);
        ASSERT_TRUE(walk.coil) << Describe(in);
        ASSERT_EQ(RunSearch(coil::FindOptimalCoil, in), walk) << Describe(in);
    }
    EXPECT_GT(equal, 10);
    EXPECT_GT(apart, 10);
}

}  // namespace
