// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Part of the optimal search (OptimalCoil.cpp): the work it may do. A grid
// whose walk would take more than kSearchSteps steps (pairs visited and
// inductances computed) is refused: before the search where its axes'
// sizes already show it, and otherwise when the count reaches the budget,
// so that no grid runs for more than some seconds.

#include <cstdint>
#include <optional>
#include <string>

#include "coil/formulas/OptimalCoil.h"

namespace coil::search {

inline constexpr double kSearchSteps = 1e9;
// The formers the wound search may walk one by one.
inline constexpr double kMostFormers = 1e8;

// The wound search's steps are pairs visited and ring pairs summed (a sum
// of N turns in its layers adds up about N times the layers of them), a few
// for each layer a bound on a sum takes, and thirty for each ring inductance
// computed: some 3·10⁸ a second on an ordinary processor, so that a search
// refused at the budget has run for about ten seconds.
inline constexpr double kWoundSearchSteps = 3e9;

// An axis's size: how many values it takes (up to the value where a step
// stops changing it), and whether they can be counted and indexed without
// walking it (CountAxisValues, from a value of at least 0).
struct AxisSize {
    double values = 0;
    bool counted = false;
};
AxisSize SizeOfAxis(double min, double max, double step);

enum class GridAxis { kN, kD0, ka };

struct GridExcess {
    GridAxis axis;
    double values;
    double most;       // what the search can take: 1e9 "steps", 1e8 "formers"
    const char* unit;
    // The (D0, a) pairs are the excess, not one axis: `values` counts them.
    bool pairs = false;
};

// The axis that makes the grid too large to search, if any, judged from
// the sizes alone. `countsPairs`: the search counts runs of pairs that
// cannot win instead of walking them (batched, pruned), so a grid of
// countable D0 and a axes is let through to the step count.
std::optional<GridExcess> ExcessOfGrid(const CoilSearchInput& in, bool countsPairs);

// The same for the wound search, which walks the formers (D0) one by one
// up to the first too wide to win: more than kMostFormers of them.
std::optional<GridExcess> ExcessOfWoundGrid(const CoilSearchInput& in);

// "D0", "N" or "a".
const char* AxisSymbol(GridAxis axis);

// A count as messages show it: whole below 10^15, else like "3E17".
std::string CountText(double count);

// Raises coil::Error "<axis> has <values> values, more than a search can
// take (<most>); use a larger step or a shorter range", or, where pairs are
// the excess, "<axes> make <values> pairs, …; use larger steps or shorter
// ranges" (`axis` then names both).
[[noreturn]] void RaiseGridTooLarge(const std::string& axis, const GridExcess& excess);

// Counts the steps of one search, a pair visited and the inductances
// evaluated so far; raises coil::Error naming the grid's largest axis once
// they pass kSearchSteps.
class StepBudget {
public:
    explicit StepBudget(const CoilSearchInput& in, double limit = kSearchSteps) : in_(in), limit_(limit) {}
    // The search by whole turns' budget, whose refusal names what it
    // walks: the turns up to the last N, the formers and the lengths. Part
    // of a run's: `left` of `whole` steps, the rest spent by the run's
    // earlier searches (a sweep's other wires); spending it is refused as
    // the run's, not the grid's.
    StepBudget(const CoilSearchInput& in, double left, double whole)
        : in_(in), limit_(left), whole_(whole), wholeTurns_(true) {}

    void Visit(std::int64_t evaluations) {
        ++visited_;
        evaluations_ = evaluations;
        if (static_cast<double>(visited_ + evaluations) > limit_) {
            RaiseSpent();
        }
    }

    // Work done between pairs (a winding's loss solved): the evaluations
    // counted so far, as Visit takes them, with no pair visited.
    void Charge(std::int64_t evaluations) {
        evaluations_ = evaluations;
        if (static_cast<double>(visited_ + evaluations) > limit_) {
            RaiseSpent();
        }
    }

    // The steps counted so far.
    std::int64_t Spent() const { return visited_ + evaluations_; }

private:
    [[noreturn]] void RaiseSpent() const;

    const CoilSearchInput& in_;
    const double limit_;
    const double whole_ = 0;  // the run's, where the search shares one
    const bool wholeTurns_ = false;
    std::int64_t visited_ = 0;
    std::int64_t evaluations_ = 0;
};

}  // namespace coil::search
