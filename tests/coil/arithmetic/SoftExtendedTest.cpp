// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/arithmetic/SoftExtended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "coil/arithmetic/Extended.h"
#include "coil/formulas/FormulaSteps.h"

namespace {

using coil::ExtendedBits;
using coil::SoftExtended;

// Checks SoftExtended, a software version of the 80-bit extended format, bit for bit. Rows and
// identities worked out from the format run on every processor; where HELVANE_HAS_X87_LONG_DOUBLE
// is set, the same type is also compared with the processor's long double. There OperandSource
// draws raw sign, exponent and significand patterns, Soft and Native turn one pattern into both
// types, and the results go back to bits to be compared. The random tests count their mismatches
// over the whole run and expect 0 at the end, and BothArith carries the same comparison inside the
// coil formulas.
std::string Hex(ExtendedBits b) {
    char text[32];
    // The sign is the top bit of the first group, so -2^63 prints as C03E:8000000000000000. That
    // is 21 characters and the terminator, which fit the buffer.
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, b.signExponent, b.significand);
    return text;
}

// Rows that hold everywhere, worked out by hand from the format: they check
// the software type on processors that have no x87 to compare it with.
struct KnownCase {
    // Becomes the suffix of the test's name, so googletest needs it unique in the table and made
    // of letters, digits or underscores.
    const char* name;
    // The arithmetic under test runs while the row is built; the test body merely compares the
    // finished bits.
    SoftExtended result;
    ExtendedBits expected;
};
void PrintTo(const KnownCase& c, std::ostream* os) { *os << c.name; }

constexpr SoftExtended kOne = 1;
// Exponent field 0 has the same scale as field 1, so the lowest significand bit is worth 2^(1 -
// 16383 - 63) = 2^-16445.
constexpr SoftExtended kSmallestDenormal = SoftExtended::FromBits(0, 1);
// 0x7FFE is the highest field of a finite number (0x7FFF holds infinities and NaNs), and with all
// 64 significand bits set the next step up is infinity.
constexpr SoftExtended kLargest = SoftExtended::FromBits(0x7FFE, ~std::uint64_t{0});

class SoftExtendedKnownTest : public testing::TestWithParam<KnownCase> {};

TEST_P(SoftExtendedKnownTest, GivesTheFormatsBits) {
    // Comparing text instead of values tells -0 from +0 and one NaN from another, which == cannot
    // do, and a failure shows both patterns in hex.
    EXPECT_EQ(Hex(coil::BitsOf(GetParam().result)), Hex(GetParam().expected));
}

