// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds the core what a hostile user could: any text to the number reader
// (the window's, and the one of helvane-cli and the web page), any finite double and format to the number writer, any text to the wire
// names, any finite values to the formulas and to the turn-by-turn model. A failed property aborts,
// which libFuzzer reports.
//
// Short run (./test.sh does it):
//   cmake --preset fuzz && cmake --build --preset fuzz
//   build/fuzz/fuzz/coil_fuzz -runs=300000 -seed=1 <empty dir> fuzz/seeds
// Long run, by hand:
//   build/fuzz/fuzz/coil_fuzz -max_total_time=600 <corpus dir> fuzz/seeds

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/text/InputCheck.h"
#include "coil/text/TurnReport.h"
#include "coil/winding/TurnByTurn.h"
#include "coil/wire/WireGauge.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    std::abort();
}

bool IsArithmeticMessage(std::string_view m) {
    return m == "Floating point division by zero" || m == "Invalid floating point operation" ||
           m == "Floating point overflow";
}

// The reader returns a double or refuses with exactly one of its two messages.
void Reader(std::string_view text, char32_t separator) {
    try {
        coil::ReadNumber(text, separator);
    } catch (const coil::Error& e) {
        const std::string refused = "'" + std::string(text) + "' is not a valid floating point value";
        // what() ends at a NUL the text may hold, as the message shown does.
        if (std::strcmp(e.what(), refused.c_str()) != 0 && std::string_view(e.what()) != "Floating point overflow") {
            Fail("reader said: " + std::string(e.what()));
        }
    }
}

// The outer diameter's field: bare wire when blank, else a number above 0,
// or refused with the reader's messages or its own.
void OuterDiameterReader(std::string_view text, char32_t separator) {
    try {
        const double p = coil::ReadOuterDiameter(std::string(text), separator);
        if (!(p >= 0) || !std::isfinite(p)) {
            Fail("outer diameter read as " + std::to_string(p));
        }
    } catch (const coil::Error& e) {
        // The reader's refusal quotes the text, and what() ends at a NUL in it.
        const std::string_view m = e.what();
        if (!m.starts_with('\'') && m != "Floating point overflow" && m != "the outer diameter must be greater than 0 mm") {
            Fail("outer diameter reader said: " + std::string(m));
        }
    }
}

// helvane-cli's and the page's reader: the window's reader's value where
// that reads the text, else (with ",") the value with "."; else a refusal
// that names the quantity. A range is three such values or a refusal.
void QuantityReader(std::string_view text, char32_t separator) {
    const std::string name = coil::QuantityName(coil::Quantity::kD0);
    const auto refusedByName = [&](const coil::Error& e, const char* what) {
        if (!std::string_view(e.what()).starts_with(name)) {
            Fail(std::string(what) + " said: " + e.what());
        }
    };
    try {
        const double value = coil::ReadQuantity(text, coil::Quantity::kD0, separator);
        double windows = 0;
        if (!std::isfinite(value) ||
            (coil::TryReadNumber(text, separator, windows) == coil::NumberReading::kNumber && windows != value)) {
            Fail("quantity read as " + std::to_string(value));
        }
    } catch (const coil::Error& e) {
        refusedByName(e, "quantity reader");
    }
    // With a unit: the quantity's own unit changes nothing, a unit of
    // another quantity is no number, and any other gives a finite value
    // or a refusal naming the quantity.
    try {
        const std::string typed(text);
        const auto read = [&](const std::string& t, coil::Quantity q) { return coil::ReadQuantity(t, q, separator); };
        std::optional<double> plain;
        try {
            plain = read(typed, coil::Quantity::kL);
        } catch (const coil::Error&) {
        }
        if (plain && read(typed + " mH", coil::Quantity::kL) != *plain) {
            Fail("a value in mH read otherwise than without its unit");
        }
        if (plain && typed.find_first_not_of(" ") != std::string::npos && typed.back() >= '0' &&
            typed.back() <= '9') {
            try {
                read(typed + "mH", coil::Quantity::kD0);
                Fail("a size read with the unit of an inductance");
            } catch (const coil::Error& e) {
                refusedByName(e, "quantity reader");
            }
        }
        if (!std::isfinite(read(typed + "uH", coil::Quantity::kL))) {
            Fail("a value in uH read as no finite number");
        }
    } catch (const coil::Error& e) {
        if (!std::string_view(e.what()).starts_with(coil::QuantityName(coil::Quantity::kL))) {
            Fail(std::string("unit reader said: ") + e.what());
        }
    }
    try {
        const coil::TypedRange r = coil::ReadQuantityRange(text, coil::Quantity::kD0, separator);
        if (!std::isfinite(r.min) || !std::isfinite(r.max) || !std::isfinite(r.step)) {
            Fail("range read as " + std::to_string(r.min) + ":" + std::to_string(r.max) + ":" + std::to_string(r.step));
        }
    } catch (const coil::Error& e) {
        refusedByName(e, "range reader");
    }
}

