// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/FrequencyReport.h"

#include <cmath>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/text/ReadableValue.h"
#include "coil/text/SearchRecord.h"
#include "coil/text/TurnReport.h"
#include "coil/winding/TurnByTurn.h"

namespace coil {
// Solves a coil's turns at a set of frequencies and turns the result into sentences or CSV rows.
// Both public entry points lay out the turns and hand one shared routine a callback, which picks
// the frequencies only after the self-resonance has been estimated. That routine fills a single
// report, and the functions that write text read from it without solving anything again. What
// could not be computed stays in the report as a refusal text beside the values that could, so a
// writer checks for a missing capacitance or an empty list of points.
std::string Significant(double value, char32_t separator) { return KeptDigits(value, 3, 12, separator); }

// Divides by 1000 until the magnitude is below 1000 or GHz is reached, so 2500000 passes through
// 2500 kHz to "2.5 MHz". The bound of 3 keeps the index inside the table: anything larger stays in
// GHz. The sign plays no part in choosing the unit.
std::string FrequencyText(double hertz, char32_t separator) {
    const char* units[] = {"Hz", "kHz", "MHz", "GHz"};
    int unit = 0;
    while (unit < 3 && std::fabs(hertz) >= 1000) {
        hertz /= 1000;
        ++unit;
    }
    return FewestDigits(hertz, 3, 12, separator) + " " + units[unit];
}

// The list starts at 20 before `highest` is looked at, so a `highest` of 20 or less gives just
// {20}. For 120 it gives 20, 30, 50, 70, 100, 120: the candidate 150 is replaced by 120, which
// also ends the outer loop.
std::vector<double> PlotFrequencies(double highest) {
    std::vector<double> frequencies{20};
    constexpr double kSteps[] = {1, 1.5, 2, 3, 5, 7};
    for (double decade = 10; frequencies.back() < highest; decade *= 10) {
        for (const double step : kSteps) {
            const double f = step * decade;
            // The first decade yields 10, 15 and 20, which are not above the starting 20; skipping
            // them keeps the list strictly rising.
            if (f > frequencies.back()) {
                frequencies.push_back(f < highest ? f : highest);
                if (f >= highest) {
                    break;
                }
            }
        }
    }
    return frequencies;
}

namespace {

// The report of a layout at the frequencies `choose` gives for the
// self-resonance found (0 where there is no estimate).
template <class Choose>
FrequencyReport Report(const TurnLayout& layout, const WoundWire& wire, WindingStyle style, double temperature,
                       Choose&& choose) {
    // The steps depend on their order: the inductance is needed for the resonance, the resonance
    // for the choice of frequencies, and those for the points.
    FrequencyReport report;
    report.style = style;
    report.temperature = temperature;
    report.L = TurnByTurnInductance(layout).L;
    const CoilAcResistance resistance(layout, wire.d, temperature);
    report.dcResistance = resistance.DcResistance();
    try {
        // If this throws, the optional stays empty and selfResonance stays 0, the two signs by
        // which the later steps know there is no estimate. Only an Error becomes a refusal text;
        // other exceptions leave the function.
        report.capacitance = SelfCapacitance(layout, wire);
        report.selfResonance = SelfResonance(report.L, report.capacitance->picofarads);
    } catch (const Error& error) {
        report.capacitanceRefusal = error.what();
    }
    if (!resistance.Refusal().empty()) {
        // Too many turns to solve: the rest of the report stands.
        report.resistanceRefusal = resistance.Refusal();
        // The points stay empty, and the self-resonance is the one found from the turn-by-turn L
        // alone, without the refinement below.
        return report;
    }
    if (report.capacitance) {
        // With L at the resonance itself: the eddy currents push a little
        // flux out, so f_r rises by as much; L changes so slowly with f that
        // three rounds leave f_r within 10⁻⁶ of where Q changes sign.
        for (int round = 0; round < 3; ++round) {
            // Each round adds the change to report.L, not to the L of the round before, so the
            // corrections replace one another instead of piling up.
            const double L = report.L + resistance.At(report.selfResonance).inductanceChange;
            report.selfResonance = SelfResonance(L, report.capacitance->picofarads);
        }
    }
    // The callback sees the refined resonance, so a sweep that ends there ends on the corrected
    // value.
    for (const AcResistanceValue& value : resistance.AtEach(choose(report.selfResonance))) {
        const double f = value.frequency;
        FrequencyPoint point;
        point.resistance = value;
        point.L = report.L + point.resistance.inductanceChange;
        // Without an estimate the quality factor is computed with 0 pF, that is, for the coil's
        // inductance and resistance alone.
        const double C = report.capacitance ? report.capacitance->picofarads : 0;
        point.Q = QualityFactor(f, point.L, point.resistance.acResistance, C);
        report.points.push_back(point);
    }
    return report;
}

}  // namespace

FrequencyReport ReportFrequencies(double N, double D0, const WoundWire& wire, double a, WindingStyle style,
                                  double temperature, const std::vector<double>& frequencies) {
    // The callback ignores the resonance it is given. Holding the list by reference is enough,
    // since Report calls it before returning.
    return Report(LayOutTurns(N, D0, wire, a, style), wire, style, temperature,
                  [&frequencies](double) { return frequencies; });
}

FrequencyReport ReportSweep(double N, double D0, const WoundWire& wire, double a, WindingStyle style,
                            double temperature) {
    // A resonance of 0 means no estimate, and 1e7 Hz takes its place as the end of the plot.
    return Report(LayOutTurns(N, D0, wire, a, style), wire, style, temperature,
                  [](double selfResonance) { return PlotFrequencies(selfResonance > 0 ? selfResonance : 1e7); });
}

std::vector<std::string> FrequencySummaryLines(const FrequencyReport& report, char32_t separator) {
    const auto number = [separator](double value) { return Significant(value, separator); };
    std::vector<std::string> lines{"R_dc = " + number(report.dcResistance) + " Ohm at " +
                                   FormatFixed(report.temperature, {0, 0}, separator) + " °C, L = " +
                                   FixedWithAside(report.L, {0, 4}, Unit::kMillihenry, separator) + " turn by turn, " +
                                   WindingStyleName(report.style)};
    // The method's name selects the wording, and beyondTable is mentioned only for the measured
    // table. The else branch relies on Report having stored a refusal whenever the capacitance is
    // empty.
    if (const auto& c = report.capacitance) {
        lines.push_back("self-capacitance about " + number(c->picofarads) + " pF (estimate, " +
                        (c->method == "Medhurst" ? std::string("Medhurst's measured table") +
                                                       (c->beyondTable ? ", beyond its lengths" : "")
                                                 : std::string("turn to turn, enamel ε_r = 3.5")) +
                        "), self-resonance about " + FrequencyText(report.selfResonance, separator));
    } else {
        lines.push_back(WithClosingPeriod(report.capacitanceRefusal));
    }
    return lines;
}

std::vector<std::string> FrequencyLines(const FrequencyReport& report, char32_t separator) {
    const auto number = [separator](double value) { return Significant(value, separator); };
    std::vector<std::string> lines;
    bool nearResonance = false, resonant = false;
    for (const FrequencyPoint& point : report.points) {
        const AcResistanceValue& r = point.resistance;
        lines.push_back("at " + FrequencyText(r.frequency, separator) + ": R_ac = " + number(r.acResistance) +
                        " Ohm = " + number(r.acResistance / r.dcResistance) + " × R_dc, L = " +
                        FixedWithAside(point.L, {0, 4}, Unit::kMillihenry, separator) + ", Q = " + number(point.Q) +
                        " (d/δ = " + number(r.dOverDelta) + ")");
        // Both flags gather over the points, so one point is enough to raise a warning, and it is
        // given once however many follow. With a self-resonance of 1 MHz the first flag needs a
        // point above 300 kHz. Without an estimate the test for a positive resonance keeps it off;
        // otherwise the threshold would be 0 and any frequency would pass.
        nearResonance = nearResonance || (report.selfResonance > 0 && r.frequency > kNearResonance * report.selfResonance);
        resonant = resonant || point.Q < 0;
    }
    // In this case there are no points, so the refusal stands where their lines would have been.
    if (!report.resistanceRefusal.empty()) {
        lines.push_back(WithClosingPeriod(report.resistanceRefusal));
    }
    for (std::string& line : FrequencySummaryLines(report, separator)) {
        lines.push_back(std::move(line));
    }
    for (std::string& line : ResonanceWarnings(nearResonance, resonant)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// Takes two flags instead of a report, so a caller that has gathered its own points can ask for
// the same sentences. Both can appear, the rough values first.
std::vector<std::string> ResonanceWarnings(bool nearResonance, bool resonant) {
    std::vector<std::string> lines;
    if (nearResonance) {
        lines.emplace_back("near the self-resonance the turns no longer carry one current: R_ac, L and Q there are "
                           "rough.");
    }
    if (resonant) {
        lines.emplace_back("Q below 0: above the self-resonance the coil acts as a capacitor.");
    }
    return lines;
}

std::string FrequencyCsvHeader() { return "frequency,R_dc,R_ac,R_ac_over_R_dc,L_at,Q,d_over_delta,C_self,f_self"; }

std::vector<std::string> FrequencyCsvFields(const FrequencyReport& report) {
    // The last two columns are the same in each row, so they are built once. Without an estimate
    // the row's seven values are followed by "," and this ",", which leaves two empty fields and
    // keeps the nine columns of the header.
    const std::string self = report.capacitance
                                 ? CsvFields({report.capacitance->picofarads, report.selfResonance})
                                 : std::string(",");
    std::vector<std::string> rows;
    for (const FrequencyPoint& point : report.points) {
        const AcResistanceValue& r = point.resistance;
        rows.push_back(CsvFields({r.frequency, r.dcResistance, r.acResistance, r.acResistance / r.dcResistance,
                                  point.L, point.Q, r.dOverDelta}) +
                       "," + self);
    }
    return rows;
}

// Puts one heading before the lines of FrequencyLines, whose order and warnings are left
// unchanged.
std::vector<std::string> WoundFrequencyLines(const FrequencyReport& report, char32_t separator) {
    std::vector<std::string> lines{"the coil to wind at its frequencies:"};
    for (std::string& line : FrequencyLines(report, separator)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace coil
