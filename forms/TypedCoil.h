// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "coil/wire/WoundWire.h"

namespace forms {

// A coil as a page's fields give it, read and checked.
struct TypedCoil {
    double N = 0, D0 = 0;
    coil::WoundWire wire;
    double a = 0;
};

}  // namespace forms
