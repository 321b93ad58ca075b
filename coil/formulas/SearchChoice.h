// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Part of the optimal search (OptimalCoil.cpp): which candidate it keeps.
// Each pair's candidate is weighed here against the wire length to reach,
// the limits and the coil kept so far.

#include <algorithm>
#include <optional>

#include "coil/formulas/CoilFormulas.h"
#include "coil/formulas/FilteredDecisions.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/wire/Copper.h"

namespace coil::search {

inline constexpr double kNoWireYet = 1e12;  // m; a candidate must need less wire than this

// The limits a kept coil must meet besides its wire length, with the
// copper diameter its resistance needs (the search's d may be the outer
// diameter, see SizedByOuterDiameter in OptimalCoil.cpp).
struct Limits {
    double copper = 0;
    double maxOuterDiameter = 0;
    double maxResistance = 0;
    double temperature = 20;
    double maxWeight = 0;

    bool Any() const { return maxOuterDiameter != 0 || maxResistance != 0 || maxWeight != 0; }
};

// The candidates met so far and the one kept: the shortest wire, or the
// shortest that reaches the limit length, among those within the limits.
// With `filtered`, the wire length's comparisons are decided in double
// where the bound settles them (see FilteredDecisions.h); the literal walk
// decides every one with the specified evaluation.
struct Choice {
    Choice(const CoilSearchInput& input, const Limits& limits, CoilSearchStats* statistics, bool filtered)
        : in(input), limits(limits), stats(statistics), wireCutoff(WireCutoff(limits)), filtered(filtered) {}

    const CoilSearchInput& in;
    const Limits limits;
    CoilSearchStats* stats;
    double bestLength = kNoWireYet;
    std::optional<Coil> best;
    // No candidate needing this much wire or more is within the resistance
    // or weight limit: with it, pairs are skipped as with the kept coil's
    // wire.
    const double wireCutoff;
    const bool filtered;
    // The largest double value among the candidates too short, for the
    // statistics (see Consider).
    double longestTooShortEstimate = 0;

    // CopperResistance computes R(O) in steps that never decrease as O
    // grows, so R(O) ≥ R(cutoff) for every O ≥ cutoff; and the cutoff lies
    // 10⁻⁹ above the wire whose exact resistance is the limit, far more
    // than the few roundings between R(cutoff) and that exact value. So
    // R(O) > maxResistance for every O ≥ cutoff. CopperWeight is a product
    // of O and constants, rounded once per step: the same holds for it.
    static double WireCutoff(const Limits& limits);

    // A candidate, with its inductance if it is at hand (else it is
    // computed only if the coil is kept). In the filtered search, with no
    // limits and in the filter's magnitudes, the wire's comparisons are
    // taken from its double value where the bound settles them; otherwise
    // the specified wire length is computed first, as the walk does.
    void Consider(double N, double D0, double a, std::optional<double> L);

    void Keep(double N, double D0, double a, std::optional<double> L, double O);

    bool WithinLimits(double N, double D0, double a, double O);
};

// Inline: Consider is called for every candidate of the search.

inline double Choice::WireCutoff(const Limits& limits) {
    double cutoff = kNoWireYet;
    if (limits.maxResistance != 0) {
        const double perMetre = CopperResistance(1, limits.copper, limits.temperature);
        cutoff = std::min(cutoff, limits.maxResistance / perMetre * (1 + 1e-9));
    }
    if (limits.maxWeight != 0) {
        cutoff = std::min(cutoff, limits.maxWeight / CopperWeight(1, limits.copper) * (1 + 1e-9));
    }
    return cutoff;
}

inline void Choice::Consider(double N, double D0, double a, std::optional<double> L) {
    const bool filter = filtered && !limits.Any() && FilterApplies(N, D0, in.d, a);
    std::optional<double> O;
    const auto exact = [&] {
        if (!O) {
            O = CalculateWireLength(N, D0, in.d, a);
        }
        return *O;
    };
    const double estimate = filter ? WireLengthInDouble(N, D0, in.d, a) : exact();
    const auto below = [&](double limit) {
        if (filter) {
            switch (CompareFiltered(estimate, limit)) {
                case Filtered::kBelow:
                    return true;
                case Filtered::kAbove:
                    return false;
                case Filtered::kTie:
                    break;
            }
        }
        return exact() < limit;
    };
    const bool tooShort = in.LimitLength != 0 && (in.LimitLength < 0 || below(in.LimitLength));
    if (stats != nullptr) {
        ++stats->candidates;
        if (tooShort) {
            ++stats->tooShort;
            // Only a candidate whose double value may lie above the longest
            // so far needs its specified wire length: the filter's bound
            // (21 units in the last place) is far inside the 1e-12 margin,
            // so one below it by that much is shorter in exact arithmetic
            // too, and shorter than the specified value kept.
            if (!filter || estimate >= longestTooShortEstimate * (1 - 1e-12)) {
                stats->longestTooShort = std::max(stats->longestTooShort, exact());
            }
            longestTooShortEstimate = std::max(longestTooShortEstimate, estimate);
        }
    }
    if (tooShort || (limits.Any() && !WithinLimits(N, D0, a, exact()))) {
        return;
    }
    if (below(bestLength)) {
        Keep(N, D0, a, L, exact());
    }
}

inline void Choice::Keep(double N, double D0, double a, std::optional<double> L, double O) {
    bestLength = O;
    best = Coil{N, D0, in.d, a, L ? *L : CalculateInductance(N, D0, in.d, a), O};
}

inline bool Choice::WithinLimits(double N, double D0, double a, double O) {
    bool within = true;
    if (limits.maxOuterDiameter != 0) {
        const double outer = D0 + 2 * CalculateWindingDepth(N, in.d, a);
        within = outer <= limits.maxOuterDiameter;
        if (stats != nullptr) {
            stats->leastOuterDiameter = std::min(stats->leastOuterDiameter, outer);
            stats->tooWide += !within;
        }
    }
    if (limits.maxResistance != 0) {
        const double R = CopperResistance(O, limits.copper, limits.temperature);
        if (stats != nullptr) {
            stats->tooResistive += within && R > limits.maxResistance;
        }
        within = within && R <= limits.maxResistance;
    }
    if (limits.maxWeight != 0) {
        const double W = CopperWeight(O, limits.copper);
        if (stats != nullptr) {
            stats->tooHeavy += within && W > limits.maxWeight;
        }
        within = within && W <= limits.maxWeight;
    }
    return within;
}

}  // namespace coil::search
