#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reference values for AcResistanceTest, computed with mpmath at 40
# significant digits and printed to 20; the tests hold them as data.
# Run: python3 tests/coil/winding/ac_values.py
from mpmath import mp, mpf, besselj, exp, pi, sqrt, cos, sin, quad, re, conj, diff

mp.dps = 40
rot = exp(3j * pi / 4)


def J(n, x):
    # ber_n(x) + i bei_n(x) = J_n(x e^{3πi/4}), from mpmath's own Bessel J
    # of a complex argument.
    return besselj(n, mpf(x) * rot)


def kelvin(x):
    x = mpf(x)
    j0 = J(0, x)
    d0 = diff(lambda t: J(0, t), x)  # ber' + i bei', numerically
    return j0.real, j0.imag, d0.real, d0.imag


def skin(g):
    # The textbook Kelvin form: (γ/2)(ber bei' − bei ber')/(ber'² + bei'²).
    ber, bei, berp, beip = kelvin(g)
    return mpf(g) / 2 * (ber * beip - bei * berp) / (berp ** 2 + beip ** 2)


def proximity(g):
    # −(ber₂ ber' + bei₂ bei')/(ber² + bei²).
    g = mpf(g)
    ber, bei, berp, beip = kelvin(g)
    j2 = J(2, g)
    return -(j2.real * berp + j2.imag * beip) / (ber ** 2 + bei ** 2)


def loop_field(R, rho, z):
    # Biot–Savart around the loop, integrated numerically (tanh-sinh):
    # B_ρ = μ0/(4π) ∫ R z cos φ / s³ dφ, B_z = μ0/(4π) ∫ (R² − R ρ cos φ)/s³ dφ,
    # s² = ρ² + R² − 2 R ρ cos φ + z², lengths in mm, B in T per A.
    R, rho, z = mpf(float(R)), mpf(float(rho)), mpf(float(z))
    mu0 = 4 * pi * mpf(10) ** -7
    s3 = lambda p: (rho ** 2 + R ** 2 - 2 * R * rho * cos(p) + z ** 2) ** mpf(1.5)
    br = quad(lambda p: R * z * cos(p) / s3(p), [0, pi / 2, pi, 3 * pi / 2, 2 * pi])
    bz = quad(lambda p: (R ** 2 - R * rho * cos(p)) / s3(p), [0, pi / 2, pi, 3 * pi / 2, 2 * pi])
    return mu0 / (4 * pi) * br * 1000, mu0 / (4 * pi) * bz * 1000


def show(x):
    return mp.nstr(x, 20, min_fixed=-4, max_fixed=6)


print("Kelvin: x, ber, bei, ber', bei'")
for x in ["0.5", "1", "2.5", "5", "10", "20", "25"]:
    print(x, *(show(v) for v in kelvin(x)))
print("skin factor, proximity quotient: gamma, F, Q")
for g in ["0.01", "0.5", "1", "2", "5", "10", "24.9", "25.1", "40", "100"]:
    print(g, show(skin(g)), show(proximity(g)))
print("loop field: R, rho, z, B_rho, B_z")
for R, rho, z in [(20, 20.5, 0.3), (20, 5, 10), (10, 30, -7), (20, 21, 0), (20.5, 20, 18)]:
    print(R, rho, z, *(show(v) for v in loop_field(R, rho, z)))
