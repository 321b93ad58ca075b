// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/TurnCapacitance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

// Against finite elements: tests/fem/capacitance_fem.py (its
// capacitance_reference.json), gmsh and GetDP, axisymmetric, every copper
// circle one equipotential, second-order elements refined until the entries
// settle to 2·10⁻⁵, the far field mapped to infinity. Entries in pF: the
// first turn's diagonal and its neighbour's, a middle turn's diagonal, and
// the sum of all (the winding's capacitance to the far field). Within 2 %
// but where a row says: the first turn of several layers (3.3 % low), and
// the sum of several layers (4.5 % and 10 % high), which the rings'
// curvature in the harmonics, left out here, would mend.
TEST(TurnCapacitance, AgreesWithFiniteElements) {
    struct Row {
        const char* name;
        double d, outer, permittivity, pitch;
        std::vector<coil::TurnLayer> layers;
        double C00, C01, Cmm, sum;  // FEM, pF
        double endTolerance, sumTolerance;
    };
    const double p = 1.094 * 1.002;
    const std::vector<Row> rows = {
        {"two rings far out, enamels a thousandth apart", 1, 1.094, 3.5, 1.094 * 1.001, {{500, 0, 2}},
         385.845971, -375.519448, 385.845972, 20.653047, 0.005, 0.02},
        {"two bare rings far out, 2 mm apart", 1, 1, 1, 2, {{500, 0, 2}}, 71.642616, -61.067899, 71.642616, 21.149434,
         0.02, 0.02},
        {"one layer, touching", 1, 1.094, 3.5, p, {{10.547, 0, 10}}, 8.150283, -7.408731, 15.060634, 1.135430, 0.02,
         0.02},
        {"one layer, 1 % air between the enamels", 1, 1.094, 3.5, 1.094 * 1.01, {{10.547, 0, 10}}, 7.179223,
         -6.438775, 13.121435, 1.137695, 0.02, 0.02},
        {"one layer, spaced", 1, 1.094, 3.5, 2, {{10.547, 0, 10}}, 1.754957, -1.085121, 2.464811, 1.345670, 0.02,
         0.02},
        {"bare, one layer, spaced", 1, 1, 1, 1.5, {{10.5, 0, 10}}, 2.176848, -1.487264, 3.249002, 1.225762, 0.02, 0.02},
        {"two layers, layered", 1, 1.094, 3.5, p, {{10.547, 0, 8}, {10.547 + p, 0, 8}}, 14.872828, -6.949484,
         15.788071, 1.163887, 0.04, 0.06},
        {"three layers, orthocyclic", 1, 1.094, 3.5, p,
         {{10.547, 0, 8}, {10.547 + p * std::sqrt(3.0) / 2, 0.5, 7}, {10.547 + p * std::sqrt(3.0), 0, 8}}, 14.267663,
         -6.645470, 38.978503, 1.228830, 0.04, 0.12},
    };
    for (const Row& r : rows) {
        coil::TurnLayout layout;
        layout.pitch = r.pitch;
        layout.wireRadius = r.d / 2;
        layout.layers = r.layers;
        for (const coil::TurnLayer& layer : r.layers) {
            layout.turns += layer.turns;
        }
        const coil::TurnCapacitanceMatrix C = coil::TurnCapacitances(layout, r.d, r.outer, r.permittivity);
        const std::int64_t m = C.turns / 2;
        double sum = 0;
        for (const double c : C.picofarads) {
            sum += c;
        }
        EXPECT_NEAR(C.At(0, 0), r.C00, r.endTolerance * r.C00) << r.name;
        EXPECT_NEAR(C.At(0, 1), r.C01, 0.02 * -r.C01) << r.name;
        EXPECT_NEAR(C.At(m, m), r.Cmm, 0.02 * r.Cmm) << r.name;
        EXPECT_NEAR(sum, r.sum, r.sumTolerance * r.sum) << r.name;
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
