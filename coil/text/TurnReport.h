// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts helvane-cli and the web page show for the turn-by-turn check,
// beside the formula's results; the checks themselves are the winding
// room's (CheckTurns, WindToTarget).

#include <string>
#include <vector>

#include "coil/formulas/OptimalCoil.h"
#include "coil/winding/TrimPlan.h"
#include "coil/winding/TurnByTurn.h"
#include "coil/winding/TurnsToWind.h"

namespace coil {

// The outer diameter as typed: its number (read as ReadNumber reads), which
// must be greater than 0; an empty or blank text is bare wire, 0.
double ReadOuterDiameter(const std::string& text, char32_t decimalSeparator);

// "turn by turn, layered:     L =   0.0260 mH, O =  2.70428 m", the same
// for orthocyclic, and "formula -5.5 % to -5.7 % against 40 whole turns"
// (the smaller error first; one value when both round alike).
std::vector<std::string> TurnCheckLines(double formulaL, const TurnCheck& check, char32_t decimalSeparator);

// "on the formula's former, layered:     N = 114, L =   0.4116 mH, O = 11.57 m,
// W = 51.4 g, R = 0.396 Ohm", and the same for orthocyclic: IEC copper, as
// for every coil to wind.
std::vector<std::string> WindingLines(const WindingAnswer& answer, char32_t decimalSeparator);

// What follows a found coil's report: its WindingLines for the target (or
// "on the formula's former: " and why there are none) and its CopperLine.
std::vector<std::string> FoundCoilLines(const Coil& coil, double L_target, double temperature,
                                        char32_t decimalSeparator);

// The winding style by its name, "layered" or "orthocyclic"; raises
// coil::Error for any other.
WindingStyle ReadWindingStyle(const std::string& name);

// "layered" or "orthocyclic": the name ReadWindingStyle reads.
const char* WindingStyleName(WindingStyle style);

// "modelled: L = 0.4605 mH for 120 whole turns, layered; measured /
// modelled = 0.9338" and "take off 3 turns: N = 117, L = 0.4074 mH,
// O = 11.96 m, R = 0.410 Ohm at 20 °C" (or "add 5 turns", or "leave it as
// it is"), the resistance that of the copper (CopperResistance).
std::vector<std::string> TrimLines(const TrimPlan& plan, WindingStyle style, double copperDiameter,
                                   double temperature, char32_t decimalSeparator);

}  // namespace coil
