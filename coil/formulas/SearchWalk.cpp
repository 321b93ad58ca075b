// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/formulas/SearchWalk.h"

#include <string>

#include "coil/arithmetic/Error.h"

namespace coil::search {

bool HasValues(double min, double max) { return min <= max; }

void RequirePositiveStep(double min, double max, double step, const char* axis) {
    if (HasValues(min, max) && !(step > 0)) {
        throw Error(std::string(axis) + " step must be greater than 0");
    }
}

[[noreturn]] void RaiseStepTooSmall(const char* axis) {
    throw Error(std::string(axis) + " step is too small to change " + axis);
}

void RequireAdvancingAxis(double min, double max, double step, const char* axis) {
    if (!AxisAdvances(min, max, step)) {
        RaiseStepTooSmall(axis);
    }
}

// The literal scan of one (D0, a) pair from N up to its first candidate.
void WalkTurns(const CoilSearchInput& in, double N, double D0, double a, Choice& choice,
               std::int64_t& evaluations) {
    // Locals, so that their loads stay in this frame while the formula runs.
    const double N_max = in.N_max, N_step = in.N_step, d = in.d, L_target = in.L_target;
    while (N <= N_max) {
        ++evaluations;
        const double L = CalculateInductance(N, D0, d, a);
        if (L > L_target) {
            choice.Consider(N, D0, a, L);
            return;
        }
        const double next = AdvanceAxis(N, N_step);
        if (next == N) {
            RaiseStepTooSmall("N");  // the same N would be tried forever
        }
        N = next;
    }
}

}  // namespace coil::search
