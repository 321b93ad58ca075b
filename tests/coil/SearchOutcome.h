// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a search ended: its coil, its callbacks and its error, if any.

#include <optional>
#include <string>

#include "coil/Error.h"
#include "coil/OptimalCoil.h"

struct SearchOutcome {
    std::optional<coil::Coil> coil;
    long callbacks = 0;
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
