// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/OptimalCoil.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "coil/CoilFormulas.h"
#include "coil/Copper.h"
#include "coil/CpuState.h"
#include "coil/FilteredDecisions.h"
#include "coil/FloatFaults.h"
#include "coil/TurnLayout.h"

namespace coil {
namespace {

constexpr double kNoWireYet = 1e12;  // m; a candidate must need less wire than this

bool HasValues(double min, double max) { return min <= max; }

void RequirePositiveStep(double min, double max, double step, const char* axis) {
    if (HasValues(min, max) && !(step > 0)) {
        throw Error(std::string(axis) + " step must be greater than 0");
    }
}

[[noreturn]] void RaiseStepTooSmall(const char* axis) {
    throw Error(std::string(axis) + " step is too small to change " + axis);
}

void RequireAdvancingAxis(double min, double max, double step, const char* axis) {
    if (!AxisAdvances(min, max, step)) {
        RaiseStepTooSmall(axis);
    }
}

// The limits a kept coil must meet besides its wire length, with the
// copper diameter its resistance needs (the search's d may be the outer
// diameter, see SizedByOuterDiameter).
struct Limits {
    double copper = 0;
    double maxOuterDiameter = 0;
    double maxResistance = 0;
    double temperature = 20;

    bool Any() const { return maxOuterDiameter != 0 || maxResistance != 0; }
};

// The candidates met so far and the one kept: the shortest wire, or the
// shortest that reaches the limit length, among those within the limits.
// With `filtered`, the wire length's comparisons are decided in double
// where the bound settles them (see FilteredDecisions.h); the literal walk
// decides every one with the specified evaluation.
struct Choice {
    Choice(const CoilSearchInput& input, const Limits& limits, CoilSearchStats* statistics, bool filtered)
        : in(input), limits(limits), stats(statistics), wireCutoff(WireCutoff(limits)), filtered(filtered) {}

    const CoilSearchInput& in;
    const Limits limits;
    CoilSearchStats* stats;
    double bestLength = kNoWireYet;
    std::optional<Coil> best;
    // No candidate needing this much wire or more is within the resistance
    // limit: with it, pairs are skipped as with the kept coil's wire.
    const double wireCutoff;
    const bool filtered;

    // CopperResistance computes R(O) in steps that never decrease as O
    // grows, so R(O) ≥ R(cutoff) for every O ≥ cutoff; and the cutoff lies
    // 10⁻⁹ above the wire whose exact resistance is the limit, far more
    // than the few roundings between R(cutoff) and that exact value. So
    // R(O) > maxResistance for every O ≥ cutoff.
    static double WireCutoff(const Limits& limits) {
        if (limits.maxResistance == 0) {
            return kNoWireYet;
        }
        const double perMetre = CopperResistance(1, limits.copper, limits.temperature);
        return std::min(kNoWireYet, limits.maxResistance / perMetre * (1 + 1e-9));
    }

    // A candidate, with its inductance if it is at hand (else it is
    // computed only if the coil is kept). In the filtered search, with no
    // limits and in the filter's magnitudes, the wire's comparisons are
    // taken from its double value where the bound settles them; otherwise
    // the specified wire length is computed first, as the walk does.
    void Consider(double N, double D0, double a, std::optional<double> L) {
        const bool filter = filtered && !limits.Any() && FilterApplies(N, D0, in.d, a);
        std::optional<double> O;
        const auto exact = [&] {
            if (!O) {
                O = CalculateWireLength(N, D0, in.d, a);
            }
            return *O;
        };
        const double estimate = filter ? WireLengthInDouble(N, D0, in.d, a) : exact();
        const auto below = [&](double limit) {
            if (filter) {
                switch (CompareFiltered(estimate, limit)) {
                    case Filtered::kBelow:
                        return true;
                    case Filtered::kAbove:
                        return false;
                    case Filtered::kTie:
                        break;
                }
            }
            return exact() < limit;
        };
        const bool tooShort = in.LimitLength != 0 && (in.LimitLength < 0 || below(in.LimitLength));
        if (stats != nullptr) {
            ++stats->candidates;
            if (tooShort) {
                ++stats->tooShort;
                stats->longestTooShort = std::max(stats->longestTooShort, exact());
            }
        }
        if (tooShort || (limits.Any() && !WithinLimits(N, D0, a, exact()))) {
            return;
        }
        if (below(bestLength)) {
            Keep(N, D0, a, L, exact());
        }
    }

    void Keep(double N, double D0, double a, std::optional<double> L, double O) {
        bestLength = O;
        best = Coil{N, D0, in.d, a, L ? *L : CalculateInductance(N, D0, in.d, a), O};
    }

