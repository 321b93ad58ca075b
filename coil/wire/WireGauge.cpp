// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/wire/WireGauge.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <tuple>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"

namespace coil {
namespace {

// AWG n has the diameter 0.005 in × 92^((36 − n)/39) (ASTM B258, the
// defining formula: 0000 is 0.46 in, 36 is 0.005 in), here in mm, each the
// double nearest the exact value (computed with mpmath at 50 digits), so
// that every processor reads the same sizes. Index 0 is 0000 (n = −3).
constexpr std::array<double, 44> kAwg = {
    11.684,             10.404902483053984,  9.265833249046814,   8.251462802171464,   7.3481398321757485,
    6.543707496202785,  5.827339813045133,   5.189395968020596,   4.621290567717206,   4.115378098506908,
    3.6648500338805645, 3.263643205883633,   2.906358207523184,   2.588186728012864,   2.3048468429397824,
    2.0525253884939474, 1.8278266442375914,  1.6277266337915053,  1.4495324284209463,  1.2908459058322814,
    1.1495314764493647, 1.023687342832652,   0.9116199054527899,  0.8118209703737738,  0.7229474521086421,
    0.6438032984904795, 0.5733233943051982,  0.5105592270625724,  0.45466612199670337, 0.4048918745056509,
    0.36056662704657905, 0.3210938542505435, 0.28594233493536925, 0.2546390029766585,  0.22676258082456563,
    0.20193790998675565, 0.17983090217767253, 0.16014404318711942, 0.14261238895959974, 0.127,
    0.11309676612015201, 0.10071557879398711, 0.08968981306708111, 0.07987108513234509};

// SWG: the Imperial Standard Wire Gauge (Order in Council of 23 August
// 1883; BS 3737:1964), in inches, from 7/0 (index 0) to 50; 1 in = 25.4 mm.
constexpr std::array<double, 57> kSwgInches = {
    0.500,  0.464,  0.432,  0.400,  0.372,  0.348,  0.324,  0.300,  0.276,  0.252,  0.232,  0.212,
    0.192,  0.176,  0.160,  0.144,  0.128,  0.116,  0.104,  0.092,  0.080,  0.072,  0.064,  0.056,
    0.048,  0.040,  0.036,  0.032,  0.028,  0.024,  0.022,  0.020,  0.018,  0.0164, 0.0148, 0.0136,
    0.0124, 0.0116, 0.0108, 0.0100, 0.0092, 0.0084, 0.0076, 0.0068, 0.0060, 0.0052, 0.0048, 0.0044,
    0.0040, 0.0036, 0.0032, 0.0028, 0.0024, 0.0020, 0.0016, 0.0012, 0.0010};

// IEC 60317-0-1, Table 1: maximum overall diameter of enamelled round
// copper wire by nominal conductor diameter (mm), grades 1, 2 and 3 (0 where
// the standard gives no grade 3). As listed in manufacturers' size tables
// that reproduce it:
// - 0.050 to 0.100 mm: LP Industry, "Technical values of magnet round wire",
//   IEC 60317 size table, with the grade 3 sizes up to 0.071 mm that the 2008
//   edition added; grades 1 and 2 agree with the next source;
// - 0.100 to 0.160 mm: Rajeshwari Electronics, quality chart "Diameters and
//   increase in diameters of enamelled round winding wires" (IS 13730-0-1,
//   India's adoption of IEC 60317-0-1);
// - 0.200 to 1.320 mm: HEERMANN GmbH, DIN EN 60317-0-1 sheet (09/2014);
// - 1.400 mm and above: SH-wire's IEC 60317-0-1 size table.
// The 1.000 mm row (1.062, 1.094, 1.124) is also the one Helvane's users
// quote. No source at hand gives the 0.180 mm row or sizes above 2.8 mm, and
// none is made up: those are refused by name.
struct IecRow {
    double d;
    std::array<double, 3> p;
};
constexpr std::array<IecRow, 35> kIec = {{
    {0.050, {0.060, 0.066, 0.072}}, {0.056, {0.067, 0.074, 0.081}}, {0.063, {0.076, 0.083, 0.090}},
    {0.071, {0.084, 0.091, 0.098}}, {0.080, {0.094, 0.101, 0.108}}, {0.090, {0.105, 0.113, 0.120}},
    {0.100, {0.117, 0.125, 0.132}}, {0.112, {0.130, 0.139, 0.147}}, {0.125, {0.144, 0.154, 0.163}},
    {0.140, {0.160, 0.171, 0.181}}, {0.160, {0.182, 0.194, 0.205}},
    {0.200, {0.226, 0.239, 0.252}}, {0.250, {0.281, 0.297, 0.312}}, {0.315, {0.349, 0.367, 0.384}},
    {0.400, {0.439, 0.459, 0.478}}, {0.500, {0.544, 0.566, 0.587}}, {0.630, {0.679, 0.704, 0.728}},
    {0.710, {0.762, 0.789, 0.814}}, {0.800, {0.855, 0.884, 0.911}}, {0.900, {0.959, 0.989, 1.018}},
    {1.000, {1.062, 1.094, 1.124}}, {1.120, {1.184, 1.217, 1.248}}, {1.250, {1.316, 1.349, 1.381}},
    {1.320, {1.388, 1.422, 1.455}}, {1.400, {1.468, 1.502, 0}},     {1.500, {1.570, 1.606, 0}},
    {1.600, {1.670, 1.706, 0}},     {1.700, {1.772, 1.809, 0}},     {1.800, {1.872, 1.909, 0}},
    {1.900, {1.974, 2.012, 0}},     {2.000, {2.074, 2.112, 0}},     {2.120, {2.196, 2.235, 0}},
    {2.240, {2.316, 2.355, 0}},     {2.500, {2.578, 2.618, 0}},     {2.800, {2.880, 2.922, 0}},
}};

constexpr double kMmPerInch = 25.4;

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

[[noreturn]] void Refuse(const std::string& text) {
    throw Error("'" + text +
                "' is not a wire: give a diameter in mm (1.0), an IEC 60317 grade (1.0g2), awg0000 to awg40 or "
                "swg0000000 to swg50");
}

// "0000" → −3, "18" → 18; nothing for what is not a gauge number.
std::optional<int> GaugeNumber(const std::string& digits) {
    if (digits.empty() || digits.find_first_not_of('0') == std::string::npos) {
        return digits.empty() ? std::nullopt : std::optional<int>(1 - static_cast<int>(digits.size()));
    }
    if (digits.size() > 2 || digits.front() == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(digits);
}

NamedWire Bare(const std::string& name, double d) { return {name, d, d}; }

NamedWire AwgWire(int gauge) {
    const std::string number = gauge > 0 ? std::to_string(gauge) : std::string(static_cast<std::size_t>(1 - gauge), '0');
    return Bare("awg" + number, kAwg[static_cast<std::size_t>(gauge + 3)]);
}

NamedWire SwgWire(int gauge) {
    const std::string number = gauge > 0 ? std::to_string(gauge) : std::string(static_cast<std::size_t>(1 - gauge), '0');
    return Bare("swg" + number, kSwgInches[static_cast<std::size_t>(gauge + 6)] * kMmPerInch);
}

// Writes an IEC nominal size as the tables name it: 1.0, 0.5, 0.315, 1.12.
std::string SizeName(double d) {
    std::string text = FormatFixed(d, {0, 3}, U'.');
    while (text.back() == '0' && text[text.size() - 2] != '.') {
        text.pop_back();
    }
    return text;
}

NamedWire IecWire(const IecRow& row, int grade) {
    return {SizeName(row.d) + "g" + std::to_string(grade), row.d, row.p[static_cast<std::size_t>(grade - 1)]};
}

}  // namespace

NamedWire ReadWire(std::string_view typed) {
    const std::string text = Trimmed(typed);
    const std::string name = Lower(text);
    for (const auto& [prefix, lowest, highest] :
         {std::tuple{std::string("awg"), -3, 40}, std::tuple{std::string("swg"), -6, 50}}) {
        if (name.rfind(prefix, 0) == 0) {
            const std::optional<int> gauge = GaugeNumber(name.substr(3));
            if (!gauge || *gauge < lowest || *gauge > highest) {
                Refuse(text);
            }
            return prefix == "awg" ? AwgWire(*gauge) : SwgWire(*gauge);
        }
    }
    const std::size_t g = name.find('g');
    if (g == std::string::npos) {
        if (name.find_first_not_of("0123456789.") != std::string::npos || name.empty()) {
            Refuse(text);
        }
        const double d = ReadNumber(name, U'.');
        if (!(d > 0) || !std::isfinite(d)) {
            throw Error("'" + text + "' is not a wire: its diameter must be greater than 0 mm");
        }
        return Bare(text, d);
    }
    const std::string size = name.substr(0, g);
    const std::string grade = name.substr(g + 1);
    if (size.empty() || size.find_first_not_of("0123456789.") != std::string::npos ||
        (grade != "1" && grade != "2" && grade != "3")) {
        Refuse(text);
    }
    const double d = ReadNumber(size, U'.');
    const int level = grade[0] - '0';
    for (const IecRow& row : kIec) {
        if (row.d == d) {
            if (row.p[static_cast<std::size_t>(level - 1)] == 0) {
                break;
            }
            return IecWire(row, level);
        }
    }
    // The sizes nearest the one asked for, that the table holds in this grade.
    std::string below, above;
    for (const IecRow& row : kIec) {
        if (row.p[static_cast<std::size_t>(level - 1)] == 0) {
            continue;
        }
        if (row.d < d) {
            below = SizeName(row.d);
        } else if (row.d > d && above.empty()) {
            above = SizeName(row.d);
        }
    }
    const std::string nearest = below.empty()   ? "its thinnest is " + above
                                : above.empty() ? "its thickest is " + below
                                                : "the nearest it holds are " + below + " and " + above;
    throw Error("'" + text + "': the IEC 60317 table here has no grade " + grade + " for " + size + " mm copper; " +
                nearest + " mm");
}

std::vector<NamedWire> AwgTable() {
    std::vector<NamedWire> table;
    for (int gauge = 40; gauge >= -3; --gauge) {
        table.push_back(AwgWire(gauge));
    }
    return table;
}

std::vector<NamedWire> SwgTable() {
    std::vector<NamedWire> table;
    for (int gauge = 50; gauge >= -6; --gauge) {
        table.push_back(SwgWire(gauge));
    }
    return table;
}

std::vector<NamedWire> IecTable(int grade) {
    std::vector<NamedWire> table;
    for (const IecRow& row : kIec) {
        if (row.p[static_cast<std::size_t>(grade - 1)] != 0) {
            table.push_back(IecWire(row, grade));
        }
    }
    return table;
}

std::vector<NamedWire> ReadWireList(std::string_view typed) {
    const std::string text = Trimmed(typed);
    std::vector<NamedWire> wires;
    if (const std::size_t colon = text.find(':'); colon != std::string::npos) {
        const NamedWire first = ReadWire(std::string_view(text).substr(0, colon));
        const NamedWire last = ReadWire(std::string_view(text).substr(colon + 1));
        const std::string kind = Lower(first.name).substr(0, 3);
        std::vector<NamedWire> table;
        if (kind == "awg" && Lower(last.name).rfind("awg", 0) == 0) {
            table = AwgTable();
        } else if (kind == "swg" && Lower(last.name).rfind("swg", 0) == 0) {
            table = SwgTable();
        } else if (first.p != first.d && last.p != last.d && first.name.back() == last.name.back()) {
            table = IecTable(first.name.back() - '0');
        } else {
            throw Error("'" + text + "' is not a range of wires: both ends must be of one table (awg, swg or one "
                        "IEC 60317 grade)");
        }
        const double low = std::min(first.d, last.d), high = std::max(first.d, last.d);
        for (const NamedWire& wire : table) {
            if (wire.d >= low && wire.d <= high) {
                wires.push_back(wire);
            }
        }
        return wires;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        wires.push_back(ReadWire(std::string_view(text).substr(start, comma - start)));
        if (comma == std::string::npos) {
            return wires;
        }
        start = comma + 1;
    }
}

}  // namespace coil
