// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <string>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/text/SearchRecord.h"
#include "coil/text/TurnReport.h"
#include "coil/wire/Copper.h"

namespace cli {

using coil::Quantity;

double ReadValue(const QString& text, coil::Quantity quantity) {
    return coil::ReadQuantity(text.toStdString(), quantity, kSeparator);
}

coil::NamedWire BareWire(double d) { return {coil::ShortestText(d), d, d}; }

coil::NamedWire WireOf(const QString& text) {
    return coil::NamesWires(text.toStdString(), kSeparator) ? coil::ReadWire(text.toStdString()) : BareWire(ReadValue(text, Quantity::kd));
}

std::vector<coil::NamedWire> WiresOf(const QString& text) {
    return coil::ReadWireSweep(text.toStdString(), kSeparator);
}

double Temperature(const QCommandLineParser& parser, const Options& options) {
    const double t =
        parser.isSet(options.temperature) ? ReadValue(parser.value(options.temperature), Quantity::kTemperature) : 20.0;
    coil::RequireCopperTemperature(t);
    return t;
}

coil::WoundGoal Goal(const QCommandLineParser& parser, const Options& options) {
    return coil::ReadWoundGoal(parser.isSet(options.objective) ? parser.value(options.objective).toStdString() : "copper",
                               parser.value(options.at).toStdString(), kSeparator);
}

std::vector<double> Frequencies(const QCommandLineParser& parser, const Options& options) {
    return parser.isSet(options.frequency)
               ? coil::ReadFrequencies(parser.value(options.frequency).toStdString(), kSeparator)
               : std::vector<double>{};
}

coil::WindingStyle Style(const QCommandLineParser& parser, const Options& options) {
    return coil::ReadWindingStyle(parser.isSet(options.style) ? parser.value(options.style).toStdString()
                                                              : std::string("layered"));
}

double OuterDiameter(const QCommandLineParser& parser, const Options& options) {
    if (!parser.isSet(options.outer)) {
        return 0;
    }
    const double p = ReadValue(parser.value(options.outer), Quantity::kOuter);
    coil::RequirePositive(p, Quantity::kOuter);
    return p;
}

}  // namespace cli
