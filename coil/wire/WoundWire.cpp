// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/wire/WoundWire.h"

#include <cmath>

#include "coil/arithmetic/Error.h"

namespace coil {

void RequireOuterAtLeastCopper(const WoundWire& wire) {
    if (wire.p != 0 && (!(wire.p >= wire.d) || !std::isfinite(wire.p))) {
        throw Error("the outer diameter must be at least d (the copper diameter)");
    }
}

}  // namespace coil
