// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/WoundProgress.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace coil {

WoundProgress::WoundProgress(std::int64_t units, CoilSearchPairsDone pairsDone)
    : units_(std::max<std::int64_t>(units, 0)), pairsDone_(std::move(pairsDone)) {}

void WoundProgress::At(double done, double ahead) {
    if (!(done > 0) || !(ahead >= 0) || !std::isfinite(done + ahead)) {
        return;  // nothing measured yet, or nothing to reckon by
    }
    // Short of the whole until Finish: the last unit says the run is done.
    const double share = done / (done + ahead);
    ReportUpTo(std::min(units_ - 1, static_cast<std::int64_t>(std::floor(share * static_cast<double>(units_)))));
}

void WoundProgress::Finish() { ReportUpTo(units_); }

void WoundProgress::ReportUpTo(std::int64_t units) {
    if (units > reported_) {
        if (pairsDone_) {
            pairsDone_(units - reported_);
        }
        reported_ = units;
    }
}

}  // namespace coil
