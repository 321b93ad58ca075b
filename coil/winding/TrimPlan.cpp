// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/TrimPlan.h"

#include <cmath>

#include "coil/arithmetic/Error.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/winding/TurnByTurn.h"

namespace coil {

TrimPlan PlanTrim(double N, double D0, const WoundWire& wire, double a, WindingStyle style, double measuredL,
                  double L_target) {
    if (!(measuredL > 0) || !std::isfinite(measuredL)) {
        throw Error("the measured inductance must be a number of mH above 0");
    }
    if (!std::isfinite(L_target)) {
        throw Error("L must be a finite number of mH");
    }
    TrimPlan plan;
    const TurnByTurnResult now = TurnByTurnInductance(N, D0, wire, a, style);
    plan.wound = now.turns;
    plan.modelled = now.L;
    plan.scale = measuredL / now.L;

    // The model's turns for target / scale, then set right where the
    // division's rounding tips the comparison scale × L > target.
    const auto model = [&](std::int64_t turns) {
        return TurnByTurnInductance(static_cast<double>(turns), D0, wire, a, style);
    };
    const auto exceeds = [&](const TurnByTurnResult& r) { return plan.scale * r.L > L_target; };
    std::int64_t turns = TurnsToWind(L_target / plan.scale, D0, wire, a, style, N, 20).N;
    TurnByTurnResult at = model(turns);
    while (!exceeds(at)) {
        if (turns == static_cast<std::int64_t>(kMaxTurnsToModel)) {
            throw Error("no winding of at most 100000 turns on this former exceeds L");
        }
        at = model(++turns);
    }
    while (turns > 1) {
        const TurnByTurnResult fewer = model(turns - 1);
        if (!exceeds(fewer)) {
            break;
        }
        --turns;
        at = fewer;
    }
    plan.result.N = turns;
    plan.result.L = plan.scale * at.L;
    plan.result.O = at.O;
    plan.result.W = CalculateWireWeight(at.O, wire.d);
    plan.result.R = CalculateWireResistance(at.O, wire.d);
    return plan;
}

}  // namespace coil
