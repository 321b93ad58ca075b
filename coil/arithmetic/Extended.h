// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The extended-precision number that every computation of the core uses:
// 64-bit significand, 15-bit exponent, rounding to nearest with ties to even.
// Where long double is that format (x86-64 with GCC or Clang) it is the
// native long double; everywhere else, and on x86-64 when built with
// HELVANE_SOFT_EXTENDED, it is SoftExtended, which gives the same bits.
//
// Code that works on Extended uses the operators and the free functions
// below, which both types have.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "coil/arithmetic/SoftExtended.h"

#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
#define HELVANE_HAS_X87_LONG_DOUBLE 1
#else
#define HELVANE_HAS_X87_LONG_DOUBLE 0
#endif

#if HELVANE_HAS_X87_LONG_DOUBLE && !defined(HELVANE_SOFT_EXTENDED)
#define HELVANE_NATIVE_EXTENDED 1
#else
#define HELVANE_NATIVE_EXTENDED 0
#endif

namespace coil {

#if HELVANE_NATIVE_EXTENDED
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

constexpr bool IsNaN(SoftExtended x) { return x.IsNaN(); }
constexpr bool IsInf(SoftExtended x) { return x.IsInf(); }
constexpr bool IsFinite(SoftExtended x) { return x.IsFinite(); }
constexpr bool SignBit(SoftExtended x) { return x.SignBit(); }
constexpr SoftExtended NearbyInt(SoftExtended x) { return x.NearbyInt(); }
constexpr std::int64_t TruncateToInt64(SoftExtended x) { return x.TruncateToInt64(); }

#if HELVANE_HAS_X87_LONG_DOUBLE
inline bool IsNaN(long double x) { return std::isnan(x); }
inline bool IsInf(long double x) { return std::isinf(x); }
inline bool IsFinite(long double x) { return std::isfinite(x); }
inline bool SignBit(long double x) { return std::signbit(x); }
// Uses the rounding mode, which the program never changes from to-nearest.
inline long double NearbyInt(long double x) { return std::nearbyint(x); }
inline std::int64_t TruncateToInt64(long double x) { return static_cast<std::int64_t>(x); }
#endif

// An extended value's fields as they stand in memory on x86: the sign and
// the 15-bit exponent, and the 64-bit significand with its integer bit.
struct ExtendedBits {
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;

    bool operator==(const ExtendedBits&) const = default;
};

constexpr ExtendedBits BitsOf(SoftExtended x) { return {x.SignExponent(), x.Significand()}; }

#if HELVANE_HAS_X87_LONG_DOUBLE
inline ExtendedBits BitsOf(long double x) {
    ExtendedBits bits;
    std::memcpy(&bits.significand, &x, sizeof bits.significand);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&x) + sizeof bits.significand,
                sizeof bits.signExponent);
    return bits;
}
#endif

// The value with these fields.
inline Extended FromBits(ExtendedBits bits) {
#if HELVANE_NATIVE_EXTENDED
    long double x = 0;
    std::memcpy(&x, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<char*>(&x) + sizeof bits.significand, &bits.signExponent,
                sizeof bits.signExponent);
    return x;
#else
    return SoftExtended::FromBits(bits.signExponent, bits.significand);
#endif
}

// A decimal constant as the extended value nearest to it: the long double
// literal where that is the extended format, the literal's bits elsewhere.
// A test checks on x86-64 that the bits are the literal's.
struct ExtendedConstant {
    long double literal;
    std::uint16_t signExponent;
    std::uint64_t significand;

    constexpr Extended Value() const {
#if HELVANE_NATIVE_EXTENDED
        return literal;
#else
        return SoftExtended::FromBits(signExponent, significand);
#endif
    }
};

}  // namespace coil
