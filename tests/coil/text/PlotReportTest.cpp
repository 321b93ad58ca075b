// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/PlotReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "coil/arithmetic/Pi.h"
#include "coil/winding/TurnLayout.h"

namespace {

// Which bound ends the curves.
enum class Bound { NearResonance, CheckedDOverDelta, Wavelength };

struct RangeCase {
    const char* name;
    double N, D0, d, p, a;
    Bound bound;
};

class PlotRange : public testing::TestWithParam<RangeCase> {};

// The wire's length, m, from where its turns lie.
double WireLength(const RangeCase& c) {
    const coil::TurnLayout layout =
        coil::LayOutTurns(c.N, c.D0, coil::WoundWire{c.d, c.p}, c.a, coil::WindingStyle::Layered);
    double length = 0;
    for (const coil::TurnLayer& layer : layout.layers) {
        length += 2 * coil::kPi * layer.radius * 1e-3 * static_cast<double>(layer.turns);
    }
    return length;
}

// The curves end at the lowest of 0.3 f_r, d/δ = 50 and a tenth of a
// wavelength of wire, each checked here from its own quantity: f_r from the
// sweep, d/δ from the model solved at `high`, the wire from its turns.
TEST_P(PlotRange, EndsWhereTheModelStopsHolding) {
    const RangeCase& c = GetParam();
    const coil::WoundWire wire{c.d, c.p};
    const coil::FrequencyReport sweep = coil::ReportSweep(c.N, c.D0, wire, c.a, coil::WindingStyle::Layered, 20);
    const coil::PlotReport plot = coil::DescribePlot(sweep, {}, '.');
    ASSERT_GT(plot.high, plot.low);
    EXPECT_EQ(plot.low, 20);
    const double wavelengthBound = 0.1 * 299792458 / WireLength(c);
    const double dOverDelta =
        coil::ReportFrequencies(c.N, c.D0, wire, c.a, coil::WindingStyle::Layered, 20, {plot.high})
            .points.front()
            .resistance.dOverDelta;
    EXPECT_LE(plot.high, sweep.points.back().resistance.frequency);
    EXPECT_LE(plot.high, wavelengthBound * (1 + 1e-9));
    EXPECT_LE(dOverDelta, 50 * (1 + 1e-9));
    if (sweep.capacitance) {
        EXPECT_LE(plot.high, 0.3 * sweep.selfResonance * (1 + 1e-12));
    } else {
        EXPECT_NE(plot.rangeNote.find("no estimate of the self-resonance"), std::string::npos) << plot.rangeNote;
    }
    switch (c.bound) {
        case Bound::NearResonance:
            ASSERT_TRUE(sweep.capacitance);
            EXPECT_DOUBLE_EQ(plot.high, 0.3 * sweep.selfResonance);
            EXPECT_NE(plot.rangeNote.find("self-resonance"), std::string::npos) << plot.rangeNote;
            break;
        case Bound::CheckedDOverDelta:
            EXPECT_NEAR(dOverDelta, 50, 1e-9);
            EXPECT_NE(plot.rangeNote.find("d/δ = 50"), std::string::npos) << plot.rangeNote;
            break;
        case Bound::Wavelength:
            EXPECT_NEAR(plot.high / wavelengthBound, 1, 1e-9);
            EXPECT_NE(plot.rangeNote.find("wavelength"), std::string::npos) << plot.rangeNote;
            break;
    }
    // Every curve runs from 20 Hz to high, rising in frequency, and no further.
    ASSERT_EQ(plot.curves.size(), 3U);
    for (const coil::PlotCurve& curve : plot.curves) {
        ASSERT_FALSE(curve.points.empty()) << curve.name;
        EXPECT_EQ(curve.points.front().frequency, 20) << curve.name;
        EXPECT_EQ(curve.points.back().frequency, plot.high) << curve.name;
        for (std::size_t i = 1; i < curve.points.size(); ++i) {
            EXPECT_GT(curve.points[i].frequency, curve.points[i - 1].frequency) << curve.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Coils, PlotRange,
    testing::Values(
        // 1.0 mm grade 2 enamel, 144 turns in 8 layers: resonates near 1 MHz,
        // and 22 m of wire is a tenth of a wavelength only at 1.3 MHz.
        RangeCase{"enamelled", 144, 40, 1.0, 1.094, 18, Bound::NearResonance},
        // The same bare: no estimate of the self-resonance; d/δ = 50 comes
        // at about 11 MHz, the tenth of a wavelength at 1.3 MHz.
        RangeCase{"bare", 144, 40, 1.0, 1.0, 18, Bound::Wavelength},
        // 3 mm bare, 20 turns in 5 layers: d/δ = 50 at about 1.2 MHz, 3 m of
        // wire a tenth of a wavelength at about 10 MHz.
        RangeCase{"thick_bare", 20, 40, 3.0, 3.0, 12, Bound::CheckedDOverDelta}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

const coil::FrequencyReport& Enamelled() {
    static const coil::FrequencyReport sweep =
        coil::ReportSweep(144, 40, coil::WoundWire{1.0, 1.094}, 18, coil::WindingStyle::Layered, 20);
    return sweep;
}

// The user's frequencies within the range are marked once each, in their
// order; those outside it are not; the self-resonance comes last, beyond
// the curves.
TEST(DescribePlot, MarksTheFrequenciesWithinTheRangeAndTheSelfResonance) {
    const coil::FrequencyReport& sweep = Enamelled();
    ASSERT_GT(sweep.selfResonance, 0);
    const coil::PlotReport plot = coil::DescribePlot(sweep, {10, 1000, 2.5e4, 1000, 0.9 * sweep.selfResonance}, ',');
    ASSERT_EQ(plot.markers.size(), 3U);
    EXPECT_EQ(plot.markers[0].frequency, 1000);
    EXPECT_EQ(plot.markers[0].label, "1 kHz");
    EXPECT_EQ(plot.markers[1].frequency, 2.5e4);
    EXPECT_EQ(plot.markers[1].label, "25 kHz");
    EXPECT_EQ(plot.markers[2].frequency, sweep.selfResonance);
    EXPECT_EQ(plot.markers[2].label, "self-resonance about " + coil::FrequencyText(sweep.selfResonance, ','));
    EXPECT_GT(plot.markers[2].frequency, plot.high);
    // The frequency weighed at comes first, named so, and only once.
    const coil::PlotReport weighed = coil::DescribePlot(sweep, {1000, 2.5e4}, ',', 2.5e4);
    ASSERT_EQ(weighed.markers.size(), 3U);
    EXPECT_EQ(weighed.markers[0].label, "weighed at 25 kHz");
    EXPECT_EQ(weighed.markers[1].label, "1 kHz");
}

TEST(DescribePlot, BareWireHasNoSelfResonanceMarker) {
    const coil::FrequencyReport bare =
        coil::ReportSweep(144, 40, coil::WoundWire{1.0, 1.0}, 18, coil::WindingStyle::Layered, 20);
    const coil::PlotReport plot = coil::DescribePlot(bare, {1000, 5e6}, '.');
    ASSERT_EQ(plot.markers.size(), 1U);
    EXPECT_EQ(plot.markers[0].frequency, 1000);
}

// The curves' names and axes: R_ac/R_dc solid on the left, Q dashed on the
// right, L solid on its own; the last value, interpolated at high, lies
// between the sweep's values around it.
TEST(DescribePlot, NamesItsCurvesAndAxesAndInterpolatesTheEnd) {
    const coil::FrequencyReport& sweep = Enamelled();
    const coil::PlotReport plot = coil::DescribePlot(sweep, {}, '.');
    EXPECT_EQ(plot.frequencyTitle, "frequency (Hz)");
    ASSERT_EQ(plot.curves.size(), 3U);
    EXPECT_EQ(plot.curves[0].name, "R_ac/R_dc");
    EXPECT_EQ(plot.curves[0].axis, coil::PlotAxis::kRatio);
    EXPECT_FALSE(plot.curves[0].dashed);
    EXPECT_EQ(plot.curves[1].name, "Q");
    EXPECT_EQ(plot.curves[1].axis, coil::PlotAxis::kQuality);
    EXPECT_TRUE(plot.curves[1].dashed);
    EXPECT_EQ(plot.curves[2].name, "L (mH)");
    EXPECT_EQ(plot.curves[2].axis, coil::PlotAxis::kInductance);
    const auto after = std::find_if(sweep.points.begin(), sweep.points.end(), [&](const coil::FrequencyPoint& p) {
        return p.resistance.frequency > plot.high;
    });
    ASSERT_TRUE(after != sweep.points.begin() && after != sweep.points.end());
    const coil::FrequencyPoint& below = *(after - 1);
    const auto ratio = [](const coil::FrequencyPoint& p) { return p.resistance.acResistance / p.resistance.dcResistance; };
    const double end = plot.curves[0].points.back().value;
    EXPECT_GT(end, ratio(below));
    EXPECT_LT(end, ratio(*after));
    // Against the model solved at high itself: the sweep's points lie close
    // enough for a straight line to miss by little.
    const double direct = coil::ReportFrequencies(144, 40, coil::WoundWire{1.0, 1.094}, 18,
                                                  coil::WindingStyle::Layered, 20, {plot.high})
                              .points.front()
                              .resistance.acResistance /
                          sweep.dcResistance;
    EXPECT_NEAR(end / direct, 1, 0.02);
}

// Too many turns to solve: no curves, and the reason as the note.
TEST(DescribePlot, WithoutPointsSaysWhy) {
    coil::FrequencyReport sweep;
    sweep.resistanceRefusal = "too many turns";
    const coil::PlotReport plot = coil::DescribePlot(sweep, {1000}, '.');
    EXPECT_TRUE(plot.curves.empty() || plot.curves.front().points.empty());
    EXPECT_EQ(plot.high, plot.low);
    EXPECT_EQ(plot.rangeNote, "too many turns.");
    EXPECT_TRUE(plot.markers.empty());
}

}  // namespace