// A wire name or list gives wires of copper above 0 and an outer diameter
// no smaller, or is refused with a message; nothing else escapes.
void WireNames(std::string_view text) {
    try {
        for (const coil::NamedWire& wire : coil::ReadWireList(text)) {
            if (!(wire.d > 0) || !std::isfinite(wire.d) || !(wire.p >= wire.d) || !std::isfinite(wire.p)) {
                Fail("wire '" + wire.name + "' has d " + std::to_string(wire.d) + ", p " + std::to_string(wire.p));
            }
        }
    } catch (const coil::Error&) {
        // refused, with a message
    }
    // The window's wire field: a finite diameter, a named wire no thinner
    // than its copper, or a refusal with a message.
    for (const char32_t separator : {U'.', U','}) {
        try {
            const coil::NamedWire wire = coil::ReadWireField(text, separator);
            if (!std::isfinite(wire.d) || !(wire.p >= wire.d) || wire.name.empty()) {
                Fail("wire field '" + std::string(text) + "' read as d " + std::to_string(wire.d) + ", p " +
                     std::to_string(wire.p));
            }
        } catch (const coil::Error&) {
            // refused, with a message
        }
        // A search's wire field: at most the sizes it allows, each finite
        // and no thinner than its copper, or a refusal.
        try {
            const std::vector<coil::NamedWire> wires = coil::ReadWireSweep(text, separator);
            if (wires.empty() || wires.size() > 10000) {
                Fail("wire sweep '" + std::string(text) + "' gave " + std::to_string(wires.size()) + " wires");
            }
            for (const coil::NamedWire& wire : wires) {
                if (!std::isfinite(wire.d) || !(wire.p >= wire.d) || wire.name.empty()) {
                    Fail("wire sweep '" + std::string(text) + "' gave d " + std::to_string(wire.d));
                }
            }
        } catch (const coil::Error&) {
            // refused, with a message
        }
    }
}

// Frequencies: each finite, above 0 and at most 10 GHz, or a refusal that
// names the frequency.
void FrequencyReader(std::string_view text, char32_t separator) {
    try {
        const std::vector<double> frequencies = coil::ReadFrequencies(text, separator);
        if (frequencies.empty()) {
            Fail("frequencies '" + std::string(text) + "' read as none");
        }
        for (const double f : frequencies) {
            if (!(f > 0 && f <= 1e10)) {
                Fail("frequencies '" + std::string(text) + "' gave " + std::to_string(f));
            }
        }
    } catch (const coil::Error& e) {
        if (!std::string_view(e.what()).starts_with(coil::QuantityName(coil::Quantity::kFrequency))) {
            Fail("frequencies '" + std::string(text) + "' refused without naming the frequency: " + e.what());
        }
    }
}

// The search's goal: the objective's name and one frequency, a frequency
// as ReadFrequencies reads it and only one, or a refusal that names the
// frequency or the objective.
void GoalReader(std::string_view text, char32_t separator) {
    for (const std::string_view objective :
         {std::string_view("copper"), std::string_view("loss"), std::string_view("q"), text}) {
        try {
            const coil::WoundGoal goal = coil::ReadWoundGoal(objective, text, separator);
            if (goal.objective != coil::WoundObjective::Copper && !(goal.at > 0 && goal.at <= 1e10)) {
                Fail("goal '" + std::string(text) + "' weighs the loss at " + std::to_string(goal.at));
            }
            if (goal.at != 0 && coil::ReadFrequencies(text, separator) != std::vector<double>{goal.at}) {
                Fail("goal '" + std::string(text) + "' read another frequency than ReadFrequencies");
            }
        } catch (const coil::Error& e) {
            const std::string_view message = e.what();
            if (!message.starts_with(coil::QuantityName(coil::Quantity::kWeighAt)) &&
                !message.starts_with("The objective is copper, loss or q")) {
                Fail("goal '" + std::string(text) + "' refused without naming what: " + e.what());
            }
        }
    }
}

