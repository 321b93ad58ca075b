// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/arithmetic/PortableLog.h"

#include <cmath>
#include <limits>

namespace coil {
namespace {

// ln 2 split so that e × kLn2High is exact for every binary exponent e of a
// double (its low 11 bits are zero): the error stays in kLn2Low's term.
constexpr double kLn2High = 0x1.62e42fefa3800p-1;
constexpr double kLn2Low = 0x1.ef35793c76730p-45;

}  // namespace

double PortableLog(double x) {
    if (!(x > 0) || !std::isfinite(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // x = m × 2^e with m in [√½, √2); frexp is exact everywhere.
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < 0x1.6a09e667f3bcdp-1) {
        m *= 2;
        --e;
    }
    // ln m = 2 atanh(s) = 2 (s + s³/3 + s⁵/5 + …) with s = (m − 1)/(m + 1),
    // |s| ≤ 0.1716; eleven terms past s reach below 2^-60 of the sum.
    const double s = (m - 1) / (m + 1);
    const double s2 = s * s;
    double series = 1.0 / 25;
    for (int k = 11; k >= 1; --k) {
        series = 1.0 / (2 * k + 1) + s2 * series;
    }
    const double lnM = 2 * s + 2 * s * (s2 * series);
    const double ed = e;
    return ed * kLn2High + (ed * kLn2Low + lnM);
}

}  // namespace coil
