// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/TurnByTurn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "coil/arithmetic/Error.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/winding/RingInductance.h"

#include "PairByPair.h"

namespace {

using coil::TurnByTurnInductance;
using coil::WindingStyle;
using coil::WoundWire;

constexpr WindingStyle kLayered = WindingStyle::Layered;
constexpr WindingStyle kOrthocyclic = WindingStyle::Orthocyclic;

std::string ErrorOf(double N, double D0, double d, double p, double a) {
    try {
        TurnByTurnInductance(N, D0, WoundWire{d, p}, a, kLayered);
    } catch (const coil::Error& e) {
        return e.what();
    }
    return "no error";
}

// --- Where the turns lie --------------------------------------------------------

struct LayerShape {
    double radius, shift;
    std::int64_t turns;
};

std::vector<LayerShape> ShapeOf(double N, double D0, double d, double p, double a, WindingStyle style) {
    std::vector<LayerShape> shape;
    for (const coil::TurnLayer& l : coil::LayOutTurns(N, D0, WoundWire{d, p}, a, style).layers) {
        shape.push_back({l.radius, l.shift, l.turns});
    }
    return shape;
}

void ExpectShape(const std::vector<LayerShape>& got, const std::vector<LayerShape>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t j = 0; j < got.size(); ++j) {
        EXPECT_NEAR(got[j].radius, expected[j].radius, 1e-12) << "layer " << j;
        EXPECT_EQ(got[j].shift, expected[j].shift) << "layer " << j;
        EXPECT_EQ(got[j].turns, expected[j].turns) << "layer " << j;
    }
}

TEST(TurnLayout, LayeredFillsEachLayerFromTheSameEnd) {
    // 4 turns a layer (a = 4.2 mm, p = 1 mm), 10 turns: 4 + 4 + 2.
    ExpectShape(ShapeOf(10.7, 20, 0.8, 1, 4.2, kLayered), {{10.5, 0, 4}, {11.5, 0, 4}, {12.5, 0, 2}});
    EXPECT_EQ(coil::LayOutTurns(10.7, 20, WoundWire{0.8, 1}, 4.2, kLayered).pitch, 1.0);
    // Its sum: 3 layers make 6 pairs of layers (each with itself too), at
    // most 4 + 1 evaluations each.
    EXPECT_EQ(coil::RingPairsOf(coil::LayOutTurns(10.7, 20, WoundWire{0.8, 1}, 4.2, kLayered)), 30.0);
}

TEST(TurnLayout, OrthocyclicNestsOddLayersInTheGrooves) {
    const double h = std::sqrt(3.0) / 2;
    // a = 4.2 < 4.5 p: the odd layers hold one turn less.
    ExpectShape(ShapeOf(10, 20, 0.8, 1, 4.2, kOrthocyclic), {{10.5, 0, 4}, {10.5 + h, 0.5, 3}, {10.5 + 2 * h, 0, 3}});
    // a = 4.5 p: room for the shifted layer's last turn.
    ExpectShape(ShapeOf(10, 20, 0.8, 1, 4.5, kOrthocyclic), {{10.5, 0, 4}, {10.5 + h, 0.5, 4}, {10.5 + 2 * h, 0, 2}});
    // One turn a layer has no groove: the turns stack.
    ExpectShape(ShapeOf(3, 20, 0.8, 1, 1.2, kOrthocyclic), {{10.5, 0, 1}, {11.5, 0, 1}, {12.5, 0, 1}});
}

TEST(TurnLayout, FewerTurnsThanALayerSpreadOverTheLength) {
    const coil::TurnLayout layout = coil::LayOutTurns(3, 20, WoundWire{0.8, 0}, 12, kOrthocyclic);
    ExpectShape(ShapeOf(3, 20, 0.8, 0, 12, kOrthocyclic), {{10.4, 0, 3}});
    EXPECT_EQ(layout.pitch, 4.0);
    EXPECT_EQ(layout.wireRadius, 0.4);
}

