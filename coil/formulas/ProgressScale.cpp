// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/formulas/ProgressScale.h"

#include <cmath>
#include <limits>

#include "coil/arithmetic/FloatFaults.h"
#include "coil/formulas/FormulaSteps.h"

namespace coil {
namespace {

constexpr std::int64_t kBarLimit = std::numeric_limits<std::int32_t>::max();

std::int64_t StepCount(double min, double max, double step) {
    steps::CheckedArith m;
    const Extended span = m.Add(max, -Extended(min));
    return RoundToInt64(m.Div(span, step));
}

}  // namespace

ProgressScale ScaleProgress(double D0_min, double D0_max, double D0_step,
                            double a_min, double a_max, double a_step) {
    const std::int64_t D0_count = StepCount(D0_min, D0_max, D0_step);
    const std::int64_t a_count = StepCount(a_min, a_max, a_step);
    if ((D0_count < 0 && a_count > 0) || (D0_count > 0 && a_count < 0)) {
        return {-1, 1};
    }
    std::int64_t product = 0;
    if (__builtin_mul_overflow(D0_count, a_count, &product)) {
        // Beyond 2^63 pairs: no walk gets far; the bar just has its full range.
        return {kBarLimit, std::numeric_limits<std::int64_t>::max()};
    }
    if (product <= kBarLimit) {
        return {product, 1};
    }
    const std::int64_t pairsPerStep = (product + kBarLimit - 1) / kBarLimit;
    return {product / pairsPerStep, pairsPerStep};
}

double AxisValueCount(double min, double max, double step) {
    return min <= max && step > 0 ? std::floor((max - min) / step) + 1 : 0;
}

std::string ProgressText(double done, double total, double elapsedSeconds) {
    const double fraction = total > 0 ? std::fmin(1.0, std::fmax(0.0, done / total)) : 0.0;
    std::string text = std::to_string(static_cast<int>(std::floor(fraction * 100))) + " %";
    if (elapsedSeconds < 1 || fraction < 0.01 || fraction >= 1) {
        return text;
    }
    // The rest at the pace so far, rounded up to a whole unit.
    const double left = elapsedSeconds * (1 - fraction) / fraction;
    const auto about = [](double amount, const char* unit) {
        return " · about " + std::to_string(static_cast<long long>(std::ceil(amount))) + " " + unit + " left";
    };
    if (left < 100) {
        return text + about(left, "s");
    }
    if (left < 100 * 60) {
        return text + about(left / 60, "min");
    }
    return text + about(left / 3600, "h");
}

}  // namespace coil
