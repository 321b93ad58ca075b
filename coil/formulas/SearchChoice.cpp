// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/formulas/SearchChoice.h"

#include <algorithm>

#include "coil/formulas/CoilFormulas.h"
#include "coil/formulas/FilteredDecisions.h"
#include "coil/wire/Copper.h"

namespace coil::search {

double Choice::WireCutoff(const Limits& limits) {
    if (limits.maxResistance == 0) {
        return kNoWireYet;
    }
    const double perMetre = CopperResistance(1, limits.copper, limits.temperature);
    return std::min(kNoWireYet, limits.maxResistance / perMetre * (1 + 1e-9));
}

void Choice::Consider(double N, double D0, double a, std::optional<double> L) {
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
            stats->longestTooShort = std::max(stats->longestTooShort, exact());
        }
    }
    if (tooShort || (limits.Any() && !WithinLimits(N, D0, a, exact()))) {
        return;
    }
    if (below(bestLength)) {
        Keep(N, D0, a, L, exact());
    }
}

void Choice::Keep(double N, double D0, double a, std::optional<double> L, double O) {
    bestLength = O;
    best = Coil{N, D0, in.d, a, L ? *L : CalculateInductance(N, D0, in.d, a), O};
}

bool Choice::WithinLimits(double N, double D0, double a, double O) {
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
    return within;
}

}  // namespace coil::search
