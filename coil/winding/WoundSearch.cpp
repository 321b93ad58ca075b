// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/WoundSearch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <string>
#include <utility>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>
#endif

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/FloatFaults.h"
#include "coil/arithmetic/Pi.h"
#include "coil/formulas/ProgressScale.h"
#include "coil/formulas/SearchBudget.h"
#include "coil/formulas/SearchProgress.h"
#include "coil/formulas/SearchWalk.h"
#include "coil/winding/AcResistance.h"
#include "coil/winding/SelfCapacitance.h"
#include "coil/winding/WoundProgress.h"
#include "coil/winding/TurnByTurn.h"
#include "coil/winding/WireHarmonics.h"
#include "coil/winding/WireLoss.h"
#include "coil/wire/Copper.h"
#include "coil/wire/WoundWire.h"

// Why a pair may be passed over, and why its candidate is found without
// trying every N.
//
// The model's exact inductance grows with every turn added: the new turn
// brings its own inductance, μ0 R (ln(8R/ρ) − 7/4) > 0 since R ≥ p/2 ≥ ρ
// makes 8R/ρ ≥ 8 > e^(7/4), and twice its mutual inductance with each other
// turn, positive for coaxial rings; where fewer turns than a full layer are
// spread over a, adding one also draws the others closer together, and the
// mutual inductance of two rings grows as they approach. The computed
// value is a sum of at most kMaxRingPairs + (layers)² positive terms, each a
// kernel value within a few units in the last place (RingInductance.h) times
// a whole weight: summed in any order, it lies within 3·10⁻⁹ of the exact
// value relatively. So a computed L ≤ L_target (1 − 10⁻⁸) proves that no
// smaller N of the same former and length gets a computed L above the
// target: (1 − 10⁻⁸)(1 + 3·10⁻⁹)/(1 − 3·10⁻⁹) < 1.
//
// The wire 2π ΣR and the winding's depth grow with every turn too, by a
// turn's circumference (far above the sum's rounding) and by whole layers.
// So a pair whose every N up to the most turns that could still win (less
// wire than the coil kept, within the limits) is proven short of the
// target cannot win: its candidate, if any, has more turns than that. And
// a pair's candidate is the first N above the target after the last N
// proven short, found by galloping from the neighbouring pair's answer and
// bisecting, then walking on as the literal scan would.
//
// Where N turns fill a layer or more, the winding lies at the pitch p, its
// layers set by the turns a layer holds (LayerPattern) and not by a itself.
// Such an N is proven short or not without its sum where bounds on the sum,
// computed from running sums over the distances in a few steps a layer
// (FormerTurnSums::BoundsOf), lie both on one side of L_target (1 − 10⁻⁸);
// only the first N above the target needs its sum. A pair is passed over
// without any sum at `most` when an earlier pair of the row with the same
// layers was proven short at as many turns or more, or when the ceiling
// taken on a former a little wider than the row's proves it: rows share
// that former when D0's step is finer, since a narrower former's sum is no
// larger.
//
// The loss objective. A candidate's resistance at F is its net current's
// skin loss plus each eddy harmonic's loss, w_n |b_n|² ≥ 0 (WireHarmonics.h;
// every w_n is a loss, positive for ρ/δ from 10⁻³ to 300): so it is at least
// its DC resistance times the isolated wire's skin ratio Re{kρ/(2 g_1)} at
// F, which depends on the wire alone, R_at ≥ O × R′_dc × s. Computed, the
// skin part is the solve's own DC resistance, the same wire summed layer by
// layer, within 10⁻¹⁴ of O × R′_dc; the bound is taken 10⁻⁹ lower. A
// candidate whose bound lies above the least R_at found cannot win, nor can
// any with more wire: the kept loss caps the wire as the kept wire does in
// the copper search, and pairs are passed over by the same proofs. The
// least copper's coil, found first, gives the first cap; then a pilot over
// every few formers of the grid (those very rows, so its coil is one of the
// grid's candidates) gives the least loss it finds as a bar for the whole
// scan, far tighter at a high frequency, where the least copper loses most.
// Candidates whose bound lies below the least R_at are then weighed, former
// by former, a batch at a time. Each one is first held to bounds that need
// no step of its solve, then to a few steps whose error is bounded
// (CoilAcResistance::ResistanceAbove), and is solved in full only where
// they do not prove it above the least R_at. The kept coil is the least of
// (R_at, O, D0, a), which no order of weighing changes; a first batch spread
// over the candidates brings the least R_at near its last value early.
//
// The Q objective. Q at F is at most ωL_F/R_at, and L_F at most L at direct
// current (an RL network's inductance only falls with frequency: Foster's
// reactance theorem; taken 10⁻³ above), so a candidate whose ωL/(O R′_dc s)
// lies below the highest Q found cannot win, and one whose bounded steps
// prove R_at above ωL/Q_best neither. That bound has the candidate's L in
// it, not its wire alone: every pair is scanned, the wire capped only by the
// limits, and candidates are weighed in order of the bound, highest first.
// The kept coil is the least of (−Q_at, O, D0, a).

