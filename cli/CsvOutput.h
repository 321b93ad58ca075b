// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// helvane-cli's CSV: a header line, then one row per result, every value in
// its shortest exact form.

#include <cstdio>
#include <vector>

#include "cli/Output.h"

namespace cli {

void PrintInductanceCsv(const InductanceResult& result, std::FILE* out);

// A search's rows, with coil::CsvHeader's columns as the web page's export
// has them. With frequencies, a row for each of the coil to wind's, the
// frequency's columns (coil::FrequencyCsvHeader) after the search's; a row
// without a coil to wind leaves them empty.
void PrintSearchCsvHeader(bool withFrequencies, std::FILE* out);
void PrintSearchCsvRows(const coil::SearchRecord& row, const WoundFrequencies& frequencies, bool withFrequencies,
                        std::FILE* out);

void PrintTrimCsv(const TrimResult& result, std::FILE* out);

}  // namespace cli
