// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arithmetic fault model. Computations run in IEEE arithmetic and look at
// the values they produce: from finite operands, a NaN can only come from an
// invalid operation and an infinity only from a division by zero or an
// overflow, so each fault is recognised by the value it leaves behind. No
// floating-point status flags are read, which keeps the results independent
// of how the compiler schedules flag tests. Underflow, denormals and inexact
// results leave finite values and are never faults.

#include <cmath>
#include <cstdint>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/Extended.h"

namespace coil {

enum class FloatFault { DivisionByZero, InvalidOperation, Overflow };

const char* FloatFaultMessage(FloatFault fault);
[[noreturn]] void RaiseFloatFault(FloatFault fault);

// Raises the fault that produced the non-finite `result` of `lhs op rhs`, if
// the operation made it; a NaN or infinity carried in by an operand is no fault.
void CheckNonFinite(Extended result, Extended lhs, Extended rhs, bool isDivision);

// Rounds to the nearest integer, a tie going to the even neighbour. NaN and
// values outside the 64-bit range raise an invalid operation.
std::int64_t RoundToInt64(Extended x);

// The next value of a search axis: one addition rounded to double, which
// faults with an overflow when it leaves the range of a double.
inline double AdvanceAxis(double value, double step) {
    const double next = value + step;
    if (!std::isfinite(next)) [[unlikely]] {
        CheckNonFinite(Extended(next), Extended(value), Extended(step), false);
    }
    return next;
}

}  // namespace coil