namespace coil {
namespace {

constexpr double kProofMargin = 1e-8;
// A wire's computed length grows by a turn's circumference, 2π (p/2) / 1000
// m at least, with every turn; against the at most 10⁵ × 10⁻¹⁶ relative
// rounding of its sum, 10⁻⁹ above a length leaves every N that could be
// below it.
constexpr double kWireMargin = 1 + 1e-9;
constexpr std::int64_t kBatch = 4096;
// Candidates gathered before they are weighed: a batch sorted by wire.
constexpr std::size_t kWeighBatch = std::size_t{1} << 17;
constexpr double kLossBoundMargin = 1 - 1e-9;
// The highest Q: a winding's L at F taken at most this much above its L at
// direct current.
constexpr double kInductanceMargin = 1e-3;
// A ring inductance computed takes about as long as this many ring pairs
// summed from the table.
constexpr std::int64_t kRingWork = 30;
// The former the ceilings are taken on is at most this much wider than the
// row's, relatively to D0 + p: a few per cent on its inductance, while most
// pairs passed over lie far below the target.
constexpr double kCeilingFormerSlack = 1.0 / 8;
// The lanes candidates are weighed in side by side, and a batch's
// candidates a lane; the couplings each lane keeps at most.
constexpr std::size_t kWeighLanes = 4;
constexpr std::size_t kPerLane = 8;
constexpr std::size_t kLaneCouplings = std::size_t{1} << 17;
// A loss solve's work (CoilAcResistance::Work, coupling terms applied) in
// the budget's steps: two terms take about a step's time.
constexpr std::int64_t kSolveWorkPerStep = 2;
// A candidate met takes about as long as this many steps of the sums
// (measured, an x86-64 core): the progress counts it.
constexpr double kCandidateSteps = 2200;

// The weighing's progress reckons those left by the pace of the last
// weighed: an eighth of them, and at least this many.
constexpr double kRecentWeighings = 512;


// A candidate's turns laid out and its self-capacitance estimated take
// about this much of a solve's work a turn.
constexpr std::int64_t kLayoutWork = 12;

// The loss and Q objectives' pilot scans about this many formers of the
// grid, evenly spread, before the whole grid.
constexpr std::int64_t kPilotRows = 8;

// Every candidate of a loss search had more turns than the loss is solved
// for: why.
class NoneWeighed : public Error {
public:
    using Error::Error;
};

// The coil's resistance and inductance at `at`, from its solve, or why
// they are missing.
void TakeLossAt(WoundOptimum& coil, const CoilAcResistance& solve, double at) {
    coil.at = at;
    if (!solve.Refusal().empty()) {
        coil.missingAt = solve.Refusal();
        return;
    }
    const AcResistanceValue value = solve.At(at);
    coil.R_at = value.acResistance;
    coil.L_at = coil.L + value.inductanceChange;
}

// What a pilot's weighing took on one of its formers.
struct FormerPace {
    double D0 = 0;
    double weighed = 0;   // steps a candidate weighed on it took
    double gathered = 0;  // the same spread over all those gathered, passed over or not
    double total = 0;     // steps all its candidates took
};
// A scan's place in a run whose progress goes by work (WoundProgress): the
// run's work before it; the later stages' work, reckoned as a multiple of
// this scan's; the work a candidate is reckoned to take to weigh where no
// pilot says; and a pilot's formers.
struct ScanStage {
    WoundProgress* progress = nullptr;
    std::int64_t* runWork = nullptr;
    double before = 0;
    double after = 0;
    double pace = 0;
    // A pilot's paces by former, for the scan after it (sorted by D0), and
    // where a pilot puts its own.
    const std::vector<FormerPace>* reckoned = nullptr;
    std::vector<FormerPace>* measured = nullptr;
    double stride = 0;  // the rows each of the pilot's formers stands for
};

class WoundScan {
public:
    WoundScan(const CoilSearchInput& in, WindingStyle style, const WoundGoal& goal, std::int64_t firstN,
              std::int64_t lastN, WoundSearchStats& stats)
        : in_(in),
          style_(style),
          goal_(goal),
          byLoss_(goal.objective != WoundObjective::Copper),
          byQ_(goal.objective == WoundObjective::Quality),
          wire_{in.d, in.p},
          p_(wire_.Outer()),
          bare_(wire_.Bare()),
          firstN_(firstN),
          lastN_(lastN),
          threshold_(in.L_target > 0 ? in.L_target * (1 - kProofMargin)
                                     : -std::numeric_limits<double>::infinity()),
          stats_(stats) {
        if (in.maxResistance != 0) {
            // No wire from this length on is within the resistance limit
            // (as in the optimal search's Choice::WireCutoff).
            wireCutoff_ = in.maxResistance / CopperResistance(1, in.d, in.temperature) * kWireMargin;
        }
        if (in.maxWeight != 0) {
            wireCutoff_ = std::min(wireCutoff_, in.maxWeight / CopperWeight(1, in.d) * kWireMargin);
        }
        if (byLoss_) {
            const double rho = CopperResistivity(in.temperature);
            const double x = in.d * 1e-3 / 2 / SkinDepth(rho, goal.at);
            lossPerMetre_ = CopperResistance(1, in.d, in.temperature) *
                            RoundWireHarmonics(x, 1).internalImpedance.re * kLossBoundMargin;
        }
    }

    // The run's progress, by work, where the scan has a stage in it.
    void Stage(const ScanStage& stage) { stage_ = &stage; }

    // The scan's work so far as the progress reckons it, in steps: the
    // sums' and the solves', and each candidate met (its layout and its
    // keeping, which the budget leaves out).
    double Work() const {
        return static_cast<double>(stats_.sumWork + stats_.weighWork) +
               static_cast<double>(stats_.candidates) * kCandidateSteps;
    }
    // The work reckoned for the candidates gathered and not yet weighed.
    double PendingWork() const { return pendingWork_; }
    // The work the walk still reckons beyond the candidates gathered (the
    // rows ahead and their candidates), for a weighing before its end.
    void AheadOfGathered(double work) { aheadOfGathered_ = work; }
    // The work a candidate on a former is reckoned to take to weigh, or
    // one gathered (passed over or not): the pilot's on the nearest of its
    // formers, or the stage's.
    double PaceOf(double D0, bool gathered = false) const {
        if (stage_ == nullptr) {
            return 0;
        }
        if (const std::vector<FormerPace>* paces = stage_->reckoned; paces != nullptr && !paces->empty()) {
            auto above = std::lower_bound(paces->begin(), paces->end(), D0,
                                                [](const FormerPace& pace, double d) { return pace.D0 < d; });
            if (above != paces->begin() && (above == paces->end() || D0 - (above - 1)->D0 < above->D0 - D0)) {
                --above;
            }
            return gathered ? above->gathered : above->weighed;
        }
        return stage_->pace;
    }
    // The weighing reckoned for the formers beyond D0, not yet walked: each
    // of the pilot's standing for its stride of rows.
    double WorkBeyond(double D0) const {
        double work = 0;
        if (stage_ != nullptr && stage_->reckoned != nullptr) {
            for (const FormerPace& pace : *stage_->reckoned) {
                if (pace.D0 > D0) {
                    work += pace.total * stage_->stride;
                }
            }
        }
        return work;
    }
    // Whether the scan keeps its formers' paces: a pilot's, for the scan after it.
    bool Tallying() const { return stage_ != nullptr && stage_->measured != nullptr; }
    // Each former's work a candidate gathered, as this scan weighed them.
    std::vector<FormerPace> MeasuredPaces() const {
        std::vector<FormerPace> paces;
        for (const auto& [D0, tally] : formerTally_) {
            if (tally.weighed > 0) {
                paces.push_back({D0, tally.work / static_cast<double>(tally.weighed),
                                 tally.work / static_cast<double>(tally.gathered), tally.work});
            }
        }
        return paces;
    }
    // The scan's work so far and `ahead` still reckoned for it, with the
    // later stages' reckoned from the two.
    void Report(double ahead) {
        if (stage_ == nullptr) {
            return;
        }
        const double done = Work();
        if (stage_->runWork != nullptr) {
            *stage_->runWork = static_cast<std::int64_t>(stage_->before + done);
        }
        if (stage_->progress != nullptr) {
            stage_->progress->At(stage_->before + done, ahead + stage_->after * (done + ahead));
        }
    }

    // The budget the weighing is charged to, with the scan's work.
    void ChargeTo(search::StepBudget& budget) { budget_ = &budget; }

    // The loss objective: the least copper's coil, weighed first, caps the
    // wire of every candidate that could have less loss.
    void Seed(const std::optional<WoundOptimum>& leastCopper) {
        if (leastCopper) {
            Weigh(*leastCopper);
        }
    }

    // The loss or Q objective: a bar a candidate of this grid is known to
    // reach (a pilot's over some of its rows), R_at or Q_at: none that does
    // worse can win.
    void Bar(double bar) { bar_ = bar; }
    // The bar the coil kept sets, or the one given if higher.
    double BarNow() const {
        if (byQ_) {
            return best_ ? std::max(best_->Q_at, bar_) : bar_;
        }
        return best_ ? std::min(best_->R_at, bar_) : bar_;
    }

