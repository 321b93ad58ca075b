// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/formulas/SearchPruning.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "coil/formulas/CoilFormulas.h"
#include "coil/formulas/FilteredDecisions.h"
#include "coil/formulas/SearchProgress.h"

namespace coil::search {
namespace {

// Within these magnitudes (the filter's, see FilteredDecisions.h) no step
// of the inductance overflows or underflows, so each computed value lies
// within a few roundings of the exact one.
bool InSafeRange(double v) { return filter::InRange(v); }

// A computed inductance this far below the target proves, since the exact
// inductance grows with N and every computed value (extended, or double
// within the filter's 21 units in the last place) lies within about 3e-15
// of the exact one, that no smaller N of the pair exceeds the target.
constexpr double kProofMargin = 1e-12;

// A lower bound on the wire of any coil whose inductance exceeds L:
//   O^2 >= L (a + 0.45 D0) / (4/3 * 1000^2 * 1e-7) = 7.5 L (a + 0.45 D0).
// Proof, for positive N, D0, a and d >= 0, with r = d^2 N / a >= 0 and
// O = pi N (D0 + r) / 1000: since 4/3 > 1, D0^2 + 4/3 D0 r <= 4/3 D0 (D0 + r),
// and since O >= pi N D0 / 1000, pi N D0 <= 1000 O; so
//   L = pi^2 N^2 (D0^2 + 4/3 D0 r) 1e-7 / (a + 0.825 r + 0.45 D0)
//     <= 4/3 1e-7 (pi N D0)(pi N (D0 + r)) / (a + 0.45 D0)
//     <= 4/3 1e-7 (1000 O)^2 / (a + 0.45 D0).
// The computed L and O lie within about 1e-15 of these exact values (the
// same safe magnitudes as the monotony proof), and the test below is itself
// computed in doubles: a margin of 1e-9 covers all of it.
constexpr double kWireBoundFactor = 7.5 * (1 - 1e-9);
// Below this the target's product could lose precision to underflow.
constexpr double kSmallestBoundedTarget = 0x1p-900;

}  // namespace

TurnsTable::TurnsTable(const CoilSearchInput& in) {
    if (!(in.N_min <= in.N_max)) {
        usable = true;  // no values: every scan ends at once
        return;
    }
    if (const std::optional<std::int64_t> exact = CountAxisValues(in.N_min, in.N_max, in.N_step);
        exact && in.N_min >= 0) {
        count = *exact;
        first = in.N_min;
        step = in.N_step;
        counted = true;
        usable = true;
        return;
    }
    const double estimate = (in.N_max - in.N_min) / in.N_step + 2;
    if (!(estimate <= static_cast<double>(kMaxTurnsTableValues))) {
        return;
    }
    values.reserve(static_cast<std::size_t>(estimate));
    for (double N = in.N_min; N <= in.N_max;) {
        if (values.size() == kMaxTurnsTableValues) {
            values = {};
            return;
        }
        values.push_back(N);
        const double next = AdvanceAxis(N, in.N_step);
        if (next == N) {
            stalls = true;
            break;
        }
        N = next;
    }
    count = static_cast<std::int64_t>(values.size());
    usable = true;
}

bool MonotoneSearch(const CoilSearchInput& in) {
    const bool noTurns = !(in.N_min <= in.N_max);
    return std::isfinite(in.L_target) && (noTurns || (InSafeRange(in.N_min) && InSafeRange(in.N_max))) &&
           (in.d == 0 || InSafeRange(in.d));
}

FastScan::FastScan(const CoilSearchInput& in, Choice& choice, std::int64_t& evaluations, std::int64_t& skippedPairs)
    : in_(in),
      threshold_(in.L_target > 0 ? in.L_target * (1 - kProofMargin) : -std::numeric_limits<double>::infinity()),
      wireBound_(in.L_target >= kSmallestBoundedTarget ? kWireBoundFactor * in.L_target : 0),
      choice_(choice),
      evaluations_(evaluations),
      skippedPairs_(skippedPairs) {}

std::int64_t FastScan::Scan(double D0, double a, std::int64_t guess) {
    const TurnsTable& N = *table_;
    const std::int64_t count = N.count;
    if (count == 0) {
        return 0;
    }
    D0_ = D0;
    a_ = a;

    // lo: every index up to it is proven short (-1: none yet).
    // hi: the lowest index looked at and not proven short (count: none).
    std::int64_t lo = -1;
    std::int64_t hi = count;
    double hiValue = 0;
    const auto notProven = [&](std::int64_t index, double value) {
        hi = index;
        hiValue = value;
    };
    const std::int64_t start = std::clamp<std::int64_t>(guess, 0, count - 1);
    if (const double v = Probe(start); v <= threshold_) {
        lo = start;
        for (std::int64_t step = 1; lo + step < count; step *= 2) {
            const double w = Probe(lo + step);
            if (!(w <= threshold_)) {
                notProven(lo + step, w);
                break;
            }
            lo += step;
        }
    } else {
        notProven(start, v);
        for (std::int64_t step = 1; hi - step >= 0; step *= 2) {
            const double w = Probe(hi - step);
            if (w <= threshold_) {
                lo = hi - step;
                break;
            }
            notProven(hi - step, w);
        }
    }
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (const double v = Probe(mid); v <= threshold_) {
            lo = mid;
        } else {
            notProven(mid, v);
        }
    }

    // The walk from lo + 1 on, reusing the value at hi: each coil's
    // question (does L exceed the target?) is settled by its double
    // value where the bound allows, by the specified one otherwise.
    for (std::int64_t i = lo + 1; i < count; ++i) {
        const double estimate = i == hi ? hiValue : Probe(i);
        const double turns = N.At(i);
        std::optional<double> L;
        switch (CompareFiltered(estimate, in_.L_target)) {
            case Filtered::kBelow:
                continue;
            case Filtered::kAbove:
                break;
            case Filtered::kTie:
                L = CalculateInductance(turns, D0, in_.d, a);
                if (!(*L > in_.L_target)) {
                    continue;
                }
                break;
        }
        choice_.Consider(turns, D0, a, L);
        return i - 1;
    }
    if (table_->stalls) {
        RaiseStepTooSmall("N");  // the walk's last N would be tried forever
    }
    return count - 1;
}

double FastScan::Probe(std::int64_t index) {
    ++evaluations_;
    return InductanceInDouble(table_->At(index), D0_, in_.d, a_);
}

}  // namespace coil::search
