// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TextOutput.h"

#include <cmath>
#include <string>

#include "cli/CommandLine.h"
#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/text/CoilReport.h"
#include "coil/text/ReadableValue.h"
#include "coil/text/TurnReport.h"
#include "coil/text/WoundReport.h"

namespace cli {

void PrintInductanceText(const InductanceResult& result, std::FILE* out) {
    PrintLine(out, coil::InductanceLine(result.L, kSeparator));
    PrintLine(out, coil::WireLengthLine(result.O, kSeparator));
    for (const std::string& line : coil::TurnCheckLines(result.L, result.check, kSeparator)) {
        PrintLine(out, line);
    }
}

void PrintSearchReport(const coil::SearchRecord& row, std::FILE* out) {
    if (!row.coil) {
        PrintLine(out, coil::WithClosingPeriod(row.reason));
        return;
    }
    std::vector<std::string> lines;
    coil::WriteCoilReport(*row.coil, kSeparator, [&](const std::string& line) { lines.push_back(line); });
    // Turns the report rounds are shown beside it as they are, as on the page.
    if (const std::string turns = coil::TurnsAside(row.coil->N, kSeparator); !turns.empty()) {
        lines.front() += "  (" + turns + ")";
    }
    for (std::string& line : coil::FoundCoilLines(*row.coil, row.in.L_target, row.in.temperature, kSeparator)) {
        lines.push_back(std::move(line));
    }
    for (std::string& line : coil::WoundLines(row, kSeparator)) {
        lines.push_back(std::move(line));
    }
    for (const std::string& line : lines) {
        PrintLine(out, line);
    }
}

void PrintSearchTable(const std::vector<coil::SearchRecord>& rows, std::FILE* out) {
    const auto cell = [](double value, int width, int decimals) {
        return coil::FormatFixed(value, {width, decimals}, kSeparator);
    };
    PrintLine(out, "  d (mm)      N  D0 (mm)  a (mm)  r (mm)   L (mH)    O (m)    W (g)  R (Ohm)  N lay.  N orth."
                   "  to wind: N  D0 (mm)  a (mm)    O (m)    W (g)");
    for (const coil::SearchRecord& row : rows) {
        std::string line = cell(row.in.d, 8, 3);
        if (const auto& c = row.coil) {
            line += cell(c->N, 7, c->N == std::floor(c->N) ? 0 : 2) + cell(c->D0, 9, 1) + cell(c->a, 8, 1) + cell(row.r, 8, 1) + cell(c->L, 9, 3) +
                    cell(c->O, 9, 2) + cell(row.W, 9, 1) + cell(row.R, 9, 1);
            if (const auto& w = row.wind) {
                line += cell(static_cast<double>(w->layered.N), 8, 0) + cell(static_cast<double>(w->orthocyclic.N), 9, 0);
            } else {
                line += std::string(17, ' ');
            }
            if (const auto& w = row.wound) {
                line += cell(static_cast<double>(w->N), 13, 0) + cell(w->D0, 9, 1) + cell(w->a, 8, 1) +
                        cell(w->O, 9, 2) + cell(w->W, 9, 1);
            }
        } else {
            line += "  no coil";
        }
        PrintLine(out, line);
    }
    if (const coil::SearchRecord* lightest = Lightest(rows); lightest != nullptr && rows.size() > 1) {
        PrintLine(out, "lightest: " + lightest->wire + ", " + cell(lightest->wound->W, 0, 1) + " g of copper to wind");
    }
    for (const coil::SearchRecord& row : rows) {
        if (!row.coil) {
            PrintLine(out, coil::WithClosingPeriod(row.wire + ": " + row.reason));
        } else if (!row.wind) {
            PrintLine(out, coil::WithClosingPeriod(row.wire + ": turns to wind: " + row.windRefusal));
        }
        if (row.coil && !row.wound) {
            PrintLine(out, coil::WithClosingPeriod(row.wire + ": coil to wind: " + row.woundRefusal));
        }
    }
}

void PrintTrimText(const TrimResult& result, std::FILE* out) {
    for (const std::string& line : coil::TrimLines(result.plan, result.style, result.d, result.temperature, kSeparator)) {
        PrintLine(out, line);
    }
}

}  // namespace cli
