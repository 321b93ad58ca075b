// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/ProgressLine.h"
#include "cli/TextOutput.h"
#include "coil/arithmetic/Error.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/formulas/SearchBudget.h"
#include "coil/text/FrequencyReport.h"
#include "coil/text/InputCheck.h"
#include "coil/text/SearchFiles.h"
#include "coil/text/SearchRecord.h"
#include "coil/text/SearchReport.h"
#include "coil/text/TurnReport.h"

namespace cli {
namespace {

using coil::Quantity;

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

}  // namespace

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
    const bool sweep = d.contains(QLatin1Char(':')) || d.contains(QLatin1Char(',')) || d.contains(QLatin1Char(';'));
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
    // A limit given is a limit: 0 would mean none, so it is refused.
    const auto limit = [&](const QCommandLineOption& option, Quantity quantity) {
        const double v = value(option, quantity, 0);
        if (parser.isSet(option)) {
            coil::RequirePositive(v, quantity);
        }
        return v;
    };
    in.maxOuterDiameter = limit(options.maxOuter, Quantity::kMaxOuter);
    in.maxResistance = limit(options.maxResistance, Quantity::kMaxResistance);
    in.maxWeight = limit(options.maxWeight, Quantity::kMaxWeight);
    in.temperature = Temperature(parser, options);
    const double outer = OuterDiameter(parser, options);
    const coil::WindingStyle style = Style(parser, options);
    const coil::WoundGoal goal = Goal(parser, options);
    const std::vector<double> frequencies = Frequencies(parser, options);

    // Every wire's search is refused or let through before the first runs.
    std::vector<WireSearch> searches;
    for (const coil::NamedWire& wire : wires) {
        searches.push_back(ForWire(in, wire, outer));
    }
    // One progress for the whole run, over every wire's searches.
    double reported = 0;
    for (const WireSearch& search : searches) {
        reported += coil::ReportedPairs(search.in, goal);
    }
    ProgressLine progress(err, errIsTerminal, reported);

    // A sweep prints each wire's row as it ends (JSON, one document, at the
    // end); one search prints its report when it ends.
    const bool streams = sweep && format != Format::Json;
    if (streams) {
        if (format == Format::Csv) {
            PrintText(out, coil::SearchCsvHeader(!frequencies.empty()));
        } else {
            PrintLine(out, coil::SearchTableHeader(goal.at));
        }
    }
    coil::SearchRun run;
    run.frequencies = frequencies;
    const auto pairsDone = [&](std::int64_t pairs) { progress.PairsDone(pairs); };
    // The searches by whole turns share one budget, however many wires.
    // Exit 0 means all of it: a part the model could not compute fails the
    // run, and no later wire is searched.
    double woundStepsLeft = coil::search::kWoundSearchSteps;
    for (const WireSearch& search : searches) {
        const coil::SearchRecord& row =
            coil::SearchWire(run, search.in, search.wire.name, style, goal, pairsDone, woundStepsLeft, kSeparator);
        if (streams) {
            progress.Clear();  // the terminal's line, before the row
            if (format == Format::Csv) {
                PrintText(out, coil::SearchCsvLines(row, run.atFrequencies.back(), !frequencies.empty()));
            } else {
                PrintLine(out, coil::SearchTableRow(row, kSeparator));
            }
            std::fflush(out);
        }
    }
    const std::vector<coil::SearchRecord>& rows = run.rows;
    const std::vector<WoundFrequencies>& atFrequencies = run.atFrequencies;
    progress.Clear();

    const auto printFrequencies = [&](std::size_t i) {
        if (atFrequencies[i]) {
            for (const std::string& line : coil::WoundFrequencyLines(*atFrequencies[i], kSeparator)) {
                PrintLine(out, line);
            }
        }
    };
    if (!sweep && format == Format::Text) {
        PrintSearchReport(rows.front(), out);
        printFrequencies(0);
    } else if (format == Format::Text) {
        for (const std::string& line : coil::SearchTableFooter(rows, kSeparator)) {
            PrintLine(out, line);
        }
        // The chosen coil to wind's, where there is one.
        if (const coil::SearchRecord* chosen = coil::ChosenRow(rows)) {
            printFrequencies(static_cast<std::size_t>(chosen - rows.data()));
        }
    } else if (format == Format::Csv && !sweep) {
        PrintText(out, coil::SearchCsv(run));
    } else if (format == Format::Json) {
        PrintText(out, coil::SearchJson(run));
    }
    // A coil to wind refused for its work: the formula's answer is out, and
    // the run did not do all that was asked.
    for (const coil::SearchRecord& row : rows) {
        if (row.woundRefused) {
            throw coil::Error((sweep ? row.wire + ": " : std::string()) + "coil to wind: " + row.woundRefusal);
        }
    }
    return coil::AnyFound(rows) ? kFound : kNoCoil;
}

}  // namespace cli
