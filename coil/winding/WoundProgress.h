// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The progress of a search that weighs its candidates. Its units are fixed
// when the run starts (the faces show them against their total), but how
// long the weighing takes beside the scans of the grid is known only as the
// run measures it. So the units go out as the share of the run's work done,
// against the work done and the work each stage still reckons ahead from
// what it has measured; read at the pace so far, the time left then follows
// the work the run still has. A share reckoned lower than one already
// reported holds the units back until the work catches up.

#include <cstdint>

#include "coil/formulas/OptimalCoil.h"

namespace coil {

class WoundProgress {
public:
    WoundProgress(std::int64_t units, CoilSearchPairsDone pairsDone);

    // `done` steps of work so far and `ahead` still reckoned (both ≥ 0).
    void At(double done, double ahead);
    // The run is done: every unit reported.
    void Finish();

    std::int64_t Reported() const { return reported_; }

private:
    void ReportUpTo(std::int64_t units);

    std::int64_t units_;
    std::int64_t reported_ = 0;
    CoilSearchPairsDone pairsDone_;
};

}  // namespace coil
