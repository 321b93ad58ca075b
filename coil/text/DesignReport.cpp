// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/DesignReport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/text/ReadableValue.h"
#include "coil/text/SearchReport.h"
#include "coil/text/WoundReport.h"

namespace coil {
namespace {

// Turns a finished search run, one record per wire, into a table with sort keys, a card of details
// for one wire, and plain text of that card. For the table, each record is first made into cells
// in one fixed column order, and header, tips, cells and sort keys are then put into the order the
// objective asks for. The card takes the wire picked by index, or else the chosen one, and falls
// back to reasons where that wire has no coil to wind. Table and card both take the answer from
// ChosenRow and the goal from the run's first record, so they agree. Nothing here changes the run.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The table's columns in the order a row's cells are made.
enum Column : std::size_t {
    // These values index kTips, the titles and the cells MadeRow makes, so a new column must go in
    // at the same place in all of them. The run from kTurns up to kFormulaTurns must stay
    // unbroken, since a row without a coil to wind fills exactly that range with empty cells.
    // kColumns comes last and is the count.
    kWire, kDiameter, kTurns, kFormer, kLength, kLayers, kOuter, kInductance, kWireLength, kWeight, kResistance,
    kResistanceAt, kQualityAt, kFormulaTurns, kFormulaInductance, kWhyNot, kColumns
};

// What each column holds, a sentence each, for the header's tooltips.
const char* const kTips[kColumns] = {
    "The wire: a copper diameter, or a wire by name",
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

// The wire, then the columns the objective decides by, then the coil.
std::vector<std::size_t> ColumnOrder(WoundObjective objective) {
    std::vector<std::size_t> order{kWire};
    switch (objective) {
        case WoundObjective::Copper:
            order.push_back(kWireLength);
            break;
        case WoundObjective::Loss:
            order.insert(order.end(), {kResistanceAt, kQualityAt});
            break;
        case WoundObjective::Quality:
            order.insert(order.end(), {kQualityAt, kResistanceAt});
            break;
    }
    // Appends what the objective has not already placed, so every column appears exactly once. For
    // Copper the order is wire, wire length, diameter, turns and so on, with wire length passed
    // over when its usual place is reached.
    for (std::size_t c = kDiameter; c < kColumns; ++c) {
        if (std::find(order.begin(), order.end(), c) == order.end()) {
            order.push_back(c);
        }
    }
    return order;
}

// A row's cells in the order they are made.
DesignTableRow MadeRow(const SearchRecord& row, char32_t separator) {
    DesignTableRow out;
    // Text and key are pushed together, so one column index finds both.
    const auto add = [&](const std::string& cell, double key) {
        out.cells.push_back(cell);
        out.sortKeys.push_back(key);
    };
    // The key keeps the unrounded value, so two rows whose text rounds to the same digits still
    // sort by their real difference.
    const auto number = [&](double value, int decimals) { add(FormatFixed(value, {0, decimals}, separator), value); };
    // An empty cell has NaN as its key, not 0, which would pass for a measured value. NaN compares
    // false even with itself, so code that sorts by these keys must handle it separately.
    const auto empty = [&] { add("", kNone); };
    // The wire's key is its copper diameter, so named wires and plain diameters sort together by
    // thickness and not by spelling.
    add(WireNameText(row.wire, separator), row.in.d);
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
        // The two values at a frequency are shown only when there is a frequency and nothing is
        // missing there; otherwise both cells stay empty, to keep the later columns in place.
        if (w->at != 0 && w->missingAt.empty()) {
            add(Significant(w->R_at, separator), w->R_at);
            add(Significant(w->Q_at, separator), w->Q_at);
        } else {
            empty();
            empty();
        }
    } else {
        // Eleven empty cells, as many as the branch above adds: nine measures and the two at the
        // frequency.
        for (std::size_t c = kTurns; c < kFormulaTurns; ++c) {
            empty();
        }
    }
    if (const auto& c = row.coil) {
        // A whole N is shown without decimals, any other with two: 114 stays 114, while 114.5
        // becomes 114.50.
        number(c->N, c->N == std::floor(c->N) ? 0 : 2);
        number(c->L, 4);
    } else {
        empty();
        empty();
    }
    const std::string why = MissingParts(row);
    // An empty reason is passed on as it is, so a row with nothing missing does not show a lone
    // period.
    add(why.empty() ? why : WithClosingPeriod(why), kNone);
    return out;
}

// What the run's coils were searched for: its wires share one goal.
WoundGoal RunGoal(const SearchRun& run) { return run.rows.empty() ? WoundGoal{} : run.rows.front().goal; }

}  // namespace

std::string WireNameText(const std::string& name, char32_t separator) {
    std::string shown = name;
    // Only a name that starts with a digit is taken for a number, so 0.5 becomes 0,5 while a name
    // starting with a letter keeps its periods. The cast is needed because isdigit is undefined
    // for negative char values.
    if (separator == U',' && !shown.empty() && std::isdigit(static_cast<unsigned char>(shown.front())) != 0) {
        std::replace(shown.begin(), shown.end(), '.', ',');
    }
    return shown;
}

double WeighedAt(const SearchRun& run) { return RunGoal(run).at; }

std::string ChoiceText(const SearchRun& run, char32_t separator) {
    // A run without rows yields a default goal, so this works on an empty run too.
    const WoundGoal goal = RunGoal(run);
    return std::string(ObjectiveWords(goal.objective)) +
           (goal.objective == WoundObjective::Copper || !(goal.at > 0) ? std::string()
                                                                        : " at " + FrequencyText(goal.at, separator));
}

DesignTable MakeDesignTable(const SearchRun& run, char32_t separator) {
    const WoundGoal goal = RunGoal(run);
    // The frequency the coils were weighed or reported at, in the headings
    // of the columns that hold values there.
    const std::string at = goal.at > 0 ? " at " + FrequencyText(goal.at, separator) : std::string();
    const std::string titles[kColumns] = {
        "wire",   "d (mm)", "N to wind", "D0 (mm)", "a (mm)", "layers", "outer (mm)", "L (mH)", "O (m)", "W (g)",
        "R (Ohm)", "R_ac" + at + " (Ohm)", "Q" + at, "formula's N", "formula's L (mH)", "why not"};
    DesignTable table;
    table.choice = ChoiceText(run, separator);
    const std::vector<std::size_t> order = ColumnOrder(goal.objective);
    for (const std::size_t c : order) {
        table.header.push_back(titles[c]);
        table.tips.push_back(kTips[c]);
    }
    const SearchRecord* chosen = ChosenRow(run.rows);
    for (const SearchRecord& row : run.rows) {
        const DesignTableRow made = MadeRow(row, separator);
        DesignTableRow out;
        // Compared by address, so the loop must take rows by reference; a copy would never match.
        // When no row is chosen the pointer is null and no row is marked.
        out.chosen = &row == chosen;
        // The same order as the header's, which keeps cells and keys under their titles.
        for (const std::size_t c : order) {
            out.cells.push_back(made.cells[c]);
            out.sortKeys.push_back(made.sortKeys[c]);
        }
        table.rows.push_back(std::move(out));
    }
    return table;
}

std::vector<CardGroup> DesignCard(const SearchRun& run, char32_t separator, std::optional<std::size_t> picked) {
    const SearchRecord* chosen = ChosenRow(run.rows);
    // The pick is an index into run.rows, not a position in a sorted view. One past the end falls
    // back to the chosen row.
    const SearchRecord* row = picked && *picked < run.rows.size() ? &run.rows[*picked] : chosen;
    if (row == nullptr || !row->wound) {
        CardGroup none{"No coil to wind", {}};
        for (const SearchRecord& r : run.rows) {
            // With no row at all, every wire is listed with its reason; a picked wire without a
            // coil lists only its own.
            if (row == nullptr || &r == row) {
                none.lines.push_back({WireNameText(r.wire, separator), WithClosingPeriod(MissingParts(r)), ""});
            }
        }
        return {none};
    }
    const auto number = [&](double v, int decimals) { return FormatFixed(v, {0, decimals}, separator); };
    const WoundOptimum& w = *row->wound;
    const std::string temperature = number(w.temperature, 0) + " °C";
    std::vector<CardGroup> card;

    CardGroup wind{"Coil to wind", {}};
    if (row == chosen) {
        wind.lines.push_back({"chosen for", ChoiceText(run, separator), ""});
    } else {
        // A row picked in the table is not the answer, and says so.
        wind.lines.push_back({"picked in the table",
                              chosen != nullptr ? "not the answer, which is " + WireNameText(chosen->wire, separator) +
                                                      " (" + ChoiceText(run, separator) + ")"
                                                : "not an answer: no wire has a coil to wind",
                              ""});
    }
    wind.lines.push_back({"wire", WireNameText(row->wire, separator), ""});
    if (GivenByName(*row)) {
        wind.lines.push_back({"copper diameter d", number(row->in.d, 3), "mm"});
    }
    for (WoundMeasure& m : WoundMeasures(w, separator)) {
        wind.lines.push_back({std::move(m.name), std::move(m.value), std::move(m.unit)});
    }
    if (const WoundWire wire{row->in.d, row->in.p}; wire.Bare()) {
        wind.lines.push_back({"bare wire", BareWireNote(w, wire.d, separator), ""});
    }
    card.push_back(std::move(wind));

    // The row's position, since the frequency reports are matched to rows by index. That list may
    // be shorter than the rows or hold empty entries, so both are tested before use.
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
        // Without a capacitance there is no resonance to give either, so one line with the refusal
        // stands for both.
        if (report.capacitance) {
            at.lines.push_back({"self-capacitance, estimate", Significant(report.capacitance->picofarads, separator),
                                "pF"});
            at.lines.push_back({"self-resonance, about", FrequencyText(report.selfResonance, separator), ""});
        } else {
            at.lines.push_back({"self-resonance", WithClosingPeriod(report.capacitanceRefusal), ""});
        }
        card.push_back(std::move(at));
    }

