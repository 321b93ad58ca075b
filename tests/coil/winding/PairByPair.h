// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The turn-by-turn model as it is defined, for tests to compare the model's
// grouped sum with: every turn with every turn, each pair's distance from
// the turns' own positions.

#include <cstddef>
#include <vector>

#include "coil/arithmetic/Pi.h"
#include "coil/winding/RingInductance.h"
#include "coil/winding/TurnLayout.h"

namespace testing_turns {

struct Turn {
    double R, z;
};

inline std::vector<Turn> TurnsOf(const coil::TurnLayout& layout) {
    std::vector<Turn> turns;
    for (const coil::TurnLayer& l : layout.layers) {
        for (std::int64_t i = 0; i < l.turns; ++i) {
            turns.push_back({l.radius, (l.shift + static_cast<double>(i)) * layout.pitch});
        }
    }
    return turns;
}

// The inductance, mH.
inline double PairByPair(const coil::TurnLayout& layout) {
    const std::vector<Turn> turns = TurnsOf(layout);
    double L = 0;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        L += coil::RingSelfInductance(turns[i].R, layout.wireRadius);
        for (std::size_t k = i + 1; k < turns.size(); ++k) {
            L += 2 * coil::RingMutualInductance(turns[i].R, turns[k].R, turns[k].z - turns[i].z);
        }
    }
    return L;
}

// The wire, m: each turn's circumference.
inline double WireTurnByTurn(const coil::TurnLayout& layout) {
    double O = 0;
    for (const Turn& t : TurnsOf(layout)) {
        O += 2 * coil::kPi * t.R / 1000;
    }
    return O;
}

}  // namespace testing_turns
