// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/TrimPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "coil/arithmetic/Error.h"
#include "coil/winding/TurnByTurn.h"

namespace {

using coil::WindingStyle;
using coil::WoundWire;

struct Measured {
    const char* name;
    double N, D0, d, a;
    WindingStyle style;
    double measured, target;  // mH
    std::int64_t change;      // the turns to add (below 0: to take off)
};
void PrintTo(const Measured& m, std::ostream* os) { *os << m.name; }

class TrimPlanTest : public testing::TestWithParam<Measured> {};

// Against the brute force: the first N, counting from 1, whose inductance
// scaled by measured / modelled exceeds the target.
TEST_P(TrimPlanTest, IsTheFirstNWhoseScaledInductanceExceedsTheTarget) {
    const Measured& m = GetParam();
    const WoundWire wire{m.d, 0};
    const coil::TrimPlan plan = coil::PlanTrim(m.N, m.D0, wire, m.a, m.style, m.measured, m.target);
    const double modelled = coil::TurnByTurnInductance(m.N, m.D0, wire, m.a, m.style).L;
    const double scale = m.measured / modelled;
    std::int64_t expected = 1;
    while (scale * coil::TurnByTurnInductance(static_cast<double>(expected), m.D0, wire, m.a, m.style).L <= m.target) {
        ++expected;
    }
    EXPECT_EQ(plan.scale, scale);
    EXPECT_EQ(plan.result.N, expected);
    EXPECT_EQ(plan.Change(), m.change);
    EXPECT_EQ(plan.result.L,
              scale * coil::TurnByTurnInductance(static_cast<double>(expected), m.D0, wire, m.a, m.style).L);
    EXPECT_GT(plan.result.L, m.target);
}

INSTANTIATE_TEST_SUITE_P(
    Coils, TrimPlanTest,
    testing::Values(
        // 120 turns on the default answer's former read 0.43 mH for 0.404.
        Measured{"TakeOffTurns", 120, 24, 0.8, 9, WindingStyle::Layered, 0.43, 0.404, -3},
        // The same coil measuring less than the model: wind on.
        Measured{"AddTurns", 110, 24, 0.8, 9, WindingStyle::Orthocyclic, 0.37, 0.404, 5},
        // Already right: nothing to change.
        Measured{"NothingToChange", 114, 24, 0.8, 9, WindingStyle::Layered, 0.4116, 0.404, 0},
        // Within the first layer, where the turns spread over the length.
        Measured{"SingleLayer", 20, 30, 0.5, 20, WindingStyle::Layered, 0.03, 0.02, -3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrimPlan, RefusesMeasurementsThatAreNone) {
    for (const double measured : {0.0, -0.4, std::nan(""), HUGE_VAL}) {
        try {
            coil::PlanTrim(114, 24, WoundWire{0.8, 0}, 9, WindingStyle::Layered, measured, 0.404);
            ADD_FAILURE() << measured;
        } catch (const coil::Error& e) {
            EXPECT_STREQ(e.what(), "the measured inductance must be a number of mH above 0");
        }
    }
}

}  // namespace
