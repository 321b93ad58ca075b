// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace coil {

// The natural logarithm of a finite x > 0 in double precision, computed
// from +, −, × and ÷ alone in a fixed order, so that every processor and
// every C library gives the same bits (the C libraries' log functions round
// differently from one another). Within about one unit in the last place.
// x ≤ 0, infinity and NaN give NaN: callers check their arguments first.
double PortableLog(double x);

}  // namespace coil
