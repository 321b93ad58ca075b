// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/TurnsToWind.h"

#include <algorithm>
#include <cmath>

#include "coil/arithmetic/Error.h"
#include "coil/winding/TurnByTurn.h"
#include "coil/wire/Copper.h"

namespace coil {

// Finds the least number of turns whose modelled inductance exceeds the target, by narrowing a
// bracket of one count that falls short and one that exceeds it. Two probes from the hint set the
// bracket, doubling steps close its open side, and bisection shrinks it to neighbouring counts.
// The result rests on inductance growing with N; the hint affects only how many probes are made.
WoundCoil TurnsToWind(double L_target, double D0, const WoundWire& wire, double a, WindingStyle style,
                      double N_hint, double temperature) {
    if (!std::isfinite(L_target)) {
        throw Error("L must be a finite number of mH");
    }
    constexpr auto kMost = static_cast<std::int64_t>(kMaxTurnsToModel);
    const auto model = [&](std::int64_t N) {
        return TurnByTurnInductance(static_cast<double>(N), D0, wire, a, style);
    };
    const auto clamp = [&](double N) {
        // Clamping comes before the cast, which would be undefined for a double beyond the
        // integer's range; a hint that is not finite becomes 1.
        return std::isfinite(N) ? static_cast<std::int64_t>(std::clamp(N, 1.0, kMaxTurnsToModel)) : 1;
    };

    // Invariant: every N ≤ below falls short (N = 0 has no inductance) and
    // N = above exceeds the target; kMost + 1 stands for "none yet".
    std::int64_t below = 0;
    std::int64_t above = kMost + 1;
    TurnByTurnResult atAbove;
    // N must lie strictly between below and above, or a probe would widen the bracket.
    const auto probe = [&](std::int64_t N) {
        TurnByTurnResult r = model(N);
        if (r.L > L_target) {
            above = N;
            atAbove = r;
        } else {
            below = N;
        }
        return r;
    };

    // Inductance grows about as N²: one probe at the hint, one at the N
    // that this predicts, then steps doubling outward from there.
    const TurnByTurnResult first = probe(clamp(std::round(N_hint)));
    // If 100 turns give 2 mH and the target is 8, this predicts 100 × √4 = 200. A negative target
    // makes the root NaN, which clamp turns into 1.
    std::int64_t next = clamp(std::ceil(static_cast<double>(first.turns) * std::sqrt(L_target / first.L)));
    if (next > below && next < above) {
        probe(next);
    }
    // From below = 200 with no upper end yet, this probes 201, 203, 207, 215 and so on, until one
    // exceeds the target.
    for (std::int64_t step = 1; above - below > 1; step *= 2) {
        if (above > kMost) {
            if (below == kMost) {
                break;
            }
            probe(std::min(kMost, below + step));
        } else if (below == 0 && above > 1) {
            probe(std::max<std::int64_t>(1, above - step));
        } else {
            break;
        }
    }
    while (above - below > 1) {
        probe(below + (above - below) / 2);
    }
    // Even kMost turns did not exceed the target, so atAbove was never filled.
    if (above > kMost) {
        throw Error("no winding of at most 100000 turns on this former exceeds L");
    }

    WoundCoil coil;
    coil.N = above;
    coil.L = atAbove.L;
    coil.O = atAbove.O;
    // Weight and resistance take the copper diameter d, not the outer one.
    coil.W = CopperWeight(coil.O, wire.d);
    coil.R = CopperResistance(coil.O, wire.d, temperature);
    return coil;
}

WindingAnswer WindToTarget(double L_target, double D0, const WoundWire& wire, double a, double N_hint,
                           double temperature) {
    return {TurnsToWind(L_target, D0, wire, a, WindingStyle::Layered, N_hint, temperature),
            TurnsToWind(L_target, D0, wire, a, WindingStyle::Orthocyclic, N_hint, temperature)};
}

}  // namespace coil
