// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The resistance of a wound coil at a frequency: each turn's skin-effect
// loss, as a straight round wire's (WireLoss.h), plus its proximity loss in
// the field that all the other turns make at its axis (LoopField.h), the
// turns laid out as the turn-by-turn model lays them (TurnLayout.h).
// Copper by IEC 60028 at the temperature; the turns' own wire length.
//
// The field at each turn, per ampere, is summed once for the winding; each
// frequency then costs a few Kelvin function quotients. The turns' field
// at a turn comes from a table per pair of layers over the turns' axial
// distance, and the sum over a layer's turns from its running sums, so a
// winding of N turns in L layers takes about 2 L N loop fields.
//
// Where it holds: the per-turn losses take the field of the other turns as
// it is at direct current (the eddy currents' own field is left out) and
// as uniform across the wire; both hold while d/δ stays below about 2,
// beyond which the proximity loss comes out too high (see P. Nan and
// C. R. Sullivan, "An improved calculation of proximity-effect loss in
// high-frequency windings of round conductors", PESC 2003).

#include <vector>

#include "coil/winding/TurnLayout.h"

namespace coil {

struct AcResistanceValue {
    double frequency = 0;  // Hz
    double dcResistance = 0;  // Ω, the copper of the turns at the temperature
    double skinResistance = 0;       // Ω, R_dc × the skin factor
    double proximityResistance = 0;  // Ω
    double acResistance = 0;         // Ω, the two summed
    double dOverDelta = 0;           // d/δ at this frequency
};

class CoilAcResistance {
public:
    // The winding's turns; d the copper diameter (mm), the temperature in
    // °C. Raises coil::Error for a temperature outside copper's range.
    CoilAcResistance(const TurnLayout& layout, double d, double temperature);

    // At f Hz, f > 0; raises coil::Error, naming the frequency, for any
    // other.
    AcResistanceValue At(double frequency) const;

    double DcResistance() const { return dcResistance_; }

    // Σ over the turns of their length (m) times the square of the other
    // turns' field at them (A/m per A)²: the proximity loss's geometry.
    double FieldSum() const { return fieldSum_; }

private:
    double d_ = 0;    // m
    double rho_ = 0;  // Ω·m
    double dcResistance_ = 0;
    double fieldSum_ = 0;
};

}  // namespace coil
