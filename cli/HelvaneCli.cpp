// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HelvaneCli.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "coil/CoilFormulas.h"
#include "coil/CoilReport.h"
#include "coil/Copper.h"
#include "coil/Error.h"
#include "coil/InputCheck.h"
#include "coil/NumberText.h"
#include "coil/OptimalCoil.h"
#include "coil/SearchRecord.h"
#include "coil/TrimPlan.h"
#include "coil/TurnReport.h"
#include "coil/WireGauge.h"

namespace cli {
namespace {

constexpr char32_t kSeparator = U'.';  // the same in every locale, for scripts
constexpr std::size_t kMaxWireSizes = 10000;

enum class Format { Text, Csv, Json };

using coil::Quantity;

double ReadValue(const QString& text, Quantity quantity) {
    return coil::ReadQuantity(text.toStdString(), quantity, kSeparator);
}

// The wire sizes of a --d range, by repeated addition as the search's axes.
std::vector<double> WireSizes(const coil::TypedRange& range) {
    coil::RequireAxis(range.min, range.max, range.step, Quantity::kd, kSeparator);
    std::vector<double> sizes;
    for (double d = range.min; d <= range.max; d += range.step) {
        if (sizes.size() == kMaxWireSizes) {
            throw coil::Error("Wire diameter d: more than " + std::to_string(kMaxWireSizes) + " sizes");
        }
        sizes.push_back(d);
    }
    return sizes;
}

// A bare wire of a typed diameter.
coil::NamedWire BareWire(double d) { return {coil::ShortestText(d), d, d}; }

// Whether a --d text names wires (awg18, 1.0g2, lists of names, table
// ranges) rather than a number or a numeric range min:max:step. A comma
// among digits alone is a decimal comma typed by habit: the number reader
// refuses it with its own message.
bool NamesWires(const QString& text) {
    const QString lower = text.toLower();
    return lower.contains(QLatin1Char('g')) || lower.count(QLatin1Char(':')) == 1;
}

// One wire: a name, or a diameter for the number reader.
coil::NamedWire WireOf(const QString& text) {
    return NamesWires(text) ? coil::ReadWire(text.toStdString()) : BareWire(ReadValue(text, Quantity::kd));
}

// The wires of a --d text: a diameter, a numeric range (by repeated
// addition, as the search's axes), or wire names.
std::vector<coil::NamedWire> WiresOf(const QString& text) {
    if (NamesWires(text)) {
        return coil::ReadWireList(text.toStdString());
    }
    std::vector<coil::NamedWire> wires;
    if (text.contains(QLatin1Char(':'))) {
        for (const double d : WireSizes(coil::ReadQuantityRange(text.toStdString(), Quantity::kd, kSeparator))) {
            wires.push_back(BareWire(d));
        }
    } else {
        wires.push_back(WireOf(text));
    }
    return wires;
}

// Values in their shortest exact form, separated by commas.
std::string CsvFields(std::initializer_list<double> values) {
    std::string fields;
    for (const double v : values) {
        if (!fields.empty()) {
            fields += ',';
        }
        fields += coil::ShortestText(v);
    }
    return fields;
}

void PrintLine(std::FILE* to, const std::string& line) {
    std::fputs(line.c_str(), to);
    std::fputc('\n', to);
    std::fflush(to);
}

// A progress line on a terminal, for a search that has run longer than a
// second; cleared again when the search ends.
class ProgressLine {
public:
    ProgressLine(std::FILE* err, bool enabled, double pairs) : err_(err), enabled_(enabled), pairs_(pairs) {}
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() {
        if (shown_) {
            std::fputs("\r\033[K", err_);
            std::fflush(err_);
        }
    }