    // Weighs the candidates still gathered; the coil kept, with its loss.
    std::optional<WoundOptimum> Finish() {
        if (byLoss_) {
            WeighGathered();
            Report(0);
            if (best_) {
                // Those that could not be weighed and that might do better.
                best_->unweighed = std::count_if(unweighed_.begin(), unweighed_.end(), [&](double bound) {
                    return byQ_ ? !(bound < best_->Q_at) : !(bound > best_->R_at);
                });
            } else if (!unweighed_.empty()) {
                throw NoneWeighed(unweighedWhy_);
            }
        }
        return best_;
    }

    // A new former: its rings are computed afresh.
    void StartRow(double D0) {
        sums_.emplace(D0, wire_, style_);
        D0_ = D0;
        pairHint_ = rowHint_;
        firstOfRow_ = true;
        rowLoses_ = false;
        mostOf_.reset();
        provenShort_.reset();
        scanned_.reset();
        const double slack = kCeilingFormerSlack * (D0 + p_);
        if (!(sharedCeiling_ && D0 <= ceilingD0_ && ceilingD0_ - D0 <= slack)) {
            sharedCeiling_ = in_.D0_step < slack;  // else each row its own
            if (sharedCeiling_) {
                ceilingD0_ = std::min(D0 + slack, kLargestSize);
                ceilingSums_.emplace(ceilingD0_, wire_, style_);
                provenWider_.clear();
            }
        }
    }

    void ScanPair(double a) {
        ++stats_.pairs;
        a_ = a;
        const std::int64_t hint = firstOfRow_ ? rowHint_ : pairHint_;
        const std::int64_t next = Scan(hint);
        pairHint_ = next;
        if (firstOfRow_) {
            rowHint_ = next;
            firstOfRow_ = false;
        }
    }

    // Whether no pair of this former or a wider one can win: every turn
    // lies at least D0/2 + p/2 from the axis, so ⌈N_min⌉ turns already take
    // more wire than the coil kept or than the resistance limit allows, or
    // the first layer alone is wider than the outer-diameter limit.
    bool EveryPairLoses(double D0) const {
        const double leastWire = 2 * kPi * static_cast<double>(firstN_) * (0.5 * D0 + 0.5 * p_) / 1000;
        const double wireBelow = WireBelow();
        return leastWire >= wireBelow ||
               (in_.maxOuterDiameter != 0 && !(D0 + 2 * WindingDepth(1, p_, false) <= in_.maxOuterDiameter));
    }

    bool RowLoses() const { return rowLoses_; }

private:
    // No candidate with this much wire or more can be kept.
    double WireBelow() const {
        // The highest Q: a candidate's inductance, not its wire alone, sets
        // its bound, so only the limits cap the wire.
        if (byQ_) {
            return wireCutoff_;
        }
        if (byLoss_) {
            return std::min(wireCutoff_, BarNow() / lossPerMetre_ * kWireMargin);  // none kept: no cap
        }
        return best_ ? std::min(wireCutoff_, best_->O * kWireMargin) : wireCutoff_;
    }

    // The loss or Q objective: whether a candidate does worse than the coil
    // kept by the skin bound alone (its wire, and for Q its L).
    bool LosesByWire(const WoundOptimum& c) const {
        return byQ_ ? QualityBound(c) < BarNow() : c.O * lossPerMetre_ > BarNow();
    }

    // The highest Q: the most a candidate's reactance ωL at F can be, ohm,
    // with L at F at most its L at direct current (an RL winding's
    // inductance only falls with frequency: R. M. Foster, "A reactance
    // theorem", Bell System Technical Journal 3, 1924, for the network of its
    // eddy currents), taken 10⁻³ above. Q at F is at most that over R_at (the
    // winding's capacitance only lowers it), and R_at ≥ O × R′_dc × s.
    double MostReactance(const WoundOptimum& c) const {
        return 2 * kPi * goal_.at * (c.L * 1e-3) * (1 + kInductanceMargin);
    }
    double QualityBound(const WoundOptimum& c) const { return MostReactance(c) / (c.O * lossPerMetre_); }

    // Runs `work` on `sums`, and charges the ring inductances it computed.
    template <class Work>
    auto Charged(FormerTurnSums& sums, const Work& work) {
        const std::int64_t before = sums.RingsComputed();
        auto result = work();
        const std::int64_t rings = sums.RingsComputed() - before;
        stats_.rings += rings;
        stats_.sumWork += kRingWork * rings;
        return result;
    }

    TurnByTurnResult Sum(std::int64_t N) {
        ++stats_.turnSums;
        // A sum adds up about N times its layers ring pairs.
        const std::int64_t layers = perLayer_ > 0 ? (N + perLayer_ - 1) / perLayer_ : 1;
        stats_.sumWork += N * std::max<std::int64_t>(1, layers);
        return Charged(*sums_, [&] { return (*sums_)(N, a_); });
    }

    bool Proven(const TurnByTurnResult& turns) const { return turns.L <= threshold_; }

    // Bounds on the sum of N turns of this pair, N a full layer or more, on
    // the row's former or a wider one.
    FormerTurnSums::Bounds BoundsOf(FormerTurnSums& sums, std::int64_t N) {
        // Each layer takes a few stretches.
        stats_.sumWork += 4 * ((N + perLayer_ - 1) / perLayer_);
        return Charged(sums, [&] { return sums.BoundsOf(N, a_); });
    }

    // Whether N turns of this pair, N a full layer or more, are proven short
    // without their sum at N: by an earlier pair of the row with the same
    // layers, or by a ceiling on a shared wider former.
    bool ProvenAlike(const LayerPattern& pattern, std::int64_t N) {
        const PatternKey key = KeyOf(pattern);
        if (provenShort_ && provenShort_->first == key && N <= provenShort_->second) {
            ++stats_.alike;
            return true;
        }
        if (!sharedCeiling_) {
            return false;
        }
        // The wider former's sum grows with N: its ceiling proven short at as
        // many turns or more, for the same layers, proves it on every former
        // it covers.
        if (const auto proven = provenWider_.find(key); proven != provenWider_.end() && N <= proven->second) {
            ++stats_.ceilings;
            ProvedShort(pattern, N);
            return true;
        }
        if (BoundsOf(*ceilingSums_, N).ceiling <= threshold_) {
            ++stats_.ceilings;
            ProvedShort(pattern, N);
            std::int64_t& most = provenWider_[key];
            most = std::max(most, N);
            return true;
        }
        return false;
    }

    // Whether N turns of this pair are proven short: by the bounds where
    // they decide, else by the sum, which is then given.
    bool Short(std::int64_t N, std::optional<TurnByTurnResult>& sum) {
        sum.reset();
        if (N >= perLayer_) {
            const FormerTurnSums::Bounds bounds = BoundsOf(*sums_, N);
            if (bounds.ceiling <= threshold_) {
                ++stats_.ceilings;
                return true;
            }
            if (bounds.floor > threshold_) {
                return false;
            }
        }
        sum = Sum(N);
        return Proven(*sum);
    }

    // N turns of this pair, N a full layer or more, are proven short.
    void ProvedShort(const LayerPattern& pattern, std::int64_t N) {
        const PatternKey key = KeyOf(pattern);
        if (!provenShort_ || provenShort_->first != key || provenShort_->second < N) {
            provenShort_.emplace(key, N);
        }
    }

