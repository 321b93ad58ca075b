// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace cli {

// A progress line on a terminal, for a search that has run longer than a
// second; cleared again when the search ends.
class ProgressLine {
public:
    ProgressLine(std::FILE* err, bool enabled, double pairs) : err_(err), enabled_(enabled), pairs_(pairs) {}
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() {
        if (shown_) {
            std::fputs("\r\033[K", err_);
            std::fflush(err_);
        }
    }

    void PairsDone(std::int64_t pairs);

private:
    using Clock = std::chrono::steady_clock;
    std::FILE* err_;
    bool enabled_;
    double pairs_;
    std::int64_t done_ = 0;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastShown_ = start_;
};

}  // namespace cli