TEST(TurnLayout, ALengthOfWholeTurnsTypedInDecimalKeepsItsLastTurn) {
    // 0.1 × 3 is 0.30000000000000004 and 0.3/0.1 is 2.9999999999999996.
    EXPECT_EQ(ShapeOf(9, 20, 0.1, 0, 0.3, kLayered).size(), 3u);
}

// --- The reduced sum --------------------------------------------------------------

using testing_turns::PairByPair;

struct SmallCoil {
    const char* name;
    double N, D0, d, p, a;
    WindingStyle style;
};
void PrintTo(const SmallCoil& c, std::ostream* os) { *os << c.name; }

class ReducedSumTest : public testing::TestWithParam<SmallCoil> {};

TEST_P(ReducedSumTest, EqualsThePlainSumOverEveryPairOfTurns) {
    const SmallCoil& c = GetParam();
    const coil::TurnLayout layout = coil::LayOutTurns(c.N, c.D0, WoundWire{c.d, c.p}, c.a, c.style);
    EXPECT_NEAR(TurnByTurnInductance(layout).L, PairByPair(layout), 1e-13 * PairByPair(layout));
}

INSTANTIATE_TEST_SUITE_P(
    Coils, ReducedSumTest,
    testing::Values(SmallCoil{"OneTurn", 1, 10, 0.8, 0, 5, kLayered},
                    SmallCoil{"SpreadSingleLayer", 5, 10, 0.8, 0, 12, kLayered},
                    SmallCoil{"LayeredWithPartialLastLayer", 27, 10, 0.8, 1, 6.3, kLayered},
                    SmallCoil{"OrthocyclicShortOddLayers", 27, 10, 0.8, 1, 6.3, kOrthocyclic},
                    SmallCoil{"OrthocyclicFullOddLayers", 40, 10, 0.8, 1, 6.6, kOrthocyclic},
                    SmallCoil{"OneTurnPerLayer", 6, 10, 0.8, 0, 1, kOrthocyclic}),
    [](const auto& info) { return std::string(info.param.name); });

// One former's table of ring inductances serves every length and number of
// turns, in any order, and gives the plain model's bits: nested and straight
// layers, turns spread over the length, one turn a layer.
TEST(FormerTurnSums, GivesTheModelsBitsForEveryLengthAndTurns) {
    const WoundWire wire{0.8, 0.87};
    for (const WindingStyle style : {kLayered, kOrthocyclic}) {
        coil::FormerTurnSums sums(20, wire, style);
        for (const double a : {9.0, 1.0, 4.0, 1.7, 20.0, 9.0}) {
            for (const std::int64_t N : {250, 1, 7, 3, 113, 40, 12, 250}) {
                const auto expected = TurnByTurnInductance(static_cast<double>(N), 20, wire, a, style);
                const auto got = sums(N, a);
                EXPECT_EQ(got.L, expected.L) << "N " << N << ", a " << a;
                EXPECT_EQ(got.O, expected.O) << "N " << N << ", a " << a;
                EXPECT_EQ(got.turns, N);
            }
        }
    }
}

