// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// helvane-cli's CSV: a header line, then one row per result, every value in
// its shortest exact form.

#include <cstdio>
#include <vector>

#include "cli/Output.h"

namespace cli {

void PrintInductanceCsv(const InductanceResult& result, std::FILE* out);

void PrintTrimCsv(const TrimResult& result, std::FILE* out);

}  // namespace cli
