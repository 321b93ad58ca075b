// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HelvaneCli.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <string>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "coil/arithmetic/Error.h"

namespace cli {
namespace {

const char* const kDescription =
    "Inductance and optimal multi-layer air-core coils, as the Helvane window computes them.\n"
    "\n"
    "Commands:\n"
    "  inductance N D0 d a   L (mH) and wire length O (m) of a coil: N turns, inner\n"
    "                        diameter D0, wire diameter d, winding length a (mm);\n"
    "                        then the inductance of its whole turns, layered and\n"
    "                        orthocyclic, and how far the formula is from them.\n"
    "  optimal               The coil that exceeds --L with the least wire (or the least\n"
    "                        wire of at least --length m) over the ranges given, within\n"
    "                        --max-outer-diameter and --max-resistance if given; then\n"
    "                        the whole turns to wind on its former for --L, layered\n"
    "                        and orthocyclic, and its copper at --temperature; then\n"
    "                        the coil to wind: the same search by the inductance of\n"
    "                        the whole turns (--style), within the same limits, made\n"
    "                        also where the formula's coil misses one.\n"
    "  trim                  After winding: the turns to take off or add for --L, from\n"
    "                        the coil as wound (--N --D0 --a --d numbers, --style) and\n"
    "                        the inductance it measures (--measured).\n"
    "\n"
    "The turn-by-turn check sums every turn as a ring of round wire (Maxwell's mutual\n"
    "inductance between each pair): the closed formula reads 2-8 % low on common\n"
    "coils. It takes 1 to 100000 turns, up to about 40000000 turns times layers, and\n"
    "sizes from 0.000001 mm (wire) to 1000000 mm; every command refuses what it\n"
    "cannot compute in full before it prints anything. Two parts of optimal end\n"
    "after printing, with exit status 2: a sweep of wires (--d list or range)\n"
    "prints each wire's row as it ends, and stops at a part the model cannot\n"
    "compute; and where the search by whole turns would take more than about ten\n"
    "seconds (3000000000 steps for the whole run), the formula's answer is\n"
    "printed with the reason the coil to wind is missing. A run that lasts more\n"
    "than a second shows its progress and the time left on standard error.\n"
    "\n"
    "Numbers use \".\" as the decimal separator. Ranges run by repeated addition of\n"
    "the step, as in the window: 0.5:1.5:0.1 ends at 1.4, since ten additions of 0.1\n"
    "overshoot 1.5. What no coil can have (N, d or a not above 0, D0 below 0, L not\n"
    "above 0, a first value above the last, a step not above 0) is refused before\n"
    "anything is computed, naming the quantity; so is a grid too large to search\n"
    "(more than 1000000000 steps, or 100000000 formers), naming its axis or its\n"
    "pairs, and a sweep of more than 200 wires. An option given twice is refused.\n"
    "\n"
    "A value may carry its unit: mm, cm, m or um for sizes (mm if none); mm, cm, m\n"
    "or km for --length (m); nH, uH, mH or H for inductances (mH); mOhm or Ohm for\n"
    "--max-resistance (Ohm); C for --temperature. So --L 404uH is --L 0.404, and\n"
    "--D0 5mm:30cm:1mm is --D0 5:300:1.\n"
    "\n"
    "Exit status: 0 all that was asked for, 1 no coil found, neither the formula's\n"
    "nor one to wind (the output says why), 2 bad input, a part that could not be\n"
    "computed, or output that could not be written.\n"
    "\n"
    "Examples:\n"
    "  helvane-cli inductance 40 20 0.8 18\n"
    "  helvane-cli inductance --outer-diameter 0.87 40 20 0.8 18\n"
    "  helvane-cli optimal --L 404uH --length 15m\n"
    "  helvane-cli optimal --N 10:1000:1 --D0 5:300:1 --a 5:300:1 --d 0.8 --L 0.404\n"
    "  helvane-cli optimal --d 0.5:1.5:0.1 --format csv\n"
    "  helvane-cli optimal --N 10:3000:1 --d 1.6g2:2.24g2 --L 3 --max-resistance 0.35\n"
    "  helvane-cli trim --N 120 --D0 24 --a 9 --d 0.8 --measured 0.43 --L 0.404";

const char* const kLicence =
    "Copyright (C) 2026 The Helvane developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";

// The parser lists one-letter options with one dash (-N); they are spelled
// --N like every other option, as the examples and the manual page do (both
// spellings are read). The description column keeps its place.
QString HelpWithLongOptions(QString help, const QStringList& letters) {
    for (const QString& letter : letters) {
        const QString shortForm = "\n  -" + letter + " <";
        const qsizetype at = help.indexOf(shortForm);
        if (at < 0) {
            continue;
        }
        const qsizetype padding = help.indexOf(QLatin1String("  "), at + shortForm.size());
        if (padding >= 0) {
            help.remove(padding, 1);
        }
        help.insert(at + 3, QLatin1Char('-'));
    }
    return help;
}

// A negative number is never an option: as the value of an option it is
// joined to it (--d=-0.8, also after a "--" between them), and among the
// numbers of a command it is moved behind a "--" with the others, in
// their order ("-inf" and "-nan" too). So "--D0 -5" and "inductance 40 -5
// 0.8 18" reach the checks that say what is wrong with them, not "Unknown
// option '5'". A value option with no value after it raises "--L needs a
// value".
QStringList WithNegativeNumbers(const QStringList& arguments, const QStringList& valueOptions) {
    const auto negativeNumber = [](const QString& a) {
        const QString rest = a.mid(1).toLower();
        return a.size() > 1 && a[0] == QLatin1Char('-') &&
               (a[1].isDigit() || a[1] == QLatin1Char('.') || rest.startsWith(QLatin1String("inf")) ||
                rest.startsWith(QLatin1String("nan")));
    };
    QStringList options{arguments.value(0)};
    QStringList numbers;
    bool onlyNumbers = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (onlyNumbers || negativeNumber(a) || !a.startsWith(QLatin1Char('-'))) {
            numbers.append(a);
            continue;
        }
        if (a == QLatin1String("--")) {
            onlyNumbers = true;
            continue;
        }
        const QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        if (!name.contains(QLatin1Char('=')) && valueOptions.contains(name)) {
            qsizetype value = i + 1;
            if (value < arguments.size() && arguments[value] == QLatin1String("--") && value + 1 < arguments.size()) {
                ++value;
            }
            // No value, or an option where it belongs.
            if (value >= arguments.size() || arguments[value] == QLatin1String("--") ||
                (arguments[value].startsWith(QLatin1Char('-')) && !negativeNumber(arguments[value]))) {
                throw coil::Error("--" + name.toStdString() + " needs a value");
            }
            options.append(a + QLatin1Char('=') + arguments[value]);
            i = value;
            continue;
        }
        options.append(a);
    }
    if (!numbers.isEmpty()) {
        options.append(QStringLiteral("--"));
        options.append(numbers);
    }
    return options;
}

// Runs the command line; the exit status before the output is checked.
int RunCommand(const QStringList& arguments, std::FILE* out, std::FILE* err, bool errIsTerminal) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const Options options;
    const QList<QCommandLineOption> valueOptions{options.N,       options.D0,     options.a,
                                                 options.d,       options.L,      options.length,
                                                 options.outer,   options.maxOuter, options.maxResistance,
                                                 options.maxWeight, options.objective, options.at,
                                                 options.temperature, options.measured, options.style,
                                                 options.frequency, options.format};
    parser.addOptions(valueOptions);
    QStringList valueNames;
    for (const QCommandLineOption& option : valueOptions) {
        valueNames.append(option.names());
    }
    parser.addPositionalArgument("command", "inductance, optimal or trim");
    parser.addPositionalArgument("numbers", "N D0 d a, for inductance", "[numbers...]");

