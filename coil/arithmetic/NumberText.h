// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number reader and the number writer shared by every field and result.
// The decimal separator is one character (a Unicode code point) passed in by
// the caller; texts are UTF-8.

#include <string>
#include <string_view>

namespace coil {

// Reads a typed number: spaces, an optional sign, digits with an optional
// separator and fraction, an optional exponent ("E" or "e", optional sign,
// digits), spaces. The digits are gathered into one integer and scaled by the
// power of ten in extended precision, then stored as a double.
// Raises coil::Error "'<text>' is not a valid floating point value" for any
// other text or a value beyond extended precision, and "Floating point
// overflow" for a value beyond the range of a double.
double ReadNumber(std::string_view text, char32_t decimalSeparator);

// The same reading without its errors, for callers with messages of their
// own: the value is set only for kNumber.
enum class NumberReading {
    kNumber,
    kNotANumber,      // the text is not of the form above
    kBeyondExtended,  // of the form, but too large even for extended precision
    kBeyondDouble     // too large for a double
};
NumberReading TryReadNumber(std::string_view text, char32_t decimalSeparator, double& value);

// A fixed-point format: the "%8.4f" of printf is {.width = 8, .decimals = 4}.
struct FixedFormat {
    int width = 0;     // minimum length; shorter texts get leading spaces
    int decimals = 0;  // digits after the separator; 0 writes no separator
};

// Writes value in fixed point. The value is first reduced to 18 significant
// digits; the shown decimals then round half away from zero ("%.2f" of 0.125
// is "0.13"). Magnitudes of 10^18 and more are written as "1.5E18".
std::string FormatFixed(double value, FixedFormat format, char32_t decimalSeparator);

// value with `significant` digits (at most `mostDecimals` after the
// separator), trailing zeros and a bare separator dropped: "0.404",
// "152.206", "12.3".
std::string FewestDigits(double value, int significant, int mostDecimals, char32_t decimalSeparator);

// The same with the trailing zeros kept, so that every digit shown counts:
// "0.400", "1.00", "12.3", "1230".
std::string KeptDigits(double value, int significant, int mostDecimals, char32_t decimalSeparator);

// The fewest of 15, 16 or 17 significant digits that read back as the same
// double, as C's "%.*g" writes them in the "C" locale ("0.8",
// "11.498731766963218", "1e-05"). Files and machine-read output take their
// numbers from here; the digits come from the double's bits (DecimalDigits),
// never from the C library, so no locale reaches them.
std::string ShortestText(double value);
// The same with the decimal separator: "0,8".
std::string ShortestText(double value, char32_t decimalSeparator);

// The separator as UTF-8.
std::string EncodeUtf8(char32_t codePoint);

}  // namespace coil
