// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The 80-bit extended format (sign, 15-bit exponent, 64-bit significand
// with its integer bit written out) computed in integers, rounding to
// nearest with ties to even, exactly as an x87 unit set to 64-bit precision
// does: gradual underflow into the format's own denormals, overflow to
// infinity, and the default NaN for 0/0, inf - inf and 0 * inf. Processors
// whose long double is another format use it for every computation, so that
// they give the same bits as x86-64.
//
// Every operation is constexpr and inline: the formulas' constants are
// folded at compile time, and the search's inner loop keeps its values in
// registers. Values are taken as the arithmetic makes them; the encodings it
// never makes (unnormals, pseudo-denormals) are not given a meaning.

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace coil {

__extension__ typedef unsigned __int128 Uint128;

// std::bit_cast, which some standard libraries (the WebAssembly one) lack.
template <class To, class From>
constexpr To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

class SoftExtended {
public:
    constexpr SoftExtended() = default;  // +0

    // Exact: every double is an extended value.
    constexpr SoftExtended(double value) : SoftExtended(FromDouble(value)) {}  // NOLINT: implicit, as long double's

    // Exact for every value up to 64 bits.
    template <std::integral I>
    constexpr SoftExtended(I value) : SoftExtended(FromInt64(static_cast<std::int64_t>(value))) {}  // NOLINT

    // The value whose sign and exponent field is `signExponent` and whose
    // significand is `significand`, as they stand in memory on x86.
    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        SoftExtended x;
        x.se_ = signExponent;
        x.sig_ = significand;
        return x;
    }
    constexpr std::uint16_t SignExponent() const { return se_; }
    constexpr std::uint64_t Significand() const { return sig_; }

    // Rounded to nearest, ties to even, into the double's own range: its
    // denormals, and infinity beyond its largest value.
    constexpr explicit operator double() const;

    // The common case, normal operands and a normal result, is inline; the
    // rest is out of line.
    [[gnu::always_inline]] friend constexpr SoftExtended operator+(SoftExtended x, SoftExtended y) { return Sum(x, y); }
    [[gnu::always_inline]] friend constexpr SoftExtended operator-(SoftExtended x, SoftExtended y) { return Sum(x, -y); }
    friend constexpr SoftExtended operator*(SoftExtended x, SoftExtended y);
    friend constexpr SoftExtended operator/(SoftExtended x, SoftExtended y);
    constexpr SoftExtended operator-() const { return FromBits(se_ ^ kSignBit, sig_); }
    constexpr SoftExtended& operator+=(SoftExtended y) { return *this = *this + y; }
    constexpr SoftExtended& operator-=(SoftExtended y) { return *this = *this - y; }
    constexpr SoftExtended& operator*=(SoftExtended y) { return *this = *this * y; }
    constexpr SoftExtended& operator/=(SoftExtended y) { return *this = *this / y; }

    // IEEE comparisons: a NaN is unordered, so every one but != is false.
    friend constexpr bool operator==(SoftExtended x, SoftExtended y) { return Compare(x, y) == Order::Equal; }
    friend constexpr bool operator<(SoftExtended x, SoftExtended y) { return Compare(x, y) == Order::Less; }
    friend constexpr bool operator>(SoftExtended x, SoftExtended y) { return Compare(x, y) == Order::Greater; }
    friend constexpr bool operator<=(SoftExtended x, SoftExtended y) {
        const Order o = Compare(x, y);
        return o == Order::Less || o == Order::Equal;
    }
    friend constexpr bool operator>=(SoftExtended x, SoftExtended y) {
        const Order o = Compare(x, y);
        return o == Order::Greater || o == Order::Equal;
    }

    constexpr bool IsNaN() const { return Exponent() == kMaxExponent && sig_ != kIntegerBit; }
    constexpr bool IsInf() const { return Exponent() == kMaxExponent && sig_ == kIntegerBit; }
    constexpr bool IsFinite() const { return Exponent() != kMaxExponent; }
    constexpr bool SignBit() const { return (se_ & kSignBit) != 0; }

    // The nearest integer, a tie going to the even one; keeps the sign of a zero.
    constexpr SoftExtended NearbyInt() const;
    // The integer part of a value in [-2^63, 2^63).
    constexpr std::int64_t TruncateToInt64() const;

    static constexpr SoftExtended Infinity(bool negative = false) {
        return FromBits(static_cast<std::uint16_t>(kMaxExponent | (negative ? kSignBit : 0)), kIntegerBit);
    }
    // The x87's default NaN ("real indefinite"), what an invalid operation gives.
    static constexpr SoftExtended DefaultNaN() { return FromBits(kSignBit | kMaxExponent, kIntegerBit | kQuietBit); }

private:
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr int kMaxExponent = 0x7FFF;
    static constexpr int kBias = 16383;
    // A normal value is significand * 2^(exponent field - kScale); a denormal
    // one has the field 0 and counts as field 1.
    static constexpr int kScale = kBias + 63;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

    enum class Order { Less, Equal, Greater, Unordered };

    // A finite non-zero value as significand * 2^exponent, the significand's
    // top bit set.
    struct Unpacked {
        std::uint64_t significand;
        int exponent;
    };

    constexpr int Exponent() const { return se_ & kMaxExponent; }
    constexpr bool IsZero() const { return Exponent() == 0 && sig_ == 0; }

    constexpr Unpacked Normalised() const {
        if (Exponent() != 0) [[likely]] {
            return {sig_, Exponent() - kScale};
        }
        const int shift = std::countl_zero(sig_);
        return {sig_ << shift, 1 - kScale - shift};
    }

    static constexpr bool BothNormal(SoftExtended x, SoftExtended y) {
        return static_cast<unsigned>(x.Exponent() - 1) < kMaxExponent - 1 &&
               static_cast<unsigned>(y.Exponent() - 1) < kMaxExponent - 1;
    }
    // The normal value sig * 2^(field - kScale), sig's top bit set, rounded
    // up by one unit when `roundUp`; a carry or a field beyond the range
    // is handled here, a field below 1 is the caller's.
    static constexpr SoftExtended PackNormal(bool negative, int field, std::uint64_t sig, bool roundUp) {
        sig += roundUp ? 1 : 0;
        if (sig == 0) [[unlikely]] {  // all ones rounded up
            sig = kIntegerBit;
            ++field;
        }
        if (field >= kMaxExponent) {
            return Infinity(negative);
        }
        return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | field), sig);
    }

    static constexpr SoftExtended Zero(bool negative) { return FromBits(negative ? kSignBit : 0, 0); }
    static constexpr SoftExtended Quieted(SoftExtended nan) { return FromBits(nan.se_, nan.sig_ | kQuietBit); }
    // What an operation with a NaN operand gives: the first NaN, quieted.
    static constexpr SoftExtended FirstNaN(SoftExtended x, SoftExtended y) { return Quieted(x.IsNaN() ? x : y); }

    static constexpr SoftExtended FromDouble(double value);
    static constexpr SoftExtended FromInt64(std::int64_t value);
    [[gnu::always_inline]] static constexpr SoftExtended Sum(SoftExtended x, SoftExtended y);
    static constexpr SoftExtended SumGeneral(SoftExtended x, SoftExtended y);
    static constexpr SoftExtended ProductGeneral(SoftExtended x, SoftExtended y);
    static constexpr SoftExtended QuotientGeneral(SoftExtended x, SoftExtended y);
    [[gnu::always_inline]] static constexpr SoftExtended DivideNormalised(bool negative, Unpacked a, Unpacked b);
    static constexpr Order Compare(SoftExtended x, SoftExtended y);
    static constexpr SoftExtended RoundAndPack(bool negative, Uint128 m, int exponent);

    std::uint64_t sig_ = 0;
    std::uint16_t se_ = 0;
};

