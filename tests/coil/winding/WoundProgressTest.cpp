// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/WoundProgress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The units follow the share of the work done, never go back when the work
// ahead is reckoned higher than before (they wait for the work to catch
// up), keep the last unit for the end, and ignore what cannot be a share.
TEST(WoundProgress, ReportsTheShareOfTheWorkAndHoldsBackWhereItFalls) {
    std::vector<std::int64_t> reports;
    coil::WoundProgress progress(1000, [&](std::int64_t units) { reports.push_back(units); });
    progress.At(0, 10);   // nothing done yet
    progress.At(25, 75);  // a quarter
    progress.At(30, 170);  // the work ahead grew: 15 %, held at 25 %
    progress.At(100, 100);  // half
    progress.At(1, std::numeric_limits<double>::quiet_NaN());
    progress.At(1, -1);
    progress.At(1e9, 0);  // all done but the end: one unit kept back
    EXPECT_EQ(reports, (std::vector<std::int64_t>{250, 250, 499}));
    progress.Finish();
    progress.Finish();
    EXPECT_EQ(reports.back(), 1);
    EXPECT_EQ(progress.Reported(), 1000);
}

}  // namespace
