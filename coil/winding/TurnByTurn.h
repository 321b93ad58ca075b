// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The low-frequency inductance of a winding from its turns: each turn a
// coaxial ring of round wire (RingSelfInductance), each pair of turns
// adding twice their mutual inductance (RingMutualInductance), the turns
// placed by LayOutTurns. This is what the coil a user winds measures, to
// within what the layout leaves out (see TurnLayout.h); the closed formula
// of CoilFormulas.h reads low against it, by 2–8 % on common coils.
//
// Turns of two layers (or of one) whose axial distance is the same have the
// same mutual inductance, so the sum runs over each pair of layers and each
// distance, weighted by how many pairs of turns lie that far apart: about
// N × layers evaluations instead of N²/2.
//
// Double precision throughout, summed in a fixed order: the same bits on
// every processor.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "coil/winding/TurnLayout.h"

namespace coil {

struct TurnByTurnResult {
    std::int64_t turns = 0;  // ⌊N⌋
    double L = 0;            // mH
    double O = 0;            // wire of the turns, 2π ΣR, in m
};

// The most mutual-inductance evaluations the model makes for one winding,
// half a second's work on this project's machines. A winding makes about
// N × layers / 2: 10⁵ turns in 400 layers, or 10⁴ turns in 4,000.
inline constexpr double kMaxRingPairs = 2e7;

// The mutual-inductance evaluations a layout's sum takes at most: each pair
// of layers takes as many as its fuller layer has turns, plus one.
double RingPairsOf(const TurnLayout& layout);

// Raises coil::Error for a layout beyond kMaxRingPairs.
TurnByTurnResult TurnByTurnInductance(const TurnLayout& layout);

// LayOutTurns and the sum; raises what either raises.
TurnByTurnResult TurnByTurnInductance(double N, double D0, const WoundWire& wire, double a, WindingStyle style);

// The wire of the turns, 2π ΣR in m, summed layer by layer.
double WireOfTurns(const TurnLayout& layout);

// The coil's turns in both winding styles.
struct TurnCheck {
    TurnByTurnResult layered, orthocyclic;
};
TurnCheck CheckTurns(double N, double D0, const WoundWire& wire, double a);

// The formula's error against the turns, in %: (formula − turns) / turns.
double FormulaError(double formulaL, double turnsL);

// TurnByTurnInductance of many windings on one former, with one wire and
// one style, bit for bit. A layer's radius follows from D0, p and the
// layers' height alone, and the distance of two turns is a whole number of
// half pitches: so each ring inductance is computed once, at its first
// use, and serves every winding length and number of turns on the former.
class FormerTurnSums {
public:
    FormerTurnSums(double D0, const WoundWire& wire, WindingStyle style);

    // TurnByTurnInductance(N, D0, wire, a, style).
    TurnByTurnResult operator()(std::int64_t N, double a);

    // Bounds on TurnByTurnInductance(N, D0′, wire, a, style).L, at a cost
    // of a few steps a layer in place of N × layers once the rings are
    // computed:
    // the ceiling holds for any former D0′ from 0 to this one's D0, the
    // floor for this one's and any wider. Infinite ceiling and zero floor
    // where they are not computed: turns spread over a (fewer than a full
    // layer), more layers than the table keeps, or a winding beyond
    // kMaxRingPairs.
    struct Bounds {
        double floor = 0;
        double ceiling = std::numeric_limits<double>::infinity();
    };
    Bounds BoundsOf(std::int64_t N, double a);

    // The ring inductances computed for the table so far.
    std::int64_t RingsComputed() const { return ringsComputed_; }

private:
    static constexpr double kNotYet = std::numeric_limits<double>::quiet_NaN();
    // Windings of more layers are summed straight from the kernel: the
    // table's index grows with the square of the layers.
    static constexpr std::size_t kMostTabledLayers = 1024;

    struct Table {
        std::vector<double> self;                 // by layer
        std::vector<std::vector<double>> mutual;  // by layer pair (j ≤ k), then by half pitches apart
        // Running sums over the distances a layer's turns can lie from
        // those of the layers below it, of even or of odd index, or from
        // its own (from the nearest on, two half pitches a step): Σ M over
        // the first i steps, and Σ step × M, each M summed over the layers.
        struct Runs {
            std::vector<double> sums, moments;
        };
        std::vector<Runs> itself;                // by layer
        std::vector<std::array<Runs, 2>> below;  // by layer, then by the parity of the layers below
    };
    struct TableRings;

    Table& TableOf(const TurnLayout& layout);

    double D0_;
    WoundWire wire_;
    WindingStyle style_;
    Table tables_[2];  // turns stacked straight, and nested (orthocyclic)
    std::int64_t ringsComputed_ = 0;
};

}  // namespace coil
