// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's calls into the core: both calculators' presses, from the
// fields' texts to the texts the page shows: the window's result lines, and
// the messages helvane-cli shares (what each field must hold, why no coil
// was found), each given before anything is computed. Each call returns a JSON object (valid until the next call):
//   {"lines": [...]}                 the result lines, in order
//   {"asides": [...]}                beside each line, its value with four
//                                    significant digits where the line shows
//                                    fewer ("" where it needs none)
//   {"lines": [...], "error": "..."} the lines written before a failure,
//                                    and its message with the closing period
//   {"noCoil": true, "reason": "..."} the optimal search found no coil, and why
//   {"lines": [why], "reason": why}  the formula found no coil but there is
//                                    a coil to wind: why, as the formula's
// and beside them the turn-by-turn check's lines, or why it was not made:
//   {"check": [...]} / {"checkError": "..."}   the inductance page's check
//   {"wind": [...]} / {"windError": "..."}     the turns to wind for the coil found,
//                                              and its copper
//   {"wound": {"lines": [...], "goal": "...", "measures": [[name, value, unit], ...],
//              "sweep": {"lines": [...]}}      (the lines under its plot)
//                                              the coil to wind: the search by the
//                                              turns themselves (no measures where
//                                              it found none)
// An optimal search (one wire, or a list or range of them) also gives
// {"inputs": "..."}, the log line of its inputs, and of the whole run:
//   {"files": {"csv": "...", "json": "..."}}  what helvane-cli optimal writes
//                                             with --format csv and json
//   {"table": {"header": [...], "tips": [...], "choice": "least loss at 3 kHz",
//              "rows": [{"cells": [...], "keys": [...],
//              "chosen": bool}, ...]}}        a row per wire (keys: numbers
//                                             to sort by, null for none)
//   {"card": [{"title": "...", "lines": [[label, value, unit], ...]}, ...],
//    "cardText": "..."}                        the coil to wind at a glance
//   {"plot": {"low": Hz, "high": Hz, "titles": [f, R_ac/R_dc, Q, L],
//             "curves": [{"name", "axis" (0 R_ac/R_dc, 1 Q, 2 L), "dashed", "points": [[f, v], ...]}],
//             "markers": [[f, label], ...], "rangeNote": "..."}}
// The lines, the turns to wind and the coil to wind are those of the card's
// wire. Its progress bar's maximum and position go to the page through
// helvane_progress.

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/formulas/ProgressScale.h"
#include "coil/text/CoilReport.h"
#include "coil/text/InputCheck.h"
#include "coil/text/ReadableValue.h"
#include "coil/formulas/SearchBudget.h"
#include "coil/text/SearchFiles.h"
#include "coil/text/SearchRecord.h"
#include "coil/text/SearchReport.h"
#include "coil/text/TurnReport.h"
#include "coil/text/DesignReport.h"
#include "coil/text/PlotReport.h"
#include "coil/text/FrequencyReport.h"
#include "coil/text/WoundReport.h"
#include "coil/winding/TrimPlan.h"
#include "coil/wire/Copper.h"
#include "coil/wire/WireGauge.h"

// Hands the progress bar's maximum or position to the page.
EM_JS(void, helvane_progress, (double position, double maximum), {
    if (Module.onProgress) Module.onProgress(position, maximum);
});

namespace {

std::string result;

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendJsonStrings(std::string& out, const std::vector<std::string>& texts) {
    out += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendJsonString(out, texts[i]);
    }
    out += ']';
}

