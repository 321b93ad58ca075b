// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The capacitances between the turns of a winding, from the electrostatic
// field: the Maxwell matrix C, C_ij the charge on turn i when turn j is at
// 1 V and every other turn at 0 V (the far field at 0 V).
//
// Method, as the eddy solve's (AcResistance.h) but for charge: each turn a
// ring of round copper of radius ρ in an enamel of outer radius ρ_o and
// relative permittivity ε_r, in air. Outside its enamel a turn's potential
// is its line charge's, −λ/(2πε0) ln s, and charge harmonics
// c_n (ρ_o/s)^n (cos nθ, sin nθ), n = 1 … H, about the wire's axis (x
// outward, y along the coil's axis). Between all pairs of turns the line
// charges couple as charged rings (the potential of a ring by its complete
// elliptic integral, K by the arithmetic–geometric mean), and their
// harmonics by the two-dimensional translations of the potential's Laurent
// series (every pair: a cut-off leaves the screening turns' charges out of
// balance and the matrix far off). Each
// enamelled wire answers a regular field a_n (s/ρ_o)^n with
//   c_n = Γ_n a_n,  Γ_n = ((1 − κ) − ε_r (1 + κ)) / ((1 − κ) + ε_r (1 + κ)),
//   κ = (ρ/ρ_o)^{2n}
// (the conductor at s = ρ an equipotential; the potential and ε ∂φ/∂s
// continuous at s = ρ_o; Γ_n = −(ρ/ρ_o)^{2n} for bare wire), and its
// copper's potential is its enamel surface's plus λ ln(ρ_o/ρ)/(2πε0 ε_r).
// A turn's own ring adds λ/(2πε0) ln(8R/ρ_o) at its surface: the ring's
// potential 2R K/β as the point nears it (K → ln(4/k′), Abramowitz and
// Stegun 17.3.26), whose thin ring has the capacitance 4π²ε0R/ln(8R/a).
// Near turns' translations are scaled by 2R_j/(R_i + R_j), as that
// potential is, so that C stays reciprocal. The system is solved directly.
//
// Measured error (tests/coil/winding/TurnCapacitanceTest.cpp holds the
// references as data):
//   reference                                          model − ref
//   two bare rings far out, exact two-wire line        < 10⁻⁵ (s = 3d … 1.05d)
//   finite elements (tests/fem/capacitance_fem.py):
//     two rings far out, enamelled, touching           −0.3 % (24 harmonics: 10⁻⁵)
//     one layer of 10, touching, 1 % apart, spaced     C_ii −1.2 … −0.2 %, nearest C_ij −0.6 … 0 %,
//                                                      the sum of all −0.65 %
//     two layers, three orthocyclic (R = 10.5 mm)      nearest C_ij +0.1 %, middle C_ii −0.8 … +0.3 %,
//                                                      an end turn's C_ii −3.3 %, the sum +4.5 … +10 %
// The last show the wire's curvature, which the rings' couplings have and
// the harmonics' translations only to first order in the radii's difference.
// Twelve harmonics move the entries of touching enamelled windings by
// 0.3 % against 24.
//
// Assumptions: closed rings (no helix, no leads), no former, the wire thin
// beside the turn's radius (its curvature is in the rings' coupling, not in
// the harmonics').

#include <cstdint>
#include <vector>

#include "coil/winding/TurnLayout.h"

namespace coil {

// Charge harmonics per turn.
inline constexpr int kCapacitanceHarmonics = 12;

// The turns the direct solve takes at most.
inline constexpr std::int64_t kMaxCapacitanceTurns = 100;

struct TurnCapacitanceMatrix {
    std::int64_t turns = 0;
    std::vector<double> picofarads;  // row-major, turns × turns, in the layout's order of turns

    double At(std::int64_t i, std::int64_t j) const {
        return picofarads[static_cast<std::size_t>(i * turns + j)];
    }
};

// The turns of `layout`, copper diameter d and outer diameter `outer` (mm,
// outer ≥ d; outer = d for bare wire, whose permittivity is then unused),
// the enamel's relative permittivity ≥ 1. Raises coil::Error, naming the
// quantity, for an outer diameter below d, a permittivity below 1, and a
// winding of more than kMaxCapacitanceTurns turns.
TurnCapacitanceMatrix TurnCapacitances(const TurnLayout& layout, double d, double outer, double permittivity,
                                       int harmonics = kCapacitanceHarmonics);

}  // namespace coil
