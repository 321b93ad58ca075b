// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a search ended: its coil, its callbacks and its error, if any.

#include <cstdint>
#include <optional>
#include <string>

#include "coil/arithmetic/Error.h"
#include "coil/formulas/OptimalCoil.h"

struct SearchOutcome {
    std::optional<coil::Coil> coil;
    std::int64_t callbacks = 0;
    std::string error;

    bool operator==(const SearchOutcome&) const = default;
};

// Runs FindOptimalCoil or FindOptimalCoilByWalk, counting the callbacks.
template <class Finder>
SearchOutcome RunSearch(Finder find, const coil::CoilSearchInput& in, coil::CoilSearchStats* stats = nullptr) {
    SearchOutcome out;
    try {
        out.coil = find(in, [&] { ++out.callbacks; }, stats);
    } catch (const coil::Error& e) {
        out.error = e.what();
    }
    return out;
}

// Runs FindOptimalCoilInBatches, adding up the pairs it reports.
inline SearchOutcome RunBatchedSearch(const coil::CoilSearchInput& in, coil::CoilSearchStats* stats = nullptr) {
    SearchOutcome out;
    try {
        out.coil = coil::FindOptimalCoilInBatches(in, [&](std::int64_t pairs) { out.callbacks += pairs; }, stats);
    } catch (const coil::Error& e) {
        out.error = e.what();
    }
    return out;
}