namespace soft_detail {

constexpr int CountLeadingZeros(Uint128 m) {
    const auto high = static_cast<std::uint64_t>(m >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
}

// a * 2^k in 128 bits, for k from 0 to 64, in 64-bit shifts: a 128-bit
// shift by a variable amount is a library call on WebAssembly.
constexpr Uint128 ShiftedWide(std::uint64_t a, int k) {
    const std::uint64_t high = k == 0 ? 0 : a >> (64 - k);
    const std::uint64_t low = k == 64 ? 0 : a << k;
    return (Uint128{high} << 64) | low;
}

// Whether `kept`, the part above `rest` (whose half is `half`), rounds up.
// Without branches: which way a result rounds is not predictable.
template <class T>
constexpr bool RoundsUp(std::uint64_t kept, T rest, T half) {
    return (rest > half) | ((rest == half) & ((kept & 1) != 0));
}

// A 128-bit value given as high and low halves whose top bit is at 127 or
// 126, shifted so that it is at 127: the top 64 bits and the 64 below.
struct Aligned {
    std::uint64_t high;
    std::uint64_t low;
    bool shifted;
};
constexpr Aligned AlignTop(Uint128 m) {
    const auto high = static_cast<std::uint64_t>(m >> 64);
    const auto low = static_cast<std::uint64_t>(m);
    const unsigned shift = static_cast<unsigned>(high >> 63) ^ 1;
    return {(high << shift) | ((low >> 63) & shift), low << shift, shift != 0};
}

// (high * 2^64 + low) / d and its remainder, for a quotient that fits 64
// bits (high < d), without a 128-bit division, which processors other than
// x86-64 (and WebAssembly) do a bit at a time: long division in two 32-bit
// digits, each estimated from the divisor's top digit and corrected, as in
// Knuth's algorithm D.
constexpr std::uint64_t DivideTwoDigits(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                                        std::uint64_t& remainder) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const int s = std::countl_zero(d);  // normalise: d's top bit set
    d <<= s;
    if (s != 0) {
        high = (high << s) | (low >> (64 - s));
        low <<= s;
    }
    const std::uint64_t dTop = d >> 32, dBottom = d & 0xFFFFFFFF;
    const std::uint64_t low1 = low >> 32, low0 = low & 0xFFFFFFFF;
    // One quotient digit of (top * 2^32 + next) / d, whose true value is
    // below 2^32; returns the new partial remainder.
    const auto digit = [&](std::uint64_t top, std::uint64_t next, std::uint64_t& q) {
        q = top / dTop;
        std::uint64_t rest = top - q * dTop;
        while (q >= kBase || q * dBottom > ((rest << 32) | next)) {
            --q;
            rest += dTop;
            if (rest >= kBase) {
                break;
            }
        }
        return (top << 32) + next - q * d;  // modulo 2^64: the true value is below d
    };
    std::uint64_t q1 = 0, q0 = 0;
    const std::uint64_t partial = digit(high, low1, q1);
    remainder = digit(partial, low0, q0) >> s;
    return (q1 << 32) | q0;
}

// (n * 2^shift) / d and its remainder, for a quotient that fits 64 bits
// (n * 2^shift < d * 2^64); x86-64 does it in one instruction.
constexpr std::uint64_t DivideWide(std::uint64_t n, int shift, std::uint64_t d, std::uint64_t& remainder) {
    const Uint128 dividend = ShiftedWide(n, shift);
    const auto high = static_cast<std::uint64_t>(dividend >> 64);
    const auto low = static_cast<std::uint64_t>(dividend);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (!std::is_constant_evaluated()) {
        std::uint64_t quotient = 0;
        std::uint64_t top = high;
        __asm__("divq %[d]" : "=a"(quotient), "+d"(top) : "a"(low), [d] "r"(d));
        remainder = top;
        return quotient;
    }
#endif
    return DivideTwoDigits(high, low, d, remainder);
}

}  // namespace soft_detail

