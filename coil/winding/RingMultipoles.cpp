// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/RingMultipoles.h"

#include <cmath>

#include "coil/winding/LoopField.h"
#include "coil/winding/RingInductance.h"

namespace coil {
namespace {

// ρ (2π/μ0) in m per (T/A): b per tesla of field, with ρ in mm.
double FieldScale(double rho) { return rho * 1e-3 * 2 * kPi / kMu0; }

}  // namespace

UniformHarmonic RingUniformHarmonic(double from, double at, double z, double rho) {
    const LoopFieldValue field = LoopField(from, at, z);
    const double scale = FieldScale(rho);
    return {scale * field.axial, -scale * field.radial};
}

RingCoupling RingCouplingOf(double from, double at, double z, double rho) {
    const LoopFieldGradient g = LoopFieldWithGradient(from, at, z);
    const double scale = FieldScale(rho);
    RingCoupling c;
    c.uniform = {scale * g.field.axial, -scale * g.field.radial};
    // Across the wire, per mm, so ρ² in mm·m.
    const double across = scale * rho / 2;
    c.gradient = {across * g.byRho.axial, -across * g.byRho.radial};
    // The source moved out along its radius, or along the axis (the point
    // then lies at −∂/∂z from it); p = ρ c in A·m per ampere, so ρ in mm.
    const double moved = scale * rho;
    c.dipole = {moved * g.byRadius.axial, -moved * g.byZ.axial, -moved * g.byRadius.radial, moved * g.byZ.radial};
    return c;
}

UniformHarmonic RingGradientHarmonic(double from, double at, double z, double rho) {
    return RingCouplingOf(from, at, z, rho).gradient;
}

DipoleCoupling RingDipoleCoupling(double from, double at, double z, double rho) {
    return RingCouplingOf(from, at, z, rho).dipole;
}

std::vector<TranslationTerm> TranslationTerms(double x, double y, int orders) {
    // u = 1/t and its powers.
    const Complex u = Complex{1, 0} / Complex{x, y};
    const double size = std::sqrt(Norm(u));
    std::vector<Complex> power{{1, 0}};
    for (int k = 1; k <= 2 * orders; ++k) {
        power.push_back(power.back() * u);
    }
    std::vector<TranslationTerm> terms;
    // From the net current: (−1)^m u^m/m, m ≥ 3.
    double magnitude = size * size;
    for (int m = 3; m <= orders; ++m) {
        magnitude *= size;
        if (magnitude / m < kNegligibleCoupling) {
            break;
        }
        const Complex g = power[static_cast<std::size_t>(m)] * ((m % 2 == 0 ? 1.0 : -1.0) / m);
        terms.push_back({0, m, g.re, g.im});
    }
    for (int n = 1; n <= orders; ++n) {
        // binom(n + m − 1, m), m from 1.
        double binomial = 1;
        for (int m = 1; m <= orders; ++m) {
            binomial = binomial * (n + m - 1) / m;
            double bound = binomial;
            for (int k = 0; k < n + m; ++k) {
                bound *= size;
            }
            if (bound < kNegligibleCoupling) {
                continue;
            }
            if (n == 1 && m == 1) {
                continue;  // between rings, exactly: RingDipoleCoupling
            }
            const Complex f = power[static_cast<std::size_t>(n + m)] * (m % 2 == 0 ? binomial : -binomial);
            terms.push_back({n, m, f.re, f.im});
        }
    }
    return terms;
}

}  // namespace coil
