// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/formulas/SearchProgress.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace coil::search {

std::optional<std::int64_t> CountAxisValues(double v, double max, double step) {
    constexpr double kLargestCounted = 0x1p900;
    if (!(step > 0 && std::isfinite(v) && max <= kLargestCounted && v >= -kLargestCounted)) {
        return std::nullopt;
    }
    if (v > max) {
        return 0;
    }
    const auto lowestBit = [](double x) {
        int exponent = 0;
        const double fraction = std::frexp(std::fabs(x), &exponent);
        const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        return exponent - 53 + std::countr_zero(significand);
    };
    const int e = v == 0 ? lowestBit(step) : std::min(lowestBit(v), lowestBit(step));
    const double exactBelow = std::ldexp(1.0, 53 + e);
    if (!(std::fabs(v) < exactBelow && max + step < exactBelow)) {
        return std::nullopt;
    }
    // Scaled by 2^-e (exact), all three are whole numbers below 2^53.
    const auto first = static_cast<std::int64_t>(std::ldexp(v, -e));
    const auto last = static_cast<std::int64_t>(std::floor(std::ldexp(max, -e)));
    const auto stride = static_cast<std::int64_t>(std::ldexp(step, -e));
    return (last - first) / stride + 1;
}

}  // namespace coil::search
