// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A value beside a fixed text that shows too few of its digits: the log's
// "R = 0.3 Ohm" or a small coil's "L =   0.0000 mH" get "394.4 mΩ" or
// "60.03 nH" beside them, four significant digits in the SI prefix that
// puts the number between 1 and 1000. The fixed texts stay as they are.

#include <string>
#include <vector>

#include "coil/arithmetic/NumberText.h"
#include "coil/formulas/OptimalCoil.h"

namespace coil {

// The units the fixed texts use, each a prefix of a base unit.
enum class Unit { kMillihenry, kMetre, kMillimetre, kGram, kOhm };

// "" where the fixed text of value with `decimals` shows three significant
// digits or more, or reads back as the value to four significant digits
// ("d = 0.8 mm"), or the
// value is 0 or not finite; otherwise the value with four significant
// digits, as "394.4 mΩ".
std::string ReadableAside(double value, int decimals, Unit unit, char32_t decimalSeparator);

// The fixed text of value, and its aside in brackets where it has one:
// "  0.0000 mH (60.03 nH)". For the lines helvane-cli and the page share.
std::string FixedWithAside(double value, FixedFormat format, Unit unit, char32_t decimalSeparator);

// "" for whole turns, else the turns as they are, which the report's
// "N = 109" rounds: "108.5 turns" (up to six decimals).
std::string TurnsAside(double N, char32_t decimalSeparator);

// The asides of the inductance page's two lines (InductanceLine,
// WireLengthLine) and of the ten report lines (WriteCoilReport), in order;
// "" where a line needs none.
std::vector<std::string> InductanceAsides(double L, double O, char32_t decimalSeparator);
std::vector<std::string> ReportAsides(const Coil& coil, char32_t decimalSeparator);

}  // namespace coil
