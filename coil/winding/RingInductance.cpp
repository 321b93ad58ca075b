// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/RingInductance.h"

#include <cmath>

#include "coil/arithmetic/PortableLog.h"

namespace coil {

double RingSelfInductance(double R, double rho) {
    return kMu0 * R * (PortableLog(8 * R / rho) - 1.75);
}

double RingMutualInductance(double R1, double R2, double z) {
    const double sum = R1 + R2;
    const double difference = R1 - R2;
    const double r1 = std::sqrt(sum * sum + z * z);
    const double r2 = std::sqrt(difference * difference + z * z);
    // Scaled by r1 + r2: a0 = r1 + r2, b0 = (r1 + r2) γ' = 2 √(r1 r2),
    // c0 = (r1 + r2) γ = r1 − r2 = 4 R1 R2 / (r1 + r2), free of cancellation.
    double a = r1 + r2;
    double b = 2 * std::sqrt(r1 * r2);
    double c = 4 * R1 * R2 / a;
    double weight = 0.25;  // 2^(n−2): the series' 2^(n−1) with the ½ of K
    double series = weight * (c * c);
    // Quadratic convergence: six rounds reach double precision for turns
    // 10⁻⁸ of their radius apart; the cap only bounds a NaN's loop.
    for (int round = 0; round < 16; ++round) {
        const double next = 0.5 * (a + b);
        b = std::sqrt(a * b);
        c = c * c / (4 * next);
        a = next;
        weight *= 2;
        const double term = weight * (c * c);
        series += term;
        if (!(term > series * 0x1p-60)) {
            break;
        }
    }
    // Now a = b to the last bit, the AGM of the scaled pair, and
    // M = μ0 (r1 + r2) × π/(2 AGM(1, γ')) × Σ 2^(n−1) c_n² = μ0 π series / a.
    return kMu0 * kPi * series / a;
}

}  // namespace coil
