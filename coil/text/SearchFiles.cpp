// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/SearchFiles.h"

#include <algorithm>
#include <utility>

#include "coil/text/JsonText.h"
#include "coil/text/SearchReport.h"

namespace coil {
namespace {

// Turns a finished search run into the text of a CSV or a JSON file. Both writers walk run.rows by
// index and take the frequency report at the same index, so the run's two lists must stay in step.
// The CSV side puts frequency columns after the search's own row. The JSON side builds a tree of
// JsonValue objects, first the inputs shared by the run and then one object per wire, and renders
// it at the end. A limit of 0 means none was set, so it becomes an empty optional and not a
// number.
std::optional<double> Limit(double value) { return value != 0 ? std::optional<double>(value) : std::nullopt; }

}  // namespace

// Writes into the caller's object, so the keys land beside those already there: SetWoundJson
// passes the wound coil's own object. "ac" is set even without points, as an empty array, while
// "ac_refusal" appears only with a reason.
void SetFrequencyJson(JsonValue& o, const FrequencyReport& report) {
    JsonValue ac = JsonValue::Array();
    for (const FrequencyPoint& point : report.points) {
        const AcResistanceValue& r = point.resistance;
        ac.Append(JsonValue::Object()
                      .Set("frequency", r.frequency)
                      .Set("R_dc", r.dcResistance)
                      .Set("R_ac", r.acResistance)
                      .Set("R_skin", r.skinResistance)
                      .Set("R_proximity", r.proximityResistance)
                      .Set("d_over_delta", r.dOverDelta)
                      .Set("L", point.L)
                      .Set("Q", point.Q));
    }
    o.Set("ac", std::move(ac));
    if (!report.resistanceRefusal.empty()) {
        o.Set("ac_refusal", report.resistanceRefusal);
    }
    // Both keys are written either way. The resonance depends on the capacitance: without that
    // estimate, report.selfResonance is left unread and both are null.
    o.Set("self_capacitance", report.capacitance ? JsonValue(report.capacitance->picofarads) : JsonValue());
    o.Set("self_resonance", report.capacitance ? JsonValue(report.selfResonance) : JsonValue());
    if (!report.capacitance) {
        o.Set("self_capacitance_refusal", report.capacitanceRefusal);
    }
}

namespace {

// Grid, limits, style and goal are read from the first record alone, so the rows of a run must
// share them. What differs by wire, its name and diameter, is written again in each result.
JsonValue Inputs(const SearchRun& run) {
    JsonValue wires = JsonValue::Array();
    for (const SearchRecord& row : run.rows) {
        wires.Append(row.wire);
    }
    JsonValue frequencies = JsonValue::Array();
    for (const double f : run.frequencies) {
        frequencies.Append(f);
    }
    JsonValue inputs = JsonValue::Object();
    inputs.Set("wires", std::move(wires));
    // front() on an empty vector is undefined, so a run without rows ends here, with an empty
    // "wires" array and no other key.
    if (run.rows.empty()) {
        return inputs;
    }
    const SearchRecord& first = run.rows.front();
    const CoilSearchInput& in = first.in;
    inputs.Set("N_min", in.N_min).Set("N_max", in.N_max).Set("N_step", in.N_step);
    inputs.Set("D0_min", in.D0_min).Set("D0_max", in.D0_max).Set("D0_step", in.D0_step);
    inputs.Set("a_min", in.a_min).Set("a_max", in.a_max).Set("a_step", in.a_step);
    inputs.Set("L_target", in.L_target)
        .Set("length", Limit(in.LimitLength))
        .Set("max_outer_diameter", Limit(in.maxOuterDiameter))
        .Set("max_resistance", Limit(in.maxResistance))
        .Set("max_weight", Limit(in.maxWeight))
        .Set("temperature", in.temperature)
        .Set("style", WindingStyleName(first.style))
        .Set("objective", WoundObjectiveName(first.goal.objective))
        .Set("at", Limit(first.goal.at))
        .Set("frequencies", std::move(frequencies));
    return inputs;
}

// The coil to wind, or why there is none (nothing where it was not
// searched and the formula found no coil).
void SetWoundJson(JsonValue& o, const SearchRecord& row, const std::optional<FrequencyReport>& frequencies) {
    const auto& w = row.wound;
    if (!w) {
        if (row.coil || !row.woundRefusal.empty()) {
            o.Set("wound_refusal", row.woundRefusal);
        }
        return;
    }
    JsonValue wound = JsonValue::Object();
    wound.Set("style", WindingStyleName(w->style))
        .Set("N", static_cast<double>(w->N))
        .Set("D0", w->D0)
        .Set("a", w->a)
        .Set("layers", static_cast<double>(w->layers))
        .Set("depth", w->depth)
        .Set("outer_diameter", w->outerDiameter)
        .Set("L", w->L)
        .Set("O", w->O)
        .Set("W", w->W)
        .Set("R", w->R)
        .Set("temperature", w->temperature)
        .Set("objective", WoundObjectiveName(w->objective));
    // With at = 0 the goal has no frequency and neither branch writes a key. With a frequency and
    // an empty missingAt the three measures follow; with a text in missingAt that text takes their
    // place.
    if (w->at != 0 && w->missingAt.empty()) {
        wound.Set("at", w->at).Set("R_at", w->R_at).Set("L_at", w->L_at).Set("Q_at", w->Q_at);
    } else if (w->at != 0) {
        wound.Set("at", w->at).Set("missing_at", w->missingAt);
    }
    // Without both windings to compare, the key is left out, not set to null.
    if (const std::optional<double> saved = WireSaved(row)) {
        wound.Set("saving", *saved);
    }
    if (frequencies) {
        SetFrequencyJson(wound, *frequencies);
    }
    o.Set("wound", std::move(wound));
}

// "found" and "reason" are the formula's, the reason as the text report's
// first line words it: named as the formula's beside a coil to wind.
JsonValue RowJson(const SearchRecord& row, const std::optional<FrequencyReport>& frequencies) {
    JsonValue o = JsonValue::Object();
    o.Set("wire", row.wire).Set("d", row.in.d).Set("found", row.coil.has_value());
    const auto& c = row.coil;
    if (!c) {
        // Where there is a coil to wind, the reason must say that only the formula's coil is
        // missing; the bare reason would read as if the wire had none at all.
        o.Set("reason", row.wound ? FormulaReason(row) : row.reason);
        SetWoundJson(o, row, frequencies);
        return o;
    }
    o.Set("N", c->N).Set("D0", c->D0).Set("a", c->a).Set("r", row.r).Set("L", c->L).Set("O", c->O);
    o.Set("W", row.W).Set("R", row.R).Set("p", c->Outer());
    o.Set("R_copper", row.copperR).Set("W_copper", row.copperW);
    SetWoundJson(o, row, frequencies);
    // The coil to wind is already set at this point, so a refusal here leaves out just the keys of
    // the two styles below.
    if (!row.wind) {
        o.Set("wind_refusal", row.windRefusal);
        return o;
    }
    for (const auto& [style, w] :
         {std::pair{"layered", row.wind->layered}, std::pair{"orthocyclic", row.wind->orthocyclic}}) {
        // The suffix gives "N_layered" or "N_orthocyclic", the same names as the CSV's columns.
        const std::string suffix = std::string("_") + style;
        o.Set("N" + suffix, static_cast<double>(w.N));
        o.Set("L" + suffix, w.L);
        o.Set("O" + suffix, w.O);
        o.Set("W" + suffix, w.W);
        o.Set("R" + suffix, w.R);
    }
    return o;
}

}  // namespace

std::string SearchCsvHeader(bool withFrequencies) {
    std::string header = CsvHeader();
    if (withFrequencies) {
        header += ',';
        header += FrequencyCsvHeader();
    }
    return header + '\n';
}

// The search's fields are repeated on each line: three frequencies give three lines that differ
// only after those fields. withFrequencies must be the value given to SearchCsvHeader, or the
// columns no longer match.
std::string SearchCsvLines(const SearchRecord& row, const std::optional<FrequencyReport>& atFrequencies,
                           bool withFrequencies) {
    const std::string fields = CsvRow(row);
    if (!withFrequencies) {
        return fields + "\n";
    }
    const std::vector<std::string> points =
        atFrequencies ? FrequencyCsvFields(*atFrequencies) : std::vector<std::string>{};
    // Keeps a wire without frequency fields in line with the header. If that header had 8 names it
    // would hold 7 commas; with the comma put before them that makes 8 empty fields.
    if (points.empty()) {
        const std::string header = FrequencyCsvHeader();
        return fields + "," + std::string(static_cast<std::size_t>(std::count(header.begin(), header.end(), ',')), ',') +
               "\n";
    }
    std::string lines;
    for (const std::string& point : points) {
        lines += fields + "," + point + "\n";
    }
    return lines;
}

std::string SearchCsv(const SearchRun& run) {
    const bool withFrequencies = !run.frequencies.empty();
    std::string text = SearchCsvHeader(withFrequencies);
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        // A list of reports shorter than the rows counts as no report for the rest, which avoids
        // reading past its end.
        text += SearchCsvLines(run.rows[i], i < run.atFrequencies.size() ? run.atFrequencies[i] : std::nullopt,
                               withFrequencies);
    }
    return text;
}

std::string SearchJson(const SearchRun& run) {
    JsonValue results = JsonValue::Array();
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        results.Append(RowJson(run.rows[i], i < run.atFrequencies.size() ? run.atFrequencies[i] : std::nullopt));
    }
    JsonValue report = JsonValue::Object();
    report.Set("inputs", Inputs(run)).Set("results", std::move(results));
    if (const SearchRecord* chosen = ChosenRow(run.rows)) {
        // wound is read without a test, so ChosenRow must return either null or a row that has a
        // coil to wind. The key follows that coil's objective; with no row chosen there is no such
        // key.
        const WoundObjective objective = chosen->wound->objective;
        report.Set(objective == WoundObjective::Loss      ? "least_loss"
                   : objective == WoundObjective::Quality ? "highest_q"
                                                          : "lightest",
                   chosen->wire);
    }
    return report.Text();
}

}  // namespace coil
