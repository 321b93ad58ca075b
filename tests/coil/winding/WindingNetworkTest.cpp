// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/WindingNetwork.h"

#include <gtest/gtest.h>

#include <cmath>

#include "coil/arithmetic/Pi.h"
#include "coil/winding/AcResistance.h"
#include "coil/winding/TurnByTurn.h"
#include "coil/winding/TurnLayout.h"

namespace {

// Far below its self-resonance the network is the eddy solve's R_ac and
// L(f) = L + ΔL in series, within 10⁻⁶; nearer, its reactance rises as a
// capacitance across an inductance makes it, ωL/(1 − (f/f_r)²), within
// 10⁻² at a tenth of f_r; above f_r it turns capacitive. One layer spaced,
// and three layers of enamelled wire.
TEST(WindingNetwork, IsTheEddySolveBelowItsResonance) {
    struct Row {
        const char* name;
        double N, D0, a, d, p;
    };
    const Row rows[] = {
        {"one layer, pitch 1.25 d", 40, 49, 50, 1, 1},
        {"three layers, enamelled", 30, 20, 11, 1, 1.094},
    };
    for (const Row& r : rows) {
        const coil::WoundWire wire{r.d, r.p};
        const coil::TurnLayout layout = coil::LayOutTurns(r.N, r.D0, wire, r.a, coil::WindingStyle::Layered);
        const coil::WindingNetwork network(layout, wire, 3.5, 20);
        const coil::CoilAcResistance solve(layout, r.d, 20);
        const double L = coil::TurnByTurnInductance(r.N, r.D0, wire, r.a, coil::WindingStyle::Layered).L * 1e-3;
        const double low = 1e3;
        const coil::Complex z = network.ImpedanceAt(low);
        const coil::AcResistanceValue ac = solve.At(low);
        const double reactance = 2 * coil::kPi * low * (L + ac.inductanceChange * 1e-3);
        EXPECT_NEAR(z.re, ac.acResistance, 1e-6 * ac.acResistance) << r.name;
        EXPECT_NEAR(z.im, reactance, 1e-6 * reactance) << r.name;

        const double resonance = network.SelfResonance();
        const double tenth = resonance / 10;
        const double expected = 2 * coil::kPi * tenth * (L + solve.At(tenth).inductanceChange * 1e-3) / (1 - 0.01);
        EXPECT_NEAR(network.ImpedanceAt(tenth).im, expected, 1e-2 * expected) << r.name;
        EXPECT_LT(network.ImpedanceAt(1.2 * resonance).im, 0) << r.name;
    }
}

}  // namespace
