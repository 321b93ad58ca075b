// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/CoilReport.h"

#include "coil/arithmetic/NumberText.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/text/ReadableValue.h"
#include "coil/wire/Copper.h"

namespace coil {

// Formats a coil's measures as text lines, passing the caller's decimal separator on to each
// number. The two single-value lines pad the number to a width of 8, so an L of 1.5 gives "
// 1.5000", while the report and the copper line ask for width 0 and get no padding. No function
// keeps state: the report hands its lines to a callback, the others return a string.
std::string InductanceLine(double L, char32_t decimalSeparator) {
    return "L = " + FormatFixed(L, {8, 4}, decimalSeparator) + " mH";
}

std::string WireLengthLine(double O, char32_t decimalSeparator) {
    return "O = " + FormatFixed(O, {8, 5}, decimalSeparator) + " m";
}

void WriteCoilReport(const Coil& c, char32_t decimalSeparator,
                     const std::function<void(const std::string& line)>& appendLine) {
    const auto line = [&](const char* prefix, double value, int decimals, const char* suffix) {
        appendLine(prefix + FormatFixed(value, {0, decimals}, decimalSeparator) + suffix);
    };
    line("N = ", c.N, 0, "");
    line("D0 = ", c.D0, 1, " mm");
    line("a = ", c.a, 1, " mm");
    line("r = ", CalculateWindingDepth(c.N, c.Outer(), c.a), 1, " mm");
    line("d = ", c.d, 1, " mm");
    line("L = ", c.L, 3, " mH");
    line("O = ", c.O, 2, " m");
    line("W = ", CalculateWireWeight(c.O, c.d), 1, " g");
    line("R = ", CalculateWireResistance(c.O, c.d), 1, " Ohm");
    appendLine("--------------------");
}

// The temperature is shown without decimals but used unrounded: 20.4 reads "20 °C" while R is
// computed at 20.4.
std::string CopperLine(const Coil& c, double temperature, char32_t separator) {
    return "copper at " + FormatFixed(temperature, {0, 0}, separator) +
           " °C: R = " + FixedWithAside(CopperResistance(c.O, c.d, temperature), {0, 3}, Unit::kOhm, separator) +
           ", W = " + FixedWithAside(CopperWeight(c.O, c.d), {0, 1}, Unit::kGram, separator);
}

}  // namespace coil
