// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Wire as it is sold: by gauge (AWG, SWG) or by its metric copper diameter,
// bare or enamelled to an IEC 60317 grade. A wire name gives the copper
// diameter d and the outer diameter p the winding is sized by:
//   awg18, awg0000     American Wire Gauge 0000 to 40
//   swg20, swg0000000  Imperial Standard Wire Gauge 7/0 (seven zeros) to 50
//   1.0                bare copper of that diameter, mm (p = d)
//   1.0g2              IEC 60317 enamelled wire: nominal copper 1.0 mm,
//                      grade 1, 2 or 3, p its maximum overall diameter
// Gauge wire is taken bare: its tables give the copper alone.

#include <string>
#include <string_view>
#include <vector>

namespace coil {

struct NamedWire {
    std::string name;  // as typed, trimmed
    double d = 0;      // copper diameter, mm
    double p = 0;      // outer diameter, mm (d for bare wire)
};

// Raises coil::Error naming the text and what is expected, for a name that
// is none of the forms above, a gauge beyond its table, or a grade the
// IEC table does not give for that size.
NamedWire ReadWire(std::string_view text);

// A list of wires: names separated by commas ("awg18,awg20"), or a range of
// one table's sizes, both ends included ("0.5g1:1.5g1", "awg24:awg18",
// "swg30:swg20"), ordered by copper diameter. A numeric range
// "min:max:step" is not a wire list (the caller walks it).
std::vector<NamedWire> ReadWireList(std::string_view text);

// The tables, for tests and pickers: every size of each, thinnest first.
std::vector<NamedWire> AwgTable();
std::vector<NamedWire> SwgTable();
std::vector<NamedWire> IecTable(int grade);

}  // namespace coil
