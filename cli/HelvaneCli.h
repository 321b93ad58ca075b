// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// helvane-cli: both jobs of the window from the command line, for scripts
// and wire-size sweeps.
//
//   helvane-cli inductance N D0 d a
//   helvane-cli optimal [--N min:max:step] [--D0 ...] [--a ...] [--d x | --d min:max:step]
//                       [--L x] [--length x] [--format text|csv|json]
//
// Numbers are read with "." as the separator whatever the locale. Exit
// status: 0 a result, 1 no coil found, 2 bad input or an arithmetic error.

#include <QStringList>

#include <cstdio>

namespace cli {

enum ExitStatus { kFound = 0, kNoCoil = 1, kFailed = 2 };

// Runs one command line (arguments[0] is the program) and returns the exit
// status. Results go to out, errors to err; progress goes to err only when
// errIsTerminal.
int Run(const QStringList& arguments, std::FILE* out, std::FILE* err, bool errIsTerminal);

}  // namespace cli