    const auto fail = [&](const std::string& message) {
        PrintLine(err, coil::WithClosingPeriod(message));
        return kFailed;
    };
    QStringList joined;
    try {
        joined = WithNegativeNumbers(arguments, valueNames);
    } catch (const coil::Error& e) {
        return fail(std::string(e.what()) + " (see helvane-cli --help)");
    }
    if (!parser.parse(joined)) {
        return fail(parser.errorText().toStdString() + " (see helvane-cli --help)");
    }
    // An option given twice is refused, never silently taken at its last value.
    for (const QCommandLineOption& option : valueOptions) {
        if (parser.values(option).size() > 1) {
            return fail("--" + option.names().front().toStdString() + " given twice");
        }
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        const QString text = HelpWithLongOptions(parser.helpText(), {"N", "a", "d", "L"});
        std::fputs(text.toUtf8().constData(), out);
        return kFound;
    }
    if (parser.isSet(version)) {
        PrintLine(out, "helvane-cli " + QCoreApplication::applicationVersion().toStdString() + "\n" + kLicence);
        return kFound;
    }
    try {
        const QString formatName = parser.value(options.format);
        const Format format = formatName == "csv"    ? Format::Csv
                              : formatName == "json" ? Format::Json
                              : formatName == "text" ? Format::Text
                                                     : throw coil::Error("'" + formatName.toStdString() +
                                                                         "' is not a format: text, csv or json");
        QStringList positional = parser.positionalArguments();
        const QString command = positional.isEmpty() ? QString() : positional.takeFirst();
        if (command == "inductance") {
            for (const QCommandLineOption* option :
                 {&options.N, &options.D0, &options.a, &options.d, &options.L, &options.length, &options.maxOuter,
                  &options.maxResistance, &options.maxWeight, &options.objective, &options.at, &options.temperature,
                  &options.measured, &options.style}) {
                // The copper's temperature and the winding style shape the
                // resistance at a frequency.
                const bool forFrequency = option == &options.temperature || option == &options.style;
                if (parser.isSet(*option) && !(forFrequency && parser.isSet(options.frequency))) {
                    throw coil::Error("--" + option->names().front().toStdString() + " belongs to optimal or trim" +
                                      (forFrequency ? ", or to inductance with --frequency" : ""));
                }
            }
            return Inductance(positional, parser, options, format, out);
        }
        // An option the command would not read is refused, never ignored.
        const auto refuse = [&](std::initializer_list<const QCommandLineOption*> unused, const char* belongs) {
            for (const QCommandLineOption* option : unused) {
                if (parser.isSet(*option)) {
                    throw coil::Error("--" + option->names().front().toStdString() + " belongs to " + belongs);
                }
            }
        };
        if (command == "optimal") {
            if (!positional.isEmpty()) {
                throw coil::Error("optimal takes no numbers but its options (see helvane-cli --help)");
            }
            refuse({&options.measured}, "trim");
            return Optimal(parser, options, format, out, err, errIsTerminal);
        }
        if (command == "trim") {
            if (!positional.isEmpty()) {
                throw coil::Error("trim takes no numbers but its options (see helvane-cli --help)");
            }
            refuse({&options.length, &options.maxOuter, &options.maxResistance, &options.maxWeight, &options.objective,
                    &options.at},
                   "optimal");
            refuse({&options.frequency}, "inductance or optimal");
            return Trim(parser, options, format, out);
        }
        throw coil::Error(command.isEmpty() ? std::string("no command (see helvane-cli --help)")
                                            : "'" + command.toStdString() +
                                                  "' is not a command: inductance, optimal or trim");
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

}  // namespace

int Run(const QStringList& arguments, std::FILE* out, std::FILE* err, bool errIsTerminal) {
    const int status = RunCommand(arguments, out, err, errIsTerminal);
    // A result that did not reach its file is no result: a full disk or a
    // closed pipe fails the run.
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        const int error = errno;
        const std::string why = error != 0 ? std::string(": ") + std::strerror(error) : std::string();
        std::fputs(("the output could not be written" + why + ".\n").c_str(), err);
        return kFailed;
    }
    return status;
}

}  // namespace cli
