#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reference values for RingInductanceTest and TurnByTurnTest, computed with
# mpmath at 60 significant digits and printed to 20; the tests hold them as
# data. Run: python3 tests/coil/winding/turn_values.py
from mpmath import mp, mpf, sqrt, pi, ellipk, ellipe, log

mp.dps = 60
mu0 = 4 * pi * mpf(10) ** -7  # with lengths in mm, mu0 × mm is mH


def mutual(R1, R2, z):
    # Maxwell's mutual inductance of two coaxial circles in Legendre's
    # form, M = μ0 √(R1 R2) ((2/k − k) K(k) − (2/k) E(k)); at 60 digits the
    # cancellation for distant circles still leaves 20 good ones. Arguments
    # are taken as the doubles the tests pass.
    R1, R2, z = mpf(float(R1)), mpf(float(R2)), mpf(float(z))
    k2 = 4 * R1 * R2 / ((R1 + R2) ** 2 + z ** 2)
    k = sqrt(k2)
    return mu0 * sqrt(R1 * R2) * ((2 / k - k) * ellipk(k2) - 2 / k * ellipe(k2))


def lorenz(R, length, N):
    # Lorenz's current sheet through Nagaoka's coefficient:
    # L = μ0 π R² N² / ℓ × K_N, K_N = 4/(3π k') ((k'²/k²)(K − E) + E − k).
    k2 = 4 * R * R / (4 * R * R + length * length)
    kp2 = 1 - k2
    KN = 4 / (3 * pi * sqrt(kp2)) * (kp2 / k2 * (ellipk(k2) - ellipe(k2)) + ellipe(k2) - sqrt(k2))
    return mu0 * pi * R * R * N * N / length * KN, KN


def rosa_B(N):
    # Rosa's mutual-inductance correction by Grover's series as extended by
    # D. W. Knight, "Rosa's mutual inductance correction for the round-wire
    # solenoid" (2010).
    N = mpf(N)
    return (log(2 * pi) - mpf(3) / 2 - log(N) / (6 * N) - mpf('0.33084236') / N - 1 / (120 * N ** 3)
            + 1 / (504 * N ** 5) - mpf('0.0011923') / N ** 7 + mpf('0.0005068') / N ** 9)


def round_wire_solenoid(D0, d, p, N):
    # One layer of N turns at pitch p on the former D0: the current sheet at
    # the wires' axes less Rosa's corrections, μ0 R N (A + B) with
    # A = 5/4 − ln(2p/d) (E. B. Rosa, "The self and mutual inductances of
    # linear conductors", Bulletin of the Bureau of Standards 4 (1908)).
    D0, d, p = mpf(float(D0)), mpf(float(d)), mpf(float(p))
    R = D0 / 2 + p / 2
    Ls, _ = lorenz(R, N * p, N)
    A = mpf(5) / 4 - log(2 * p / d)
    return Ls - mu0 * R * N * (A + rosa_B(N))


def show(x):
    return mp.nstr(x, 20)


print('Nagaoka K for D/l = 1 (Grover: 0.6884):', show(lorenz(mpf(1), mpf(2), 1)[1]))
print('mutual inductances, mH:')
for R1, R2, z in [(10, 10.8, 0.8), (12.4, 12.4, 0.8), (100, 100, 0.5), (100, 100, '0.001'), (5, 50, 3),
                  (10, 10, 1000), (1, 1, 10 ** 6)]:
    print(' ', R1, R2, z, show(mutual(R1, R2, z)))
print('ring self-inductances, mH:')
for R, rho in [(12.4, 0.4), (1000, '0.01'), ('0.5', '0.4')]:
    print(' ', R, rho, show(mu0 * mpf(float(R)) * (log(8 * mpf(float(R)) / mpf(float(rho))) - mpf(7) / 4)))
print('round-wire solenoids, mH:')
for D0, d, p, N in [(98, 0.8, 1, 200), (198, 0.5, 1, 400), (48, 0.8, 1, 300)]:
    print(' ', D0, d, p, N, show(round_wire_solenoid(D0, d, p, N)))
print('logarithms:')
for x in ['0.5', '1.0000000000000002', '8', '1e-300', '1e300', '3.1415926535897931', '2.2250738585072014e-308',
          '4.9406564584124654e-324', '0.70710678118654746', '1.4142135623730951', '123456.789']:
    print(' ', x, show(log(mpf(float(x)))))
