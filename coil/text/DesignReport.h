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

// The table's columns, each a title with its unit ("O (m)"); a row's cells
// as the window shows them, and a number per cell to sort by (NaN where the
// cell is empty, sorted last).
std::vector<std::string> DesignTableHeader();
// What each column holds, a sentence each, for the header's tooltips.
std::vector<std::string> DesignTableTips();
struct DesignTableRow {
    std::vector<std::string> cells;
    std::vector<double> sortKeys;
    bool chosen = false;  // the wire whose coil the card shows
};
std::vector<DesignTableRow> DesignTableRows(const SearchRun& run, char32_t decimalSeparator);

// A card of the run's chosen row (ChosenRow): groups of labelled lines. The groups: "Coil to wind" (wire,
// style, N, D0, a, layers, depth, outer diameter, L turn by turn, O, W,
// R at the temperature), "At its frequencies" (a line per frequency),
// "The formula's coil" (its N, D0, a, L, O, W and R, labelled as the
// formula's) and "Against the formula's former" (the turns to wind there,
// the saving), where the formula found no coil only why ("not found");
// or one group saying why there is no coil to wind.
struct CardLine {
    std::string label, value, unit;
};
struct CardGroup {
    std::string title;
    std::vector<CardLine> lines;
};
std::vector<CardGroup> DesignCard(const SearchRun& run, char32_t decimalSeparator);

// The card as plain text, a group's title then "label: value unit" lines,
// as Copy puts it on the clipboard.
std::string CardText(const std::vector<CardGroup>& card);

}  // namespace coil
