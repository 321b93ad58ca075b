// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// helvane-cli's three commands, each from the parsed command line to its
// output and exit status (HelvaneCli.h). Each raises coil::Error for bad
// input, before anything is printed.

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

#include "cli/CommandLine.h"
#include "cli/HelvaneCli.h"
#include "cli/Output.h"

namespace cli {

// inductance N D0 d a: the formula's L and O, then the coil's whole turns.
int Inductance(const QStringList& values, const QCommandLineParser& parser, const Options& options, Format format,
               std::FILE* out);

// optimal: one search per wire given, then the report, table, CSV or JSON.
int Optimal(const QCommandLineParser& parser, const Options& options, Format format, std::FILE* out,
            std::FILE* err, bool errIsTerminal);

// trim: after winding, the turns to take off or add for the target, from the
// inductance the coil measures.
int Trim(const QCommandLineParser& parser, const Options& options, Format format, std::FILE* out);

}  // namespace cli
