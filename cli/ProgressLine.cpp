// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressLine.h"

#include <cmath>
#include <string>

#include "coil/formulas/ProgressScale.h"
#include "coil/formulas/SearchBudget.h"

namespace cli {

void ProgressLine::PairsDone(std::int64_t pairs, Clock::time_point now) {
    done_ += static_cast<double>(pairs);
    if (now - start_ < std::chrono::seconds(1)) {
        return;
    }
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const std::string text = "searching " + coil::search::CountText(pairs_) +
                             " pairs: " + coil::ProgressText(done_, pairs_, elapsed);
    if (isTerminal_) {
        if (now - lastShown_ < std::chrono::milliseconds(100)) {
            return;
        }
        lastShown_ = now;
        shown_ = true;
        std::fprintf(err_, "\r\033[K%s", text.c_str());
    } else {
        const int tenths = static_cast<int>(std::floor(std::fmin(1.0, done_ / pairs_) * 10));
        if (tenths <= tenthsShown_) {
            return;
        }
        tenthsShown_ = tenths;
        std::fprintf(err_, "%s\n", text.c_str());
    }
    std::fflush(err_);
}

}  // namespace cli
