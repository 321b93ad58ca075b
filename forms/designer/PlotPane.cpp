// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/designer/PlotPane.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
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

// Where everything goes at the pane's size: the legend on top, the markers'
// labels in rows above the plot (clear of the curves and of each other, a
// marker's line running up to its label past none), the ratio's axis on the
// left, Q's and L's on the right side by side, the frequency's under the
// plot, and the range note wrapped under it.
PlotPane::Layout PlotPane::Lay() const {
    Layout lay;
    const QFontMetrics metrics(font());
    const double line = metrics.height();
    const double numbers = metrics.horizontalAdvance(QStringLiteral("0.005")) + 6;
    const double left = 8 + line + numbers;
    const double right = numbers + line + 8 + numbers + line + 8;
    const double plotWidth = std::max(1.0, width() - left - right);

    // The markers' labels, in rows from the top, each where it fits.
    const LogScale x{AxisLow(), AxisHigh(), left, left + plotWidth};
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < report_.markers.size(); ++i) {
        if (report_.markers[i].frequency >= AxisLow() && report_.markers[i].frequency <= AxisHigh()) {
            order.push_back(i);
        }
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return report_.markers[a].frequency < report_.markers[b].frequency; });
    // Rows counted up from the plot: a marker's line runs up through the
    // rows under its label, so a label may stand on another marker's line
    // only where that line ends at or below the label's row. Each label
    // takes, of the places that keep to this (its line's right or left, in
    // the rows so far or a new one), the lowest that covers no line still to
    // be placed, else the lowest; a line it covers is then kept to rows up
    // to its. Where no place keeps to it, a row of its own on top.
    std::vector<double> lines;
    for (const std::size_t i : order) {
        lines.push_back(std::floor(x(report_.markers[i].frequency)) + 0.5);
    }
    std::vector<int> highest(order.size(), std::numeric_limits<int>::max());
    std::vector<int> rowOf(order.size(), -1);
    int rows = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        const double at = lines[k];
        const double w = metrics.horizontalAdvance(Text(report_.markers[i].label));
        // Beside its line, on the side where it fits in the pane (pushed in
        // from the edge only where it fits on neither).
        std::vector<QRectF> sides;
        if (at + 3 + w <= width() - 4) {
            sides.emplace_back(at + 3, 0, w, line);
        }
        if (at - 3 - w >= 4) {
            sides.emplace_back(at - 3 - w, 0, w, line);
        }
        if (sides.empty()) {
            sides.emplace_back(std::max(4.0, width() - 4 - w), 0, w, line);
        }
        const auto covers = [&](const QRectF& r, std::size_t m) {
            return m != k && r.left() - 2 <= lines[m] && lines[m] <= r.right() + 2;
        };
        int bestRow = -1, bestScore = std::numeric_limits<int>::max();
        QRectF best;
        for (int row = 0; row <= rows && row <= highest[k]; ++row) {
            for (const QRectF& wanted : sides) {
                bool fits = true, coversUnplaced = false;
                for (std::size_t m = 0; m < order.size() && fits; ++m) {
                    if (covers(wanted, m)) {
                        fits = rowOf[m] < 0 || rowOf[m] <= row;
                        coversUnplaced = coversUnplaced || rowOf[m] < 0;
                    }
                }
                for (const MarkerLabel& placed : lay.labels) {
                    const bool sameRow = placed.row == row && placed.rect.left() < wanted.right() + 8 &&
                                         wanted.left() < placed.rect.right() + 8;
                    const bool crossingIt =
                        placed.row < row && placed.rect.left() - 2 <= at && at <= placed.rect.right() + 2;
                    fits = fits && !sameRow && !crossingIt;
                }
                const int score = (coversUnplaced ? 1000 : 0) + row;
                if (fits && score < bestScore) {
                    bestScore = score;
                    bestRow = row;
                    best = wanted;
                }
            }
        }
        if (bestRow < 0) {
            bestRow = rows;
            best = sides.front();
        }
        for (std::size_t m = 0; m < order.size(); ++m) {
            if (rowOf[m] < 0 && covers(best, m)) {
                highest[m] = std::min(highest[m], bestRow);
            }
        }
        rowOf[k] = bestRow;
        rows = std::max(rows, bestRow + 1);
        lay.labels.push_back({i, bestRow, at, best});
    }
    const double band = 4 + line + 4;  // the legend
    for (MarkerLabel& label : lay.labels) {
        label.rect.moveTop(band + (rows - 1 - label.row) * line);
    }
    const double top = band + rows * line + 6;

    // The note wrapped at the pane's width, all of it shown.
    const QString note = Text(report_.rangeNote);
    const double noteHeight =
        note.isEmpty() ? 0
                       : metrics.boundingRect(QRect(0, 0, std::max(1, width() - 8), 100000), Qt::TextWordWrap, note)
                             .height();
    const double bottom = height() - (2 * line + 10 + noteHeight + 4);
    lay.area = QRectF(QPointF(left, top), QPointF(left + plotWidth, std::max(bottom, top + 1)));
    lay.note = QRectF(4, lay.area.bottom() + 2 * line + 8, width() - 8, noteHeight);
    lay.qualityAxis = lay.area.right();
    lay.inductanceAxis = lay.area.right() + numbers + line + 8;
    lay.numbers = numbers;
    return lay;
}

