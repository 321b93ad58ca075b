// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the designer window and the page show of a search, described once
// so the two faces and the CLI cannot drift apart: the table with a row per
// wire, and the chosen coil's card, each line with its label.

#include <optional>
#include <string>
#include <vector>

#include "coil/text/FrequencyReport.h"
#include "coil/text/SearchFiles.h"
#include "coil/text/SearchRecord.h"

namespace coil {

// The table with a row per wire: its columns, each a title with its unit
// ("O (m)", "R_ac at 3 kHz (Ohm)") and what it holds, the wire's first and
// then the columns the objective decides by (O for the least wire; R_ac and
// Q for the least loss; Q and R_ac for the highest Q), then the coil's; a
// row's cells as the window shows them, and a number per cell to sort by
// (NaN where the cell is empty, sorted last); and what the chosen row was
// chosen for ("least loss at 3 kHz").
struct DesignTableRow {
    std::vector<std::string> cells;
    std::vector<double> sortKeys;
    bool chosen = false;  // the wire whose coil the card shows
};
struct DesignTable {
    std::vector<std::string> header, tips;
    std::vector<DesignTableRow> rows;
    std::string choice;
};
DesignTable MakeDesignTable(const SearchRun& run, char32_t decimalSeparator);

// What the run's coil to wind was chosen for: "least wire", "least loss at
// 3 kHz", "highest Q at 7 MHz".
std::string ChoiceText(const SearchRun& run, char32_t decimalSeparator);

// The frequency the run's coils were weighed (or reported) at, Hz; 0 for none.
double WeighedAt(const SearchRun& run);

// A wire's name as a screen shows it: a name that starts with its diameter
// takes the decimal separator ("1,0g2"); files keep the point.
std::string WireNameText(const std::string& name, char32_t decimalSeparator);

// A card of the run's chosen row (ChosenRow): groups of labelled lines. The groups: "Coil to wind" (what
// it was chosen for, the wire with its copper diameter,
// style, N, D0, a, layers, depth, outer diameter, L turn by turn, O, W,
// R at the temperature), "At its frequencies" (a line per frequency),
// "The formula's coil" (its N, D0, a, L, O, W and R, labelled as the
// formula's) and "On the formula's former, for comparison" (its whole turns,
// the saving), where the formula found no coil only why ("not found");
// or one group saying why there is no coil to wind.
struct CardLine {
    std::string label, value, unit;
};
struct CardGroup {
    std::string title;
    std::vector<CardLine> lines;
};
// With `picked`, the card is that row's, and says it is not the answer
// where it is not the chosen one.
std::vector<CardGroup> DesignCard(const SearchRun& run, char32_t decimalSeparator,
                                  std::optional<std::size_t> picked = std::nullopt);

// The card as plain text, a group's title then "label: value unit" lines,
// as Copy puts it on the clipboard.
std::string CardText(const std::vector<CardGroup>& card);

}  // namespace coil
