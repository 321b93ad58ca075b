// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/ProgressBar.h"

#include <algorithm>
#include <limits>

#include "coil/arithmetic/Error.h"

namespace forms {

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
}

void TProgressBar::SetRange(std::int64_t minimum, std::int64_t maximum) {
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    if (maximum < minimum || minimum < kLow || maximum > kHigh) {
        throw coil::Error("TProgressBar property out of range");
    }
    setRange(static_cast<int>(minimum), static_cast<int>(maximum));
    maximum_ = static_cast<int>(maximum);
    SetPosition(position_);
}

void TProgressBar::SetPosition(std::int64_t position) {
    position_ = static_cast<int>(std::clamp<std::int64_t>(position, minimum(), maximum()));
    Paint();
}

void TProgressBar::Paint() {
    if (value() != position_) {
        setValue(position_);
    }
}

}  // namespace forms
