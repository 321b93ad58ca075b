// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Output.h"

namespace cli {

void PrintLine(std::FILE* to, const std::string& line) {
    std::fputs(line.c_str(), to);
    std::fputc('\n', to);
    std::fflush(to);
}

const coil::SearchRecord* Lightest(const std::vector<coil::SearchRecord>& rows) {
    const coil::SearchRecord* lightest = nullptr;
    for (const coil::SearchRecord& row : rows) {
        if (row.wound && (lightest == nullptr || row.wound->W < lightest->wound->W)) {
            lightest = &row;
        }
    }
    return lightest;
}

bool AnyFound(const std::vector<coil::SearchRecord>& rows) {
    for (const coil::SearchRecord& row : rows) {
        if (row.coil) {
            return true;
        }
    }
    return false;
}

}  // namespace cli