// The last place of 1 is worth 2^-63 and field 0x3FBF means 2^-64, half of it. So 1 + 2^-64 ties
// down to the even 1, while 1 + 2^-63 + 2^-64 ties between an odd and an even significand and goes
// up to the even one, + 2. In the denormal tie, 2^-16382 * (1 - 2^-64) falls midway between the
// significands 0x7FFFFFFFFFFFFFFF and 2^63; the even one wins, and with its integer bit set the
// field must change from 0 to 1. The smallest double, 2^-1074, has field 16383 - 1074 = 0x3BCD.
INSTANTIATE_TEST_SUITE_P(
    Rows, SoftExtendedKnownTest,
    testing::Values(
        KnownCase{"OneSeventhRoundsDown", kOne / SoftExtended(7), {0x3FFC, 0x9249249249249249}},
        KnownCase{"TwoThirdsRoundsUp", SoftExtended(2) / SoftExtended(3), {0x3FFE, 0xAAAAAAAAAAAAAAAB}},
        KnownCase{"OnePlusHalfUlpTiesToEven", kOne + SoftExtended::FromBits(0x3FBF, 1ULL << 63), {0x3FFF, 1ULL << 63}},
        KnownCase{"OnePlusThreeHalfUlpsTiesToEven", (kOne + SoftExtended::FromBits(0x3FC0, 1ULL << 63)) +
                                                        SoftExtended::FromBits(0x3FBF, 1ULL << 63),
                  {0x3FFF, (1ULL << 63) + 2}},
        KnownCase{"OneMinusTinyRoundsToOne", kOne - kSmallestDenormal, {0x3FFF, 1ULL << 63}},
        KnownCase{"ExactCancellationIsPlusZero", SoftExtended(-2.5) + SoftExtended(2.5), {0, 0}},
        KnownCase{"MinusZeroPlusMinusZero", SoftExtended(-0.0) + SoftExtended(-0.0), {0x8000, 0}},
        KnownCase{"HalfTheSmallestDenormalTiesToZero", kSmallestDenormal / SoftExtended(2), {0, 0}},
        KnownCase{"ThreeHalvesOfItTieToTwo", kSmallestDenormal * SoftExtended(3) / SoftExtended(2), {0, 2}},
        KnownCase{"DenormalTieRoundsUpIntoNormal",
                  SoftExtended::FromBits(1, 1ULL << 63) * SoftExtended::FromBits(0x3FFE, ~0ULL), {0x0001, 1ULL << 63}},
        KnownCase{"OverflowIsInfinity", kLargest * SoftExtended(2), {0x7FFF, 1ULL << 63}},
        KnownCase{"DivisionByZeroIsSignedInfinity", SoftExtended(-1) / SoftExtended(0.0), {0xFFFF, 1ULL << 63}},
        KnownCase{"ZeroByZeroIsTheDefaultNaN", SoftExtended(0.0) / SoftExtended(0.0), {0xFFFF, 0xC000000000000000}},
        KnownCase{"InfinityMinusInfinityIsTheDefaultNaN",
                  SoftExtended::Infinity() - SoftExtended::Infinity(), {0xFFFF, 0xC000000000000000}},
        KnownCase{"ZeroTimesInfinityIsTheDefaultNaN", SoftExtended(0.0) * SoftExtended::Infinity(),
                  {0xFFFF, 0xC000000000000000}},
        KnownCase{"DoubleDenormalIsExactAndNormal", SoftExtended(4.9406564584124654e-324), {0x3BCD, 1ULL << 63}},
        KnownCase{"LowestInt64", SoftExtended(std::numeric_limits<std::int64_t>::min()), {0xC03E, 1ULL << 63}},
        KnownCase{"NearbyIntTiesToEven", SoftExtended(2.5).NearbyInt(), {0x4000, 1ULL << 63}},
        KnownCase{"NearbyIntKeepsMinusZero", SoftExtended(-0.25).NearbyInt(), {0x8000, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoftExtended, RoundsToDoubleAsTheDoubleFormatDoes) {
    // 1 + 2^-53 is a tie between 1 and the next double: it goes to the even 1.
    EXPECT_EQ(static_cast<double>(kOne + SoftExtended(0x1p-53)), 1.0);
    // The sum 1 + 2^-53 + 2^-60 still fits the 64-bit significand, so the additions are exact and
    // the one rounding happens in the conversion. The extra 2^-60 lifts the value past the tie,
    // hence upwards.
    EXPECT_EQ(static_cast<double>(kOne + SoftExtended(0x1p-53) + SoftExtended(0x1p-60)), 1.0 + 0x1p-52);
    // Below the smallest double, half of it ties to 0, a bit more rounds up.
    EXPECT_EQ(static_cast<double>(SoftExtended(0x1p-1074) / SoftExtended(2)), 0.0);
    // 0.75 * 2^-1074 is an ordinary number in the extended format; the conversion must see that it
    // lies nearer to 2^-1074 than to 0.
    EXPECT_EQ(static_cast<double>(SoftExtended(0x1p-1074) * SoftExtended(0.75)), 0x1p-1074);
    // Twice DBL_MAX is still finite in the extended format, so the infinity has to come from the
    // conversion and not from the product.
    EXPECT_EQ(static_cast<double>(SoftExtended(DBL_MAX) * SoftExtended(2)), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(static_cast<double>(SoftExtended::DefaultNaN())));
}

// The two-digit long division that processors without a 128/64 division
// use, against the compiler's 128-bit division.
TEST(SoftExtended, DividesWideNumbersInTwoDigits) {
    using coil::Uint128;
    constexpr std::uint64_t kMax = ~std::uint64_t{0};
    // Callers must pass high < d: that keeps the quotient below 2^64, and it also rules out d = 0.
    const auto check = [](std::uint64_t high, std::uint64_t low, std::uint64_t d) {
        std::uint64_t remainder = 0;
        const std::uint64_t q = coil::soft_detail::DivideTwoDigits(high, low, d, remainder);
        const Uint128 n = (Uint128{high} << 64) | low;
        // An ASSERT inside a lambda leaves just the lambda: a wrong quotient skips the remainder's
        // check, while the loops outside go on.
        ASSERT_EQ(q, static_cast<std::uint64_t>(n / d)) << high << " " << low << " " << d;
        ASSERT_EQ(remainder, static_cast<std::uint64_t>(n % d)) << high << " " << low << " " << d;
    };
    // Largest quotients and remainders, the corrections' edges, divisors
    // with and without their top bit set.
    for (const std::uint64_t d : {std::uint64_t{1}, std::uint64_t{3}, std::uint64_t{1} << 32, (std::uint64_t{1} << 32) + 1,
                                  kMax >> 1, std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 1, kMax - 1, kMax}) {
        for (const std::uint64_t low : {std::uint64_t{0}, std::uint64_t{1}, kMax >> 32, kMax}) {
            check(0, low, d);
            // The largest high digit allowed. With low = kMax the dividend is d * 2^64 - 1, so the
            // quotient is 2^64 - 1 and the remainder d - 1, the largest of both.
            check(d - 1, low, d);
            check((d - 1) / 2, low, d);
        }
    }
    // A fixed seed repeats the same numbers in each run. It must not be 0, because the shifts and
    // xors below would then give 0 for ever.
    std::uint64_t state = 88172645463325252ULL;
    const auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 1'000'000; ++i) {
        // The random shift gives divisors of every length from 1 to 64 bits. It can also leave 0,
        // which max turns into 1 to avoid a division by zero here and in check.
        const std::uint64_t d = std::max<std::uint64_t>(next() >> (next() % 64), 1);
        // The remainder modulo d meets check's condition that high is below d.
        const std::uint64_t high = next() % d;
        check(high, next(), d);
    }
}

TEST(SoftExtended, ComparesAsIeeeNumbers) {
    const SoftExtended nan = SoftExtended::DefaultNaN();
    // The two zeros differ in their sign bit yet compare equal, so equality cannot be a plain
    // comparison of bits.
    EXPECT_TRUE(SoftExtended(-0.0) == SoftExtended(0.0));
    EXPECT_TRUE(kSmallestDenormal < SoftExtended(DBL_MIN));
    // For negative numbers the larger magnitude is the smaller value, so the order of exponent and
    // significand has to be reversed.
    EXPECT_TRUE(SoftExtended(-2) < SoftExtended(-1));
    EXPECT_TRUE(-SoftExtended::Infinity() < -kLargest);
    // A NaN is unordered, even against itself: ==, <= and >= are all false, and != alone is true.
    // So <= cannot be computed as the negation of >.
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan <= kOne);
    EXPECT_FALSE(nan >= kOne);
    EXPECT_TRUE(nan != nan);
}

#if HELVANE_HAS_X87_LONG_DOUBLE

SoftExtended Soft(ExtendedBits b) { return SoftExtended::FromBits(b.signExponent, b.significand); }

// The x87 keeps the significand in bytes 0 to 7 and the sign with the exponent in bytes 8 and 9.
// Copying the bytes puts denormals and NaN payloads in place unchanged, without any arithmetic
// that could round or alter them.
long double Native(ExtendedBits b) {
    long double x = 0;
    std::memcpy(&x, &b.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &b.signExponent, 2);
    return x;
}

constexpr int kPairsPerOperation = 10'000'000;
// A normal number's exponent field is its power of two plus this bias, so 1.0 has field 16383 =
// 0x3FFF. The field arithmetic in OperandSource rests on this.
constexpr int kBias = 16383;

// Operands of every class: zeros of both signs, the format's denormals and
// its smallest normals, values near overflow, infinities and NaNs, and
// significands shaped so that exact results and ties are common.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : state_(seed) {}

    // Adding an odd constant takes state_ through all 2^64 values before it repeats, so any seed
    // works, 0 included. The shifts and multiplications mix a copy and leave state_ alone.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must be positive, since 0 would divide by zero.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

    // A significand with its integer bit set.
    std::uint64_t Significand() {
        switch (Below(6)) {
        case 0: {  // few significant bits: products and sums are exact or tie
            const int length = 1 + Below(64);
            const std::uint64_t bits = Next() | 1;
            // With length 3 and low bits 011, 3 << 61 is 0x6000000000000000, and the integer bit
            // makes it 0xE000000000000000. Length 64 needs its own branch because shifting a
            // 64-bit 1 by 64 is undefined.
            return (length == 64 ? bits : bits & ((std::uint64_t{1} << length) - 1)) << (64 - length) |
                   (std::uint64_t{1} << 63);
        }
        case 1:
            // The shift is at most 63, so the integer bit stays set.
            return ~std::uint64_t{0} << Below(64);  // runs of ones
        case 2:
            return (std::uint64_t{1} << 63) | (Next() >> Below(64));  // runs of zeros
        case 3:
            // A double keeps 53 of the 64 bits and drops the low 11. Setting those to 0x400, half
            // of 0x800, places the value midway between two neighbouring normal doubles.
            return ((Next() | (std::uint64_t{1} << 63)) & ~std::uint64_t{0x7FF}) | 0x400;  // a double tie
        default:
            return Next() | (std::uint64_t{1} << 63);
        }
    }

    // Each branch stays within 1 to 0x7FFE, the fields of finite normal numbers, so WithField
    // makes neither a denormal nor an infinity from it.
    int NormalField() {
        switch (Below(5)) {
        case 0:
            return 1 + Below(70);  // the smallest normals
        case 1:
            return 0x7FFE - Below(70);  // near overflow
        case 2:
            // Powers of two from -1100 to -901, on both sides of 2^-1022, where doubles begin to
            // lose bits.
            return kBias - 1100 + Below(200);  // around the double's denormals
        case 3:
            return 1 + Below(0x7FFE);
        default:
            return kBias - 70 + Below(140);  // everyday magnitudes
        }
    }

    // Accepts any field, so that Against need not clamp its sums: 0 or less gives a denormal,
    // 0x7FFF or more an infinity, and the rest a normal number.
    ExtendedBits WithField(int field) {
        const std::uint16_t sign = Below(2) == 0 ? 0x8000 : 0;
        if (field <= 0) {
            // The further the field is below 0, the more bits are lost: field 0 shifts by 1 to 3,
            // field -5 by 6 to 8. At least one place clears the integer bit, as exponent field 0
            // requires, and the cap at 63 keeps the shift defined.
            const std::uint64_t sig = Significand() >> std::min(63, 1 - field + Below(3));
            return {sign, sig == 0 ? 1 : sig};
        }
        if (field >= 0x7FFF) {
            return {static_cast<std::uint16_t>(sign | 0x7FFF), std::uint64_t{1} << 63};
        }
        return {static_cast<std::uint16_t>(sign | field), Significand()};
    }

    ExtendedBits Any() {
        const std::uint16_t sign = Below(2) == 0 ? 0x8000 : 0;
        // Of 64 draws on average 2 are zeros, 1 an infinity, 1 a NaN and 4 denormals; the other 56
        // have a normal field. The special classes thus turn up often enough without crowding out
        // ordinary rounding.
        switch (Below(64)) {
        case 0:
        case 1:
            return {sign, 0};
        case 2:
            return {static_cast<std::uint16_t>(sign | 0x7FFF), std::uint64_t{1} << 63};
        case 3:
            // The two top bits are the integer bit and the quiet bit, so this is a quiet NaN with
            // 62 random payload bits.
            return {static_cast<std::uint16_t>(sign | 0x7FFF), (std::uint64_t{3} << 62) | (Next() >> 2)};
        case 4:
        case 5:
        case 6:
        case 7:
            return {sign, Next() >> (1 + Below(63))};  // a denormal (or 0)
        default:
            return WithField(NormalField());
        }
    }

    // A second operand placed against the first: exponent gaps for sums,
    // and exponent sums and differences at the edges of the range for
    // products and quotients.
    ExtendedBits Against(ExtendedBits x) {
        // Zeros and denormals have field 0 but the scale of field 1, so they are placed as if it
        // were 1. The mask removes the sign.
        const int field = std::max(1, x.signExponent & 0x7FFF);
        // With a gap near 64 the smaller operand's leading bit falls around the last kept place of
        // the sum, where ties and sticky bits decide. The gaps near 128 leave it far below any
        // kept bit.
        static constexpr int kGaps[] = {0, 1, 2, 3, 62, 63, 64, 65, 66, 67, 126, 127, 128, 129};
        const int nudge = Below(140) - 70;
        switch (Below(7)) {
        case 0:
        case 1: {
            const int gap = Below(3) == 0 ? Below(200) : kGaps[Below(std::size(kGaps))];
            return WithField(Below(2) == 0 ? field - gap : field + gap);
        }
        case 2:
            // A product's field is about the sum of both fields less the bias. This choice makes
            // it 0x7FFE + nudge, so the results fall on both sides of the overflow limit.
            return WithField(0x7FFE + kBias - field + nudge);  // product near overflow
        case 3:
            // The same sum now comes to nudge alone, from -70 to 69, so products are normal,
            // denormal or rounded away to 0.
            return WithField(kBias - field + nudge);  // product near the denormals
        case 4:
            // A quotient's field is about x's field less y's plus the bias, which here gives
            // 0x7FFE - nudge.
            return WithField(field + kBias - 0x7FFE + nudge);  // quotient near overflow
        case 5:
            // Here the quotient's field comes to -nudge, around the smallest normals and below
            // them.
            return WithField(field + kBias + nudge);  // quotient near the denormals
        default:
            return Any();
        }
    }

private:
    std::uint64_t state_;
};

