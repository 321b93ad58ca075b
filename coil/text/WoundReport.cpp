// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/WoundReport.h"

#include <cmath>
#include <optional>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/text/FrequencyReport.h"
#include "coil/text/ReadableValue.h"

namespace coil {
namespace {

// Describes the chosen coil to wind in two forms, as report lines and as a table of name, value
// and unit. Both draw on the same WoundOptimum and share the helper for the resonance rule, so
// this phrase is kept once for the two. A frequency of 0 means that the search had none, and the
// parts about R_ac and Q are then left out. The copper objective likewise drops the resonance
// rule. The remaining functions write single sentences that these forms or a caller put together.
constexpr const char* kResonanceRule = "kept to coils resonating at";

}  // namespace

std::vector<std::string> WoundLines(const SearchRecord& record, char32_t separator) {
    const auto& w = record.wound;
    // Without a coil the refusal is the whole answer; the code below reads w freely because of
    // this return.
    if (!w) {
        return {WithClosingPeriod("coil to wind: " + record.woundRefusal)};
    }
    const auto number = [&](double v, int decimals) { return FormatFixed(v, {0, decimals}, separator); };
    const auto withAside = [&](double v, int decimals, Unit unit) {
        return FixedWithAside(v, {0, decimals}, unit, separator);
    };
    const std::string goal =
        w->objective == WoundObjective::Copper
            ? std::string()
            : std::string(", ") + ObjectiveWords(w->objective) + " at " + FrequencyText(w->at, separator);
    std::vector<std::string> lines{
        std::string("coil to wind, ") + WindingStyleName(w->style) + goal +
            ": N = " + std::to_string(w->N) + ", D0 = " + number(w->D0, 1) + " mm, a = " + number(w->a, 1) +
            " mm, " + std::to_string(w->layers) + (w->layers == 1 ? " layer, " : " layers, ") +
            withAside(w->depth, 1, Unit::kMillimetre) + " deep, " + withAside(w->outerDiameter, 1, Unit::kMillimetre) +
            " across",
        "L = " + withAside(w->L, 4, Unit::kMillihenry) + ", O = " + withAside(w->O, 2, Unit::kMetre) +
            ", W = " + withAside(w->W, 1, Unit::kGram) + ", R = " + withAside(w->R, 3, Unit::kOhm) + " at " +
            number(w->temperature, 0) + " °C"};
    if (const WoundWire wire{record.in.d, record.in.p}; wire.Bare()) {
        lines.push_back(BareWireLine(*w, wire.d, separator));
    }
    // A frequency was asked for but its values could not be had, so the reason takes the place of
    // the R_ac, L and Q line and no resonance warning follows.
    if (w->at != 0 && !w->missingAt.empty()) {
        lines.push_back(WithClosingPeriod("at " + FrequencyText(w->at, separator) + ": no R_ac, L or Q: " +
                                          w->missingAt));
    } else if (w->at != 0) {
        lines.push_back(AtFrequencyLine(*w, separator));
        // A selfResonance of 0 means no estimate. Without the first test the product would be 0
        // and any positive frequency would count as near resonance.
        const bool near = w->selfResonance > 0 && w->at > kNearResonance * w->selfResonance;
        for (std::string& line : ResonanceWarnings(near, w->Q_at < 0)) {
            lines.push_back(std::move(line));
        }
    }
    // Reading record.wind below relies on WireSaved giving a value only when the turns on the
    // formula's former exist.
    if (const std::optional<double> saved = WireSaved(record)) {
        const WoundCoil& former = w->style == WindingStyle::Layered ? record.wind->layered : record.wind->orthocyclic;
        // The share is taken of the former's wire, not of this coil's: 0.21 m saved out of 11.58 m
        // is 1.8 %. A negative saving prints its size with "takes" and "more than".
        const double share = 100 * *saved / former.O;
        lines.push_back((*saved >= 0 ? "saves " : "takes ") + withAside(std::fabs(*saved), 3, Unit::kMetre) +
                        " of wire (" + number(std::fabs(share), 1) + " %) " + (*saved >= 0 ? "against " : "more than ") +
                        std::to_string(former.N) + (former.N == 1 ? " turn" : " turns") + " on the formula's former");
    }
    if (w->objective != WoundObjective::Copper) {
        std::string rule = kResonanceRule;
        rule += ' ';
        rule += ResonanceRuleText(*w, separator);
        lines.push_back(std::move(rule));
    }
    if (w->unweighed > 0) {
        lines.push_back("the least loss of those weighed: " + std::to_string(w->unweighed) +
                        (w->unweighed == 1 ? " candidate has" : " candidates have") +
                        " too many turns to be weighed and might lose less");
    }
    // A record can carry a refusal beside a coil that was found, and it is then added as a
    // sentence of its own.
    if (!record.woundRefusal.empty()) {
        lines.push_back(WithClosingPeriod(record.woundRefusal));
    }
    // On the grid's far edge the best may lie beyond it: no larger former or
    // longer winding was tried.
    const std::string better = w->objective == WoundObjective::Loss      ? "may lose less."
                               : w->objective == WoundObjective::Quality ? "may have a higher Q."
                                                                         : "may take less wire.";
    const CoilSearchInput& in = record.in;
    // The edge is reached when one more step would pass the limit, even if D0 is not equal to it:
    // with a step of 7 and a limit of 300, 295 counts because 302 is too large. With a step of 10,
    // 290 does not, since 300 is still allowed.
    if (w->D0 + in.D0_step > in.D0_max) {
        lines.push_back("D0 = " + ShortestText(w->D0, separator) + " mm is the largest former searched: a larger one " +
                        better);
    }
    // Tested independently of D0, so a coil in the grid's corner gets both lines.
    if (w->a + in.a_step > in.a_max) {
        lines.push_back("a = " + ShortestText(w->a, separator) + " mm is the longest winding searched: a longer one " +
                        better);
    }
    return lines;
}

// The copper objective does not depend on a frequency, so its sentence names none.
std::string WoundGoalText(const WoundGoal& goal, char32_t separator) {
    return std::string("Of the whole grid, within the limits, the coil whose whole turns, summed turn by turn, "
                       "exceed L with the ") +
           ObjectiveWords(goal.objective) +
           (goal.objective == WoundObjective::Copper ? std::string() : " at " + FrequencyText(goal.at, separator)) +
           ".";
}

// The limit is left as a product, such as "3 × 7 MHz", and not multiplied out. The text has no
// lead-in of its own: WoundLines puts the rule's phrase before it, and WoundMeasures uses that
// phrase as the row's name.
std::string ResonanceRuleText(const WoundOptimum& w, char32_t separator) {
    return ShortestText(kLeastResonanceRatio) + " × " + FrequencyText(w.at, separator) + " or above: " +
           (w.selfResonance > 0 ? "this one at " + FrequencyText(w.selfResonance, separator)
                                : "this one has no estimate (bare wire in layers)");
}

// The ratio divides by the coil's own R, so 0.603 Ohm against 0.5025 Ohm reads "1.20 × R_dc". Call
// it for a coil whose values at the frequency are present, as WoundLines does.
std::string AtFrequencyLine(const WoundOptimum& w, char32_t separator) {
    return "at " + FrequencyText(w.at, separator) + ": R_ac = " + Significant(w.R_at, separator) + " Ohm = " +
           Significant(w.R_at / w.R, separator) + " × R_dc, L = " +
           FixedWithAside(w.L_at, {0, 4}, Unit::kMillihenry, separator) + ", Q = " + Significant(w.Q_at, separator);
}

std::vector<WoundMeasure> WoundMeasures(const WoundOptimum& w, char32_t separator) {
    const auto number = [&](double v, int decimals) { return FormatFixed(v, {0, decimals}, separator); };
    // A value whose fixed digits show little keeps its aside beside the unit.
    const auto unit = [&](double v, int decimals, Unit u, const char* name) {
        // The aside goes into the unit text, which leaves the value column a plain number: a depth
        // of 0.05 mm could show its finer reading in brackets after "mm".
        const std::string aside = ReadableAside(v, decimals, u, separator);
        return aside.empty() ? std::string(name) : std::string(name) + " (" + aside + ")";
    };
    std::vector<WoundMeasure> measures{{"turns N", std::to_string(w.N), ""},
            {"winding style", WindingStyleName(w.style), ""},
            {"former diameter D0", number(w.D0, 1), "mm"},
            {"winding length a", number(w.a, 1), "mm"},
            {"layers", std::to_string(w.layers), ""},
            {"winding depth", number(w.depth, 1), unit(w.depth, 1, Unit::kMillimetre, "mm")},
            {"outer diameter", number(w.outerDiameter, 1), unit(w.outerDiameter, 1, Unit::kMillimetre, "mm")},
            {"inductance L, turn by turn", number(w.L, 4), unit(w.L, 4, Unit::kMillihenry, "mH")},
            {"wire O", number(w.O, 2), unit(w.O, 2, Unit::kMetre, "m")},
            {"copper weight W of this coil", number(w.W, 1), unit(w.W, 1, Unit::kGram, "g")},
            {"resistance R of this coil at " + number(w.temperature, 0) + " °C", number(w.R, 3),
             unit(w.R, 3, Unit::kOhm, "Ohm")}};
    if (w.at != 0) {
        const std::string at = " at " + FrequencyText(w.at, separator);
        measures.push_back({"resistance R_ac" + at, Significant(w.R_at, separator), "Ohm"});
        measures.push_back({"inductance L" + at, number(w.L_at, 4), unit(w.L_at, 4, Unit::kMillihenry, "mH")});
        measures.push_back({"Q" + at, Significant(w.Q_at, separator), ""});
    }
    // Added last, after the frequency rows, so the rule closes the table.
    if (w.objective != WoundObjective::Copper) {
        measures.push_back({kResonanceRule, ResonanceRuleText(w, separator), ""});
    }
    return measures;
}

// The pitch of a single layer is a/N, and taking off the copper diameter leaves the gap: a = 10
// mm, N = 20 and d = 0.47 mm give 0.5 - 0.47 = 0.03 mm. N must not be 0.
std::string BareWireNote(const WoundOptimum& w, double d, char32_t separator) {
    return "one layer with its turns " +
           FixedWithAside(w.a / static_cast<double>(w.N) - d, {0, 2}, Unit::kMillimetre, separator) +
           " apart, lest they touch; " + kLayersAdvice;
}

std::string BareWireLine(const WoundOptimum& w, double d, char32_t separator) {
    return "bare wire, " + BareWireNote(w, d, separator);
}

}  // namespace coil
