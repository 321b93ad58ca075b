// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A coil against frequency as coil::DescribePlot describes it, drawn with
// QPainter: R_ac/R_dc solid on a logarithmic left axis, Q dashed on a
// logarithmic right axis and L solid on a linear one beside it, over a
// logarithmic frequency axis that reaches the self-resonance; the curves end
// where the model stops holding (the report's `high`), and why is written
// under the plot in full. Vertical lines mark the frequency weighed at, the
// user's and the self-resonance, their labels above the plot; under the pointer a readout gives the
// frequency and each curve's value there.
//
// The pane paints its own background, white or near-black as the palette
// is light or dark, and colours chosen against it: every curve, marker and
// text at least 4.5:1 (WCAG 2.1, forms/Contrast.h), so it reads the same in
// every desktop theme.

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

#include "coil/text/PlotReport.h"

namespace forms {

class PlotPane : public QWidget {
    Q_OBJECT
public:
    explicit PlotPane(QWidget* parent = nullptr);

    void SetReport(const coil::PlotReport& report);
    // The decimal separator of the axes' numbers and the readout.
    void SetDecimalSeparator(char32_t separator) { separator_ = separator; }
    const coil::PlotReport& Report() const { return report_; }

    // The colours drawn with, for the palette the pane has now.
    QColor Background() const;
    QColor CurveColour(int curve) const;  // by index into Report().curves
    QColor MarkerColour() const;
    QColor TextColour() const;

    // Where the curves are drawn, and the frequencies at its left and right
    // edges (Hz): x grows with the logarithm of the frequency.
    QRectF PlotArea() const;
    // Where the markers' labels are drawn, in the report's order (empty for
    // one off the axis), and the range note.
    std::vector<QRectF> MarkerLabelRects() const;
    QRectF NoteRect() const;
    double AxisLow() const;
    double AxisHigh() const;
    double XOf(double frequency) const;

    // What the readout shows: "at 1.02 kHz: R_ac/R_dc = 1.04, Q = 12.3,
    // L (mH) = 0.405", or empty with the pointer outside the plot.
    const QString& Readout() const { return readout_; }

    QSize sizeHint() const override { return {560, 340}; }
    QSize minimumSizeHint() const override { return {360, 240}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct MarkerLabel {
        std::size_t marker;  // into the report's markers
        int row;             // from the top
        double x;            // its line's
        QRectF rect;
    };
    struct Layout {
        QRectF area, note;
        double qualityAxis = 0, inductanceAxis = 0;
        double numbers = 0;  // the width an axis's numbers take
        std::vector<MarkerLabel> labels;
    };
    Layout Lay() const;
    bool Dark() const;
    void ReadAt(double x);

    coil::PlotReport report_;
    QString readout_;
    double pointerX_ = -1;  // where the readout was taken, or −1
    char32_t separator_ = U'.';

    QString Number(double value) const;
};

}  // namespace forms
