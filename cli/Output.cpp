// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Output.h"

namespace cli {

void PrintLine(std::FILE* to, const std::string& line) {
    std::fputs(line.c_str(), to);
    std::fputc('\n', to);
    std::fflush(to);
}

void PrintText(std::FILE* to, const std::string& text) {
    std::fputs(text.c_str(), to);
    std::fflush(to);
}

}  // namespace cli