// m * 2^exponent rounded into the format; m is not 0.
constexpr SoftExtended SoftExtended::RoundAndPack(bool negative, Uint128 m, int exponent) {
    const int shift = soft_detail::CountLeadingZeros(m);
    m <<= shift;
    // m's top 64 bits are the significand of m * 2^exponent, which then has
    // the exponent field `field`.
    int field = exponent - shift + 64 + kScale;
    const std::uint16_t sign = negative ? kSignBit : 0;
    if (field >= 1) [[likely]] {
        auto sig = static_cast<std::uint64_t>(m >> 64);
        const auto rest = static_cast<std::uint64_t>(m);
        if (soft_detail::RoundsUp(sig, rest, std::uint64_t{1} << 63)) {
            if (++sig == 0) {
                sig = kIntegerBit;
                ++field;
            }
        }
        if (field >= kMaxExponent) {
            return Infinity(negative);
        }
        return FromBits(static_cast<std::uint16_t>(sign | field), sig);
    }
    // A denormal: the significand is m shifted right by 64 and by the
    // exponent's shortfall below the field 1.
    const int total = 64 + (1 - field);
    std::uint64_t sig = 0;
    if (total == 128) {
        sig = m > (Uint128{1} << 127) ? 1 : 0;
    } else if (total < 128) {
        sig = static_cast<std::uint64_t>(m >> total);
        const Uint128 rest = m & ((Uint128{1} << total) - 1);
        if (soft_detail::RoundsUp(sig, rest, Uint128{1} << (total - 1))) {
            ++sig;  // may carry into the integer bit: the smallest normal value
        }
    }
    return FromBits(static_cast<std::uint16_t>(sign | (sig >> 63)), sig);
}

