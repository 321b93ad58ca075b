// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/SearchReport.h"

#include <cmath>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/text/CoilReport.h"
#include "coil/text/DesignReport.h"
#include "coil/text/FrequencyReport.h"
#include "coil/text/ReadableValue.h"
#include "coil/text/TurnReport.h"
#include "coil/text/WoundReport.h"

namespace coil {

// Turns finished wire-search records into text: one record's full report, or a table with a row
// per wire. The report pairs its lines with RecordAsides by position, then appends the winding and
// coil-to-wind lines. The table is joined from a header, the rows and a footer, which asks
// ChosenRow which wire to name. A record may hold the formula's coil, a coil to wind, both or
// neither, and most branches turn on which are present.
std::vector<std::string> RecordAsides(const SearchRecord& row, char32_t separator) {
    std::vector<std::string> asides = row.coil ? ReportAsides(*row.coil, separator) : std::vector<std::string>{};
    // A wire given by name keeps its name beside the report's d.
    constexpr std::size_t kDiameterLine = 4;
    // Index 4 is the fifth report line, so this replacement relies on the report's line order. The
    // size test keeps a shorter list from being written past its end.
    if (row.coil && GivenByName(row) && kDiameterLine < asides.size()) {
        asides[kDiameterLine] = WireNameText(row.wire, separator) + ": " +
                                FormatFixed(row.in.d, {0, 3}, separator) + " mm copper";
    }
    return asides;
}

std::vector<std::string> SearchReportLines(const SearchRecord& row, char32_t separator) {
    if (!row.coil) {
        // Why the formula has none, named as its part where a coil to wind
        // stands alone; then that coil, or why there is none either.
        std::vector<std::string> lines{WithClosingPeriod(row.wound ? FormulaReason(row) : row.reason)};
        // Without a coil to wind, WoundLines builds its line from the refusal, so with neither it
        // would add a bare "coil to wind:" here.
        if (row.wound || !row.woundRefusal.empty()) {
            for (std::string& line : WoundLines(row, separator)) {
                lines.push_back(std::move(line));
            }
        }
        return lines;
    }
    std::vector<std::string> lines;
    WriteCoilReport(*row.coil, separator, [&](const std::string& line) { lines.push_back(line); });
    // A value the report rounds to fewer than three digits is shown beside
    // it as it is: "d = 0.1 mm  (50.00 µm)", "N = 109  (108.5 turns)".
    const std::vector<std::string> asides = RecordAsides(row, separator);
    // Asides match lines by index, so anything put in front of the report would shift them onto
    // the wrong values.
    for (std::size_t i = 0; i < lines.size() && i < asides.size(); ++i) {
        if (!asides[i].empty()) {
            lines[i] += "  (" + asides[i] + ")";
        }
    }
    for (std::string& line : FoundCoilLines(*row.coil, row.in.L_target, row.in.temperature, separator)) {
        lines.push_back(std::move(line));
    }
    for (std::string& line : WoundLines(row, separator)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

std::string Cell(double value, int width, int decimals, char32_t separator) {
    return FormatFixed(value, {width, decimals}, separator);
}

}  // namespace

// The widths are kept by hand here and in SearchTableRow: after d, the formula's columns take
// 7+9+8+8+9+9+9+9 = 68 characters and the two turn counts 8+9 = 17, together the 85 that a row
// without the formula's coil fills.
std::string SearchTableHeader(double at) {
    return std::string("  d (mm)      N  D0 (mm)  a (mm)  r (mm)   L (mH)    O (m)    W (g)  R (Ohm)  N lay.  N orth."
                       "  to wind: N  D0 (mm)  a (mm)    O (m)    W (g)") +
           (at != 0 ? "  R_ac (Ohm)       Q" : "");
}

std::string SearchTableRow(const SearchRecord& row, char32_t separator) {
    const auto cell = [separator](double value, int width, int decimals) {
        return Cell(value, width, decimals, separator);
    };
    std::string line = cell(row.in.d, 8, 3);
    if (!row.coil && !row.wound) {
        return line + "  no coil";
    }
    if (const auto& c = row.coil) {
        // Whole turns print without decimals, others with two: 109 stays "109", 108.5 becomes
        // "108.50".
        line += cell(c->N, 7, c->N == std::floor(c->N) ? 0 : 2) + cell(c->D0, 9, 1) + cell(c->a, 8, 1) +
                cell(row.r, 8, 1) + cell(c->L, 9, 3) + cell(c->O, 9, 2) + cell(row.W, 9, 1) + cell(row.R, 9, 1);
        if (const auto& w = row.wind) {
            line += cell(static_cast<double>(w->layered.N), 8, 0) + cell(static_cast<double>(w->orthocyclic.N), 9, 0);
        } else {
            line += std::string(17, ' ');
        }
    } else {
        // The coil to wind alone: the formula's columns and its turns to
        // wind (85 wide) say so.
        const std::string none = "  no formula's coil";
        // The label has 19 characters, so 66 spaces follow. The subtraction is unsigned: a label
        // longer than 85 would wrap round to a huge count.
        line += none + std::string(85 - none.size(), ' ');
    }
    if (const auto& w = row.wound) {
        line += cell(static_cast<double>(w->N), 13, 0) + cell(w->D0, 9, 1) + cell(w->a, 8, 1) + cell(w->O, 9, 2) +
                cell(w->W, 9, 1);
        if (w->at != 0 && w->missingAt.empty()) {
            line += cell(w->R_at, 12, 3) + cell(w->Q_at, 8, 1);
        }
    }
    return line;
}

std::vector<std::string> SearchTableFooter(const std::vector<SearchRecord>& rows, char32_t separator) {
    std::vector<std::string> lines;
    // A single row leaves nothing to choose. A row that ChosenRow returns has a coil to wind, so
    // the dereference below holds.
    if (const SearchRecord* chosen = ChosenRow(rows); chosen != nullptr && rows.size() > 1) {
        const WoundOptimum& w = *chosen->wound;
        const std::string grams = Cell(w.W, 0, 1, separator);
        lines.push_back(w.objective != WoundObjective::Copper
                            ? std::string(ObjectiveWords(w.objective)) + " at " + FrequencyText(w.at, separator) +
                                  ": " + chosen->wire + ", R_ac = " +
                                  Significant(w.R_at, separator) + " Ohm, Q = " + Significant(w.Q_at, separator) +
                                  ", " + grams + " g of copper to wind"
                            : "lightest: " + chosen->wire + ", " + grams + " g of copper to wind");
    }
    for (const SearchRecord& row : rows) {
        if (!row.coil) {
            lines.push_back(WithClosingPeriod(row.wire + ": " + MissingParts(row)));
        } else if (!row.wind) {
            lines.push_back(WithClosingPeriod(row.wire + ": on the formula's former: " + row.windRefusal));
        }
        // Tested apart from the branches above: a row with the formula's coil can lack both its
        // turns to wind and a coil to wind, and then gets two lines.
        if (row.coil && !row.wound) {
            lines.push_back(WithClosingPeriod(row.wire + ": coil to wind: " + row.woundRefusal));
        }
    }
    return lines;
}

std::vector<std::string> SearchTableLines(const std::vector<SearchRecord>& rows, char32_t separator) {
    // The first row's frequency sets the headings for the whole table, so the rows should share
    // one goal. No rows give the header alone.
    std::vector<std::string> lines{SearchTableHeader(rows.empty() ? 0 : rows.front().goal.at)};
    for (const SearchRecord& row : rows) {
        lines.push_back(SearchTableRow(row, separator));
    }
    for (std::string& line : SearchTableFooter(rows, separator)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

const SearchRecord* ChosenRow(const std::vector<SearchRecord>& rows) {
    const SearchRecord* chosen = nullptr;
    for (const SearchRecord& row : rows) {
        if (!row.wound) {
            continue;
        }
        const WoundObjective objective = row.wound->objective;
        // Pairs compare by their first number, then by copper weight. Q is negated so that the
        // highest sorts first; for copper the first number is 0 and weight decides. Under loss,
        // 0.60 Ohm with 50 g beats 0.61 Ohm with 40 g.
        const auto key = [objective](const WoundOptimum& w) {
            return std::pair{objective == WoundObjective::Loss ? w.R_at : objective == WoundObjective::Quality ? -w.Q_at : 0.0,
                             w.W};
        };
        // Strictly less, so the earlier of two equal rows stays chosen. Both keys use the current
        // row's objective, which presumes that the rows share one.
        if (chosen == nullptr || key(*row.wound) < key(*chosen->wound)) {
            chosen = &row;
        }
    }
    return chosen;
}

bool AnyFound(const std::vector<SearchRecord>& rows) {
    for (const SearchRecord& row : rows) {
        if (row.coil || row.wound) {
            return true;
        }
    }
    return false;
}

}  // namespace coil
