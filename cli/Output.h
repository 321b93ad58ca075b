// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What helvane-cli's commands found, handed to its three output formats:
// text as the window shows it (TextOutput.h), CSV and JSON in full precision
// (CsvOutput.h, JsonOutput.h).

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "coil/text/FrequencyReport.h"
#include "coil/text/SearchRecord.h"
#include "coil/text/TurnReport.h"
#include "coil/winding/TrimPlan.h"
#include "coil/wire/WoundWire.h"

namespace cli {

enum class Format { Text, Csv, Json };

// inductance: the formula's L and O, and the turn-by-turn check.
struct InductanceResult {
    double N, D0;
    coil::WoundWire wire;
    double a;
    double L, O;
    coil::TurnCheck check;
    std::optional<coil::FrequencyReport> frequencies;  // with --frequency
};

// trim: the plan, and the copper's resistance of the coil it leads to.
struct TrimResult {
    coil::TrimPlan plan;
    coil::WindingStyle style;
    double d;
    double temperature;
    double copperR;
};

// The coil to wind of a search at the frequencies asked for, if any.
using WoundFrequencies = std::optional<coil::FrequencyReport>;

// One line, flushed at once.
void PrintLine(std::FILE* to, const std::string& line);

// Text as it stands (its lines ending in "\n"), flushed at once.
void PrintText(std::FILE* to, const std::string& text);

}  // namespace cli
