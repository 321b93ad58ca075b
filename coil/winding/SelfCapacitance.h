// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The self-capacitance of a wound coil, an estimate, and with it the
// self-resonant frequency and the quality factor near it.
//
// One layer: Medhurst's measured table, C = H·D pF with D the coil's
// diameter in cm and H a function of length over diameter (R. G. Medhurst,
// "H.F. resistance and self-capacitance of single-layer solenoids",
// Wireless Engineer 24 (1947), pp. 35–43 and 80–92: H = 0.96, 0.50, 0.46,
// 0.50, 0.61, 0.72, 0.81 at l/D = 0.1, 0.5, 1, 2, 3, 4, 5), interpolated
// linearly, times Knight's 1/cos²ψ for the pitch angle ψ, tan ψ = p/(π D)
// (D. W. Knight, "The self-resonance and self-capacitance of solenoid
// coils", 2010–2016, section 5). Medhurst's values are his measurements.
//
// Several layers: the energy the winding's electric field stores between
// touching turns, ½ Σ C_tt (V_a − V_b)² over every pair of touching turns
// with the turns' potentials rising evenly along the wire, each layer wound
// back over the last, and C = 2W/V² (the layer sum of G. Grandi,
// M. K. Kazimierczuk, A. Massarini and U. Reggiani, "Stray capacitances of
// single-layer solenoid air-core inductors", IEEE Trans. Industry
// Applications 35(5), 1999, taken turn by turn; for n full layers of equal
// turns it is their (4/3) C_layer (n − 1)/n²). C_tt is the capacitance of
// two touching enamelled turns of length ℓ (A. Massarini and
// M. K. Kazimierczuk, "Self-capacitance of inductors", IEEE Trans. Power
// Electronics 12(4), 1997, eq. (16)):
//   C_tt = ε0 ℓ (ε_r θ*/ln(p/d) + cot(θ*/2) − cot(π/12)),
//   θ* = arccos(1 − ln(p/d)/ε_r),
// here with u = ln(p/d)/ε_r, cot(θ*/2) = √((2 − u)/u), cot(π/12) = 2 + √3
// and θ* = 2 arcsin √(u/2) by its series, so that +, −, ×, ÷, √ and
// PortableLog give the same bits everywhere. Both sources compare their
// estimates with measured coils and report good agreement; the leads, the
// former and what stands near the coil add their own.

#include <string>

#include "coil/winding/TurnLayout.h"
#include "coil/wire/WoundWire.h"

namespace coil {

// The enamel's relative permittivity the estimate takes: 3.5, typical of
// the polyurethane and polyesterimide enamels of IEC 60317 wires (an
// assumption of this program, stated with every estimate).
inline constexpr double kEnamelPermittivity = 3.5;

struct SelfCapacitanceEstimate {
    double picofarads = 0;
    std::string method;  // "Medhurst" or "turn to turn"
    bool beyondTable = false;  // one layer, l/D outside Medhurst's 0.1 to 5
};

// Raises coil::Error where no estimate can be made: several layers of bare
// wire (p = d, the turns' copper would touch).
SelfCapacitanceEstimate SelfCapacitance(const TurnLayout& layout, const WoundWire& wire);

// The capacitance of two touching turns of length ℓ (mm), pF.
double TurnToTurnCapacitance(double length, const WoundWire& wire);

// 1/(2π √(L C)), Hz, with L in mH and C in pF.
double SelfResonance(double L, double C);

// The quality factor at f Hz of L (mH) with resistance R (Ω) in parallel
// with C (pF): Im Z / Re Z of (R + jωL) ∥ 1/(jωC),
// (ωL (1 − ω²LC) − ωR²C)/R; below 0 above the self-resonance.
double QualityFactor(double frequency, double L, double R, double C);

}  // namespace coil
