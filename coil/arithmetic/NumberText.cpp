// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/arithmetic/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "coil/arithmetic/DecimalDigits.h"
#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/FloatFaults.h"
#include "coil/arithmetic/PowerOfTen.h"

namespace coil {
namespace {

// Exponent digits are taken while the exponent is below this, so at most 4999.
constexpr int kExponentDigitLimit = 500;

// 10^k for the scale of a reading, which can lie far beyond any finite
// power when the text has many fraction digits.
Extended ScalePower(std::int64_t k) {
    // The clamp comes before the narrowing: a count beyond int could wrap to a negative k, for
    // which PowerOfTen gives 1. Clamped, it gives infinity, and dividing by that leaves 0.
    return PowerOfTen(static_cast<int>(std::min<std::int64_t>(k, std::numeric_limits<int>::max())));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Being noreturn, it also ends the switch case in ReadNumber that calls it, so control cannot run
// on into the overflow case.
[[noreturn]] void RaiseNotANumber(std::string_view text) {
    throw Error("'" + std::string(text) + "' is not a valid floating point value");
}

// A cursor over text that it does not own. Each Take moves on only when it succeeds, so a failed
// one can be followed by another try at the same place, and pos_ never passes the end.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    bool Take(char c) {
        if (!AtEnd() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Take(std::string_view s) {
        // substr stops at the end of the text, so a separator of several bytes near the end simply
        // compares unequal.
        if (text_.substr(pos_, s.size()) == s) {
            pos_ += s.size();
            return true;
        }
        return false;
    }
    // On failure digit keeps its old value; callers use it only after true.
    bool TakeDigit(int& digit) {
        if (!AtEnd() && IsDigit(text_[pos_])) {
            digit = text_[pos_++] - '0';
            return true;
        }
        return false;
    }
    bool PeekDigit() const { return !AtEnd() && IsDigit(text_[pos_]); }
    void SkipSpaces() {
        while (Take(' ')) {
        }
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Rounds the digit string up by one unit in its last place.
void IncrementDigits(std::string& digits) {
    // The carry runs from the right: "129" becomes "130", while "999" becomes "000" and leaves the
    // loop with the carry still to place.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached only when every digit was 9. The string grows by one, which Fixed allows for by
    // counting its decimals from the right.
    digits.insert(digits.begin(), '1');
}

std::size_t CodePointCount(const std::string& utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a separator of
        // two or three bytes takes one column.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

std::string PadLeft(std::string text, int width) {
    const std::size_t length = CodePointCount(text);
    // The sign of width is tested before the cast, since a negative one would turn into a huge
    // count. Text longer than the width is left whole.
    if (width > 0 && length < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - length, ' ');
    }
    return text;
}

// The 18 significant digits of |value| (correctly rounded) and the decimal
// exponent of the first one.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};

SignificantDigits EighteenDigits(double value) {
    constexpr int kCount = 18;
    const DecimalDigits rounded = RoundToDigits(value, kCount);
    std::string digits = std::to_string(rounded.digits);
    digits.append(kCount - digits.size(), '0');  // a value of 0: all zeros
    return {digits, rounded.exponent};
}

// printf's "%.<precision>g" of the digits (precision of them) and their
// exponent: fixed point where the exponent lies from -4 to below the
// precision, else "1.5e+20"; trailing zeros of the fraction dropped.
std::string GeneralText(const DecimalDigits& rounded, int precision) {
    std::string digits = std::to_string(rounded.digits);
    digits.append(static_cast<std::size_t>(precision) - digits.size(), '0');
    const int exponent = rounded.exponent;
    // With 15 digits, 10^14 is written out in full and 10^15 becomes "1e+15"; 0.0001 stays fixed
    // and 0.00001 becomes "1e-05".
    const bool fixed = exponent >= -4 && exponent < precision;
    std::string integer, fraction;
    if (!fixed) {
        integer = digits.substr(0, 1);
        fraction = digits.substr(1);
    } else if (exponent >= 0) {
        integer = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        integer = "0";
        // An exponent of -2 puts one zero ahead of the digits, as in 0.04.
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // If the fraction is empty or all zeros the search gives npos, and npos + 1 wraps to 0, so the
    // whole fraction goes.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    std::string text = fraction.empty() ? integer : integer + "." + fraction;
    if (!fixed) {
        const int magnitude = std::abs(exponent);
        text += std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    }
    return text;
}

std::string Scientific(const SignificantDigits& s, const std::string& separator) {
    std::string digits = s.digits;
    // The first digit always stays, so there is something to put before the E.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    std::string text(1, digits[0]);
    if (digits.size() > 1) {
        text += separator + digits.substr(1);
    }
    return text + "E" + std::to_string(s.exponent);
}

// Works on text alone. For 0.125 with 2 decimals the exponent is -1, so kept is 2: "12" is
// followed by a 5 and becomes "13", is filled to "013" and split into "0" and "13".
std::string Fixed(const SignificantDigits& s, int decimals, const std::string& separator) {
    // The shown digits as one integer: the leading `kept` significant digits,
    // rounded up when the first dropped digit is 5 or more.
    const int kept = s.exponent + 1 + decimals;
    const int available = static_cast<int>(s.digits.size());
    std::string shown(1, '0');  // nothing of the value is shown
    // The first significant digit lies just below the last shown place: 0.006 with 2 decimals
    // gives 1 unit, so 0.01. With kept below 0 the value is under a tenth of that unit and stays
    // 0.
    if (kept == 0) {
        shown[0] = s.digits[0] >= '5' ? '1' : '0';
    } else if (kept >= available) {
        // More places are asked for than there are digits; the rest are filled with zeros.
        shown = s.digits + std::string(static_cast<std::size_t>(kept - available), '0');
    } else if (kept > 0) {
        shown = s.digits.substr(0, static_cast<std::size_t>(kept));
        if (s.digits[static_cast<std::size_t>(kept)] >= '5') {
            IncrementDigits(shown);
        }
    }
    const auto minLength = static_cast<std::size_t>(decimals) + 1;
    // Leaves at least one digit for the integer part, which the split and the removal of leading
    // zeros below depend on.
    if (shown.size() < minLength) {
        shown.insert(0, minLength - shown.size(), '0');
    }
    const std::size_t integerLength = shown.size() - static_cast<std::size_t>(decimals);
    std::string integer = shown.substr(0, integerLength);
    // For an integer part of zeros only, the search gives npos and the minimum keeps the last
    // zero.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    return decimals > 0 ? integer + separator + shown.substr(integerLength) : integer;
}

}  // namespace

namespace {

// The decimals that show `significant` digits of value, at most mostDecimals.
int DecimalsFor(double value, int significant, int mostDecimals) {
    int decimals = significant - 1;
    // For 3 significant digits, 12.3 goes from 2 decimals to 1, and 1230 stops at 0. The test on
    // decimals also ends the loop for infinity, which division never makes smaller.
    for (double magnitude = std::fabs(value); magnitude >= 10 && decimals > 0; magnitude /= 10) {
        --decimals;
    }
    // 0.04 with 3 significant digits needs two steps to reach 4, so 2 decimals become 4. Zero is
    // excluded because multiplying would never bring it up to 1.
    for (double magnitude = std::fabs(value); magnitude != 0 && magnitude < 1 && decimals < mostDecimals;
         magnitude *= 10) {
        ++decimals;
    }
    return decimals;
}

}  // namespace

std::string KeptDigits(double value, int significant, int mostDecimals, char32_t separator) {
    return FormatFixed(value, {0, DecimalsFor(value, significant, mostDecimals)}, separator);
}

std::string FewestDigits(double value, int significant, int mostDecimals, char32_t separator) {
    const int decimals = DecimalsFor(value, significant, mostDecimals);
    std::string text = FormatFixed(value, {0, decimals}, separator);
    const std::string sep = EncodeUtf8(separator);
    // Without decimals the zeros at the end belong to the integer, and in "1E20" they belong to
    // the exponent; removing either would change the value.
    if (decimals > 0 && text.find('E') == std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        // The separator may be several bytes, so it is compared and removed as a whole: "10.00"
        // has become "10." here and ends as "10".
        if (text.size() >= sep.size() && text.compare(text.size() - sep.size(), sep.size(), sep) == 0) {
            text.erase(text.size() - sep.size());
        }
    }
    return text;
}

std::string ShortestText(double value) {
    // signbit, unlike a comparison with 0, also sees the sign of a negative zero and of a NaN.
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return sign + "nan";
    }
    if (std::isinf(value)) {
        return sign + "inf";
    }
    int precision = 15;
    DecimalDigits rounded = RoundToDigits(value, precision);
    // 17 significant digits identify any double, so the search ends there: 0.1 is done at 15, the
    // sum 0.1 + 0.2 needs all 17. precision moves along with rounded because GeneralText needs the
    // matching pair.
    while (!rounded.readsBack && precision < 17) {
        rounded = RoundToDigits(value, ++precision);
    }
    return sign + GeneralText(rounded, precision);
}

std::string ShortestText(double value, char32_t separator) {
    std::string text = ShortestText(value);
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, EncodeUtf8(separator));
    }
    return text;
}

// Never gives an empty string, even for code point 0, so taking the separator always consumes
// something. U+00B7, for example, becomes the bytes C2 B7.
std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

NumberReading TryReadNumber(std::string_view text, char32_t decimalSeparator, double& number) {
    const std::string separator = EncodeUtf8(decimalSeparator);
    Scanner scan(text);
    scan.SkipSpaces();
    // A plus is tried only when there was no minus, so "-+5" fails, as does "- 5" with its space
    // after the sign.
    const bool negative = scan.Take('-');
    if (!negative) {
        scan.Take('+');
    }

    Extended value = 0;
    bool sawMantissa = false;
    std::int64_t fractionDigits = 0;
    int digit = 0;
    while (scan.TakeDigit(digit)) {
        // The separator is ignored in the gathering and only counted: "12.5" gives 125 with one
        // fraction digit.
        value = value * 10 + digit;
        sawMantissa = true;
    }
    if (scan.Take(separator)) {
        // The separator alone is enough for a mantissa: ".5" and "5." are accepted, and a lone
        // separator reads as 0.
        sawMantissa = true;
        while (scan.TakeDigit(digit)) {
            value = value * 10 + digit;
            ++fractionDigits;
        }
    }
    if (!sawMantissa) {
        return NumberReading::kNotANumber;
    }

    std::int64_t exponent = 0;
    if (scan.Take('E') || scan.Take('e')) {
        const bool negativeExponent = scan.Take('-');
        if (!negativeExponent) {
            scan.Take('+');
        }
        // "E4999" is taken whole, since 499 is still below the limit, whereas "E5000" stops at 500
        // with a digit left over and is refused below. No digits at all leaves the exponent 0.
        while (exponent < kExponentDigitLimit && scan.TakeDigit(digit)) {
            exponent = exponent * 10 + digit;
        }
        if (scan.PeekDigit()) {
            return NumberReading::kNotANumber;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    scan.SkipSpaces();
    if (!scan.AtEnd()) {
        return NumberReading::kNotANumber;
    }

    // Zero is not scaled: in "0E4999" the power is infinite, and 0 times infinity would be a NaN
    // instead of 0.
    if (value != 0) {
        const std::int64_t scale = exponent - fractionDigits;
        // "1.5E3" becomes 15 × 10^2 and "12.5" becomes 125 / 10. Dividing by a positive power
        // avoids negative ones, which are not exact in binary.
        value = scale >= 0 ? value * ScalePower(scale) : value / ScalePower(-scale);
    }
    if (!IsFinite(value)) {
        return NumberReading::kBeyondExtended;
    }
    number = static_cast<double>(negative ? -value : value);
    // Only overflow is reported; a value too small for a double, such as 1E-400, rounds to 0 and
    // counts as a number.
    return std::isinf(number) ? NumberReading::kBeyondDouble : NumberReading::kNumber;
}

double ReadNumber(std::string_view text, char32_t decimalSeparator) {
    double value = 0;
    switch (TryReadNumber(text, decimalSeparator, value)) {
        case NumberReading::kNumber:
            break;
        case NumberReading::kNotANumber:
        case NumberReading::kBeyondExtended:
            RaiseNotANumber(text);
        case NumberReading::kBeyondDouble:
            RaiseFloatFault(FloatFault::Overflow);
    }
    return value;
}

std::string FormatFixed(double value, FixedFormat format, char32_t decimalSeparator) {
    const std::string separator = EncodeUtf8(decimalSeparator);
    if (std::isnan(value)) {
        return PadLeft("NAN", format.width);
    }
    if (std::isinf(value)) {
        return PadLeft(value < 0 ? "-INF" : "INF", format.width);
    }
    const SignificantDigits digits = EighteenDigits(value);
    // From 10^18 on the integer part has more than the 18 digits available. format.decimals then
    // plays no part.
    const bool scientific = std::fabs(value) >= 1e18;
    std::string text =
        scientific ? Scientific(digits, separator) : Fixed(digits, format.decimals, separator);
    // Judged on the finished text, so that -0.001 with 2 decimals is "0.00" without a minus.
    const bool zero = text.find_first_not_of("0" + separator) == std::string::npos;
    if (std::signbit(value) && !zero) {
        text.insert(0, 1, '-');
    }
    // Padding comes last so that the minus stands next to the digits and counts towards the width.
    return PadLeft(std::move(text), format.width);
}

}  // namespace coil