    // MostWinningTurns, once for each layers and coil kept in the row.
    std::int64_t MostOf(const LayerPattern& pattern) {
        const MostKey key{KeyOf(pattern), WireBelow()};
        if (!mostOf_ || mostOf_->first != key) {
            mostOf_.emplace(key, MostWinningTurns(pattern));
        }
        return mostOf_->second;
    }

    TurnLayout Layout(std::int64_t N) const {
        return LayOutTurns(static_cast<double>(N), D0_, wire_, a_, style_);
    }

    static bool Nested(const TurnLayout& layout) {
        return layout.layers.size() > 1 && layout.layers[1].shift != 0;
    }

    double OuterDiameter(const TurnLayout& layout) const {
        return D0_ + 2 * WindingDepth(static_cast<std::int64_t>(layout.layers.size()), p_, Nested(layout));
    }

    // The most turns a candidate of this pair can have and still be kept:
    // with less wire than the coil kept and within the resistance and
    // outer-diameter limits. Walks the layers without laying the turns out.
    std::int64_t MostWinningTurns(const LayerPattern& pattern) const {
        std::int64_t most = lastN_;
        const double wireBelow = WireBelow();
        const auto layerTurns = [&](std::int64_t j) { return (j & 1) != 0 ? pattern.oddLayer : pattern.perLayer; };
        if (wireBelow < kNoWire) {
            // Σ turns × radius below wireBelow × 1000 / 2π; a turn more than
            // the quotient gives, against its rounding.
            const double radiiBelow = wireBelow * 1000 / (2 * kPi);
            double radii = 0;
            std::int64_t turns = 0;
            for (std::int64_t j = 0; turns < most; ++j) {
                const double radius = pattern.firstRadius + static_cast<double>(j) * pattern.height;
                const double fit = std::floor((radiiBelow - radii) / radius) + 1;
                if (fit < static_cast<double>(layerTurns(j))) {
                    most = std::min(most, turns + static_cast<std::int64_t>(std::max(0.0, fit)));
                    break;
                }
                radii += static_cast<double>(layerTurns(j)) * radius;
                turns += layerTurns(j);
            }
        }
        if (in_.maxOuterDiameter != 0) {
            // The winding's outer diameter grows with its layers alone.
            std::int64_t turns = 0;
            for (std::int64_t layers = 1; turns < most; ++layers) {
                const bool nested = pattern.nested && layers > 1;
                if (!(D0_ + 2 * WindingDepth(layers, p_, nested) <= in_.maxOuterDiameter)) {
                    most = turns;
                    break;
                }
                turns += layerTurns(layers - 1);
            }
        }
        return most;
    }

    // Scans the pair; returns where the next pair's scan should start, and
    // sets rowLoses_ when no later pair of the row can win either.
    std::int64_t Scan(std::int64_t hint) {
        // lo: every N up to it is proven short (firstN − 1: none yet).
        // hi: the lowest N looked at and not proven short (lastN + 1: none).
        std::int64_t lo = firstN_ - 1;
        std::int64_t hi = lastN_ + 1;
        std::optional<TurnByTurnResult> hiTurns;  // its sum, where it was needed
        std::optional<TurnByTurnResult> turns;
        const auto notProven = [&](std::int64_t N) {
            hi = N;
            hiTurns = turns;
        };

        // Where every N up to `most` lies in the first layer, spread over a,
        // a longer a spreads those turns further apart, which lowers each
        // mutual inductance, on the same radius, so the same wire and outer
        // diameter: the later pairs of the row cannot win either (the coil
        // kept only gets shorter).
        const LayerPattern pattern = PatternOf(D0_, wire_, a_, style_);
        perLayer_ = pattern.perLayer;
        const PatternKey key = KeyOf(pattern);
        if (scanned_ && scanned_->first == key) {
            // An earlier pair of the row with the same layers had its
            // candidate (or none) at a full layer or more, every N below a
            // full layer proven short: this one has the same, with the same
            // measures, since fewer turns, spread over a longer a, lie
            // further apart. A tie: the first met is kept.
            ++stats_.skippedPairs;
            ++stats_.alike;
            return scanned_->second;
        }
        // Bare wire touches its neighbours: its turns stay in one layer,
        // fewer than a full one, spread over a with room between them. A
        // longer a of the row holds more, so a pair short by this cap alone
        // says nothing of the row's later pairs.
        const std::int64_t last = bare_ ? std::min(lastN_, pattern.perLayer - 1) : lastN_;
        const std::int64_t winning = MostOf(pattern);
        const std::int64_t most = std::min(winning, last);
        const bool capped = last < winning;
        if (most < firstN_) {
            ++stats_.skippedPairs;
            rowLoses_ = firstN_ < pattern.perLayer && !capped;
            return hint;
        }
        if (most < lastN_) {
            const bool layered = most >= pattern.perLayer;
            if (layered && ProvenAlike(pattern, most)) {
                ++stats_.skippedPairs;
                return most + 1;
            }
            if (Short(most, turns)) {
                ++stats_.skippedPairs;
                rowLoses_ = !layered && !capped;
                if (layered) {
                    ProvedShort(pattern, most);
                }
                return most + 1;
            }
            notProven(most);
        }

        if (hi - 1 >= firstN_) {
            const std::int64_t start = std::clamp(hint, firstN_, hi - 1);
            if (Short(start, turns)) {
                lo = start;
                for (std::int64_t step = 1; lo + step < hi; step *= 2) {
                    if (!Short(lo + step, turns)) {
                        notProven(lo + step);
                        break;
                    }
                    lo += step;
                }
            } else {
                notProven(start);
                for (std::int64_t step = 1; hi - step > lo; step *= 2) {
                    if (Short(hi - step, turns)) {
                        lo = hi - step;
                        break;
                    }
                    notProven(hi - step);
                }
            }
        }
        while (hi - lo > 1) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (Short(mid, turns)) {
                lo = mid;
            } else {
                notProven(mid);
            }
        }

        // The literal scan from lo + 1 on, reusing the sum at hi.
        for (std::int64_t N = lo + 1; N <= last; ++N) {
            const TurnByTurnResult sum = N == hi && hiTurns ? *hiTurns : Sum(N);
            if (sum.L > in_.L_target) {
                Consider(N, sum);
                if (N >= pattern.perLayer && lo + 1 >= pattern.perLayer) {
                    scanned_.emplace(key, N);
                }
                return N;
            }
        }
        if (lastN_ >= pattern.perLayer && lo + 1 >= pattern.perLayer) {
            scanned_.emplace(key, lastN_);
        }
        // No N of the pair reaches the target, each proven short and all of
        // them in the first layer, spread over a: by the same spreading, no
        // later pair of the row reaches it either.
        if (lo >= lastN_ && lastN_ < pattern.perLayer) {
            rowLoses_ = true;
        }
        return last;
    }