    void PairsDone(std::int64_t pairs) {
        done_ += pairs;
        if (!enabled_) {
            return;
        }
        const auto now = Clock::now();
        if (now - start_ < std::chrono::seconds(1) || now - lastShown_ < std::chrono::milliseconds(100)) {
            return;
        }
        lastShown_ = now;
        shown_ = true;
        std::fprintf(err_, "\rsearching: %3.0f%% of %.0f pairs", std::fmin(100.0, 100.0 * static_cast<double>(done_) / pairs_), pairs_);
        std::fflush(err_);
    }

private:
    using Clock = std::chrono::steady_clock;
    std::FILE* err_;
    bool enabled_;
    double pairs_;
    std::int64_t done_ = 0;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastShown_ = start_;
};

double AxisValues(double min, double max, double step) {
    return min <= max && step > 0 ? std::floor((max - min) / step) + 1 : 0;
}

// The outer diameter a wire name gives, or the one --outer-diameter gives
// (0: none); not both.
double OuterOf(const coil::NamedWire& wire, double outerOption) {
    if (wire.p != wire.d) {
        if (outerOption != 0) {
            throw coil::Error("'" + wire.name + "' gives its own outer diameter: leave out --outer-diameter");
        }
        return wire.p;
    }
    return outerOption;
}

// The search for one wire, refused before any search runs if it cannot
// find a coil.
struct WireSearch {
    coil::NamedWire wire;
    coil::CoilSearchInput in;
};

WireSearch ForWire(coil::CoilSearchInput in, const coil::NamedWire& wire, double outerOption) {
    in.d = wire.d;
    in.p = OuterOf(wire, outerOption);
    coil::RequireSearch(in, kSeparator);
    return {wire, in};
}

// The search, with every measure the outputs show.
coil::SearchRecord Search(const WireSearch& search, std::FILE* err, bool errIsTerminal) {
    const coil::CoilSearchInput& in = search.in;
    coil::CoilSearchStats stats;
    std::optional<coil::Coil> found;
    {
        ProgressLine progress(err, errIsTerminal,
                              AxisValues(in.D0_min, in.D0_max, in.D0_step) * AxisValues(in.a_min, in.a_max, in.a_step));
        found = coil::FindOptimalCoilInBatches(in, [&](std::int64_t pairs) { progress.PairsDone(pairs); }, &stats);
    }
    return coil::RecordSearch(in, search.wire.name, found, stats, kSeparator);
}

// The row whose coil takes the least copper, if any found one.
const coil::SearchRecord* Lightest(const std::vector<coil::SearchRecord>& rows) {
    const coil::SearchRecord* lightest = nullptr;
    for (const coil::SearchRecord& row : rows) {
        if (row.coil && (lightest == nullptr || row.copperW < lightest->copperW)) {
            lightest = &row;
        }
    }
    return lightest;
}

void PrintTable(const std::vector<coil::SearchRecord>& rows, std::FILE* out) {
    const auto cell = [](double value, int width, int decimals) {
        return coil::FormatFixed(value, {width, decimals}, kSeparator);
    };
    PrintLine(out, "  d (mm)      N  D0 (mm)  a (mm)  r (mm)   L (mH)    O (m)    W (g)  R (Ohm)  N lay.  N orth.");
    for (const coil::SearchRecord& row : rows) {
        std::string line = cell(row.in.d, 8, 3);
        if (const auto& c = row.coil) {
            line += cell(c->N, 7, 0) + cell(c->D0, 9, 1) + cell(c->a, 8, 1) + cell(row.r, 8, 1) + cell(c->L, 9, 3) +
                    cell(c->O, 9, 2) + cell(row.W, 9, 1) + cell(row.R, 9, 1);
            if (const auto& w = row.wind) {
                line += cell(static_cast<double>(w->layered.N), 8, 0) + cell(static_cast<double>(w->orthocyclic.N), 9, 0);
            }
        } else {
            line += "  no coil";
        }
        PrintLine(out, line);
    }
    if (const coil::SearchRecord* lightest = Lightest(rows); lightest != nullptr && rows.size() > 1) {
        PrintLine(out, "lightest: " + lightest->wire + ", " + cell(lightest->copperW, 0, 1) + " g of copper");
    }
    for (const coil::SearchRecord& row : rows) {
        if (!row.coil) {
            PrintLine(out, coil::WithClosingPeriod(row.wire + ": " + row.reason));
        } else if (!row.wind) {
            PrintLine(out, coil::WithClosingPeriod(row.wire + ": turns to wind: " + row.windRefusal));
        }
    }
}

void PrintCsv(const std::vector<coil::SearchRecord>& rows, std::FILE* out) {
    PrintLine(out, coil::CsvHeader());
    for (const coil::SearchRecord& row : rows) {
        PrintLine(out, coil::CsvRow(row));
    }
}

void PrintJson(const QJsonObject& object, std::FILE* out) {
    std::fputs(QJsonDocument(object).toJson(QJsonDocument::Indented).constData(), out);
    std::fflush(out);
}

QJsonObject RowJson(const coil::SearchRecord& row) {
    QJsonObject o{{"wire", QString::fromStdString(row.wire)}, {"d", row.in.d}, {"found", row.coil.has_value()}};
    if (const auto& c = row.coil) {
        o.insert("N", c->N);
        o.insert("D0", c->D0);
        o.insert("a", c->a);
        o.insert("r", row.r);
        o.insert("L", c->L);
        o.insert("O", c->O);
        o.insert("W", row.W);
        o.insert("R", row.R);
        o.insert("p", c->Outer());
        o.insert("R_copper", row.copperR);
        o.insert("W_copper", row.copperW);
        if (!row.wind) {
            o.insert("wind_refusal", QString::fromStdString(row.windRefusal));
            return o;
        }
        for (const auto& [style, w] : {std::pair{"layered", row.wind->layered}, std::pair{"orthocyclic", row.wind->orthocyclic}}) {
            const QString suffix = QStringLiteral("_") + QLatin1String(style);
            o.insert("N" + suffix, static_cast<double>(w.N));
            o.insert("L" + suffix, w.L);
            o.insert("O" + suffix, w.O);
            o.insert("W" + suffix, w.W);
            o.insert("R" + suffix, w.R);
        }
    } else {
        o.insert("reason", QString::fromStdString(row.reason));
    }
    return o;
}

struct Options {
    QCommandLineOption N{"N", "Turns: first, last and step (default 10:1000:1).", "min:max:step"};
    QCommandLineOption D0{"D0", "Inner diameter in mm: first, last and step (default 5:300:1).", "min:max:step"};
    QCommandLineOption a{"a", "Winding length in mm: first, last and step (default 5:300:1).", "min:max:step"};
    QCommandLineOption d{"d",
                         "Wire (default 0.8): a diameter in mm, awg0000 to awg40, swg0000000 to swg50, or IEC "
                         "60317 enamelled wire as 1.0g2 (copper 1.0 mm, grade 1 to 3); several as a range "
                         "min:max:step, a range of one table's sizes (0.5g1:1.5g1, awg24:awg18) or a list "
                         "(awg18,1.0g2): one search per wire, shown as a table.",
                         "wire|min:max:step"};
    QCommandLineOption L{"L", "Inductance in mH that the coil must exceed (default 0.404).", "mH"};
    QCommandLineOption length{"length", "Wire length in m that the coil's wire must reach (default: none).", "m"};
    QCommandLineOption outer{"outer-diameter",
                             "Outer diameter of enamelled wire in mm (default: d, bare wire). The winding's "
                             "depth, and with it L and O, is reckoned with it; weight and resistance with d.",
                             "mm"};
    QCommandLineOption maxOuter{"max-outer-diameter",
                                "Keep only coils whose outer diameter D0 + 2r is at most this (optimal).", "mm"};
    QCommandLineOption maxResistance{"max-resistance",
                                     "Keep only coils whose copper has at most this resistance at --temperature "
                                     "(optimal).",
                                     "Ohm"};
    QCommandLineOption temperature{"temperature",
                                   "Copper temperature for the resistance by IEC 60028 (default 20).", "degC"};
    QCommandLineOption measured{"measured", "The inductance the wound coil measures (trim).", "mH"};
    QCommandLineOption style{"style", "How the coil is wound: layered or orthocyclic (trim; default layered).",
                             "style"};
    QCommandLineOption format{"format", "Output: text (as the window shows it), csv or json (full precision).",
                              "text|csv|json", "text"};
};

const char* const kDescription =
    "Inductance and optimal multi-layer air-core coils, as the Helvane window computes them.\n"
    "\n"
    "Commands:\n"
    "  inductance N D0 d a   L (mH) and wire length O (m) of a coil: N turns, inner\n"
    "                        diameter D0, wire diameter d, winding length a (mm);\n"
    "                        then the inductance of its whole turns, layered and\n"
    "                        orthocyclic, and how far the formula is from them.\n"
    "  optimal               The coil that exceeds --L with the least wire (or the least\n"
    "                        wire of at least --length m) over the ranges given, within\n"
    "                        --max-outer-diameter and --max-resistance if given; then\n"
    "                        the whole turns to wind on its former for --L, layered\n"
    "                        and orthocyclic, and its copper at --temperature.\n"
    "  trim                  After winding: the turns to take off or add for --L, from\n"
    "                        the coil as wound (--N --D0 --a --d numbers, --style) and\n"
    "                        the inductance it measures (--measured).\n"
    "\n"
    "The turn-by-turn check sums every turn as a ring of round wire (Maxwell's mutual\n"
    "inductance between each pair): the closed formula reads 2-8 % low on common\n"
    "coils. It takes 1 to 100000 turns.\n"
    "\n"
    "Numbers use \".\" as the decimal separator. Ranges run by repeated addition of\n"
    "the step, as in the window: 0.5:1.5:0.1 ends at 1.4, since ten additions of 0.1\n"
    "overshoot 1.5. What no coil can have (N, d or a not above 0, D0 below 0, L not\n"
    "above 0, a first value above the last, a step not above 0) is refused before\n"
    "anything is computed, naming the quantity.\n"
    "\n"
    "Exit status: 0 a result, 1 no coil found (the output says why), 2 bad input or\n"
    "an arithmetic error.\n"
    "\n"
    "Examples:\n"
    "  helvane-cli inductance 40 20 0.8 18\n"
    "  helvane-cli inductance --outer-diameter 0.87 40 20 0.8 18\n"
    "  helvane-cli optimal --L 0.404 --length 15\n"
    "  helvane-cli optimal --N 10:1000:1 --D0 5:300:1 --a 5:300:1 --d 0.8 --L 0.404\n"
    "  helvane-cli optimal --d 0.5:1.5:0.1 --format csv\n"
    "  helvane-cli optimal --N 10:3000:1 --d 1.6g2:2.24g2 --L 3 --max-resistance 0.35\n"
    "  helvane-cli trim --N 120 --D0 24 --a 9 --d 0.8 --measured 0.43 --L 0.404";

const char* const kLicence =
    "Copyright (C) 2026 The Helvane developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";

double Temperature(const QCommandLineParser& parser, const Options& options) {
    const double t =
        parser.isSet(options.temperature) ? ReadValue(parser.value(options.temperature), Quantity::kTemperature) : 20.0;
    coil::RequireCopperTemperature(t);
    return t;
}

double OuterDiameter(const QCommandLineParser& parser, const Options& options) {
    if (!parser.isSet(options.outer)) {
        return 0;
    }
    const double p = ReadValue(parser.value(options.outer), Quantity::kOuter);
    coil::RequirePositive(p, Quantity::kOuter);
    return p;
}

int Inductance(const QStringList& values, const QCommandLineParser& parser, const Options& options, Format format,
               std::FILE* out) {
    if (values.size() != 4) {
        throw coil::Error("inductance takes four numbers: N D0 d a");
    }
    const double N = ReadValue(values[0], Quantity::kN);
    const double D0 = ReadValue(values[1], Quantity::kD0);
    const coil::NamedWire named = WireOf(values[2]);
    const double d = named.d;
    const double a = ReadValue(values[3], Quantity::ka);
    const coil::WoundWire wire{d, OuterOf(named, OuterDiameter(parser, options))};
    coil::RequireCoil(N, D0, wire, a, kSeparator);
    const double L = coil::CalculateInductance(N, D0, wire.Outer(), a);
    const double O = coil::CalculateWireLength(N, D0, wire.Outer(), a);
    // The check refuses some coils the formula takes (under one turn, too
    // many turns): the formula's results stand, with the reason beside them.
    std::optional<coil::TurnCheck> check;
    std::string refusal;
    try {
        check = coil::CheckTurns(N, D0, wire, a);
    } catch (const coil::Error& e) {
        refusal = e.what();
    }
    switch (format) {
        case Format::Text:
            PrintLine(out, coil::InductanceLine(L, kSeparator));
            PrintLine(out, coil::WireLengthLine(O, kSeparator));
            if (!check) {
                PrintLine(out, coil::WithClosingPeriod("turn by turn: " + refusal));
                break;
            }
            for (const std::string& line : coil::TurnCheckLines(L, *check, kSeparator)) {
                PrintLine(out, line);
            }
            break;
        case Format::Csv: {
            PrintLine(out, "N,D0,d,a,L,O,p,turns,L_layered,L_orthocyclic,O_layered,O_orthocyclic");
            const std::string formula = CsvFields({N, D0, d, a, L, O, wire.Outer()});
            PrintLine(out, check ? formula + "," +
                                       CsvFields({static_cast<double>(check->layered.turns), check->layered.L,
                                                  check->orthocyclic.L, check->layered.O, check->orthocyclic.O})
                                 : formula + ",,,,,");
            break;
        }
        case Format::Json: {
            QJsonObject o{{"N", N}, {"D0", D0}, {"d", d}, {"a", a}, {"L", L}, {"O", O}, {"p", wire.Outer()}};
            if (check) {
                o.insert("turns", static_cast<double>(check->layered.turns));
                o.insert("L_layered", check->layered.L);
                o.insert("L_orthocyclic", check->orthocyclic.L);
                o.insert("O_layered", check->layered.O);
                o.insert("O_orthocyclic", check->orthocyclic.O);
            } else {
                o.insert("check_refusal", QString::fromStdString(refusal));
            }
            PrintJson(o, out);
            break;
        }
    }
    return kFound;
}

int Optimal(const QCommandLineParser& parser, const Options& options, Format format, std::FILE* out,
            std::FILE* err, bool errIsTerminal) {
    coil::CoilSearchInput in;
    const auto range = [&](const QCommandLineOption& option, Quantity quantity, double& min, double& max,
                           double& step) {
        if (parser.isSet(option)) {
            const coil::TypedRange r = coil::ReadQuantityRange(parser.value(option).toStdString(), quantity, kSeparator);
            min = r.min, max = r.max, step = r.step;
        }
    };
    range(options.N, Quantity::kN, in.N_min, in.N_max, in.N_step);
    range(options.D0, Quantity::kD0, in.D0_min, in.D0_max, in.D0_step);
    range(options.a, Quantity::ka, in.a_min, in.a_max, in.a_step);
    const QString d = parser.value(options.d);
    const bool sweep = d.contains(QLatin1Char(':')) || d.contains(QLatin1Char(','));
    const std::vector<coil::NamedWire> wires =
        parser.isSet(options.d) ? WiresOf(d) : std::vector<coil::NamedWire>{BareWire(in.d)};
    if (wires.empty()) {
        throw coil::Error("Wire diameter d: '" + d.toStdString() + "' holds no wire of the table");
    }
    const auto value = [&](const QCommandLineOption& option, Quantity quantity, double otherwise) {
        return parser.isSet(option) ? ReadValue(parser.value(option), quantity) : otherwise;
    };
    in.L_target = value(options.L, Quantity::kL, in.L_target);
    in.LimitLength = value(options.length, Quantity::kLength, 0);
    in.maxOuterDiameter = value(options.maxOuter, Quantity::kMaxOuter, 0);
    in.maxResistance = value(options.maxResistance, Quantity::kMaxResistance, 0);
    in.temperature = Temperature(parser, options);
    const double outer = OuterDiameter(parser, options);

    // Every wire's search is refused or let through before the first runs.
    std::vector<WireSearch> searches;
    for (const coil::NamedWire& wire : wires) {
        searches.push_back(ForWire(in, wire, outer));
    }
    std::vector<coil::SearchRecord> rows;
    for (const WireSearch& search : searches) {
        rows.push_back(Search(search, err, errIsTerminal));
    }

    if (!sweep && format == Format::Text) {
        const coil::SearchRecord& row = rows.front();
        if (!row.coil) {
            PrintLine(out, coil::WithClosingPeriod(row.reason));
            return kNoCoil;
        }
        std::vector<std::string> lines;
        coil::WriteCoilReport(*row.coil, kSeparator, [&](const std::string& line) { lines.push_back(line); });
        for (std::string& line : coil::FoundCoilLines(*row.coil, in.L_target, in.temperature, kSeparator)) {
            lines.push_back(std::move(line));
        }
        for (const std::string& line : lines) {
            PrintLine(out, line);
        }
        return kFound;
    }

    switch (format) {
        case Format::Text:
            PrintTable(rows, out);
            break;
        case Format::Csv:
            PrintCsv(rows, out);
            break;
        case Format::Json: {
            QJsonArray results;
            for (const coil::SearchRecord& row : rows) {
                results.append(RowJson(row));
            }
            QJsonObject report{{"results", results}};
            if (const coil::SearchRecord* lightest = Lightest(rows)) {
                report.insert("lightest", QString::fromStdString(lightest->wire));
            }
            PrintJson(report, out);
            break;
        }
    }
    return Lightest(rows) != nullptr ? kFound : kNoCoil;
}

// After winding: the turns to take off or add for the target, from the
// inductance the coil measures.
int Trim(const QCommandLineParser& parser, const Options& options, Format format, std::FILE* out) {
    const auto required = [&](const QCommandLineOption& option) {
        if (!parser.isSet(option)) {
            throw coil::Error("trim needs --" + option.names().front().toStdString() +
                              " (see helvane-cli --help)");
        }
        return parser.value(option);
    };
    const double N = ReadValue(required(options.N), Quantity::kN);
    const double D0 = ReadValue(required(options.D0), Quantity::kD0);
    const double a = ReadValue(required(options.a), Quantity::ka);
    const coil::NamedWire named = WireOf(required(options.d));
    const coil::WoundWire wire{named.d, OuterOf(named, OuterDiameter(parser, options))};
    coil::RequireCoil(N, D0, wire, a, kSeparator);
    const double measured = ReadValue(required(options.measured), Quantity::kMeasured);
    coil::RequirePositive(measured, Quantity::kMeasured);
    const double L_target =
        parser.isSet(options.L) ? ReadValue(parser.value(options.L), Quantity::kL) : coil::CoilSearchInput{}.L_target;
    coil::RequirePositive(L_target, Quantity::kL);
    const QString styleName = parser.isSet(options.style) ? parser.value(options.style) : QStringLiteral("layered");
    const coil::WindingStyle style = coil::ReadWindingStyle(styleName.toStdString());
    const double temperature = Temperature(parser, options);
    const coil::TrimPlan plan = coil::PlanTrim(N, D0, wire, a, style, measured, L_target);
    const coil::WoundCoil& to = plan.result;
    const double copperR = coil::CopperResistance(to.O, wire.d, temperature);
    switch (format) {
        case Format::Text:
            for (const std::string& line : coil::TrimLines(plan, style, wire.d, temperature, kSeparator)) {
                PrintLine(out, line);
            }
            break;
        case Format::Csv:
            PrintLine(out, "wound,modelled,scale,N,change,L,O,R_copper");
            PrintLine(out, CsvFields({static_cast<double>(plan.wound), plan.modelled, plan.scale,
                                      static_cast<double>(to.N), static_cast<double>(plan.Change()), to.L, to.O,
                                      copperR}));
            break;
        case Format::Json:
            PrintJson({{"wound", static_cast<double>(plan.wound)}, {"modelled", plan.modelled}, {"scale", plan.scale},
                       {"N", static_cast<double>(to.N)}, {"change", static_cast<double>(plan.Change())}, {"L", to.L},
                       {"O", to.O}, {"R_copper", copperR}, {"temperature", temperature}},
                      out);
            break;
    }
    return kFound;
}

// The parser lists one-letter options with one dash (-N); they are spelled
// --N like every other option, as the examples and the manual page do (both
// spellings are read). The description column keeps its place.
QString HelpWithLongOptions(QString help, const QStringList& letters) {
    for (const QString& letter : letters) {
        const QString shortForm = "\n  -" + letter + " <";
        const qsizetype at = help.indexOf(shortForm);
        if (at < 0) {
            continue;
        }
        const qsizetype padding = help.indexOf(QLatin1String("  "), at + shortForm.size());
        if (padding >= 0) {
            help.remove(padding, 1);
        }
        help.insert(at + 3, QLatin1Char('-'));
    }
    return help;
}

// A negative number is never an option: as the value of an option it is
// joined to it (--d=-0.8, also after a "--" between them), and among the
// numbers of a command it is moved behind a "--" with the others, in
// their order. So "--D0 -5" and "inductance 40 -5 0.8 18" reach the checks
// that say what is wrong with them, not "Unknown option '5'".
QStringList WithNegativeNumbers(const QStringList& arguments, const QStringList& valueOptions) {
    const auto negativeNumber = [](const QString& a) {
        return a.size() > 1 && a[0] == QLatin1Char('-') && (a[1].isDigit() || a[1] == QLatin1Char('.'));
    };
    QStringList options{arguments.value(0)};
    QStringList numbers;
    bool onlyNumbers = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (onlyNumbers || negativeNumber(a) || !a.startsWith(QLatin1Char('-'))) {
            numbers.append(a);
            continue;
        }
        if (a == QLatin1String("--")) {
            onlyNumbers = true;
            continue;
        }
        const QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        if (!name.contains(QLatin1Char('=')) && valueOptions.contains(name) && i + 1 < arguments.size()) {
            qsizetype value = i + 1;
            if (arguments[value] == QLatin1String("--") && value + 1 < arguments.size()) {
                ++value;
            }
            options.append(a + QLatin1Char('=') + arguments[value]);
            i = value;
            continue;
        }
        options.append(a);
    }
    if (!numbers.isEmpty()) {
        options.append(QStringLiteral("--"));
        options.append(numbers);
    }
    return options;
}

}  // namespace

