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
// its copper's resistance at the temperature exceeds its limit. Of the rest
// the one with the least wire is kept; on a tie, the smaller D0, then the
// smaller a (the first met).
//
// Every decision is taken on the model's double values, so the coil is the
// same on every processor.

#include <cstdint>
#include <functional>
#include <optional>

#include "coil/formulas/OptimalCoil.h"
#include "coil/winding/TurnLayout.h"

namespace coil {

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
    std::int64_t turnSums = 0;     // turn-by-turn inductances computed
    std::int64_t sumWork = 0;      // their work: turns times layers, summed
};

// Returns the coil to wind, or nothing when no pair has a candidate that is
// kept. Raises coil::Error for what the optimal search refuses (steps, an
// outer diameter below d, negative limits), for a temperature outside the
// range CopperResistance takes, for a target that is not a finite number,
// and for what the turn-by-turn model refuses (see LayOutTurns and
// TurnByTurnInductance). pairsDone, if given, is called with the number of
// pairs done since its last call, every few thousand pairs and at the end;
// the formers from the first one whose every pair is proven unable to win
// on are not walked, nor reported.
std::optional<WoundOptimum> FindWoundOptimum(const CoilSearchInput& in, WindingStyle style,
                                             WoundSearchStats* stats = nullptr,
                                             const CoilSearchPairsDone& pairsDone = nullptr);

}  // namespace coil
