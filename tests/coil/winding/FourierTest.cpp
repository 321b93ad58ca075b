// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/Fourier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "coil/arithmetic/Error.h"

namespace {

// Against the transform's definition summed directly in long double with
// the library's cos and sin, of random data: within a few ulps times the
// stages, and back again to the data.
TEST(FourierTransform, AgreesWithTheDirectSum) {
    // The seed is fixed and one generator runs on through the lengths, so each length's data
    // depends on those before it.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> value(-1, 1);
    for (const std::size_t M : {1, 2, 4, 8, 16, 128, 1024}) {
        std::vector<coil::Complex> data(M);
        for (coil::Complex& x : data) {
            x = {value(random), value(random)};
        }
        // Forward overwrites its argument, so the direct sum and the round trip need this copy.
        const std::vector<coil::Complex> original = data;
        const coil::FourierTransform transform(M);
        transform.Forward(data.data());
        long double scale = 0;
        for (const coil::Complex& x : original) {
            scale += static_cast<long double>(x.re) * x.re + static_cast<long double>(x.im) * x.im;
        }
        // The root of the summed squares is the data's 2-norm. The 1 keeps the tolerance above
        // zero at M = 1, where log2 is 0; at M = 1024 the factor is 11.
        const double tolerance = 1e-15 * std::sqrt(static_cast<double>(scale)) * (1 + std::log2(static_cast<double>(M)));
        // e^{−2πi n/M} by the library, n < M.
        std::vector<long double> cosine(M), sine(M);
        for (std::size_t n = 0; n < M; ++n) {
            const long double angle =
                -2 * 3.141592653589793238462643383279502884L * static_cast<long double>(n) / static_cast<long double>(M);
            cosine[n] = std::cos(angle);
            sine[n] = std::sin(angle);
        }
        for (std::size_t k = 0; k < M; ++k) {
            long double re = 0, im = 0;
            for (std::size_t j = 0; j < M; ++j) {
                // The exponential repeats every M steps, so M entries serve all products: for M =
                // 8, j = 3, k = 5, entry 15 % 8 = 7.
                const long double c = cosine[(j * k) % M], s = sine[(j * k) % M];
                // The angle's minus sign is already in s, so this is the plain complex product.
                re += original[j].re * c - original[j].im * s;
                im += original[j].re * s + original[j].im * c;
            }
            ASSERT_NEAR(data[k].re, static_cast<double>(re), tolerance) << "M " << M << ", k " << k;
            ASSERT_NEAR(data[k].im, static_cast<double>(im), tolerance) << "M " << M << ", k " << k;
        }
        transform.Backward(data.data());
        for (std::size_t j = 0; j < M; ++j) {
            // Forward then Backward yields M times the data, hence the division.
            ASSERT_NEAR(data[j].re / static_cast<double>(M), original[j].re, tolerance) << "M " << M << ", j " << j;
            ASSERT_NEAR(data[j].im / static_cast<double>(M), original[j].im, tolerance) << "M " << M << ", j " << j;
        }
    }
}

TEST(FourierTransform, RefusesALengthNotAPowerOfTwo) {
    // 0 needs its own refusal: the usual test M & (M - 1) gives 0 for it, as for a power of two.
    for (const std::size_t M : {0, 3, 12, 1000}) {
        // With parentheses instead of braces the statement would declare a variable M.
        EXPECT_THROW(coil::FourierTransform{M}, coil::Error) << M;
    }
}

}  // namespace
