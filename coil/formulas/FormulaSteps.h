// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The coil formulas written once, step by step, over an arithmetic policy, so
// that the fast evaluation and the checked one cannot drift apart. Every step
// works in extended precision; Store() is a rounding to double that the
// formula prescribes, and the rounded double is what later steps use.
//
// Policies:
//   UncheckedArith plain IEEE arithmetic
//   CheckedArith   raises the first fault, in evaluation order

#include <cmath>

#include "coil/arithmetic/Extended.h"
#include "coil/arithmetic/FloatFaults.h"

namespace coil::steps {

using Ext = Extended;

// The decimal constants, each the extended value nearest to it.
namespace decimal {
inline constexpr ExtendedConstant kPi{3.14159265358979323846264338327950288L, 0x4000, 0xC90FDAA22168C235};
inline constexpr ExtendedConstant kDepthWeight{0.825L, 0x3FFE, 0xD333333333333333};
inline constexpr ExtendedConstant kDiameterWeight{0.45L, 0x3FFD, 0xE666666666666666};
inline constexpr ExtendedConstant kToMillihenry{1e-7L, 0x3FE7, 0xD6BF94D5E57A42BC};
inline constexpr ExtendedConstant kDensity{0.00892L, 0x3FF8, 0x92253111F0C34C1B};
inline constexpr ExtendedConstant kResistivity{0.017L, 0x3FF9, 0x8B4395810624DD2F};
}  // namespace decimal

inline constexpr Ext kPi = decimal::kPi.Value();
inline constexpr Ext kPiSquared = kPi * kPi;
inline constexpr Ext kFourThirds = Ext(4) / Ext(3);
inline constexpr Ext kDepthWeight = decimal::kDepthWeight.Value();        // weight of r in the divisor
inline constexpr Ext kDiameterWeight = decimal::kDiameterWeight.Value();  // weight of D0 in the divisor
inline constexpr Ext kToMillihenry = decimal::kToMillihenry.Value();
inline constexpr Ext kMillimetresPerMetre = 1000;
inline constexpr Ext kDensity = decimal::kDensity.Value();          // g per mm^2 per mm, with the factor 1000
inline constexpr Ext kResistivity = decimal::kResistivity.Value();  // ohm mm^2 per m

struct UncheckedArith {
    static Ext Add(Ext x, Ext y) { return x + y; }
    static Ext Mul(Ext x, Ext y) { return x * y; }
    static Ext Div(Ext x, Ext y) { return x / y; }
    static double Store(Ext x) { return static_cast<double>(x); }
};

struct CheckedArith {
    static Ext Add(Ext x, Ext y) { return Checked(x + y, x, y, false); }
    static Ext Mul(Ext x, Ext y) { return Checked(x * y, x, y, false); }
    static Ext Div(Ext x, Ext y) { return Checked(x / y, x, y, true); }
    static double Store(Ext x) {
        const double stored = static_cast<double>(x);
        if (std::isinf(stored) && !IsInf(x)) {
            RaiseFloatFault(FloatFault::Overflow);
        }
        return stored;
    }

private:
    static Ext Checked(Ext result, Ext x, Ext y, bool isDivision) {
        if (!IsFinite(result)) {
            CheckNonFinite(result, x, y, isDivision);
        }
        return result;
    }
};

// Each formula is a stateless function object taking the policy first, so it
// can be handed on as a value without capturing anything.

// r = ((d * d) * N) / a
inline constexpr auto WindingDepth = [](auto& m, double N, double d, double a) -> double {
    return m.Store(m.Div(m.Mul(m.Mul(d, d), N), a));
};

// L = pi^2 N^2 (D0^2 + 4/3 D0 r) 1e-7 / (a + 0.825 r + 0.45 D0)
inline constexpr auto Inductance = [](auto& m, double N, double D0, double d, double a) -> double {
    const double r = WindingDepth(m, N, d, a);
    const double p = m.Store(m.Mul(kPiSquared, m.Mul(N, N)));
    const Ext square = m.Mul(D0, D0);
    const Ext cross = m.Mul(m.Mul(kFourThirds, D0), r);
    const double q = m.Store(m.Mul(m.Add(square, cross), p));
    const Ext divisor = m.Add(m.Add(m.Mul(kDepthWeight, r), m.Mul(kDiameterWeight, D0)), a);
    const double s = m.Store(m.Div(q, divisor));
    return m.Store(m.Mul(kToMillihenry, s));
};

// O = (r + D0) * pi * N / 1000, with r formed in extended precision, not stored.
inline constexpr auto WireLength = [](auto& m, double N, double D0, double d, double a) -> double {
    const Ext meanDiameter = m.Add(m.Div(m.Mul(m.Mul(d, d), N), a), D0);
    return m.Store(m.Div(m.Mul(meanDiameter, m.Mul(kPi, N)), kMillimetresPerMetre));
};

// W = (d/2)^2 * 0.00892 * pi * O * 1000
inline constexpr auto WireWeight = [](auto& m, double O, double d) -> double {
    const Ext section = m.Mul(m.Div(d, 2), m.Div(d, 2));
    return m.Store(m.Mul(m.Mul(m.Mul(m.Mul(section, kDensity), kPi), O), kMillimetresPerMetre));
};

// R = 0.017 * O / ((d/2)^2 * pi)
inline constexpr auto WireResistance = [](auto& m, double O, double d) -> double {
    const Ext section = m.Mul(m.Mul(m.Div(d, 2), m.Div(d, 2)), kPi);
    return m.Store(m.Div(m.Mul(kResistivity, O), section));
};

}  // namespace coil::steps
