#include "coil/FloatFaults.h"

namespace coil {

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

void CheckNonFinite(long double result, long double lhs, long double rhs, bool isDivision) {
    if (std::isnan(result)) {
        if (!std::isnan(lhs) && !std::isnan(rhs)) {
            RaiseFloatFault(FloatFault::InvalidOperation);
        }
        return;
    }
    if (std::isinf(result) && std::isfinite(lhs) && std::isfinite(rhs)) {
        RaiseFloatFault(isDivision && rhs == 0 ? FloatFault::DivisionByZero : FloatFault::Overflow);
    }
}

std::int64_t RoundToInt64(long double x) {
    // The default rounding mode, to nearest with ties to even, is never changed.
    const long double rounded = std::nearbyint(x);
    constexpr long double kLimit = 0x1p63L;
    if (!(rounded >= -kLimit && rounded < kLimit)) {
        RaiseFloatFault(FloatFault::InvalidOperation);
    }
    return static_cast<std::int64_t>(rounded);
}

}  // namespace coil
