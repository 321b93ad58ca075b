// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/TurnReport.h"

#include <cmath>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/text/CoilReport.h"
#include "coil/text/ReadableValue.h"
#include "coil/wire/Copper.h"

namespace coil {
namespace {

// Writes turn-by-turn winding results as text, and reads two typed inputs, an outer diameter and a
// winding style. Most of the line builders format numbers already worked out; FoundCoilLines also
// runs WindToTarget and turns its failure into a line. Where layered and orthocyclic results
// appear together, one lambda writes both, so their wording cannot drift apart. Nothing here keeps
// state between calls.
const char* const kLayeredPrefix = "layered:     ";
// Both prefixes are 13 characters long, so the text after them lines up.
const char* const kOrthocyclicPrefix = "orthocyclic: ";

// "1 turn", "3 turns".
std::string Turns(std::int64_t count) { return std::to_string(count) + (count == 1 ? " turn" : " turns"); }

// "-5.5 %", "+0.3 %", "0.0 %".
std::string Percent(double value, char32_t separator) {
    std::string text = FormatFixed(value, {0, 1}, separator);
    // The sign depends on the rounded text: 0.26 gives "+0.3 %", while 0.04 rounds to zero and
    // gets no plus.
    if (value > 0 && text != FormatFixed(0.0, {0, 1}, separator)) {
        text.insert(text.begin(), '+');
    }
    return text + " %";
}

}  // namespace

double ReadOuterDiameter(const std::string& text, char32_t separator) {
    if (text.find_first_not_of(' ') == std::string::npos) {
        return 0;
    }
    const double p = ReadNumber(text, separator);
    // Written as a negation so that NaN is refused too. A typed 0 also fails here; blank text is
    // the way to ask for bare wire.
    if (!(p > 0)) {
        throw Error("the outer diameter must be greater than 0 mm");
    }
    return p;
}

std::vector<std::string> TurnCheckLines(double formulaL, const TurnCheck& check, char32_t separator) {
    const auto line = [&](const char* style, const TurnByTurnResult& r) {
        return std::string("turn by turn, ") + style + "L = " +
               FixedWithAside(r.L, {8, 4}, Unit::kMillihenry, separator) +
               ", O = " + FixedWithAside(r.O, {8, 5}, Unit::kMetre, separator);
    };
    double first = FormulaError(formulaL, check.layered.L);
    double second = FormulaError(formulaL, check.orthocyclic.L);
    // Ordered by size regardless of sign: -5.7 and -5.5 become "-5.5 % to -5.7 %".
    if (std::fabs(second) < std::fabs(first)) {
        std::swap(first, second);
    }
    std::string band = "formula " + Percent(first, separator);
    // Compares the printed texts, not the numbers, so -5.52 and -5.48 both read "-5.5 %" and are
    // shown once.
    if (Percent(second, separator) != Percent(first, separator)) {
        band += " to " + Percent(second, separator);
    }
    // The layered result's turn count stands for both styles in this line.
    band += " against " + std::to_string(check.layered.turns) + (check.layered.turns == 1 ? " whole turn" : " whole turns");
    return {line(kLayeredPrefix, check.layered), line(kOrthocyclicPrefix, check.orthocyclic), band};
}

std::vector<std::string> WindingLines(const WindingAnswer& answer, char32_t separator) {
    const auto line = [&](const char* style, const WoundCoil& w) {
        return std::string("on the formula's former, ") + style + "N = " + std::to_string(w.N) +
               ", L = " + FixedWithAside(w.L, {8, 4}, Unit::kMillihenry, separator) +
               ", O = " + FixedWithAside(w.O, {0, 2}, Unit::kMetre, separator) +
               ", W = " + FixedWithAside(w.W, {0, 1}, Unit::kGram, separator) +
               ", R = " + FixedWithAside(w.R, {0, 3}, Unit::kOhm, separator);
    };
    return {line(kLayeredPrefix, answer.layered), line(kOrthocyclicPrefix, answer.orthocyclic)};
}

std::vector<std::string> FoundCoilLines(const Coil& coil, double L_target, double temperature, char32_t separator) {
    std::vector<std::string> lines;
    // A coil::Error becomes a line of the report; other exceptions pass through. CopperLine is
    // called after the try, so a former that cannot be wound still gets its copper line.
    try {
        lines = WindingLines(WindToTarget(L_target, coil.D0, WoundWire{coil.d, coil.p}, coil.a, coil.N, temperature),
                             separator);
    } catch (const Error& e) {
        lines.push_back(WithClosingPeriod(std::string("on the formula's former: ") + e.what()));
    }
    lines.push_back(CopperLine(coil, temperature, separator));
    return lines;
}

// ReadWindingStyle has to accept both names returned here, so the two functions change together.
const char* WindingStyleName(WindingStyle style) {
    return style == WindingStyle::Layered ? "layered" : "orthocyclic";
}

// The match is exact and case-sensitive: "Layered", or a name with a space after it, raises the
// error.
WindingStyle ReadWindingStyle(const std::string& name) {
    if (name == "layered") {
        return WindingStyle::Layered;
    }
    if (name == "orthocyclic") {
        return WindingStyle::Orthocyclic;
    }
    throw Error("'" + name + "' is not a winding style: layered or orthocyclic");
}

std::vector<std::string> TrimLines(const TrimPlan& plan, WindingStyle style, double copperDiameter,
                                   double temperature, char32_t separator) {
    const auto number = [&](double v, int decimals) { return FormatFixed(v, {0, decimals}, separator); };
    const WoundCoil& to = plan.result;
    const std::int64_t change = plan.Change();
    // A negative change is negated before printing, so -3 reads "take off 3 turns".
    const std::string what = change < 0   ? "take off " + Turns(-change)
                             : change > 0 ? "add " + Turns(change)
                                          : "leave it as it is";
    const auto withAside = [&](double v, int decimals, Unit unit) {
        return FixedWithAside(v, {0, decimals}, unit, separator);
    };
    // The resistance is worked out from the result's wire length with the caller's copper diameter
    // and temperature, not taken from the R that the result carries.
    return {"modelled: L = " + withAside(plan.modelled, 4, Unit::kMillihenry) + " for " +
                std::to_string(plan.wound) + (plan.wound == 1 ? " whole turn, " : " whole turns, ") +
                WindingStyleName(style) + "; measured / modelled = " +
                number(plan.scale, 4),
            what + ": N = " + std::to_string(to.N) + ", L = " + withAside(to.L, 4, Unit::kMillihenry) +
                ", O = " + withAside(to.O, 2, Unit::kMetre) +
                ", R = " + withAside(CopperResistance(to.O, copperDiameter, temperature), 3, Unit::kOhm) + " at " +
                number(temperature, 0) + " °C"};
}

}  // namespace coil