    bool WithinLimits(double N, double D0, double a, double O) {
        bool within = true;
        if (limits.maxOuterDiameter != 0) {
            const double outer = D0 + 2 * CalculateWindingDepth(N, in.d, a);
            within = outer <= limits.maxOuterDiameter;
            if (stats != nullptr) {
                stats->leastOuterDiameter = std::min(stats->leastOuterDiameter, outer);
                stats->tooWide += !within;
            }
        }
        if (limits.maxResistance != 0) {
            const double R = CopperResistance(O, limits.copper, limits.temperature);
            if (stats != nullptr) {
                stats->tooResistive += within && R > limits.maxResistance;
            }
            within = within && R <= limits.maxResistance;
        }
        return within;
    }
};

// The literal scan of one (D0, a) pair from N up to its first candidate.
void WalkTurns(const CoilSearchInput& in, double N, double D0, double a, Choice& choice,
               std::int64_t& evaluations) {
    // Locals, so that their loads stay in this frame while the formula runs.
    const double N_max = in.N_max, N_step = in.N_step, d = in.d, L_target = in.L_target;
    while (N <= N_max) {
        ++evaluations;
        const double L = CalculateInductance(N, D0, d, a);
        if (L > L_target) {
            choice.Consider(N, D0, a, L);
            return;
        }
        const double next = AdvanceAxis(N, N_step);
        if (next == N) {
            RaiseStepTooSmall("N");  // the same N would be tried forever
        }
        N = next;
    }
}

// How many values an axis takes from v on (v, v + step, ... while not
// above max), counted without walking it where every addition is provably
// exact: v and step are whole multiples of 2^e, and every value up to
// max + step lies below 2^(53+e), so each sum is represented exactly and the
// values are v + k step. Elsewhere: nothing (the caller walks the axis).
std::optional<std::int64_t> CountAxisValues(double v, double max, double step) {
    constexpr double kLargestCounted = 0x1p900;
    if (!(step > 0 && std::isfinite(v) && max <= kLargestCounted && v >= -kLargestCounted)) {
        return std::nullopt;
    }
    if (v > max) {
        return 0;
    }
    const auto lowestBit = [](double x) {
        int exponent = 0;
        const double fraction = std::frexp(std::fabs(x), &exponent);
        const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        return exponent - 53 + std::countr_zero(significand);
    };
    const int e = v == 0 ? lowestBit(step) : std::min(lowestBit(v), lowestBit(step));
    const double exactBelow = std::ldexp(1.0, 53 + e);
    if (!(std::fabs(v) < exactBelow && max + step < exactBelow)) {
        return std::nullopt;
    }
    // Scaled by 2^-e (exact), all three are whole numbers below 2^53.
    const auto first = static_cast<std::int64_t>(std::ldexp(v, -e));
    const auto last = static_cast<std::int64_t>(std::floor(std::ldexp(max, -e)));
    const auto stride = static_cast<std::int64_t>(std::ldexp(step, -e));
    return (last - first) / stride + 1;
}

// Pairs reported to a callback per pair, as the window needs it.
struct EachPair {
    static constexpr bool kCounts = false;
    const CoilSearchProgress& progress;

    void Done(std::int64_t pairs) const {
        for (std::int64_t i = 0; i < pairs; ++i) {
            progress();
            CleanVectorState();  // the callback may have run foreign code
        }
    }
    void Flush() const {}
};

// Pairs reported in batches: a run of pairs proven unable to win costs one
// addition, however long.
struct InBatches {
    static constexpr bool kCounts = true;
    static constexpr std::int64_t kBatch = 4096;
    const CoilSearchPairsDone& pairsDone;
    std::int64_t pending = 0;