// The model gives a finite, positive inductance and wire, or refuses the
// winding with a message of its own: never a NaN, an infinity or a crash.
// N is kept below 300 so that a run stays short; larger windings are the
// same code with longer loops.
void TurnModel(double N, double D0, double d, double p, double a) {
    N = std::fmod(std::fabs(N), 300);
    for (const coil::WindingStyle style : {coil::WindingStyle::Layered, coil::WindingStyle::Orthocyclic}) {
        try {
            const coil::TurnByTurnResult r = coil::TurnByTurnInductance(N, D0, coil::WoundWire{d, p}, a, style);
            if (!(r.L > 0) || !std::isfinite(r.L) || !(r.O > 0) || !std::isfinite(r.O)) {
                char message[200];
                std::snprintf(message, sizeof message, "turns of %.17g, %.17g, %.17g, %.17g, %.17g gave L %g, O %g", N,
                              D0, d, p, a, r.L, r.O);
                Fail(message);
            }
        } catch (const coil::Error& e) {
            const std::string_view m = e.what();
            if (m.find("must") == std::string_view::npos && m.find("too large") == std::string_view::npos) {
                Fail("the model said: " + std::string(m));
            }
        }
    }
}

// The writer's text reads back to the value within half a unit of the last
// shown digit (and the 18 significant digits the writer keeps).
void Writer(double value, int width, int decimals, char32_t separator) {
    const std::string text = coil::FormatFixed(value, {width, decimals}, separator);
    double back = 0;
    try {
        back = coil::ReadNumber(text, separator);
    } catch (const coil::Error& e) {
        Fail("'" + text + "' does not read back: " + e.what());
    }
    const bool scientific = text.find('E') != std::string::npos;
    const double shown = scientific ? 0 : 0.5 * std::pow(10.0, -decimals);
    const double slack = std::fabs(value) * 2e-16 + std::fabs(value) * 1e-17 * 10;
    if (!(std::fabs(back - value) <= shown * (1 + 1e-9) + slack)) {
        char message[200];
        std::snprintf(message, sizeof message, "%.17g written as '%s' reads back as %.17g", value, text.c_str(), back);
        Fail(message);
    }
}

// A formula returns a finite double or raises one of the three faults.
template <class Formula>
void Formula(const char* name, Formula formula) {
    try {
        const double result = formula();
        if (!std::isfinite(result)) {
            Fail(std::string(name) + " returned a value that is not finite");
        }
    } catch (const coil::Error& e) {
        if (!IsArithmeticMessage(e.what())) {
            Fail(std::string(name) + " raised: " + e.what());
        }
    }
}

double ReadDouble(const std::uint8_t*& data, std::size_t& size) {
    double v = 0;
    if (size >= sizeof v) {
        std::memcpy(&v, data, sizeof v);
        data += sizeof v;
        size -= sizeof v;
    }
    return std::isfinite(v) ? v : 1.0;  // typed numbers are always finite
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t mode = *data++;
    --size;
    const char32_t separator = (mode & 0x80) ? U',' : U'.';
    switch (mode % 3) {
        case 0: {
            const std::string_view text(reinterpret_cast<const char*>(data), size);
            Reader(text, separator);
            OuterDiameterReader(text, separator);
            QuantityReader(text, separator);
            WireNames(text);
            FrequencyReader(text, separator);
            GoalReader(text, separator);
            break;
        }
        case 1: {
            const double value = ReadDouble(data, size);
            const int width = size > 0 ? data[0] % 40 : 0;
            const int decimals = size > 1 ? data[1] % 21 : 0;
            Writer(value, width, decimals, separator);
            break;
        }
        default: {
            if ((mode & 0x40) != 0) {  // the turn-by-turn model
                const double N = ReadDouble(data, size), D0 = ReadDouble(data, size);
                const double d = ReadDouble(data, size), p = ReadDouble(data, size), a = ReadDouble(data, size);
                TurnModel(N, D0, d, p, a);
                break;
            }
            const double N = ReadDouble(data, size), D0 = ReadDouble(data, size);
            const double d = ReadDouble(data, size), a = ReadDouble(data, size);
            Formula("CalculateWindingDepth", [&] { return coil::CalculateWindingDepth(N, d, a); });
            Formula("CalculateInductance", [&] { return coil::CalculateInductance(N, D0, d, a); });
            Formula("CalculateWireLength", [&] { return coil::CalculateWireLength(N, D0, d, a); });
            Formula("CalculateWireWeight", [&] { return coil::CalculateWireWeight(N, d); });
            Formula("CalculateWireResistance", [&] { return coil::CalculateWireResistance(N, d); });
            break;
        }
    }
    return 0;
}
