// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A wound coil at its working frequencies, as helvane-cli, the page and the
// window show it: the resistance and inductance with the eddy currents
// solved (AcResistance.h), the quality factor, and the self-capacitance and
// self-resonance it is estimated to have.

#include <optional>
#include <string>
#include <vector>

#include "coil/winding/AcResistance.h"
#include "coil/winding/SelfCapacitance.h"
#include "coil/winding/TurnLayout.h"

namespace coil {

// Above this share of the self-resonance the current through the
// self-capacitance is no longer small beside the turns' (it is (f/f_r)² of
// it, 9 % here), which the loss model leaves out: FrequencyLines calls the
// values there rough and a plot ends its curves there.
inline constexpr double kNearResonance = 0.3;

struct FrequencyPoint {
    AcResistanceValue resistance;
    double L = 0;  // mH at the frequency: the current's redistribution lowers it
    double Q = 0;  // of L at the frequency, with the self-capacitance where it is known
};

struct FrequencyReport {
    WindingStyle style = WindingStyle::Layered;
    double temperature = 20;  // °C
    double L = 0;             // mH, turn by turn
    double dcResistance = 0;  // Ω
    std::vector<FrequencyPoint> points;
    std::optional<SelfCapacitanceEstimate> capacitance;  // or why there is none:
    std::string capacitanceRefusal;
    std::string resistanceRefusal;  // why there are no points: too many turns to solve
    double selfResonance = 0;  // Hz, where the capacitance is known
};

// The turns of N, D0, wire and a (LayOutTurns) in the style, at each
// frequency (Hz) given, the copper at the temperature.
FrequencyReport ReportFrequencies(double N, double D0, const WoundWire& wire, double a, WindingStyle style,
                                  double temperature, const std::vector<double>& frequencies);

// The frequencies a plot of the coil takes: 20 Hz, then 1, 1.5, 2, 3, 5 and
// 7 times each power of ten (about evenly on a logarithmic axis, without a
// logarithm), up to `highest` Hz, which ends the list.
std::vector<double> PlotFrequencies(double highest);

// ReportFrequencies at PlotFrequencies up to the self-resonance, or up to
// 10 MHz where there is no estimate of it.
FrequencyReport ReportSweep(double N, double D0, const WoundWire& wire, double a, WindingStyle style,
                            double temperature);

// "at 1 kHz: R_ac = 0.187 Ohm = 1.047 × R_dc, L = 0.4046 mH, Q = 12.3
// (d/δ = 0.48)" for each frequency, then R_dc and L, the self-capacitance
// and self-resonance (or why there is no estimate), and where the model
// stops holding.
std::vector<std::string> FrequencyLines(const FrequencyReport& report, char32_t decimalSeparator);

// The warnings that follow lines at frequencies, where any lies above
// kNearResonance of the self-resonance, and where any has Q below 0.
std::vector<std::string> ResonanceWarnings(bool nearResonance, bool resonant);

// R_dc and L, then the self-capacitance and self-resonance or why there is
// no estimate: the lines FrequencyLines ends with, as a plot's caption.
std::vector<std::string> FrequencySummaryLines(const FrequencyReport& report, char32_t decimalSeparator);

// A search's coil to wind at its frequencies: "the coil to wind at its
// frequencies:", then FrequencyLines.
std::vector<std::string> WoundFrequencyLines(const FrequencyReport& report, char32_t decimalSeparator);

// The CSV columns of a coil at its frequencies, a row for each point:
// "frequency,R_dc,R_ac,R_ac_over_R_dc,L_at,Q,d_over_delta,C_self,f_self"
// (Hz, Ω, mH, pF; the last two empty where there is no estimate).
std::string FrequencyCsvHeader();
std::vector<std::string> FrequencyCsvFields(const FrequencyReport& report);

// A value to 3 significant digits, trailing zeros kept, as the frequency
// lines write R_ac and Q: "0.187", "12.3", "1.00", "0.400", "1200".
std::string Significant(double value, char32_t decimalSeparator);

// A value to `digits` significant digits with its unit scaled (Hz, kHz,
// MHz, GHz): "1 kHz", "2.5 MHz".
std::string FrequencyText(double hertz, char32_t decimalSeparator);

}  // namespace coil
