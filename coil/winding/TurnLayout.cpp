// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/TurnLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "coil/arithmetic/Error.h"

namespace coil {
namespace {

// Turns the sizes of a winding into a list of layers, each with a radius, an axial shift and a
// number of turns. LayOutTurns checks its arguments, takes the radii, layer height and turns per
// layer from PatternOf, and deals the turns out from the innermost layer outward. PatternOf checks
// nothing and divides by the outer diameter, so a direct caller must supply valid sizes itself.
constexpr double kLargest = kLargestSize;
constexpr double kSmallest = kSmallestWire;

void Require(bool condition, const char* message) {
    if (!condition) {
        throw Error(message);
    }
}

}  // namespace

LayerPattern PatternOf(double D0, const WoundWire& wire, double a, WindingStyle style) {
    const double p = wire.Outer();
    LayerPattern pattern;
    // In doubles 0.3 / 0.1 is just below 3, so a bare floor would give 2 turns; the added 1e-9
    // gives 3.
    pattern.perLayer = static_cast<std::int64_t>(std::floor(a / p + 1e-9));
    pattern.firstRadius = 0.5 * D0 + 0.5 * p;
    // With one turn per layer, nesting could make oddLayer 0 and LayOutTurns would add empty
    // layers.
    pattern.nested = style == WindingStyle::Orthocyclic && pattern.perLayer > 1;
    pattern.height = pattern.nested ? p * (0.5 * std::sqrt(3.0)) : p;
    // With p = 1, a = 10.3 gives odd layers 9 turns, and a = 10.5 gives them 10.
    pattern.oddLayer = pattern.nested && a < (static_cast<double>(pattern.perLayer) + 0.5) * p ? pattern.perLayer - 1
                                                                                              : pattern.perLayer;
    return pattern;
}

TurnLayout LayOutTurns(double N, double D0, const WoundWire& wire, double a, WindingStyle style) {
    Require(std::isfinite(N) && N >= 1, "N must be at least 1 turn for the turn-by-turn check");
    Require(N <= kMaxTurnsToModel, "N must be at most 100000 turns for the turn-by-turn check");
    Require(std::isfinite(D0) && D0 >= 0 && D0 <= kLargest, "D0 must be between 0 and 1000000 mm");
    Require(std::isfinite(wire.d) && wire.d >= kSmallest && wire.d <= kLargest,
            "d must be between 0.000001 and 1000000 mm");
    const double p = wire.Outer();
    Require(std::isfinite(p) && p >= wire.d && p <= kLargest,
            "the outer diameter must be at least d (the copper diameter) and at most 1000000 mm");
    Require(std::isfinite(a) && a <= kLargest, "a must be at most 1000000 mm");
    // Guarantees perLayer ≥ 1, so the loop below places at least one turn in each layer and ends.
    Require(a >= p, "a must be at least the outer diameter of the wire: not one turn fits");

    TurnLayout layout;
    layout.turns = static_cast<std::int64_t>(std::floor(N));
    layout.wireRadius = 0.5 * wire.d;
    const LayerPattern pattern = PatternOf(D0, wire, a, style);

    if (layout.turns < pattern.perLayer) {
        layout.pitch = a / static_cast<double>(layout.turns);
        layout.layers.push_back({pattern.firstRadius, 0, layout.turns});
        return layout;
    }

    // Must be exactly wire.Outer(): FormerTurnSums compares the two with != to decide whether its
    // table applies.
    layout.pitch = p;
    std::int64_t left = layout.turns;
    for (std::int64_t j = 0; left > 0; ++j) {
        const bool odd = (j & 1) != 0;
        // 25 turns with perLayer 10 and oddLayer 9 give layers of 10, 9 and 6.
        const std::int64_t turns = std::min(left, odd ? pattern.oddLayer : pattern.perLayer);
        layout.layers.push_back({pattern.firstRadius + static_cast<double>(j) * pattern.height,
                                 pattern.nested && odd ? 0.5 : 0.0, turns});
        left -= turns;
    }
    return layout;
}

}  // namespace coil
