// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TextOutput.h"

#include <string>

#include "cli/CommandLine.h"
#include "coil/text/CoilReport.h"
#include "coil/text/SearchReport.h"
#include "coil/text/TurnReport.h"

namespace cli {

void PrintInductanceText(const InductanceResult& result, std::FILE* out) {
    PrintLine(out, coil::InductanceLine(result.L, kSeparator));
    PrintLine(out, coil::WireLengthLine(result.O, kSeparator));
    for (const std::string& line : coil::TurnCheckLines(result.L, result.check, kSeparator)) {
        PrintLine(out, line);
    }
    if (result.frequencies) {
        PrintFrequencyText(*result.frequencies, out);
    }
}

void PrintFrequencyText(const coil::FrequencyReport& report, std::FILE* out) {
    for (const std::string& line : coil::FrequencyLines(report, kSeparator)) {
        PrintLine(out, line);
    }
}

void PrintSearchReport(const coil::SearchRecord& row, std::FILE* out) {
    for (const std::string& line : coil::SearchReportLines(row, kSeparator)) {
        PrintLine(out, line);
    }
}

void PrintTrimText(const TrimResult& result, std::FILE* out) {
    for (const std::string& line : coil::TrimLines(result.plan, result.style, result.d, result.temperature, kSeparator)) {
        PrintLine(out, line);
    }
}

}  // namespace cli
