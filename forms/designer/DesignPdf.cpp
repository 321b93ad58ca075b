// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/designer/DesignPdf.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QStyle>

#include <algorithm>

#include "forms/ResultsPdf.h"
#include "forms/designer/PlotPane.h"

namespace forms {
namespace {

constexpr char kWhyNot[] = "why not";

// The plot as printed, in the pane's own pixels: the same size from any window.
constexpr int kPlotWidth = 760, kPlotHeight = 420;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::vector<QStringList> PrintedTableBlocks(const coil::DesignTable& table, int picked, int width) {
    // The cells by column, the marks first, without "why not".
    std::vector<std::vector<QString>> columns;
    columns.push_back({QString()});
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const bool isPicked = static_cast<int>(r) == picked && !table.rows[r].chosen;
        columns.front().push_back(table.rows[r].chosen ? QStringLiteral("chosen")
                                  : isPicked           ? QStringLiteral("picked")
                                                       : QString());
    }
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        if (table.header[c] == kWhyNot) {
            continue;
        }
        std::vector<QString> column{Text(table.header[c])};
        for (const coil::DesignTableRow& row : table.rows) {
            column.push_back(c < row.cells.size() ? Text(row.cells[c]) : QString());
        }
        columns.push_back(std::move(column));
    }
    std::vector<int> widths;
    for (const auto& column : columns) {
        int w = 0;
        for (const QString& cell : column) {
            w = std::max(w, static_cast<int>(cell.size()));
        }
        widths.push_back(w + 2);
    }
    // Blocks of columns, each led by the marks and the wire.
    const std::size_t lead = std::min<std::size_t>(2, columns.size());
    int leadWidth = 0;
    for (std::size_t c = 0; c < lead; ++c) {
        leadWidth += widths[c];
    }
    std::vector<QStringList> blocks;
    for (std::size_t c = lead; c < columns.size() || blocks.empty();) {
        std::vector<std::size_t> shown;
        for (std::size_t k = 0; k < lead; ++k) {
            shown.push_back(k);
        }
        int used = leadWidth;
        while (c < columns.size() && (used + widths[c] <= width || shown.size() == lead)) {
            used += widths[c];
            shown.push_back(c++);
        }
        QStringList lines;
        for (std::size_t r = 0; r < columns.front().size(); ++r) {
            QString line;
            for (const std::size_t k : shown) {
                line += columns[k][r].leftJustified(widths[k]);
            }
            lines << line.trimmed();
        }
        blocks.push_back(lines);
        if (columns.size() <= lead) {
            break;
        }
    }
    return blocks;
}