int Run(const QStringList& arguments, std::FILE* out, std::FILE* err, bool errIsTerminal) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const Options options;
    const QList<QCommandLineOption> valueOptions{options.N,       options.D0,     options.a,
                                                 options.d,       options.L,      options.length,
                                                 options.outer,   options.maxOuter, options.maxResistance,
                                                 options.temperature, options.measured, options.style,
                                                 options.format};
    parser.addOptions(valueOptions);
    QStringList valueNames;
    for (const QCommandLineOption& option : valueOptions) {
        valueNames.append(option.names());
    }
    parser.addPositionalArgument("command", "inductance, optimal or trim");
    parser.addPositionalArgument("numbers", "N D0 d a, for inductance", "[numbers...]");

    const auto fail = [&](const std::string& message) {
        PrintLine(err, coil::WithClosingPeriod(message));
        return kFailed;
    };
    if (!parser.parse(WithNegativeNumbers(arguments, valueNames))) {
        return fail(parser.errorText().toStdString() + " (see helvane-cli --help)");
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        const QString text = HelpWithLongOptions(parser.helpText(), {"N", "a", "d", "L"});
        std::fputs(text.toUtf8().constData(), out);
        return kFound;
    }
    if (parser.isSet(version)) {
        PrintLine(out, "helvane-cli " + QCoreApplication::applicationVersion().toStdString() + "\n" + kLicence);
        return kFound;
    }
    try {
        const QString formatName = parser.value(options.format);
        const Format format = formatName == "csv"    ? Format::Csv
                              : formatName == "json" ? Format::Json
                              : formatName == "text" ? Format::Text
                                                     : throw coil::Error("'" + formatName.toStdString() +
                                                                         "' is not a format: text, csv or json");
        QStringList positional = parser.positionalArguments();
        const QString command = positional.isEmpty() ? QString() : positional.takeFirst();
        if (command == "inductance") {
            for (const QCommandLineOption* option :
                 {&options.N, &options.D0, &options.a, &options.d, &options.L, &options.length, &options.maxOuter,
                  &options.maxResistance, &options.temperature, &options.measured, &options.style}) {
                if (parser.isSet(*option)) {
                    throw coil::Error("--" + option->names().front().toStdString() +
                                      " belongs to optimal or trim");
                }
            }
            return Inductance(positional, parser, options, format, out);
        }
        if (command == "optimal") {
            if (!positional.isEmpty()) {
                throw coil::Error("optimal takes no numbers but its options (see helvane-cli --help)");
            }
            return Optimal(parser, options, format, out, err, errIsTerminal);
        }
        if (command == "trim") {
            if (!positional.isEmpty()) {
                throw coil::Error("trim takes no numbers but its options (see helvane-cli --help)");
            }
            return Trim(parser, options, format, out);
        }
        throw coil::Error(command.isEmpty() ? std::string("no command (see helvane-cli --help)")
                                            : "'" + command.toStdString() +
                                                  "' is not a command: inductance, optimal or trim");
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

}  // namespace cli
