// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/PlotReport.h"

#include <algorithm>
#include <functional>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/PortableLog.h"
#include "coil/winding/RingInductance.h"

namespace coil {
namespace {

// d/δ up to which the eddy-current model was checked against finite
// elements and Terman's table (AcResistance.h).
constexpr double kCheckedDOverDelta = 50;

// The longest wire a lumped circuit takes, in wavelengths: a tenth, the
// usual engineering bound (this program's assumption).
constexpr double kLumpedWavelengths = 0.1;

// The speed of light in vacuum, m/s, exact by the SI's definition of the metre.
constexpr double kSpeedOfLight = 299792458;

// The value at f of a curve between (fa, va) and (fb, vb), linear in ln f.
double Between(double f, double fa, double va, double fb, double vb) {
    const double t = PortableLog(f / fa) / PortableLog(fb / fa);
    return va + t * (vb - va);
}

struct Limit {
    double frequency;
    std::string why;
};

}  // namespace

PlotReport DescribePlot(const FrequencyReport& sweep, const std::vector<double>& frequencies, char32_t separator,
                        double weighAt) {
    PlotReport plot;
    plot.frequencyTitle = "frequency (Hz)";
    plot.ratioTitle = "R_ac/R_dc";
    plot.qualityTitle = "Q";
    plot.inductanceTitle = "L (mH)";
    const auto text = [separator](double f) { return FrequencyText(f, separator); };
    const auto markResonance = [&] {
        if (sweep.selfResonance > 0) {
            plot.markers.push_back({sweep.selfResonance, "self-resonance about " + text(sweep.selfResonance)});
        }
    };
    const std::vector<FrequencyPoint>& points = sweep.points;
    if (points.empty()) {
        markResonance();
        plot.high = plot.low;
        plot.rangeNote = WithClosingPeriod(sweep.resistanceRefusal.empty() ? std::string("no frequencies solved")
                                                                             : sweep.resistanceRefusal);
        return plot;
    }

    // The limits, the lowest ending the curves.
    const AcResistanceValue& first = points.front().resistance;
    const double x = first.dOverDelta, f0 = first.frequency;
    std::vector<Limit> limits;
    limits.push_back({points.back().resistance.frequency, "where the sweep ends"});
    if (sweep.selfResonance > 0) {
        limits.push_back({kNearResonance * sweep.selfResonance,
                          "0.3 of the self-resonance: nearer it the turns no longer carry one current"});
    }
    if (x > 0) {
        // d/δ grows as √f.
        limits.push_back({f0 * (kCheckedDOverDelta / x) * (kCheckedDOverDelta / x),
                          "where d/δ = 50, the most the loss model was checked at"});
        const double wire = sweep.dcResistance * x * x / (4 * kMu0 * f0);  // m
        if (wire > 0) {
            limits.push_back({kLumpedWavelengths * kSpeedOfLight / wire,
                              "where the wire is a tenth of a wavelength long: beyond, the turns no longer carry "
                              "one current"});
        }
    }
    const Limit& end = *std::min_element(limits.begin(), limits.end(),
                                         [](const Limit& a, const Limit& b) { return a.frequency < b.frequency; });
    plot.high = std::max(end.frequency, plot.low);
    plot.rangeNote = "the curves end at " + text(plot.high) + ", " + end.why;
    if (!sweep.capacitance) {
        // The summary lines say why there is none.
        plot.rangeNote += "; with no estimate of the self-resonance, the coil may resonate lower, where the "
                          "curves are wrong";
    }
    plot.rangeNote = WithClosingPeriod(plot.rangeNote);

    // The curves, each cut at high.
    const auto curve = [&](std::string name, PlotAxis axis, bool dashed,
                           const std::function<double(const FrequencyPoint&)>& value) {
        PlotCurve c{std::move(name), axis, dashed, {}};
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double f = points[i].resistance.frequency;
            if (f < plot.low) {
                continue;
            }
            if (f <= plot.high) {
                c.points.push_back({f, value(points[i])});
                continue;
            }
            if (i > 0 && !c.points.empty() && c.points.back().frequency < plot.high) {
                const double fa = points[i - 1].resistance.frequency;
                c.points.push_back({plot.high, Between(plot.high, fa, value(points[i - 1]), f, value(points[i]))});
            }
            break;
        }
        plot.curves.push_back(std::move(c));
    };
    curve("R_ac/R_dc", PlotAxis::kRatio, false,
          [](const FrequencyPoint& p) { return p.resistance.acResistance / p.resistance.dcResistance; });
    curve("Q", PlotAxis::kQuality, true, [](const FrequencyPoint& p) { return p.Q; });
    curve("L (mH)", PlotAxis::kInductance, false, [](const FrequencyPoint& p) { return p.L; });

    // The frequency weighed at, the user's frequencies within the range,
    // each once, then the self-resonance.
    if (weighAt >= plot.low && weighAt <= plot.high) {
        plot.markers.push_back({weighAt, "weighed at " + text(weighAt)});
    }
    for (const double f : frequencies) {
        const bool seen = std::any_of(plot.markers.begin(), plot.markers.end(),
                                      [f](const PlotMarker& m) { return m.frequency == f; });
        if (f >= plot.low && f <= plot.high && !seen) {
            plot.markers.push_back({f, text(f)});
        }
    }
    markResonance();
    return plot;
}

}  // namespace coil
