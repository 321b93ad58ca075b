// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two kernels of the turn-by-turn model: the self-inductance of one
// circular turn of round wire, and the mutual inductance of two coaxial
// circles. Lengths in mm, inductances in mH. Double precision from +, −, ×,
// ÷, √ and PortableLog alone, so that every processor gives the same bits.

#include "coil/arithmetic/Pi.h"

namespace coil {

// μ0 = 4π × 10⁻⁷ H/m (the SI value before 2019, within 1e-9 of today's).
// With lengths in mm and inductance in mH the factors 10⁻³ and 10³ cancel,
// so μ0 × (a length in mm) is an inductance in mH.
inline constexpr double kMu0 = 4 * kPi * 1e-7;

// A ring of radius R (to the wire's axis) of round wire of radius rho,
// the current spread evenly over the copper (direct current and audio
// frequencies): μ0 R (ln(8R/ρ) − 7/4), for ρ ≪ R.
// Source: E. B. Rosa and F. W. Grover, "Formulas and tables for the
// calculation of mutual and self-inductance", Bulletin of the Bureau of
// Standards 8 (1912), the circular ring of circular section; F. W. Grover,
// Inductance Calculations (1946), the same. The −7/4 is −2 for the field
// outside the wire and +1/4 for the uniform current inside it.
double RingSelfInductance(double R, double rho);

// Two coaxial circles of radii R1 and R2 whose planes lie z apart.
// Maxwell's formula in its Landen-transformed form (J. C. Maxwell, A
// Treatise on Electricity and Magnetism (1873), vol. 2, art. 701): with r1 and r2 the greatest and least distances between the
// circles, M = μ0 (r1 + r2) (K(γ) − E(γ)), γ = (r1 − r2)/(r1 + r2).
// K − E is evaluated by the arithmetic–geometric mean: K = π/(2 AGM(1, γ'))
// and K − E = K Σ 2^(n−1) c_n² (Abramowitz & Stegun, Handbook of
// Mathematical Functions, 17.6), a sum of positive terms with
// c_{n+1} = c_n²/(4 a_{n+1}); nothing cancels, so distant turns keep their
// digits where the form with K and E of k would lose them.
// Needs R1, R2 > 0 and z ≠ 0 or R1 ≠ R2 (the circles do not coincide).
double RingMutualInductance(double R1, double R2, double z);

}  // namespace coil
