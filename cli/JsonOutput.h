// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// helvane-cli's JSON: one indented object, every value in full precision.

#include <cstdio>
#include <vector>

#include "cli/Output.h"

namespace cli {

void PrintInductanceJson(const InductanceResult& result, std::FILE* out);

// {"results": [a row per wire], "lightest": the wire with the least copper},
// each coil to wind with its frequencies where they were asked for.
void PrintSearchJson(const std::vector<coil::SearchRecord>& rows, const std::vector<WoundFrequencies>& frequencies,
                     std::FILE* out);

void PrintTrimJson(const TrimResult& result, std::FILE* out);

}  // namespace cli
