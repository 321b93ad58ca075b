// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The optimal coil by its turns: the coil a user winds. Over the optimal
// search's grid of formers D0 and winding lengths a (the same values, by
// the same repeated additions; lengths below the wire's outer diameter p
// hold no turn and are passed over), each pair's candidate is the fewest
// whole turns N in [⌈N_min⌉, ⌊N_max⌋] (at most kMaxTurnsToModel) whose
// turn-by-turn inductance (TurnByTurn.h) in the chosen style exceeds the
// target. A candidate is dropped when its wire is shorter than the length
// to reach, when the winding's outer diameter exceeds its limit, or when
// its copper's resistance at the temperature or its weight exceeds its
// limit. Of the rest the one with the least wire is kept; on a tie, the
// smaller D0, then the smaller a (the first met). With the loss objective,
// the one with the least resistance at a frequency F (AcResistance.h) is
// kept instead, with the quality objective the one with the highest Q at F;
// on a tie, the one with less wire, then as before.
//
// Every decision is taken on the model's double values, so the coil is the
// same on every processor.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "coil/arithmetic/Error.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/winding/TurnLayout.h"

namespace coil {

// What the search minimises among the candidates within the limits: the
// wire, the resistance at F, or −Q at F (Q with L at F and the winding's
// self-capacitance across it, as FrequencyReport gives it).
enum class WoundObjective { Copper, Loss, Quality };

// The objective as the texts name it: "least wire", "least loss", "highest Q".
const char* ObjectiveWords(WoundObjective objective);

// The loss and Q objectives keep to coils that work well below their
// self-resonance, where R_ac and L at F are what the solve gives: a
// self-resonance (SelfCapacitance.h) at least this many times F. A coil
// with no estimate (bare wire in several layers) is not held to it.
inline constexpr double kLeastResonanceRatio = 3;

struct WoundGoal {
    WoundObjective objective = WoundObjective::Copper;
    // Hz: the frequency the loss or Q is weighed at (Loss, Quality), or only
    // reported at (Copper); 0: none (those two need one).
    double at = 0;
    // The most threads the loss's weighing runs on; 0: one a core. The coil,
    // the statistics and the work counted are the same for any number.
    unsigned threads = 0;
};

// The coil to wind, with every measure a builder needs.
struct WoundOptimum {
    WindingStyle style = WindingStyle::Layered;
    std::int64_t N = 0;
    double D0 = 0, a = 0;      // mm
    std::int64_t layers = 0;
    double depth = 0;          // mm, WindingDepth
    double outerDiameter = 0;  // D0 + 2 depth, mm
    double L = 0;              // turn-by-turn inductance, mH
    double O = 0;              // wire of the turns, m
    double W = 0;              // its copper's weight, g (CopperWeight)
    double R = 0;              // its copper's resistance at `temperature`, ohm (CopperResistance)
    double temperature = 20;   // °C
    // The goal searched for; at its frequency `at` (0: none), the winding's
    // resistance, inductance and Q there (AcResistance.h).
    WoundObjective objective = WoundObjective::Copper;
    double at = 0;    // Hz
    double R_at = 0;  // ohm
    double L_at = 0;  // mH
    // Q with the winding's self-capacitance across it, as FrequencyReport
    // gives it (QualityFactor; 2π f L_at / R_at where there is no estimate).
    double Q_at = 0;
    // 1/(2π √(L C)) with the turn-by-turn L and that self-capacitance, Hz;
    // 0 where there is no estimate (bare wire in several layers).
    double selfResonance = 0;
    // Why R_at, L_at and Q_at could not be computed (a winding of more turns
    // than the loss is solved for), or empty.
    std::string missingAt;
    // The loss objective: candidates that could not be weighed (more turns
    // than the loss is solved for) and that no bound puts above this coil's
    // loss; where there are any, this coil is the best of those weighed.
    std::int64_t unweighed = 0;
};

// The loss or Q objective's search could not weigh every candidate that might
// win: its budget was spent, or no candidate could be weighed at all. The
// coil with the least copper stands in, with its figures at the frequency
// (or why they are missing).
class LossSearchRefused : public WorkRefused {
public:
    LossSearchRefused(const std::string& why, WoundOptimum leastCopper)
        : WorkRefused(why), leastCopper_(std::move(leastCopper)) {}
    const WoundOptimum& LeastCopper() const { return leastCopper_; }

private:
    WoundOptimum leastCopper_;
};

// The depth of a winding of `layers` layers: layers × p when the turns
// stack straight (layered, or orthocyclic with one turn a layer);
// p + (layers − 1) × p √3/2 when each layer lies in the grooves of the one
// below (orthocyclic).
double WindingDepth(std::int64_t layers, double p, bool nested);

// How much work a search did.
struct WoundSearchStats {
    std::int64_t pairs = 0;        // (D0, a) pairs with room for a turn
    std::int64_t skippedPairs = 0; // proven unable to win, their candidate not sought
    std::int64_t alike = 0;        // of them, by an earlier pair of the row with the same layers
    std::int64_t ceilings = 0;     // of them, by a ceiling on their sum (FormerTurnSums::Ceiling)
    std::int64_t turnSums = 0;     // turn-by-turn inductances computed
    std::int64_t rings = 0;        // ring inductances computed for them
    std::int64_t sumWork = 0;      // their work: turns times layers a sum, a few steps a layer a bound,
                                   // and the rings computed, summed
    // The loss and Q objectives:
    std::int64_t candidates = 0;   // candidates within the limits met
    std::int64_t bounded = 0;      // of them, proven no better than the coil kept by a few steps of their solve
    std::int64_t weighed = 0;      // of them, their loss solved
    std::int64_t weighWork = 0;    // the steps their solves took (CoilAcResistance::Work)
    std::int64_t resonant = 0;     // of them, passed over for resonating below 3 × F
    std::int64_t steps = 0;        // charged to the step budget, every scan of the grid
    std::int64_t gathered = 0;     // candidates kept to be weighed, within the wire's bound when met
    // The loss and Q objectives with a progress: every scan's sumWork and
    // weighWork so far, as the run goes (the clock its progress keeps to).
    std::int64_t runWork = 0;
};

// How many walks of the grid's pairs the loss or Q objective's weighing is
// reported as, after the scan's one: 4 + d/δ at the goal's frequency. It
// sets the units the faces show (ReportedPairs) and the formula search's
// share of them; within the search's own share the progress goes by the
// work measured (WoundProgress.h). Measured on the default grid, the time
// left read from the progress stays within 2× of what the run still takes
// once a fifth of it is done, at 10 kHz, 100 kHz and 1 MHz. 0 for the
// copper objective.
double WeighingWalks(const CoilSearchInput& in, const WoundGoal& goal);

// Returns the coil to wind, or nothing when no pair has a candidate that is
// kept. Raises coil::Error for what the optimal search refuses (steps, an
// outer diameter below d, negative limits), for a temperature outside the
// range CopperResistance takes, for a target that is not a finite number,
// for what the turn-by-turn model refuses (see LayOutTurns and
// TurnByTurnInductance), and for a goal's frequency that is not a positive
// finite number (or missing for the loss and Q objectives) or a candidate that
// could win but has more turns than the loss is solved for (kMaxEddyTurns).
// pairsDone, if given, is called with the number of pairs done since its
// last call, every few thousand pairs and at the end; the formers from the
// first one whose every pair is proven unable to win on are not walked,
// nor reported. The loss and Q objectives report 1 + WeighingWalks times
// the grid's pairs in all, as the share of the search's work done against
// the work each of its stages (the least copper's scan, a pilot, the scan
// and its weighing) reckons ahead from what it has measured, so that the
// time left read at the pace so far follows the work still to come.
//
// stepsLeft, if given, is what is left of a run's budget of
// search::kWoundSearchSteps that several searches share (a sweep's wires):
// the search may spend no more, and gives what it spent in `stats->steps`
// for the caller to take off.
std::optional<WoundOptimum> FindWoundOptimum(const CoilSearchInput& in, WindingStyle style, const WoundGoal& goal,
                                             WoundSearchStats* stats = nullptr,
                                             const CoilSearchPairsDone& pairsDone = nullptr,
                                             const double* stepsLeft = nullptr);

// The least copper, with no frequency.
std::optional<WoundOptimum> FindWoundOptimum(const CoilSearchInput& in, WindingStyle style,
                                             WoundSearchStats* stats = nullptr,
                                             const CoilSearchPairsDone& pairsDone = nullptr);

}  // namespace coil
