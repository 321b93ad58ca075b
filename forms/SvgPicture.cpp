// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace forms {
namespace {

QPixmap Render(QSvgRenderer& renderer, QSize size, qreal devicePixelRatio) {
    QPixmap pixmap(QSize(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
                         static_cast<int>(std::ceil(size.height() * devicePixelRatio))));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace

QPixmap SvgPicture(const QString& path, qreal devicePixelRatio) {
    QSvgRenderer renderer(path);
    return Render(renderer, renderer.defaultSize(), devicePixelRatio);
}

QIcon SvgIcon(const QString& path) {
    QSvgRenderer renderer(path);
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(Render(renderer, QSize(side, side), 1));
    }
    return icon;
}

}  // namespace forms
