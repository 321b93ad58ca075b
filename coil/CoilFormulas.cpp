#include "coil/CoilFormulas.h"

#include "coil/FormulaSteps.h"

namespace coil {
namespace {

// Evaluates fast; only a call that stored a non-finite value is replayed step
// by step to find the first fault (or to let a NaN or infinity that came in
// as an argument through, which is no fault).
template <class Formula>
double Evaluate(Formula formula) {
    steps::FastArith fast;
    const double value = formula(fast);
    if (fast.finite) [[likely]] {
        return value;
    }
    steps::CheckedArith checked;
    return formula(checked);
}

}  // namespace

double CalculateWindingDepth(double N, double d, double a) {
    return Evaluate([&](auto& m) { return steps::WindingDepth(m, N, d, a); });
}

double CalculateInductance(double N, double D0, double d, double a) {
    return Evaluate([&](auto& m) { return steps::Inductance(m, N, D0, d, a); });
}

double CalculateWireLength(double N, double D0, double d, double a) {
    return Evaluate([&](auto& m) { return steps::WireLength(m, N, D0, d, a); });
}

double CalculateWireWeight(double O, double d) {
    return Evaluate([&](auto& m) { return steps::WireWeight(m, O, d); });
}

double CalculateWireResistance(double O, double d) {
    return Evaluate([&](auto& m) { return steps::WireResistance(m, O, d); });
}

}  // namespace coil
