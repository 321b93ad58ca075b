// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Says when a long computation on the window's thread should let pending
// events run: at most once per interval. Asked after every small piece of
// work, it reads the clock only every so many calls, as many as take about
// a tenth of a millisecond, so that cheap work pays almost nothing for it and
// slow work is still looked at after every piece.

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace forms {

class EventPacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kInterval = std::chrono::milliseconds(4);  // well inside one frame
    static constexpr Clock::duration kReadEvery = std::chrono::microseconds(100);
    static constexpr std::int32_t kMaxStride = 1024;

    bool Due() {
        if (--untilRead_ > 0) {
            return false;
        }
        const Clock::time_point now = Clock::now();
        stride_ = now - lastRead_ < kReadEvery ? std::min(stride_ * 2, kMaxStride) : std::max(stride_ / 2, 1);
        untilRead_ = stride_;
        lastRead_ = now;
        if (now - lastDue_ < kInterval) {
            return false;
        }
        lastDue_ = now;
        return true;
    }

private:
    Clock::time_point lastDue_ = Clock::now();
    Clock::time_point lastRead_ = lastDue_;
    std::int32_t stride_ = 1;
    std::int32_t untilRead_ = 1;
};

}  // namespace forms
