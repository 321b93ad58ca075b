// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The coil to wind as helvane-cli and the web page write it.

#include <string>
#include <vector>

#include "coil/text/SearchRecord.h"

namespace coil {

// "coil to wind, layered: N = 142, D0 = 16.0 mm, a = 10.0 mm, 12 layers,
// 9.6 mm deep, 35.2 mm across" (", least loss at 20 kHz" after the style
// for that objective), "L = 0.4044 mH, O = 11.37 m, W = 50.8 g, R = 0.390
// Ohm at 20 °C" (its copper by IEC 60028), its AtFrequencyLine where the
// search had a frequency, and "saves 0.21 m of wire (1.8 %) against 114
// turns on the formula's former" (where the record has those turns), and
// where it lies on the grid's far edge of D0 or a, "D0 = 300 mm is the
// largest former searched: a larger one may lose less."; or "coil to wind: "
// and why there is none.
std::vector<std::string> WoundLines(const SearchRecord& record, char32_t decimalSeparator);

// What the coil to wind is, for a card's note: "Of the whole grid, within
// the limits, the coil whose whole turns, summed turn by turn, exceed L with
// the least wire." (or "with the least loss at 20 kHz.").
std::string WoundGoalText(const WoundGoal& goal, char32_t decimalSeparator);

// "at 20 kHz: R_ac = 0.603 Ohm = 1.20 × R_dc, L = 0.3986 mH, Q = 41.5": the
// coil to wind at its search's frequency.
std::string AtFrequencyLine(const WoundOptimum& coil, char32_t decimalSeparator);

// What bare wire needs to be wound in layers, as its lines end.
inline constexpr const char* kLayersAdvice = "give its outer diameter p or a graded wire such as 1.0g2 to wind layers";

// A coil of bare wire: "bare wire, one layer with its turns 0.03 mm apart,
// lest they touch; give its outer diameter p ..." (the gap a/N − d); the
// note is the line after "bare wire, ", for a card.
std::string BareWireLine(const WoundOptimum& coil, double copperDiameter, char32_t decimalSeparator);
std::string BareWireNote(const WoundOptimum& coil, double copperDiameter, char32_t decimalSeparator);

// The least loss's rule and where this coil stands to it, after "kept to
// coils resonating at ": "3 × 7 MHz or above: this one at 36.6 MHz".
std::string ResonanceRuleText(const WoundOptimum& coil, char32_t decimalSeparator);

// The coil to wind as a table of measures, for a card a builder reads at a
// glance: each measure's name, its value as the lines write it, and its unit;
// for the least loss, its rule of resonance as the last.
struct WoundMeasure {
    std::string name, value, unit;
};
std::vector<WoundMeasure> WoundMeasures(const WoundOptimum& coil, char32_t decimalSeparator);

}  // namespace coil