constexpr SoftExtended SoftExtended::FromDouble(double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    const std::uint16_t sign = (bits >> 63) != 0 ? kSignBit : 0;
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7FF) {
        return fraction == 0 ? FromBits(sign | kMaxExponent, kIntegerBit)
                             : FromBits(sign | kMaxExponent, kIntegerBit | kQuietBit | (fraction << 11));
    }
    if (field != 0) [[likely]] {
        // (2^52 + fraction) * 2^(field - 1075) = significand * 2^(field - 1086)
        return FromBits(static_cast<std::uint16_t>(sign | (field + kScale - 1086)), kIntegerBit | (fraction << 11));
    }
    if (fraction == 0) {
        return FromBits(sign, 0);
    }
    const int shift = std::countl_zero(fraction);  // fraction * 2^-1074
    return FromBits(static_cast<std::uint16_t>(sign | (kScale - 1074 - shift)), fraction << shift);
}

constexpr SoftExtended SoftExtended::FromInt64(std::int64_t value) {
    if (value == 0) {
        return {};
    }
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const int shift = std::countl_zero(magnitude);
    return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | (kScale - shift)), magnitude << shift);
}

constexpr SoftExtended::operator double() const {
    const std::uint64_t sign = SignBit() ? std::uint64_t{1} << 63 : 0;
    if (!IsFinite()) {
        const std::uint64_t payload = IsNaN() ? ((sig_ >> 11) & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 51) : 0;
        return BitCast<double>(sign | (std::uint64_t{0x7FF} << 52) | payload);
    }
    if (IsZero()) {
        return BitCast<double>(sign);
    }
    const Unpacked u = Normalised();
    // The double's field for significand * 2^exponent, read as 1.f * 2^(exponent + 63).
    int field = u.exponent + 63 + 1023;
    if (field >= 1) [[likely]] {
        std::uint64_t mantissa = u.significand >> 11;
        mantissa += soft_detail::RoundsUp(mantissa, u.significand & 0x7FF, std::uint64_t{0x400}) ? 1 : 0;
        if (mantissa == std::uint64_t{1} << 53) [[unlikely]] {
            mantissa >>= 1;
            ++field;
        }
        if (field >= 0x7FF) {
            return BitCast<double>(sign | (std::uint64_t{0x7FF} << 52));
        }
        return BitCast<double>(sign | (static_cast<std::uint64_t>(field) << 52) |
                                     (mantissa & ((std::uint64_t{1} << 52) - 1)));
    }
    // A double denormal: a carry into bit 52 makes it the smallest normal.
    const int total = 11 + (1 - field);
    std::uint64_t mantissa = 0;
    if (total == 64) {
        mantissa = u.significand > (std::uint64_t{1} << 63) ? 1 : 0;
    } else if (total < 64) {
        mantissa = u.significand >> total;
        const std::uint64_t rest = u.significand & ((std::uint64_t{1} << total) - 1);
        if (soft_detail::RoundsUp(mantissa, rest, std::uint64_t{1} << (total - 1))) {
            ++mantissa;
        }
    }
    return BitCast<double>(sign | mantissa);
}

constexpr SoftExtended SoftExtended::Sum(SoftExtended x, SoftExtended y) {
    if (BothNormal(x, y) && x.SignBit() == y.SignBit()) [[likely]] {
        // A sum of magnitudes whose exponents lie less than 64 apart is
        // exact in 128 bits, with its top bit at 127 or 126.
        const bool swap = x.Exponent() < y.Exponent();
        const SoftExtended big = swap ? y : x;
        const SoftExtended small = swap ? x : y;
        const int gap = big.Exponent() - small.Exponent();
        if (gap < 64) {
            const Uint128 sum = soft_detail::ShiftedWide(big.sig_, 63) + soft_detail::ShiftedWide(small.sig_, 63 - gap);
            const soft_detail::Aligned a = soft_detail::AlignTop(sum);
            const bool up = soft_detail::RoundsUp(a.high, a.low, kIntegerBit);
            return PackNormal(x.SignBit(), big.Exponent() + (a.shifted ? 0 : 1), a.high, up);
        }
    }
    return SumGeneral(x, y);
}

