// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the turns' harmonics (WireHarmonics.h) reach one another: the
// couplings of the winding's eddy-current solve (AcResistance.h), in the
// units there (potentials in μ0 Î/(2π), lengths in the wire's radius ρ).
//
// - Net current and dipole between any two turns, exactly for coaxial
//   rings: a turn's dipole (its eddy current's first moment p, the field
//   of c_1 = μ0 p/(2πρ)) is the derivative of its ring's field with
//   respect to where the ring lies, so the field it makes at another turn
//   is a derivative of the loop's field (LoopField.h), taken in closed
//   form from the same elliptic integrals (LoopFieldWithGradient).
// - Every higher harmonic only between turns close together, as straight
//   parallel wires: a multipole c_n (ρ/w)^n at one wire is, about a wire
//   t away, Σ_m binom(n+m−1, m) (−1)^m c_n ρ^{n+m} t^{−n−m} (ζ/ρ)^m, the
//   series of (ζ + t)^{−n} (the translation of two-dimensional multipoles;
//   see for instance L. Greengard and V. Rokhlin, "A fast algorithm for
//   particle simulations", J. Comput. Phys. 73, 1987, Lemma 2.4), and a
//   net current's −ln(ζ + t) gives (−1)^m t^{−m}/m. A term is kept while
//   its size exceeds kNegligibleCoupling; the curvature of the turns,
//   ρ/R beside these, is left out.

#include <vector>

#include "coil/winding/KelvinFunctions.h"

namespace coil {

// Terms of the two-dimensional translations smaller than this are left out.
inline constexpr double kNegligibleCoupling = 1e-6;

// The dipole harmonic (c_1 cos, c_1 sin) of a ring of radius `from` (mm)
// turned into the uniform harmonic (b_1 cos, b_1 sin) at a point on radius
// `at`, z mm further along the axis, for a wire of radius rho (mm):
// {∂b_c/∂c_c, ∂b_c/∂c_s, ∂b_s/∂c_c, ∂b_s/∂c_s}.
struct DipoleCoupling {
    double cc = 0, cs = 0, sc = 0, ss = 0;
};
DipoleCoupling RingDipoleCoupling(double from, double at, double z, double rho);

// The uniform harmonic (b_1 cos, b_1 sin) the net current of a ring makes
// at a point, as RingDipoleCoupling: ρ (2π/μ0) (B_z, −B_r) per ampere.
struct UniformHarmonic {
    double cos = 0, sin = 0;
};
UniformHarmonic RingUniformHarmonic(double from, double at, double z, double rho);

// The harmonic 2 the net current of a ring makes at a point, its field's
// change across the wire: b_2 = (ρ²/2)(2π/μ0) ∂(B_z + i B_r)/∂x, as
// (b_2 cos, b_2 sin) = (Re, −Im).
UniformHarmonic RingGradientHarmonic(double from, double at, double z, double rho);

// The three at once, from one evaluation of the loop's field and its
// derivatives: what the eddy solve takes for each pair of turns.
struct RingCoupling {
    UniformHarmonic uniform, gradient;
    DipoleCoupling dipole;
};
RingCoupling RingCouplingOf(double from, double at, double z, double rho);

// One term of a two-dimensional translation: the harmonic `to` of the
// target from the harmonic `from` of the source (0 the net current),
// b = F c with F = re + i·im in the plane (x along the radius, y along the
// axis): b_cos += re c_cos − im c_sin, b_sin += −im c_cos − re c_sin.
struct TranslationTerm {
    int from = 0, to = 0;
    double re = 0, im = 0;
};

// The terms between a source and a target t = (x, y) wire radii apart
// (|t| > 2 for wires apart), harmonics up to `orders`, each of size at
// least kNegligibleCoupling, leaving out (1 → 1) and every term into or
// from harmonic 0 except from the net current into harmonics 3 and up
// (into 1 and 2 they come from the rings: RingUniformHarmonic and
// RingGradientHarmonic, since a row of turns adds up their slow fall).
std::vector<TranslationTerm> TranslationTerms(double x, double y, int orders);

}  // namespace coil
