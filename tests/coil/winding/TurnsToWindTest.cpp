// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/TurnsToWind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "coil/arithmetic/Error.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/winding/TurnByTurn.h"
#include "coil/wire/Copper.h"

namespace {

using coil::WindingStyle;
using coil::WoundWire;

struct Target {
    const char* name;
    double L, D0, d, p, a, hint;
};
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class TurnsToWindTest : public testing::TestWithParam<Target> {};

// The answer is the first N, counting up from 1, whose turns exceed the
// target; the hint only says where to start looking, so a poor one (or
// none) gives the same answer.
TEST_P(TurnsToWindTest, IsTheFirstWholeNAboveTheTarget) {
    const Target& t = GetParam();
    const WoundWire wire{t.d, t.p};
    for (const WindingStyle style : {WindingStyle::Layered, WindingStyle::Orthocyclic}) {
        std::int64_t expected = 1;
        while (coil::TurnByTurnInductance(static_cast<double>(expected), t.D0, wire, t.a, style).L <= t.L) {
            ++expected;
        }
        const coil::TurnByTurnResult turns =
            coil::TurnByTurnInductance(static_cast<double>(expected), t.D0, wire, t.a, style);
        for (const double hint : {t.hint, 1.0, 3 * t.hint + 7}) {
            const coil::WoundCoil wound = coil::TurnsToWind(t.L, t.D0, wire, t.a, style, hint, 40);
            EXPECT_EQ(wound.N, expected) << "hint " << hint;
            EXPECT_EQ(wound.L, turns.L);
            EXPECT_EQ(wound.O, turns.O);
            EXPECT_EQ(wound.W, coil::CopperWeight(turns.O, t.d)) << "weight of the copper";
            EXPECT_EQ(wound.R, coil::CopperResistance(turns.O, t.d, 40)) << "resistance of the copper at 40 °C";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Coils, TurnsToWindTest,
    testing::Values(Target{"DefaultSearchAnswer", 0.404, 24, 0.8, 0, 9, 114},
                    Target{"FifteenMetresOfWire", 0.404, 90, 0.8, 0, 9, 51},
                    Target{"EnamelledWire", 0.404, 24, 0.8, 0.87, 9, 114},
                    Target{"WithinTheFirstLayer", 0.002, 20, 0.8, 0, 30, 10},
                    Target{"BelowOneTurn", -1, 20, 0.8, 0, 18, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TurnsToWind, RefusesTargetsItCannotMeet) {
    const auto errorOf = [](double L, double a) {
        try {
            coil::TurnsToWind(L, 20, WoundWire{0.8, 0}, a, WindingStyle::Layered, 10, 20);
        } catch (const coil::Error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(errorOf(std::numeric_limits<double>::infinity(), 18), "L must be a finite number of mH");
    EXPECT_EQ(errorOf(std::nan(""), 18), "L must be a finite number of mH");
    // 10⁵ turns in one layer of a 100 m winding stay far below 1 H.
    EXPECT_EQ(errorOf(1e6, 1e5), "no winding of at most 100000 turns on this former exceeds L");
    // A winding refused as such: not one turn fits.
    EXPECT_EQ(errorOf(0.4, 0.5), "a must be at least the outer diameter of the wire: not one turn fits");
}

}  // namespace
