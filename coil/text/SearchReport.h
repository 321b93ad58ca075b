// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text of a full search, as helvane-cli prints it and the window's
// Search page shows it: one wire's report, or a table with a row per wire
// and the lightest coil to wind named.

#include <string>
#include <vector>

#include "coil/text/SearchRecord.h"

namespace coil {

// One search: the coil found in the ten lines of the log (its turns beside
// the first where the report rounds them), what to wind by the formula's
// coil, then the coil to wind. Where the formula found none: why, named as
// the formula's part (FormulaReason), then the coil to wind; or, neither
// found, the reason ("No coil: …") and why there is no coil to wind.
std::vector<std::string> SearchReportLines(const SearchRecord& row, char32_t decimalSeparator);

// The asides of a record's ten report lines (ReportAsides), a wire given
// by name with its copper beside the report's d: "awg18: 1.024 mm copper".
std::vector<std::string> RecordAsides(const SearchRecord& row, char32_t decimalSeparator);

// A search per wire: a header and a row each (with R_ac and Q at the
// search's frequency where it has one; a coil to wind without the
// formula's under its own columns), the chosen coil to wind (when there
// are several rows), then what each wire lacks: the formula's coil or the
// coil to wind (MissingParts), or the turns to wind.
std::vector<std::string> SearchTableLines(const std::vector<SearchRecord>& rows, char32_t decimalSeparator);

// Its parts, for a sweep that prints each row as its wire ends: the header
// (with R_ac and Q where the search has a frequency `at`), a row, and the
// lines after the last row.
std::string SearchTableHeader(double at);
std::string SearchTableRow(const SearchRecord& row, char32_t decimalSeparator);
std::vector<std::string> SearchTableFooter(const std::vector<SearchRecord>& rows, char32_t decimalSeparator);

// The row a sweep of wires chooses: the one whose coil to wind takes the
// least copper, or under the loss objective loses least at its frequency
// (then the least copper); null where none has a coil to wind.
const SearchRecord* ChosenRow(const std::vector<SearchRecord>& rows);

// Whether any row has a coil: the formula's or one to wind.
bool AnyFound(const std::vector<SearchRecord>& rows);

}  // namespace coil
