// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/LoopField.h"

#include <cmath>

#include "coil/winding/RingInductance.h"

namespace coil {

LoopFieldValue LoopField(double R, double rho, double z) {
    const double difference = R - rho, sum = R + rho;
    const double alphaSquared = difference * difference + z * z;
    const double beta = std::sqrt(sum * sum + z * z);
    // AGM(1, k′) and Σ 2^(n−1) c_n² with c0 = k, scaled by β:
    // a0 = β, b0 = α, c0 = √(4 R ρ).
    double a = beta;
    double b = std::sqrt(alphaSquared);
    double c = std::sqrt(4 * R * rho);
    double weight = 0.5;
    double series = weight * (c * c) / (beta * beta);
    for (int round = 0; round < 16; ++round) {
        const double next = 0.5 * (a + b);
        b = std::sqrt(a * b);
        c = c * c / (4 * next);  // (a − b)/2 without its cancellation
        a = next;
        weight *= 2;
        const double term = weight * (c * c) / (beta * beta);
        series += term;
        if (!(term > series * 0x1p-60)) {
            break;
        }
    }
    // K = π/(2 AGM(1, k′)) = π β/(2 a); E = K (1 − Σ).
    const double K = kPi * beta / (2 * a);
    const double E = K * (1 - series);
    // μ0/(2π) in T·m/A, over lengths in mm: × 10³.
    const double scale = kMu0 / (2 * kPi) * 1e3 / (alphaSquared * beta);
    LoopFieldValue field;
    field.axial = scale * ((R * R - rho * rho - z * z) * E + alphaSquared * K);
    if (rho > 0) {
        field.radial = scale * z / rho * ((R * R + rho * rho + z * z) * E - alphaSquared * K);
    }
    return field;
}

}  // namespace coil
