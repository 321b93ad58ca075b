// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "coil/arithmetic/NumberText.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/text/SearchReport.h"

namespace {

// A quick search for one wire, with its coil to wind.
coil::SearchRecord Searched(double d, double L_target, char32_t separator) {
    coil::CoilSearchInput in;
    in.N_max = 400, in.D0_min = 10, in.D0_max = 40, in.D0_step = 2, in.a_min = 5, in.a_max = 40, in.a_step = 5;
    in.d = d, in.p = d, in.L_target = L_target;
    coil::CoilSearchStats stats;
    const auto found = coil::FindOptimalCoil(in, [] {}, &stats);
    coil::SearchRecord record = coil::RecordSearch(in, coil::ShortestText(d), found, stats, separator);
    if (found) {
        coil::RecordWoundSearch(record, coil::WindingStyle::Layered);
    }
    return record;
}

// The separator changes the numbers and nothing else: the wires keep their
// names, the texts their words.
TEST(SearchTableLines, TheSeparatorChangesOnlyTheNumbers) {
    const auto rows = [](char32_t separator) {
        return std::vector<coil::SearchRecord>{Searched(0.8, 0.2, separator), Searched(1.0, 0.2, separator),
                                               Searched(0.5, 50, separator)};
    };
    const std::vector<std::string> point = coil::SearchTableLines(rows(U'.'), U'.');
    const std::vector<std::string> comma = coil::SearchTableLines(rows(U','), U',');
    ASSERT_EQ(point.size(), 6U) << "a header, three rows, the lightest, and why 0.5 found none";
    EXPECT_EQ(point[4].rfind("lightest: 0.8, ", 0), 0U) << point[4];
    EXPECT_EQ(point[3], "   0.500  no coil");
    EXPECT_EQ(point[5].rfind("0.5: No coil: none of the grid reaches L = 50 mH", 0), 0U) << point[5];
    for (std::size_t i = 0; i < point.size(); ++i) {
        std::string expected = point[i];
        if (i >= 1 && i <= 3) {
            std::replace(expected.begin(), expected.end(), '.', ',');
        } else if (i == 4) {
            std::replace(expected.begin() + static_cast<std::ptrdiff_t>(expected.find(", ")), expected.end(), '.', ',');
        }
        EXPECT_EQ(comma[i], expected);
    }
}

// One wire's report: the log's ten lines first; no coil, the reason alone.
TEST(SearchReportLines, TheLogsLinesThenWhatToWind) {
    const std::vector<std::string> found = coil::SearchReportLines(Searched(0.8, 0.2, U'.'), U'.');
    ASSERT_GT(found.size(), 10U);
    EXPECT_EQ(found.front().rfind("N = ", 0), 0U) << found.front();
    EXPECT_TRUE(std::any_of(found.begin() + 10, found.end(),
                            [](const std::string& line) { return line.rfind("coil to wind, layered: ", 0) == 0; }));
    const std::vector<std::string> none = coil::SearchReportLines(Searched(0.8, 50, U'.'), U'.');
    ASSERT_EQ(none.size(), 1U);
    EXPECT_EQ(none.front().back(), '.');
}

}  // namespace
