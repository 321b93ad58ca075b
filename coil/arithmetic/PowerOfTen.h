// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "coil/arithmetic/Extended.h"

namespace coil {

// 10^k rounded once to the nearest extended value (ties to even), for k >= 0:
// exact up to 10^27, infinity from 10^4933 on. The number reader scales
// its digits by it. It is computed from the exact integer 5^k, since a
// pow() built on logarithms is off by one unit in the last place for
// hundreds of these powers.
Extended PowerOfTen(int k);

}  // namespace coil
