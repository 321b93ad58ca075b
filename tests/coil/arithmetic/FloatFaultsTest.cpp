// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/arithmetic/FloatFaults.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Ext = coil::Extended;

#if HELVANE_HAS_X87_LONG_DOUBLE
std::string FaultOf(Ext result, Ext lhs, Ext rhs, bool isDivision) {
    try {
        coil::CheckNonFinite(result, lhs, rhs, isDivision);
    } catch (const coil::Error& e) {
        return e.what();
    }
    return "none";
}

// What the floating-point unit itself reports for one operation. The
// volatile operands and result keep the operation between the flag calls.
std::string HardwareFault(char op, long double lhs, long double rhs) {
    volatile long double x = lhs;
    volatile long double y = rhs;
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile long double r = op == '+' ? x + y : op == '*' ? x * y : x / y;
    const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    (void)r;
    if (flags & FE_INVALID) {
        return coil::FloatFaultMessage(coil::FloatFault::InvalidOperation);
    }
    if (flags & FE_DIVBYZERO) {
        return coil::FloatFaultMessage(coil::FloatFault::DivisionByZero);
    }
    if (flags & FE_OVERFLOW) {
        return coil::FloatFaultMessage(coil::FloatFault::Overflow);
    }
    return "none";
}

// The fault model reads faults from the values of the core's own type; on
// every pair of special operands it must name the fault that the x87's
// status flags name.
TEST(FaultModel, AgreesWithTheFloatingPointUnit) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const std::vector<long double> operands = {0.0L,    -0.0L,  1.0L,    -1.5L, LDBL_MIN, LDBL_TRUE_MIN,
                                               DBL_MAX, 1e4000L, LDBL_MAX, -LDBL_MAX, inf,      -inf,
                                               std::numeric_limits<long double>::quiet_NaN()};
    for (const char op : {'+', '*', '/'}) {
        for (const long double lhs : operands) {
            for (const long double rhs : operands) {
                const Ext x = coil::FromBits(coil::BitsOf(lhs));
                const Ext y = coil::FromBits(coil::BitsOf(rhs));
                const Ext result = op == '+' ? x + y : op == '*' ? x * y : x / y;
                const std::string expected = HardwareFault(op, lhs, rhs);
                const std::string actual = coil::IsFinite(result) ? "none" : FaultOf(result, x, y, op == '/');
                EXPECT_EQ(actual, expected) << lhs << ' ' << op << ' ' << rhs;
            }
        }
    }
}
#endif

TEST(FaultModel, AxisStepBeyondDoubleOverflows) {
    EXPECT_EQ(coil::AdvanceAxis(1.0, 0.5), 1.5);
    EXPECT_THROW(coil::AdvanceAxis(DBL_MAX, DBL_MAX), coil::Error);
    EXPECT_EQ(coil::AdvanceAxis(std::numeric_limits<double>::infinity(), 1.0),
              std::numeric_limits<double>::infinity());
}

struct RoundCase {
    const char* name;
    Ext value;
    std::int64_t expected;
};
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class RoundToInt64Test : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt64Test, RoundsHalfToEven) {
    EXPECT_EQ(coil::RoundToInt64(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundToInt64Test,
    testing::Values(RoundCase{"TwoAndAHalfGivesTwo", 2.5, 2},
                    RoundCase{"ThreeAndAHalfGivesFour", 3.5, 4},
                    RoundCase{"MinusTwoAndAHalfGivesMinusTwo", -2.5, -2},
                    RoundCase{"BelowHalfRoundsDown", 2.4999999999, 2},
                    RoundCase{"AboveHalfRoundsUp", 2.5000000001, 3},
                    RoundCase{"LargestInt64", INT64_MAX, INT64_MAX},
                    RoundCase{"SmallestInt64", INT64_MIN, INT64_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundToInt64, RefusesWhatDoesNotFit) {
    // 2^63 - 0.5 is exact in extended precision; its tie goes to the even 2^63.
    const Ext lowest = INT64_MIN;
    for (const Ext value : {-lowest, Ext(INT64_MAX) + Ext(0.5), lowest - Ext(1), Ext(1e30),
                            Ext(std::numeric_limits<double>::infinity()),
                            Ext(std::numeric_limits<double>::quiet_NaN())}) {
        try {
            coil::RoundToInt64(value);
            ADD_FAILURE() << static_cast<double>(value) << " was rounded";
        } catch (const coil::Error& e) {
            EXPECT_STREQ(e.what(), "Invalid floating point operation") << static_cast<double>(value);
        }
    }
}

}  // namespace
