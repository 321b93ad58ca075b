// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/arithmetic/FloatFaults.h"

#include <limits>

namespace coil {

// Turns bad arithmetic results into thrown Errors: the two checks choose a fault from the values
// alone, and RaiseFloatFault throws it with its message.
const char* FloatFaultMessage(FloatFault fault) {
    switch (fault) {
    case FloatFault::DivisionByZero:
        return "Floating point division by zero";
    case FloatFault::InvalidOperation:
        return "Invalid floating point operation";
    case FloatFault::Overflow:
        return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

void RaiseFloatFault(FloatFault fault) {
    throw Error(FloatFaultMessage(fault));
}

void CheckNonFinite(Extended result, Extended lhs, Extended rhs, bool isDivision) {
    if (IsNaN(result)) {
        // Infinite operands do not excuse a NaN: infinity minus infinity raises here.
        if (!IsNaN(lhs) && !IsNaN(rhs)) {
            RaiseFloatFault(FloatFault::InvalidOperation);
        }
        return;
    }
    if (IsInf(result) && IsFinite(lhs) && IsFinite(rhs)) {
        // 0/0 left a NaN and was handled above, so a zero divisor here had a nonzero dividend.
        RaiseFloatFault(isDivision && rhs == 0 ? FloatFault::DivisionByZero : FloatFault::Overflow);
    }
}

std::int64_t RoundToInt64(Extended x) {
    const Extended rounded = NearbyInt(x);
    const Extended lowest = std::numeric_limits<std::int64_t>::min();  // -2^63, exact
    // Negated so that NaN, which fails every comparison, raises too; the upper bound is strict
    // because 2^63 is one past the largest int64.
    if (!(rounded >= lowest && rounded < -lowest)) {
        RaiseFloatFault(FloatFault::InvalidOperation);
    }
    return TruncateToInt64(rounded);
}

}  // namespace coil