constexpr SoftExtended SoftExtended::SumGeneral(SoftExtended x, SoftExtended y) {
    if (!x.IsFinite() || !y.IsFinite()) [[unlikely]] {
        if (x.IsNaN() || y.IsNaN()) {
            return FirstNaN(x, y);
        }
        if (x.IsInf() && y.IsInf() && x.SignBit() != y.SignBit()) {
            return DefaultNaN();
        }
        return x.IsInf() ? x : y;
    }
    if (x.IsZero() || y.IsZero()) [[unlikely]] {
        if (x.IsZero() && y.IsZero()) {
            return Zero(x.SignBit() && y.SignBit());
        }
        return x.IsZero() ? y : x;
    }
    Unpacked a = x.Normalised();
    Unpacked b = y.Normalised();
    bool aNegative = x.SignBit();
    bool bNegative = y.SignBit();
    if (a.exponent < b.exponent) {
        const Unpacked t = a;
        a = b;
        b = t;
        aNegative = y.SignBit();
        bNegative = x.SignBit();
    }
    // 63 bits below each significand hold what the alignment shifts out of
    // the smaller one; its last bit notes whether anything further was lost.
    const Uint128 big = Uint128{a.significand} << 63;
    Uint128 small = Uint128{b.significand} << 63;
    const int gap = a.exponent - b.exponent;
    if (gap >= 127) {
        small = 1;
    } else if (gap > 0) {
        const bool lost = (small & ((Uint128{1} << gap) - 1)) != 0;
        small = (small >> gap) | (lost ? 1 : 0);
    }
    if (aNegative == bNegative) {
        return RoundAndPack(aNegative, big + small, a.exponent - 63);
    }
    if (big == small) {
        return {};  // an exact zero is +0 when rounding to nearest
    }
    return big > small ? RoundAndPack(aNegative, big - small, a.exponent - 63)
                       : RoundAndPack(bNegative, small - big, a.exponent - 63);
}

[[gnu::always_inline]] constexpr SoftExtended operator*(SoftExtended x, SoftExtended y) {
    const bool negative = x.SignBit() != y.SignBit();
    if (SoftExtended::BothNormal(x, y)) [[likely]] {
        // The product of two significands has its top bit at 127 or 126.
        const Uint128 m = Uint128{x.sig_} * y.sig_;
        const soft_detail::Aligned a = soft_detail::AlignTop(m);
        const int field = x.Exponent() + y.Exponent() - SoftExtended::kBias + (a.shifted ? 0 : 1);
        if (field >= 1) [[likely]] {
            const bool up = soft_detail::RoundsUp(a.high, a.low, SoftExtended::kIntegerBit);
            return SoftExtended::PackNormal(negative, field, a.high, up);
        }
    }
    return SoftExtended::ProductGeneral(x, y);
}

constexpr SoftExtended SoftExtended::ProductGeneral(SoftExtended x, SoftExtended y) {
    const bool negative = x.SignBit() != y.SignBit();
    if (!x.IsFinite() || !y.IsFinite()) [[unlikely]] {
        if (x.IsNaN() || y.IsNaN()) {
            return FirstNaN(x, y);
        }
        if (x.IsZero() || y.IsZero()) {
            return DefaultNaN();
        }
        return Infinity(negative);
    }
    if (x.IsZero() || y.IsZero()) [[unlikely]] {
        return Zero(negative);
    }
    const Unpacked a = x.Normalised();
    const Unpacked b = y.Normalised();
    return RoundAndPack(negative, Uint128{a.significand} * b.significand, a.exponent + b.exponent);
}

[[gnu::always_inline]] constexpr SoftExtended operator/(SoftExtended x, SoftExtended y) {
    if (SoftExtended::BothNormal(x, y)) [[likely]] {
        return SoftExtended::DivideNormalised(x.SignBit() != y.SignBit(), {x.sig_, x.Exponent() - SoftExtended::kScale},
                                              {y.sig_, y.Exponent() - SoftExtended::kScale});
    }
    return SoftExtended::QuotientGeneral(x, y);
}

