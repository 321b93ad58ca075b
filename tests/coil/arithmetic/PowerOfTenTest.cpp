// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/arithmetic/PowerOfTen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PowerCase {
    const char* name;
    int k;
    coil::ExtendedBits expected;  // 10^k rounded to nearest, worked out with exact integers
};
void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.name; }

class PowerOfTenTest : public testing::TestWithParam<PowerCase> {};

TEST_P(PowerOfTenTest, IsTheCorrectlyRoundedPower) {
    const coil::ExtendedBits bits = coil::BitsOf(coil::PowerOfTen(GetParam().k));
    EXPECT_EQ(bits.signExponent, GetParam().expected.signExponent);
    EXPECT_EQ(bits.significand, GetParam().expected.significand);
}

// 10^43 and 10^70 are among the powers that glibc's powl misses by one unit.
INSTANTIATE_TEST_SUITE_P(
    Powers, PowerOfTenTest,
    testing::Values(PowerCase{"One", 0, {0x3FFF, 0x8000000000000000}},
                    PowerCase{"LargestExact", 27, {0x4058, 0xCECB8F27F4200F3A}},
                    PowerCase{"FirstRounded", 28, {0x405C, 0x813F3978F8940984}},
                    PowerCase{"RoundsDownWherePowlRoundsUp", 43, {0x408D, 0xE596B7B0C643C719}},
                    PowerCase{"RoundsUpWherePowlRoundsDown", 70, {0x40E7, 0xB975D6B6EE39E437}},
                    PowerCase{"BeyondDouble", 308, {0x43FE, 0x8E679C2F5E44FF8F}},
                    PowerCase{"LargestFinite", 4932, {0x7FFE, 0xD72CB2A95C7EF6CD}},
                    PowerCase{"FirstInfinite", 4933, {0x7FFF, 0x8000000000000000}}),
    [](const auto& info) { return std::string(info.param.name); });

// Up to 10^54 the power is the product of two exact ones, 10^27 and
// 10^(k-27), and one multiplication rounds that exact product once.
TEST(PowerOfTen, UpTo54IsTheRoundedProductOfExactPowers) {
    for (int k = 28; k <= 54; ++k) {
        const coil::Extended product = coil::PowerOfTen(27) * coil::PowerOfTen(k - 27);
        EXPECT_EQ(coil::BitsOf(coil::PowerOfTen(k)), coil::BitsOf(product)) << "10^" << k;
    }
}

}  // namespace
