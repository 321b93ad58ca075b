// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// helvane-cli's JSON for inductance and trim: one indented object, every
// value in full precision (the search's is coil::SearchJson, which the
// window and the page save too).

#include <cstdio>

#include "cli/Output.h"

namespace cli {

void PrintInductanceJson(const InductanceResult& result, std::FILE* out);

void PrintTrimJson(const TrimResult& result, std::FILE* out);

}  // namespace cli