// The bounds enclose the sum, closely, on their own former; the ceiling
// holds on a narrower former and the floor on a wider one. Full and partial
// last layers, odd layers of n − 1 and of n turns, one turn a layer, and 91
// layers; turns spread over a have none.
TEST(FormerTurnSums, BoundsEncloseTheSumHereAndBeyond) {
    const WoundWire wire{0.8, 0.87};
    struct Winding {
        double a;
        std::int64_t N;
    };
    for (const WindingStyle style : {kLayered, kOrthocyclic}) {
        coil::FormerTurnSums sums(20, wire, style);
        for (const Winding w : {Winding{9, 10}, Winding{9, 11}, Winding{9, 250}, Winding{4, 113}, Winding{4.8, 113},
                                Winding{1, 40}, Winding{20, 2000}, Winding{9, 250}}) {
            SCOPED_TRACE("a " + std::to_string(w.a) + ", N " + std::to_string(w.N) +
                         (style == kLayered ? ", layered" : ", orthocyclic"));
            const auto N = static_cast<double>(w.N);
            const double L = TurnByTurnInductance(N, 20, wire, w.a, style).L;
            const coil::FormerTurnSums::Bounds bounds = sums.BoundsOf(w.N, w.a);
            EXPECT_LE(bounds.floor, L);
            EXPECT_GE(bounds.ceiling, L);
            EXPECT_LT(bounds.ceiling - bounds.floor, 1e-7 * L);
            EXPECT_LE(TurnByTurnInductance(N, 19.5, wire, w.a, style).L, bounds.ceiling);
            EXPECT_GE(TurnByTurnInductance(N, 20.5, wire, w.a, style).L, bounds.floor);
        }
        const coil::FormerTurnSums::Bounds spread = sums.BoundsOf(5, 9);
        EXPECT_EQ(spread.floor, 0);
        EXPECT_EQ(spread.ceiling, std::numeric_limits<double>::infinity());
    }
}

TEST(TurnByTurn, WireLengthIsTheTurnsCircumferences) {
    // Layers at radii 10.5, 11.5, 12.5 mm holding 4, 4 and 2 turns.
    const coil::TurnByTurnResult r = TurnByTurnInductance(10, 20, WoundWire{0.8, 1}, 4.2, kLayered);
    EXPECT_EQ(r.turns, 10);
    EXPECT_NEAR(r.O, 2 * M_PI * (4 * 10.5 + 4 * 11.5 + 2 * 12.5) / 1000, 1e-15);
}

// --- Against the literature ---------------------------------------------------------

struct Solenoid {
    const char* name;
    double D0, d, p;
    int N;
    double L;  // mH
};
void PrintTo(const Solenoid& s, std::ostream* os) { *os << s.name; }

class SolenoidTest : public testing::TestWithParam<Solenoid> {};

// One long layer: Lorenz's current sheet with Rosa's round-wire corrections
// (self: A = 5/4 − ln(2p/d); mutual: Knight's series for B), computed in
// tests/coil/winding/turn_values.py. The corrections leave out terms in (p/R)², a
// few parts in 10⁵ here.
TEST_P(SolenoidTest, AgreesWithLorenzAndRosa) {
    const Solenoid& s = GetParam();
    const double a = s.N * s.p;
    EXPECT_NEAR(TurnByTurnInductance(s.N, s.D0, WoundWire{s.d, s.p}, a, kLayered).L, s.L, 3e-5 * s.L);
}

