// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/KelvinFunctions.h"

#include <cmath>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"

namespace coil {
namespace {

// Enough terms for any x up to the limit, and a bound for a NaN's loop.
constexpr int kMaxTerms = 400;

void RequireOrder(int n) {
    if (n < 0 || n > 2) {
        throw Error("Kelvin functions: order " + std::to_string(n) + " is not 0, 1 or 2");
    }
}

// H⁽²⁾_ν's asymptotic series without its exponential and square root:
// Σ a_k(ν) u^k, u = −i/w = (−1 + i)/(√2 x), a_k(ν) = a_{k−1}(ν) (4ν² −
// (2k − 1)²)/(8k), until a term falls below 2⁻⁶⁰ of the first.
Complex HankelSeries(int nu, double x) {
    const Complex u{-kSqrtHalf / x, kSqrtHalf / x};
    Complex term{1, 0};
    Complex sum = term;
    const double fourNuSquared = 4.0 * nu * nu;
    for (int k = 1; k < kMaxTerms; ++k) {
        const double odd = 2.0 * k - 1;
        term = term * u * ((fourNuSquared - odd * odd) / (8.0 * k));
        sum = sum + term;
        if (!(std::fabs(term.re) + std::fabs(term.im) > 0x1p-60)) {
            break;
        }
    }
    return sum;
}

}  // namespace

Complex KelvinJ(int n, double x) {
    RequireOrder(n);
    if (!(x >= 0 && x <= kKelvinSeriesLimit)) {
        throw Error("Kelvin functions: x = " + ShortestText(x) + " lies outside the series' range 0 to 25");
    }
    // J_n(w) = Σ (w/2)^n/n! × (i x²/4)^k n!/(k! (k + n)!), since (w/2)² =
    // −i x²/4: each term is the last turned by i (exact) and scaled.
    const double quarterSquare = x * x / 4;
    Complex term = n == 0 ? Complex{1, 0}
                   : n == 1 ? Complex{-x / 2 * kSqrtHalf, x / 2 * kSqrtHalf}
                            : Complex{0, -x * x / 8};
    Complex sum = term;
    double largest = std::fabs(term.re) + std::fabs(term.im);
    for (int k = 0; k < kMaxTerms; ++k) {
        const double scale = quarterSquare / ((k + 1.0) * (k + n + 1.0));
        term = Complex{-term.im * scale, term.re * scale};
        sum = sum + term;
        const double size = std::fabs(term.re) + std::fabs(term.im);
        largest = std::fmax(largest, size);
        if (scale < 1 && !(size > largest * 0x1p-60)) {
            break;
        }
    }
    return sum;
}

KelvinValues Kelvin(double x) {
    const Complex j0 = KelvinJ(0, x);
    const Complex j1 = KelvinJ(1, x);
    return {j0.re, j0.im, (j1.re + j1.im) * kSqrtHalf, (j1.im - j1.re) * kSqrtHalf};
}

Complex KelvinRatio(int n, int m, double x) {
    RequireOrder(n);
    RequireOrder(m);
    if (!(x > 0) || std::isinf(x)) {
        throw Error("Kelvin functions: x = " + ShortestText(x) + " must be a number above 0");
    }
    if (x <= kKelvinSeriesLimit) {
        return KelvinJ(n, x) / KelvinJ(m, x);
    }
    Complex ratio = HankelSeries(n, x) / HankelSeries(m, x);
    for (int turn = 0; turn < (n - m + 4) % 4; ++turn) {  // × i^{n−m}, exact
        ratio = Complex{-ratio.im, ratio.re};
    }
    return ratio;
}

}  // namespace coil
