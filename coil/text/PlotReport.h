// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A coil against frequency as the designer window and the page draw it,
// described once: the curves (R_ac/R_dc on the left axis, Q dashed on the
// right, L(f) where the model gives it), the markers at the user's
// frequencies and at the self-resonance, the axis titles, and the range the
// model stands behind, beyond which no curve is drawn.

#include <string>
#include <vector>

#include "coil/text/FrequencyReport.h"

namespace coil {

struct PlotPoint {
    double frequency;  // Hz
    double value;
};
struct PlotCurve {
    std::string name;       // "R_ac/R_dc", "Q", "L (mH)"
    bool rightAxis = false;  // Q and L on the right
    bool dashed = false;
    std::vector<PlotPoint> points;  // within [low, high]
};
struct PlotMarker {
    double frequency;   // Hz
    std::string label;  // "1 kHz", "self-resonance about 2.3 MHz"
};
struct PlotReport {
    double low = 20, high = 0;  // Hz: the range drawn, the model's own
    std::string frequencyTitle, leftTitle, rightTitle;
    std::vector<PlotCurve> curves;
    std::vector<PlotMarker> markers;
    std::string rangeNote;  // why the curves end where they do
};

// The sweep (ReportSweep) cut to the model's range, with markers at the
// frequencies given (those within the range) and at the self-resonance.
PlotReport DescribePlot(const FrequencyReport& sweep, const std::vector<double>& frequencies,
                        char32_t decimalSeparator);

}  // namespace coil
