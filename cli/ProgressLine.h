// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace cli {

// The progress of a run that has lasted more than a second, in the pairs
// its searches report, with the time left: on a terminal one line redrawn
// (cleared again when the run ends), elsewhere a line for every tenth of
// the run, so that a log or a pipe sees it too.
class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    ProgressLine(std::FILE* err, bool isTerminal, double pairs, Clock::time_point start = Clock::now())
        : err_(err), isTerminal_(isTerminal), pairs_(pairs), start_(start), lastShown_(start) {}
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() { Clear(); }

    // Clears the terminal's line, for output to follow; the next report
    // draws it again.
    void Clear() {
        if (shown_) {
            std::fputs("\r\033[K", err_);
            std::fflush(err_);
            shown_ = false;
        }
    }

    void PairsDone(std::int64_t pairs) { PairsDone(pairs, Clock::now()); }
    void PairsDone(std::int64_t pairs, Clock::time_point now);

private:
    std::FILE* err_;
    bool isTerminal_;
    double pairs_;
    double done_ = 0;
    bool shown_ = false;  // a terminal line to clear
    int tenthsShown_ = 0;
    Clock::time_point start_;
    Clock::time_point lastShown_;
};

}  // namespace cli
