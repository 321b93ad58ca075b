// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A wire as it is wound: its copper and, for enamelled wire, its overall
// diameter, which sets how far apart its turns lie.

namespace coil {

struct WoundWire {
    double d = 0.8;  // copper diameter, mm
    double p = 0;    // outer diameter, mm; 0: the same as d
    double Outer() const { return p != 0 ? p : d; }
    // No enamel: neighbouring turns touch, so they are wound apart.
    bool Bare() const { return Outer() == d; }
};

// Raises coil::Error when an outer diameter is given (p ≠ 0) that is not a
// number at least d: the one check every caller makes before a formula
// sees p.
void RequireOuterAtLeastCopper(const WoundWire& wire);

}  // namespace coil
