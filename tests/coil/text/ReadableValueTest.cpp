// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "coil/formulas/OptimalCoil.h"
#include "coil/text/ReadableValue.h"

namespace {

using coil::Unit;

struct AsideCase {
    const char* name;
    double value;
    int decimals;
    Unit unit;
    char32_t separator;
    const char* aside;
};

class ReadableAside : public testing::TestWithParam<AsideCase> {};

TEST_P(ReadableAside, GivesFourDigitsWhereTheFixedTextShowsTooFew) {
    const AsideCase& c = GetParam();
    EXPECT_EQ(coil::ReadableAside(c.value, c.decimals, c.unit, c.separator), c.aside);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadableAside,
    testing::Values(
        AsideCase{"small_coil_reads_zero", 6.0034e-5, 4, Unit::kMillihenry, U'.', "60.03 nH"},
        AsideCase{"one_digit_of_microhenries", 6.0034e-4, 4, Unit::kMillihenry, U',', "600,3 nH"},
        AsideCase{"two_digits", 0.0012346, 4, Unit::kMillihenry, U'.', "1.235 µH"},
        AsideCase{"three_digits_are_enough", 0.0123, 4, Unit::kMillihenry, U'.', ""},
        AsideCase{"resistance_in_milliohms", 0.394414, 1, Unit::kOhm, U'.', "394.4 mΩ"},
        AsideCase{"depth_stays_in_millimetres", 9.8716, 1, Unit::kMillimetre, U'.', "9.872 mm"},
        AsideCase{"short_wire_in_micrometres", 0.00079521, 5, Unit::kMetre, U'.', "795.2 µm"},
        AsideCase{"value_shown_in_full", 0.8, 1, Unit::kMillimetre, U'.', ""},
        AsideCase{"whole_value_shown_in_full", 5, 1, Unit::kMillimetre, U'.', ""},
        AsideCase{"rounds_up_within_the_prefix", 0.0099996, 1, Unit::kOhm, U'.', "10.00 mΩ"},
        AsideCase{"rounds_up_to_the_next_prefix", 0.00099996, 1, Unit::kGram, U'.', "1.000 mg"},
        // The fixed text holds the value to four digits: 12 layers of 0.8 mm.
        AsideCase{"rounding_error_hidden", 12 * 0.8, 1, Unit::kMillimetre, U'.', ""},
        AsideCase{"fifth_digit_hidden", 0.99996, 0, Unit::kGram, U'.', ""},
        AsideCase{"negative", -0.394414, 1, Unit::kOhm, U'.', "-394.4 mΩ"},
        AsideCase{"zero", 0, 4, Unit::kMillihenry, U'.', ""}),
    [](const testing::TestParamInfo<AsideCase>& info) { return info.param.name; });

// The default search's coil: "r = 8.1 mm" (114 × 0.8² / 9) and "R = 0.4
// Ohm" (0.017 × 11.50 / (π 0.8² / 4)) show too few digits; the others show
// enough or all of their value.
TEST(ReportAsides, FollowTheReportLines) {
    const coil::Coil c{114, 24, 0.8, 9, 0.40449, 11.498731766963218};
    const std::vector<std::string> asides = coil::ReportAsides(c, U'.');
    ASSERT_EQ(asides.size(), 10u);
    EXPECT_EQ(asides, (std::vector<std::string>{"", "", "", "8.107 mm", "", "", "", "", "388.9 mΩ", ""}));
}

// The report's "N = 109" rounds turns a grid of half steps finds.
TEST(TurnsAside, ShowsTurnsTheReportRounds) {
    EXPECT_EQ(coil::TurnsAside(114, U'.'), "");
    EXPECT_EQ(coil::TurnsAside(108.5, U','), "108,5 turns");
    EXPECT_EQ(coil::TurnsAside(97.75, U'.'), "97.75 turns");
    EXPECT_EQ(coil::TurnsAside(0.1 + 0.2, U'.'), "0.3 turns");
}

}  // namespace
