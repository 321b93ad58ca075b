// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/designer/PlotPane.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "coil/text/FrequencyReport.h"

namespace forms {
namespace {

// The colours on a white and on a near-black background, each at least
// 4.5:1 against its own (WCAG 2.1): R_ac/R_dc blue, Q red-orange, L green,
// markers purple, text grey-black or grey-white.
struct Colours {
    QColor background, text, marker, grid;
    QColor curves[3];
};
const Colours kLight{QColor(0xff, 0xff, 0xff), QColor(0x20, 0x20, 0x20), QColor(0x7b, 0x1f, 0xa2),
                     QColor(0xd8, 0xd8, 0xd8),
                     {QColor(0x0b, 0x57, 0xa4), QColor(0xb3, 0x26, 0x1e), QColor(0x1b, 0x6e, 0x20)}};
const Colours kDark{QColor(0x1c, 0x1c, 0x1c), QColor(0xe6, 0xe6, 0xe6), QColor(0xd9, 0xa6, 0xff),
                    QColor(0x44, 0x44, 0x44),
                    {QColor(0x7c, 0xb9, 0xff), QColor(0xff, 0x9e, 0x66), QColor(0x7f, 0xd9, 0x8a)}};

// A logarithmic scale from [low, high] onto [from, to].
struct LogScale {
    double low, high, from, to;
    double operator()(double v) const {
        return from + std::log(v / low) / std::log(high / low) * (to - from);
    }
    double Inverse(double at) const { return low * std::exp((at - from) / (to - from) * std::log(high / low)); }
};

// 1, 2 and 5 times the powers of ten within [low, high].
std::vector<double> Ticks(double low, double high, bool decadesOnly) {
    std::vector<double> ticks;
    for (double decade = std::pow(10.0, std::floor(std::log10(low))); decade <= high; decade *= 10) {
        for (const double step : {1.0, 2.0, 5.0}) {
            const double v = step * decade;
            if ((!decadesOnly || step == 1.0) && v >= low * 0.999 && v <= high * 1.001) {
                ticks.push_back(v);
            }
        }
    }
    return ticks;
}

// A curve's value at f, linear in ln f between its points; NaN outside them.
double ValueAt(const coil::PlotCurve& curve, double f) {
    const auto& p = curve.points;
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (f >= p[i - 1].frequency && f <= p[i].frequency) {
            const double t = std::log(f / p[i - 1].frequency) / std::log(p[i].frequency / p[i - 1].frequency);
            return p[i - 1].value + t * (p[i].value - p[i - 1].value);
        }
    }
    return std::nan("");
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

PlotPane::PlotPane(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("R_ac/R_dc, Q and L against frequency"));
}

QString PlotPane::Number(double value) const {
    return QString::number(value).replace(QLatin1Char('.'), QString::fromUcs4(&separator_, 1));
}

void PlotPane::SetReport(const coil::PlotReport& report) {
    report_ = report;
    // The description a screen reader gives: each curve from its first
    // value to its last, then why the curves end.
    QStringList parts;
    for (const coil::PlotCurve& curve : report_.curves) {
        if (curve.points.size() >= 2) {
            parts << QStringLiteral("%1 from %2 at %3 to %4 at %5")
                         .arg(Text(curve.name), Text(coil::Significant(curve.points.front().value, '.')),
                              Text(coil::FrequencyText(curve.points.front().frequency, '.')),
                              Text(coil::Significant(curve.points.back().value, '.')),
                              Text(coil::FrequencyText(curve.points.back().frequency, '.')));
        }
    }
    for (const coil::PlotMarker& marker : report_.markers) {
        parts << QStringLiteral("marked: %1").arg(Text(marker.label));
    }
    parts << Text(report_.rangeNote);
    setAccessibleDescription(parts.join(QStringLiteral("; ")));
    if (pointerX_ >= 0) {
        ReadAt(pointerX_);
    }
    update();
}

bool PlotPane::Dark() const { return palette().color(QPalette::Base).lightness() < 128; }

QColor PlotPane::Background() const { return (Dark() ? kDark : kLight).background; }
QColor PlotPane::CurveColour(int curve) const { return (Dark() ? kDark : kLight).curves[std::clamp(curve, 0, 2)]; }
QColor PlotPane::MarkerColour() const { return (Dark() ? kDark : kLight).marker; }
QColor PlotPane::TextColour() const { return (Dark() ? kDark : kLight).text; }

QRectF PlotPane::PlotArea() const {
    const QFontMetrics metrics(font());
    const double line = metrics.height();
    const double side = 8 + line + metrics.horizontalAdvance(QStringLiteral("0.005")) + 6;
    const double top = 4 + 2 * line + 6;
    const double bottom = height() - (3 * line + 10);
    return QRectF(QPointF(side, top), QPointF(width() - side, std::max(bottom, top + 1)));
}

double PlotPane::AxisLow() const { return report_.low > 0 ? report_.low : 20; }

double PlotPane::AxisHigh() const {
    // Past the curves to the markers beyond them (the self-resonance), with
    // room for the last one's label.
    double high = std::max(report_.high, AxisLow() * 10);
    bool beyond = false;
    for (const coil::PlotMarker& marker : report_.markers) {
        if (marker.frequency > high) {
            high = marker.frequency;
            beyond = true;
        }
    }
    return beyond ? high * 1.3 : high;
}

double PlotPane::XOf(double frequency) const {
    const QRectF area = PlotArea();
    return LogScale{AxisLow(), AxisHigh(), area.left(), area.right()}(frequency);
}

void PlotPane::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void PlotPane::mouseMoveEvent(QMouseEvent* event) {
    ReadAt(event->position().x());
    update();
    QWidget::mouseMoveEvent(event);
}

void PlotPane::leaveEvent(QEvent* event) {
    pointerX_ = -1;
    readout_.clear();
    update();
    QWidget::leaveEvent(event);
}

void PlotPane::ReadAt(double x) {
    const QRectF area = PlotArea();
    if (x < area.left() || x > area.right() || report_.high <= report_.low) {
        pointerX_ = -1;
        readout_.clear();
        return;
    }
    pointerX_ = x;
    const double f = LogScale{AxisLow(), AxisHigh(), area.left(), area.right()}.Inverse(x);
    readout_ = QStringLiteral("at %1: ").arg(Text(coil::FrequencyText(f, separator_)));
    if (f > report_.high) {
        readout_ += QStringLiteral("beyond %1, where the curves end").arg(Text(coil::FrequencyText(report_.high, '.')));
        return;
    }
    QStringList values;
    for (const coil::PlotCurve& curve : report_.curves) {
        if (const double v = ValueAt(curve, f); std::isfinite(v)) {
            values << QStringLiteral("%1 = %2").arg(Text(curve.name), Text(coil::Significant(v, separator_)));
        }
    }
    readout_ += values.join(QStringLiteral(", "));
}

void PlotPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Colours& c = Dark() ? kDark : kLight;
    painter.fillRect(rect(), c.background);
    const QFontMetrics metrics(font());
    const double line = metrics.height();
    const QRectF area = PlotArea();
    const LogScale x{AxisLow(), AxisHigh(), area.left(), area.right()};

