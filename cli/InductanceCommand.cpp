// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/CsvOutput.h"
#include "cli/JsonOutput.h"
#include "cli/TextOutput.h"
#include "coil/arithmetic/Error.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/text/InputCheck.h"
#include "coil/text/TurnReport.h"

namespace cli {

using coil::Quantity;

int Inductance(const QStringList& values, const QCommandLineParser& parser, const Options& options, Format format,
               std::FILE* out) {
    if (values.size() != 4) {
        throw coil::Error("inductance takes four numbers: N D0 d a");
    }
    const double N = ReadValue(values[0], Quantity::kN);
    const double D0 = ReadValue(values[1], Quantity::kD0);
    const coil::NamedWire named = WireOf(values[2]);
    const double d = named.d;
    const double a = ReadValue(values[3], Quantity::ka);
    const coil::WoundWire wire{d, OuterOf(named, OuterDiameter(parser, options))};
    coil::RequireCoil(N, D0, wire, a, kSeparator);
    coil::RequireFormulaFormer(D0);
    // Everything is computed before the first line is written: a winding too
    // large for the turn-by-turn check is refused as a whole.
    InductanceResult result{N, D0, wire, a, coil::CalculateInductance(N, D0, wire.Outer(), a),
                            coil::CalculateWireLength(N, D0, wire.Outer(), a), coil::CheckTurns(N, D0, wire, a), {}};
    if (const std::vector<double> frequencies = Frequencies(parser, options); !frequencies.empty()) {
        result.frequencies = coil::ReportFrequencies(N, D0, wire, a, Style(parser, options),
                                                     Temperature(parser, options), frequencies);
    }
    switch (format) {
        case Format::Text:
            PrintInductanceText(result, out);
            break;
        case Format::Csv:
            PrintInductanceCsv(result, out);
            break;
        case Format::Json:
            PrintInductanceJson(result, out);
            break;
    }
    return kFound;
}

}  // namespace cli
