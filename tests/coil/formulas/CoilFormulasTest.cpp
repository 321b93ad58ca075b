// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/formulas/CoilFormulas.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "coil/formulas/FormulaSteps.h"

namespace {

using coil::CalculateInductance;
using coil::CalculateWindingDepth;
using coil::CalculateWireLength;
using coil::CalculateWireResistance;
using coil::CalculateWireWeight;

// Holds the coil formulas to exact results: the doubles they return and the errors they raise.
// Tables of known coils and of faulty inputs are compared with ==, without any tolerance. The last
// test then sends random and extreme inputs through each public function and through the same
// formula run step by step on CheckedArith, and wants the same number, NaN or error message from
// both.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Turns the outcome into text. A call that returns normally gives "no error", so a fault that was
// not raised shows up as a wrong message; exceptions of other types pass through.
std::string ErrorOf(const std::function<double()>& call) {
    try {
        call();
    } catch (const coil::Error& e) {
        return e.what();
    }
    return "no error";
}

// The first row of values goes into the formulas, the second is what they must return.
struct KnownCoil {
    const char* name;
    double N, D0, d, a;
    double r, L, O, W;
};
void PrintTo(const KnownCoil& c, std::ostream* os) { *os << c.name; }

class KnownCoilTest : public testing::TestWithParam<KnownCoil> {};

// Bit-exact: these are the extended-precision results rounded to double.
TEST_P(KnownCoilTest, MeasuresAreExact) {
    const KnownCoil& c = GetParam();
    // In the first row 40 * 0.8 * 0.8 / 18 = 1.4222.
    EXPECT_EQ(CalculateWindingDepth(c.N, c.d, c.a), c.r);
    EXPECT_EQ(CalculateInductance(c.N, c.D0, c.d, c.a), c.L);
    // The length is kept as a rounded double and handed to the weight below, so the weight
    // expected in the table belongs to that rounded length.
    const double O = CalculateWireLength(c.N, c.D0, c.d, c.a);
    // In the unit coil the depth is 1, and pi * 1 * (1 + 1) / 1000 = 0.0062832.
    EXPECT_EQ(O, c.O);
    EXPECT_EQ(CalculateWireWeight(O, c.d), c.W);
}

// The bare-wire row has thickness 0, so depth and weight are 0 while length and inductance stay
// finite: pi * 40 * 20 / 1000 = 2.51327.
INSTANTIATE_TEST_SUITE_P(
    Coils, KnownCoilTest,
    testing::Values(
        KnownCoil{"InductancePageDefaults", 40, 20, 0.8, 18, 1.4222222222222223,
                  0.024546080336221396, 2.691995838276054, 12.070050686924697},
        KnownCoil{"UnitCoil", 1, 1, 1, 1, 1, 1.0122671180604468e-06, 0.006283185307179587,
                  0.04401843562885854},
        KnownCoil{"OptimalPageAnswer", 114, 24, 0.8, 9, 8.106666666666667, 0.4045401980205927,
                  11.498731766963218, 51.556645552423326},
        KnownCoil{"BareWireHasNoDepth", 40, 20, 0, 18, 0, 0.02339461783961922,
                  2.5132741228718345, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WireResistance, IsExact) {
    // This call and the last share a thickness, so their results stand in the ratio of the
    // lengths: 11.4987 / 2.6920 and 0.38889 / 0.09104 are both 4.27.
    EXPECT_EQ(CalculateWireResistance(2.691995838276054, 0.8), 0.09104444444444443);
    EXPECT_EQ(CalculateWireResistance(0.006283185307179587, 1), 0.000136);
    EXPECT_EQ(CalculateWireResistance(11.498731766963218, 0.8), 0.38889199999999996);
}

// Both parameters are doubles, so a swapped call would compile. The weight grows with the length
// but with the square of the thickness, which is why the same two numbers give 12.07 one way and
// 40.6 the other.
TEST(WireWeight, TakesTheLengthFirst) {
    EXPECT_EQ(CalculateWireWeight(2.691995838276054, 0.8), 12.070050686924697);
    EXPECT_EQ(CalculateWireWeight(0.8, 2.691995838276054), 40.61565777122788);
}

struct FaultCase {
    const char* name;
    // Held as a function so that it runs inside ErrorOf's try block; called while the table is
    // being built, it would throw there.
    std::function<double()> call;
    const char* message;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, RaisesTheFirstFault) {
    EXPECT_EQ(ErrorOf(GetParam().call), GetParam().message);
}

// These texts are compared whole, so they must match the error's wording to the letter.
constexpr const char* kDivByZero = "Floating point division by zero";
constexpr const char* kInvalid = "Invalid floating point operation";
constexpr const char* kOverflow = "Floating point overflow";

// A nonzero number over 0 is a division by zero and 0 over 0 an invalid operation, so the number
// of turns or the thickness being 0 changes the message. The overflow rows pass DBL_MAX, about
// 1.8e308, but not the extended range: 1e160 squared is 1e320, and so is 1e300 * 1e10 * 1e10.
INSTANTIATE_TEST_SUITE_P(
    Formulas, FaultTest,
    testing::Values(
        FaultCase{"DepthWithZeroLength", [] { return CalculateWindingDepth(40, 0.8, 0); }, kDivByZero},
        // The depth's division faults first, before the 0 * inf further on.
        FaultCase{"InductanceWithZeroLength", [] { return CalculateInductance(40, 20, 0.8, 0); },
                  kDivByZero},
        FaultCase{"InductanceWithZeroLengthAndBore", [] { return CalculateInductance(40, 0, 0.8, 0); },
                  kDivByZero},
        FaultCase{"WireLengthWithZeroLength", [] { return CalculateWireLength(40, 20, 0.8, 0); },
                  kDivByZero},
        FaultCase{"DepthWithNoTurnsAndZeroLength", [] { return CalculateWindingDepth(0, 0.8, 0); },
                  kInvalid},
        FaultCase{"InductanceWithNoTurnsAndZeroLength",
                  [] { return CalculateInductance(0, 20, 0.8, 0); }, kInvalid},
        FaultCase{"WireLengthWithBareWireAndZeroLength",
                  [] { return CalculateWireLength(40, 20, 0, 0); }, kInvalid},
        // 0.45 * 5 is exactly 2.25 in extended precision, so the divisor is 0.
        FaultCase{"InductanceWithZeroDivisor", [] { return CalculateInductance(1, 5, 0, -2.25); },
                  kDivByZero},
        FaultCase{"InductanceWithZeroDivisorAndDividend",
                  [] { return CalculateInductance(0, 5, 0, -2.25); }, kInvalid},
        FaultCase{"ResistanceOfBareWire", [] { return CalculateWireResistance(2.5, 0); }, kDivByZero},
        FaultCase{"ResistanceOfNoWire", [] { return CalculateWireResistance(0, 0); }, kInvalid},
        FaultCase{"InductanceTurnsSquaredBeyondDouble",
                  [] { return CalculateInductance(1e160, 1, 1, 1e300); }, kOverflow},
        FaultCase{"InductanceProductBeyondDouble",
                  [] { return CalculateInductance(1e100, 1e110, 0, 1); }, kOverflow},
        FaultCase{"WireLengthBeyondDouble", [] { return CalculateWireLength(1e200, 1e200, 1, 1); },
                  kOverflow},
        FaultCase{"WeightBeyondDouble", [] { return CalculateWireWeight(1e300, 1e10); }, kOverflow},
        FaultCase{"ResistanceOfAHairBeyondDouble",
                  [] { return CalculateWireResistance(1e300, 1e-200); }, kOverflow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Formulas, UnderflowIsNoFault) {
    // 1e-200 squared is 1e-400, below the smallest double. The bounds accept 0 or a denormal, and
    // an error thrown here would fail the test.
    const double L = CalculateInductance(1e-200, 1, 1, 1);
    EXPECT_GE(L, 0);
    EXPECT_LT(L, DBL_MIN);
    EXPECT_EQ(CalculateWireWeight(1e-300, 1e-200), 0);
}

TEST(Formulas, WeightOfBareWireIsZero) {
    // The thickness is a factor in the weight, so 0 gives 0; in the resistance it is a divisor,
    // and the same 0 is a fault.
    EXPECT_EQ(CalculateWireWeight(2.5132741228718345, 0), 0);
}

// The fast evaluation looks only at the stored doubles; the checked replay
// looks at every step. They must agree on every input, faults included.
template <class Fast, class Checked>
void ExpectSameOutcome(Fast fast, Checked checked, const std::string& where) {
    // Both outcomes become text, so a number, a NaN and an error message can be compared in one
    // step, and a fault on one side alone shows as a difference.
    std::string fastOutcome;
    std::string checkedOutcome;
    try {
        const double v = fast();
        // Every NaN is written the same way, so its sign and payload do not count.
        fastOutcome = std::isnan(v) ? "nan" : testing::PrintToString(v);
    } catch (const coil::Error& e) {
        fastOutcome = e.what();
    }
    try {
        // A fresh checker for each run, so nothing noted during one formula can reach the next.
        coil::steps::CheckedArith m;
        const double v = checked(m);
        checkedOutcome = std::isnan(v) ? "nan" : testing::PrintToString(v);
    } catch (const coil::Error& e) {
        checkedOutcome = e.what();
    }
    // This leaves only the helper; the loop that called it has to ask for itself whether it
    // failed.
    ASSERT_EQ(fastOutcome, checkedOutcome) << where;
}

TEST(Formulas, FastEvaluationFindsEveryFaultOfTheStepwiseOne) {
    // Both zeros, infinities, NaN, and magnitudes whose squares or products leave the double
    // range. -2.25 is here because, as a length, it cancels 0.45 * 5.
    const std::vector<double> specials = {0.0,    -0.0,     1.0,  -1.0,  0.8,  -2.25, 2.25, 1e-200,
                                          -1e-300, 4.9e-324, 1e160, 1e200, -1e300, DBL_MAX,
                                          kInf,   -kInf,    kNaN};
    std::mt19937_64 rng(20261215);
    std::uniform_int_distribution<std::size_t> pick(0, specials.size() - 1);
    // Powers of ten from the denormals (1e-320) up to 1e308, just under DBL_MAX, so the draw
    // itself stays finite.
    std::uniform_real_distribution<double> exponent(-320, 308);
    auto draw = [&] {
        // Half the values are specials, so most sets of four contain at least one and many combine
        // several.
        if (rng() % 2 == 0) {
            return specials[pick(rng)];
        }
        const double magnitude = std::pow(10.0, exponent(rng));
        return rng() % 4 == 0 ? -magnitude : magnitude;
    };
    namespace s = coil::steps;
    for (int i = 0; i < 20000; ++i) {
        const double N = draw(), D0 = draw(), d = draw(), a = draw();
        const std::string where = "N=" + testing::PrintToString(N) + " D0=" +
                                  testing::PrintToString(D0) + " d=" + testing::PrintToString(d) +
                                  " a=" + testing::PrintToString(a);
        ExpectSameOutcome([&] { return CalculateWindingDepth(N, d, a); },
                          [&](auto& m) { return s::WindingDepth(m, N, d, a); }, where);
        ExpectSameOutcome([&] { return CalculateInductance(N, D0, d, a); },
                          [&](auto& m) { return s::Inductance(m, N, D0, d, a); }, where);
        ExpectSameOutcome([&] { return CalculateWireLength(N, D0, d, a); },
                          [&](auto& m) { return s::WireLength(m, N, D0, d, a); }, where);
        // The formula takes a length and a thickness; N stands in for the length, as any double
        // will do.
        ExpectSameOutcome([&] { return CalculateWireWeight(N, d); },
                          [&](auto& m) { return s::WireWeight(m, N, d); }, where);
        ExpectSameOutcome([&] { return CalculateWireResistance(N, d); },
                          [&](auto& m) { return s::WireResistance(m, N, d); }, where);
        // Ends the run after the first input that differs; otherwise one fault could be reported
        // for thousands of inputs.
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
