// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/WoundSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/Pi.h"
#include "coil/formulas/ProgressScale.h"
#include "coil/text/FrequencyReport.h"
#include "coil/winding/AcResistance.h"
#include "coil/winding/SelfCapacitance.h"
#include "coil/winding/TurnByTurn.h"
#include "coil/wire/Copper.h"

#include "PairByPair.h"

namespace {

using coil::CoilSearchInput;
using coil::WindingStyle;
using coil::WoundOptimum;
using coil::WoundWire;

constexpr WindingStyle kLayered = WindingStyle::Layered;
constexpr WindingStyle kOrthocyclic = WindingStyle::Orthocyclic;

struct Plain {
    std::int64_t N;
    double D0, a, L, O;
    double R_at = 0, Q_at = 0;
};

// The search as it is defined, in the plainest way: every pair of the grid,
// every whole N from ⌈N_min⌉ up, each inductance by the sum over every pair
// of turns, each wire turn by turn; with a frequency, every candidate's loss
// there solved and the least (then the least wire, then the first met) kept;
// or, by Q, the highest Q there with L at the frequency and the winding's
// self-capacitance. Bare wire (no outer diameter above d) winds one layer
// with its turns apart: fewer turns than fill the layer, else none.
std::optional<Plain> PlainSearch(const CoilSearchInput& in, WindingStyle style, double lossAt = 0, bool byQ = false) {
    const WoundWire wire{in.d, in.p};
    std::optional<Plain> best;
    for (double D0 = in.D0_min; D0 <= in.D0_max; D0 += in.D0_step) {
        for (double a = in.a_min; a <= in.a_max; a += in.a_step) {
            if (a < wire.Outer()) {
                continue;
            }
            for (double N = std::max(1.0, std::ceil(in.N_min)); N <= in.N_max; ++N) {
                const coil::TurnLayout layout = coil::LayOutTurns(N, D0, wire, a, style);
                const double L = testing_turns::PairByPair(layout);
                if (!(L > in.L_target)) {
                    continue;
                }
                const bool bare = wire.Outer() == wire.d;
                if (bare && (layout.layers.size() > 1 || layout.pitch <= wire.d)) {
                    break;  // its fewest turns would touch
                }
                const double O = testing_turns::WireTurnByTurn(layout);
                const std::int64_t layers = static_cast<std::int64_t>(layout.layers.size());
                const bool nested = layers > 1 && layout.layers[1].shift != 0;
                const double outer = D0 + 2 * (nested ? wire.Outer() + static_cast<double>(layers - 1) *
                                                                         wire.Outer() * std::sqrt(3.0) / 2
                                                      : static_cast<double>(layers) * wire.Outer());
                const bool kept = (in.LimitLength == 0 || O >= in.LimitLength) &&
                                  (in.maxOuterDiameter == 0 || outer <= in.maxOuterDiameter) &&
                                  (in.maxResistance == 0 ||
                                   coil::CopperResistance(O, in.d, in.temperature) <= in.maxResistance) &&
                                  (in.maxWeight == 0 || coil::CopperWeight(O, in.d) <= in.maxWeight);
                if (kept && lossAt == 0 && (!best || O < best->O)) {
                    best = Plain{static_cast<std::int64_t>(N), D0, a, L, O};
                }
                // With a frequency, coils resonating below 3 F are left out
                // (bare wire in layers has no estimate and is not).
                bool resonant = false;
                double C = 0;
                if (kept && lossAt != 0) {
                    try {
                        C = coil::SelfCapacitance(layout, wire).picofarads;
                        resonant = 1 / (2 * coil::kPi * std::sqrt(L * 1e-3 * C * 1e-12)) < 3 * lossAt;
                    } catch (const coil::Error&) {
                    }
                }
                if (kept && lossAt != 0 && !resonant) {
                    const coil::AcResistanceValue v = coil::CoilAcResistance(layout, in.d, in.temperature).At(lossAt);
                    const double R = v.acResistance;
                    const double Q = coil::QualityFactor(lossAt, L + v.inductanceChange, R, C);
                    const bool better = !best || (byQ ? Q > best->Q_at || (Q == best->Q_at && O < best->O)
                                                      : R < best->R_at || (R == best->R_at && O < best->O));
                    if (better) {
                        best = Plain{static_cast<std::int64_t>(N), D0, a, L, O, R, Q};
                    }
                }
                break;
            }
        }
    }
    return best;
}

void ExpectSameCoil(const CoilSearchInput& in, WindingStyle style, double lossAt = 0, bool byQ = false) {
    const std::optional<Plain> plain = PlainSearch(in, style, lossAt, byQ);
    const coil::WoundGoal goal{lossAt == 0 ? coil::WoundObjective::Copper
                               : byQ       ? coil::WoundObjective::Quality
                                           : coil::WoundObjective::Loss,
                               lossAt};
    const std::optional<WoundOptimum> found = coil::FindWoundOptimum(in, style, goal);
    ASSERT_EQ(found.has_value(), plain.has_value());
    if (!plain) {
        return;
    }
    EXPECT_EQ(found->R_at, plain->R_at);
    if (byQ) {
        EXPECT_NEAR(found->Q_at, plain->Q_at, 1e-9 * plain->Q_at);
    }
    EXPECT_EQ(found->N, plain->N);
    EXPECT_EQ(found->D0, plain->D0);
    EXPECT_EQ(found->a, plain->a);
    EXPECT_NEAR(found->L, plain->L, 1e-12 * plain->L);
    EXPECT_NEAR(found->O, plain->O, 1e-12 * plain->O);
    EXPECT_EQ(found->style, style);
}

struct Grid {
    const char* name;
    CoilSearchInput in;
};
void PrintTo(const Grid& g, std::ostream* os) { *os << g.name; }

CoilSearchInput SmallGrid() {
    CoilSearchInput in;
    in.N_min = 1, in.N_max = 90, in.N_step = 1;
    in.D0_min = 5, in.D0_max = 25, in.D0_step = 5;
    in.a_min = 0.5, in.a_max = 8.5, in.a_step = 2;
    in.d = 0.8;
    in.L_target = 0.01;
    return in;
}

template <class Change>
CoilSearchInput SmallGridWith(Change&& change) {
    CoilSearchInput in = SmallGrid();
    change(in);
    return in;
}

class WoundSearchTest : public testing::TestWithParam<Grid> {};

TEST_P(WoundSearchTest, FindsThePlainSearchsCoil) {
    for (const WindingStyle style : {kLayered, kOrthocyclic}) {
        SCOPED_TRACE(style == kLayered ? "layered" : "orthocyclic");
        ExpectSameCoil(GetParam().in, style);
    }
}

// The least loss: at a crossover's top frequency, where the wire is thin
// beside δ, and at a radio frequency, where δ is a tenth of it.
TEST_P(WoundSearchTest, FindsThePlainSearchsLeastLoss) {
    for (const double at : {30e3, 3e6}) {
        for (const WindingStyle style : {kLayered, kOrthocyclic}) {
            SCOPED_TRACE(std::to_string(at) + (style == kLayered ? " Hz, layered" : " Hz, orthocyclic"));
            ExpectSameCoil(GetParam().in, style, at);
        }
    }
}

// The highest Q, at the same two frequencies: where L at F and the
// self-capacitance part it from the least loss.
TEST_P(WoundSearchTest, FindsThePlainSearchsHighestQ) {
    for (const double at : {30e3, 3e6}) {
        for (const WindingStyle style : {kLayered, kOrthocyclic}) {
            SCOPED_TRACE(std::to_string(at) + (style == kLayered ? " Hz, layered" : " Hz, orthocyclic"));
            ExpectSameCoil(GetParam().in, style, at, true);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, WoundSearchTest,
    testing::Values(
        Grid{"Plain", SmallGrid()},
        Grid{"EnamelledWire", SmallGridWith([](CoilSearchInput& in) { in.p = 0.87; })},
        Grid{"OuterDiameterLimit", SmallGridWith([](CoilSearchInput& in) { in.maxOuterDiameter = 16; })},
        Grid{"ResistanceLimitAt40Degrees", SmallGridWith([](CoilSearchInput& in) {
                 in.maxResistance = 0.07;
                 in.temperature = 40;
             })},
        Grid{"LeastWireLength", SmallGridWith([](CoilSearchInput& in) { in.LimitLength = 3; })},
        Grid{"WeightLimit", SmallGridWith([](CoilSearchInput& in) { in.maxWeight = 7; })},
        Grid{"FractionalTurnRange", SmallGridWith([](CoilSearchInput& in) {
                 in.N_min = 20.5;
                 in.N_max = 60.5;
             })},
        Grid{"TargetBelowOneTurn", SmallGridWith([](CoilSearchInput& in) { in.L_target = 1e-6; })},
        Grid{"LongLengthsSpreadTheTurns", SmallGridWith([](CoilSearchInput& in) {
                 in.D0_max = 40;
                 in.a_min = 2, in.a_max = 60, in.a_step = 6;
                 in.L_target = 0.004;
             })},
        // Lengths a tenth of the wire apart, whose layers repeat, and formers
        // a quarter of a millimetre apart, whose ceilings are shared.
        Grid{"FineSteps", SmallGridWith([](CoilSearchInput& in) {
                 in.D0_max = 5.5, in.D0_step = 0.25;
                 in.a_max = 4.5, in.a_step = 0.08;
             })},
        // Enough formers for the loss and Q objectives' pilot over some of
        // them to run first and bar the rest.
        Grid{"ManyFormers", SmallGridWith([](CoilSearchInput& in) {
                 in.D0_max = 24, in.D0_step = 1;
                 in.p = 0.87;
             })},
        Grid{"NoCandidateAtAll", SmallGridWith([](CoilSearchInput& in) { in.L_target = 5; })},
        Grid{"NoCandidateWithinTheLimits", SmallGridWith([](CoilSearchInput& in) { in.maxOuterDiameter = 6; })}),
    [](const auto& info) { return std::string(info.param.name); });

// Random small grids, each searched in both styles, with and without limits.
TEST(WoundSearch, FindsThePlainSearchsCoilOnRandomGrids) {
    std::mt19937_64 random(20261216);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int grid = 0; grid < 12; ++grid) {
        CoilSearchInput in;
        in.N_min = std::floor(uniform(1, 10));
        in.N_max = in.N_min + std::floor(uniform(20, 70));
        in.D0_min = std::round(uniform(2, 30));
        in.D0_step = std::round(uniform(1, 8) * 4) / 4;
        in.D0_max = in.D0_min + 3 * in.D0_step;
        in.d = std::round(uniform(0.3, 1.2) * 100) / 100;
        in.p = grid % 3 == 0 ? in.d * 1.1 : 0;
        in.a_min = std::round(uniform(0.5, 6) * 4) / 4;
        in.a_step = std::round(uniform(0.5, 5) * 4) / 4;
        in.a_max = in.a_min + 3 * in.a_step;
        in.L_target = uniform(0.001, 0.03);
        if (grid % 4 == 1) {
            in.maxOuterDiameter = in.D0_min + 8;
        }
        if (grid % 4 == 2) {
            in.maxResistance = uniform(0.05, 0.5);
            in.temperature = 40;
        }
        if (grid % 4 == 3) {
            in.LimitLength = uniform(0.5, 3);
        }
        if (grid % 5 == 4) {
            in.maxWeight = uniform(2, 10);
        }
        const double at = std::round(uniform(3, 6.5) * 10) / 10;  // 1 kHz to 3 MHz, log-uniform
        for (const WindingStyle style : {kLayered, kOrthocyclic}) {
            SCOPED_TRACE("grid " + std::to_string(grid) + (style == kLayered ? ", layered" : ", orthocyclic"));
            ExpectSameCoil(in, style);
            ExpectSameCoil(in, style, std::pow(10.0, at));
        }
    }
}

// The limits hold on the coil reported, checked from its own fields, and
// its measures are those of its own turns.
TEST(WoundSearch, ReportsACoilWithinItsLimitsAndItsOwnMeasures) {
    CoilSearchInput in = SmallGrid();
    in.p = 0.87;
    in.maxOuterDiameter = 20;
    in.maxResistance = 0.2;
    in.temperature = 60;
    for (const WindingStyle style : {kLayered, kOrthocyclic}) {
        const std::optional<WoundOptimum> c = coil::FindWoundOptimum(in, style);
        ASSERT_TRUE(c.has_value());
        const coil::TurnLayout layout = coil::LayOutTurns(static_cast<double>(c->N), c->D0, WoundWire{in.d, in.p},
                                                          c->a, style);
        const coil::TurnByTurnResult turns = coil::TurnByTurnInductance(layout);
        EXPECT_EQ(c->L, turns.L);
        EXPECT_EQ(c->O, turns.O);
        EXPECT_GT(c->L, in.L_target);
        EXPECT_EQ(c->layers, static_cast<std::int64_t>(layout.layers.size()));
        EXPECT_EQ(c->outerDiameter, c->D0 + 2 * c->depth);
        EXPECT_LE(c->outerDiameter, in.maxOuterDiameter);
        // The winding's depth reaches the outside of its last layer.
        EXPECT_NEAR(c->depth, layout.layers.back().radius + 0.87 / 2 - c->D0 / 2, 1e-12);
        EXPECT_EQ(c->R, coil::CopperResistance(c->O, in.d, 60));
        EXPECT_LE(c->R, in.maxResistance);
        EXPECT_EQ(c->W, coil::CopperWeight(c->O, in.d));
        EXPECT_EQ(c->temperature, 60);
    }
}

TEST(WoundSearch, RefusesWhatTheOptimalSearchRefuses) {
    const auto error = [](auto&& change) {
        CoilSearchInput in = SmallGrid();
        change(in);
        try {
            coil::FindWoundOptimum(in, kLayered);
        } catch (const coil::Error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(error([](CoilSearchInput& in) { in.a_step = 0; }), "a step must be greater than 0");
    EXPECT_EQ(error([](CoilSearchInput& in) { in.p = 0.5; }),
              "the outer diameter must be at least d (the copper diameter)");
    EXPECT_EQ(error([](CoilSearchInput& in) { in.maxResistance = -1; }),
              "a limit on the outer diameter, the resistance or the weight must not be negative");
    EXPECT_EQ(error([](CoilSearchInput& in) { in.maxWeight = -1; }),
              "a limit on the outer diameter, the resistance or the weight must not be negative");
    EXPECT_EQ(error([](CoilSearchInput& in) { in.L_target = NAN; }), "L must be a finite number of mH");
    EXPECT_NE(error([](CoilSearchInput& in) { in.temperature = 1000; }), "no error");
}

// Pairs proven unable to win are passed over, yet the progress covers
// every pair of the grid.
TEST(WoundSearch, SkipsPairsThatCannotWinAndReportsEveryPair) {
    CoilSearchInput in = SmallGrid();
    in.p = 0.87;
    in.D0_max = 100;
    std::int64_t reported = 0;
    coil::WoundSearchStats stats;
    ASSERT_TRUE(coil::FindWoundOptimum(in, kLayered, &stats, [&](std::int64_t pairs) { reported += pairs; }));
    EXPECT_EQ(reported, 20 * 5);
    EXPECT_EQ(stats.pairs, 20 * 5 - 20);  // a = 0.5 holds no turn of 0.87 mm wire
    EXPECT_GT(stats.skippedPairs, stats.pairs / 2);
    // Weighing the loss reports its walks of the grid's pairs, in steps.
    std::vector<std::int64_t> reports;
    const coil::WoundGoal goal{coil::WoundObjective::Loss, 20e3};
    ASSERT_TRUE(coil::FindWoundOptimum(in, kLayered, goal, &stats,
                                       [&](std::int64_t pairs) { reports.push_back(pairs); }));
    EXPECT_EQ(std::accumulate(reports.begin(), reports.end(), std::int64_t{0}),
              20 * 5 + std::llround(20 * 5 * coil::WeighingWalks(in, goal)));
    EXPECT_GT(reports.size(), 3u);
}

// Read at the pace so far, the progress of a loss search gives the time
// left within 2× of what the run still takes, once a fifth of it is done,
// where the weighing takes most of the work at any thickness of the wire
// beside δ: the steps of work, the run's clock, stand for the time.
class ProgressTimeLeftTest : public testing::TestWithParam<double> {};

TEST_P(ProgressTimeLeftTest, ReadsTheTimeLeftOfALossSearch) {
    CoilSearchInput in;
    in.p = 0.85;  // enamelled: layers
    in.D0_max = in.a_max = 150;
    const coil::WoundGoal goal{coil::WoundObjective::Loss, GetParam(), 1};
    const double total = 146.0 * 146.0 * (1 + coil::WeighingWalks(in, goal));
    coil::WoundSearchStats stats;
    const auto work = [&] { return static_cast<double>(stats.runWork); };
    std::vector<std::pair<double, double>> seen;  // work done, units reported
    double units = 0;
    ASSERT_TRUE(coil::FindWoundOptimum(in, kLayered, goal, &stats, [&](std::int64_t pairs) {
        units += static_cast<double>(pairs);
        seen.emplace_back(work(), units);
    }));
    EXPECT_EQ(units, std::round(total));
    const double whole = work();
    // The time left read against the time the run still takes.
    double lowest = 2, highest = 0;
    int read = 0;
    for (const auto& [done, reported] : seen) {
        if (done >= 0.2 * whole && done <= 0.9 * whole) {
            const double ratio = done * (total - reported) / reported / (whole - done);
            lowest = std::min(lowest, ratio);
            highest = std::max(highest, ratio);
            ++read;
        }
    }
    EXPECT_GT(read, 10);
    EXPECT_GT(lowest, 0.5);
    EXPECT_LT(highest, 2);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, ProgressTimeLeftTest, testing::Values(10e3, 100e3),
                         [](const testing::TestParamInfo<double>& info) {
                             return std::to_string(static_cast<int>(info.param / 1000)) + "kHz";
                         });

// Pairs whose layers repeat an earlier pair's of the row, and pairs whose
// ceiling lies below the target, take no sum; the progress still covers
// every pair, the rest of a row whose lengths cannot be counted walked.
TEST(WoundSearch, ProvesPairsShortWithoutTheirSums) {
    CoilSearchInput in = SmallGrid();
    in.p = 0.87;  // layers of enamelled wire
    in.D0_max = 6.5, in.D0_step = 0.25;
    in.a_max = 6.5, in.a_step = 0.08;
    std::int64_t pairs = 0;
    for (double D0 = in.D0_min; D0 <= in.D0_max; D0 += in.D0_step) {
        for (double a = in.a_min; a <= in.a_max; a += in.a_step) {
            ++pairs;
        }
    }
    for (const WindingStyle style : {kLayered, kOrthocyclic}) {
        std::int64_t reported = 0;
        coil::WoundSearchStats stats;
        ASSERT_TRUE(coil::FindWoundOptimum(in, style, &stats, [&](std::int64_t done) { reported += done; }));
        EXPECT_EQ(reported, pairs);
        EXPECT_GT(stats.alike, stats.pairs / 2);
        EXPECT_GT(stats.ceilings, 0);
        EXPECT_LT(stats.turnSums, stats.pairs / 4);
    }
}

// More formers than the walk may visit are refused before it starts.
TEST(WoundSearch, RefusesMoreFormersThanItMayWalk) {
    CoilSearchInput in;
    in.D0_min = 1, in.D0_max = 1e6, in.D0_step = 0.001;
    try {
        coil::FindWoundOptimum(in, kLayered);
        ADD_FAILURE() << "no refusal";
    } catch (const coil::Error& e) {
        EXPECT_EQ(std::string(e.what()), "D0 has 999999001 values, more than a search can take (100000000 formers); "
                                         "use a larger step or a shorter range");
    }
}

// A pair none of whose turns reaches the target, all of them in one layer
// spread over a, ends its row: a longer a only spreads them further. The
// rest of the row, a million pairs, is counted, not scanned.
TEST(WoundSearch, PassesOverTheRowAfterASpreadWindingFallsShort) {
    CoilSearchInput in;
    in.N_min = 10, in.N_max = 50;
    in.D0_min = 2, in.D0_max = 3, in.D0_step = 1;
    in.d = 0.5;
    in.a_min = 30, in.a_max = 1e6, in.a_step = 1;  // at least 60 turns a layer
    std::int64_t reported = 0;
    coil::WoundSearchStats stats;
    EXPECT_FALSE(coil::FindWoundOptimum(in, kLayered, &stats, [&](std::int64_t pairs) { reported += pairs; }));
    EXPECT_EQ(reported, 2 * (1'000'000 - 30 + 1));
    EXPECT_EQ(stats.pairs, reported);
    EXPECT_LT(stats.turnSums, 100);
    // On grids the plain search can walk, where rows fall short on narrow
    // formers and reach the target on wide ones, the same coil.
    in.a_max = 40;
    in.D0_max = 40, in.D0_step = 19;
    for (const double L : {0.404, 0.01, 0.02}) {
        in.L_target = L;
        ExpectSameCoil(in, kLayered);
        ExpectSameCoil(in, kOrthocyclic);
    }
}

// Formers so wide that ⌈N_min⌉ turns take more wire than the coil kept end
// the walk: a hundred million of them are not visited one by one.
TEST(WoundSearch, EndsAtTheFirstFormerTooWideToWin) {
    CoilSearchInput in = SmallGrid();
    in.p = 0.87;
    in.D0_step = 1;
    const std::optional<WoundOptimum> narrow = coil::FindWoundOptimum(in, kLayered);
    in.D0_max = 1e8;
    coil::WoundSearchStats stats;
    const std::optional<WoundOptimum> wide = coil::FindWoundOptimum(in, kLayered, &stats);
    ASSERT_TRUE(narrow.has_value() && wide.has_value());
    EXPECT_EQ(wide->N, narrow->N);
    EXPECT_EQ(wide->D0, narrow->D0);
    EXPECT_EQ(wide->a, narrow->a);
    EXPECT_LT(stats.pairs, 10000);
}

// A 0.2 mH crossover coil of 1 mm enamelled wire, formers of 10 to 60 mm
// and lengths of 5 to 60 mm, `step` mm apart.
CoilSearchInput CrossoverGrid(double step) {
    CoilSearchInput in;
    in.N_min = 10, in.N_max = 200;
    in.D0_min = 10, in.D0_max = 60, in.D0_step = step;
    in.a_min = 5, in.a_max = 60, in.a_step = step;
    in.d = 1.0, in.p = 1.08;
    in.L_target = 0.2;
    return in;
}

// The least loss is a coil of its own: shallower than the least copper's,
// with more wire and less loss at its frequency, and it reports its own
// loss, inductance and Q there, as the solve gives them for its turns.
TEST(WoundSearch, LeastLossTradesCopperForLoss) {
    const CoilSearchInput in = CrossoverGrid(5);
    for (const WindingStyle style : {kLayered, kOrthocyclic}) {
        const std::optional<WoundOptimum> copper = coil::FindWoundOptimum(in, style, {coil::WoundObjective::Copper, 20e3});
        coil::WoundSearchStats stats;
        const std::optional<WoundOptimum> loss =
            coil::FindWoundOptimum(in, style, {coil::WoundObjective::Loss, 20e3}, &stats);
        ASSERT_TRUE(copper && loss);
        EXPECT_EQ(copper->objective, coil::WoundObjective::Copper);
        EXPECT_EQ(loss->objective, coil::WoundObjective::Loss);
        EXPECT_LT(loss->R_at, 0.5 * copper->R_at);
        EXPECT_GT(loss->O, copper->O);
        EXPECT_LT(loss->layers, copper->layers);
        for (const WoundOptimum* c : {&*copper, &*loss}) {
            const coil::TurnLayout layout =
                coil::LayOutTurns(static_cast<double>(c->N), c->D0, WoundWire{in.d, in.p}, c->a, style);
            const coil::AcResistanceValue v = coil::CoilAcResistance(layout, in.d, 20).At(20e3);
            EXPECT_EQ(c->at, 20e3);
            EXPECT_EQ(c->R_at, v.acResistance);
            EXPECT_EQ(c->L_at, c->L + v.inductanceChange);
            // Q as the coil's frequency report gives it, its self-capacitance across it.
            const coil::FrequencyReport report = coil::ReportFrequencies(
                static_cast<double>(c->N), c->D0, WoundWire{in.d, in.p}, c->a, style, 20, {20e3});
            EXPECT_NEAR(c->Q_at, report.points.at(0).Q, 1e-6 * c->Q_at);
        }
        // At 1 kHz, where the loss is nearly the copper's, the bound passes
        // over most pairs: few candidates are met, fewer weighed.
        ASSERT_TRUE(coil::FindWoundOptimum(in, style, {coil::WoundObjective::Loss, 1e3}, &stats));
        EXPECT_GT(stats.skippedPairs, stats.pairs * 3 / 4);
        EXPECT_LT(stats.weighed, stats.pairs / 4);
    }
}

// The weighing is charged to the search's budget with the scans: with the
// steps the whole search takes it answers as without a budget; with less
// than its weighing needs it ends with the least copper's coil, its figures
// at F as the copper objective gives them, and says why.
TEST(WoundSearch, LossSearchOverItsBudgetKeepsTheLeastCopper) {
    const CoilSearchInput in = CrossoverGrid(5);
    const coil::WoundGoal loss{coil::WoundObjective::Loss, 20e3};
    coil::WoundSearchStats stats;
    const std::optional<WoundOptimum> unbudgeted = coil::FindWoundOptimum(in, kLayered, loss, &stats);
    ASSERT_TRUE(unbudgeted);
    ASSERT_GT(stats.weighWork, stats.steps / 2);  // the weighing is most of the work
    const double whole = static_cast<double>(stats.steps);
    const std::optional<WoundOptimum> budgeted = coil::FindWoundOptimum(in, kLayered, loss, nullptr, nullptr, &whole);
    ASSERT_TRUE(budgeted);
    EXPECT_EQ(budgeted->N, unbudgeted->N);
    EXPECT_EQ(budgeted->R_at, unbudgeted->R_at);

    const std::optional<WoundOptimum> copper = coil::FindWoundOptimum(in, kLayered, {coil::WoundObjective::Copper, 20e3});
    ASSERT_TRUE(copper);
    const double short_ = whole - static_cast<double>(stats.weighWork) / 2;
    // Its progress ends whole where the run ends.
    double units = 0;
    const double total = std::round(coil::AxisValueCount(in.D0_min, in.D0_max, in.D0_step) *
                                    coil::AxisValueCount(in.a_min, in.a_max, in.a_step) *
                                    (1 + coil::WeighingWalks(in, loss)));
    try {
        coil::FindWoundOptimum(in, kLayered, loss, nullptr,
                               [&](std::int64_t pairs) { units += static_cast<double>(pairs); }, &short_);
        ADD_FAILURE() << "not refused";
    } catch (const coil::LossSearchRefused& e) {
        EXPECT_EQ(units, total);
        const WoundOptimum& shown = e.LeastCopper();
        EXPECT_EQ(shown.objective, coil::WoundObjective::Copper);
        EXPECT_EQ(std::tuple(shown.N, shown.D0, shown.a), std::tuple(copper->N, copper->D0, copper->a));
        EXPECT_EQ(shown.R_at, copper->R_at);
        EXPECT_EQ(shown.Q_at, copper->Q_at);
        EXPECT_NE(std::string(e.what()).find("least copper"), std::string::npos) << e.what();
    }
}

// A winding of more turns than the loss is solved for keeps its place: the
// least copper's coil with its figures at F missing and why, and a loss
// search whose every candidate is too large ends with that coil.
TEST(WoundSearch, AWindingTooLargeToSolveKeepsItsReport) {
    CoilSearchInput in;
    const double N = static_cast<double>(coil::kMaxEddyTurns) + 1;
    in.N_min = in.N_max = N;
    in.D0_min = in.D0_max = 20;
    in.a_min = in.a_max = 20;
    in.d = 0.1, in.p = 0.12;
    in.L_target = 0.001;
    const std::optional<WoundOptimum> copper = coil::FindWoundOptimum(in, kLayered, {coil::WoundObjective::Copper, 1e3});
    ASSERT_TRUE(copper);
    EXPECT_EQ(copper->N, coil::kMaxEddyTurns + 1);
    EXPECT_EQ(copper->at, 1e3);
    EXPECT_EQ(copper->R_at, 0);
    EXPECT_NE(copper->missingAt.find(std::to_string(coil::kMaxEddyTurns) + " turns"), std::string::npos)
        << copper->missingAt;
    try {
        coil::FindWoundOptimum(in, kLayered, {coil::WoundObjective::Loss, 1e3});
        ADD_FAILURE() << "not refused";
    } catch (const coil::LossSearchRefused& e) {
        EXPECT_EQ(e.LeastCopper().N, copper->N);
        EXPECT_EQ(e.LeastCopper().missingAt, copper->missingAt);
    }
}

// The weighing runs its lanes on every core: one thread or several give the
// same coil, the same statistics and the same work counted, so a budget
// ends at the same candidate.
TEST(WoundSearch, WeighsTheSameOnOneThreadAsOnMany) {
    const CoilSearchInput in = CrossoverGrid(2.5);
    for (const WindingStyle style : {kLayered, kOrthocyclic}) {
        coil::WoundGoal goal{coil::WoundObjective::Loss, 20e3};
        goal.threads = 1;
        coil::WoundSearchStats one, many;
        const std::optional<WoundOptimum> alone = coil::FindWoundOptimum(in, style, goal, &one);
        goal.threads = 4;
        const std::optional<WoundOptimum> together = coil::FindWoundOptimum(in, style, goal, &many);
        ASSERT_TRUE(alone && together);
        EXPECT_EQ(std::tuple(alone->N, alone->D0, alone->a, alone->R_at, alone->Q_at),
                  std::tuple(together->N, together->D0, together->a, together->R_at, together->Q_at));
        EXPECT_EQ(std::tuple(one.weighed, one.bounded, one.weighWork, one.steps),
                  std::tuple(many.weighed, many.bounded, many.weighWork, many.steps));
        EXPECT_GT(one.weighed + one.bounded, 64);  // enough to fill several batches of lanes
    }
}

// Bare wire would short where its turns touch: its coil winds one layer
// with room between the turns, where enamelled wire of the same copper
// fills layers; both styles, each objective.
TEST(WoundSearch, BareWireWindsOneLayerWithItsTurnsApart) {
    CoilSearchInput in;
    in.N_min = 2, in.N_max = 100;
    in.D0_min = 5, in.D0_max = 40, in.D0_step = 1;
    in.a_min = 5, in.a_max = 100, in.a_step = 0.5;
    in.d = 1.0;
    in.L_target = 0.01;
    for (const WindingStyle style : {kLayered, kOrthocyclic}) {
        for (const coil::WoundGoal goal : {coil::WoundGoal{}, coil::WoundGoal{coil::WoundObjective::Loss, 7e6},
                                           coil::WoundGoal{coil::WoundObjective::Quality, 7e6}}) {
            in.p = 0;
            const std::optional<WoundOptimum> bare = coil::FindWoundOptimum(in, style, goal);
            ASSERT_TRUE(bare);
            EXPECT_EQ(bare->layers, 1);
            EXPECT_GT(bare->a / static_cast<double>(bare->N), in.d);
            in.p = 1.09;
            const std::optional<WoundOptimum> enamelled = coil::FindWoundOptimum(in, style, coil::WoundGoal{});
            ASSERT_TRUE(enamelled);
            EXPECT_GT(enamelled->layers, 1);
        }
    }
}

// A radio coil: the least loss keeps to coils resonating at 3 F or above.
// At 13 MHz it passes over some and picks the plain search's coil under the
// same rule; at 300 MHz every coil with an estimate resonates lower.
TEST(WoundSearch, LeastLossKeepsBelowAThirdOfTheSelfResonance) {
    CoilSearchInput in;
    in.N_min = 2, in.N_max = 40;
    in.D0_min = 20, in.D0_max = 40, in.D0_step = 5;
    in.a_min = 20, in.a_max = 45, in.a_step = 5;
    in.d = 1.0;
    in.L_target = 0.01;
    ExpectSameCoil(in, kLayered, 13e6);
    coil::WoundSearchStats stats;
    const std::optional<WoundOptimum> found =
        coil::FindWoundOptimum(in, kLayered, {coil::WoundObjective::Loss, 13e6}, &stats);
    ASSERT_TRUE(found);
    EXPECT_GT(stats.resonant, 0);
    EXPECT_GE(found->selfResonance, 3 * 13e6);
    // Bare wire winds one layer, whose every coil has an estimate: at
    // 300 MHz they all resonate too low.
    EXPECT_FALSE(coil::FindWoundOptimum(in, kLayered, {coil::WoundObjective::Loss, 300e6}, &stats));
    EXPECT_GT(stats.resonant, 0);
}

// The loss objective needs a frequency; a frequency must be one.
TEST(WoundSearch, RefusesALossSearchWithoutAFrequency) {
    for (const double at : {0.0, -1.0, double{INFINITY}, double{NAN}}) {
        for (const coil::WoundObjective objective : {coil::WoundObjective::Copper, coil::WoundObjective::Loss}) {
            if (at == 0 && objective == coil::WoundObjective::Copper) {
                continue;  // the least copper, with no frequency
            }
            try {
                coil::FindWoundOptimum(SmallGrid(), kLayered, {objective, at});
                ADD_FAILURE() << at;
            } catch (const coil::Error& e) {
                EXPECT_EQ(std::string(e.what()), "Frequency f must be greater than 0 Hz");
            }
        }
    }
}

}  // namespace

namespace {

// A radio coil of 10 µH at 7 MHz on formers of 60 to 90 mm: the least loss
// is 10 turns with Q 572, the highest Q 12 turns, whose larger L more than
// pays for their loss (Q 603); the plain search picks the same.
TEST(WoundSearch, TheHighestQIsNotTheLeastLoss) {
    CoilSearchInput in;
    in.d = 1.0, in.L_target = 0.01;
    in.N_min = 2, in.N_max = 40;
    in.D0_min = 60, in.D0_max = 90, in.D0_step = 2;
    in.a_min = 25, in.a_max = 45, in.a_step = 1;
    const std::optional<WoundOptimum> loss =
        coil::FindWoundOptimum(in, kLayered, {coil::WoundObjective::Loss, 7e6});
    const std::optional<WoundOptimum> q = coil::FindWoundOptimum(in, kLayered, {coil::WoundObjective::Quality, 7e6});
    ASSERT_TRUE(loss && q);
    EXPECT_EQ(q->objective, coil::WoundObjective::Quality);
    EXPECT_EQ(std::tuple(loss->N, q->N, q->D0, q->a), std::tuple(10, 12, 76.0, 38.0));
    EXPECT_GT(q->Q_at, loss->Q_at);
    EXPECT_GT(q->R_at, loss->R_at);
    ExpectSameCoil(in, kLayered, 7e6, true);
}

}  // namespace
