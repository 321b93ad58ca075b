// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The search's two questions, whether a coil's inductance exceeds the target
// and whether its wire is shorter than another length, answered at the
// speed of double: the formula is evaluated in double, with a proven bound
// on its distance from the specified extended evaluation; an answer that
// the bound settles is final, and only inside the bound (a near tie) is the
// extended evaluation done. Every answer is the one the extended values
// give, bit for bit.
//
// The bound holds where N, D0, a and d (or d = 0) lie in [2^-100, 2^100]
// and the length compared with lies in [2^-900, 2^900]: no step overflows,
// underflows or meets a denormal there. Elsewhere the answers come from the
// extended evaluation alone.

#include "coil/formulas/FormulaSteps.h"

namespace coil {

// The relative bound used for both formulas: 64 units in the last place of
// a double (2^-47).
//
// Its proof. Let u = 2^-53, the relative error of a double rounding, and
// e = 2^-64, that of an extended one. All operands are positive (or r = 0
// with d = 0), so no step cancels: a product or quotient of values with
// relative errors at most x and y, rounded, has at most x + y + its own
// rounding (to first order; the second-order terms, below 1e-27, are
// covered by the margin), and a sum of positive values has at most the
// larger of its operands' errors plus its own rounding. Against the exact
// real value of the formula with the specified (extended) constants:
//
// Inductance in double, each constant rounded to double (one u each):
//   r = d d N / a                         3u
//   p = pi^2 (N N)                        3u   (constant, two products)
//   q = (D0 D0 + (4/3 D0) r) p            max(1, 2 + 3 + 1) + 1 + 3 + 1 = 11u
//   t = (0.825 r + 0.45 D0) + a           max(1 + 3 + 1, 2) + 1 + 1 = 7u
//   s = q / t                             11 + 7 + 1 = 19u
//   L = 1e-7 s                            19 + 1 + 1 = 21u
// The specified evaluation: extended steps (e each), a double rounding at
// each store (r, p, q, s, L): r 1u + 3e, p 1u + 2e, q 3u + 9e, t 1u + 6e,
// s 5u + 16e, L 6u + 17e < 6.01u. The two are within 27.01u of each other
// (relative, to first order), under the bound's 64u.
//
// Wire length in double: r 3u, D0 + r 4u, pi N 2u, product 7u, / 1000 8u;
// specified: 7e and one store, < 1.01u. Within 9.01u.
//
// A comparison then: the limit times (1 ± 64u) is rounded (1u more), so a
// double value above limit (1 + 64u), rounded, is above limit (1 + 63u) at
// least, and the specified value, within 27.01u of it, above the limit.
// Symmetrically below.
inline constexpr double kFilterBound = 0x1p-47;

namespace filter {

// The specified constants (extended values), rounded to double.
inline constexpr double kPiSquared = static_cast<double>(steps::kPiSquared);
inline constexpr double kFourThirds = static_cast<double>(steps::kFourThirds);
inline constexpr double kDepthWeight = static_cast<double>(steps::kDepthWeight);
inline constexpr double kDiameterWeight = static_cast<double>(steps::kDiameterWeight);
inline constexpr double kToMillihenry = static_cast<double>(steps::kToMillihenry);
inline constexpr double kPi = static_cast<double>(steps::kPi);

inline constexpr double kSmallest = 0x1p-100;
inline constexpr double kLargest = 0x1p100;
inline constexpr double kSmallestLimit = 0x1p-900;
inline constexpr double kLargestLimit = 0x1p900;

inline bool InRange(double v) { return v >= kSmallest && v <= kLargest; }

}  // namespace filter

// The formulas in double, each step in the specified order (inline: they
// are the search's inner loop).
inline double InductanceInDouble(double N, double D0, double d, double a) {
    using namespace filter;
    const double r = d * d * N / a;
    const double p = kPiSquared * (N * N);
    const double q = (D0 * D0 + kFourThirds * D0 * r) * p;
    const double t = kDepthWeight * r + kDiameterWeight * D0 + a;
    const double s = q / t;
    return kToMillihenry * s;
}

inline double WireLengthInDouble(double N, double D0, double d, double a) {
    const double meanDiameter = d * d * N / a + D0;
    return meanDiameter * (filter::kPi * N) / 1000;
}

// Whether every value lies where the bound is proven.
inline bool FilterApplies(double N, double D0, double d, double a) {
    using filter::InRange;
    return InRange(N) && InRange(D0) && InRange(a) && (d == 0 || InRange(d));
}

// How a double value compares with a limit, given the bound: surely below,
// surely above, or too close to tell (also for a limit outside
// [2^-900, 2^900]).
enum class Filtered { kBelow, kAbove, kTie };
inline Filtered CompareFiltered(double value, double limit) {
    if (!(limit >= filter::kSmallestLimit && limit <= filter::kLargestLimit)) {
        return Filtered::kTie;
    }
    if (value > limit * (1 + kFilterBound)) {
        return Filtered::kAbove;
    }
    if (value < limit * (1 - kFilterBound)) {
        return Filtered::kBelow;
    }
    return Filtered::kTie;
}

}  // namespace coil
