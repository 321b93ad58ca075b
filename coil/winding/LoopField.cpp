// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/LoopField.h"

#include <cmath>
#include <utility>

#include "coil/winding/RingInductance.h"

namespace coil {

namespace {

// K(k), and Σ with E = K (1 − Σ), for k² = 4Rρ/β², k′ = α/β.
struct EllipticPair {
    double K, series;
};
EllipticPair Elliptic(double R, double rho, double alphaSquared, double beta) {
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
    return {kPi * beta / (2 * a), series};
}

}  // namespace

LoopFieldValue LoopField(double R, double rho, double z) {
    const double difference = R - rho, sum = R + rho;
    const double alphaSquared = difference * difference + z * z;
    const double beta = std::sqrt(sum * sum + z * z);
    const EllipticPair pair = Elliptic(R, rho, alphaSquared, beta);
    const double K = pair.K;
    const double E = K * (1 - pair.series);
    // μ0/(2π) in T·m/A, over lengths in mm: × 10³.
    const double scale = kMu0 / (2 * kPi) * 1e3 / (alphaSquared * beta);
    LoopFieldValue field;
    field.axial = scale * ((R * R - rho * rho - z * z) * E + alphaSquared * K);
    if (rho > 0) {
        field.radial = scale * z / rho * ((R * R + rho * rho + z * z) * E - alphaSquared * K);
    }
    return field;
}

LoopFieldGradient LoopFieldWithGradient(double R, double rho, double z) {
    const double difference = R - rho, sum = R + rho;
    const double alphaSquared = difference * difference + z * z;
    const double betaSquared = sum * sum + z * z;
    const double beta = std::sqrt(betaSquared);
    const EllipticPair pair = Elliptic(R, rho, alphaSquared, beta);
    const double K = pair.K, series = pair.series;
    const double E = K * (1 - series);
    const double m = 4 * R * rho / betaSquared, kPrimeSquared = alphaSquared / betaSquared;
    const double KbyM = K * (m - series) / (2 * m * kPrimeSquared);
    const double EbyM = -K * (series / m) / 2;
    const double s = kMu0 / (2 * kPi) * 1e3;
    const double D = alphaSquared * beta;
    const double P = (R * R - rho * rho - z * z) * E + alphaSquared * K;
    const double Q = (R * R + rho * rho + z * z) * E - alphaSquared * K;
    LoopFieldGradient g;
    const double scale = s / D;  // as LoopField rounds it
    g.field.axial = scale * P;
    g.field.radial = scale * z / rho * Q;
    // Along ρ, then along z: from the derivatives of α², β and m, those of
    // P, Q and D; B_z's derivative, and dQ·D − Q·dD for B_ρ's quotient.
    const auto along = [&](double dAlphaSquared, double dBeta, double dM, double dFromSquares) {
        const double dK = KbyM * dM, dE = EbyM * dM;
        const double dP = -dFromSquares * E + (R * R - rho * rho - z * z) * dE + dAlphaSquared * K + alphaSquared * dK;
        const double dQ = dFromSquares * E + (R * R + rho * rho + z * z) * dE - dAlphaSquared * K - alphaSquared * dK;
        const double dD = dAlphaSquared * beta + alphaSquared * dBeta;
        return std::pair{s * (dP * D - P * dD) / (D * D), dQ * D - Q * dD};
    };
    {
        // d/dρ: (ρ² + z²)′ = 2ρ in P, 2ρ in Q.
        const double dAlphaSquared = -2 * difference, dBeta = sum / beta;
        const double dM = 4 * R * (betaSquared - 2 * rho * sum) / (betaSquared * betaSquared);
        const auto [axial, dQD] = along(dAlphaSquared, dBeta, dM, 2 * rho);
        g.byRho.axial = axial;
        g.byRho.radial = s * z * (dQD * rho - Q * D) / (D * D * rho * rho);
    }
    {
        // d/dz: (z²)′ = 2z in both.
        const double dAlphaSquared = 2 * z, dBeta = z / beta;
        const double dM = -8 * R * rho * z / (betaSquared * betaSquared);
        const auto [axial, dQD] = along(dAlphaSquared, dBeta, dM, 2 * z);
        g.byZ.axial = axial;
        g.byZ.radial = s * (Q * D + z * dQD) / (D * D * rho);
    }
    g.byRadius.axial = -(g.field.axial + rho * g.byRho.axial + z * g.byZ.axial) / R;
    g.byRadius.radial = -(g.field.radial + rho * g.byRho.radial + z * g.byZ.radial) / R;
    return g;
}

}  // namespace coil
