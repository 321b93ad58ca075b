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

namespace coil {

// The relative bound used for both formulas: 64 units in the last place of
// a double (2^-47). The proof in FilteredDecisions.cpp gives less than 28
// for the inductance and less than 10 for the wire length; the rest covers
// the rounding of the limits the double value is compared with.
inline constexpr double kFilterBound = 0x1p-47;

// The formulas in double, each step in the specified order.
double InductanceInDouble(double N, double D0, double d, double a);
double WireLengthInDouble(double N, double D0, double d, double a);

// Whether every value lies where the bound is proven.
bool FilterApplies(double N, double D0, double d, double a);

// How a double value compares with a limit, given the bound: surely below,
// surely above, or too close to tell.
enum class Filtered { kBelow, kAbove, kTie };
Filtered CompareFiltered(double value, double limit);

// CalculateInductance(N, D0, d, a) > target, for N, D0, d, a where
// FilterApplies holds.
bool InductanceExceeds(double N, double D0, double d, double a, double target);

}  // namespace coil
