// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A search's results as files: what helvane-cli's optimal writes with
// --format csv and --format json, and what the designer window and the
// page save, byte for byte the same for the same inputs. Every value in its
// shortest exact form; a limit not set is empty in CSV and null in JSON.

#include <optional>
#include <string>
#include <vector>

#include "coil/text/FrequencyReport.h"
#include "coil/text/JsonText.h"
#include "coil/text/SearchRecord.h"

namespace coil {

// The CSV's header line, and a row's lines (each ending in "\n"): with
// frequencies, a line for each of the coil to wind's, its columns
// (FrequencyCsvHeader) after the search's; a wire without a coil to wind
// keeps one line with them empty. The CLI prints a wire's lines as its
// search ends.
std::string SearchCsvHeader(bool withFrequencies);
std::string SearchCsvLines(const SearchRecord& row, const std::optional<FrequencyReport>& atFrequencies,
                           bool withFrequencies);
// The whole file: the header, then every row's lines.
std::string SearchCsv(const SearchRun& run);

// One indented JSON document: {"inputs": what was asked (the grid, the
// target, the limits, null where none is set, the copper temperature, the
// style, the objective and its frequency, the frequencies), "results": an
// object per wire ("found" and "reason" the formula's; "wound" or
// "wound_refusal" the coil to wind's, found or not the formula's coil),
// "lightest" or "least_loss": the wire chosen, where a wire has a coil to
// wind}.
std::string SearchJson(const SearchRun& run);

// A coil at its frequencies, set on o: "ac", an object per frequency, and
// the self-capacitance (pF) and self-resonance (Hz), null without an
// estimate (with why there is none).
void SetFrequencyJson(JsonValue& o, const FrequencyReport& report);

}  // namespace coil
