// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/ResultsPdf.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <algorithm>

namespace forms {

bool BeginA4Pdf(QPdfWriter& writer, QPainter& painter, const QString& title) {
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Helvane"));
    return painter.begin(&writer);
}

bool WriteResultsPdf(QIODevice& device, const QString& title, const QStringList& legend, const QStringList& lines) {
    QPdfWriter writer(&device);
    QPainter painter;
    if (!BeginA4Pdf(writer, painter, title)) {
        return false;
    }
    const QRectF page = painter.viewport();
    const qreal pointsToPixels = writer.resolution() / 72.0;

    // The title, then the diagram a fifth of the page wide, as the window
    // shows it beside its pages.
    QFont heading(QStringLiteral("Liberation Sans"));
    heading.setPixelSize(static_cast<int>(14 * pointsToPixels));
    painter.setFont(heading);
    qreal y = QFontMetricsF(heading, &writer).ascent();
    painter.drawText(QPointF(0, y), title);
    y += QFontMetricsF(heading, &writer).descent() + 6 * pointsToPixels;
    QSvgRenderer diagram(QStringLiteral(":/helvane/coil-diagram.svg"));
    if (diagram.isValid()) {
        const QSizeF natural = diagram.defaultSize();
        const qreal width = page.width() / 5;
        const QRectF placed(0, y, width, width * natural.height() / natural.width());
        diagram.render(&painter, placed);
        QFont legendFont(QStringLiteral("Liberation Sans"));
        legendFont.setPixelSize(static_cast<int>(10 * pointsToPixels));
        painter.setFont(legendFont);
        const QFontMetricsF legendMetrics(legendFont, &writer);
        qreal legendY = y;
        for (const QString& line : legend) {
            painter.drawText(QPointF(width + 10 * pointsToPixels, legendY + legendMetrics.ascent()), line);
            legendY += legendMetrics.height() * 1.4;
        }
        y = std::max(placed.bottom(), legendY) + 8 * pointsToPixels;
    }

    QFont text(QStringLiteral("Liberation Mono"));
    text.setPixelSize(static_cast<int>(8 * pointsToPixels));
    painter.setFont(text);
    const QFontMetricsF metrics(text, &writer);
    for (const QString& line : lines) {
        if (y + metrics.height() > page.height()) {
            writer.newPage();
            y = 0;
        }
        painter.drawText(QPointF(0, y + metrics.ascent()), line);
        y += metrics.height();
    }
    return painter.end();
}

}  // namespace forms
