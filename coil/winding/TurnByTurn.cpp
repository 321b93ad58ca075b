// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/TurnByTurn.h"

#include <algorithm>
#include <array>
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

// Pairs of a turn of each of two layers (n1 and n2 turns, their shifts
// twiceShift / 2 pitches apart) that lie `halves` half pitches apart along
// the axis: turn i of the first and turn k of the second lie (m + s)
// pitches apart, m = i − k, s the difference of their shifts; offsets m and
// the mirrored −m − 2s are equally far.
std::int64_t TurnPairsApart(std::int64_t n1, std::int64_t n2, std::int64_t twiceShift, std::int64_t halves) {
    const std::int64_t m = (halves - twiceShift) / 2;
    const std::int64_t mirrored = (-halves - twiceShift) / 2;
    std::int64_t pairs = PairsAtOffset(n1, n2, m);
    if (mirrored != m) {
        pairs += PairsAtOffset(n1, n2, mirrored);
    }
    return pairs;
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

std::int64_t TwiceShift(const TurnLayer& first, const TurnLayer& second) {
    return static_cast<std::int64_t>(2 * (first.shift - second.shift));  // −1, 0 or 1
}

// Two layers: twice the mutual inductance of every pair of a turn of each,
// each distance, counted in half pitches, evaluated once.
template <class Rings>
double LayerWithLayer(const TurnLayer& first, const TurnLayer& second, std::size_t j, std::size_t k, Rings& rings) {
    const std::int64_t twiceShift = TwiceShift(first, second);
    const std::int64_t lastHalves = 2 * std::max(first.turns, second.turns) + 1;
    double sum = 0;
    for (std::int64_t halves = std::abs(twiceShift); halves <= lastHalves; halves += 2) {
        const std::int64_t pairs = TurnPairsApart(first.turns, second.turns, twiceShift, halves);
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
    std::int64_t& computed;

    double Mutual(std::size_t j, std::size_t k, std::int64_t halves) {
        std::vector<double>& row = table.mutual[k * (k + 1) / 2 + j];
        const auto at = static_cast<std::size_t>(halves);
        if (at >= row.size()) {
            row.resize(at + 1, kNotYet);
        }
        double& value = row[at];
        if (std::isnan(value)) {
            ++computed;
            value = RingMutualInductance(layout.layers[j].radius, layout.layers[k].radius,
                                         static_cast<double>(halves) * halfPitch);
        }
        return value;
    }
    // Makes room in the table for distances up to `halves`, at once.
    void Reach(std::size_t j, std::size_t k, std::int64_t halves) {
        std::vector<double>& row = table.mutual[k * (k + 1) / 2 + j];
        if (static_cast<std::size_t>(halves) >= row.size()) {
            row.resize(static_cast<std::size_t>(halves) + 1, kNotYet);
        }
    }
    double Self(std::size_t j) {
        double& value = table.self[j];
        if (std::isnan(value)) {
            ++computed;
            value = RingSelfInductance(layout.layers[j].radius, layout.wireRadius);
        }
        return value;
    }
};

FormerTurnSums::FormerTurnSums(double D0, const WoundWire& wire, WindingStyle style)
    : D0_(D0), wire_(wire), style_(style) {}

FormerTurnSums::Table& FormerTurnSums::TableOf(const TurnLayout& layout) {
    // The layers' radii follow from D0, p and the layers' height alone, and
    // the height only from whether the turns nest: one table for each.
    const bool nested = layout.layers.size() > 1 && layout.layers[1].shift != 0;
    Table& table = tables_[nested ? 1 : 0];
    const std::size_t count = layout.layers.size();
    if (table.self.size() < count) {
        const std::size_t pairs = count * (count + 1) / 2;
        table.self.resize(count, kNotYet);
        table.mutual.resize(pairs);
        table.itself.resize(count);
        table.below.resize(count);
    }
    return table;
}

TurnByTurnResult FormerTurnSums::operator()(std::int64_t N, double a) {
    const TurnLayout layout = LayOutTurns(static_cast<double>(N), D0_, wire_, a, style_);
    RequireModelledWork(layout);
    if (layout.pitch != wire_.Outer() || layout.layers.size() > kMostTabledLayers) {
        // Spread over a (a pitch of its own), or more layers than the table
        // keeps: the rings straight from the kernel.
        DirectRings rings{layout, 0.5 * layout.pitch};
        return SumTurns(layout, rings);
    }
    TableRings rings{TableOf(layout), layout, 0.5 * layout.pitch, ringsComputed_};
    return SumTurns(layout, rings);
}

// The bounds. For each pair of layers the sum runs over the distances h
// (in half pitches) that its turns can lie apart, h = first + 2i, with a
// whole weight c_i, twice the pairs of turns that far apart. c_i is
// piecewise linear in i, bent only where one of the offsets m or −m − 2s
// (TurnPairsApart) meets 0, n1 − n2, n1 or −n2; over a straight stretch
// [ia, ib), with c_i = A + B i, the sum is A (P_ib − P_ia) + B (Q_ib − Q_ia)
// from the running sums P_i = Σ M_i′ and Q_i = Σ i′ M_i′ (i′ < i). Every
// layer below the last is full, so all layers j below a layer k with j of
// one parity pair with it alike (the same turns, the same shift): their M
// are summed first, and a layer takes a few stretches, not one per layer
// below.
//
// Every ring inductance is positive, so each running sum of i steps of k
// layers' terms lies within (i + k) units in the last place (2⁻⁵³) of its
// exact value, relatively; the stretch's value then within (ib + k + 4) u
// × its magnitude, |A| (P_ia + P_ib) + |B| (Q_ia + Q_ib), and the sum of K
// stretches within K u of their magnitudes. That bound is added for the
// ceiling and taken off for the floor: they enclose the exact sum of the
// table's values. SumTurns adds the same values, at most kMaxRingPairs
// of them, each with its own rounding: 2.3·10⁻⁹ above their exact sum at
// most. The ring inductances of a narrower former are no larger (every
// turn's radius is smaller by the same amount: a ring's own inductance
// μ0 R (ln(8R/ρ) − 7/4) grows with R, and two coaxial rings' mutual
// inductance grows as both radii grow alike, since their modulus k² = 1 −
// ((r1 − r2)² + z²) / ((r1 + r2)² + z²) and √(r1 r2) both grow), so neither
// is their sum, computed within 3·10⁻⁹ (see WoundSearch.cpp). 10⁻⁸ above
// covers both, and 10⁻⁸ below the same for the floor, wider formers'
// rings being no smaller.
namespace {

constexpr double kUnit = 1.2e-16;  // 2⁻⁵³, with room for the (1 − i u) terms
constexpr double kBoundMargin = 1e-8;

struct BoundedSum {
    double value = 0;
    double weightedMagnitude = 0;  // Σ (ib + 4) × magnitude
    double magnitude = 0;
    std::int64_t terms = 0;

    void Add(double term, double termMagnitude, std::int64_t steps) {
        value += term;
        weightedMagnitude += static_cast<double>(steps + 4) * termMagnitude;
        magnitude += termMagnitude;
        ++terms;
    }
    FormerTurnSums::Bounds Bounds() const {
        const double error = kUnit * (weightedMagnitude + static_cast<double>(terms + 4) * magnitude);
        return {std::max(0.0, (value - error) * (1 - kBoundMargin)), (value + error) * (1 + kBoundMargin)};
    }
};

// A pair of layers' weights as straight stretches: c_i = A + B i for
// first ≤ i < end, each stretch starting where the one before ends.
struct Stretch {
    std::int64_t end;
    double A, B;
};
struct PairShape {
    std::int64_t n1 = 0, n2 = 0, twiceShift = 0;
    bool same = false;
    std::int64_t first = 0;  // half pitches at step 0
    std::int64_t count = 0;  // steps
    bool straight = true;    // false: a bend was missed, no ceiling
    std::array<Stretch, 12> stretches{};
    std::size_t stretchCount = 0;
};

PairShape ShapeOf(std::int64_t n1, std::int64_t n2, std::int64_t twiceShift, bool same) {
    PairShape shape{n1, n2, twiceShift, same};
    // One layer with itself: 2 (n − m) at m pitches, 0 < m < n.
    shape.first = same ? 2 : std::abs(twiceShift);
    const std::int64_t last = same ? 2 * n1 - 2 : 2 * std::max(n1, n2) + 1;
    if (last < shape.first) {
        return shape;
    }
    shape.count = (last - shape.first) / 2 + 1;
    const auto weight = [&](std::int64_t i) {
        const std::int64_t halves = shape.first + 2 * i;
        return same ? 2 * (n1 - halves / 2) : 2 * TurnPairsApart(n1, n2, twiceShift, halves);
    };
    // Where the weight bends, as steps.
    std::array<std::int64_t, 11> bends{0, 1, shape.count};
    std::size_t bendCount = 3;
    if (!same) {
        for (const std::int64_t b : {std::int64_t{0}, n1 - n2, n1, -n2}) {
            for (const std::int64_t halves : {2 * b + twiceShift, -2 * b - twiceShift}) {
                const std::int64_t i = (halves - shape.first) / 2;
                if ((halves - shape.first) % 2 == 0 && i > 0 && i < shape.count) {
                    bends[bendCount++] = i;
                }
            }
        }
    }
    std::sort(bends.begin(), bends.begin() + static_cast<std::ptrdiff_t>(bendCount));
    for (std::size_t b = 0; b + 1 < bendCount; ++b) {
        const std::int64_t ia = bends[b], ib = bends[b + 1];
        if (ib <= ia) {
            continue;
        }
        const std::int64_t c0 = weight(ia);
        const std::int64_t slope = ib - ia > 1 ? weight(ia + 1) - c0 : 0;
        if (weight(ib - 1) != c0 + slope * (ib - 1 - ia)) {
            shape.straight = false;
        }
        shape.stretches[shape.stretchCount++] = {ib, static_cast<double>(c0 - slope * ia), static_cast<double>(slope)};
    }
    return shape;
}

}  // namespace

FormerTurnSums::Bounds FormerTurnSums::BoundsOf(std::int64_t N, double a) {
    constexpr Bounds kNone{};
    const TurnLayout layout = LayOutTurns(static_cast<double>(N), D0_, wire_, a, style_);
    if (layout.pitch != wire_.Outer() || layout.layers.size() > kMostTabledLayers ||
        RingPairsOf(layout) > kMaxRingPairs) {
        return kNone;
    }
    Table& table = TableOf(layout);
    TableRings rings{table, layout, 0.5 * layout.pitch, ringsComputed_};
    const auto& layers = layout.layers;
    // Full layers make few shapes of pairs: each is worked out once.
    // At most 3 of a layer with itself, 8 of layers below.
    std::array<PairShape, 12> shapes;
    std::size_t shapeCount = 0;
    const auto shapeOf = [&](std::int64_t n1, std::int64_t n2, std::int64_t twiceShift, bool same) -> const PairShape& {
        for (std::size_t i = 0; i < shapeCount; ++i) {
            const PairShape& shape = shapes[i];
            if (shape.n1 == n1 && shape.n2 == n2 && shape.twiceShift == twiceShift && shape.same == same) {
                return shape;
            }
        }
        return shapes.at(shapeCount++) = ShapeOf(n1, n2, twiceShift, same);
    };
    BoundedSum sum;
    // The stretches of a shape over one layer's runs.
    const auto addRuns = [&](const PairShape& shape, Table::Runs& runs, std::int64_t layersBelow,
                             const auto& ringAt) {
        if (runs.sums.empty()) {
            runs.sums.push_back(0);
            runs.moments.push_back(0);
        }
        for (auto i = static_cast<std::int64_t>(runs.sums.size()) - 1; i < shape.count; ++i) {
            const double ring = ringAt(shape.first + 2 * i);
            runs.sums.push_back(runs.sums.back() + ring);
            runs.moments.push_back(runs.moments.back() + static_cast<double>(i) * ring);
        }
        std::size_t ua = 0;
        for (std::size_t b = 0; b < shape.stretchCount; ++b) {
            const Stretch& stretch = shape.stretches[b];
            const auto ub = static_cast<std::size_t>(stretch.end);
            const auto& P = runs.sums;
            const auto& Q = runs.moments;
            const double term = stretch.A * (P[ub] - P[ua]) + stretch.B * (Q[ub] - Q[ua]);
            sum.Add(term, std::abs(stretch.A) * (P[ua] + P[ub]) + std::abs(stretch.B) * (Q[ua] + Q[ub]),
                    stretch.end + layersBelow);
            ua = ub;
        }
    };
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const std::int64_t nk = layers[k].turns;
        const double self = static_cast<double>(nk) * rings.Self(k);
        sum.Add(self, self, 0);
        const PairShape& itself = shapeOf(nk, nk, 0, true);
        if (itself.count > 0) {
            addRuns(itself, table.itself[k], 0, [&](std::int64_t halves) { return rings.Mutual(k, k, halves); });
        }
        for (std::size_t parity = 0; parity < 2 && parity < k; ++parity) {
            const PairShape& shape =
                shapeOf(layers[parity].turns, nk, TwiceShift(layers[parity], layers[k]), false);
            if (!shape.straight) {
                return kNone;  // no ceiling rather than a wrong one
            }
            const auto layersBelow = static_cast<std::int64_t>(k);
            if (static_cast<std::int64_t>(table.below[k][parity].sums.size()) <= shape.count) {
                for (std::size_t j = parity; j < k; j += 2) {
                    rings.Reach(j, k, shape.first + 2 * (shape.count - 1));
                }
            }
            addRuns(shape, table.below[k][parity], layersBelow, [&](std::int64_t halves) {
                double ring = 0;
                for (std::size_t j = parity; j < k; j += 2) {
                    ring += rings.Mutual(j, k, halves);
                }
                return ring;
            });
        }
    }
    return sum.Bounds();
}

TurnCheck CheckTurns(double N, double D0, const WoundWire& wire, double a) {
    return {TurnByTurnInductance(N, D0, wire, a, WindingStyle::Layered),
            TurnByTurnInductance(N, D0, wire, a, WindingStyle::Orthocyclic)};
}

double FormulaError(double formulaL, double turnsL) { return 100 * (formulaL - turnsL) / turnsL; }

}  // namespace coil
