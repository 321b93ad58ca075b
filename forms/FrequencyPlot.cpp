// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/FrequencyPlot.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace forms {
namespace {

// 1, 2 and 5 times the powers of ten from low to high.
std::vector<double> Ticks(double low, double high) {
    std::vector<double> ticks;
    for (double decade = std::pow(10.0, std::floor(std::log10(low))); decade <= high; decade *= 10) {
        for (const double step : {1.0, 2.0, 5.0}) {
            if (const double v = step * decade; v >= low * 0.999 && v <= high * 1.001) {
                ticks.push_back(v);
            }
        }
    }
    return ticks;
}

QString FrequencyLabel(double f) {
    return f >= 1e6 ? QStringLiteral("%1 MHz").arg(f / 1e6) : f >= 1e3 ? QStringLiteral("%1 kHz").arg(f / 1e3)
                                                                      : QStringLiteral("%1 Hz").arg(f);
}

// A logarithmic scale from [low, high] onto [from, to].
struct LogScale {
    double low, high, from, to;
    double operator()(double v) const {
        const double a = std::log10(low), b = std::log10(high > low ? high : low * 10);
        return from + (std::log10(v) - a) / (b - a) * (to - from);
    }
};

}  // namespace

FrequencyPlot::FrequencyPlot(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("R_ac/R_dc and Q against frequency"));
}

void FrequencyPlot::SetSweep(const coil::FrequencyReport& sweep) {
    sweep_ = sweep;
    const auto& points = sweep_.points;
    if (points.size() >= 2) {
        const auto ratio = [](const coil::FrequencyPoint& p) {
            return p.resistance.acResistance / p.resistance.dcResistance;
        };
        const auto best = std::max_element(points.begin(), points.end(),
                                           [](const auto& a, const auto& b) { return a.Q < b.Q; });
        setAccessibleDescription(QStringLiteral("R_ac/R_dc from %1 at %2 to %3 at %4; Q highest, %5, at %6")
                                     .arg(ratio(points.front()), 0, 'g', 3)
                                     .arg(FrequencyLabel(points.front().resistance.frequency))
                                     .arg(ratio(points.back()), 0, 'g', 3)
                                     .arg(FrequencyLabel(points.back().resistance.frequency))
                                     .arg(best->Q, 0, 'g', 3)
                                     .arg(FrequencyLabel(best->resistance.frequency)));
    }
    update();
}

void FrequencyPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    const auto& points = sweep_.points;
    if (points.size() < 2) {
        return;
    }
    const QFontMetrics metrics(font());
    const double left = metrics.horizontalAdvance(QStringLiteral("1000")) + 10;
    const double right = width() - metrics.horizontalAdvance(QStringLiteral("1000")) - 10;
    const double top = metrics.height() + 6, bottom = height() - metrics.height() - 8;

    std::vector<double> ratios, qs;
    for (const coil::FrequencyPoint& p : points) {
        ratios.push_back(p.resistance.acResistance / p.resistance.dcResistance);
        if (p.Q > 0) {
            qs.push_back(p.Q);
        }
    }
    const LogScale x{points.front().resistance.frequency, points.back().resistance.frequency, left, right};
    const double ratioHigh = std::max(2.0, *std::max_element(ratios.begin(), ratios.end()));
    const LogScale yRatio{1, ratioHigh, bottom, top};
    const double qHigh = qs.empty() ? 10 : *std::max_element(qs.begin(), qs.end()) * 1.2;
    const double qLow = qs.empty() ? 1 : std::max(*std::min_element(qs.begin(), qs.end()), qHigh / 1e4);
    const LogScale yQ{qLow, qHigh, bottom, top};

    const QColor text = colours.color(QPalette::Text);
    QColor grid = text;
    grid.setAlphaF(0.3);
    painter.setPen(grid);
    painter.drawRect(QRectF(left, top, right - left, bottom - top));
    for (const double f : Ticks(x.low, x.high)) {
        if (std::fabs(std::log10(f) - std::round(std::log10(f))) < 1e-9) {
            painter.setPen(grid);
            painter.drawLine(QPointF(x(f), top), QPointF(x(f), bottom));
            painter.setPen(text);
            const QString label = FrequencyLabel(f);
            painter.drawText(QPointF(x(f) - metrics.horizontalAdvance(label) / 2.0, bottom + metrics.ascent() + 4),
                             label);
        }
    }
    const QColor ratioColour = colours.color(QPalette::Highlight);
    painter.setPen(ratioColour);
    for (const double r : Ticks(1, ratioHigh)) {
        const QString label = QString::number(r);
        painter.drawText(QPointF(left - 4 - metrics.horizontalAdvance(label), yRatio(r) + metrics.ascent() / 2.0), label);
    }
    painter.drawText(QPointF(left + 4, top - 4), QStringLiteral("R_ac/R_dc (solid)"));
    painter.setPen(text);
    for (const double q : Ticks(qLow, qHigh)) {
        painter.drawText(QPointF(right + 4, yQ(q) + metrics.ascent() / 2.0), QString::number(q));
    }
    const QString qLegend = QStringLiteral("Q (dashed)");
    painter.drawText(QPointF(right - 4 - metrics.horizontalAdvance(qLegend), top - 4), qLegend);

    QPainterPath ratioPath, qPath;
    bool qStarted = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double f = points[i].resistance.frequency;
        const QPointF at(x(f), yRatio(ratios[i]));
        i == 0 ? ratioPath.moveTo(at) : ratioPath.lineTo(at);
        if (points[i].Q > 0) {
            const QPointF q(x(f), yQ(std::max(points[i].Q, qLow)));
            qStarted ? qPath.lineTo(q) : qPath.moveTo(q);
            qStarted = true;
        }
    }
    painter.setPen(QPen(ratioColour, 2));
    painter.drawPath(ratioPath);
    painter.setPen(QPen(text, 2, Qt::DashLine));
    painter.drawPath(qPath);
}

}  // namespace forms