    // The axes' ranges: R_ac/R_dc from 1; Q and L over their positive values.
    double ratioHigh = 2, rightLow = 0, rightHigh = 0;
    for (const coil::PlotCurve& curve : report_.curves) {
        for (const coil::PlotPoint& p : curve.points) {
            if (!curve.rightAxis) {
                ratioHigh = std::max(ratioHigh, p.value * 1.1);
            } else if (p.value > 0) {
                rightLow = rightLow > 0 ? std::min(rightLow, p.value) : p.value;
                rightHigh = std::max(rightHigh, p.value);
            }
        }
    }
    if (rightHigh <= 0) {
        rightLow = 1;
        rightHigh = 10;
    }
    rightLow /= 1.5;
    rightHigh *= 1.5;
    const LogScale left{1, ratioHigh, area.bottom(), area.top()};
    const LogScale right{rightLow, rightHigh, area.bottom(), area.top()};

    // Grid, frame and ticks.
    painter.setPen(c.grid);
    for (const double f : Ticks(x.low, x.high, true)) {
        painter.drawLine(QPointF(x(f), area.top()), QPointF(x(f), area.bottom()));
    }
    painter.setPen(c.text);
    painter.drawRect(area);
    for (const double f : Ticks(x.low, x.high, true)) {
        const QString label = Text(coil::FrequencyText(f, separator_));
        painter.drawText(QPointF(x(f) - metrics.horizontalAdvance(label) / 2.0, area.bottom() + metrics.ascent() + 3),
                         label);
    }
    const bool fewLeft = std::log10(ratioHigh) < 2.5;
    for (const double r : Ticks(1, ratioHigh, !fewLeft)) {
        const QString label = Number(r);
        painter.drawText(QPointF(area.left() - 4 - metrics.horizontalAdvance(label), left(r) + metrics.ascent() / 2.0),
                         label);
    }
    const bool fewRight = std::log10(rightHigh / rightLow) < 2.5;
    for (const double v : Ticks(rightLow, rightHigh, !fewRight)) {
        painter.drawText(QPointF(area.right() + 4, right(v) + metrics.ascent() / 2.0), Number(v));
    }

