// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/arithmetic/DecimalDigits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "coil/arithmetic/Error.h"

namespace coil {
namespace {

// A natural number of any size, in 32-bit limbs, least significant first,
// with no leading zero limb. A double's exact value times a power of ten
// needs some 1,200 bits at the most.
class Natural {
public:
    explicit Natural(std::uint64_t value) {
        for (; value != 0; value >>= 32) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
        }
    }

    Natural& operator*=(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
        Trim();
        return *this;
    }

    Natural& MultiplyByPowerOfTen(int power) {
        for (; power >= 9; power -= 9) {
            *this *= 1000000000U;
        }
        static constexpr std::uint32_t kSmall[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        return *this *= kSmall[power];
    }

    Natural& operator<<=(int bits) {
        if (limbs_.empty()) {
            return *this;
        }
        const int words = bits / 32, rest = bits % 32;
        if (rest != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - rest);
                limb = (limb << rest) | carry;
                carry = next;
            }
            if (carry != 0) {
                limbs_.push_back(carry);
            }
        }
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(words), 0);
        return *this;
    }

    Natural& operator>>=(int bits) {
        const auto words = static_cast<std::size_t>(bits / 32);
        const int rest = bits % 32;
        limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(std::min(words, limbs_.size())));
        if (rest != 0) {
            for (std::size_t i = 0; i < limbs_.size(); ++i) {
                const std::uint32_t above = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - rest) : 0;
                limbs_[i] = (limbs_[i] >> rest) | above;
            }
        }
        Trim();
        return *this;
    }

    // The lowest `bits` bits alone.
    void KeepLowBits(int bits) {
        const auto words = static_cast<std::size_t>(bits / 32);
        const int rest = bits % 32;
        if (words >= limbs_.size()) {
            return;
        }
        limbs_.resize(words + (rest != 0 ? 1 : 0));
        if (rest != 0) {
            limbs_.back() &= (std::uint32_t{1} << rest) - 1;
        }
        Trim();
    }

    // The value, known to be below 2⁶⁴.
    std::uint64_t Low64() const {
        std::uint64_t value = 0;
        for (std::size_t i = std::min<std::size_t>(limbs_.size(), 2); i-- > 0;) {
            value = (value << 32) | limbs_[i];
        }
        return value;
    }

    // *this − other, where other ≤ *this.
    Natural& operator-=(const Natural& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t difference = std::int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
            borrow = difference < 0;
            limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
        }
        Trim();
        return *this;
    }

    int BitLength() const {
        if (limbs_.empty()) {
            return 0;
        }
        int bits = 32 * static_cast<int>(limbs_.size() - 1);
        for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) {
            ++bits;
        }
        return bits;
    }

    friend int Compare(const Natural& a, const Natural& b) {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
            }
        }
        return 0;
    }

    bool IsZero() const { return limbs_.empty(); }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }
    std::vector<std::uint32_t> limbs_;
};

Natural Times(Natural n, std::uint32_t factor) { return n *= factor; }

// floor(a / b), known to be below 2⁶⁴; a becomes the remainder. A divisor
// 2^twos alone (every value below 10^count) is a shift; any other is divided
// a bit at a time.
std::uint64_t DivideInPlace(Natural& a, const Natural& b, bool powerOfTwo) {
    if (powerOfTwo) {
        const int twos = b.BitLength() - 1;
        Natural quotient = a;
        quotient >>= twos;
        a.KeepLowBits(twos);
        return quotient.Low64();
    }
    std::uint64_t quotient = 0;
    const int top = std::min(63, a.BitLength() - b.BitLength());
    if (top < 0) {
        return 0;
    }
    Natural shifted = b;
    shifted <<= top;
    for (int bit = top; bit >= 0; --bit, shifted >>= 1) {
        if (Compare(shifted, a) <= 0) {
            a -= shifted;
            quotient |= std::uint64_t{1} << bit;
        }
    }
    return quotient;
}

std::uint64_t PowerOfTen(int power) {
    std::uint64_t p = 1;
    for (int i = 0; i < power; ++i) {
        p *= 10;
    }
    return p;
}

}  // namespace

DecimalDigits RoundToDigits(double value, int count) {
    if (!std::isfinite(value) || count < 1 || count > 18) {
        throw Error("decimal digits: a finite value and 1 to 18 digits are needed");
    }
    // |value| = M 2^E exactly.
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t M = field == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int E = field == 0 ? -1074 : field - 1075;
    if (M == 0) {
        return {0, 0, true};
    }
    // The first digit's exponent k, from the binary one (log10 2 ≈ 78913 / 2^18),
    // corrected below until the quotient has `count` digits.
    const int binary = static_cast<int>(std::bit_width(M)) - 1 + E;
    int k = (binary * 78913) >> 18;  // an arithmetic shift: floor for negatives too
    const std::uint64_t lowest = PowerOfTen(count - 1);
    const std::uint64_t limit = PowerOfTen(count);
    for (;;) {
        // value × 10^s = M U / B with U = 2^max(E,0) 10^max(s,0), the value's
        // spacing (one unit of M) in the same scale as the digits.
        const int s = count - 1 - k;
        Natural unit(1), denominator(1);
        unit <<= std::max(E, 0);
        unit.MultiplyByPowerOfTen(std::max(s, 0));
        denominator <<= std::max(-E, 0);
        denominator.MultiplyByPowerOfTen(std::max(-s, 0));
        Natural remainder(M);
        remainder <<= std::max(E, 0);
        remainder.MultiplyByPowerOfTen(std::max(s, 0));
        if (remainder.BitLength() - denominator.BitLength() > 63) {
            ++k;
            continue;
        }
        std::uint64_t digits = DivideInPlace(remainder, denominator, s >= 0);
        if (digits < lowest) {
            --k;
            continue;
        }
        if (digits >= limit) {
            ++k;
            continue;
        }
        // Up when the rest is over a half, or a half and the last digit odd.
        const int half = Compare(Times(remainder, 2), denominator);
        const bool up = half > 0 || (half == 0 && digits % 2 == 1);
        // The digits read back as the value where they lie within half its
        // spacing on their side (a quarter below a power of two, whose lower
        // neighbour is nearer), a tie going to the value's even M.
        bool readsBack = remainder.IsZero();
        if (!readsBack) {
            Natural distance = remainder;
            if (up) {
                Natural above = denominator;
                above -= remainder;
                distance = above;
            }
            const bool nearerBelow = !up && M == (std::uint64_t{1} << 52) && E > -1074;
            const int side = Compare(Times(distance, nearerBelow ? 4 : 2), unit);
            readsBack = side < 0 || (side == 0 && (nearerBelow || M % 2 == 0));
        }
        if (up && ++digits == limit) {
            digits = lowest;
            ++k;
        }
        return {digits, k, readsBack};
    }
}

}  // namespace coil
