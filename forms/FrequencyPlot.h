// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A coil against frequency: R_ac/R_dc (solid, left axis) and Q (dashed,
// right axis), both on logarithmic axes over a logarithmic frequency axis,
// in the platform's palette; the sweep is the core's (ReportSweep), from
// 20 Hz up to the self-resonance.

#include <QWidget>

#include "coil/text/FrequencyReport.h"

namespace forms {

class FrequencyPlot : public QWidget {
    Q_OBJECT
public:
    explicit FrequencyPlot(QWidget* parent = nullptr);

    void SetSweep(const coil::FrequencyReport& sweep);
    const coil::FrequencyReport& Sweep() const { return sweep_; }

    QSize sizeHint() const override { return {460, 260}; }
    QSize minimumSizeHint() const override { return {300, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    coil::FrequencyReport sweep_;
};

}  // namespace forms
