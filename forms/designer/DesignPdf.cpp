// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/designer/DesignPdf.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>

#include "forms/ResultsPdf.h"

namespace forms {

bool WriteDesignPdf(QIODevice& device, const QString& title, const QStringList& card, QWidget* plot,
                    const QStringList& table) {
    QPdfWriter writer(&device);
    QPainter painter;
    if (!BeginA4Pdf(writer, painter, title)) {
        return false;
    }
    const QRectF page = painter.viewport();
    const qreal point = writer.resolution() / 72.0;
    qreal y = 0;
    const auto lines = [&](const QStringList& text, const QFont& font) {
        painter.setFont(font);
        const QFontMetricsF metrics(font, &writer);
        for (const QString& line : text) {
            if (y + metrics.height() > page.height()) {
                writer.newPage();
                y = 0;
            }
            painter.drawText(QPointF(0, y + metrics.ascent()), line);
            y += metrics.height();
        }
        y += metrics.height();
    };
    QFont heading(QStringLiteral("Liberation Sans"));
    heading.setPixelSize(static_cast<int>(14 * point));
    lines({title}, heading);
    QFont body(QStringLiteral("Liberation Sans"));
    body.setPixelSize(static_cast<int>(10 * point));
    lines(card, body);

    // The plot at the page's width, drawn by the widget itself.
    if (plot != nullptr && plot->width() > 0 && plot->height() > 0) {
        const qreal scale = page.width() / plot->width();
        const qreal height = plot->height() * scale;
        if (y + height > page.height()) {
            writer.newPage();
            y = 0;
        }
        painter.save();
        painter.translate(0, y);
        painter.scale(scale, scale);
        plot->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.restore();
        y += height + 8 * point;
    }
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setPixelSize(static_cast<int>(7 * point));
    lines(table, mono);
    return painter.end();
}

}  // namespace forms