    void Consider(std::int64_t N, const TurnByTurnResult& turns) {
        const TurnLayout layout = Layout(N);
        if (in_.LimitLength != 0 && (in_.LimitLength < 0 || turns.O < in_.LimitLength)) {
            return;
        }
        const double outer = OuterDiameter(layout);
        if (in_.maxOuterDiameter != 0 && outer > in_.maxOuterDiameter) {
            return;
        }
        const double R = CopperResistance(turns.O, in_.d, in_.temperature);
        if (in_.maxResistance != 0 && R > in_.maxResistance) {
            return;
        }
        const double W = CopperWeight(turns.O, in_.d);
        if (in_.maxWeight != 0 && W > in_.maxWeight) {
            return;
        }
        if (!byLoss_ && best_ && !(turns.O < best_->O)) {
            return;
        }
        const auto layers = static_cast<std::int64_t>(layout.layers.size());
        WoundOptimum candidate;
        candidate.style = style_;
        candidate.N = N;
        candidate.D0 = D0_;
        candidate.a = a_;
        candidate.layers = layers;
        candidate.depth = WindingDepth(layers, p_, Nested(layout));
        candidate.outerDiameter = outer;
        candidate.L = turns.L;
        candidate.O = turns.O;
        candidate.W = W;
        candidate.R = R;
        candidate.temperature = in_.temperature;
        if (!byLoss_) {
            best_ = candidate;
            return;
        }
        ++stats_.candidates;
        if (LosesByWire(candidate)) {
            return;
        }
        ++stats_.gathered;
        pendingWork_ += PaceOf(candidate.D0, true);
        if (Tallying()) {
            ++formerTally_[candidate.D0].gathered;
        }
        gathered_.push_back(candidate);
        if (gathered_.size() >= kWeighBatch) {
            WeighGathered();
        }
    }

    // Those whose wire's bound stays below the least loss found, after a
    // first batch spread over them, former by former and each passed over
    // where the bar has meanwhile passed it: a batch at a time, each batch's
    // candidates solved side by side in
    // kWeighLanes lanes against the least loss at the batch's start, then
    // taken in order. A candidate's lane is set by its former (LaneOf), so
    // that a former's windings share their couplings, whatever the threads
    // that run the lanes: the work counted, and so the coil and where a
    // budget ends, are the same on one core or many.
    void WeighGathered() {
        // In order of the bound that ends the weighing: wire, or for the
        // highest Q its bound, highest first.
        std::sort(gathered_.begin(), gathered_.end(), [&](const WoundOptimum& x, const WoundOptimum& y) {
            if (byQ_ && QualityBound(x) != QualityBound(y)) {
                return QualityBound(x) > QualityBound(y);
            }
            return x.O != y.O ? x.O < y.O : x.D0 != y.D0 ? x.D0 < y.D0 : x.a < y.a;
        });
        const auto underCap = [&] {
            return static_cast<std::size_t>(
                std::partition_point(gathered_.begin(), gathered_.end(),
                                     [&](const WoundOptimum& c) { return !LosesByWire(c); }) -
                gathered_.begin());
        };
        constexpr std::size_t kBatchSize = kWeighLanes * kPerLane;
        // A first batch spread evenly over those to weigh brings the least
        // loss near its last value early, so that the share left reads true.
        std::vector<std::size_t> probes;
        if (const std::size_t first = underCap(); first > 4 * kBatchSize) {
            for (std::size_t j = 0; j < kBatchSize; ++j) {
                probes.push_back((2 * j + 1) * first / (2 * kBatchSize));
            }
        }
        std::vector<Weighing> batch;
        std::vector<std::size_t> members;
        // Then those the bar leaves, former by former: a lane's windings in
        // a row share their couplings, and the kept coil is the same in any
        // order. Each is passed over where the bar has passed it meanwhile.
        std::vector<std::size_t> order;
        std::size_t next = 0;
        // Those left reckoned at their formers' paces, scaled by what the
        // last weighed took against their reckoning (an eighth of them, or
        // kRecentWeighings, the older fading), the reckoning itself standing
        // for a hundredth of the whole at the start.
        double reckonedLeft = 0, reckonedRecent = 0, workRecent = 0, fade = 1;
        const auto pass = [&](std::size_t i, double work, bool weighed) {
            const double reckoned = PaceOf(gathered_[i].D0);
            reckonedLeft -= reckoned;
            reckonedRecent = reckonedRecent * fade + reckoned;
            workRecent = workRecent * fade + work;
            if (weighed && Tallying()) {
                Tally& tally = formerTally_[gathered_[i].D0];
                tally.work += work;
                ++tally.weighed;
            }
        };
        const auto report = [&] {
            Report(aheadOfGathered_ +
                   (reckonedRecent > 0 ? std::max(0.0, reckonedLeft) * workRecent / reckonedRecent : reckonedLeft));
        };
        const auto weigh = [&] {
            const double kept = BarNow();
            batch.assign(members.size(), Weighing{});
            RunLanes(goal_.threads, [&](std::size_t lane) {
                for (std::size_t k = 0; k < members.size(); ++k) {
                    if (LaneOf(gathered_[members[k]]) == lane) {
                        batch[k] = Solve(gathered_[members[k]], couplings_[lane], kept);
                    }
                }
            });
            for (std::size_t k = 0; k < batch.size(); ++k) {
                Take(batch[k]);
                pass(members[k], static_cast<double>(batch[k].work) / kSolveWorkPerStep, true);
                report();
            }
            members.clear();
        };
        members = probes;
        const std::size_t under = underCap();
        for (std::size_t i = 0; i < under; ++i) {
            if (!std::binary_search(probes.begin(), probes.end(), i)) {
                order.push_back(i);
            }
        }
        // A lane's formers in turn, the lanes side by side: each batch
        // keeps every lane busy.
        const auto place = [&](const WoundOptimum& c) {
            const auto former = static_cast<std::size_t>(std::llround(c.D0 / in_.D0_step));
            return std::tuple{former / kWeighLanes, c.a, former % kWeighLanes, c.D0};
        };
        std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            return std::pair{place(gathered_[x]), x} < std::pair{place(gathered_[y]), y};
        });
        for (const std::vector<std::size_t>* some : {&probes, &order}) {
            for (const std::size_t i : *some) {
                reckonedLeft += PaceOf(gathered_[i].D0);
            }
        }
        reckonedRecent = workRecent = reckonedLeft / 100;
        fade = 1 - 1 / std::max(static_cast<double>(kRecentWeighings), static_cast<double>(order.size()) / 8);
        if (!members.empty()) {
            weigh();
        }
        while (next < order.size()) {
            while (next < order.size() && members.size() < kBatchSize) {
                if (!LosesByWire(gathered_[order[next]])) {
                    members.push_back(order[next]);
                } else {
                    pass(order[next], 0, false);
                }
                ++next;
            }
            if (!members.empty()) {
                weigh();
            }
        }
        pendingWork_ = 0;
        gathered_.clear();
    }

    // The lane of a candidate: by its former's place on the grid.
    std::size_t LaneOf(const WoundOptimum& candidate) const {
        return static_cast<std::size_t>(std::llround(candidate.D0 / in_.D0_step)) % kWeighLanes;
    }

    // Runs work(lane) for every lane, on as many threads as the machine has
    // cores (at most `most`, unless 0), up to one a lane, each taking the
    // next lane left.
    template <class Work>
    static void RunLanes(unsigned most, const Work& work) {
        std::size_t threads = 1;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
        threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kWeighLanes);
        if (most != 0) {
            threads = std::min<std::size_t>(threads, most);
        }
