// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// helvane-cli's options and how their values are read: numbers with "."
// whatever the locale, wire names, and the values several commands share.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <vector>

#include "coil/text/InputCheck.h"
#include "coil/winding/WoundSearch.h"
#include "coil/wire/WireGauge.h"

namespace cli {

inline constexpr char32_t kSeparator = U'.';  // the same in every locale, for scripts

struct Options {
    QCommandLineOption N{"N", "Turns: first, last and step (default 10:1000:1).", "min:max:step"};
    QCommandLineOption D0{"D0", "Inner diameter in mm: first, last and step (default 5:300:1).", "min:max:step"};
    QCommandLineOption a{"a", "Winding length in mm: first, last and step (default 5:300:1).", "min:max:step"};
    QCommandLineOption d{"d",
                         "Wire (default 0.8): a diameter in mm, awg0000 to awg40, swg0000000 to swg50, or IEC "
                         "60317 enamelled wire as 1.0g2 (copper 1.0 mm, grade 1 to 3); several as a range "
                         "min:max:step, a range of one table's sizes (0.5g1:1.5g1, awg24:awg18) or a list "
                         "(awg18,1.0g2): one search per wire, shown as a table.",
                         "wire|min:max:step"};
    QCommandLineOption L{"L", "Inductance in mH that the coil must exceed (optimal: default 0.404; trim: needed).",
                         "mH"};
    QCommandLineOption length{"length", "Wire length in m that the coil's wire must reach (default: none).", "m"};
    QCommandLineOption outer{"outer-diameter",
                             "Outer diameter of enamelled wire in mm (default: d, bare wire). The winding's "
                             "depth, and with it L and O, is reckoned with it; weight and resistance with d.",
                             "mm"};
    QCommandLineOption maxOuter{"max-outer-diameter",
                                "Keep only coils whose outer diameter D0 + 2r is at most this (optimal).", "mm"};
    QCommandLineOption maxResistance{"max-resistance",
                                     "Keep only coils whose copper has at most this resistance at --temperature "
                                     "(optimal).",
                                     "Ohm"};
    QCommandLineOption maxWeight{"max-weight", "Keep only coils whose copper weighs at most this (optimal).", "g"};
    QCommandLineOption objective{"objective",
                                 "What the coil to wind has least of: copper (default), loss, its resistance "
                                 "at --at with the skin and proximity effects, or q for the highest Q at --at, "
                                 "with L there and the winding's self-capacitance (optimal).",
                                 "copper|loss|q"};
    QCommandLineOption at{"at",
                          "The frequency (Hz, kHz, MHz, GHz) the loss or Q is weighed at; with --objective copper, the "
                          "coil to wind's resistance and Q there (optimal).",
                          "f"};
    QCommandLineOption temperature{"temperature",
                                   "Copper temperature for the resistance by IEC 60028 (default 20).", "degC"};
    QCommandLineOption measured{"measured", "The inductance the wound coil measures (trim).", "mH"};
    QCommandLineOption style{"style",
                             "How the coil is wound: layered or orthocyclic (optimal's coil to wind, and trim; "
                             "default layered).",
                             "style"};
    QCommandLineOption frequency{"frequency",
                                 "Frequencies with their unit (Hz, kHz, MHz, GHz), separated by commas: the "
                                 "resistance with the skin and proximity effects and Q at each, and the "
                                 "self-capacitance and self-resonance (inductance, with --style and "
                                 "--temperature; optimal's coil to wind).",
                                 "f[,f...]"};
    QCommandLineOption format{"format", "Output: text (as the window shows it), csv or json (full precision).",
                              "text|csv|json", "text"};
};

// A number typed for a quantity; raises coil::Error naming it.
double ReadValue(const QString& text, coil::Quantity quantity);

// A bare wire of a typed diameter.
coil::NamedWire BareWire(double d);

// One wire: a name, or a diameter for the number reader.
coil::NamedWire WireOf(const QString& text);

// The wires of a --d text: a diameter, a numeric range (by repeated
// addition, as the search's axes), or wire names.
std::vector<coil::NamedWire> WiresOf(const QString& text);

// The outer diameter a wire is wound with: its name's, or --outer-diameter's
// (0: not given); not both.
inline double OuterOf(const coil::NamedWire& wire, double outerOption) {
    return coil::OuterOf(wire, outerOption, "leave out --outer-diameter");
}

// --temperature, checked (default 20 °C).
double Temperature(const QCommandLineParser& parser, const Options& options);

// --frequency's frequencies in Hz, checked; none where it is not given.
std::vector<double> Frequencies(const QCommandLineParser& parser, const Options& options);

// --objective and --at, checked: the loss objective needs --at.
coil::WoundGoal Goal(const QCommandLineParser& parser, const Options& options);

// --style, checked (default layered).
coil::WindingStyle Style(const QCommandLineParser& parser, const Options& options);

// --outer-diameter, checked (0: not given).
double OuterDiameter(const QCommandLineParser& parser, const Options& options);

}  // namespace cli
