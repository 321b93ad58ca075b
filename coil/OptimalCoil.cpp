#include "coil/OptimalCoil.h"

#include <cmath>
#include <limits>
#include <string>

#include "coil/CoilFormulas.h"
#include "coil/CpuState.h"
#include "coil/FloatFaults.h"

namespace coil {
namespace {

constexpr double kNoWireYet = 1e12;  // m; a candidate must need less wire than this

bool HasValues(double min, double max) { return min <= max; }

void RequirePositiveStep(double min, double max, double step, const char* axis) {
    if (HasValues(min, max) && !(step > 0)) {
        throw Error(std::string(axis) + " step must be greater than 0");
    }
}

[[noreturn]] void RaiseStepTooSmall(const char* axis) {
    throw Error(std::string(axis) + " step is too small to change " + axis);
}

// The walk stalls at a value v when v + step rounds back to v. Half an ulp
// grows with |v|, so the largest gaps lie at the ends of [min, max]; the
// neighbour inside each end settles the ties, which round to the even value.
void RequireAdvancingAxis(double min, double max, double step, const char* axis) {
    if (!HasValues(min, max)) {
        return;
    }
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (const double v : {min, std::nextafter(min, kInf), std::nextafter(max, -kInf), max}) {
        if (v >= min && v <= max && v + step == v) {
            RaiseStepTooSmall(axis);
        }
    }
}

struct Walk {
    explicit Walk(const CoilSearchInput& input) : in(input) {}

    const CoilSearchInput& in;
    double bestLength = kNoWireYet;
    std::optional<Coil> best;

    // Scans N for one (D0, a) pair up to its first candidate. The inputs are
    // read into locals: kept in this frame, their loads cannot alias the
    // formula's stack stores 4 KiB away, wherever the caller's input lives.
    void ScanTurns(double D0, double a) {
        const double N_max = in.N_max, N_step = in.N_step, d = in.d, L_target = in.L_target;
        for (double N = in.N_min; N <= N_max;) {
            const double L = CalculateInductance(N, D0, d, a);
            if (L <= L_target) {
                const double next = AdvanceAxis(N, N_step);
                if (next == N) {
                    RaiseStepTooSmall("N");  // the same N would be tried forever
                }
                N = next;
                continue;
            }
            const double O = CalculateWireLength(N, D0, in.d, a);
            const bool tooShort = in.LimitLength != 0 && (in.LimitLength < 0 || O < in.LimitLength);
            if (!tooShort && O < bestLength) {
                bestLength = O;
                best = Coil{N, D0, in.d, a, L, O};
            }
            return;
        }
    }
};

}  // namespace

std::optional<Coil> FindOptimalCoil(const CoilSearchInput& in, const CoilSearchProgress& progress) {
    RequirePositiveStep(in.N_min, in.N_max, in.N_step, "N");
    RequirePositiveStep(in.D0_min, in.D0_max, in.D0_step, "D0");
    RequirePositiveStep(in.a_min, in.a_max, in.a_step, "a");

    // The grid's first coil already exceeds the target: no result at all.
    if (CalculateInductance(in.N_min, in.D0_min, in.d, in.a_min) > in.L_target) {
        return std::nullopt;
    }

    RequireAdvancingAxis(in.D0_min, in.D0_max, in.D0_step, "D0");
    RequireAdvancingAxis(in.a_min, in.a_max, in.a_step, "a");

    CleanVectorState();  // the caller may come straight from foreign code
    Walk walk{in};
    for (double D0 = in.D0_min; D0 <= in.D0_max; D0 = AdvanceAxis(D0, in.D0_step)) {
        double a = in.a_min;
        while (a <= in.a_max) {
            walk.ScanTurns(D0, a);
            a = AdvanceAxis(a, in.a_step);
            progress();
            CleanVectorState();  // the callback may have run foreign code
        }
    }
    return walk.best;
}

}  // namespace coil
