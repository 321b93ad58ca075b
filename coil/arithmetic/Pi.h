// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace coil {

// π rounded to the nearest double, for the models that compute in double
// precision (the closed formulas carry their own extended π).
inline constexpr double kPi = 0x1.921fb54442d18p+1;

}  // namespace coil
