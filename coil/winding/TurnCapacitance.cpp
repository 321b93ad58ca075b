// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/TurnCapacitance.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/Pi.h"
#include "coil/arithmetic/PortableLog.h"
#include "coil/winding/DenseSolve.h"
#include "coil/winding/KelvinFunctions.h"

namespace coil {
namespace {

constexpr double kEpsilon0 = 8.8541878128e-12;  // F/m, CODATA 2018

struct Turn {
    double R, z;  // mm
};

// A ring of radius R's potential at (r, z) from its axis and plane, per
// λ/(2πε0) of its line charge: 2R K(k)/β with β² = (R + r)² + z²,
// k² = 1 − α²/β², α² = (R − r)² + z²; K = πβ/(2 AGM(β, α)).
double RingPotential(double R, double r, double z) {
    double a = std::sqrt((R + r) * (R + r) + z * z);
    const double beta = a;
    double b = std::sqrt((R - r) * (R - r) + z * z);
    for (int round = 0; round < 40 && a - b > a * 0x1p-52; ++round) {
        const double next = 0.5 * (a + b);
        b = std::sqrt(a * b);
        a = next;
    }
    const double K = kPi * beta / (2 * a);
    return 2 * R * K / beta;
}

}  // namespace

TurnCapacitanceMatrix TurnCapacitances(const TurnLayout& layout, double d, double outer, double permittivity,
                                       int harmonics) {
    if (!(outer >= d)) {
        throw Error("Outer diameter p must be at least the copper diameter d for the turns' capacitances");
    }
    if (!(permittivity >= 1) || std::isinf(permittivity)) {
        throw Error("Enamel permittivity must be a finite number of at least 1");
    }
    if (layout.turns > kMaxCapacitanceTurns) {
        throw Error("The turns' capacitances are solved for at most " + std::to_string(kMaxCapacitanceTurns) +
                    " turns; this winding has " + std::to_string(layout.turns));
    }
    std::vector<Turn> turns;
    for (const TurnLayer& layer : layout.layers) {
        for (std::int64_t i = 0; i < layer.turns; ++i) {
            turns.push_back({layer.radius, (layer.shift + static_cast<double>(i)) * layout.pitch});
        }
    }
    const std::size_t N = turns.size();
    const auto H = static_cast<std::size_t>(harmonics);
    const double rho = d / 2, rhoOut = outer / 2;
    const double eps = outer > d ? permittivity : 1;
    // Unknowns: Λ_i = λ_i/(2πε0) (volts), then per turn and harmonic the
    // cos and sin parts of c_n (volts).
    const std::size_t size = N * (1 + 2 * H);
    const auto harmonic = [&](std::size_t turn, std::size_t n, std::size_t part) {
        return N + (turn * H + (n - 1)) * 2 + part;
    };
    std::vector<double> A(size * size, 0.0);
    const auto at = [&](std::size_t row, std::size_t column) -> double& { return A[row * size + column]; };
    std::vector<double> gamma(H + 1);
    const double ratio = (rho / rhoOut) * (rho / rhoOut);
    double kappa = 1;  // (ρ/ρ_o)^{2n}, by products: the same bits everywhere
    for (std::size_t n = 1; n <= H; ++n) {
        kappa *= ratio;
        gamma[n] = ((1 - kappa) - eps * (1 + kappa)) / ((1 - kappa) + eps * (1 + kappa));
    }
    // Binomials binom(m + n − 1, n), m = 1 … H, n = 0 … H.
    std::vector<double> binomial((H + 1) * (H + 1), 0.0);
    for (std::size_t m = 1; m <= H; ++m) {
        double value = 1;
        for (std::size_t n = 0; n <= H; ++n) {
            if (n > 0) {
                value = value * static_cast<double>(m + n - 1) / static_cast<double>(n);
            }
            binomial[m * (H + 1) + n] = value;
        }
    }
    for (std::size_t i = 0; i < N; ++i) {
        // The potential of turn i's copper.
        const Turn& target = turns[i];
        at(i, i) += PortableLog(8 * target.R / rhoOut) + PortableLog(rhoOut / rho) / eps;
        for (std::size_t j = 0; j < N; ++j) {
            if (j == i) {
                continue;
            }
            const Turn& source = turns[j];
            at(i, j) += RingPotential(source.R, target.R, target.z - source.z);
            // The harmonics, by the translation of source j's series to
            // target i's centre, t = (x, y) in outer radii.
            const Complex t{(target.R - source.R) / rhoOut, (target.z - source.z) / rhoOut};
            // A ring's charge near its wire acts as a straight line's scaled
            // by 2R_j/(R_i + R_j), as the ring's own potential does there
            // (2R_j K/β): so scaled, the translations keep the couplings
            // reciprocal, C_ij = C_ji, to first order in the radii's difference.
            const double scale = 2 * source.R / (source.R + target.R);
            const Complex u = Complex{1, 0} / t;
            std::vector<Complex> power{{1, 0}};
            for (std::size_t k = 1; k <= 2 * H; ++k) {
                power.push_back(power.back() * u);
            }
            for (Complex& value : power) {
                value = value * scale;
            }
            // The regular a_n (cos, sin) = (Re A, −Im A) of A = K C, with
            // C = c_cos + i c_sin the source's harmonic.
            for (std::size_t n = 1; n <= H; ++n) {
                // Line charge → regular harmonic n: A_n = Λ (−1)^n/(n τ^n).
                const Complex K = power[n] * ((n % 2 == 0 ? 1.0 : -1.0) / static_cast<double>(n));
                const std::size_t rowC = harmonic(i, n, 0), rowS = harmonic(i, n, 1);
                // Equation rows: c_n − Γ_n a_n = 0, so a_n's terms enter as −Γ_n.
                at(rowC, j) -= gamma[n] * K.re;
                at(rowS, j) -= gamma[n] * -K.im;
                for (std::size_t m = 1; m <= H; ++m) {
                    // Harmonic m of j → regular harmonic n: binom(m + n − 1, n) (−1)^n / τ^{m+n}.
                    const Complex F = power[m + n] * (binomial[m * (H + 1) + n] * (n % 2 == 0 ? 1.0 : -1.0));
                    const std::size_t cC = harmonic(j, m, 0), cS = harmonic(j, m, 1);
                    at(rowC, cC) -= gamma[n] * F.re;
                    at(rowC, cS) -= gamma[n] * -F.im;
                    at(rowS, cC) -= gamma[n] * -F.im;
                    at(rowS, cS) -= gamma[n] * -F.re;
                }
            }
            // Harmonic m of j shifts the potential at i's centre: Re(c_m / τ^m).
            for (std::size_t m = 1; m <= H; ++m) {
                const Complex F = power[m];
                at(i, harmonic(j, m, 0)) += F.re;
                at(i, harmonic(j, m, 1)) += -F.im;
            }
        }
        for (std::size_t n = 1; n <= H; ++n) {
            at(harmonic(i, n, 0), harmonic(i, n, 0)) += 1;
            at(harmonic(i, n, 1), harmonic(i, n, 1)) += 1;
        }
    }
    const DenseFactors<double> factors(std::move(A), size,
                                       "The turns' capacitances could not be solved: the field's equations are singular");
    TurnCapacitanceMatrix result;
    result.turns = static_cast<std::int64_t>(N);
    result.picofarads.assign(N * N, 0.0);
    std::vector<double> rhs(size, 0.0);
    for (std::size_t j = 0; j < N; ++j) {
        rhs.assign(size, 0.0);
        rhs[j] = 1;
        const std::vector<double> x = factors.Solve(rhs);
        for (std::size_t i = 0; i < N; ++i) {
            // q = 2πR λ = 2πR · 2πε0 Λ, R in metres; pF.
            result.picofarads[i * N + j] = 2 * kPi * turns[i].R * 1e-3 * 2 * kPi * kEpsilon0 * x[i] * 1e12;
        }
    }
    return result;
}

}  // namespace coil