// The JSON reply of one press: its lines, then its failure if any.
class Reply {
public:
    void Line(const std::string& line) { lines_.push_back(line); }
    void Asides(std::vector<std::string> asides) { asides_ = std::move(asides); }
    void NoCoil() { noCoil_ = true; }
    void Reason(std::string reason) { reason_ = std::move(reason); }
    void Inputs(std::string inputs) { inputs_ = std::move(inputs); }
    // The check's lines under name, or its failure under name + "Error".
    template <class Lines>
    void Check(const char* name, Lines&& lines) {
        try {
            checkLines_ = lines();
        } catch (const std::exception& e) {
            checkError_ = coil::WithClosingPeriod(e.what());
        }
        checkName_ = name;
    }
    void Fail(std::string_view message) { error_ = coil::WithClosingPeriod(message); }
    // A member written as JSON already: ,"name":json.
    void Raw(const char* name, std::string json) { raw_.emplace_back(name, std::move(json)); }
    // The coil to wind: its lines and its measures, or why there is none.
    void Wound(const coil::SearchRecord& record, char32_t separator) {
        woundLines_ = coil::WoundLines(record, separator);
        goal_ = coil::WoundGoalText(record.goal, separator);
        if (const auto& w = record.wound) {
            measures_ = coil::WoundMeasures(*w, separator);
            // The coil to wind from 20 Hz up to its self-resonance, for the
            // plot; its R_dc and self-capacitance lines under it.
            sweep_ = coil::ReportSweep(static_cast<double>(w->N), w->D0, coil::WoundWire{record.in.d, record.in.p},
                                       w->a, w->style, w->temperature);
            sweepLines_ = coil::FrequencySummaryLines(*sweep_, separator);
        }
        wound_ = true;
    }
    // The coil to wind from 20 Hz up to its self-resonance, if any.
    const std::optional<coil::FrequencyReport>& Sweep() const { return sweep_; }

    const char* Text() const {
        result = "{\"lines\":";
        AppendJsonStrings(result, lines_);
        if (!asides_.empty()) {
            result += ",\"asides\":";
            AppendJsonStrings(result, asides_);
        }
        if (noCoil_) {
            result += ",\"noCoil\":true";
        }
        for (const auto& [name, text] : {std::pair{"reason", &reason_}, std::pair{"inputs", &inputs_}}) {
            if (!text->empty()) {
                result += ",\"";
                result += name;
                result += "\":";
                AppendJsonString(result, *text);
            }
        }
        if (error_) {
            result += ",\"error\":";
            AppendJsonString(result, *error_);
        }
        if (checkName_ != nullptr) {
            result += ",\"";
            result += checkName_;
            if (checkError_) {
                result += "Error\":";
                AppendJsonString(result, *checkError_);
            } else {
                result += "\":";
                AppendJsonStrings(result, checkLines_);
            }
        }
        for (const auto& [name, json] : raw_) {
            result += ",\"";
            result += name;
            result += "\":";
            result += json;
        }
        if (wound_) {
            result += ",\"wound\":{\"lines\":";
            AppendJsonStrings(result, woundLines_);
            result += ",\"goal\":";
            AppendJsonString(result, goal_);
            result += ",\"measures\":[";
            for (std::size_t i = 0; i < measures_.size(); ++i) {
                if (i > 0) {
                    result += ',';
                }
                AppendJsonStrings(result, {measures_[i].name, measures_[i].value, measures_[i].unit});
            }
            result += ']';
            if (sweep_) {
                result += ",\"sweep\":{\"lines\":";
                AppendJsonStrings(result, sweepLines_);
                result += '}';
            }
            result += '}';
        }
        result += '}';
        return result.c_str();
    }

private:
    std::vector<std::pair<const char*, std::string>> raw_;
    bool wound_ = false;
    std::optional<coil::FrequencyReport> sweep_;
    std::vector<std::string> sweepLines_;
    std::string goal_;
    std::vector<std::string> woundLines_;
    std::vector<coil::WoundMeasure> measures_;
    std::vector<std::string> lines_;
    std::vector<std::string> asides_;
    bool noCoil_ = false;
    std::string reason_;
    std::string inputs_;
    std::optional<std::string> error_;
    const char* checkName_ = nullptr;
    std::vector<std::string> checkLines_;
    std::optional<std::string> checkError_;
};

// Runs a press, turning any failure into the reply's error.
template <class Press>
const char* Run(Press&& press) {
    Reply reply;
    try {
        press(reply);
    } catch (const std::exception& e) {
        reply.Fail(e.what());
    }
    return reply.Text();
}

