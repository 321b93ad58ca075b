// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/arithmetic/PowerOfTen.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace coil {
namespace {

constexpr int kLargestFinitePower = 4932;  // 10^4933 is beyond extended precision
constexpr int kExponentBias = 16383;

// 5^k as little-endian 64-bit limbs.
std::vector<std::uint64_t> PowerOfFive(int k) {
    constexpr int kChunk = 27;  // 5^27 is the largest power of five in 64 bits
    std::uint64_t chunkPower = 1;
    for (int i = 0; i < kChunk; ++i) {
        chunkPower *= 5;
    }
    std::vector<std::uint64_t> limbs{1};
    limbs.reserve(static_cast<std::size_t>(k / 27 + 2));
    while (k > 0) {
        std::uint64_t factor = chunkPower;
        if (k < kChunk) {
            factor = 1;
            for (int i = 0; i < k; ++i) {
                factor *= 5;
            }
        }
        k -= kChunk;
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const Uint128 product = Uint128{limb} * factor + carry;
            limb = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0) {
            limbs.push_back(carry);
        }
    }
    return limbs;
}

// Bit i of the number.
bool Bit(const std::vector<std::uint64_t>& limbs, int i) { return (limbs[static_cast<std::size_t>(i / 64)] >> (i % 64)) & 1; }

bool AnyBitBelow(const std::vector<std::uint64_t>& limbs, int i) {
    for (int limb = 0; limb < i / 64; ++limb) {
        if (limbs[static_cast<std::size_t>(limb)] != 0) {
            return true;
        }
    }
    return i % 64 != 0 && (limbs[static_cast<std::size_t>(i / 64)] & ((std::uint64_t{1} << (i % 64)) - 1)) != 0;
}

}  // namespace

Extended PowerOfTen(int k) {
    if (k <= 27) {
        Extended power = 1;
        for (int i = 0; i < k; ++i) {
            power *= 10;  // exact: 10^27 < 2^64 * 2^27
        }
        return power;
    }
    if (k > kLargestFinitePower) {
        return FromBits({0x7FFF, std::uint64_t{1} << 63});
    }
    const std::vector<std::uint64_t> five = PowerOfFive(k);
    const int length = 64 * static_cast<int>(five.size() - 1) + std::bit_width(five.back());
    // The top 64 bits, rounded to nearest by the bit below them and, on a
    // tie, by whether any bit below that is set and by evenness.
    std::uint64_t significand = 0;
    for (int i = length - 1; i >= length - 64; --i) {
        significand = (significand << 1) | (Bit(five, i) ? 1 : 0);
    }
    int exponent = length - 1 + k;  // of the leading bit, in 5^k * 2^k
    const int half = length - 65;
    if (half >= 0 && Bit(five, half) && (AnyBitBelow(five, half) || (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return FromBits({static_cast<std::uint16_t>(exponent + kExponentBias), significand});
}

}  // namespace coil
