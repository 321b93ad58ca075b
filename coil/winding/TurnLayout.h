// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the turns of a wound coil lie: the geometry of the turn-by-turn
// model. The winding fills the length a from one end in layers around the
// former; the wire has a copper diameter d and an outer (enamelled)
// diameter p ≥ d, so neighbouring turns of a layer lie p apart.
//
// - A full layer holds n = ⌊a/p + 10⁻⁹⌋ turns (the 10⁻⁹ keeps a = n·p
//   typed in decimal from losing a turn to rounding).
// - Layer j (from 0) has radius D0/2 + p/2 + j·h.
// - Layered: h = p, every layer starts at the same end.
//   Orthocyclic: each turn sits in the groove between two of the layer
//   below, h = p·√3/2, the odd layers shifted by p/2 along the axis and
//   holding n − 1 turns unless a ≥ (n + ½)·p. With room for one turn per
//   layer there is no groove: the turns stack as in the layered style.
// - The model takes the ⌊N⌋ whole turns; the last layer, if partial, is
//   wound from the same end as the others. Fewer turns than one full layer
//   are spread evenly over a (pitch a/⌊N⌋) in one layer.
//
// What it leaves out: the helix (each turn is a closed ring), insulation
// between layers, and the wire's crossing from one layer to the next.

#include <cstdint>
#include <vector>

#include "coil/wire/WoundWire.h"

namespace coil {

enum class WindingStyle { Layered, Orthocyclic };

// The turn-by-turn model takes at most this many turns: about a second of
// work for the largest windings it accepts.
inline constexpr double kMaxTurnsToModel = 100000;

// The sizes it takes, mm: a kilometre of former is no coil, a nanometre of
// wire is none either.
inline constexpr double kLargestSize = 1e6;
inline constexpr double kSmallestWire = 1e-6;

struct TurnLayer {
    double radius;       // mm, to the wire's axis
    double shift;        // axial position of its first turn, in pitches: 0 or ½
    std::int64_t turns;  // turns i = 0 … turns − 1 at (shift + i) × pitch
};

struct TurnLayout {
    double pitch = 0;       // mm between neighbouring turns of a layer
    double wireRadius = 0;  // copper radius, mm
    std::int64_t turns = 0;
    std::vector<TurnLayer> layers;
};

// How a winding's layers lie on a former: layer j at radius firstRadius +
// j × height, holding perLayer turns, or oddLayer for odd j (the rules
// above). Fewer turns than perLayer make one layer at firstRadius, spread
// over a. No checks: LayOutTurns makes them.
struct LayerPattern {
    double firstRadius = 0;  // mm
    double height = 0;       // mm between layers
    std::int64_t perLayer = 0;
    std::int64_t oddLayer = 0;
    bool nested = false;     // orthocyclic, each layer in the grooves of the one below
};
LayerPattern PatternOf(double D0, const WoundWire& wire, double a, WindingStyle style);

// Lays out ⌊N⌋ turns on a former of diameter D0 over a length a (mm).
// Raises coil::Error, naming the quantity, for N below 1 or above
// kMaxTurnsToModel, D0 below 0, d not above 0, p below d, a below p (not one
// turn fits), and lengths that are not finite or lie beyond 10⁶ mm
// (or below 10⁻⁶ mm for d).
TurnLayout LayOutTurns(double N, double D0, const WoundWire& wire, double a, WindingStyle style);

}  // namespace coil
