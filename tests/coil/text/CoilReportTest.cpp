// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/CoilReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coil/arithmetic/Error.h"

namespace {

// Runs coils with known numbers through the report writer and compares its text. The writer hands
// over one line at a time, and Report gathers them in order, so the tests can pick a line by its
// index: 1 is D0, 3 the depth r, 7 the weight. Because the lines arrive singly, those written
// before an error can be checked as well.
std::vector<std::string> Report(const coil::Coil& c, char32_t separator = U'.') {
    std::vector<std::string> lines;
    coil::WriteCoilReport(c, separator, [&](const std::string& line) { lines.push_back(line); });
    return lines;
}

TEST(CoilReport, WritesTheTenLinesOfACoil) {
    // The braces give d before a, while the report prints a, then r, then d.
    EXPECT_EQ(Report({114, 24, 0.8, 9, 0.4045401980205927, 11.498731766963218}),
              (std::vector<std::string>{"N = 114", "D0 = 24.0 mm", "a = 9.0 mm", "r = 8.1 mm", "d = 0.8 mm",
                                        "L = 0.405 mH", "O = 11.50 m", "W = 51.6 g", "R = 0.4 Ohm",
                                        "--------------------"}));
    EXPECT_EQ(Report({114, 24, 0.8, 9, 0.4045401980205927, 11.498731766963218}, U',').at(1), "D0 = 24,0 mm");
}

TEST(CoilReport, LinesBeforeAFailureAreHandedOn) {
    std::vector<std::string> lines;
    try {
        coil::WriteCoilReport({100, 20, 0, 10, 0.1, 6.3}, U'.', [&](const std::string& line) { lines.push_back(line); });
        ADD_FAILURE() << "the resistance of wire of no thickness was computed";
    } catch (const coil::Error& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
    // The lines N to W arrived; the resistance, ninth, raised the error.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines.back(), "W = 0.0 g");
}

TEST(CoilReport, ResultLinesOfTheInductancePage) {
    EXPECT_EQ(coil::InductanceLine(0.0245, U'.'), "L =   0.0245 mH");
    EXPECT_EQ(coil::WireLengthLine(1054.178874, U','), "O = 1054,17887 m");
}

}  // namespace

namespace {

// The depth comes from the outer diameter; weight and resistance from the
// copper: r 8.1 → 9.6 mm, while W and R are those of 0.8 mm copper.
TEST(CoilReport, EnamelledWireDepthByItsOuterDiameter) {
    coil::Coil c{114, 24, 0.8, 9, 0.4045401980205927, 11.498731766963218};
    c.p = 0.87;
    const std::vector<std::string> lines = Report(c);
    // The numbers fit N * p * p / a: 114 * 0.87 * 0.87 / 9 = 9.59, against 8.11 with 0.8.
    EXPECT_EQ(lines.at(3), "r = 9.6 mm");
    EXPECT_EQ(lines.at(4), "d = 0.8 mm");
    EXPECT_EQ(lines.at(7), "W = 51.6 g");
    EXPECT_EQ(lines.at(8), "R = 0.4 Ohm");
}

}  // namespace
