// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decimal digits of a double, worked out exactly from its bits with
// integer arithmetic: no C library conversion, so neither the locale nor the
// processor changes them.

#include <cstdint>

namespace coil {

// |value| rounded to `count` significant digits (1 to 18), an exact half
// going to the even digit, as the C library's printf rounds.
struct DecimalDigits {
    std::uint64_t digits = 0;  // the `count` digits as one integer; 0 for a value of 0
    int exponent = 0;          // the decimal exponent of the first digit
    bool readsBack = false;    // the digits read back, rounded to nearest, as the value itself
};
DecimalDigits RoundToDigits(double value, int count);

}  // namespace coil
