// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/TurnCapacitance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/Pi.h"
#include "coil/winding/TurnLayout.h"
#include "coil/wire/WoundWire.h"

namespace {

constexpr double kEpsilon0 = 8.8541878128e-12;  // F/m, CODATA 2018

// Two bare rings far from the axis are two parallel wires: the capacitance
// between them, (C11 − C12)/2, is the exact π ε0/arccosh(s/d) per metre
// (W. R. Smythe, Static and Dynamic Electricity, 1950, the two-wire line)
// times the ring's length, from wide apart to a twentieth of d apart.
TEST(TurnCapacitance, TwoBareRingsFarOutAreTheTwoWireLine) {
    for (const double s : {3.0, 1.5, 1.1, 1.05}) {
        coil::TurnLayout layout;
        layout.pitch = s;
        layout.wireRadius = 0.5;
        layout.turns = 2;
        layout.layers = {{500, 0, 2}};
        const coil::TurnCapacitanceMatrix C = coil::TurnCapacitances(layout, 1, 1, 1, 24);
        const double line = (C.At(0, 0) - C.At(0, 1)) / 2;
        const double exact = 2 * coil::kPi * 0.5 * coil::kPi * kEpsilon0 / std::acosh(s) * 1e12;
        EXPECT_NEAR(line, exact, 1e-4 * exact) << "s = " << s << " d";
    }
}

// On windings of several layers, both styles, enamelled: the matrix is
// reciprocal (C_ij = C_ji), no turn takes charge of the other sign from a
// turn raised (C_ij ≤ 0 off the diagonal), and no turn holds charge of the
// other sign when all are raised (each row's sum, the charge to the far
// field, at least 0): both but for the model's error on turns the turns
// between screen, 1 % and 2 % of C_ii (the wire's curvature is in the rings'
// couplings, not in the harmonics').
TEST(TurnCapacitance, IsAPhysicalCapacitanceMatrix) {
    for (const coil::WindingStyle style : {coil::WindingStyle::Layered, coil::WindingStyle::Orthocyclic}) {
        const coil::TurnLayout layout = coil::LayOutTurns(24, 20, coil::WoundWire{1, 1.094}, 8.8, style);
        ASSERT_GE(layout.layers.size(), 3u);
        const coil::TurnCapacitanceMatrix C = coil::TurnCapacitances(layout, 1, 1.094, 3.5);
        for (std::int64_t i = 0; i < C.turns; ++i) {
            double row = 0;
            for (std::int64_t j = 0; j < C.turns; ++j) {
                row += C.At(i, j);
                EXPECT_NEAR(C.At(i, j), C.At(j, i), 1e-9 * C.At(i, i)) << i << ", " << j;
                if (i != j) {
                    EXPECT_LE(C.At(i, j), 1e-2 * C.At(i, i)) << i << ", " << j;
                }
            }
            EXPECT_GT(row, -2e-2 * C.At(i, i)) << "turn " << i;
        }
    }
}

TEST(TurnCapacitance, RefusesWhatItCannotSolve) {
    const coil::TurnLayout layout = coil::LayOutTurns(10, 20, coil::WoundWire{1, 1.094}, 11, coil::WindingStyle::Layered);
    EXPECT_THROW(coil::TurnCapacitances(layout, 1, 0.9, 3.5), coil::Error) << "outer below the copper";
    EXPECT_THROW(coil::TurnCapacitances(layout, 1, 1.094, 0.5), coil::Error) << "permittivity below 1";
    const coil::TurnLayout many =
        coil::LayOutTurns(static_cast<double>(coil::kMaxCapacitanceTurns) + 1, 20, coil::WoundWire{1, 1.094}, 50,
                          coil::WindingStyle::Layered);
    try {
        coil::TurnCapacitances(many, 1, 1.094, 3.5);
        ADD_FAILURE() << "refused";
    } catch (const coil::Error& e) {
        EXPECT_NE(std::string(e.what()).find(std::to_string(coil::kMaxCapacitanceTurns) + " turns"), std::string::npos)
            << e.what();
    }
}

}  // namespace