    // Axis titles: the frequency's under its labels, the others up the sides.
    const QString frequencyTitle = Text(report_.frequencyTitle);
    painter.drawText(QPointF(area.center().x() - metrics.horizontalAdvance(frequencyTitle) / 2.0,
                             area.bottom() + line + metrics.ascent() + 4),
                     frequencyTitle);
    const auto sideTitle = [&](const QString& title, double at, double angle) {
        painter.save();
        painter.translate(at, area.center().y());
        painter.rotate(angle);
        painter.drawText(QPointF(-metrics.horizontalAdvance(title) / 2.0, 0), title);
        painter.restore();
    };
    sideTitle(Text(report_.leftTitle), 4 + metrics.ascent(), -90);
    sideTitle(Text(report_.rightTitle), width() - 4 - metrics.ascent(), 90);
    // Why the curves end, under the frequency's title.
    painter.drawText(QRectF(4, area.bottom() + 2 * line + 6, width() - 8, line), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(Text(report_.rangeNote), Qt::ElideRight, width() - 8));

    // The legend: each curve's line and name, in its colour.
    double legendX = area.left();
    for (std::size_t i = 0; i < report_.curves.size(); ++i) {
        const coil::PlotCurve& curve = report_.curves[i];
        const QColor colour = CurveColour(static_cast<int>(i));
        const double y = 4 + line / 2.0;
        painter.setPen(QPen(colour, 2, curve.dashed ? Qt::DashLine : Qt::SolidLine));
        painter.drawLine(QPointF(legendX, y), QPointF(legendX + 24, y));
        const QString name = Text(curve.name) + (curve.rightAxis ? QStringLiteral(" (right)") : QStringLiteral(" (left)"));
        painter.drawText(QPointF(legendX + 28, 4 + metrics.ascent()), name);
        legendX += 28 + metrics.horizontalAdvance(name) + 16;
    }

    // The markers: crisp vertical lines, their labels stacked at the top.
    painter.setPen(QPen(c.marker, 1));
    for (std::size_t i = 0; i < report_.markers.size(); ++i) {
        const coil::PlotMarker& marker = report_.markers[i];
        if (marker.frequency < x.low || marker.frequency > x.high) {
            continue;
        }
        const double at = std::floor(x(marker.frequency)) + 0.5;
        painter.drawLine(QPointF(at, area.top()), QPointF(at, area.bottom()));
        const QString label = Text(marker.label);
        const double labelWidth = metrics.horizontalAdvance(label);
        const double labelX = at + 3 + labelWidth <= area.right() ? at + 3 : at - 3 - labelWidth;
        const double labelY = area.top() + metrics.ascent() + 2 + line * static_cast<double>(i % 4);
        painter.fillRect(QRectF(labelX - 1, labelY - metrics.ascent(), labelWidth + 2, line), c.background);
        painter.drawText(QPointF(labelX, labelY), label);
    }

    // The curves, over everything but the readout.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    for (std::size_t i = 0; i < report_.curves.size(); ++i) {
        const coil::PlotCurve& curve = report_.curves[i];
        const LogScale& y = curve.rightAxis ? right : left;
        QPainterPath path;
        bool started = false;
        for (const coil::PlotPoint& p : curve.points) {
            if (!(p.value > 0)) {
                started = false;
                continue;
            }
            const QPointF at(x(p.frequency), y(p.value));
            started ? path.lineTo(at) : path.moveTo(at);
            started = true;
        }
        painter.setPen(QPen(CurveColour(static_cast<int>(i)), 2, curve.dashed ? Qt::DashLine : Qt::SolidLine,
                            Qt::FlatCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The readout: a dotted line at the pointer, its text above the plot.
    if (pointerX_ >= 0 && !readout_.isEmpty()) {
        painter.setPen(QPen(c.text, 1, Qt::DotLine));
        painter.drawLine(QPointF(pointerX_, area.top()), QPointF(pointerX_, area.bottom()));
        painter.setPen(c.text);
        painter.drawText(QPointF(area.left(), 4 + line + metrics.ascent()),
                         metrics.elidedText(readout_, Qt::ElideRight, static_cast<int>(width() - area.left() - 4)));
    }
}

}  // namespace forms