#else
        static_cast<void>(most);
#endif
        std::atomic<std::size_t> next{0};
        const auto lanes = [&] {
            for (std::size_t lane = next++; lane < kWeighLanes; lane = next++) {
                work(lane);
            }
        };
        if (threads == 1) {
            lanes();
            return;
        }
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
        std::vector<std::thread> pool;
        for (std::size_t t = 1; t < threads; ++t) {
            pool.emplace_back(lanes);
        }
        lanes();
        for (std::thread& thread : pool) {
            thread.join();
        }
#endif
    }

    // A candidate solved: its loss at F, passed over by the solve's lower
    // bound, too large to solve, or failed.
    struct Weighing {
        WoundOptimum candidate;
        bool resonant = false;  // resonating below kLeastResonanceRatio × F
        bool bounded = false;
        std::string refusal;  // too many turns
        std::int64_t work = 0;
        std::exception_ptr failure;
    };

    // Solves the candidate's loss at F, unless a few steps of its solve
    // prove it no better than `kept`. Touches nothing of the scan but
    // `cache`: lanes run it at once.
    Weighing Solve(const WoundOptimum& candidate, EddyCouplingCache& cache,
                   double kept) const {
        // Above this resistance at F the candidate does no better than `kept`.
        const double cap = byQ_ ? (kept > 0 ? MostReactance(candidate) / kept : kNoLoss) : kept;
        Weighing w;
        w.candidate = candidate;
        try {
            const TurnLayout layout =
                LayOutTurns(static_cast<double>(candidate.N), candidate.D0, wire_, candidate.a, style_);
            std::optional<double> C;
            try {
                C = SelfCapacitance(layout, wire_).picofarads;
            } catch (const Error&) {
                // bare wire in several layers: no estimate, not held to the rule
            }
            w.work = kLayoutWork * candidate.N;
            if (C && SelfResonance(candidate.L, *C) < kLeastResonanceRatio * goal_.at) {
                w.resonant = true;
                return w;
            }
            const CoilAcResistance solve(layout, in_.d, in_.temperature, kEddyHarmonics, &cache);
            if (!solve.Refusal().empty()) {
                w.refusal = solve.Refusal();
                return w;
            }
            w.bounded = cap < kNoLoss && solve.ResistanceAbove(goal_.at, cap);
            if (!w.bounded) {
                w.candidate.objective = goal_.objective;
                TakeLossAt(w.candidate, solve, goal_.at);
                if (byQ_) {
                    w.candidate.Q_at = QualityFactor(goal_.at, w.candidate.L_at, w.candidate.R_at, C.value_or(0));
                }
            }
            w.work += solve.Work();
        } catch (...) {
            w.failure = std::current_exception();
        }
        return w;
    }

    // Takes a candidate solved: its work charged to the budget, and kept if
    // it is the least of (R_at, O, D0, a).
    void Take(const Weighing& w) {
        if (w.failure) {
            std::rethrow_exception(w.failure);
        }
        stats_.weighWork += w.work / kSolveWorkPerStep;
        if (budget_ != nullptr) {
            budget_->Charge(stats_.sumWork + stats_.weighWork);
        }
        if (w.resonant) {
            ++stats_.resonant;
            return;
        }
        if (!w.refusal.empty()) {
            // Too many turns to solve: kept aside with its skin bound, which
            // decides at the end whether it might have won.
            unweighed_.push_back(byQ_ ? QualityBound(w.candidate) : w.candidate.O * lossPerMetre_);
            unweighedWhy_ = w.refusal;
            return;
        }
        if (w.bounded) {
            ++stats_.bounded;
            return;
        }
        ++stats_.weighed;
        // The least of (R_at, O, D0, a), or of (−Q_at, O, D0, a).
        const auto key = [this](const WoundOptimum& c) { return std::tuple{byQ_ ? -c.Q_at : c.R_at, c.O, c.D0, c.a}; };
        if (!best_ || key(w.candidate) < key(*best_)) {
            best_ = w.candidate;
        }
    }

    void Weigh(const WoundOptimum& candidate) {
        Take(Solve(candidate, couplings_[LaneOf(candidate)], BarNow()));
    }

    static constexpr double kNoWire = std::numeric_limits<double>::infinity();
    static constexpr double kNoLoss = std::numeric_limits<double>::infinity();
    // A winding's layers, where it fills one or more: the turns a layer
    // holds, and an odd layer.
    using PatternKey = std::pair<std::int64_t, std::int64_t>;
    static PatternKey KeyOf(const LayerPattern& pattern) { return {pattern.perLayer, pattern.oddLayer}; }
    using MostKey = std::pair<PatternKey, double>;  // and the wire below

    const CoilSearchInput& in_;
    const WindingStyle style_;
    const WoundGoal goal_;
    const bool byLoss_;  // the loss or the highest Q: candidates weighed at F
    const bool byQ_;
    const WoundWire wire_;
    const double p_;
    const bool bare_;  // no enamel: one layer, the turns apart
    const std::int64_t firstN_, lastN_;
    const double threshold_;
    double wireCutoff_ = kNoWire;        // of the resistance and weight limits
    double lossPerMetre_ = 0;            // the loss objective's bound per metre of wire, ohm
    std::vector<WoundOptimum> gathered_;
    std::vector<double> unweighed_;  // the skin bounds of candidates too large to solve
    std::string unweighedWhy_;
    search::StepBudget* budget_ = nullptr;
    // Each lane's couplings: the windings weighed share most of their rings.
    std::array<EddyCouplingCache, kWeighLanes> couplings_{
        EddyCouplingCache(kLaneCouplings), EddyCouplingCache(kLaneCouplings), EddyCouplingCache(kLaneCouplings),
        EddyCouplingCache(kLaneCouplings)};
    const ScanStage* stage_ = nullptr;
    double pendingWork_ = 0;  // reckoned for those gathered
    double aheadOfGathered_ = 0;
    // By former: the work its candidates took to weigh, how many were
    // weighed and how many gathered.
    struct Tally {
        double work = 0;
        std::int64_t weighed = 0, gathered = 0;
    };
    std::map<double, Tally> formerTally_;
    WoundSearchStats& stats_;
    std::optional<FormerTurnSums> sums_;
    std::optional<FormerTurnSums> ceilingSums_;  // a wider former's, when rows share it
    double ceilingD0_ = 0;
    bool sharedCeiling_ = false;
    std::map<PatternKey, std::int64_t> provenWider_;  // by layers: the most turns its ceiling proved short
    std::optional<std::pair<PatternKey, std::int64_t>> provenShort_;  // the row's most turns proven short
    std::optional<std::pair<PatternKey, std::int64_t>> scanned_;      // the row's last candidate scanned for
    std::optional<std::pair<MostKey, std::int64_t>> mostOf_;
    std::optional<WoundOptimum> best_;
    double bar_ = byQ_ ? -kNoLoss : kNoLoss;
    double D0_ = 0, a_ = 0;
    std::int64_t pairHint_ = 0, rowHint_ = 0;
    std::int64_t perLayer_ = 0;
    bool firstOfRow_ = true;
    bool rowLoses_ = false;
};

