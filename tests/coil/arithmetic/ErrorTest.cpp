// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/arithmetic/Error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PeriodCase {
    const char* name;
    const char* message;
    const char* shown;
};
void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }

class ClosingPeriodTest : public testing::TestWithParam<PeriodCase> {};

TEST_P(ClosingPeriodTest, AppendsAPeriodAfterCharactersAboveIt) {
    EXPECT_EQ(coil::WithClosingPeriod(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ClosingPeriodTest,
    testing::Values(
        PeriodCase{"ConversionErrorGetsAPeriod", "'abc' is not a valid floating point value",
                   "'abc' is not a valid floating point value."},
        PeriodCase{"QuoteIsBelowThePeriod", "'abc'", "'abc'"},
        PeriodCase{"PeriodStays", "Done.", "Done."},
        PeriodCase{"ParenthesisStays", "(x)", "(x)"},
        PeriodCase{"TrailingSpaceStays", "x ", "x "},
        PeriodCase{"SlashIsAboveThePeriod", "a/", "a/."},
        PeriodCase{"DigitGetsAPeriod", "0", "0."},
        PeriodCase{"NonAsciiGetsAPeriod", "\xC3\xA9", "\xC3\xA9."},
        PeriodCase{"EmptyStaysEmpty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
