// SPDX-License-Identifier: GPL-3.0-or-later
// The turn-by-turn model's exact bits, the same on every processor: this
// table runs in every suite (x86-64 native and with the software extended
// type, aarch64 under qemu, WebAssembly under Node). The bits are the
// model's own output on x86-64; its accuracy is tested against the
// literature in TurnByTurnTest and RingInductanceTest.
#include <gtest/gtest.h>

#include <string>

#include "coil/winding/TurnByTurn.h"
#include "coil/winding/TurnsToWind.h"
#include "coil/winding/WoundSearch.h"

namespace {

using coil::WindingStyle;
constexpr WindingStyle kLayered = WindingStyle::Layered;
constexpr WindingStyle kOrthocyclic = WindingStyle::Orthocyclic;

struct TurnBits {
    const char* name;
    double N, D0, d, p, a;
    WindingStyle style;
    double L, O;
};
void PrintTo(const TurnBits& t, std::ostream* os) { *os << t.name; }

class TurnByTurnBitsTest : public testing::TestWithParam<TurnBits> {};

TEST_P(TurnByTurnBitsTest, GivesTheSameBitsEverywhere) {
    const TurnBits& t = GetParam();
    const coil::TurnByTurnResult r = coil::TurnByTurnInductance(t.N, t.D0, coil::WoundWire{t.d, t.p}, t.a, t.style);
    EXPECT_EQ(r.L, t.L) << std::hexfloat << r.L;
    EXPECT_EQ(r.O, t.O) << std::hexfloat << r.O;
}

INSTANTIATE_TEST_SUITE_P(
    Coils, TurnByTurnBitsTest,
    testing::Values(
        TurnBits{"DefaultSearchAnswerLayered", 114, 24, 0.8, 0, 9, kLayered, 0x1.a57b9763d5daep-2, 0x1.724690ff2974bp+3},
        TurnBits{"DefaultSearchAnswerOrthocyclic", 114, 24, 0.8, 0, 9, kOrthocyclic, 0x1.a9729fb086b57p-2,
                 0x1.6a3aa18487221p+3},
        TurnBits{"FifteenMetreAnswerOrthocyclic", 51, 90, 0.8, 0, 9, kOrthocyclic, 0x1.cff8894240b4cp-2,
                 0x1.df30af1a6b355p+3},
        TurnBits{"EnamelledWireLayered", 300, 30, 1, 1.094, 25, kLayered, 0x1.6fd72949fcff9p+1, 0x1.52d0a9963c87bp+5},
        TurnBits{"SpreadSingleLayer", 7, 20, 0.8, 0, 18, kLayered, 0x1.a0b678f2ed3a6p-11, 0x1.d464d4c71d166p-2},
        TurnBits{"ThousandTurnsOrthocyclic", 1000, 50, 1, 0, 25.5, kOrthocyclic, 0x1.15d3742b6d12p+6,
                 0x1.0a5417cc7dc76p+8},
        TurnBits{"LongSingleLayer", 400, 198, 0.5, 1, 400, kLayered, 0x1.995d6a884510cp+3, 0x1.f4243ca67fe7cp+7}),
    [](const auto& info) { return std::string(info.param.name); });

// The turns to wind for the default search's coil (N 114, D0 24, a 9,
// d 0.8, target 0.404 mH), with the weight and resistance of their IEC
// copper at 20 °C.
TEST(TurnsToWindBits, GivesTheSameBitsEverywhere) {
    struct Expected {
        WindingStyle style;
        std::int64_t N;
        double L, O, W, R;
    };
    for (const Expected& e : {Expected{kLayered, 114, 0x1.a57b9763d5daep-2, 0x1.724690ff2974bp+3, 0x1.9da7506f3ab1fp+5,
                                       0x1.966c0cb6338d8p-2},
                              Expected{kOrthocyclic, 113, 0x1.a1a5a3b5856dep-2, 0x1.6657c5c0ca8a3p+3,
                                       0x1.9052a66d6b231p+5, 0x1.89530bbc74d0bp-2}}) {
        const coil::WoundCoil w = coil::TurnsToWind(0.404, 24, coil::WoundWire{0.8, 0}, 9, e.style, 114, 20);
        EXPECT_EQ(w.N, e.N);
        EXPECT_EQ(w.L, e.L) << std::hexfloat << w.L;
        EXPECT_EQ(w.O, e.O) << std::hexfloat << w.O;
        EXPECT_EQ(w.W, e.W) << std::hexfloat << w.W;
        EXPECT_EQ(w.R, e.R) << std::hexfloat << w.R;
    }
}

// The coil to wind of a small grid, enamelled wire at 40 °C: all its
// measures, in both styles.
TEST(WoundOptimumBits, GivesTheSameBitsEverywhere) {
    coil::CoilSearchInput in;
    in.N_min = 1, in.N_max = 90;
    in.D0_min = 5, in.D0_max = 40, in.D0_step = 5;
    in.a_min = 2, in.a_max = 60, in.a_step = 6;
    in.d = 0.8, in.p = 0.87;
    in.L_target = 0.004;
    in.temperature = 40;
    struct Expected {
        WindingStyle style;
        double depth, outer, L, O, W, R;
    };
    for (const Expected& e :
         {Expected{kLayered, 0x1.4e147ae147ae1p+1, 0x1.e70a3d70a3d7p+3, 0x1.066c58c8d9048p-8, 0x1.99272a01cc6cap-1,
                   0x1.c915dcb767a2ep+1, 0x1.e464b9a7c52e6p-6},
          Expected{kOrthocyclic, 0x1.303dbdd63d9abp+1, 0x1.d81edeeb1ecd6p+3, 0x1.0ee24391c77f9p-8,
                   0x1.95f3caf533712p-1, 0x1.c582805259f62p+1, 0x1.e09aad5513ce8p-6}}) {
        const std::optional<coil::WoundOptimum> w = coil::FindWoundOptimum(in, e.style);
        ASSERT_TRUE(w.has_value());
        EXPECT_EQ(w->N, 21);
        EXPECT_EQ(w->D0, 10);
        EXPECT_EQ(w->a, 8);
        EXPECT_EQ(w->layers, 3);
        EXPECT_EQ(w->depth, e.depth) << std::hexfloat << w->depth;
        EXPECT_EQ(w->outerDiameter, e.outer) << std::hexfloat << w->outerDiameter;
        EXPECT_EQ(w->L, e.L) << std::hexfloat << w->L;
        EXPECT_EQ(w->O, e.O) << std::hexfloat << w->O;
        EXPECT_EQ(w->W, e.W) << std::hexfloat << w->W;
        EXPECT_EQ(w->R, e.R) << std::hexfloat << w->R;
    }
}

}  // namespace
