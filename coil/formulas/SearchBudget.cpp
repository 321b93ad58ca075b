// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/formulas/SearchBudget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "coil/arithmetic/Error.h"
#include "coil/formulas/SearchProgress.h"
#include "coil/formulas/SearchPruning.h"

namespace coil::search {
namespace {

// Beyond 2^53 steps, v + step rounds back to v: no axis walks further.
constexpr double kLastAdvancing = 0x1p53;

// The most pairs a grid may have, well inside a 64-bit count.
constexpr double kMostPairs = 0x1p62;

// The three axes' sizes, and the one a refusal names.
struct GridSizes {
    AxisSize N, D0, a;

    explicit GridSizes(const CoilSearchInput& in)
        : N(SizeOfAxis(in.N_min, in.N_max, in.N_step)),
          D0(SizeOfAxis(in.D0_min, in.D0_max, in.D0_step)),
          a(SizeOfAxis(in.a_min, in.a_max, in.a_step)) {}

    double Of(GridAxis axis) const {
        return axis == GridAxis::kN ? N.values : axis == GridAxis::kD0 ? D0.values : a.values;
    }

    // The axis with the most values; N only where `withN`.
    GridAxis Largest(bool withN) const {
        if (withN && N.values >= D0.values && N.values >= a.values) {
            return GridAxis::kN;
        }
        return D0.values >= a.values ? GridAxis::kD0 : GridAxis::ka;
    }

    GridExcess Excess(GridAxis axis) const { return {axis, Of(axis), kSearchSteps, "steps"}; }
    // The pairs, unless one axis alone is already beyond the steps.
    GridExcess PairExcess() const {
        const GridAxis largest = Largest(false);
        if (Of(largest) > kSearchSteps) {
            return Excess(largest);
        }
        return {largest, D0.values * a.values, kSearchSteps, "steps", true};
    }
};

}  // namespace

AxisSize SizeOfAxis(double min, double max, double step) {
    if (!(min <= max)) {
        return {0, true};
    }
    if (!(step > 0)) {
        return {std::numeric_limits<double>::infinity(), false};
    }
    const double end = std::min(max, kLastAdvancing * step);
    const double values = end > min ? std::floor((end - min) / step) + 1 : 1;
    return {values, min >= 0 && CountAxisValues(min, max, step).has_value()};
}

std::optional<GridExcess> ExcessOfGrid(const CoilSearchInput& in, bool countsPairs) {
    const GridSizes sizes(in);
    // A pair's scan bisects an indexed N axis; a long uncountable one, or
    // any where the inductance is not proven to grow with N, is walked.
    const bool indexed = MonotoneSearch(in) && (sizes.N.counted || sizes.N.values <= kMaxTurnsTableValues);
    const double perPair = indexed ? 1 : sizes.N.values;
    if (perPair > kSearchSteps) {
        return sizes.Excess(GridAxis::kN);
    }
    const double pairs = sizes.D0.values * sizes.a.values;
    // Every pair is reported, counted ones too, and added up in 64 bits.
    if (pairs > kMostPairs) {
        return sizes.PairExcess();
    }
    if (countsPairs && indexed && sizes.D0.counted && sizes.a.counted) {
        return std::nullopt;
    }
    if (pairs * perPair > kSearchSteps) {
        return indexed ? sizes.PairExcess() : sizes.Excess(sizes.Largest(true));
    }
    return std::nullopt;
}

std::optional<GridExcess> ExcessOfWoundGrid(const CoilSearchInput& in) {
    const AxisSize D0 = SizeOfAxis(in.D0_min, in.D0_max, in.D0_step);
    if (D0.values > kMostFormers) {
        return GridExcess{GridAxis::kD0, D0.values, kMostFormers, "formers"};
    }
    return std::nullopt;
}

const char* AxisSymbol(GridAxis axis) {
    switch (axis) {
        case GridAxis::kN:
            return "N";
        case GridAxis::kD0:
            return "D0";
        case GridAxis::ka:
            return "a";
    }
    return "";
}

std::string CountText(double count) {
    if (count < 1e15) {
        return std::to_string(static_cast<std::int64_t>(count));
    }
    if (!std::isfinite(count)) {
        return "endless";
    }
    int exponent = static_cast<int>(std::floor(std::log10(count)));
    auto mantissa = static_cast<std::int64_t>(std::lround(count / std::pow(10.0, exponent)));
    if (mantissa >= 10) {
        mantissa /= 10;
        ++exponent;
    }
    return std::to_string(mantissa) + "E" + std::to_string(exponent);
}

void RaiseGridTooLarge(const std::string& axis, const GridExcess& excess) {
    const std::string count = excess.pairs ? " make " + CountText(excess.values) + " pairs"
                                           : " has " + CountText(excess.values) + " values";
    throw WorkRefused(axis + count + ", more than a search can take (" + CountText(excess.most) + " " + excess.unit +
                (excess.pairs ? "); use larger steps or shorter ranges" : "); use a larger step or a shorter range"));
}

void StepBudget::RaiseSpent() const {
    if (whole_ != 0 && limit_ < whole_) {
        throw WorkRefused("The run is too large: its searches together take more than " + CountText(whole_) +
                          " steps; use fewer wires, a larger step or a shorter range");
    }
    if (wholeTurns_) {
        // Every whole N is tried whatever N's step: a lower last N, fewer
        // formers or fewer lengths shrink it.
        throw WorkRefused("The grid is too large: its search by whole turns takes more than " + CountText(limit_) +
                          " steps; use a lower last N, or a larger step or a shorter range for D0 or a");
    }
    const GridSizes sizes(in_);
    const GridAxis largest = sizes.Largest(true);
    throw WorkRefused("The grid is too large: searching it takes more than " + CountText(limit_) +
                " steps; use a larger step or a shorter range for " + AxisSymbol(largest) + ", which has " +
                CountText(sizes.Of(largest)) + " values");
}

}  // namespace coil::search