bool WriteDesignPdf(QIODevice& device, const DesignPrintout& out) {
    QPdfWriter writer(&device);
    QPainter painter;
    if (!BeginA4Pdf(writer, painter, out.title)) {
        return false;
    }
    const QRectF page = painter.viewport();
    const qreal point = writer.resolution() / 72.0;
    qreal y = 0;
    const auto font = [&](const char* family, qreal points, bool bold = false) {
        QFont f(QString::fromLatin1(family));
        f.setPixelSize(static_cast<int>(points * point));
        f.setBold(bold);
        return f;
    };
    // Room for `height` on this page, or a new page.
    const auto room = [&](qreal height) {
        if (y > 0 && y + height > page.height()) {
            writer.newPage();
            y = 0;
        }
    };
    // Wrapped text across `width` from x, with its lines after the first
    // indented by `hang`; returns its height.
    const auto paragraph = [&](const QString& text, const QFont& f, qreal x, qreal width, qreal hang, qreal top,
                               bool draw) {
        const QFontMetricsF metrics(f, &writer);
        painter.setFont(f);
        qreal at = top;
        QString rest = text;
        bool first = true;
        while (!rest.isEmpty()) {
            const qreal w = width - (first ? 0 : hang);
            int fit = static_cast<int>(rest.size());
            while (fit > 1 && metrics.horizontalAdvance(rest.left(fit)) > w) {
                const int space = static_cast<int>(rest.lastIndexOf(QLatin1Char(' '), fit - 1));
                fit = space > 0 ? space : fit - 1;
            }
            if (draw) {
                painter.drawText(QPointF(x + (first ? 0 : hang), at + metrics.ascent()), rest.left(fit));
            }
            at += metrics.height();
            rest = rest.mid(fit).trimmed();
            first = false;
        }
        return at - top;
    };

    // The title and what was asked.
    const QFont heading = font("Liberation Sans", 14, true);
    painter.setFont(heading);
    painter.drawText(QPointF(0, QFontMetricsF(heading, &writer).ascent()), out.title);
    y += QFontMetricsF(heading, &writer).height() + 2 * point;
    const QFont small = font("Liberation Sans", 8);
    const QFont smallBold = font("Liberation Sans", 8, true);
    y += paragraph(QStringLiteral("Asked: ") + out.asked.join(QStringLiteral("; ")), small, 0, page.width(),
                   8 * point, y, true);
    y += 4 * point;

    // The table, its type as large as fits, down to 5 pt, then in blocks.
    qreal size = 7;
    std::vector<QStringList> blocks;
    for (;; size -= 0.5) {
        const QFontMetricsF mono(font("Liberation Mono", size), &writer);
        const int chars = static_cast<int>(page.width() / mono.horizontalAdvance(QLatin1Char('0')));
        blocks = PrintedTableBlocks(out.table, out.picked, chars);
        if (blocks.size() == 1 || size <= 5) {
            break;
        }
    }
    const QFont mono = font("Liberation Mono", size);
    const QFontMetricsF monoMetrics(mono, &writer);
    for (const QStringList& block : blocks) {
        room(monoMetrics.height() * static_cast<qreal>(block.size()));
        painter.setFont(mono);
        for (const QString& line : block) {
            painter.drawText(QPointF(0, y + monoMetrics.ascent()), line);
            y += monoMetrics.height();
        }
        y += monoMetrics.height() / 2;
    }
    // Why a wire has no coil to wind, under the table.
    const auto why = std::find(out.table.header.begin(), out.table.header.end(), kWhyNot);
    if (why != out.table.header.end()) {
        const auto column = static_cast<std::size_t>(why - out.table.header.begin());
        for (const coil::DesignTableRow& row : out.table.rows) {
            if (column < row.cells.size() && !row.cells[column].empty()) {
                const QString note = Text(row.cells.front()) + ": " + Text(row.cells[column]);
                room(paragraph(note, small, 0, page.width(), 8 * point, y, false));
                y += paragraph(note, small, 0, page.width(), 8 * point, y, true);
            }
        }
    }
    y += 4 * point;

    // The card in two columns, each group kept whole, values beside units.
    const qreal gap = 8 * point;
    const qreal columnWidth = (page.width() - gap) / 2;
    const QFontMetricsF smallMetrics(small, &writer);
    const auto groupHeight = [&](const coil::CardGroup& group, bool draw, qreal x, qreal top) {
        qreal at = top;
        if (draw) {
            painter.setFont(smallBold);
            painter.drawText(QPointF(x, at + smallMetrics.ascent()), Text(group.title));
        }
        at += smallMetrics.height();
        for (const coil::CardLine& line : group.lines) {
            const QString text = Text(line.label) + ": " + Text(line.value) + (line.unit.empty() ? "" : " " + Text(line.unit));
            at += paragraph(text, small, x + 4 * point, columnWidth - 4 * point, 8 * point, at, draw);
        }
        return at - top + smallMetrics.height() / 2;
    };
    // Each group's height, measured once; the first column takes the groups
    // whose middles fall in the first half, at least one.
    std::vector<qreal> heights;
    qreal total = 0;
    for (const coil::CardGroup& group : out.card) {
        heights.push_back(groupHeight(group, false, 0, 0));
        total += heights.back();
    }
    std::size_t split = 0;
    for (qreal left = 0; split < heights.size() && left + heights[split] / 2 <= total / 2; ++split) {
        left += heights[split];
    }
    split = std::max<std::size_t>(split, std::min<std::size_t>(1, heights.size()));
    qreal leftHeight = 0;
    for (std::size_t g = 0; g < split; ++g) {
        leftHeight += heights[g];
    }
    room(std::max(leftHeight, total - leftHeight));
    qreal leftY = y, rightY = y;
    for (std::size_t g = 0; g < out.card.size(); ++g) {
        if (g < split) {
            leftY += groupHeight(out.card[g], true, 0, leftY);
        } else {
            rightY += groupHeight(out.card[g], true, columnWidth + gap, rightY);
        }
    }
    y = std::max(leftY, rightY) + 4 * point;

    // The plot, drawn by the pane at one size and scaled to the page's width,
    // on paper's white.
    const bool curves = std::any_of(out.plot.curves.begin(), out.plot.curves.end(),
                                    [](const coil::PlotCurve& c) { return c.points.size() >= 2; });
    if (curves) {
        PlotPane plot;
        plot.setPalette(QApplication::style()->standardPalette());
        QFont plotFont(QStringLiteral("Liberation Sans"));
        plotFont.setPixelSize(13);
        plot.setFont(plotFont);
        plot.SetDecimalSeparator(out.separator);
        plot.SetReport(out.plot);
        plot.resize(kPlotWidth, kPlotHeight);
        const qreal scale = page.width() / kPlotWidth;
        room(kPlotHeight * scale);
        painter.save();
        painter.translate(0, y);
        painter.scale(scale, scale);
        plot.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.restore();
        y += kPlotHeight * scale;
    }
    return painter.end();
}

}  // namespace forms
