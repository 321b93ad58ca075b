// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts both programs show for a coil: the inductance page's two result
// lines and the optimal search's ten log lines.

#include <functional>
#include <string>

#include "coil/formulas/OptimalCoil.h"

namespace coil {

// "L = " + "%8.4f" + " mH" and "O = " + "%8.5f" + " m".
std::string InductanceLine(double L, char32_t decimalSeparator);
std::string WireLengthLine(double O, char32_t decimalSeparator);

// The measures of a coil found, and how many report lines there are.
inline constexpr int kReportLines = 10;

// Hands the ten lines for coil to appendLine one by one, from "N = 114" to
// the line of twenty hyphens. Each value is computed just before its line,
// so when one fails (the resistance of wire of no thickness), the lines
// before it have been handed on and the error is raised.
void WriteCoilReport(const Coil& coil, char32_t decimalSeparator,
                     const std::function<void(const std::string& line)>& appendLine);

// "copper at 20 °C: R = 0.394 Ohm, W = 51.4 g": the coil's copper by IEC
// 60028 (CopperResistance, CopperWeight), beside the report's R and W.
std::string CopperLine(const Coil& coil, double temperature, char32_t decimalSeparator);

}  // namespace coil
