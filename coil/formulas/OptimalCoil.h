// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The optimal coil search: walk a grid of (D0, a, N), take for each (D0, a)
// pair the fewest turns whose inductance exceeds the target, and keep the
// candidate that needs the least wire (or, with a wire length to reach, the
// least wire among those at least that long), within optional limits on
// its outer diameter and its resistance.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace coil {

// Called once after each (D0, a) pair; the window uses it to show progress
// and to keep handling events during a search. It may throw to end the
// search: the search holds no state beyond the call, and the exception
// passes on to its caller.
using CoilSearchProgress = std::function<void()>;

// Called with the number of pairs done since its last call, for callers
// that only show progress: at least every few thousand pairs, and once for
// each run of pairs proven unable to win, however long (where the rows left
// can be counted exactly, as on grids of whole or binary-fraction steps).
using CoilSearchPairsDone = std::function<void(std::int64_t pairs)>;

// Each axis runs from its min by repeated addition of its step while the
// value does not exceed its max (doubles, each sum rounded to double).
// The defaults are the optimal page's built-in grid.
struct CoilSearchInput {
    double N_min = 10, N_max = 1000, N_step = 1;
    double D0_min = 5, D0_max = 300, D0_step = 1;     // mm
    double d = 0.8;                                   // wire diameter, mm (copper)
    double p = 0;                                     // outer diameter, mm, if the wire is enamelled; 0: d
    double a_min = 5, a_max = 300, a_step = 1;        // mm
    double L_target = 0.404;                          // mH; a candidate must exceed it
    double LimitLength = 0;                           // m the wire must reach; 0: no limit

    // Optional limits on the coil kept, each a filter on the candidates (a
    // candidate beyond one is dropped as one too short is); 0: no limit.
    double maxOuterDiameter = 0;  // mm, D0 + 2r
    double maxResistance = 0;     // ohm, of the copper at `temperature` (CopperResistance)
    double temperature = 20;      // °C, for maxResistance
    double maxWeight = 0;         // g, of the copper (CopperWeight)
};

// With an outer diameter p, the winding (its depth r, and through it L and
// O) is reckoned with p in place of d; weight and resistance take d.
struct Coil {
    double N, D0, d, a;
    double L;        // mH
    double O;        // wire length, m
    double p = 0;    // outer diameter, mm; 0: d

    double Outer() const { return p != 0 ? p : d; }

    bool operator==(const Coil&) const = default;
};

// How much work a search did.
struct CoilSearchStats {
    std::int64_t inductanceEvaluations = 0;  // the early check included
    std::int64_t skippedPairs = 0;           // pairs proven unable to win, not scanned

    // The candidates met (each pair's first N above the target) and those
    // dropped by each condition, in the order they are applied. While no
    // coil is kept no pair is skipped, unless a negative LimitLength or a
    // resistance limit proves it hopeless; so when a search without those
    // finds no coil, these cover every candidate of the grid.
    std::int64_t candidates = 0;
    std::int64_t tooShort = 0;      // wire below LimitLength
    double longestTooShort = 0;     // the most wire among those, m
    std::int64_t tooWide = 0;       // beyond maxOuterDiameter
    std::int64_t tooResistive = 0;  // beyond maxResistance
    std::int64_t tooHeavy = 0;      // beyond maxWeight
    // The least D0 + 2r among the candidates long enough (with
    // maxOuterDiameter given only), mm.
    double leastOuterDiameter = std::numeric_limits<double>::infinity();
};

// Whether every value of an axis, min, min + step, ... up to max, changes
// when the step is added (true for an axis with no values, min > max).
bool AxisAdvances(double min, double max, double step);

// Returns the chosen coil, or nothing when no coil qualifies (also when the
// grid's first coil already exceeds the target). Raises coil::Error for a
// fault of the formulas, for steps that would never finish the walk (a step
// of 0 or less, or one too small to change its axis's value), for an outer
// diameter p below d, for a negative limit and for a temperature outside
// the range CopperResistance takes.
//
// The result, the callbacks and any error are exactly those of the literal
// walk below. Where the inductance provably grows with N, a pair's scan
// starts from the last N that is provably short of the target, found by
// galloping and bisection from the neighbouring pair's answer, instead of
// from N_min; a pair whose every coil above the target provably needs at
// least as much wire as the coil kept so far is not scanned at all.
std::optional<Coil> FindOptimalCoil(const CoilSearchInput& in, const CoilSearchProgress& progress,
                                    CoilSearchStats* stats = nullptr);

// FindOptimalCoil, the pairs reported in batches: the same coil, error and
// statistics, and as many pairs in all as FindOptimalCoil calls back for.
std::optional<Coil> FindOptimalCoilInBatches(const CoilSearchInput& in, const CoilSearchPairsDone& pairsDone,
                                             CoilSearchStats* stats = nullptr);

// The literal walk: every N from N_min up to each pair's candidate. The
// reference that FindOptimalCoil must equal.
std::optional<Coil> FindOptimalCoilByWalk(const CoilSearchInput& in, const CoilSearchProgress& progress,
                                          CoilSearchStats* stats = nullptr);

}  // namespace coil
