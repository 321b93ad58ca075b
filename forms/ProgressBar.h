// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A progress bar with a 32-bit range that holds its position within it: a
// position beyond the maximum shows a full bar and reads back as the
// maximum. A maximum below the minimum is refused with "TProgressBar
// property out of range". Advance() only counts; Paint() shows the count,
// so that a search can step the bar once per pair and paint it now and then.

#include <QProgressBar>

#include <cstdint>

namespace forms {

class TProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TProgressBar(QWidget* parent = nullptr);

    void SetRange(std::int64_t minimum, std::int64_t maximum);
    void SetPosition(std::int64_t position);
    int Position() const { return position_; }

    // One more, held within the range; shown at the next Paint().
    void Advance() {
        if (position_ < maximum_) {
            ++position_;
        }
    }
    void Paint();

private:
    int position_ = 0;
    int maximum_ = 100;  // maximum(), at hand for Advance()
};

}  // namespace forms
