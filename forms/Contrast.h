// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text colours that stay legible on a background the window fixes (the
// diagram panel, the silver result panel), whatever the desktop's palette.
// Contrast as the Web Content Accessibility Guidelines 2.1 define it
// (W3C, WCAG 2.1, "contrast ratio" and "relative luminance"): (L1 + 0.05)
// / (L2 + 0.05) of the two colours' relative luminances, 4.5:1 being the
// least for normal text (success criterion 1.4.3).

#include <QColor>

#include <algorithm>
#include <cmath>

namespace forms {

inline constexpr double kLeastTextContrast = 4.5;

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double RelativeLuminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

inline double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The palette's own text colour where it reads well on the background,
// otherwise black or white, whichever contrasts more. One of the two always
// reaches 4.5:1: they tie at a luminance of about 0.18, at 4.58:1.
inline QColor TextColorOn(const QColor& background, const QColor& preferred) {
    if (ContrastRatio(preferred, background) >= kLeastTextContrast) {
        return preferred;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

}  // namespace forms
