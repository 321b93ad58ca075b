// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What helvane-cli and the web page refuse before they compute, and the
// messages both show: each names the quantity and says what is expected
// ("Wire diameter d must be greater than 0 mm"). A coil no one can wind is
// refused before any of its results is written. The window's own pages keep
// their texts; its Turns page shares the measurement's check.

#include <string>
#include <string_view>
#include <vector>

#include "coil/formulas/OptimalCoil.h"
#include "coil/winding/TrimPlan.h"
#include "coil/winding/TurnLayout.h"
#include "coil/winding/WoundSearch.h"
#include "coil/wire/WireGauge.h"

namespace coil {

enum class Quantity {
    kN,
    kD0,
    kd,
    ka,
    kL,
    kLength,         // the wire length the coil must reach
    kOuter,          // the wire's outer diameter
    kMaxOuter,       // the largest outer diameter of the coil
    kMaxResistance,  // the largest resistance of the coil
    kTemperature,    // of the copper
    kMeasured,       // the inductance a wound coil measures
    kFrequency,      // the coil's working frequency
    kWeighAt,        // the one frequency the search weighs its coils at
    kMaxWeight       // the most copper the coil may take
};

// "Wire diameter d", as a message begins.
std::string QuantityName(Quantity quantity);

// Reads a typed value with the reader of NumberText, taking "." as well as
// the separator given (the reader knows no thousands separator, so "." can
// only be a decimal point; the Greek mu is read as the micro sign). Raises
// coil::Error "Wire diameter d: 'abc' is not a number; write it like 0,8",
// "...: '1e999' is too large" or "...: '1e-999' is too small to compute".
double ReadQuantity(std::string_view text, Quantity quantity, char32_t separator);

// A wire field of the window: a diameter, with its unit if any ("0.8",
// "800um"), as a bare wire named by its shortest text; or a wire by name
// ("awg18", "1.0g2"), which brings its outer diameter. A text with a g is
// read as a name, as helvane-cli reads --d, and refused as the wire table
// refuses it; any other as ReadQuantity reads and refuses it.
NamedWire ReadWireField(std::string_view text, char32_t separator);

// The outer diameter a wire is wound with: a graded wire's own, or the one
// typed (0: bare wire) for any other. Raises "'1.0g2' gives its own outer
// diameter: " + leaveOut where a graded wire is given one as well.
double OuterOf(const NamedWire& wire, double typedOuter, std::string_view leaveOut);

// The wires of a search's wire field, as helvane-cli reads --d: a
// diameter, a numeric range min:max:step (by repeated addition, as the
// search's axes), or wire names (ReadWireList: "awg18,1.0g2",
// "0.5g1:1.5g1"). One comma between digits alone ("0,8") is a decimal
// comma, read as the separator allows; beside a point or another comma it
// separates a list; where the separator is the comma, only a point beside
// it makes a list ("0,5:1,0:0,1" is a range). A ";" always separates a
// list, whatever the decimal separator ("0,8; 1,0g2; awg18"), each item
// read as above. Raises coil::Error naming the wire diameter d.
std::vector<NamedWire> ReadWireSweep(std::string_view text, char32_t separator);

// Whether a wire field names wires (a name, a list, a table's range) rather
// than holding a number or a numeric range, by the rule above.
bool NamesWires(std::string_view text, char32_t separator);

// Frequencies, each from 1 Hz to 10 GHz, with their units (Hz, kHz, MHz,
// GHz), separated by ";" or, where the decimal separator is ".", by
// ",": "1kHz,10kHz", "1 kHz; 2,5 kHz". Raises coil::Error naming the
// frequency f.
std::vector<double> ReadFrequencies(std::string_view text, char32_t separator);

// One frequency, as ReadFrequencies reads each: the frequency a search
// weighs its coils' loss at. Raises coil::Error naming the frequency f.
double ReadFrequency(std::string_view text, char32_t separator);

// The coil to wind's objective by its name in any case, "copper", "loss" or
// "q" (the highest Q), and the frequency's text ("" or blanks for none),
// read by ReadFrequency. The loss and Q objectives need a frequency. Raises
// coil::Error.
WoundGoal ReadWoundGoal(std::string_view objective, std::string_view at, char32_t separator);

// A range typed as min:max:step, each part read by ReadQuantity. Raises
// "Turns N: '10:20' is not a range; write first:last:step, like 10:1000:1".
struct TypedRange {
    double min, max, step;
};
TypedRange ReadQuantityRange(std::string_view text, Quantity quantity, char32_t separator);

// "Wire diameter d must be greater than 0 mm".
void RequirePositive(double value, Quantity quantity);

// A search axis: its first value as the quantity takes it (D0 at least 0,
// the others greater than 0), not above its last, and a step greater than
// 0 that changes every value. Values in messages take the separator.
void RequireAxis(double min, double max, double step, Quantity quantity, char32_t separator);

// A coil someone can wind: at least 1 turn, D0 at least 0, d greater than
// 0, the outer diameter (if any) at least d, and room for one turn (a at
// least the outer diameter). The window's formula page takes any such coil.
void RequireWindable(double N, double D0, const WoundWire& wire, double a, char32_t separator);

// A coil whose formula is shown beside its turns: D0 greater than 0 (the
// formula gives no inductance without a former).
void RequireFormulaFormer(double D0);

// A windable coil as the turn-by-turn model takes it besides: N up to
// kMaxTurnsToModel, D0 and a up to a kilometre, d (and the outer diameter,
// if any) from a micrometre to a kilometre.
void RequireCoil(double N, double D0, const WoundWire& wire, double a, char32_t separator);

// A search of windable coils: the axes (N from 1 turn, a from the wire's
// outer diameter), the wire as RequireWindable takes it, L greater than 0,
// no negative wire length or limit, and (with a resistance limit) a
// temperature that CopperResistance takes.
void RequireWindableSearch(const CoilSearchInput& in, char32_t separator);

// A windable search as every face runs it, with the coil to wind: the axes'
// last values within RequireCoil's ranges, the wire as RequireCoil takes
// it, and a grid small enough to search (ExcessOfGrid, naming the axis).
void RequireSearch(const CoilSearchInput& in, char32_t separator);

// A measurement that fits the coil: measured / modelled within 0.5 to 2.
// Outside, a unit was likely mistyped: "Measured inductance: 430 mH is 934
// times the model's 0.4605 mH, ...; perhaps it was typed in µH".
void RequirePlausibleMeasurement(const TrimPlan& plan, double measured, char32_t separator);

// Why a search that RequireSearch let through found no coil, as one
// sentence: the grid's first coil already exceeds the target; no coil of
// the grid reaches it; none reaches the wire length asked for (with the
// longest found); or the limits dropped every coil that reaches it (with
// the least outer diameter or resistance among those). Takes the search's
// statistics; with a resistance limit it searches again without it.
// The sentence begins with kNoCoil.
std::string NoCoilReason(const CoilSearchInput& in, const CoilSearchStats& stats, char32_t separator);
inline constexpr std::string_view kNoCoil = "No coil: ";

}  // namespace coil
