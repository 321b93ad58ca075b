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
// elliptic integral, K by the arithmetic–geometric mean); between turns
// within kCapacitanceNearRadius outer radii the harmonics couple too, by the
// two-dimensional translations of the potential's Laurent series. Each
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
// Measured: two bare rings far from the axis give the two-wire line's
// exact π ε0/arccosh(s/d) within 10⁻⁵ from s = 3d to 1.05d (24 harmonics;
// 12 within 10⁻⁴); twelve harmonics move the entries of enamelled,
// touching windings by 0.3 % against 24.
//
// Assumptions: closed rings (no helix, no leads), no former, the wire thin
// beside the turn's radius (its curvature is in the rings' coupling, not in
// the harmonics'); the harmonics of turns further apart than the near radius
// left out.

#include <cstdint>
#include <vector>

#include "coil/winding/TurnLayout.h"

namespace coil {

// Charge harmonics per turn, and the centre distance in outer radii within
// which the harmonics of two turns couple.
inline constexpr int kCapacitanceHarmonics = 12;
inline constexpr double kCapacitanceNearRadius = 16;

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