// A number for JSON: its shortest exact form, null where it is none.
std::string JsonNumber(double value) { return std::isfinite(value) ? coil::ShortestText(value) : "null"; }

std::string JsonStrings(const std::vector<std::string>& texts) {
    std::string out;
    AppendJsonStrings(out, texts);
    return out;
}

// Each of items as JSON by write, in a JSON array.
template <class Items, class Write>
std::string JsonArray(const Items& items, Write&& write) {
    std::string out = "[";
    for (const auto& item : items) {
        if (out.size() > 1) {
            out += ',';
        }
        write(out, item);
    }
    return out + ']';
}

// What a run gives whole: its files, the table of its wires, the card of
// the coil to wind and its plot (after reply.Wound, for the card's wire).
void ReplyRun(Reply& reply, const coil::SearchRun& run, char32_t separator) {
    std::string files = "{\"csv\":";
    AppendJsonString(files, coil::SearchCsv(run));
    files += ",\"json\":";
    AppendJsonString(files, coil::SearchJson(run));
    reply.Raw("files", files + '}');
    const coil::DesignTable made = coil::MakeDesignTable(run, separator);
    std::string table = "{\"header\":" + JsonStrings(made.header) + ",\"tips\":" + JsonStrings(made.tips) +
                        ",\"choice\":";
    AppendJsonString(table, made.choice);
    table += ",\"rows\":";
    table += JsonArray(made.rows, [](std::string& out, const coil::DesignTableRow& row) {
        out += "{\"cells\":" + JsonStrings(row.cells) + ",\"keys\":";
        out += JsonArray(row.sortKeys, [](std::string& o, double key) { o += JsonNumber(key); });
        out += row.chosen ? ",\"chosen\":true}" : ",\"chosen\":false}";
    });
    reply.Raw("table", table + '}');
    const std::vector<coil::CardGroup> card = coil::DesignCard(run, separator);
    reply.Raw("card", JsonArray(card, [](std::string& out, const coil::CardGroup& group) {
        out += "{\"title\":";
        AppendJsonString(out, group.title);
        out += ",\"lines\":";
        out += JsonArray(group.lines, [](std::string& o, const coil::CardLine& line) {
            AppendJsonStrings(o, {line.label, line.value, line.unit});
        });
        out += '}';
    }));
    std::string cardText;
    AppendJsonString(cardText, coil::CardText(card));
    reply.Raw("cardText", cardText);
    // The card's coil to wind (the reply's) from 20 Hz to its
    // self-resonance, cut to the model's range, with markers at the
    // frequencies asked for.
    if (!reply.Sweep()) {
        return;
    }
    const coil::PlotReport plot = coil::DescribePlot(*reply.Sweep(), run.frequencies, separator, coil::WeighedAt(run));
    std::string out = "{\"low\":" + JsonNumber(plot.low) + ",\"high\":" + JsonNumber(plot.high) +
                      ",\"titles\":" + JsonStrings({plot.frequencyTitle, plot.ratioTitle, plot.qualityTitle, plot.inductanceTitle}) +
                      ",\"curves\":";
    out += JsonArray(plot.curves, [](std::string& o, const coil::PlotCurve& curve) {
        o += "{\"name\":";
        AppendJsonString(o, curve.name);
        o += ",\"axis\":" + std::to_string(static_cast<int>(curve.axis));
        o += curve.dashed ? ",\"dashed\":true" : ",\"dashed\":false";
        o += ",\"points\":";
        o += JsonArray(curve.points, [](std::string& p, const coil::PlotPoint& point) {
            p += '[' + JsonNumber(point.frequency) + ',' + JsonNumber(point.value) + ']';
        });
        o += '}';
    });
    out += ",\"markers\":";
    out += JsonArray(plot.markers, [](std::string& o, const coil::PlotMarker& marker) {
        o += '[' + JsonNumber(marker.frequency) + ',';
        AppendJsonString(o, marker.label);
        o += ']';
    });
    out += ",\"rangeNote\":";
    AppendJsonString(out, plot.rangeNote);
    reply.Raw("plot", out + '}');
}

using coil::Quantity;

