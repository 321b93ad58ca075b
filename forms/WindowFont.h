// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows' font: a sans-serif face with Arial's metrics, whose text
// fits the pixel-placed controls, at a character height in pixels.

#include <QFont>
#include <QString>

namespace forms {

inline constexpr int kWindowFontPixels = 13;

inline QFont WindowFont(int pixels = kWindowFontPixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace forms
