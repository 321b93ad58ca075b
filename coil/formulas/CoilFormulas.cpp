// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/formulas/CoilFormulas.h"

#include <cmath>

#include "coil/formulas/FormulaSteps.h"

namespace coil {
namespace {

// Kept out of line so that the compiler shares nothing between the fast
// evaluation and the replay, which would make the fast one spill intermediates.
template <class Formula, class... Args>
[[gnu::noinline, gnu::cold]] double Replay(Formula formula, Args... args) {
    steps::CheckedArith checked;
    return formula(checked, args...);
}

// Evaluates without checks; only a call whose result is not finite is
// replayed step by step to find the first fault (or to let through a NaN or
// infinity that came in as an argument, which is no fault). In these formulas
// a fault always reaches the result: a NaN spreads, and the one division by a
// value that a fault can make infinite (the inductance's divisor, through r)
// then has a dividend that the same fault made infinite too.
template <class Formula, class... Args>
double Evaluate(Formula formula, Args... args) {
    steps::UncheckedArith fast;
    const double value = formula(fast, args...);
    if (std::isfinite(value)) [[likely]] {
        return value;
    }
    return Replay(formula, args...);
}

}  // namespace

double CalculateWindingDepth(double N, double d, double a) {
    return Evaluate(steps::WindingDepth, N, d, a);
}

double CalculateInductance(double N, double D0, double d, double a) {
    return Evaluate(steps::Inductance, N, D0, d, a);
}

double CalculateWireLength(double N, double D0, double d, double a) {
    return Evaluate(steps::WireLength, N, D0, d, a);
}

double CalculateWireWeight(double O, double d) {
    return Evaluate(steps::WireWeight, O, d);
}

double CalculateWireResistance(double O, double d) {
    return Evaluate(steps::WireResistance, O, d);
}

}  // namespace coil
