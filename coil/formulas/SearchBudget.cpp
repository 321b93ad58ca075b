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

constexpr const char* kStepsText = "1000000000 steps";  // kSearchSteps

// The most pairs a grid may have, well inside a 64-bit count.
constexpr double kMostPairs = 0x1p62;

GridAxis Largest(const AxisSize& N, const AxisSize& D0, const AxisSize& a) {
    if (N.values >= D0.values && N.values >= a.values) {
        return GridAxis::kN;
    }
    return D0.values >= a.values ? GridAxis::kD0 : GridAxis::ka;
}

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
    const AxisSize N = SizeOfAxis(in.N_min, in.N_max, in.N_step);
    const AxisSize D0 = SizeOfAxis(in.D0_min, in.D0_max, in.D0_step);
    const AxisSize a = SizeOfAxis(in.a_min, in.a_max, in.a_step);
    // A pair's scan bisects an indexed N axis; a long uncountable one, or
    // any where the inductance is not proven to grow with N, is walked.
    const bool indexed = MonotoneSearch(in) && (N.counted || N.values <= kMaxTurnsTableValues);
    const double perPair = indexed ? 1 : N.values;
    if (perPair > kSearchSteps) {
        return GridExcess{GridAxis::kN, N.values, kStepsText};
    }
    // Every pair is reported, counted ones too, and added up in 64 bits.
    if (D0.values * a.values > kMostPairs) {
        return D0.values >= a.values ? GridExcess{GridAxis::kD0, D0.values, kStepsText}
                                     : GridExcess{GridAxis::ka, a.values, kStepsText};
    }
    if (countsPairs && indexed && D0.counted && a.counted) {
        return std::nullopt;
    }
    if (D0.values * a.values * perPair > kSearchSteps) {
        const GridAxis axis = Largest(indexed ? AxisSize{} : N, D0, a);
        return GridExcess{axis, axis == GridAxis::kN ? N.values : axis == GridAxis::kD0 ? D0.values : a.values,
                          kStepsText};
    }
    return std::nullopt;
}

std::optional<GridExcess> ExcessOfWoundGrid(const CoilSearchInput& in) {
    const AxisSize D0 = SizeOfAxis(in.D0_min, in.D0_max, in.D0_step);
    if (D0.values > kMostFormers) {
        return GridExcess{GridAxis::kD0, D0.values, "100000000 formers"};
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
    throw Error(axis + " has " + CountText(excess.values) + " values, more than a search can take (" + excess.most +
                "); use a larger step or a shorter range");
}

void StepBudget::RaiseSpent() const {
    const AxisSize N = SizeOfAxis(in_.N_min, in_.N_max, in_.N_step);
    const AxisSize D0 = SizeOfAxis(in_.D0_min, in_.D0_max, in_.D0_step);
    const AxisSize a = SizeOfAxis(in_.a_min, in_.a_max, in_.a_step);
    const GridAxis largest = Largest(N, D0, a);
    const double values = largest == GridAxis::kN ? N.values : largest == GridAxis::kD0 ? D0.values : a.values;
    throw Error("The grid is too large: searching it takes more than " + CountText(limit_) +
                " steps; use a larger step or a shorter range for " + AxisSymbol(largest) + ", which has " +
                CountText(values) + " values");
}

}  // namespace coil::search