INSTANTIATE_TEST_SUITE_P(LongSingleLayers, SolenoidTest,
                         testing::Values(Solenoid{"Former98mm200Turns", 98, 0.8, 1, 200, 1.5774877440007031707},
                                         Solenoid{"Former198mm400Turns", 198, 0.5, 1, 400, 12.792681159231206061},
                                         Solenoid{"Former48mm300Turns", 48, 0.8, 1, 300, 0.65782623855122282252}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Brooks coil: a square winding section c × c on a former of diameter
// 2c. F. W. Grover, Inductance Calculations (1946), the Brooks coil:
// L = 0.025491 c N² µH with c in cm, for the current spread evenly over the
// section; finer wire (N = (c/p)² turns) comes ever closer to it.
TEST(TurnByTurn, ApproachesTheBrooksCoilAsTheWireGetsFiner) {
    const double c = 20;  // mm
    double previous = 1;
    for (const double p : {2.0, 1.0, 0.5, 0.25}) {
        const double N = (c / p) * (c / p);
        const double brooks = 0.025491 * (c / 10) * N * N * 1e-3;  // mH
        const double L = TurnByTurnInductance(N, 2 * c, WoundWire{p, 0}, c, kLayered).L;
        const double error = std::fabs(L - brooks) / brooks;
        EXPECT_LT(error, previous / 3) << "p = " << p;
        previous = error;
    }
    EXPECT_LT(previous, 2e-5) << "within the five digits of Grover's constant";
}

// --- What the closed formula misses ---------------------------------------------------

// The formula reads low against the turns on common coils, the more so the
// deeper the winding; for a thin winding it is close.
TEST(TurnByTurn, TheFormulaReadsLowAgainstTheTurns) {
    struct Case {
        double N, D0, d, a, lowest, highest;  // the formula's error, %
    };
    for (const Case& c : {Case{114, 24, 0.8, 9, -3, -1},       // the default search's coil
                          Case{51, 90, 0.8, 9, -9, -5},        // the same with 15 m of wire
                          Case{400, 40, 1, 20, -6, -3.5},      // Brooks proportions
                          Case{100, 100, 0.5, 50, -1, 1}}) {   // thin: depth 0.0025 D0
        const double formula = coil::CalculateInductance(c.N, c.D0, c.d, c.a);
        for (const WindingStyle style : {kLayered, kOrthocyclic}) {
            const double turns = TurnByTurnInductance(c.N, c.D0, WoundWire{c.d, 0}, c.a, style).L;
            const double error = 100 * (formula - turns) / turns;
            EXPECT_GT(error, c.lowest) << c.N << " turns on " << c.D0 << " mm";
            EXPECT_LT(error, c.highest) << c.N << " turns on " << c.D0 << " mm";
        }
    }
}

// --- Refused windings -------------------------------------------------------------------

struct BadWinding {
    const char* name;
    double N, D0, d, p, a;
    const char* message;
};
void PrintTo(const BadWinding& b, std::ostream* os) { *os << b.name; }

class BadWindingTest : public testing::TestWithParam<BadWinding> {};

TEST_P(BadWindingTest, IsRefusedNamingTheQuantity) {
    const BadWinding& b = GetParam();
    EXPECT_EQ(ErrorOf(b.N, b.D0, b.d, b.p, b.a), b.message);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadWindingTest,
    testing::Values(
        BadWinding{"LessThanOneTurn", 0.99, 20, 0.8, 0, 18, "N must be at least 1 turn for the turn-by-turn check"},
        BadWinding{"NaNTurns", kNaN, 20, 0.8, 0, 18, "N must be at least 1 turn for the turn-by-turn check"},
        BadWinding{"TooManyTurns", 100001, 20, 0.8, 0, 1e5,
                   "N must be at most 100000 turns for the turn-by-turn check"},
        BadWinding{"NegativeFormer", 40, -1, 0.8, 0, 18, "D0 must be between 0 and 1000000 mm"},
        BadWinding{"InfiniteFormer", 40, kInf, 0.8, 0, 18, "D0 must be between 0 and 1000000 mm"},
        BadWinding{"NoWire", 40, 20, 0, 0, 18, "d must be between 0.000001 and 1000000 mm"},
        BadWinding{"InsulationThinnerThanNothing", 40, 20, 0.8, 0.7, 18,
                   "the outer diameter must be at least d (the copper diameter) and at most 1000000 mm"},
        BadWinding{"NotOneTurnFits", 40, 20, 0.8, 1, 0.9,
                   "a must be at least the outer diameter of the wire: not one turn fits"},
        BadWinding{"NaNLength", 40, 20, 0.8, 0, kNaN, "a must be at most 1000000 mm"},
        BadWinding{"TooManyLayers", 100000, 20, 0.5, 0, 1,
                   "Turns N: the winding is too large for the turn-by-turn check; N times its number of layers must stay "
                   "below about 40000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest windings the model takes are still computed, and in about a
// second (timed by the benchmark, not here).
TEST(TurnByTurn, TakesTheLargestSingleLayer) {
    const coil::TurnByTurnResult r = TurnByTurnInductance(1e5, 20, WoundWire{0.01, 0}, 1000, kLayered);
    EXPECT_EQ(r.turns, 100000);
    EXPECT_TRUE(std::isfinite(r.L) && r.L > 0);
}

}  // namespace
