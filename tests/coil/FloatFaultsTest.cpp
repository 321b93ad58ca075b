#include "coil/FloatFaults.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Ext = long double;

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
std::string HardwareFault(char op, Ext lhs, Ext rhs) {
    volatile Ext x = lhs;
    volatile Ext y = rhs;
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile Ext r = op == '+' ? x + y : op == '*' ? x * y : x / y;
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

// The fault model reads faults from values; on every pair of special
// operands it must name the fault that the IEEE status flags name.
TEST(FaultModel, AgreesWithTheFloatingPointUnit) {
    const Ext inf = std::numeric_limits<Ext>::infinity();
    const std::vector<Ext> operands = {0.0L,    -0.0L,  1.0L,    -1.5L, LDBL_MIN, LDBL_TRUE_MIN,
                                       DBL_MAX, 1e4000L, LDBL_MAX, -LDBL_MAX, inf,      -inf,
                                       std::numeric_limits<Ext>::quiet_NaN()};
    for (const char op : {'+', '*', '/'}) {
        for (const Ext lhs : operands) {
            for (const Ext rhs : operands) {
                volatile Ext x = lhs;
                volatile Ext y = rhs;
                const Ext result = op == '+' ? x + y : op == '*' ? x * y : x / y;
                const std::string expected = HardwareFault(op, lhs, rhs);
                const std::string actual =
                    std::isfinite(result) ? "none" : FaultOf(result, lhs, rhs, op == '/');
                EXPECT_EQ(actual, expected) << lhs << ' ' << op << ' ' << rhs;
            }
        }
    }
}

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
    testing::Values(RoundCase{"TwoAndAHalfGivesTwo", 2.5L, 2},
                    RoundCase{"ThreeAndAHalfGivesFour", 3.5L, 4},
                    RoundCase{"MinusTwoAndAHalfGivesMinusTwo", -2.5L, -2},
                    RoundCase{"BelowHalfRoundsDown", 2.4999999999L, 2},
                    RoundCase{"AboveHalfRoundsUp", 2.5000000001L, 3},
                    RoundCase{"LargestInt64", 9223372036854775807.0L, INT64_MAX},
                    RoundCase{"SmallestInt64", -9223372036854775808.0L, INT64_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundToInt64, RefusesWhatDoesNotFit) {
    // 2^63 - 0.5 is exact in extended precision; its tie goes to the even 2^63.
    for (const Ext value : {9223372036854775808.0L, 9223372036854775807.5L, -9223372036854775809.0L,
                            1e30L, std::numeric_limits<Ext>::infinity(),
                            std::numeric_limits<Ext>::quiet_NaN()}) {
        try {
            coil::RoundToInt64(value);
            ADD_FAILURE() << value << " was rounded";
        } catch (const coil::Error& e) {
            EXPECT_STREQ(e.what(), "Invalid floating point operation") << value;
        }
    }
}

}  // namespace
