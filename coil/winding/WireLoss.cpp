// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/WireLoss.h"

#include <cmath>

#include "coil/winding/KelvinFunctions.h"
#include "coil/winding/RingInductance.h"
#include "coil/wire/Copper.h"

namespace coil {

double CopperResistivity(double temperature) {
    RequireCopperTemperature(temperature);
    // Ω·mm²/m is 10⁻⁶ Ω·m.
    return kCopperResistivity20 * (1 + kCopperAlpha20 * (temperature - 20)) * 1e-6;
}

double SkinDepth(double rho, double frequency) {
    // μ0 in H/m: kMu0 is the same number (mH and mm).
    return std::sqrt(rho / (kPi * frequency * kMu0));
}

double SkinFactor(double gamma) {
    // (w/2) J0/J1 with w/2 = (γ/2)(−1 + i)/√2.
    const Complex half{-gamma / 2 * kSqrtHalf, gamma / 2 * kSqrtHalf};
    return (half * KelvinRatio(0, 1, gamma)).re;
}

double ProximityQuotient(double gamma) {
    // With ber′ + i bei′ = −e^{3πi/4} J1, the quotient is
    // Re{e^{−3πi/4} (J2/J0) conj(J1/J0)}, e^{−3πi/4} = (−1 − i)/√2.
    const Complex turn{-kSqrtHalf, -kSqrtHalf};
    return (turn * KelvinRatio(2, 0, gamma) * Conjugate(KelvinRatio(1, 0, gamma))).re;
}

}  // namespace coil
