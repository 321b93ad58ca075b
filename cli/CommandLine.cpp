// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <string>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/text/SearchRecord.h"
#include "coil/wire/Copper.h"

namespace cli {
namespace {

constexpr std::size_t kMaxWireSizes = 10000;

using coil::Quantity;

// The wire sizes of a --d range, by repeated addition as the search's axes.
std::vector<double> WireSizes(const coil::TypedRange& range) {
    coil::RequireAxis(range.min, range.max, range.step, Quantity::kd, kSeparator);
    std::vector<double> sizes;
    for (double d = range.min; d <= range.max; d += range.step) {
        if (sizes.size() == kMaxWireSizes) {
            throw coil::Error("Wire diameter d: more than " + std::to_string(kMaxWireSizes) + " sizes");
        }
        sizes.push_back(d);
    }
    return sizes;
}

// Whether a --d text names wires (awg18, 1.0g2, lists of names or sizes,
// table ranges) rather than a number or a numeric range min:max:step. One
// comma between digits alone ("0,8") is a decimal comma typed by habit: the
// number reader refuses it with its own message; beside a point or another
// comma ("0.8,1.0") it separates a list.
bool NamesWires(const QString& text) {
    const QString lower = text.toLower();
    const qsizetype commas = lower.count(QLatin1Char(','));
    return lower.contains(QLatin1Char('g')) || lower.count(QLatin1Char(':')) == 1 ||
           (commas > 0 && (commas > 1 || lower.contains(QLatin1Char('.'))));
}

}  // namespace

double ReadValue(const QString& text, coil::Quantity quantity) {
    return coil::ReadQuantity(text.toStdString(), quantity, kSeparator);
}

coil::NamedWire BareWire(double d) { return {coil::ShortestText(d), d, d}; }

coil::NamedWire WireOf(const QString& text) {
    return NamesWires(text) ? coil::ReadWire(text.toStdString()) : BareWire(ReadValue(text, Quantity::kd));
}

std::vector<coil::NamedWire> WiresOf(const QString& text) {
    if (NamesWires(text)) {
        return coil::ReadWireList(text.toStdString());
    }
    std::vector<coil::NamedWire> wires;
    if (text.contains(QLatin1Char(':'))) {
        for (const double d : WireSizes(coil::ReadQuantityRange(text.toStdString(), Quantity::kd, kSeparator))) {
            wires.push_back(BareWire(d));
        }
    } else {
        wires.push_back(WireOf(text));
    }
    return wires;
}

double OuterOf(const coil::NamedWire& wire, double outerOption) {
    if (wire.p != wire.d) {
        if (outerOption != 0) {
            throw coil::Error("'" + wire.name + "' gives its own outer diameter: leave out --outer-diameter");
        }
        return wire.p;
    }
    return outerOption;
}

double Temperature(const QCommandLineParser& parser, const Options& options) {
    const double t =
        parser.isSet(options.temperature) ? ReadValue(parser.value(options.temperature), Quantity::kTemperature) : 20.0;
    coil::RequireCopperTemperature(t);
    return t;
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