constexpr SoftExtended SoftExtended::QuotientGeneral(SoftExtended x, SoftExtended y) {
    const bool negative = x.SignBit() != y.SignBit();
    if (!x.IsFinite() || !y.IsFinite()) [[unlikely]] {
        if (x.IsNaN() || y.IsNaN()) {
            return FirstNaN(x, y);
        }
        if (x.IsInf() && y.IsInf()) {
            return DefaultNaN();
        }
        return x.IsInf() ? Infinity(negative) : Zero(negative);
    }
    if (y.IsZero()) [[unlikely]] {
        return x.IsZero() ? DefaultNaN() : Infinity(negative);
    }
    if (x.IsZero()) [[unlikely]] {
        return Zero(negative);
    }
    return DivideNormalised(negative, x.Normalised(), y.Normalised());
}

constexpr SoftExtended SoftExtended::DivideNormalised(bool negative, Unpacked a, Unpacked b) {
    // a / b lies in [1/2, 2): shifted so that the quotient of the
    // significands has exactly 64 bits, then one guard bit and whether
    // anything is left below it.
    const bool below = a.significand < b.significand;
    const int shift = below ? 64 : 63;
    std::uint64_t remainder = 0;
    const std::uint64_t q = soft_detail::DivideWide(a.significand, shift, b.significand, remainder);
    const bool guard = remainder >= b.significand - remainder;  // 2 * remainder >= b, without overflow
    const bool sticky = (remainder != 0) & (!guard | (remainder != b.significand - remainder));
    const int exponent = a.exponent - b.exponent - (below ? 1 : 0);  // of q as 1.q * 2^exponent
    const int field = exponent + SoftExtended::kBias;
    if (field >= 1) [[likely]] {
        return SoftExtended::PackNormal(negative, field, q, guard & (sticky | ((q & 1) != 0)));
    }
    const Uint128 m = (Uint128{q} << 2) | (Uint128{guard} << 1) | (sticky ? 1 : 0);
    return SoftExtended::RoundAndPack(negative, m, exponent - 63 - 2);
}

constexpr SoftExtended::Order SoftExtended::Compare(SoftExtended x, SoftExtended y) {
    if (x.IsNaN() || y.IsNaN()) {
        return Order::Unordered;
    }
    if (x.IsZero() && y.IsZero()) {
        return Order::Equal;
    }
    if (x.SignBit() != y.SignBit()) {
        return x.SignBit() ? Order::Less : Order::Greater;
    }
    // Within one sign the field and significand order the magnitudes, the
    // denormals (field 0) below the normals.
    const Uint128 mx = (Uint128{static_cast<std::uint64_t>(x.Exponent())} << 64) | x.sig_;
    const Uint128 my = (Uint128{static_cast<std::uint64_t>(y.Exponent())} << 64) | y.sig_;
    if (mx == my) {
        return Order::Equal;
    }
    return (mx < my) != x.SignBit() ? Order::Less : Order::Greater;
}

constexpr SoftExtended SoftExtended::NearbyInt() const {
    if (!IsFinite() || IsZero()) {
        return IsNaN() ? Quieted(*this) : *this;
    }
    const Unpacked u = Normalised();
    if (u.exponent >= 0) {
        return *this;  // already whole
    }
    std::uint64_t whole = 0;
    if (u.exponent == -64) {
        whole = u.significand > kIntegerBit ? 1 : 0;  // in [1/2, 1): a tie goes to 0
    } else if (u.exponent > -64) {
        const int shift = -u.exponent;
        whole = u.significand >> shift;
        const std::uint64_t rest = u.significand & ((std::uint64_t{1} << shift) - 1);
        if (soft_detail::RoundsUp(whole, rest, std::uint64_t{1} << (shift - 1))) {
            ++whole;
        }
    }
    if (whole == 0) {
        return Zero(SignBit());
    }
    const int shift = std::countl_zero(whole);
    return FromBits(static_cast<std::uint16_t>((se_ & kSignBit) | (kScale - shift)), whole << shift);
}

constexpr std::int64_t SoftExtended::TruncateToInt64() const {
    if (!IsFinite() || IsZero()) {
        return 0;
    }
    const Unpacked u = Normalised();
    std::uint64_t magnitude = 0;
    if (u.exponent == 0) {
        magnitude = u.significand;
    } else if (u.exponent < 0 && u.exponent > -64) {
        magnitude = u.significand >> -u.exponent;
    }
    return static_cast<std::int64_t>(SignBit() ? 0 - magnitude : magnitude);
}

}  // namespace coil
