// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// After winding: the coil measures more or less than the model says (the
// helix, the tension, the meter). Scale the turn-by-turn model by the
// measured-to-modelled ratio and find the whole turns to take off, or to
// add, for the target.

#include <cstdint>

#include "coil/winding/TurnLayout.h"
#include "coil/winding/TurnsToWind.h"

namespace coil {

struct TrimPlan {
    std::int64_t wound = 0;  // ⌊N⌋, the turns on the former now
    double modelled = 0;     // their turn-by-turn inductance, mH
    double scale = 0;        // measured / modelled
    WoundCoil result;        // the least N whose scaled inductance exceeds the target; L scaled

    std::int64_t Change() const { return result.N - wound; }  // below 0: turns to take off
};

// Raises coil::Error for a measured inductance that is not a number above 0,
// a target that is not finite, and what TurnByTurnInductance and TurnsToWind
// raise.
TrimPlan PlanTrim(double N, double D0, const WoundWire& wire, double a, WindingStyle style, double measuredL,
                  double L_target);

}  // namespace coil
