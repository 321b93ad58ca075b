// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds the core what a hostile user could: any text to the number reader,
// any finite double and format to the number writer, any finite values to
// the formulas. A failed property aborts, which libFuzzer reports.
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
#include <string>
#include <string_view>

#include "coil/CoilFormulas.h"
#include "coil/Error.h"
#include "coil/NumberText.h"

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
        case 0:
            Reader(std::string_view(reinterpret_cast<const char*>(data), size), separator);
            break;
        case 1: {
            const double value = ReadDouble(data, size);
            const int width = size > 0 ? data[0] % 40 : 0;
            const int decimals = size > 1 ? data[1] % 21 : 0;
            Writer(value, width, decimals, separator);
            break;
        }
        default: {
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
