// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/TurnByTurn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "coil/arithmetic/Error.h"
#include "coil/winding/RingInductance.h"

namespace coil {
double RingPairsOf(const TurnLayout& layout) {
    std::int64_t fullest = 0;
    for (const TurnLayer& layer : layout.layers) {
        fullest = std::max(fullest, layer.turns);
    }
    const auto count = static_cast<double>(layout.layers.size());
    return count * (count + 1) / 2 * static_cast<double>(fullest + 1);
}

namespace {

// Pairs (i, k) with i − k = m, 0 ≤ i < n1, 0 ≤ k < n2.
std::int64_t PairsAtOffset(std::int64_t n1, std::int64_t n2, std::int64_t m) {
    return std::max<std::int64_t>(0, std::min(n1, n2 + m) - std::max<std::int64_t>(0, m));
}

// The mutual inductance of a turn of layer j and one of layer k (j ≤ k)
// lying `halves` half pitches apart along the axis, straight from the
// kernel. m pitches are 2m half pitches: m × pitch and 2m × (pitch / 2)
// round alike, since both are the same exact product.
struct DirectRings {
    const TurnLayout& layout;
    double halfPitch;

    double Mutual(std::size_t j, std::size_t k, std::int64_t halves) const {
        return RingMutualInductance(layout.layers[j].radius, layout.layers[k].radius,
                                    static_cast<double>(halves) * halfPitch);
    }
    double Self(std::size_t j) const { return RingSelfInductance(layout.layers[j].radius, layout.wireRadius); }
};

// One layer with itself: each turn's own inductance, and twice the mutual
// inductance of every pair, (n − m) pairs m pitches apart.
template <class Rings>
double LayerWithItself(std::size_t j, std::int64_t n, Rings& rings) {
    double sum = static_cast<double>(n) * rings.Self(j);
    for (std::int64_t m = 1; m < n; ++m) {
        sum += static_cast<double>(2 * (n - m)) * rings.Mutual(j, j, 2 * m);
    }
    return sum;
}

// Two layers: twice the mutual inductance of every pair of a turn of each.
// Turn i of the first and turn k of the second lie (m + s) pitches apart
// along the axis, m = i − k, s the difference of their shifts (0 or ±½);
// offsets m and the mirrored −m − 2s are equally far, so each distance,
// counted in half pitches, is evaluated once.
template <class Rings>
double LayerWithLayer(const TurnLayer& first, const TurnLayer& second, std::size_t j, std::size_t k, Rings& rings) {
    const auto twiceShift = static_cast<std::int64_t>(2 * (first.shift - second.shift));  // −1, 0 or 1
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
            sum += static_cast<double>(2 * pairs) * rings.Mutual(j, k, halves);
        }
    }
    return sum;
}

void RequireModelledWork(const TurnLayout& layout) {
    if (RingPairsOf(layout) > kMaxRingPairs) {
        throw Error("Turns N: the winding is too large for the turn-by-turn check; N times its number of layers must stay "
                    "below about 40000000");
    }
}

// The sum over the layers and their pairs, in one fixed order whatever
// supplies the rings' inductances.
// The caller has checked the layout's work (RequireModelledWork).
template <class Rings>
TurnByTurnResult SumTurns(const TurnLayout& layout, Rings& rings) {
    const auto& layers = layout.layers;
    TurnByTurnResult result;
    result.turns = layout.turns;
    for (std::size_t j = 0; j < layers.size(); ++j) {
        result.L += LayerWithItself(j, layers[j].turns, rings);
        for (std::size_t k = j + 1; k < layers.size(); ++k) {
            result.L += LayerWithLayer(layers[j], layers[k], j, k, rings);
        }
    }
    result.O = WireOfTurns(layout);
    return result;
}

}  // namespace

double WireOfTurns(const TurnLayout& layout) {
    double radii = 0;
    for (const TurnLayer& layer : layout.layers) {
        radii += static_cast<double>(layer.turns) * layer.radius;
    }
    return 2 * kPi * radii / 1000;
}

TurnByTurnResult TurnByTurnInductance(const TurnLayout& layout) {
    RequireModelledWork(layout);
    DirectRings rings{layout, 0.5 * layout.pitch};
    return SumTurns(layout, rings);
}

TurnByTurnResult TurnByTurnInductance(double N, double D0, const WoundWire& wire, double a, WindingStyle style) {
    return TurnByTurnInductance(LayOutTurns(N, D0, wire, a, style));
}

// The rings' inductances from the table, each computed at its first use.
// A layout whose turns are spread over a (fewer than a full layer) has a
// pitch of its own: its rings are computed directly.
struct FormerTurnSums::TableRings {
    FormerTurnSums::Table& table;
    const TurnLayout& layout;
    double halfPitch;

    double Mutual(std::size_t j, std::size_t k, std::int64_t halves) {
        std::vector<double>& row = table.mutual[k * (k + 1) / 2 + j];
        const auto at = static_cast<std::size_t>(halves);
        if (at >= row.size()) {
            row.resize(at + 1, kNotYet);
        }
        double& value = row[at];
        if (std::isnan(value)) {
            value = RingMutualInductance(layout.layers[j].radius, layout.layers[k].radius,
                                         static_cast<double>(halves) * halfPitch);
        }
        return value;
    }
    double Self(std::size_t j) {
        double& value = table.self[j];
        if (std::isnan(value)) {
            value = RingSelfInductance(layout.layers[j].radius, layout.wireRadius);
        }
        return value;
    }
};

FormerTurnSums::FormerTurnSums(double D0, const WoundWire& wire, WindingStyle style)
    : D0_(D0), wire_(wire), style_(style) {}

TurnByTurnResult FormerTurnSums::operator()(std::int64_t N, double a) {
    const TurnLayout layout = LayOutTurns(static_cast<double>(N), D0_, wire_, a, style_);
    RequireModelledWork(layout);
    if (layout.pitch != wire_.Outer() || layout.layers.size() > kMostTabledLayers) {
        // Spread over a (a pitch of its own), or more layers than the table
        // keeps: the rings straight from the kernel.
        DirectRings rings{layout, 0.5 * layout.pitch};
        return SumTurns(layout, rings);
    }
    // The layers' radii follow from D0, p and the layers' height alone, and
    // the height only from whether the turns nest: one table for each.
    const bool nested = layout.layers.size() > 1 && layout.layers[1].shift != 0;
    Table& table = tables_[nested ? 1 : 0];
    const std::size_t count = layout.layers.size();
    if (table.self.size() < count) {
        table.self.resize(count, kNotYet);
        table.mutual.resize(count * (count + 1) / 2);
    }
    TableRings rings{table, layout, 0.5 * layout.pitch};
    return SumTurns(layout, rings);
}

}  // namespace coil
