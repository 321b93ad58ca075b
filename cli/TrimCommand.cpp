// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"
#include "cli/CsvOutput.h"
#include "cli/JsonOutput.h"
#include "cli/TextOutput.h"
#include "coil/arithmetic/Error.h"
#include "coil/text/InputCheck.h"
#include "coil/text/TurnReport.h"
#include "coil/winding/TrimPlan.h"
#include "coil/wire/Copper.h"

namespace cli {

using coil::Quantity;

int Trim(const QCommandLineParser& parser, const Options& options, Format format, std::FILE* out) {
    const auto required = [&](const QCommandLineOption& option) {
        if (!parser.isSet(option)) {
            throw coil::Error("trim needs --" + option.names().front().toStdString() +
                              " (see helvane-cli --help)");
        }
        return parser.value(option);
    };
    const double N = ReadValue(required(options.N), Quantity::kN);
    const double D0 = ReadValue(required(options.D0), Quantity::kD0);
    const double a = ReadValue(required(options.a), Quantity::ka);
    const coil::NamedWire named = WireOf(required(options.d));
    const coil::WoundWire wire{named.d, OuterOf(named, OuterDiameter(parser, options))};
    coil::RequireCoil(N, D0, wire, a, kSeparator);
    const double measured = ReadValue(required(options.measured), Quantity::kMeasured);
    coil::RequirePositive(measured, Quantity::kMeasured);
    // The target is the user's to give: a default would trim to somebody
    // else's coil.
    const double L_target = ReadValue(required(options.L), Quantity::kL);
    coil::RequirePositive(L_target, Quantity::kL);
    const QString styleName = parser.isSet(options.style) ? parser.value(options.style) : QStringLiteral("layered");
    const coil::WindingStyle style = coil::ReadWindingStyle(styleName.toStdString());
    const double temperature = Temperature(parser, options);
    const coil::TrimPlan plan = coil::PlanTrim(N, D0, wire, a, style, measured, L_target);
    coil::RequirePlausibleMeasurement(plan, measured, kSeparator);
    const coil::WoundCoil& to = plan.result;
    const double copperR = coil::CopperResistance(to.O, wire.d, temperature);
    const TrimResult result{plan, style, wire.d, temperature, copperR};
    switch (format) {
        case Format::Text:
            PrintTrimText(result, out);
            break;
        case Format::Csv:
            PrintTrimCsv(result, out);
            break;
        case Format::Json:
            PrintTrimJson(result, out);
            break;
    }
    return kFound;
}

}  // namespace cli
