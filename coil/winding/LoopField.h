// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The magnetic field of a circular loop carrying one ampere, at a point
// ρ from its axis and z from its plane (lengths in mm, the field in tesla):
// with α² = (R − ρ)² + z², β² = (R + ρ)² + z² and k² = 1 − α²/β²,
//   B_ρ = μ0 z / (2π α² β ρ) × ((R² + ρ² + z²) E(k) − α² K(k)),
//   B_z = μ0 / (2π α² β) × ((R² − ρ² − z²) E(k) + α² K(k)).
// Source: W. R. Smythe, Static and Dynamic Electricity (1950), 7.10; in
// this form J. C. Simpson et al., "Simple analytic expressions for the
// magnetic field of a circular current loop", NASA Technical Report (2001).
// K and E by the arithmetic–geometric mean (Abramowitz & Stegun 17.6), from
// k′ = α/β itself, so turns close together keep their digits. Double
// precision from +, −, ×, ÷ and √ alone.

namespace coil {

struct LoopFieldValue {
    double radial = 0;  // B_ρ, T per A
    double axial = 0;   // B_z, T per A
};

// R > 0, ρ ≥ 0, and the point off the loop itself (ρ ≠ R or z ≠ 0).
LoopFieldValue LoopField(double R, double rho, double z);

// The field and its derivatives, T per A per mm: along ρ and z at the
// point, and along the loop's own radius R. From the same K and E, with
// dK/dm = K (m − Σ)/(2 m k′²) and dE/dm = −K Σ/(2m), m = k² (E = K (1 − Σ)
// above, so neither difference cancels); ∂B/∂R from B's degree −1 in
// (R, ρ, z): R ∂B/∂R = −B − ρ ∂B/∂ρ − z ∂B/∂z. ρ > 0.
struct LoopFieldGradient {
    LoopFieldValue field, byRho, byZ, byRadius;
};
LoopFieldGradient LoopFieldWithGradient(double R, double rho, double z);

}  // namespace coil
