// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Part of the optimal search (OptimalCoil.cpp): the pruning, and its
// proofs. Where the inductance provably grows with N, a pair's scan starts
// from the last N proven short of the target instead of from N_min; and a
// pair whose every coil above the target provably needs at least the wire
// of the coil kept is not scanned at all. The coil found is the walk's, bit
// for bit (the proofs are in SearchPruning.cpp).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "coil/formulas/FilteredDecisions.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/formulas/SearchChoice.h"
#include "coil/formulas/SearchWalk.h"

namespace coil::search {

// At most 64 MiB of N values in a table.
inline constexpr std::size_t kMaxTurnsTableValues = (std::size_t{64} << 20) / sizeof(double);

// The N axis, so that a scan can look at any of its values: where every
// addition is exact (CountAxisValues, from a value of at least 0) its k-th
// value is N_min + k N_step, computed as such; elsewhere a table made once
// per search by the walk's own repeated additions. Made after the steps
// have been checked, so N_step is greater than 0 wherever the axis has values.
struct TurnsTable {
    std::vector<double> values;
    std::int64_t count = 0;
    double first = 0, step = 0;
    bool counted = false;
    bool stalls = false;  // the last value plus the step gives itself again
    bool usable = false;

    explicit TurnsTable(const CoilSearchInput& in);

    // Both exact: k N_step and its sum stay below 2^(53+e) on the grid of 2^e.
    double At(std::int64_t index) const {
        return counted ? first + static_cast<double>(index) * step : values[static_cast<std::size_t>(index)];
    }
};

// Whether the exact inductance provably grows with N over the whole search,
// with computed values close enough to it to rely on.
bool MonotoneSearch(const CoilSearchInput& in);

// Scans a pair from the last N that is provably short of the target: found
// by galloping from the neighbouring pair's answer and bisecting, then
// walking on from there as the literal scan would. Pairs it cannot prove
// anything for, and every pair when the N table would be too large, are
// scanned literally. A pair whose every candidate is proven to need at
// least as much wire as the coil kept so far is not scanned at all.
class FastScan {
public:
    FastScan(const CoilSearchInput& in, Choice& choice, std::int64_t& evaluations, std::int64_t& skippedPairs);

    RestOfGrid operator()(double D0, double a, bool firstOfRow);

private:
    // Whether the pair's candidate, if it has one, could not be kept: every
    // coil of the pair above the target needs at least the kept wire (or
    // the wire beyond the resistance limit), or every candidate is dropped.
    // Only where the scan could raise nothing: safe magnitudes (the
    // caller's test) and an N axis that does not stall.
    bool CannotWin(double D0, double a) const;

    // Returns the index of the last N short of the target (the candidate's
    // predecessor), as the next pair's guess.
    std::int64_t Scan(double D0, double a, std::int64_t guess);

    // The inductance in double: every value of the search lies where the
    // filter's bound holds (the caller's and MonotoneSearch's tests), so it
    // is within 21 units in the last place of the exact formula's value.
    double Probe(std::int64_t index);

    const CoilSearchInput& in_;
    const double threshold_;
    const double wireBound_;  // 7.5 L_target, less the margin; 0 where no bound is used
    std::optional<TurnsTable> table_;
    Choice& choice_;
    std::int64_t& evaluations_;
    std::int64_t& skippedPairs_;
    double D0_ = 0;
    double a_ = 0;
    std::int64_t pairGuess_ = 0;
    std::int64_t rowGuess_ = 0;
};

// Inline: called for every pair the walk visits.

inline RestOfGrid FastScan::operator()(double D0, double a, bool firstOfRow) {
    if (!table_) {
        table_.emplace(in_);  // at the first pair: the walk's checks have passed
    }
    if (!table_->usable || !filter::InRange(D0) || !filter::InRange(a)) {
        WalkTurns(in_, in_.N_min, D0, a, choice_, evaluations_);
        return RestOfGrid::kScan;
    }
    if (CannotWin(D0, a)) {
        // The bound grows with a and with D0, and the kept coil does not
        // change while pairs are skipped: once a pair cannot win, the
        // rest of its row cannot either, nor, from a row's first pair,
        // any later pair, as long as they lie in the safe magnitudes.
        ++skippedPairs_;
        if (!(in_.a_max <= filter::kLargest)) {
            return RestOfGrid::kScan;  // each later pair is tested as it comes
        }
        return firstOfRow && in_.D0_max <= filter::kLargest ? RestOfGrid::kEveryPairLoses : RestOfGrid::kRowLoses;
    }
    const std::int64_t guess = firstOfRow ? rowGuess_ : pairGuess_;
    pairGuess_ = Scan(D0, a, guess);
    if (firstOfRow) {
        rowGuess_ = pairGuess_;
    }
    return RestOfGrid::kScan;
}

inline bool FastScan::CannotWin(double D0, double a) const {
    if (table_->stalls) {
        return false;
    }
    if (in_.LimitLength < 0) {
        return true;
    }
    const double best = std::min(choice_.bestLength, choice_.wireCutoff);
    return best * best <= wireBound_ * (a + 0.45 * D0);
}

}  // namespace coil::search