    // Returning here also leaves out the comparison on the formula's former, which needs that
    // coil.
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

    CardGroup former{"On the formula's former, for comparison", {}};
    if (const auto& wind = row->wind) {
        for (const auto& [name, coil] : {std::pair{"layered", wind->layered}, std::pair{"orthocyclic", wind->orthocyclic}}) {
            former.lines.push_back({std::string("whole turns there, ") + name,
                                    "N = " + std::to_string(coil.N) + ", L = " + number(coil.L, 4) + " mH, O = " +
                                        number(coil.O, 2) + " m, R = " + number(coil.R, 3) + " Ohm at " + temperature,
                                    ""});
        }
        if (const std::optional<double> saved = WireSaved(*row)) {
            // The label carries the sign and the number its size: -1.25 reads as 1.25 m more, and
            // exactly 0 counts as a saving of 0.00 m.
            former.lines.push_back({*saved >= 0 ? "wire the coil to wind saves" : "wire the coil to wind takes more",
                                    number(std::fabs(*saved), 2), "m"});
        }
    } else {
        former.lines.push_back({"whole turns there", WithClosingPeriod(row->windRefusal), ""});
    }
    card.push_back(std::move(former));
    return card;
}

std::string CardText(const std::vector<CardGroup>& card) {
    std::string text;
    for (const CardGroup& group : card) {
        text += group.title + "\n";
        for (const CardLine& line : group.lines) {
            // The space before the unit is added only with a unit, so lines without one have no
            // trailing blank.
            text += "  " + line.label + ": " + line.value + (line.unit.empty() ? "" : " " + line.unit) + "\n";
        }
    }
    return text;
}

}  // namespace coil
