// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The impedance between a winding's two ends, from its turns as a network:
// each turn a branch between two nodes along the wire, its resistance at f
// and its self and mutual inductances with every other turn, and every turn
// charged by the capacitances between the turns (TurnCapacitance.h), its
// potential the mean of its two ends' and its charge drawn half from each
// end. Where the capacitive currents vanish the impedance is R_ac + jωL(f)
// of the eddy solve (AcResistance.h): the solve's resistance and change of
// inductance are shared among the turns by their length. The first
// parallel resonance, where the impedance's reactance turns from inductive
// to capacitive, is the self-resonance.
//
// Assumptions: closed rings (no helix, no leads), each layer wound back
// over the last, no former; the turns' capacitances as TurnCapacitance.h
// computes them (at most kMaxCapacitanceTurns turns).

#include <vector>

#include "coil/winding/AcResistance.h"
#include "coil/winding/KelvinFunctions.h"
#include "coil/winding/TurnLayout.h"
#include "coil/wire/WoundWire.h"

namespace coil {

class WindingNetwork {
public:
    // The winding's turns; the wire's outer diameter (the enamel's, or d
    // for bare wire) and the enamel's relative permittivity; the
    // temperature in °C. Raises what TurnCapacitances and CoilAcResistance
    // raise.
    WindingNetwork(const TurnLayout& layout, const WoundWire& wire, double permittivity, double temperature);

    // Z at f Hz (Ω), f > 0.
    Complex ImpedanceAt(double frequency) const;

    // The first parallel resonance (Hz): the lowest f at which Im Z turns
    // from positive to negative, to 10⁻⁶ of itself.
    double SelfResonance() const;

private:
    std::size_t turns_ = 0;
    std::vector<double> capacitance_;  // F, in the wire's order, row-major
    std::vector<double> inductance_;   // H, in the wire's order, row-major
    std::vector<double> length_;       // each turn's share of the wire
    double inductanceSum_ = 0;         // H
    CoilAcResistance resistance_;
};

}  // namespace coil
