// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A coil against frequency as the designer window and the page draw it,
// described once: the curves (R_ac/R_dc on the left axis, Q dashed on the
// right, L(f) on an axis of its own), the markers at the user's
// frequencies and at the self-resonance, the axis titles, and the range the
// model stands behind, beyond which no curve is drawn.
//
// The range runs from 20 Hz (where the sweep starts) to `high`, the lowest of
//  - kNearResonance (0.3) of the self-resonance, where it is estimated:
//    nearer, the current through the self-capacitance is more than 9 % of
//    the turns' and the loss model, which leaves it out, turns rough (the
//    frequency lines say so in words);
//  - the frequency where d/δ = 50, the thickest wire against the skin depth
//    the eddy-current model was checked at (the table in AcResistance.h):
//    above it the model is untested, and for thick wire this comes first;
//  - the frequency where the wire is a tenth of a wavelength in free space
//    long, the usual bound of a lumped circuit (this program's assumption):
//    beyond it the turns cannot carry one current, whatever the
//    capacitance. It matters where there is no estimate of the
//    self-resonance (several layers of bare wire, whose sweep runs on to
//    10 MHz); such a winding resonates lower still, by an amount nothing in
//    the report can tell, which the range note says;
//  - the sweep's last frequency.
// The wire's length comes from the sweep itself: with δ² = ρ/(π f μ0) and
// R_dc = 4ρℓ/(π d²), ℓ = R_dc (d/δ)²/(4 μ0 f), ρ cancelling.
// Every curve ends at `high`, its last value interpolated there (linearly
// in the logarithm of the frequency) between the sweep's points around it.

#include <string>
#include <vector>

#include "coil/text/FrequencyReport.h"

namespace coil {

struct PlotPoint {
    double frequency;  // Hz
    double value;
};
// Each curve on an axis of its own: R_ac/R_dc logarithmic from 1 on the
// left, Q logarithmic on the right, L linear from 0 on a second right axis
// (it changes little, and a reader reads it off in mH).
enum class PlotAxis { kRatio, kQuality, kInductance };
struct PlotCurve {
    std::string name;  // "R_ac/R_dc", "Q", "L (mH)"
    PlotAxis axis = PlotAxis::kRatio;
    bool dashed = false;
    std::vector<PlotPoint> points;  // within [low, high], rising in frequency
};
struct PlotMarker {
    double frequency;   // Hz
    std::string label;  // "1 kHz", "self-resonance about 2.3 MHz"
};
struct PlotReport {
    double low = 20, high = 0;  // Hz: the range drawn, the model's own
    std::string frequencyTitle, ratioTitle, qualityTitle, inductanceTitle;  // the axes' titles
    std::vector<PlotCurve> curves;
    std::vector<PlotMarker> markers;
    std::string rangeNote;  // why the curves end where they do
};

// The sweep (ReportSweep) cut to the model's range, with markers at the
// frequencies given within the range (in their order, each once) and,
// where it is estimated, at the self-resonance, which lies beyond `high`:
// a plot's frequency axis reaches it, the curves stop short of it. A sweep
// without points (too many turns to solve) gives no curves, high = low and
// the reason as the range note.
// With weighAt (Hz, 0 for none), the frequency a search weighed the coil
// at is marked first, "weighed at 3 kHz", and not again among the others.
PlotReport DescribePlot(const FrequencyReport& sweep, const std::vector<double>& frequencies,
                        char32_t decimalSeparator, double weighAt = 0);

}  // namespace coil
