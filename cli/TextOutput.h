// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// helvane-cli's text: the window's own lines, with "." for the decimal
// separator.

#include <cstdio>
#include <vector>

#include "cli/Output.h"

namespace cli {

// The formula's two lines, then the turns' lines or why they were refused.
void PrintInductanceText(const InductanceResult& result, std::FILE* out);

// One search: the window's report of the coil found and the turns to wind,
// or why no coil was found.
void PrintSearchReport(const coil::SearchRecord& row, std::FILE* out);

// The coil at its frequencies: a line each, then its self-resonance.
void PrintFrequencyText(const coil::FrequencyReport& report, std::FILE* out);

void PrintTrimText(const TrimResult& result, std::FILE* out);

}  // namespace cli