// Infinity has the same exponent field, with nothing but the integer bit in its significand; any
// other significand counts as a NaN here.
bool IsNaN(ExtendedBits b) { return (b.signExponent & 0x7FFF) == 0x7FFF && b.significand != (std::uint64_t{1} << 63); }

// The same bits, or a NaN from both where a NaN came in (which NaN the
// x87 passes on is not modelled).
bool Agree(ExtendedBits x, ExtendedBits y, ExtendedBits native, ExtendedBits soft) {
    // The leniency needs a NaN operand. A NaN born of ordinary operands, as in 0 / 0, goes on to
    // the exact comparison, so the default NaN's sign and payload are checked too.
    if ((IsNaN(x) || IsNaN(y)) && IsNaN(native)) {
        return IsNaN(soft);
    }
    return native == soft;
}

struct Operation {
    const char* name;
    long double (*native)(long double, long double);
    SoftExtended (*soft)(SoftExtended, SoftExtended);
};
void PrintTo(const Operation& op, std::ostream* os) { *os << op.name; }

class AgainstTheX87Test : public testing::TestWithParam<Operation> {};

TEST_P(AgainstTheX87Test, GivesTheSameBitsOnRandomOperands) {
    const Operation& op = GetParam();
    // Seeding from the name gives each operation operands of its own, and the same ones again in
    // the next run with the same standard library.
    OperandSource source(std::hash<std::string>{}(op.name));
    int mismatches = 0;
    for (int i = 0; i < kPairsPerOperation; ++i) {
        const ExtendedBits x = source.Any();
        const ExtendedBits y = source.Against(x);
        const ExtendedBits native = coil::BitsOf(op.native(Native(x), Native(y)));
        const ExtendedBits soft = coil::BitsOf(op.soft(Soft(x), Soft(y)));
        // The counter goes up just when the results differ, as && stops before it otherwise. All
        // mismatches are counted, but only the first five are printed, to keep a broken operation
        // from flooding the log.
        if (!Agree(x, y, native, soft) && ++mismatches <= 5) {
            ADD_FAILURE() << Hex(x) << ' ' << op.name << ' ' << Hex(y) << ": x87 " << Hex(native) << ", software "
                          << Hex(soft);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, AgainstTheX87Test,
    testing::Values(Operation{"add", [](long double x, long double y) { return x + y; },
                              [](SoftExtended x, SoftExtended y) { return x + y; }},
                    Operation{"subtract", [](long double x, long double y) { return x - y; },
                              [](SoftExtended x, SoftExtended y) { return x - y; }},
                    Operation{"multiply", [](long double x, long double y) { return x * y; },
                              [](SoftExtended x, SoftExtended y) { return x * y; }},
                    Operation{"divide", [](long double x, long double y) { return x / y; },
                              [](SoftExtended x, SoftExtended y) { return x / y; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AgainstTheX87, ComparesTheSameWay) {
    OperandSource source(7);
    int mismatches = 0;
    for (int i = 0; i < kPairsPerOperation; ++i) {
        const ExtendedBits xb = source.Any();
        // A quarter of the pairs are one pattern twice, since random operands would seldom be
        // equal. A NaN against itself comes up this way too.
        const ExtendedBits yb = source.Below(4) == 0 ? xb : source.Against(xb);
        const long double x = Native(xb), y = Native(yb);
        const SoftExtended sx = Soft(xb), sy = Soft(yb);
        // All six operators are compared because a NaN breaks the usual links between them: x < y
        // and x >= y are then both false.
        const bool same = (x < y) == (sx < sy) && (x <= y) == (sx <= sy) && (x == y) == (sx == sy) &&
                          (x > y) == (sx > sy) && (x >= y) == (sx >= sy) && (x != y) == (sx != sy);
        if (!same && ++mismatches <= 5) {
            ADD_FAILURE() << Hex(xb) << " against " << Hex(yb);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(AgainstTheX87, ConvertsToDoubleTheSameWay) {
    OperandSource source(11);
    int mismatches = 0;
    for (int i = 0; i < kPairsPerOperation; ++i) {
        // Half the operands have powers of two from -1140 to -1011. That spans the smallest double
        // 2^-1074 and the smallest normal one 2^-1022, where the number of bits kept changes with
        // the exponent.
        const ExtendedBits x = source.Below(2) == 0 ? source.Any() : source.WithField(kBias - 1140 + source.Below(130));
        const double native = static_cast<double>(Native(x));
        const double soft = static_cast<double>(Soft(x));
        // Comparing bits also catches a zero of the wrong sign; for a NaN the payload is left out.
        const bool same = std::isnan(native) ? std::isnan(soft)
                                             : std::bit_cast<std::uint64_t>(native) == std::bit_cast<std::uint64_t>(soft);
        if (!same && ++mismatches <= 5) {
            ADD_FAILURE() << Hex(x) << ": x87 " << native << ", software " << soft;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(AgainstTheX87, ConvertsFromDoubleExactly) {
    OperandSource source(13);
    int mismatches = 0;
    for (int i = 0; i < kPairsPerOperation; ++i) {
        // Every bit pattern: denormals, infinities and NaNs included.
        const std::uint64_t bits = source.Below(4) == 0 ? source.Next() >> (12 + source.Below(52)) : source.Next();
        // A quarter of the patterns were shifted right by 12 to 63 places, which clears the sign
        // and exponent and leaves a positive denormal or 0.
        const double value = std::bit_cast<double>(bits);
        const ExtendedBits native = coil::BitsOf(static_cast<long double>(value));
        const ExtendedBits soft = coil::BitsOf(SoftExtended(value));
        if (!(std::isnan(value) ? IsNaN(soft) : native == soft) && ++mismatches <= 5) {
            ADD_FAILURE() << value << ": x87 " << Hex(native) << ", software " << Hex(soft);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(AgainstTheX87, RoundsToIntegersAndConvertsInt64TheSameWay) {
    OperandSource source(17);
    int mismatches = 0;
    for (int i = 0; i < kPairsPerOperation; ++i) {
        // Magnitudes from 2^-70 to 2^70, many of them halves.
        const ExtendedBits x = source.WithField(kBias - 70 + source.Below(141));
        // nearbyint follows the current rounding mode, by default to nearest with ties to even,
        // and NearbyInt has to match that.
        const long double rounded = std::nearbyint(Native(x));
        const SoftExtended softRounded = Soft(x).NearbyInt();
        bool same = coil::BitsOf(rounded) == coil::BitsOf(softRounded);
        // -2^63 fits an int64 but 2^63 does not, hence one closed and one open bound. Casting a
        // value outside them would be undefined.
        if (rounded >= -0x1p63L && rounded < 0x1p63L) {
            const auto integer = static_cast<std::int64_t>(rounded);
            // The value is whole already, so truncation drops nothing. The second half sends the
            // integer back through both types and compares the bits.
            same = same && softRounded.TruncateToInt64() == integer &&
                   coil::BitsOf(SoftExtended(integer)) == coil::BitsOf(static_cast<long double>(integer));
        }
        if (!same && ++mismatches <= 5) {
            ADD_FAILURE() << Hex(x) << ": x87 " << Hex(coil::BitsOf(rounded)) << ", software "
                          << Hex(coil::BitsOf(softRounded));
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(AgainstTheX87, DecimalConstantsAreTheLiterals) {
    namespace d = coil::steps::decimal;
    for (const coil::ExtendedConstant& c :
         {d::kPi, d::kDepthWeight, d::kDiameterWeight, d::kToMillihenry, d::kDensity, d::kResistivity}) {
        // Each constant carries its bits beside its literal. Those bits are what a build without
        // long double can use, so they must equal what the compiler makes of the literal.
        EXPECT_EQ(Hex(coil::BitsOf(c.literal)), Hex({c.signExponent, c.significand}));
    }
    EXPECT_EQ(Hex(coil::BitsOf(coil::steps::kFourThirds)), Hex(coil::BitsOf(4.0L / 3.0L)));
    EXPECT_EQ(Hex(coil::BitsOf(coil::steps::kPiSquared)), Hex(coil::BitsOf(d::kPi.literal * d::kPi.literal)));
}

// Runs the formulas step by step, each step on both types, and checks that
// every step and every rounding to double agree.
struct BothArith {
    // Counts differing steps as well as differing stores. The formulas' results are discarded, so
    // this is all the test looks at.
    int mismatches = 0;

    // The leading :: reaches the free function; unqualified, the name would find this member
    // itself.
    static long double Native(coil::Extended x) { return ::Native(coil::BitsOf(x)); }
    static SoftExtended Soft(coil::Extended x) { return ::Soft(coil::BitsOf(x)); }
    static coil::Extended Back(long double x) { return coil::FromBits(coil::BitsOf(x)); }

    template <class NativeOp, class SoftOp>
    coil::Extended Step(coil::Extended x, coil::Extended y, NativeOp nativeOp, SoftOp softOp) {
        const long double native = nativeOp(Native(x), Native(y));
        const SoftExtended soft = softOp(Soft(x), Soft(y));
        if (!Agree(coil::BitsOf(x), coil::BitsOf(y), coil::BitsOf(native), coil::BitsOf(soft))) {
            ++mismatches;
        }
        // Both types start each step from the same operands, and the native result is carried on.
        // A mismatch therefore counts once, where it arises, and does not spread to later steps.
        return Back(native);
    }
    coil::Extended Add(coil::Extended x, coil::Extended y) {
        return Step(x, y, [](auto a, auto b) { return a + b; }, [](auto a, auto b) { return a + b; });
    }
    coil::Extended Mul(coil::Extended x, coil::Extended y) {
        return Step(x, y, [](auto a, auto b) { return a * b; }, [](auto a, auto b) { return a * b; });
    }
    coil::Extended Div(coil::Extended x, coil::Extended y) {
        return Step(x, y, [](auto a, auto b) { return a / b; }, [](auto a, auto b) { return a / b; });
    }
    double Store(coil::Extended x) {
        const double native = static_cast<double>(Native(x));
        const double soft = static_cast<double>(Soft(x));
        // Stores must agree in every bit, the sign of zero included, except that any NaN matches
        // any other.
        if (std::bit_cast<std::uint64_t>(native) != std::bit_cast<std::uint64_t>(soft) &&
            !(std::isnan(native) && std::isnan(soft))) {
            ++mismatches;
        }
        return native;
    }
};

TEST(AgainstTheX87, EveryStepOfTheFormulasAgrees) {
    OperandSource source(19);
    // Grid-like values, and any double at all.
    auto draw = [&] {
        if (source.Below(4) == 0) {
            return std::bit_cast<double>(source.Next());
        }
        // A whole number divided by 1, 2, 4 or 8, plus 0 or 0.05: for example 2501 / 8 + 0.05 =
        // 312.675. The 0.05 brings in values with no exact binary form.
        return static_cast<double>(source.Below(4000)) / (1 << source.Below(4)) + source.Below(2) * 0.05;
    };
    namespace s = coil::steps;
    BothArith m;
    for (int i = 0; i < 1'000'000; ++i) {
        const double N = draw(), D0 = draw(), d = draw(), a = draw();
        s::Inductance(m, N, D0, d, a);
        s::WireLength(m, N, D0, d, a);
        s::WireWeight(m, N, d);
        s::WireResistance(m, N, d);
    }
    EXPECT_EQ(m.mismatches, 0);
}

#endif  // HELVANE_HAS_X87_LONG_DOUBLE

}  // namespace
