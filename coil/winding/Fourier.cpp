// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/Fourier.h"

#include <utility>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/Pi.h"

namespace coil {
namespace {

// cos x and sin x for 0 ≤ x ≤ π/4 by their Taylor series, summed from the
// smallest term: up to x¹⁸ and x¹⁹ the terms left out are below 3 × 10⁻¹⁸.
Complex CosSin(double x) {
    const double x2 = x * x;
    double c = 0, s = 0;
    for (int n = 9; n >= 1; --n) {
        c = (1 - c) * x2 / ((2 * n - 1) * (2 * n));
        s = (1 - s) * x2 / ((2 * n) * (2 * n + 1));
    }
    return {1 - c, x * (1 - s)};
}

}  // namespace

FourierTransform::FourierTransform(std::size_t size) : size_(size) {
    if (size == 0 || (size & (size - 1)) != 0) {
        throw Error("A Fourier transform's length must be a power of two");
    }
    // e^{−iθ}, θ = 2πk/M: from the octant's angle and its mirror images,
    // the exact indices M/8 … M/2 reflected onto 0 … M/8.
    std::vector<Complex> roots(size / 2);
    const std::size_t eighth = size / 8;
    for (std::size_t k = 0; k < size / 2; ++k) {
        Complex root;
        if (size < 8) {
            // M = 1, 2 or 4: the roots are 1 and −i.
            root = k == 0 ? Complex{1, 0} : Complex{0, -1};
        } else {
            const std::size_t octant = k / eighth, within = k % eighth;
            // Within an octant, the angle from the octant's nearer end.
            const bool mirrored = octant % 2 == 1;
            const std::size_t from = mirrored ? eighth - within : within;
            const Complex cs = CosSin(kPi * static_cast<double>(2 * from) / static_cast<double>(size));
            // cos and sin of θ in octants 0–3 (θ up to π).
            double c = 0, s = 0;
            switch (octant) {
                case 0: c = cs.re, s = cs.im; break;
                case 1: c = cs.im, s = cs.re; break;
                case 2: c = -cs.im, s = cs.re; break;
                default: c = -cs.re, s = cs.im; break;
            }
            root = {c, -s};
        }
        roots[k] = root;
    }
    // Stage by stage from the second, e^{∓2πi j/(2 half)} for j < half.
    for (std::size_t half = 2; half < size; half *= 2) {
        for (std::size_t j = 0; j < half; ++j) {
            const Complex w = roots[j * (size / (2 * half))];
            forwardRoots_.push_back(w);
            backwardRoots_.push_back(Conjugate(w));
        }
    }
    for (std::size_t i = 0, j = 0; i < size; ++i) {
        if (i < j) {
            swaps_.push_back(i);
            swaps_.push_back(j);
        }
        // j ← j + 1 in reversed bits.
        std::size_t bit = size >> 1;
        while (bit > 0 && (j & bit) != 0) {
            j ^= bit;
            bit >>= 1;
        }
        j |= bit;
    }
}

void FourierTransform::Transform(Complex* data, bool backward) const {
    for (std::size_t i = 0; i < swaps_.size(); i += 2) {
        std::swap(data[swaps_[i]], data[swaps_[i + 1]]);
    }
    // The first stage's root is 1.
    for (std::size_t start = 0; start + 1 < size_; start += 2) {
        const Complex a = data[start], b = data[start + 1];
        data[start] = a + b;
        data[start + 1] = a - b;
    }
    // Each later stage's roots side by side, conjugated backwards.
    const std::vector<Complex>& roots = backward ? backwardRoots_ : forwardRoots_;
    std::size_t first = 0;
    for (std::size_t half = 2; half < size_; half *= 2) {
        const Complex* w = roots.data() + first;
        for (std::size_t start = 0; start < size_; start += 2 * half) {
            Complex* a = data + start;
            Complex* b = a + half;
            for (std::size_t j = 0; j < half; ++j) {
                const Complex t = b[j] * w[j];
                b[j] = a[j] - t;
                a[j] = a[j] + t;
            }
        }
        first += half;
    }
}

}  // namespace coil
