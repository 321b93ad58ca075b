// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/FrequencyReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(PlotFrequencies, StepsEvenlyOnALogarithmicAxisToTheLast) {
    EXPECT_EQ(coil::PlotFrequencies(1234),
              (std::vector<double>{20, 30, 50, 70, 100, 150, 200, 300, 500, 700, 1000, 1234}));
    EXPECT_EQ(coil::PlotFrequencies(150).back(), 150);
    EXPECT_EQ(coil::PlotFrequencies(150).size(), 6U);
}

// The sweep ends at the self-resonance where it is estimated, at 10 MHz
// where it is not, and the resistance only grows along it.
TEST(ReportSweep, RunsUpToTheSelfResonance) {
    const coil::FrequencyReport graded =
        coil::ReportSweep(144, 40, coil::WoundWire{1.0, 1.094}, 18, coil::WindingStyle::Layered, 20);
    ASSERT_TRUE(graded.capacitance);
    EXPECT_EQ(graded.points.back().resistance.frequency, graded.selfResonance);
    double highestQ = 0;
    for (const coil::FrequencyPoint& point : graded.points) {
        highestQ = std::max(highestQ, point.Q);
    }
    EXPECT_LT(std::fabs(graded.points.back().Q), 0.01 * highestQ) << "no reactance left at the resonance";
    for (std::size_t i = 1; i < graded.points.size(); ++i) {
        EXPECT_GT(graded.points[i].resistance.acResistance, graded.points[i - 1].resistance.acResistance);
    }
    const coil::FrequencyReport bare =
        coil::ReportSweep(144, 40, coil::WoundWire{1.0, 0}, 18, coil::WindingStyle::Layered, 20);
    EXPECT_FALSE(bare.capacitance);
    EXPECT_EQ(bare.points.back().resistance.frequency, 1e7);
}

// A winding beyond the turns the loss's solve takes keeps the rest of its
// report and says why it has no frequencies, rather than failing whole.
TEST(ReportFrequencies, SaysWhyAWindingTooLargeHasNoFrequencies) {
    const double N = static_cast<double>(coil::kMaxEddyTurns) + 1;
    const coil::FrequencyReport report =
        coil::ReportFrequencies(N, 20, coil::WoundWire{0.1, 0.12}, 10, coil::WindingStyle::Layered, 20, {1000});
    EXPECT_TRUE(report.points.empty());
    EXPECT_GT(report.dcResistance, 0);
    EXPECT_TRUE(report.capacitance);
    const std::vector<std::string> lines = coil::FrequencyLines(report, '.');
    EXPECT_NE(lines.front().find(std::to_string(coil::kMaxEddyTurns) + " turns"), std::string::npos) << lines.front();
}

// A small coil's inductance shows its digits beside the fixed mH, on each
// frequency's line and on the summary, as the turn-by-turn lines show it.
TEST(FrequencyLines, SmallInductanceShowsItsDigits) {
    const coil::FrequencyReport report =
        coil::ReportFrequencies(2, 5, coil::WoundWire{0.5, 0}, 1, coil::WindingStyle::Layered, 20, {7e6});
    const std::vector<std::string> lines = coil::FrequencyLines(report, ',');
    ASSERT_GE(lines.size(), 2U);
    // At 7 MHz the eddy currents lower L from its 31.33 nH at direct current.
    EXPECT_EQ(lines[0], "at 7 MHz: R_ac = 0,0223 Ohm = 7,34 × R_dc, L = 0,0000 mH (28,30 nH), Q = 55,9 (d/δ = 20,0)");
    EXPECT_NE(lines[1].find("L = 0,0000 mH (31,33 nH) turn by turn"), std::string::npos) << lines[1];
}

}  // namespace