// Q at the goal's frequency with the winding's self-capacitance across it,
// and the self-resonance that capacitance gives.
void SetQualityAt(WoundOptimum& coil, const WoundWire& wire) {
    if (!coil.missingAt.empty()) {
        return;
    }
    const TurnLayout layout = LayOutTurns(static_cast<double>(coil.N), coil.D0, wire, coil.a, coil.style);
    double C = 0;
    try {
        C = SelfCapacitance(layout, wire).picofarads;
        coil.selfResonance = SelfResonance(coil.L, C);
    } catch (const Error&) {
        // bare wire in several layers: no estimate
    }
    coil.Q_at = QualityFactor(coil.at, coil.L_at, coil.R_at, C);
}

// The least loss not found (`why`): what the run has, the least copper's
// coil with its figures at F, stands in its place.
template <class CopperAt>
[[noreturn]] void RefuseLoss(WoundObjective objective, const WoundOptimum& leastCopper, const std::string& why,
                             const CopperAt& copperAt, const WoundWire& wire) {
    WoundOptimum shown = leastCopper;
    copperAt(shown);
    SetQualityAt(shown, wire);
    throw LossSearchRefused(std::string("The ") + ObjectiveWords(objective) +
                                " was not found, so the coil to wind has the least copper: " + why,
                            shown);
}

std::optional<WoundOptimum> ScanGrid(const CoilSearchInput& in, WindingStyle style, const WoundGoal& goal,
                                     double firstN, double lastN, WoundSearchStats& counts,
                                     const CoilSearchPairsDone& pairsDone,
                                     const std::optional<WoundOptimum>& seed, double steps,
                                     std::optional<double> bar = std::nullopt, std::int64_t rowStride = 1,
                                     const ScanStage* stage = nullptr) {
    WoundScan scan(in, style, goal, static_cast<std::int64_t>(firstN), static_cast<std::int64_t>(lastN), counts);
    if (bar) {
        scan.Bar(*bar);
    }
    // A stage reckons the scan's work ahead from the share of its rows done.
    const std::int64_t rowCount = search::CountAxisValues(in.D0_min, in.D0_max, in.D0_step).value_or(0);
    const std::int64_t ownRows = rowCount > rowStride / 2 ? (rowCount - rowStride / 2 + rowStride - 1) / rowStride : 0;
    std::int64_t rowsDone = 0;
    double formerNow = in.D0_max;  // the last former walked
    const auto reckon = [&](double share) {
        // The walk's work so far taken on to its end, and the candidates it
        // gathers weighed: those of the rows ahead as the pilot's formers
        // there took, or as many again as the rows so far gathered.
        const double beyond = share >= 1 ? 0
                              : stage->reckoned != nullptr && !stage->reckoned->empty()
                                  ? scan.WorkBeyond(formerNow)
                                  : scan.PendingWork() * (1 - share) / share;
        const double ahead = scan.Work() * (1 - share) / share + beyond;
        scan.AheadOfGathered(ahead);
        scan.Report(ahead + scan.PendingWork());
    };
    if (stage != nullptr) {
        scan.Stage(*stage);
    }
    const double p = WoundWire{in.d, in.p}.Outer();
    search::StepBudget budget(in, steps, search::kWoundSearchSteps);
    scan.ChargeTo(budget);
    scan.Seed(seed);
    std::int64_t pending = 0;
    const auto done = [&](bool flush) {
        if (pairsDone && pending > 0 && (flush || pending >= kBatch)) {
            pairsDone(pending);
            pending = 0;
        }
    };
    // The lengths of a row, counted once, by walking them where their values
    // cannot be counted otherwise.
    std::optional<std::int64_t> lengths;
    const auto lengthsOfRow = [&] {
        if (!lengths && !(lengths = search::CountAxisValues(in.a_min, in.a_max, in.a_step))) {
            lengths = 0;
            for (double a = in.a_min; a <= in.a_max; a = AdvanceAxis(a, in.a_step)) {
                ++*lengths;
            }
        }
        return *lengths;
    };
    std::int64_t row = 0;
    for (double D0 = in.D0_min; D0 <= in.D0_max; D0 = AdvanceAxis(D0, in.D0_step), ++row) {
        if (row % rowStride != rowStride / 2) {
            continue;  // a pilot's rows only
        }
        if (scan.EveryPairLoses(D0)) {
            break;  // and every later former, wider still
        }
        scan.StartRow(D0);
        formerNow = D0;
        std::int64_t walked = 0;
        for (double a = in.a_min; a <= in.a_max; a = AdvanceAxis(a, in.a_step), ++walked) {
            budget.Visit(counts.sumWork + counts.weighWork);
            if (scan.RowLoses()) {
                const std::int64_t rest = lengthsOfRow() - walked;
                counts.pairs += rest;
                counts.skippedPairs += rest;
                pending += rest;
                done(false);
                break;
            }
            if (a >= p) {
                scan.ScanPair(a);
            }
            ++pending;
            done(false);
        }
        if (stage != nullptr && ownRows > 0) {
            reckon(static_cast<double>(std::min(++rowsDone, ownRows)) / static_cast<double>(ownRows));
        }
    }
    done(true);
    if (stage != nullptr) {
        reckon(1);
    }
    std::optional<WoundOptimum> found = scan.Finish();
    if (stage != nullptr && stage->measured != nullptr) {
        *stage->measured = scan.MeasuredPaces();
    }
    counts.steps = budget.Spent();
    return found;
}

}  // namespace

const char* ObjectiveWords(WoundObjective objective) {
    switch (objective) {
        case WoundObjective::Loss:
            return "least loss";
        case WoundObjective::Quality:
            return "highest Q";
        case WoundObjective::Copper:
            break;
    }
    return "least wire";
}

double WeighingWalks(const CoilSearchInput& in, const WoundGoal& goal) {
    if (goal.objective == WoundObjective::Copper || !(goal.at > 0) || !std::isfinite(goal.at) || !(in.d > 0)) {
        return 0;
    }
    // Copper at 20 °C: the share needs no more; thicker than d/δ = 96, as 96.
    return 4 + std::min(96.0, in.d * 1e-3 / SkinDepth(CopperResistivity(20), goal.at));
}

double WindingDepth(std::int64_t layers, double p, bool nested) {
    const auto count = static_cast<double>(layers);
    return nested ? p + (count - 1) * (p * (0.5 * std::sqrt(3.0))) : count * p;
}

std::optional<WoundOptimum> FindWoundOptimum(const CoilSearchInput& in, WindingStyle style,
                                             WoundSearchStats* stats, const CoilSearchPairsDone& pairsDone) {
    return FindWoundOptimum(in, style, WoundGoal{}, stats, pairsDone);
}

