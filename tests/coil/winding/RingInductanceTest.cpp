// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/RingInductance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "coil/arithmetic/PortableLog.h"

namespace {

// Every reference value below is from tests/coil/winding/turn_values.py (mpmath,
// 60 significant digits, printed to 20).

struct LogRow {
    const char* name;
    double x;
    double ln;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in LogRow's namespace; a
// failure then shows the row's name in place of raw bytes.
void PrintTo(const LogRow& r, std::ostream* os) { *os << r.name; }

class PortableLogTest : public testing::TestWithParam<LogRow> {};

// Within one unit in the last place of the true logarithm.
TEST_P(PortableLogTest, IsWithinOneUlp) {
    const LogRow& r = GetParam();
    const double got = coil::PortableLog(r.x);
    // The step from |ln| to the next larger double, so the tolerance shrinks with the result:
    // 4.4e-16 for ln 8, but about 2.5e-32 for OneUlpAboveOne, where a fixed tolerance would accept
    // even 0.
    const double ulp = std::nextafter(std::fabs(r.ln), std::numeric_limits<double>::infinity()) - std::fabs(r.ln);
    // A NaN result fails too, as no comparison with NaN holds.
    EXPECT_LE(std::fabs(got - r.ln), ulp) << got;
}

// BelowSqrtHalf and SqrtTwo are the doubles just outside [√½, √2), so each needs one factor of two
// to come inside. SmallestDenormal is 2^-1074, whose exponent can't be read straight from its bits
// as a normal number's can. The names become test names: keep them unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Values, PortableLogTest,
    testing::Values(LogRow{"Half", 0.5, -0.69314718055994530942},
                    LogRow{"OneUlpAboveOne", 1.0000000000000002, 2.2204460492503128343e-16},
                    LogRow{"Eight", 8, 2.0794415416798359283},
                    LogRow{"Pi", 3.1415926535897931, 1.1447298858494001352},
                    LogRow{"BelowSqrtHalf", 0.70710678118654746, -0.34657359027997274336},
                    LogRow{"SqrtTwo", 1.4142135623730951, 0.34657359027997272307},
                    LogRow{"Ordinary", 123456.789, 11.723646487185881016},
                    LogRow{"Tiny", 1e-300, -690.77552789821370518},
                    LogRow{"Huge", 1e300, 690.77552789821370526},
                    LogRow{"SmallestNormal", 2.2250738585072014e-308, -708.39641853226410622},
                    LogRow{"SmallestDenormal", 4.9406564584124654e-324, -744.44007192138126231}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PortableLog, IsExactAtOneAndNaNOutsideItsDomain) {
    EXPECT_EQ(coil::PortableLog(1), 0.0);
    // Unlike std::log, which gives -infinity at 0 and +infinity at infinity, both must be NaN
    // here.
    for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_TRUE(std::isnan(coil::PortableLog(bad))) << bad;
    }
}

// Against the library's log over a sweep of magnitudes: a slip in the
// reduction to [√½, √2) or in the exponent's term would show as far more
// than an ulp or two.
TEST(PortableLog, AgreesWithTheLibraryAcrossTheRange) {
    // Multiplying by 1.37 gives some 4,460 points with varied mantissas as well as exponents.
    for (double x = 1e-305; x < 1e305; x *= 1.37) {
        const double expected = std::log(x);
        // Relative, and worth two to four ulps depending on the mantissa, as the library's log is
        // itself rounded.
        EXPECT_NEAR(coil::PortableLog(x), expected, 4.5e-16 * std::fabs(expected)) << x;
    }
}

struct MutualRow {
    const char* name;
    double R1, R2, z;
    double M;  // mH
};
void PrintTo(const MutualRow& r, std::ostream* os) { *os << r.name; }

class RingMutualTest : public testing::TestWithParam<MutualRow> {};

TEST_P(RingMutualTest, MatchesMaxwellInHighPrecision) {
    const MutualRow& r = GetParam();
    // The tolerance scales with M because the rows run from 1e-3 down to 1e-24 mH; a fixed one
    // would pass any tiny value for VeryDistant.
    EXPECT_NEAR(coil::RingMutualInductance(r.R1, r.R2, r.z), r.M, 1e-13 * r.M);
    // Compared bit for bit, so swapping the circles may not even change the rounding.
    EXPECT_EQ(coil::RingMutualInductance(r.R1, r.R2, r.z), coil::RingMutualInductance(r.R2, r.R1, -r.z))
        << "symmetric in the two circles and in the sign of their distance";
}

// With k² = 4 R1 R2 / ((R1 + R2)² + z²), NearlyTouching has 1 − k² near 2.5e-11, where the
// logarithmic term dominates, and VeryDistant has k² near 4e-12, where Maxwell's elliptic
// integrals almost cancel.
INSTANTIATE_TEST_SUITE_P(
    Pairs, RingMutualTest,
    testing::Values(MutualRow{"NeighbouringLayers", 10, 10.8, 0.8, 0.000030113289913826141905},
                    MutualRow{"NeighbouringTurns", 12.4, 12.4, 0.8, 0.000044001023031589373367},
                    MutualRow{"CloseOnALargeFormer", 100, 100, 0.5, 0.00067579326465651245675},
                    MutualRow{"NearlyTouching", 100, 100, 0.001, 0.0014567398010635826186},
                    MutualRow{"UnequalRadii", 5, 50, 3, 9.8527880284071971018e-7},
                    MutualRow{"Distant", 10, 10, 1000, 1.973328888948457951e-11},
                    MutualRow{"VeryDistant", 1, 1, 1e6, 1.9739208802119499611e-24}),
    [](const auto& info) { return std::string(info.param.name); });

struct SelfRow {
    const char* name;
    // The ring's mean radius and the wire's radius (not its diameter), in mm.
    double R, rho;
    double L;  // mH
};
void PrintTo(const SelfRow& r, std::ostream* os) { *os << r.name; }

class RingSelfTest : public testing::TestWithParam<SelfRow> {};

TEST_P(RingSelfTest, IsMaxwellsRingOfRoundWire) {
    const SelfRow& r = GetParam();
    EXPECT_NEAR(coil::RingSelfInductance(r.R, r.rho), r.L, 1e-14 * r.L);
}

// The references follow µ0 R (ln(8R/rho) − 7/4). For RingBarelyWiderThanItsWire the bracket is ln
// 10 − 1.75 = 0.55, so an error in the constant shows most there.
INSTANTIATE_TEST_SUITE_P(Rings, RingSelfTest,
                         testing::Values(SelfRow{"WireOnASmallFormer", 12.4, 0.4, 0.000058642874102252352833},
                                         SelfRow{"ThinWireLargeRing", 1000, 0.01, 0.014881557275682396888},
                                         SelfRow{"RingBarelyWiderThanItsWire", 0.5, 0.4, 3.4719945372666529416e-7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
