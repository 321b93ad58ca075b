// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows' pictures, drawn from SVG resources at the screen's pixel
// ratio, so that they stay sharp at any display scale.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace forms {

// The picture at its natural size in device-independent pixels, drawn with
// devicePixelRatio device pixels to each; transparent where it draws nothing.
QPixmap SvgPicture(const QString& path, qreal devicePixelRatio);

// An icon with the picture drawn afresh at each size a desktop asks for.
QIcon SvgIcon(const QString& path);

}  // namespace forms
