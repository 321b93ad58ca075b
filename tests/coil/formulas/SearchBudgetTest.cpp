// SPDX-License-Identifier: GPL-3.0-or-later
// Every grid is answered or refused with bounded work: grids of 10^11 to
// 10^15 values on each axis, either counted (exact steps), refused before
// the walk from their sizes, or refused once the steps run out.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "coil/arithmetic/Error.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/formulas/SearchBudget.h"
#include "SearchOutcome.h"

namespace {

using coil::CoilSearchInput;

struct HugeGrid {
    const char* name;
    std::function<void(CoilSearchInput&)> change;
    const char* refusal;  // how the message begins; "" where a coil is found
};

class SearchBudget : public testing::TestWithParam<HugeGrid> {};

TEST_P(SearchBudget, AnswersOrRefusesWithBoundedWork) {
    CoilSearchInput in;
    GetParam().change(in);
    coil::CoilSearchStats stats;
    const SearchOutcome out = RunBatchedSearch(in, &stats);
    const std::string refusal = GetParam().refusal;
    if (refusal.empty()) {
        ASSERT_EQ(out.error, "");
        ASSERT_TRUE(out.coil);
        // The coil found is its pair's first N above the target.
        EXPECT_GT(out.coil->L, in.L_target);
        EXPECT_LE(coil::CalculateInductance(out.coil->N - in.N_step, out.coil->D0, in.d, out.coil->a), in.L_target);
        EXPECT_LT(stats.inductanceEvaluations, 10'000'000);
    } else {
        EXPECT_EQ(out.error.substr(0, refusal.size()), refusal) << out.error;
        EXPECT_FALSE(out.coil);
        // Judged from the sizes: refused before the first pair, or at the
        // step budget at the latest.
        EXPECT_LE(stats.inductanceEvaluations, coil::search::kSearchSteps);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, SearchBudget,
    testing::Values(
        HugeGrid{"D0_of_1e12_counted", [](auto& in) { in.D0_min = 1, in.D0_max = 1e12; }, ""},
        HugeGrid{"a_of_1e12_counted", [](auto& in) { in.a_max = 1e12; }, ""},
        HugeGrid{"N_of_1e12_indexed", [](auto& in) { in.N_min = 1, in.N_max = 1e12, in.L_target = 1e6; }, ""},
        HugeGrid{"N_of_1e15_indexed", [](auto& in) { in.N_min = 1, in.N_max = 1e15, in.L_target = 100; }, ""},
        HugeGrid{"D0_of_1e12_uncountable", [](auto& in) { in.D0_min = 1, in.D0_max = 1e9, in.D0_step = 0.001; },
                 "D0 has 999999999001 values, more than a search can take"},
        HugeGrid{"a_of_3e11_uncountable", [](auto& in) { in.a_step = 1e-9; },
                 "a has 295000000001 values"},
        HugeGrid{"N_of_1e16_uncountable", [](auto& in) { in.N_min = 1, in.N_max = 1e15, in.N_step = 0.1; },
                 "N has 9E15 values"},
        HugeGrid{"counted_axes_that_never_prune",
                 [](auto& in) { in.D0_min = 1, in.D0_max = 1e6, in.a_max = 1e6, in.LimitLength = 1e6; },
                 "The grid is too large: searching it takes more than 1000000000 steps; use a larger step or a "
                 "shorter range for D0"},
        HugeGrid{"more_pairs_than_64_bits_count",
                 [](auto& in) { in.D0_min = 1, in.D0_max = 1e12, in.a_max = 1e12; },
                 "D0 has 1000000000000 values, more than a search can take"}),
    [](const testing::TestParamInfo<HugeGrid>& info) { return info.param.name; });

// The window's search reports every pair: a grid beyond the budget in pairs
// is refused before the first, even where its rows could be counted.
TEST(SearchBudget, PairByPairSearchRefusesTooManyPairsUpFront) {
    CoilSearchInput in;
    in.D0_min = 1, in.D0_max = 1e12;
    const SearchOutcome out = RunSearch(coil::FindOptimalCoil, in);
    EXPECT_EQ(out.callbacks, 0);
    EXPECT_EQ(out.error,
              "D0 has 1000000000000 values, more than a search can take (1000000000 steps); use a larger step or a "
              "shorter range");
    // Within the budget the same grid is searched pair by pair.
    in.D0_max = 1000;
    EXPECT_EQ(RunSearch(coil::FindOptimalCoil, in).callbacks, 1000 * 296);
}

// The search by whole turns tries every whole N whatever N's step: its
// refusal says what shrinks it, and within a run that others shared, that
// the run is too large.
TEST(SearchBudget, TheWholeTurnsBudgetNamesWhatShrinksIt) {
    const CoilSearchInput in;
    const auto spend = [&](double left) {
        try {
            coil::search::StepBudget budget(in, left, coil::search::kWoundSearchSteps);
            // The turn sums' work so far, a tenth of the budget more each time.
            for (int i = 1; i <= 20; ++i) {
                budget.Visit(i * static_cast<std::int64_t>(left) / 10);
            }
        } catch (const coil::WorkRefused& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(spend(coil::search::kWoundSearchSteps),
              "The grid is too large: its search by whole turns takes more than 3000000000 steps; use a lower last "
              "N, or a larger step or a shorter range for D0 or a");
    EXPECT_EQ(spend(1000), "The run is too large: its searches together take more than 3000000000 steps; use fewer "
                           "wires, a larger step or a shorter range");
}

TEST(SearchBudget, CountsShowLargeNumbersShortly) {
    EXPECT_EQ(coil::search::CountText(999'999'999'001), "999999999001");
    EXPECT_EQ(coil::search::CountText(9.0072e15), "9E15");
    EXPECT_EQ(coil::search::CountText(2.96e17), "3E17");
    EXPECT_EQ(coil::search::CountText(9.96e20), "1E21");
}

}  // namespace