std::optional<WoundOptimum> FindWoundOptimum(const CoilSearchInput& in, WindingStyle style, const WoundGoal& goal,
                                             WoundSearchStats* stats, const CoilSearchPairsDone& pairsDone,
                                             const double* stepsLeft) {
    search::RequirePositiveStep(in.N_min, in.N_max, in.N_step, "N");
    search::RequirePositiveStep(in.D0_min, in.D0_max, in.D0_step, "D0");
    search::RequirePositiveStep(in.a_min, in.a_max, in.a_step, "a");
    search::RequireAdvancingAxis(in.D0_min, in.D0_max, in.D0_step, "D0");
    search::RequireAdvancingAxis(in.a_min, in.a_max, in.a_step, "a");
    RequireOuterAtLeastCopper(WoundWire{in.d, in.p});
    if (!(in.maxOuterDiameter >= 0) || !(in.maxResistance >= 0) || !(in.maxWeight >= 0)) {
        throw Error("a limit on the outer diameter, the resistance or the weight must not be negative");
    }
    RequireCopperTemperature(in.temperature);
    if (!std::isfinite(in.L_target)) {
        throw Error("L must be a finite number of mH");
    }
    if (goal.at != 0 || goal.objective != WoundObjective::Copper) {
        if (!(goal.at > 0) || std::isinf(goal.at)) {
            throw Error("Frequency f must be greater than 0 Hz");
        }
    }
    if (const std::optional<search::GridExcess> excess = search::ExcessOfWoundGrid(in)) {
        search::RaiseGridTooLarge(search::AxisSymbol(excess->axis), *excess);
    }

    WoundSearchStats own;
    WoundSearchStats& counts = stats != nullptr ? *stats : own;
    counts = WoundSearchStats{};
    // The whole numbers of turns to try: none where N_max is below 1 or
    // ⌈N_min⌉ lies above ⌊N_max⌋ (or above what the model takes).
    if (!(in.N_min <= in.N_max && in.N_max >= 1)) {
        return std::nullopt;
    }
    const double firstN = std::max(1.0, std::ceil(in.N_min));
    const double lastN = std::min(std::floor(in.N_max), kMaxTurnsToModel);
    if (!(firstN <= lastN)) {
        return std::nullopt;
    }
    const WoundWire wire{in.d, in.p};
    const double steps = stepsLeft != nullptr ? *stepsLeft : search::kWoundSearchSteps;
    std::optional<WoundOptimum> found;
    // The least copper's coil at the goal's frequency.
    const auto copperAt = [&](WoundOptimum& coil) {
        const TurnLayout layout = LayOutTurns(static_cast<double>(coil.N), coil.D0, wire, coil.a, style);
        TakeLossAt(coil, CoilAcResistance(layout, in.d, in.temperature), goal.at);
    };
    if (goal.objective == WoundObjective::Copper) {
        found = ScanGrid(in, style, goal, firstN, lastN, counts, pairsDone, std::nullopt, steps);
        if (found && goal.at != 0) {
            copperAt(*found);
        }
    } else {
        // The progress goes by the run's work (WoundProgress): the least
        // copper's scan first reckons what follows as the weighing's walks
        // of it (and a pilot's share), the pilot as its stride's times its
        // own, and the scan by its own rows and its candidates at the
        // pilot's pace.
        const std::int64_t rows = search::CountAxisValues(in.D0_min, in.D0_max, in.D0_step).value_or(0);
        // As many units as the faces reckon with (ReportedPairs).
        const double pairs = AxisValueCount(in.D0_min, in.D0_max, in.D0_step) *
                             AxisValueCount(in.a_min, in.a_max, in.a_step);
        const double walks = WeighingWalks(in, goal);
        const bool piloted = rows >= 2 * kPilotRows;
        const std::int64_t stride = piloted ? rows / kPilotRows : 1;
        std::optional<WoundProgress> progress;
        if (pairsDone) {
            progress.emplace(std::llround(pairs * (1 + walks)), pairsDone);
        }
        WoundProgress* const meter = progress ? &*progress : nullptr;
        const ScanStage copperStage{meter, &counts.runWork, 0,
                                    (1 + walks) * (piloted ? 1 + 1 / static_cast<double>(stride) : 1), 0};
        // The least copper first, uncounted: it caps the wire.
        WoundSearchStats copperStats;
        const std::optional<WoundOptimum> leastCopper = ScanGrid(in, style, WoundGoal{}, firstN, lastN, copperStats,
                                                                 nullptr, std::nullopt, steps, std::nullopt, 1,
                                                                 &copperStage);
        const double copperWork = static_cast<double>(copperStats.sumWork);
        // Until weighed, a candidate at the weighing's walks of the least
        // copper's scan over the grid's pairs.
        const double firstPace = pairs > 0 ? walks * copperWork / pairs : 0;
        // A run's budget is shared by the scans; a search's own is each scan's.
        double left = stepsLeft != nullptr ? steps - static_cast<double>(copperStats.steps) : steps;
        WoundSearchStats pilotStats;
        try {
            // A pilot over every kPilotRows-th former, exactly those rows of
            // the grid: the least loss (or highest Q) it finds is one a
            // candidate of the grid reaches, and so a bar for the whole scan
            // from its start, which the least copper's coil sets far too
            // loose at a high frequency.
            std::optional<double> bar;
            std::vector<FormerPace> pilotPaces;
            if (piloted) {
                std::optional<WoundOptimum> pilot;
                const ScanStage pilotStage{meter,     &counts.runWork, static_cast<double>(counts.runWork),
                                           static_cast<double>(stride), firstPace, nullptr, &pilotPaces};
                try {
                    pilot = ScanGrid(in, style, goal, firstN, lastN, pilotStats, nullptr, leastCopper, left,
                                     std::nullopt, stride, &pilotStage);
                } catch (const NoneWeighed&) {
                    // Its rows' candidates all too large to solve: the whole
                    // grid may still hold one, found without a bar.
                }
                if (pilot) {
                    bar = goal.objective == WoundObjective::Quality ? pilot->Q_at : pilot->R_at;
                }
                if (stepsLeft != nullptr) {
                    left -= static_cast<double>(pilotStats.steps);
                }
            }
            const ScanStage scanStage{meter,       &counts.runWork, static_cast<double>(counts.runWork), 0,
                                      firstPace,   &pilotPaces,     nullptr, static_cast<double>(stride)};
            found = ScanGrid(in, style, goal, firstN, lastN, counts, nullptr, leastCopper, left, bar, 1, &scanStage);
            if (progress) {
                progress->Finish();
            }
        } catch (const WorkRefused&) {
            if (progress) {
                progress->Finish();  // the run ends here
            }
            if (!leastCopper) {
                throw;
            }
            RefuseLoss(goal.objective, *leastCopper, "weighing its candidates would take the run past its " +
                                        search::CountText(search::kWoundSearchSteps) +
                                        " steps; use fewer wires, a larger step or a shorter range for D0 or a, "
                                        "or a limit",
                       copperAt, wire);
        } catch (const NoneWeighed& e) {
            if (progress) {
                progress->Finish();
            }
            if (!leastCopper) {
                throw;
            }
            std::string why = e.what();
            why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
            RefuseLoss(goal.objective, *leastCopper, why, copperAt, wire);
        }
        counts.steps += copperStats.steps + pilotStats.steps;
    }
    if (found && goal.at != 0) {
        SetQualityAt(*found, wire);
    }
    return found;
}

}  // namespace coil
