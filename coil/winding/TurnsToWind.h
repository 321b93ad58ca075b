// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answer a user winds: for a former, a winding length and a wire, the
// fewest whole turns whose turn-by-turn inductance exceeds the target.

#include <cstdint>

#include "coil/winding/TurnLayout.h"

namespace coil {

struct WoundCoil {
    std::int64_t N = 0;
    double L = 0;  // turn-by-turn inductance, mH
    double O = 0;  // wire of the turns, m
    double W = 0;  // its copper's weight, g (CopperWeight)
    double R = 0;  // its copper's resistance at the temperature asked for, ohm (CopperResistance)
};

// The least whole N ≥ 1 whose TurnByTurnInductance exceeds L_target (mH).
// N_hint (say, the formula's N for the same coil) only speeds the search.
// The inductance grows with every turn added (each adds its own and
// positive mutual inductances), so the answer is found by bracketing and
// bisection. W and R are those of IEC 60028 copper, R at `temperature` °C,
// as for every coil to wind. Raises coil::Error when L_target is not a finite number, when
// no winding of kMaxTurnsToModel turns exceeds it, and what
// TurnByTurnInductance raises.
WoundCoil TurnsToWind(double L_target, double D0, const WoundWire& wire, double a, WindingStyle style,
                      double N_hint, double temperature);

// The fewest turns above the target in both winding styles.
struct WindingAnswer {
    WoundCoil layered, orthocyclic;
};
WindingAnswer WindToTarget(double L_target, double D0, const WoundWire& wire, double a, double N_hint,
                           double temperature);

}  // namespace coil
