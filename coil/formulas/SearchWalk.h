// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Part of the optimal search (OptimalCoil.cpp): the walk. The grid's pairs
// (D0, a) in order, each scanned over N up to its first coil above the
// target; the checks that make every axis's walk end; and what a pair's scan
// tells of the pairs after it, for the pruning (SearchPruning.h) to say.

#include <cstdint>
#include <optional>

#include "coil/arithmetic/CpuState.h"
#include "coil/arithmetic/FloatFaults.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/formulas/SearchBudget.h"
#include "coil/formulas/SearchChoice.h"
#include "coil/formulas/SearchProgress.h"

namespace coil::search {

// Whether an axis from min to max has any value.
bool HasValues(double min, double max);

// Raises coil::Error for an axis with values whose step is not above 0.
void RequirePositiveStep(double min, double max, double step, const char* axis);

// Raises coil::Error: the axis's step does not change its value.
[[noreturn]] void RaiseStepTooSmall(const char* axis);

// Raises coil::Error unless every value of the axis changes when the step
// is added (AxisAdvances).
void RequireAdvancingAxis(double min, double max, double step, const char* axis);

// The literal scan of one (D0, a) pair from N up to its first candidate.
void WalkTurns(const CoilSearchInput& in, double N, double D0, double a, Choice& choice,
               std::int64_t& evaluations);

// What a pair's scan proved about the pairs after it.
enum class RestOfGrid {
    kScan,           // nothing: scan the next pair
    kRowLoses,       // no later pair of this row can be kept
    kEveryPairLoses  // no later pair of the grid can be kept
};

// Walks the (D0, a) pairs in order, scanning each with scanPair(D0, a,
// firstOfRow), and reports each pair done. Pairs that scanPair proved
// unable to win are only counted and reported, in a loop of their own: on a
// fine grid they are nearly all of them. `pruned`: scanPair is the fast
// scan, which may prove that; the grid's size is judged accordingly.
template <class Report, class ScanPair>
std::optional<Coil> WalkPairs(const CoilSearchInput& in, bool pruned, Report& report, std::int64_t& evaluations,
                              std::int64_t& skippedPairs, Choice& choice, ScanPair&& scanPair) {
    RequirePositiveStep(in.N_min, in.N_max, in.N_step, "N");
    RequirePositiveStep(in.D0_min, in.D0_max, in.D0_step, "D0");
    RequirePositiveStep(in.a_min, in.a_max, in.a_step, "a");

    // The grid's first coil already exceeds the target: no result at all.
    ++evaluations;
    if (CalculateInductance(in.N_min, in.D0_min, in.d, in.a_min) > in.L_target) {
        return std::nullopt;
    }

    RequireAdvancingAxis(in.D0_min, in.D0_max, in.D0_step, "D0");
    RequireAdvancingAxis(in.a_min, in.a_max, in.a_step, "a");
    if (const std::optional<GridExcess> excess = ExcessOfGrid(in, pruned && Report::kCounts)) {
        RaiseGridTooLarge(excess->pairs ? "D0 and a" : AxisSymbol(excess->axis), *excess);
    }
    StepBudget budget(in);

    // Pairs per row, known once the first row is done. Its walk proved that
    // advancing a raises nothing, so later rows need not repeat it for the
    // pairs they skip.
    std::int64_t rowLength = -1;
    const double a_max = in.a_max, a_step = in.a_step;

    // Reports the pairs of a row from index `next` (value a) on, unscanned;
    // returns the row's length.
    const auto skipRestOfRow = [&](double a, std::int64_t next) {
        if (rowLength >= 0) {
            skippedPairs += rowLength - next;
            report.Done(rowLength - next);
            return rowLength;
        }
        if constexpr (Report::kCounts) {
            if (const std::optional<std::int64_t> rest = CountAxisValues(a, a_max, a_step)) {
                skippedPairs += *rest;
                report.Done(*rest);
                return next + *rest;
            }
        }
        for (; a <= a_max; ++next) {  // the same steps as a scanned pair's
            budget.Visit(evaluations);
            ++skippedPairs;
            a = AdvanceAxis(a, a_step);
            report.Done(1);
        }
        return next;
    };

    CleanVectorState();  // the caller may come straight from foreign code
    for (double D0 = in.D0_min; D0 <= in.D0_max; D0 = AdvanceAxis(D0, in.D0_step)) {
        RestOfGrid rest = RestOfGrid::kScan;
        std::int64_t column = 0;
        for (double a = in.a_min; a <= a_max;) {
            budget.Visit(evaluations);
            rest = scanPair(D0, a, column == 0);
            a = AdvanceAxis(a, a_step);
            report.Done(1);
            ++column;
            if (rest != RestOfGrid::kScan) {
                column = skipRestOfRow(a, column);
                break;
            }
        }
        rowLength = column;
        if (rest == RestOfGrid::kEveryPairLoses) {
            D0 = AdvanceAxis(D0, in.D0_step);
            // Counted at once where the rows can be, for a caller that
            // takes the pairs in batches.
            std::optional<std::int64_t> rows;
            std::int64_t pairs = 0;
            if constexpr (Report::kCounts) {
                rows = CountAxisValues(D0, in.D0_max, in.D0_step);
            }
            if (rows && !__builtin_mul_overflow(*rows, rowLength, &pairs)) {
                skippedPairs += pairs;
                report.Done(pairs);
                break;
            }
            for (; D0 <= in.D0_max; D0 = AdvanceAxis(D0, in.D0_step)) {
                budget.Visit(evaluations);
                skipRestOfRow(in.a_min, 0);
            }
            break;
        }
    }
    report.Flush();
    return choice.best;
}

// Hands the number of inductance evaluations to the caller, however the
// search ends.
struct EvaluationCount {
    explicit EvaluationCount(CoilSearchStats* target) : stats(target) {}
    EvaluationCount(const EvaluationCount&) = delete;
    EvaluationCount& operator=(const EvaluationCount&) = delete;
    ~EvaluationCount() {
        if (stats != nullptr) {
            stats->inductanceEvaluations = value;
            stats->skippedPairs = skipped;
        }
    }

    CoilSearchStats* stats;
    std::int64_t value = 0;
    std::int64_t skipped = 0;
};

}  // namespace coil::search