QRectF PlotPane::PlotArea() const { return Lay().area; }

std::vector<QRectF> PlotPane::MarkerLabelRects() const {
    std::vector<QRectF> rects(report_.markers.size());
    for (const MarkerLabel& label : Lay().labels) {
        rects[label.marker] = label.rect;
    }
    return rects;
}

QRectF PlotPane::NoteRect() const { return Lay().note; }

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

namespace {

// Ticks of a linear axis from 0 to high, 1, 2 or 5 times a power of ten
// apart, at most six.
std::vector<double> LinearTicks(double high) {
    const double raw = high / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    }
    // Up to the first tick at or above high, so that the top is a tick.
    std::vector<double> ticks{0};
    for (int k = 1; ticks.back() < high; ++k) {
        ticks.push_back(k * step);
    }
    return ticks;
}

}  // namespace

void PlotPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Colours& c = Dark() ? kDark : kLight;
    painter.fillRect(rect(), c.background);
    const QFontMetrics metrics(font());
    const double line = metrics.height();
    const Layout lay = Lay();
    const QRectF area = lay.area;
    const bool any = std::any_of(report_.curves.begin(), report_.curves.end(),
                                 [](const coil::PlotCurve& curve) { return curve.points.size() >= 2; });
    if (!any) {
        // Nothing to plot: no empty frame, only what will be here or why not.
        painter.setPen(c.text);
        const QString why = report_.rangeNote.empty()
                                ? QStringLiteral("After a search: the coil to wind's R_ac/R_dc, Q and L against "
                                                 "frequency, from 20 Hz to near its self-resonance.")
                                : Text(report_.rangeNote);
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, why);
        return;
    }
    const LogScale x{AxisLow(), AxisHigh(), area.left(), area.right()};

    // The axes' ranges: R_ac/R_dc from 1; Q over its positive values; L
    // from 0 past its largest.
    double ratioHigh = 2, qLow = 0, qHigh = 0, lHigh = 0;
    for (const coil::PlotCurve& curve : report_.curves) {
        for (const coil::PlotPoint& p : curve.points) {
            switch (curve.axis) {
                case coil::PlotAxis::kRatio:
                    ratioHigh = std::max(ratioHigh, p.value * 1.1);
                    break;
                case coil::PlotAxis::kQuality:
                    if (p.value > 0) {
                        qLow = qLow > 0 ? std::min(qLow, p.value) : p.value;
                        qHigh = std::max(qHigh, p.value);
                    }
                    break;
                case coil::PlotAxis::kInductance:
                    lHigh = std::max(lHigh, p.value);
                    break;
            }
        }
    }
    if (qHigh <= 0) {
        qLow = 1;
        qHigh = 10;
    }
    qLow /= 1.5;
    qHigh *= 1.5;
    const std::vector<double> lTicks = LinearTicks(lHigh > 0 ? lHigh * 1.1 : 1);
    const double lTop = lTicks.back() > 0 ? lTicks.back() : 1;
    const LogScale ratio{1, ratioHigh, area.bottom(), area.top()};
    const LogScale quality{qLow, qHigh, area.bottom(), area.top()};
    const auto inductance = [&](double v) { return area.bottom() + v / lTop * (area.top() - area.bottom()); };

    // Grid, frame and ticks; each value axis's numbers and title in its
    // curve's colour.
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
    const auto colourOf = [&](coil::PlotAxis axis) {
        for (std::size_t i = 0; i < report_.curves.size(); ++i) {
            if (report_.curves[i].axis == axis) {
                return CurveColour(static_cast<int>(i));
            }
        }
        return c.text;
    };
    painter.setPen(colourOf(coil::PlotAxis::kRatio));
    for (const double r : Ticks(1, ratioHigh, std::log10(ratioHigh) >= 2.5)) {
        const QString label = Number(r);
        painter.drawText(QPointF(area.left() - 4 - metrics.horizontalAdvance(label), ratio(r) + metrics.ascent() / 2.0),
                         label);
    }
    painter.setPen(colourOf(coil::PlotAxis::kQuality));
    for (const double v : Ticks(qLow, qHigh, std::log10(qHigh / qLow) >= 2.5)) {
        painter.drawText(QPointF(lay.qualityAxis + 4, quality(v) + metrics.ascent() / 2.0), Number(v));
    }
    painter.setPen(colourOf(coil::PlotAxis::kInductance));
    painter.drawLine(QPointF(lay.inductanceAxis, area.top()), QPointF(lay.inductanceAxis, area.bottom()));
    for (const double v : lTicks) {
        const double y = inductance(v);
        painter.drawLine(QPointF(lay.inductanceAxis, y), QPointF(lay.inductanceAxis + 3, y));
        painter.drawText(QPointF(lay.inductanceAxis + 5, y + metrics.ascent() / 2.0), Number(v));
    }

    // Axis titles: the frequency's under its labels, the others up the sides.
    painter.setPen(c.text);
    const QString frequencyTitle = Text(report_.frequencyTitle);
    painter.drawText(QPointF(area.center().x() - metrics.horizontalAdvance(frequencyTitle) / 2.0,
                             area.bottom() + line + metrics.ascent() + 4),
                     frequencyTitle);
    const auto sideTitle = [&](const QString& title, double at, double angle, const QColor& colour) {
        painter.save();
        painter.setPen(colour);
        painter.translate(at, area.center().y());
        painter.rotate(angle);
        painter.drawText(QPointF(-metrics.horizontalAdvance(title) / 2.0, 0), title);
        painter.restore();
    };
    sideTitle(Text(report_.ratioTitle), 4 + metrics.ascent(), -90, colourOf(coil::PlotAxis::kRatio));
    sideTitle(Text(report_.qualityTitle), lay.qualityAxis + lay.numbers + 2, 90, colourOf(coil::PlotAxis::kQuality));
    sideTitle(Text(report_.inductanceTitle), lay.inductanceAxis + lay.numbers + 4, 90,
              colourOf(coil::PlotAxis::kInductance));
    // Why the curves end, under the frequency's title, whole.
    painter.drawText(lay.note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Text(report_.rangeNote));

    // The legend: each curve's line and name, in its colour.
    double legendX = area.left();
    for (std::size_t i = 0; i < report_.curves.size(); ++i) {
        const coil::PlotCurve& curve = report_.curves[i];
        const QColor colour = CurveColour(static_cast<int>(i));
        const double y = 4 + line / 2.0;
        painter.setPen(QPen(colour, 2, curve.dashed ? Qt::DashLine : Qt::SolidLine));
        painter.drawLine(QPointF(legendX, y), QPointF(legendX + 24, y));
        const QString name = Text(curve.name) + (curve.axis == coil::PlotAxis::kRatio ? QStringLiteral(" (left)")
                                                 : curve.axis == coil::PlotAxis::kQuality
                                                     ? QStringLiteral(" (right)")
                                                     : QStringLiteral(" (far right)"));
        painter.drawText(QPointF(legendX + 28, 4 + metrics.ascent()), name);
        legendX += 28 + metrics.horizontalAdvance(name) + 16;
    }

    // The markers: crisp vertical lines up to their labels above the plot.
    painter.setPen(QPen(c.marker, 1));
    for (const MarkerLabel& label : lay.labels) {
        painter.drawLine(QPointF(label.x, label.rect.center().y()), QPointF(label.x, area.bottom()));
        painter.drawText(QPointF(label.rect.left(), label.rect.top() + metrics.ascent()),
                         Text(report_.markers[label.marker].label));
    }

    // The curves, over everything but the readout.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    for (std::size_t i = 0; i < report_.curves.size(); ++i) {
        const coil::PlotCurve& curve = report_.curves[i];
        const auto y = [&](double v) {
            switch (curve.axis) {
                case coil::PlotAxis::kQuality:
                    return quality(v);
                case coil::PlotAxis::kInductance:
                    return inductance(v);
                case coil::PlotAxis::kRatio:
                    break;
            }
            return ratio(v);
        };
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

    // The readout: a dotted line at the pointer, its text in a box at the
    // plot's top.
    if (pointerX_ >= 0 && !readout_.isEmpty()) {
        painter.setPen(QPen(c.text, 1, Qt::DotLine));
        painter.drawLine(QPointF(pointerX_, area.top()), QPointF(pointerX_, area.bottom()));
        const QString shown = metrics.elidedText(readout_, Qt::ElideRight, static_cast<int>(area.width() - 8));
        const QRectF box(area.left() + 1, area.top() + 1, metrics.horizontalAdvance(shown) + 8, line + 4);
        painter.fillRect(box, c.background);
        painter.setPen(c.text);
        painter.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
}

}  // namespace forms
