// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressLine.h"

#include <cmath>

namespace cli {

void ProgressLine::PairsDone(std::int64_t pairs) {
    done_ += pairs;
    if (!enabled_) {
        return;
    }
    const auto now = Clock::now();
    if (now - start_ < std::chrono::seconds(1) || now - lastShown_ < std::chrono::milliseconds(100)) {
        return;
    }
    lastShown_ = now;
    shown_ = true;
    std::fprintf(err_, "\rsearching: %3.0f%% of %.0f pairs", std::fmin(100.0, 100.0 * static_cast<double>(done_) / pairs_), pairs_);
    std::fflush(err_);
}

}  // namespace cli
