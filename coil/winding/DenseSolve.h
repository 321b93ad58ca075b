// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dense linear systems, real or complex: Gaussian elimination with partial
// pivoting (G. H. Golub and C. F. Van Loan, Matrix Computations, 3.4), the
// factors kept so that several right-hand sides share them. +, −, ×, ÷ in
// a fixed order: the same bits on every processor.

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "coil/arithmetic/Error.h"
#include "coil/winding/KelvinFunctions.h"

namespace coil {

// A square matrix's LU factors, row-major n × n, and its rows' order.
template <class T>
class DenseFactors {
public:
    // Factors A (used up); raises coil::Error with `singular` where a pivot
    // is zero.
    DenseFactors(std::vector<T> A, std::size_t n, const std::string& singular) : A_(std::move(A)), n_(n), order_(n) {
        for (std::size_t i = 0; i < n; ++i) {
            order_[i] = i;
        }
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t pivot = k;
            for (std::size_t i = k + 1; i < n; ++i) {
                if (Size(A_[i * n + k]) > Size(A_[pivot * n + k])) {
                    pivot = i;
                }
            }
            if (!(Size(A_[pivot * n + k]) > 0)) {
                throw Error(singular);
            }
            if (pivot != k) {
                for (std::size_t j = 0; j < n; ++j) {
                    std::swap(A_[k * n + j], A_[pivot * n + j]);
                }
                std::swap(order_[k], order_[pivot]);
            }
            const T inverse = One() / A_[k * n + k];
            for (std::size_t i = k + 1; i < n; ++i) {
                const T factor = A_[i * n + k] * inverse;
                A_[i * n + k] = factor;
                if (!IsZero(factor)) {
                    for (std::size_t j = k + 1; j < n; ++j) {
                        A_[i * n + j] = A_[i * n + j] - factor * A_[k * n + j];
                    }
                }
            }
        }
    }

    // x with A x = b.
    std::vector<T> Solve(const std::vector<T>& b) const {
        const std::size_t n = n_;
        std::vector<T> x(n);
        for (std::size_t i = 0; i < n; ++i) {
            T sum = b[order_[i]];
            for (std::size_t j = 0; j < i; ++j) {
                sum = sum - A_[i * n + j] * x[j];
            }
            x[i] = sum;
        }
        for (std::size_t i = n; i-- > 0;) {
            T sum = x[i];
            for (std::size_t j = i + 1; j < n; ++j) {
                sum = sum - A_[i * n + j] * x[j];
            }
            x[i] = sum / A_[i * n + i];
        }
        return x;
    }

private:
    // A size that orders the pivots: |x| for reals, |x|² for complex.
    static double Size(double x) { return std::fabs(x); }
    static double Size(Complex x) { return Norm(x); }
    static bool IsZero(double x) { return x == 0; }
    static bool IsZero(Complex x) { return x.re == 0 && x.im == 0; }
    static T One() { return T{1}; }

    std::vector<T> A_;
    std::size_t n_;
    std::vector<std::size_t> order_;
};

}  // namespace coil
