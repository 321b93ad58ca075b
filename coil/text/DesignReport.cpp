// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/DesignReport.h"

#include <cmath>
#include <limits>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/text/ReadableValue.h"
#include "coil/text/SearchReport.h"
#include "coil/text/WoundReport.h"

namespace coil {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::vector<std::string> DesignTableTips() {
    return {"The wire: a copper diameter, or a wire by name",
            "Its copper diameter",
            "The coil to wind: its whole turns",
            "The coil to wind: its former's diameter",
            "The coil to wind: its winding length",
            "The coil to wind: its layers",
            "The coil to wind: its outer diameter, over the winding",
            "The coil to wind: its inductance, turn by turn",
            "The coil to wind: its wire",
            "The coil to wind: its copper's weight",
            "The coil to wind: its copper's resistance at the copper temperature",
            "The coil to wind: its resistance at the frequency it is weighed at, skin and proximity effects included",
            "The coil to wind: its Q at that frequency, with L there and its self-capacitance",
            "The formula's coil: its turns",
            "The formula's coil: its inductance",
            "Why the wire has no coil to wind, or which part is missing"};
}

std::vector<std::string> DesignTableHeader() {
    return {"wire",     "d (mm)",  "N to wind", "D0 (mm)", "a (mm)",      "layers",          "outer (mm)",
            "L (mH)",   "O (m)",   "W (g)",     "R (Ohm)", "R_ac (Ohm)",  "Q",               "formula's N",
            "formula's L (mH)",    "why not"};
}

std::vector<DesignTableRow> DesignTableRows(const SearchRun& run, char32_t separator) {
    const SearchRecord* chosen = ChosenRow(run.rows);
    std::vector<DesignTableRow> table;
    for (const SearchRecord& row : run.rows) {
        DesignTableRow out;
        out.chosen = &row == chosen;
        const auto add = [&](const std::string& cell, double key) {
            out.cells.push_back(cell);
            out.sortKeys.push_back(key);
        };
        const auto number = [&](double value, int decimals) {
            add(FormatFixed(value, {0, decimals}, separator), value);
        };
        const auto empty = [&] { add("", kNone); };
        add(row.wire, row.in.d);
        number(row.in.d, 3);
        if (const auto& w = row.wound) {
            number(static_cast<double>(w->N), 0);
            number(w->D0, 1);
            number(w->a, 1);
            number(static_cast<double>(w->layers), 0);
            number(w->outerDiameter, 1);
            number(w->L, 4);
            number(w->O, 2);
            number(w->W, 1);
            number(w->R, 3);
            if (w->at != 0 && w->missingAt.empty()) {
                add(Significant(w->R_at, separator), w->R_at);
                add(Significant(w->Q_at, separator), w->Q_at);
            } else {
                empty();
                empty();
            }
        } else {
            for (int i = 0; i < 11; ++i) {
                empty();
            }
        }
        if (const auto& c = row.coil) {
            number(c->N, c->N == std::floor(c->N) ? 0 : 2);
            number(c->L, 4);
        } else {
            empty();
            empty();
        }
        const std::string why = MissingParts(row);
        add(why.empty() ? why : WithClosingPeriod(why), kNone);
        table.push_back(std::move(out));
    }
    return table;
}

std::vector<CardGroup> DesignCard(const SearchRun& run, char32_t separator) {
    const SearchRecord* row = ChosenRow(run.rows);
    if (row == nullptr) {
        CardGroup none{"No coil to wind", {}};
        for (const SearchRecord& r : run.rows) {
            none.lines.push_back({r.wire, WithClosingPeriod(MissingParts(r)), ""});
        }
        return {none};
    }
    const auto number = [&](double v, int decimals) { return FormatFixed(v, {0, decimals}, separator); };
    const WoundOptimum& w = *row->wound;
    const std::string temperature = number(w.temperature, 0) + " °C";
    std::vector<CardGroup> card;

    CardGroup wind{"Coil to wind", {{"wire", row->wire, ""}}};
    for (WoundMeasure& m : WoundMeasures(w, separator)) {
        wind.lines.push_back({std::move(m.name), std::move(m.value), std::move(m.unit)});
    }
    card.push_back(std::move(wind));

    const std::size_t index = static_cast<std::size_t>(row - run.rows.data());
    if (index < run.atFrequencies.size() && run.atFrequencies[index]) {
        const FrequencyReport& report = *run.atFrequencies[index];
        CardGroup at{"Coil to wind at its frequencies", {}};
        for (const FrequencyPoint& point : report.points) {
            const AcResistanceValue& r = point.resistance;
            at.lines.push_back({"at " + FrequencyText(r.frequency, separator),
                                "R_ac = " + Significant(r.acResistance, separator) + " Ohm (" +
                                    Significant(r.acResistance / r.dcResistance, separator) + " × R_dc), L = " +
                                    FixedWithAside(point.L, {0, 4}, Unit::kMillihenry, separator) + ", Q = " +
                                    Significant(point.Q, separator),
                                ""});
        }
        if (!report.resistanceRefusal.empty()) {
            at.lines.push_back({"R_ac", WithClosingPeriod(report.resistanceRefusal), ""});
        }
        if (report.capacitance) {
            at.lines.push_back({"self-capacitance, estimate", Significant(report.capacitance->picofarads, separator),
                                "pF"});
            at.lines.push_back({"self-resonance, about", FrequencyText(report.selfResonance, separator), ""});
        } else {
            at.lines.push_back({"self-resonance", WithClosingPeriod(report.capacitanceRefusal), ""});
        }
        card.push_back(std::move(at));
    }

    if (!row->coil) {
        // The coil to wind stands alone: nothing to weigh it against.
        card.push_back({"The formula's coil", {{"not found", WithClosingPeriod(FormulaWhy(*row)), ""}}});
        return card;
    }
    const Coil& c = *row->coil;
    const std::string formulaN = number(c.N, c.N == std::floor(c.N) ? 0 : 2);
    card.push_back({"The formula's coil",
                    {{"turns N (formula)", formulaN, ""},
                     {"former diameter D0 (formula)", number(c.D0, 1), "mm"},
                     {"winding length a (formula)", number(c.a, 1), "mm"},
                     {"inductance L (formula)", number(c.L, 4), "mH"},
                     {"wire O (formula)", number(c.O, 2), "m"},
                     {"copper weight W of the formula's coil (IEC 60028)", number(row->copperW, 1), "g"},
                     {"resistance R of the formula's coil at " + temperature + " (IEC 60028)",
                      number(row->copperR, 3), "Ohm"}}});

    CardGroup former{"On the formula's former", {}};
    if (const auto& wind = row->wind) {
        for (const auto& [name, coil] : {std::pair{"layered", wind->layered}, std::pair{"orthocyclic", wind->orthocyclic}}) {
            former.lines.push_back({std::string("turns to wind, ") + name,
                                    "N = " + std::to_string(coil.N) + ", L = " + number(coil.L, 4) + " mH, O = " +
                                        number(coil.O, 2) + " m, R = " + number(coil.R, 3) + " Ohm at " + temperature,
                                    ""});
        }
        if (const std::optional<double> saved = WireSaved(*row)) {
            former.lines.push_back({*saved >= 0 ? "wire the coil to wind saves" : "wire the coil to wind takes more",
                                    number(std::fabs(*saved), 2), "m"});
        }
    } else {
        former.lines.push_back({"turns to wind", WithClosingPeriod(row->windRefusal), ""});
    }
    card.push_back(std::move(former));
    return card;
}

std::string CardText(const std::vector<CardGroup>& card) {
    std::string text;
    for (const CardGroup& group : card) {
        text += group.title + "\n";
        for (const CardLine& line : group.lines) {
            text += "  " + line.label + ": " + line.value + (line.unit.empty() ? "" : " " + line.unit) + "\n";
        }
    }
    return text;
}

}  // namespace coil
