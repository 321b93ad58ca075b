// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/TurnByTurn.h"

#include <algorithm>
#include <cstdlib>

#include "coil/arithmetic/Error.h"
#include "coil/winding/RingInductance.h"

namespace coil {
namespace {

// Pairs (i, k) with i − k = m, 0 ≤ i < n1, 0 ≤ k < n2.
std::int64_t PairsAtOffset(std::int64_t n1, std::int64_t n2, std::int64_t m) {
    return std::max<std::int64_t>(0, std::min(n1, n2 + m) - std::max<std::int64_t>(0, m));
}

// One layer with itself: each turn's own inductance, and twice the mutual
// inductance of every pair, (n − m) pairs m pitches apart.
double LayerWithItself(const TurnLayer& layer, double pitch, double wireRadius) {
    const std::int64_t n = layer.turns;
    double sum = static_cast<double>(n) * RingSelfInductance(layer.radius, wireRadius);
    for (std::int64_t m = 1; m < n; ++m) {
        sum += static_cast<double>(2 * (n - m)) *
               RingMutualInductance(layer.radius, layer.radius, static_cast<double>(m) * pitch);
    }
    return sum;
}

// Two layers: twice the mutual inductance of every pair of a turn of each.
// Turn i of the first and turn k of the second lie (m + s) pitches apart
// along the axis, m = i − k, s the difference of their shifts (0 or ±½);
// offsets m and the mirrored −m − 2s are equally far, so each distance,
// counted in half pitches, is evaluated once.
double LayerWithLayer(const TurnLayer& first, const TurnLayer& second, double pitch) {
    const auto twiceShift = static_cast<std::int64_t>(2 * (first.shift - second.shift));  // −1, 0 or 1
    const double halfPitch = 0.5 * pitch;
    const std::int64_t lastHalves = 2 * std::max(first.turns, second.turns) + 1;
    double sum = 0;
    for (std::int64_t halves = std::abs(twiceShift); halves <= lastHalves; halves += 2) {
        const std::int64_t m = (halves - twiceShift) / 2;
        const std::int64_t mirrored = (-halves - twiceShift) / 2;
        std::int64_t pairs = PairsAtOffset(first.turns, second.turns, m);
        if (mirrored != m) {
            pairs += PairsAtOffset(first.turns, second.turns, mirrored);
        }
        if (pairs > 0) {
            sum += static_cast<double>(2 * pairs) *
                   RingMutualInductance(first.radius, second.radius, static_cast<double>(halves) * halfPitch);
        }
    }
    return sum;
}

}  // namespace

TurnByTurnResult TurnByTurnInductance(const TurnLayout& layout) {
    const auto& layers = layout.layers;
    // Each pair of layers takes at most as many evaluations as its fuller
    // layer has turns, plus one.
    std::int64_t fullest = 0;
    for (const TurnLayer& layer : layers) {
        fullest = std::max(fullest, layer.turns);
    }
    const auto count = static_cast<double>(layers.size());
    const double work = count * (count + 1) / 2 * static_cast<double>(fullest + 1);
    if (work > kMaxRingPairs) {
        throw Error("the winding is too large for the turn-by-turn check: N times its number of layers must stay "
                    "below about 40000000");
    }

    TurnByTurnResult result;
    result.turns = layout.turns;
    double radii = 0;
    for (std::size_t j = 0; j < layers.size(); ++j) {
        result.L += LayerWithItself(layers[j], layout.pitch, layout.wireRadius);
        for (std::size_t k = j + 1; k < layers.size(); ++k) {
            result.L += LayerWithLayer(layers[j], layers[k], layout.pitch);
        }
        radii += static_cast<double>(layers[j].turns) * layers[j].radius;
    }
    result.O = 2 * kPi * radii / 1000;
    return result;
}

TurnByTurnResult TurnByTurnInductance(double N, double D0, const WoundWire& wire, double a, WindingStyle style) {
    return TurnByTurnInductance(LayOutTurns(N, D0, wire, a, style));
}

}  // namespace coil