    void Done(std::int64_t pairs) {
        pending += pairs;
        if (pending >= kBatch) {
            Flush();
        }
    }
    void Flush() {
        if (pending > 0) {
            const std::int64_t pairs = pending;
            pending = 0;
            pairsDone(pairs);
            CleanVectorState();
        }
    }
};

// What a pair's scan proved about the pairs after it.
enum class RestOfGrid {
    kScan,           // nothing: scan the next pair
    kRowLoses,       // no later pair of this row can be kept
    kEveryPairLoses  // no later pair of the grid can be kept
};

// Walks the (D0, a) pairs in order, scanning each with scanPair(D0, a,
// firstOfRow), and reports each pair done. Pairs that scanPair proved
// unable to win are only counted and reported, in a loop of their own: on a
// fine grid they are nearly all of them.
template <class Report, class ScanPair>
std::optional<Coil> WalkPairs(const CoilSearchInput& in, Report& report, std::int64_t& evaluations,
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
        for (; a <= a_max; ++next) {  // the same steps as a scanned pair's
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

// Within these magnitudes (the filter's, see FilteredDecisions.h) no step
// of the inductance overflows or underflows, so each computed value lies
// within a few roundings of the exact one.
using filter::kLargest;
bool InSafeRange(double v) { return filter::InRange(v); }

// A computed inductance this far below the target proves, since the exact
// inductance grows with N and every computed value (extended, or double
// within the filter's 21 units in the last place) lies within about 3e-15
// of the exact one, that no smaller N of the pair exceeds the target.
constexpr double kProofMargin = 1e-12;

// A lower bound on the wire of any coil whose inductance exceeds L:
//   O^2 >= L (a + 0.45 D0) / (4/3 * 1000^2 * 1e-7) = 7.5 L (a + 0.45 D0).
// Proof, for positive N, D0, a and d >= 0, with r = d^2 N / a >= 0 and
// O = pi N (D0 + r) / 1000: since 4/3 > 1, D0^2 + 4/3 D0 r <= 4/3 D0 (D0 + r),
// and since O >= pi N D0 / 1000, pi N D0 <= 1000 O; so
//   L = pi^2 N^2 (D0^2 + 4/3 D0 r) 1e-7 / (a + 0.825 r + 0.45 D0)
//     <= 4/3 1e-7 (pi N D0)(pi N (D0 + r)) / (a + 0.45 D0)
//     <= 4/3 1e-7 (1000 O)^2 / (a + 0.45 D0).
// The computed L and O lie within about 1e-15 of these exact values (the
// same safe magnitudes as the monotony proof), and the test below is itself
// computed in doubles: a margin of 1e-9 covers all of it.
constexpr double kWireBoundFactor = 7.5 * (1 - 1e-9);
// Below this the target's product could lose precision to underflow.
constexpr double kSmallestBoundedTarget = 0x1p-900;

// At most 64 MiB of N values.
constexpr std::size_t kMaxTableValues = (std::size_t{64} << 20) / sizeof(double);

// The N axis made once per search, by the walk's own repeated additions, so
// that a scan can look at any of its values. Made after the steps have been
// checked, so N_step is greater than 0 wherever the axis has values.
struct TurnsTable {
    std::vector<double> values;
    bool stalls = false;  // the last value plus the step gives itself again
    bool usable = false;

    explicit TurnsTable(const CoilSearchInput& in) {
        if (!(in.N_min <= in.N_max)) {
            usable = true;  // no values: every scan ends at once
            return;
        }
        const double estimate = (in.N_max - in.N_min) / in.N_step + 2;
        if (!(estimate <= static_cast<double>(kMaxTableValues))) {
            return;
        }
        values.reserve(static_cast<std::size_t>(estimate));
        for (double N = in.N_min; N <= in.N_max;) {
            if (values.size() == kMaxTableValues) {
                values = {};
                return;
            }
            values.push_back(N);
            const double next = AdvanceAxis(N, in.N_step);
            if (next == N) {
                stalls = true;
                break;
            }
            N = next;
        }
        usable = true;
    }
};

// Whether the exact inductance provably grows with N over the whole search,
// with computed values close enough to it to rely on.
bool MonotoneSearch(const CoilSearchInput& in) {
    const bool noTurns = !(in.N_min <= in.N_max);
    return std::isfinite(in.L_target) && (noTurns || (InSafeRange(in.N_min) && InSafeRange(in.N_max))) &&
           (in.d == 0 || InSafeRange(in.d));
}

// Scans a pair from the last N that is provably short of the target: found
// by galloping from the neighbouring pair's answer and bisecting, then
// walking on from there as the literal scan would. Pairs it cannot prove
// anything for, and every pair when the N table would be too large, are
// scanned literally. A pair whose every candidate is proven to need at
// least as much wire as the coil kept so far is not scanned at all.
class FastScan {
public:
    FastScan(const CoilSearchInput& in, Choice& choice, std::int64_t& evaluations, std::int64_t& skippedPairs)
        : in_(in),
          threshold_(in.L_target > 0 ? in.L_target * (1 - kProofMargin) : -std::numeric_limits<double>::infinity()),
          wireBound_(in.L_target >= kSmallestBoundedTarget ? kWireBoundFactor * in.L_target : 0),
          choice_(choice),
          evaluations_(evaluations),
          skippedPairs_(skippedPairs) {}

    RestOfGrid operator()(double D0, double a, bool firstOfRow) {
        if (!table_) {
            table_.emplace(in_);  // at the first pair: the walk's checks have passed
        }
        if (!table_->usable || !InSafeRange(D0) || !InSafeRange(a)) {
            WalkTurns(in_, in_.N_min, D0, a, choice_, evaluations_);
            return RestOfGrid::kScan;
        }
        if (CannotWin(D0, a)) {
            // The bound grows with a and with D0, and the kept coil does not
            // change while pairs are skipped: once a pair cannot win, the
            // rest of its row cannot either, nor, from a row's first pair,
            // any later pair, as long as they lie in the safe magnitudes.
            ++skippedPairs_;
            if (!(in_.a_max <= kLargest)) {
                return RestOfGrid::kScan;  // each later pair is tested as it comes
            }
            return firstOfRow && in_.D0_max <= kLargest ? RestOfGrid::kEveryPairLoses : RestOfGrid::kRowLoses;
        }
        const std::int64_t guess = firstOfRow ? rowGuess_ : pairGuess_;
        pairGuess_ = Scan(D0, a, guess);
        if (firstOfRow) {
            rowGuess_ = pairGuess_;
        }
        return RestOfGrid::kScan;
    }

private:
    // Whether the pair's candidate, if it has one, could not be kept: every
    // coil of the pair above the target needs at least the kept wire (or
    // the wire beyond the resistance limit), or every candidate is dropped. Only where the scan could raise nothing:
    // safe magnitudes (the caller's test) and an N axis that does not stall.
    bool CannotWin(double D0, double a) const {
        if (table_->stalls) {
            return false;
        }
        if (in_.LimitLength < 0) {
            return true;
        }
        const double best = std::min(choice_.bestLength, choice_.wireCutoff);
        return best * best <= wireBound_ * (a + 0.45 * D0);
    }

    // Returns the index of the last N short of the target (the candidate's
    // predecessor), as the next pair's guess.
    std::int64_t Scan(double D0, double a, std::int64_t guess) {
        const std::vector<double>& N = table_->values;
        const auto count = static_cast<std::int64_t>(N.size());
        if (count == 0) {
            return 0;
        }
        D0_ = D0;
        a_ = a;

        // lo: every index up to it is proven short (-1: none yet).
        // hi: the lowest index looked at and not proven short (count: none).
        std::int64_t lo = -1;
        std::int64_t hi = count;
        double hiValue = 0;
        const auto notProven = [&](std::int64_t index, double value) {
            hi = index;
            hiValue = value;
        };
        const std::int64_t start = std::clamp<std::int64_t>(guess, 0, count - 1);
        if (const double v = Probe(start); v <= threshold_) {
            lo = start;
            for (std::int64_t step = 1; lo + step < count; step *= 2) {
                const double w = Probe(lo + step);
                if (!(w <= threshold_)) {
                    notProven(lo + step, w);
                    break;
                }
                lo += step;
            }
        } else {
            notProven(start, v);
            for (std::int64_t step = 1; hi - step >= 0; step *= 2) {
                const double w = Probe(hi - step);
                if (w <= threshold_) {
                    lo = hi - step;
                    break;
                }
                notProven(hi - step, w);
            }
        }
        while (hi - lo > 1) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (const double v = Probe(mid); v <= threshold_) {
                lo = mid;
            } else {
                notProven(mid, v);
            }
        }

        // The walk from lo + 1 on, reusing the value at hi: each coil's
        // question (does L exceed the target?) is settled by its double
        // value where the bound allows, by the specified one otherwise.
        for (std::int64_t i = lo + 1; i < count; ++i) {
            const double estimate = i == hi ? hiValue : Probe(i);
            const double turns = N[static_cast<std::size_t>(i)];
            std::optional<double> L;
            switch (CompareFiltered(estimate, in_.L_target)) {
                case Filtered::kBelow:
                    continue;
                case Filtered::kAbove:
                    break;
                case Filtered::kTie:
                    L = CalculateInductance(turns, D0, in_.d, a);
                    if (!(*L > in_.L_target)) {
                        continue;
                    }
                    break;
            }
            choice_.Consider(turns, D0, a, L);
            return i - 1;
        }
        if (table_->stalls) {
            RaiseStepTooSmall("N");  // the walk's last N would be tried forever
        }
        return count - 1;
    }

    // The inductance in double: every value of the search lies where the
    // filter's bound holds (the caller's and MonotoneSearch's tests), so it
    // is within 21 units in the last place of the exact formula's value.
    double Probe(std::int64_t index) {
        ++evaluations_;
        return InductanceInDouble(table_->values[static_cast<std::size_t>(index)], D0_, in_.d, a_);
    }

    const CoilSearchInput& in_;
    const double threshold_;
    const double wireBound_;  // 7.5 L_target, less the margin; 0 where no bound is used
    std::optional<TurnsTable> table_;
    Choice& choice_;
    std::int64_t& evaluations_;
    std::int64_t& skippedPairs_;
    double D0_ = 0;
    double a_ = 0;
    std::int64_t pairGuess_ = 0;
    std::int64_t rowGuess_ = 0;
};

template <class Report>
std::optional<Coil> WalkWholeGrid(const CoilSearchInput& in, const Limits& limits, Report& report,
                                  CoilSearchStats* stats) {
    EvaluationCount count(stats);
    std::int64_t& evaluations = count.value;
    Choice choice(in, limits, stats, false);
    return WalkPairs(in, report, evaluations, count.skipped, choice, [&](double D0, double a, bool) {
        WalkTurns(in, in.N_min, D0, a, choice, evaluations);
        return RestOfGrid::kScan;
    });
}

template <class Report>
std::optional<Coil> SearchGrid(const CoilSearchInput& in, const Limits& limits, Report& report,
                               CoilSearchStats* stats) {
    if (!MonotoneSearch(in)) {
        return WalkWholeGrid(in, limits, report, stats);
    }
    EvaluationCount count(stats);
    std::int64_t& evaluations = count.value;
    Choice choice(in, limits, stats, true);
    return WalkPairs(in, report, evaluations, count.skipped, choice, FastScan(in, choice, evaluations, count.skipped));
}

// The wire's outer diameter sets the winding: the formulas see it where
// they take d, and the coil found keeps its copper diameter d beside it.
// Without one (p = 0) the search is the plain one, bit for bit.
template <class Search>
std::optional<Coil> SizedByOuterDiameter(const CoilSearchInput& in, CoilSearchStats* stats, Search&& search) {
    RequireOuterAtLeastCopper(WoundWire{in.d, in.p});
    if (!(in.maxOuterDiameter >= 0) || !(in.maxResistance >= 0)) {
        throw Error("a limit on the outer diameter or the resistance must not be negative");
    }
    const Limits limits{in.d, in.maxOuterDiameter, in.maxResistance, in.temperature};
    if (in.maxResistance != 0) {
        RequireCopperTemperature(in.temperature);
    }
    if (stats != nullptr) {
        *stats = CoilSearchStats{};
    }
    if (in.p == 0) {
        return search(in, limits);
    }
    CoilSearchInput sized = in;
    sized.d = in.p;
    sized.p = 0;
    std::optional<Coil> found = search(sized, limits);
    if (found) {
        found->d = in.d;
        found->p = in.p;
    }
    return found;
}

}  // namespace

// The walk stalls at a value v when v + step rounds back to v. Half an ulp
// grows with |v|, so the largest gaps lie at the ends of [min, max]; the
// neighbour inside each end settles the ties, which round to the even value.
bool AxisAdvances(double min, double max, double step) {
    if (!HasValues(min, max)) {
        return true;
    }
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (const double v : {min, std::nextafter(min, kInf), std::nextafter(max, -kInf), max}) {
        if (v >= min && v <= max && v + step == v) {
            return false;
        }
    }
    return true;
}

std::optional<Coil> FindOptimalCoilByWalk(const CoilSearchInput& in, const CoilSearchProgress& progress,
                                          CoilSearchStats* stats) {
    EachPair report{progress};
    return SizedByOuterDiameter(in, stats, [&](const CoilSearchInput& sized, const Limits& limits) {
        return WalkWholeGrid(sized, limits, report, stats);
    });
}

std::optional<Coil> FindOptimalCoil(const CoilSearchInput& in, const CoilSearchProgress& progress,
                                    CoilSearchStats* stats) {
    EachPair report{progress};
    return SizedByOuterDiameter(in, stats, [&](const CoilSearchInput& sized, const Limits& limits) {
        return SearchGrid(sized, limits, report, stats);
    });
}

std::optional<Coil> FindOptimalCoilInBatches(const CoilSearchInput& in, const CoilSearchPairsDone& pairsDone,
                                             CoilSearchStats* stats) {
    InBatches report{pairsDone};
    return SizedByOuterDiameter(in, stats, [&](const CoilSearchInput& sized, const Limits& limits) {
        return SearchGrid(sized, limits, report, stats);
    });
}

}  // namespace coil
