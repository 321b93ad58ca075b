// SPDX-License-Identifier: GPL-3.0-or-later
// The optimal search, put together: the walk over the grid (SearchWalk.h),
// the candidates weighed and kept (SearchChoice.h), the pruning that skips
// what provably cannot win (SearchPruning.h), and the progress reported one
// pair at a time or in batches (SearchProgress.h).
#include "coil/formulas/OptimalCoil.h"

#include <cmath>
#include <limits>

#include "coil/arithmetic/Error.h"
#include "coil/formulas/SearchChoice.h"
#include "coil/formulas/SearchProgress.h"
#include "coil/formulas/SearchPruning.h"
#include "coil/formulas/SearchWalk.h"
#include "coil/wire/Copper.h"
#include "coil/wire/WoundWire.h"

namespace coil {
namespace {

using search::Choice;
using search::EachPair;
using search::EvaluationCount;
using search::FastScan;
using search::InBatches;
using search::Limits;
using search::RestOfGrid;

template <class Report>
std::optional<Coil> WalkWholeGrid(const CoilSearchInput& in, const Limits& limits, Report& report,
                                  CoilSearchStats* stats) {
    EvaluationCount count(stats);
    std::int64_t& evaluations = count.value;
    Choice choice(in, limits, stats, false);
    return search::WalkPairs(in, false, report, evaluations, count.skipped, choice, [&](double D0, double a, bool) {
        search::WalkTurns(in, in.N_min, D0, a, choice, evaluations);
        return RestOfGrid::kScan;
    });
}

template <class Report>
std::optional<Coil> SearchGrid(const CoilSearchInput& in, const Limits& limits, Report& report,
                               CoilSearchStats* stats) {
    if (!search::MonotoneSearch(in)) {
        return WalkWholeGrid(in, limits, report, stats);
    }
    EvaluationCount count(stats);
    std::int64_t& evaluations = count.value;
    Choice choice(in, limits, stats, true);
    return search::WalkPairs(in, true, report, evaluations, count.skipped, choice, FastScan(in, choice, evaluations, count.skipped));
}

// The wire's outer diameter sets the winding: the formulas see it where
// they take d, and the coil found keeps its copper diameter d beside it.
// Without one (p = 0) the search is the plain one, bit for bit.
template <class Search>
std::optional<Coil> SizedByOuterDiameter(const CoilSearchInput& in, CoilSearchStats* stats, Search&& search) {
    RequireOuterAtLeastCopper(WoundWire{in.d, in.p});
    if (!(in.maxOuterDiameter >= 0) || !(in.maxResistance >= 0) || !(in.maxWeight >= 0)) {
        throw Error("a limit on the outer diameter, the resistance or the weight must not be negative");
    }
    const Limits limits{in.d, in.maxOuterDiameter, in.maxResistance, in.temperature, in.maxWeight};
    if (in.maxResistance != 0) {
        RequireCopperTemperature(in.temperature);
    }
    if (stats != nullptr) {
        *stats = CoilSearchStats{};
    }
    if (in.p == 0) {
        return search(in, limits);
    }
    CoilSearchInput sized = in;
    sized.d = in.p;
    sized.p = 0;
    std::optional<Coil> found = search(sized, limits);
    if (found) {
        found->d = in.d;
        found->p = in.p;
    }
    return found;
}

}  // namespace

// The walk stalls at a value v when v + step rounds back to v. Half an ulp
// grows with |v|, so the largest gaps lie at the ends of [min, max]; the
// neighbour inside each end settles the ties, which round to the even value.
bool AxisAdvances(double min, double max, double step) {
    if (!search::HasValues(min, max)) {
        return true;
    }
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (const double v : {min, std::nextafter(min, kInf), std::nextafter(max, -kInf), max}) {
        if (v >= min && v <= max && v + step == v) {
            return false;
        }
    }
    return true;
}

std::optional<Coil> FindOptimalCoilByWalk(const CoilSearchInput& in, const CoilSearchProgress& progress,
                                          CoilSearchStats* stats) {
    EachPair report{progress};
    return SizedByOuterDiameter(in, stats, [&](const CoilSearchInput& sized, const Limits& limits) {
        return WalkWholeGrid(sized, limits, report, stats);
    });
}

std::optional<Coil> FindOptimalCoil(const CoilSearchInput& in, const CoilSearchProgress& progress,
                                    CoilSearchStats* stats) {
    EachPair report{progress};
    return SizedByOuterDiameter(in, stats, [&](const CoilSearchInput& sized, const Limits& limits) {
        return SearchGrid(sized, limits, report, stats);
    });
}

std::optional<Coil> FindOptimalCoilInBatches(const CoilSearchInput& in, const CoilSearchPairsDone& pairsDone,
                                             CoilSearchStats* stats) {
    InBatches report{pairsDone};
    return SizedByOuterDiameter(in, stats, [&](const CoilSearchInput& sized, const Limits& limits) {
        return SearchGrid(sized, limits, report, stats);
    });
}

}  // namespace coil
