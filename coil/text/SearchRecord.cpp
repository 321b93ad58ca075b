// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/SearchRecord.h"

#include <initializer_list>
#include <string_view>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/formulas/ProgressScale.h"
#include "coil/text/InputCheck.h"
#include "coil/text/JsonText.h"
#include "coil/text/WoundReport.h"
#include "coil/wire/Copper.h"

namespace coil {

// Runs one wire's search and keeps its results as a record, then words that record as log text, a
// CSV row or JSON. SearchWire drives the work: RecordSearch stores the formula's coil and the
// turns to wind on its former, RecordWoundSearch adds the coil to wind, and the finished record
// joins the run. Refusals are kept as text in the record, while a text in failure makes SearchWire
// throw. The output side depends on position: CsvHeader and CsvRow must agree field by field, and
// JsonRows reads both back to pair names with values.
bool GivenByName(const SearchRecord& record) { return record.wire != ShortestText(record.in.d); }

// The comma goes in before a value once something has been written, so the list has none at either
// end: {1, 2.5, 3} gives "1,2.5,3". CsvRow's add puts in the comma before the whole group.
std::string CsvFields(std::initializer_list<double> values) {
    std::string fields;
    for (const double v : values) {
        if (!fields.empty()) {
            fields += ',';
        }
        fields += ShortestText(v);
    }
    return fields;
}

SearchRecord RecordSearch(const CoilSearchInput& in, const std::string& wire, const std::optional<Coil>& coil,
                          const CoilSearchStats& stats, char32_t separator) {
    SearchRecord record;
    record.wire = wire;
    record.in = in;
    record.coil = coil;
    // Without a coil the measures stay 0 and wind stays empty. Readers must test coil first, or
    // they would show those zeros as results.
    if (!coil) {
        record.reason = NoCoilReason(in, stats, separator);
        return record;
    }
    const Coil& c = *coil;
    record.r = CalculateWindingDepth(c.N, c.Outer(), c.a);
    record.W = CalculateWireWeight(c.O, c.d);
    record.R = CalculateWireResistance(c.O, c.d);
    record.copperR = CopperResistance(c.O, c.d, in.temperature);
    record.copperW = CopperWeight(c.O, c.d);
    // The measures above are already stored, so an error here costs only the turns to wind.
    try {
        record.wind = WindToTarget(in.L_target, c.D0, WoundWire{c.d, c.p}, c.a, c.N, in.temperature);
    } catch (const Error& e) {
        record.windRefusal = e.what();
        // The wording of the message decides: one that contains "exceeds L" is an answer, that no
        // winding reaches the target, and stays in windRefusal alone. Any other message also
        // becomes a failure, which stops SearchWire. Rewording the thrown message can therefore
        // change what happens here.
        if (std::string_view(e.what()).find("exceeds L") == std::string_view::npos) {
            record.failure = "on the formula's former: " + record.windRefusal;
        }
    }
    return record;
}

// Reads record.in and record.goal, so both must be set before the call. It leaves the formula's
// results alone and reports its own outcome through wound, woundRefusal, woundRefused and failure.
void RecordWoundSearch(SearchRecord& record, WindingStyle style, const CoilSearchPairsDone& pairsDone,
                       double* stepsLeft) {
    record.style = style;
    try {
        WoundSearchStats stats;
        record.wound = FindWoundOptimum(record.in, style, record.goal, &stats, pairsDone, stepsLeft);
        if (stepsLeft != nullptr) {
            *stepsLeft -= static_cast<double>(stats.steps);
        }
        // The order of these tests picks the reason shown. Resonance comes first because such
        // windings did reach L within the limits; for a bare wire too, the general messages below
        // would then be untrue.
        if (!record.wound && stats.resonant > 0) {
            record.woundRefusal = "every winding of the grid that exceeds L within the limits resonates below " +
                                  ShortestText(kLeastResonanceRatio) + " × " + FrequencyText(record.goal.at, '.') +
                                  ", where its loss cannot be weighed; use a lower frequency or a smaller coil";
        } else if (!record.wound && WoundWire{record.in.d, record.in.p}.Bare()) {
            record.woundRefusal = std::string("no winding of the grid exceeds L within the limits in one layer of "
                                              "bare wire with its turns apart; ") +
                                  kLayersAdvice;
        } else if (!record.wound) {
            record.woundRefusal = "no winding of the grid exceeds L within the limits";
        }
    } catch (const LossSearchRefused& e) {
        // The least loss not found: the least copper's coil stands, with why.
        record.wound = e.LeastCopper();
        // Here a record holds both a coil and a refusal, so a text in woundRefusal does not prove
        // that wound is empty.
        record.woundRefusal = e.what();
        record.woundRefused = true;
        if (stepsLeft != nullptr) {
            *stepsLeft = 0;
        }
    } catch (const WorkRefused& e) {
        // Too much work: the formula's answer stands, with why there is no
        // coil to wind.
        record.woundRefusal = e.what();
        record.woundRefused = true;
        if (stepsLeft != nullptr) {
            *stepsLeft = 0;  // the run's searches by whole turns end here
        }
    } catch (const Error& e) {
        // The search threw before its steps were taken off, so the budget keeps its value. The
        // failure set here replaces one that RecordSearch may have left.
        record.woundRefusal = e.what();
        record.failure = "coil to wind: " + record.woundRefusal;
    }
}

// The record is built as a local and added last, so an exception on the way leaves both of the
// run's lists as they were. Steps already taken off stepsLeft are not given back.
const SearchRecord& SearchWire(SearchRun& run, const CoilSearchInput& in, const std::string& wire,
                               WindingStyle style, const WoundGoal& goal, const CoilSearchPairsDone& pairsDone,
                               double& stepsLeft, char32_t separator) {
    CoilSearchStats stats;
    const std::optional<Coil> found = FindOptimalCoilInBatches(in, pairsDone, &stats);
    SearchRecord record = RecordSearch(in, wire, found, stats, separator);
    // Whole turns may keep within a limit the formula's coil misses: the
    // coil to wind is searched either way.
    record.goal = goal;
    // The goal has to be in the record by now, since the search takes it from there and not as an
    // argument.
    RecordWoundSearch(record, style, pairsDone, &stepsLeft);
    if (!record.failure.empty()) {
        throw Error(record.failure);
    }
    std::optional<FrequencyReport> atFrequencies;
    // The report describes the coil to wind, not the formula's coil, and uses the temperature
    // stored with that winding.
    if (const auto& w = record.wound; w && !run.frequencies.empty()) {
        atFrequencies = ReportFrequencies(static_cast<double>(w->N), w->D0, WoundWire{record.in.d, record.in.p}, w->a,
                                          w->style, w->temperature, run.frequencies);
    }
    // The two lists grow together, with an empty report where there is none, so that one index
    // serves both.
    run.rows.push_back(std::move(record));
    run.atFrequencies.push_back(std::move(atFrequencies));
    // The reference points into run.rows, and the next wire added may move the rows. Copy what is
    // needed before calling again.
    return run.rows.back();
}

// With 10 values of D0, 20 of a and one weighing walk this gives 3 * 10 * 20 = 600 pairs. N does
// not count, as a pair is one D0 with one a.
double ReportedPairs(const CoilSearchInput& in, const WoundGoal& goal) {
    const double walks = 2 + WeighingWalks(in, goal);
    return walks * AxisValueCount(in.D0_min, in.D0_max, in.D0_step) * AxisValueCount(in.a_min, in.a_max, in.a_step);
}

std::optional<double> WireSaved(const SearchRecord& record) {
    if (!record.wound || !record.wind) {
        return std::nullopt;
    }
    const WoundCoil& former = record.style == WindingStyle::Layered ? record.wind->layered : record.wind->orthocyclic;
    // A former that takes 60 m against a coil to wind of 52.5 m gives 7.5. The result is negative
    // where the coil to wind needs more wire.
    return former.O - record.wound->O;
}

std::string FormulaWhy(const SearchRecord& record) {
    std::string_view why = record.reason;
    // Cuts the opening words only where they are there, so a reason worded otherwise, or an empty
    // one, passes unchanged.
    if (why.starts_with(kNoCoil)) {
        why.remove_prefix(kNoCoil.size());
    }
    return std::string(why);
}

std::string FormulaReason(const SearchRecord& record) { return "formula's coil: " + FormulaWhy(record); }

std::string MissingParts(const SearchRecord& record) {
    const std::string formula = record.coil ? std::string() : record.wound ? FormulaReason(record) : record.reason;
    const std::string wound = record.woundRefusal.empty() ? std::string() : "coil to wind: " + record.woundRefusal;
    // With one part empty, joining the two yields just the other, or "" when both are; the "; " is
    // put in only between two texts.
    return formula.empty() || wound.empty() ? formula + wound : formula + "; " + wound;
}

// The separator reaches each number through value, so the whole line uses one decimal sign. Limits
// of 0 are not set and are left out.
std::string InputsLine(const CoilSearchInput& in, char32_t separator) {
    const auto value = [separator](double v) { return ShortestText(v, separator); };
    const auto range = [&](double min, double max, double step) {
        return value(min) + ":" + value(max) + ":" + value(step);
    };
    std::string line = "inputs: L > " + value(in.L_target) + " mH, N = " + range(in.N_min, in.N_max, in.N_step) +
                       ", D0 = " + range(in.D0_min, in.D0_max, in.D0_step) + " mm, a = " +
                       range(in.a_min, in.a_max, in.a_step) + " mm, d = " + value(in.d) + " mm";
    if (in.p != 0) {
        line += ", p = " + value(in.p) + " mm";
    }
    if (in.LimitLength != 0) {
        line += ", O ≥ " + value(in.LimitLength) + " m";
    }
    if (in.maxOuterDiameter != 0) {
        line += ", D0 + 2r ≤ " + value(in.maxOuterDiameter) + " mm";
    }
    // The temperature appears only here, beside the resistance limit it applies to.
    if (in.maxResistance != 0) {
        line += ", R ≤ " + value(in.maxResistance) + " Ohm at " + value(in.temperature) + " °C";
    }
    if (in.maxWeight != 0) {
        line += ", W ≤ " + value(in.maxWeight) + " g";
    }
    return line;
}

// 56 names, in the order in which CsvRow adds its fields. A new column needs its field at the same
// place there, and one more comma in the matching run of empty fields; text columns must also be
// named in JsonRows.
std::string CsvHeader() {
    return "d,N,D0,a,r,L,O,W,R,N_layered,L_layered,O_layered,W_layered,R_layered,"
           "N_orthocyclic,L_orthocyclic,O_orthocyclic,W_orthocyclic,R_orthocyclic,p,R_copper,W_copper,"
           "wound_style,wound_N,wound_D0,wound_a,wound_layers,wound_depth,wound_outer_diameter,wound_L,wound_O,"
           "wound_W,wound_R,wound_saving,wound_R_at,wound_L_at,wound_Q_at,"
           "wire,N_min,N_max,N_step,D0_min,D0_max,D0_step,a_min,a_max,a_step,L_target,length,"
           "max_outer_diameter,max_resistance,temperature,max_weight,objective,at,reason";
}

std::string CsvRow(const SearchRecord& record) {
    const CoilSearchInput& in = record.in;
    std::string row = CsvFields({in.d});
    // Puts the comma before the group, so adding "" makes one empty field and adding ",," makes
    // three.
    const auto add = [&](const std::string& fields) {
        row += ',';
        row += fields;
    };
    if (const auto& c = record.coil) {
        add(CsvFields({c->N, c->D0, c->a, record.r, c->L, c->O, record.W, record.R}));
        if (const auto& w = record.wind) {
            const WoundCoil& lay = w->layered;
            const WoundCoil& orth = w->orthocyclic;
            add(CsvFields({static_cast<double>(lay.N), lay.L, lay.O, lay.W, lay.R, static_cast<double>(orth.N), orth.L,
                        orth.O, orth.W, orth.R}));
        } else {
            // Ten empty fields, five for each style.
            row += ",,,,,,,,,,";
        }
        add(CsvFields({c->Outer(), record.copperR, record.copperW}));
    } else {
        // Stands for the 21 fields of the branch above: 8 of the coil, 10 of the turns to wind and
        // 3 after them.
        row += ",,,,,,,,,,,,,,,,,,,,,";
    }
    if (const auto& w = record.wound) {
        add(WindingStyleName(w->style));
        add(CsvFields({static_cast<double>(w->N), w->D0, w->a, static_cast<double>(w->layers), w->depth,
                    w->outerDiameter, w->L, w->O, w->W, w->R}));
        const std::optional<double> saved = WireSaved(record);
        add(saved ? ShortestText(*saved) : "");
        add(w->at != 0 && w->missingAt.empty() ? CsvFields({w->R_at, w->L_at, w->Q_at}) : ",,");
    } else {
        // Fifteen empty fields: the style, ten measures, the saving and three values at the goal's
        // frequency.
        row += ",,,,,,,,,,,,,,,";
    }
    // A wire's name holds letters, digits, "+", "-" and "." only: no quoting needed.
    add(record.wire);
    // A limit not set (0) is an empty field, never a limit of 0.
    const auto limit = [](double value) { return value != 0 ? ShortestText(value) : std::string(); };
    add(CsvFields({in.N_min, in.N_max, in.N_step, in.D0_min, in.D0_max, in.D0_step, in.a_min, in.a_max, in.a_step,
                   in.L_target}));
    add(limit(in.LimitLength));
    add(limit(in.maxOuterDiameter));
    add(limit(in.maxResistance));
    add(ShortestText(in.temperature));
    add(limit(in.maxWeight));
    add(WoundObjectiveName(record.goal.objective));
    add(record.goal.at != 0 ? ShortestText(record.goal.at) : "");
    // Beside the formula's coil only the coil to wind can be missing: its refusal, bare.
    add(CsvText(record.coil ? record.woundRefusal : MissingParts(record)));
    return row;
}

// A text such as a, "b" comes out as "a, ""b""": quotes around the whole and each inner quote
// doubled. Fields undoes exactly this.
std::string CsvText(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

const char* WoundObjectiveName(WoundObjective objective) {
    return objective == WoundObjective::Loss ? "loss" : objective == WoundObjective::Quality ? "q" : "copper";
}

namespace {

// The comma-separated fields of a CSV line, quoted ones (CsvText) read back.
std::vector<std::string> Fields(const std::string& line) {
    // Starting with one field makes an empty line yield one empty field, and a comma at the end
    // yields a last empty one, so no column is lost.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                // Skips the second quote of the pair, which would otherwise be taken as the
                // closing one.
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

}  // namespace

// Goes through the CSV text and not through the record, so both formats show the same digits and a
// new column appears here by itself.
std::string JsonRows(const std::vector<SearchRecord>& records) {
    const std::vector<std::string> columns = Fields(CsvHeader());
    std::string json = "[";
    for (std::size_t r = 0; r < records.size(); ++r) {
        const std::vector<std::string> fields = Fields(CsvRow(records[r]));
        json += r == 0 ? "\n  {" : ",\n  {";
        // Names and values are matched by position alone; the double bound keeps the loop inside
        // the shorter list.
        for (std::size_t i = 0; i < columns.size() && i < fields.size(); ++i) {
            const std::string& field = fields[i];
            // These columns are quoted as JSON strings, so a wire named "0.8" stays text. Fields
            // of other columns are copied unquoted and must therefore be valid JSON numbers.
            const bool text = columns[i] == "wire" || columns[i] == "wound_style" || columns[i] == "objective" ||
                              columns[i] == "reason";
            json += (i == 0 ? "" : ", ") + JsonString(columns[i]) + ": " +
                    (field.empty() ? "null" : text ? JsonString(field) : field);
        }
        json += "}";
    }
    // No records give "[]" on one line; otherwise the closing bracket gets its own line.
    return json + (records.empty() ? "]\n" : "\n]\n");
}

}  // namespace coil
