// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Part of the optimal search (OptimalCoil.cpp): how it reports the pairs it
// has done. The window takes them one by one; helvane-cli and the web page
// take them in batches, so that a run of pairs proven unable to win costs
// one addition however long it is, and a run of whole rows is counted
// rather than walked where its values can be counted exactly.

#include <cstdint>
#include <optional>

#include "coil/arithmetic/CpuState.h"
#include "coil/formulas/OptimalCoil.h"

namespace coil::search {

// Pairs reported to a callback per pair, as the window needs it.
struct EachPair {
    static constexpr bool kCounts = false;
    const CoilSearchProgress& progress;

    void Done(std::int64_t pairs) const {
        for (std::int64_t i = 0; i < pairs; ++i) {
            progress();
            CleanVectorState();  // the callback may have run foreign code
        }
    }
    void Flush() const {}
};

// Pairs reported in batches: a run of pairs proven unable to win costs one
// addition, however long.
struct InBatches {
    static constexpr bool kCounts = true;
    static constexpr std::int64_t kBatch = 4096;
    const CoilSearchPairsDone& pairsDone;
    std::int64_t pending = 0;

    void Done(std::int64_t pairs) {
        pending += pairs;
        if (pending >= kBatch) {
            Flush();
        }
    }
    void Flush() {
        if (pending > 0) {
            const std::int64_t pairs = pending;
            pending = 0;
            pairsDone(pairs);
            CleanVectorState();
        }
    }
};

// How many values an axis takes from v on (v, v + step, ... while not
// above max), counted without walking it where every addition is provably
// exact: v and step are whole multiples of 2^e, and every value up to
// max + step lies below 2^(53+e), so each sum is represented exactly and the
// values are v + k step. Elsewhere: nothing (the caller walks the axis).
std::optional<std::int64_t> CountAxisValues(double v, double max, double step);

}  // namespace coil::search
