// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The discrete Fourier transform of complex data whose length is a power of
// two: the radix-2 Cooley–Tukey algorithm (J. W. Cooley and J. W. Tukey,
// Math. Comp. 19, 1965), iterative, in place. Its roots of unity come from
// Taylor series on the first octant and the octants' symmetries, so that
// only +, −, × and ÷ make them and every processor gives the same digits;
// each is within an ulp or two of the exact root, and a transform's error
// grows as the logarithm of its length.

#include <cstddef>
#include <vector>

#include "coil/winding/KelvinFunctions.h"

namespace coil {

class FourierTransform {
public:
    // A transform of `size` values, a power of two of at least 1; raises
    // coil::Error for any other.
    explicit FourierTransform(std::size_t size);

    std::size_t Size() const { return size_; }

    // data[k] ← Σ_j data[j] e^{−2πi jk/M} (M the size).
    void Forward(Complex* data) const { Transform(data, false); }
    // data[j] ← Σ_k data[k] e^{+2πi jk/M}: Forward undone but for the factor M.
    void Backward(Complex* data) const { Transform(data, true); }

private:
    void Transform(Complex* data, bool backward) const;

    std::size_t size_;
    // The stages' roots e^{−2πi j/(2 half)} from the second stage on, in the
    // order the stages take them, and their conjugates.
    std::vector<Complex> forwardRoots_, backwardRoots_;
    std::vector<std::size_t> swaps_;  // the bit reversal's pairs, (i, j) with i < j
};

}  // namespace coil