// An optional field: empty for none (0).
double ReadOptional(const char* text, Quantity quantity, char32_t separator) {
    const std::string typed = text;
    return typed.find_first_not_of(' ') == std::string::npos ? 0 : coil::ReadQuantity(typed, quantity, separator);
}

// A limit's field: empty for none, else greater than 0 (0 would silently
// mean none).
double ReadLimit(const char* text, Quantity quantity, char32_t separator) {
    const double limit = ReadOptional(text, quantity, separator);
    if (std::string_view(text).find_first_not_of(' ') != std::string_view::npos) {
        coil::RequirePositive(limit, quantity);
    }
    return limit;
}

// The outer diameter's field: empty for bare wire, else greater than 0.
double ReadOuter(const char* text, char32_t separator) {
    const double p = ReadOptional(text, Quantity::kOuter, separator);
    if (p != 0 || std::string_view(text).find_first_not_of(' ') != std::string_view::npos) {
        coil::RequirePositive(p, Quantity::kOuter);
    }
    return p;
}

}  // namespace

extern "C" {

// The inductance page's Calculate: the result lines for L and O, then the
// turn-by-turn check, and its L layered and orthocyclic for the page's
// headline ({"turns": [layered, orthocyclic]}). outer is the outer
// diameter's text ("" for bare wire).
EMSCRIPTEN_KEEPALIVE const char* helvane_inductance(const char* N, const char* D0, const char* d, const char* a,
                                                    const char* outer, std::uint32_t separator) {
    return Run([&](Reply& reply) {
        const char32_t sep = separator;
        const double vN = coil::ReadQuantity(N, Quantity::kN, sep);
        const double vD0 = coil::ReadQuantity(D0, Quantity::kD0, sep);
        const double vd = coil::ReadQuantity(d, Quantity::kd, sep);
        const double va = coil::ReadQuantity(a, Quantity::ka, sep);
        const coil::WoundWire wire{vd, ReadOuter(outer, sep)};
        coil::RequireCoil(vN, vD0, wire, va, sep);
        coil::RequireFormulaFormer(vD0);
        const double L = coil::CalculateInductance(vN, vD0, wire.Outer(), va);
        const double O = coil::CalculateWireLength(vN, vD0, wire.Outer(), va);
        // All of it or nothing, as helvane-cli: a winding too large for the
        // check is refused as a whole.
        const coil::TurnCheck check = coil::CheckTurns(vN, vD0, wire, va);
        reply.Line(coil::InductanceLine(L, sep));
        reply.Line(coil::WireLengthLine(O, sep));
        reply.Asides(coil::InductanceAsides(L, O, sep));
        reply.Check("check", [&] { return coil::TurnCheckLines(L, check, sep); });
        const auto turnsL = [&](double value) {
            return coil::FixedWithAside(value, {0, 4}, coil::Unit::kMillihenry, sep);
        };
        reply.Raw("turns", JsonStrings({turnsL(check.layered.L), turnsL(check.orthocyclic.L)}));
    });
}

// The optimal page's Calculate. fields holds the texts of N min, N max,
// N step, D0 min, D0 max, D0 step, d, a min, a max, a step and L, in the
// order they are read; d is a diameter, a wire's name, or a list or range
// of them (ReadWireSweep), one search per wire as helvane-cli --d sweeps
// them. limit is the wire length's text, or null when its box is not
// ticked (then it is not read at all); outer the outer diameter's text (""
// for bare wire); limits the texts of the largest outer diameter, the
// largest resistance (each "" for none), the copper's temperature, the
// largest copper weight ("" for none), the coil to wind's objective
// ("copper", "loss" or "q"), the frequency it is weighed at ("" for none) and
// the frequencies to show the coil to wind at ("" for none); style the coil
// to wind's winding style, "layered" or "orthocyclic".
EMSCRIPTEN_KEEPALIVE const char* helvane_optimal(const char* const* fields, const char* limit, const char* outer,
                                                 const char* const* limits, const char* style,
                                                 std::uint32_t separator) {
    return Run([&](Reply& reply) {
        const char32_t sep = separator;
        constexpr Quantity kFields[11] = {Quantity::kN, Quantity::kN,  Quantity::kN,  Quantity::kD0,
                                          Quantity::kD0, Quantity::kD0, Quantity::kd,  Quantity::ka,
                                          Quantity::ka,  Quantity::ka,  Quantity::kL};
        double v[11] = {};
        std::vector<coil::NamedWire> wires;
        for (int i = 0; i < 11; ++i) {
            if (i == 6) {
                wires = coil::ReadWireSweep(fields[i], sep);
            } else {
                v[i] = coil::ReadQuantity(fields[i], kFields[i], sep);
            }
        }
        coil::CoilSearchInput in;
        in.N_min = v[0], in.N_max = v[1], in.N_step = v[2];
        in.D0_min = v[3], in.D0_max = v[4], in.D0_step = v[5];
        in.a_min = v[7], in.a_max = v[8], in.a_step = v[9];
        in.L_target = v[10];
        in.LimitLength = limit != nullptr ? coil::ReadQuantity(limit, Quantity::kLength, sep) : 0;
        const double typedOuter = ReadOuter(outer, sep);
        in.maxOuterDiameter = ReadLimit(limits[0], Quantity::kMaxOuter, sep);
        in.maxResistance = ReadLimit(limits[1], Quantity::kMaxResistance, sep);
        in.temperature = coil::ReadQuantity(limits[2], Quantity::kTemperature, sep);
        in.maxWeight = ReadLimit(limits[3], Quantity::kMaxWeight, sep);
        // Every wire's search is refused or let through before the first runs.
        std::vector<coil::CoilSearchInput> searches;
        for (const coil::NamedWire& wire : wires) {
            coil::CoilSearchInput one = in;
            one.d = wire.d;
            one.p = coil::OuterOf(wire, typedOuter, "leave p empty");
            coil::RequireSearch(one, sep);
            searches.push_back(one);
        }
        const coil::WoundGoal goal = coil::ReadWoundGoal(limits[4], limits[5], sep);
        const coil::WindingStyle windingStyle = coil::ReadWindingStyle(style);
        const std::string_view frequencyText = limits[6];
        coil::SearchRun run;
        if (frequencyText.find_first_not_of(' ') != std::string_view::npos) {
            run.frequencies = coil::ReadFrequencies(frequencyText, sep);
        }

        const coil::ProgressScale scale =
            coil::ScaleProgress(in.D0_min, in.D0_max, in.D0_step, in.a_min, in.a_max, in.a_step);
        const auto maximum = static_cast<double>(scale.maximum);
        helvane_progress(0, maximum);

        // The bar covers every wire's searches: the formula's, the coil to
        // wind's (and the loss's weighing), each reporting the grid's pairs,
        // held at its maximum; the page hears of it every 50 ms at most.
        // The searches report their pairs in batches, runs of hopeless pairs
        // at once.
        double reported = 0;
        for (const coil::CoilSearchInput& one : searches) {
            reported += coil::ReportedPairs(one, goal);
        }
        double pairsDone = 0;
        double position = 0;
        double lastShown = emscripten_get_now();
        const auto pairsReported = [&](std::int64_t pairs) {
            pairsDone += static_cast<double>(pairs);
            position = std::min(std::floor(pairsDone / reported * maximum), maximum);
            if (const double now = emscripten_get_now(); now - lastShown >= 50) {
                lastShown = now;
                helvane_progress(position, maximum);
            }
        };
        // The searches by whole turns share one budget, however many wires,
        // as in helvane-cli.
        double woundStepsLeft = coil::search::kWoundSearchSteps;
        for (std::size_t i = 0; i < searches.size(); ++i) {
            coil::SearchWire(run, searches[i], wires[i].name, windingStyle, goal, pairsReported, woundStepsLeft, sep);
            helvane_progress(position, maximum);
        }
        helvane_progress(position, maximum);

        // The log and the checks: the card's wire, or the first where none
        // has a coil to wind.
        const coil::SearchRecord* shown = coil::ChosenRow(run.rows);
        if (shown == nullptr) {
            const auto withCoil = std::find_if(run.rows.begin(), run.rows.end(),
                                               [](const coil::SearchRecord& r) { return r.coil.has_value(); });
            shown = withCoil != run.rows.end() ? &*withCoil : &run.rows.front();
        }
        const std::optional<coil::Coil>& found = shown->coil;
        if (found || shown->wound) {
            reply.Wound(*shown, sep);
        }
        reply.Inputs(coil::InputsLine(shown->in, sep));
        ReplyRun(reply, run, sep);
        if (!found && shown->wound) {
            // The coil to wind stands alone: the log and the turns' place
            // say why the formula has none.
            const std::string why = coil::WithClosingPeriod(coil::FormulaReason(*shown));
            reply.Line(why);
            reply.Reason(why);
            return;
        }
        if (!found) {
            reply.NoCoil();
            reply.Reason(coil::WithClosingPeriod(shown->reason));
            return;
        }
        // All ten lines or none: a failing line leaves no part of the report.
        std::vector<std::string> lines;
        coil::WriteCoilReport(*found, sep, [&](const std::string& line) { lines.push_back(line); });
        for (const std::string& line : lines) {
            reply.Line(line);
        }
        reply.Asides(coil::RecordAsides(*shown, sep));
        reply.Check("wind", [&] { return coil::FoundCoilLines(*found, shown->in.L_target, shown->in.temperature, sep); });
    });
}

// The inductance page's Trim: after winding, the turns to take off or add.
// fields holds the texts of N, D0, d, a and p (the inductance page's), the
// measured inductance, the target L and the copper's temperature; style is
// "layered" or "orthocyclic".
EMSCRIPTEN_KEEPALIVE const char* helvane_trim(const char* const* fields, const char* style,
                                              std::uint32_t separator) {
    return Run([&](Reply& reply) {
        const char32_t sep = separator;
        const double N = coil::ReadQuantity(fields[0], Quantity::kN, sep);
        const double D0 = coil::ReadQuantity(fields[1], Quantity::kD0, sep);
        const double d = coil::ReadQuantity(fields[2], Quantity::kd, sep);
        const double a = coil::ReadQuantity(fields[3], Quantity::ka, sep);
        const coil::WoundWire wire{d, ReadOuter(fields[4], sep)};
        coil::RequireCoil(N, D0, wire, a, sep);
        const double measured = coil::ReadQuantity(fields[5], Quantity::kMeasured, sep);
        coil::RequirePositive(measured, Quantity::kMeasured);
        const double L_target = coil::ReadQuantity(fields[6], Quantity::kL, sep);
        coil::RequirePositive(L_target, Quantity::kL);
        const double temperature = coil::ReadQuantity(fields[7], Quantity::kTemperature, sep);
        coil::RequireCopperTemperature(temperature);
        const coil::WindingStyle winding = coil::ReadWindingStyle(style);
        const coil::TrimPlan plan = coil::PlanTrim(N, D0, wire, a, winding, measured, L_target);
        coil::RequirePlausibleMeasurement(plan, measured, sep);
        for (const std::string& line : coil::TrimLines(plan, winding, d, temperature, sep)) {
            reply.Line(line);
        }
    });
}

// The wires a picker offers: {"lines": [name, d, p, name, d, p, ...]}, the
// diameters in their shortest exact form with "." (the page writes them
// with its separator), so that a picked wire gives helvane-cli's digits.
EMSCRIPTEN_KEEPALIVE const char* helvane_wires() {
    return Run([&](Reply& reply) {
        const auto shortest = [](double value) { return coil::ShortestText(value); };
        const auto add = [&](const std::vector<coil::NamedWire>& table) {
            for (const coil::NamedWire& wire : table) {
                reply.Line(wire.name);
                reply.Line(shortest(wire.d));
                reply.Line(shortest(wire.p));
            }
        };
        for (const int grade : {1, 2, 3}) {
            add(coil::IecTable(grade));
        }
        add(coil::AwgTable());
        add(coil::SwgTable());
    });
}

}  // extern "C"
