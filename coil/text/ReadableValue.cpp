// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/ReadableValue.h"

#include <cmath>

#include "coil/arithmetic/NumberText.h"
#include "coil/formulas/CoilFormulas.h"

namespace coil {
namespace {

// Adds a readable second form to values whose fixed-decimal text shows too few digits, such as
// "40.00 µm" beside "0.0 mm". ReadableAside decides whether an aside is needed and builds it,
// returning an empty string where it is not. FixedWithAside joins it to the fixed text, while
// InductanceAsides and ReportAsides return lists of asides, one for each quantity in a set order.
// Turn counts have no unit prefix and go through TurnsAside instead.
struct UnitText {
    const char* fixed;  // as the fixed texts write it: "mH"
    const char* base;   // "H", "m", "g", "Ω"
    int exponent;       // of the fixed text's prefix: -3 for mH
};

UnitText TextOf(Unit unit) {
    switch (unit) {
        case Unit::kMillihenry:
            return {"mH", "H", -3};
        case Unit::kMetre:
            return {"m", "m", 0};
        case Unit::kMillimetre:
            return {"mm", "m", -3};
        case Unit::kGram:
            return {"g", "g", 0};
        case Unit::kOhm:
            return {"Ohm", "Ω", 0};
    }
    return {"", "", 0};
}

// Exponents without a case, 0 among them, give no prefix.
const char* Prefix(int exponent) {
    switch (exponent) {
        case -15:
            return "f";
        case -12:
            return "p";
        case -9:
            return "n";
        case -6:
            return "µ";
        case -3:
            return "m";
        case 3:
            return "k";
        case 6:
            return "M";
        default:
            return "";
    }
}

// Significant digits in a fixed text: its digits from the first that is not 0.
int SignificantDigits(const std::string& text) {
    int count = 0;
    bool started = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // Leading zeros are skipped but later ones count: "0.050" has 2 significant digits,
            // "0.0" has none.
            started = started || c != '0';
            count += started;
        }
    }
    return count;
}

}  // namespace

// The decimals must be those of the fixed text the aside stands beside, since the test below
// formats the value the same way to see what that text loses.
std::string ReadableAside(double value, int decimals, Unit unit, char32_t separator) {
    if (value == 0 || !std::isfinite(value)) {
        return {};
    }
    const std::string fixed = FormatFixed(value, {0, decimals}, separator);
    // Enough digits, or all of the value to the aside's four digits ("d =
    // 0.8 mm", "9.6 mm deep" for 12 layers of 0.8 mm).
    if (SignificantDigits(fixed) >= 3 || std::fabs(ReadNumber(fixed, separator) - value) <= 5e-5 * std::fabs(value)) {
        return {};
    }
    const UnitText text = TextOf(unit);
    int exponent = text.exponent;
    double scaled = value;
    // Steps down a prefix at a time until the number is at least 1, stopping at femto, the
    // smallest that Prefix knows. 0.0004605 mH becomes 0.4605 µH, then 460.5 nH.
    while (std::fabs(scaled) < 1 && exponent > -15) {
        scaled *= 1000;
        exponent -= 3;
    }
    const double magnitude = std::fabs(scaled);
    // Gives four significant digits in each range: 1.234, 12.34, 123.4.
    const int places = magnitude < 10 ? 3 : magnitude < 100 ? 2 : 1;
    std::string number = FormatFixed(scaled, {0, places}, separator);
    // The places were chosen before rounding, which can carry into a fifth digit.
    if (SignificantDigits(number) > 4) {  // rounded up to the next power of ten
        // 99.996 goes the same way, from 100.00 to 100.0.
        if (places > 1) {
            number = FormatFixed(scaled, {0, places - 1}, separator);  // 9.9996 -> 10.00
        } else {
            scaled /= 1000;  // 999.96 -> 1.000 of the next prefix up
            exponent += 3;
            number = FormatFixed(scaled, {0, 3}, separator);
        }
    }
    return number + " " + Prefix(exponent) + text.base;
}

std::string FixedWithAside(double value, FixedFormat format, Unit unit, char32_t separator) {
    const std::string aside = ReadableAside(value, format.decimals, unit, separator);
    // An empty aside leaves the fixed text and its unit alone, without parentheses.
    return FormatFixed(value, format, separator) + " " + TextOf(unit).fixed + (aside.empty() ? "" : " (" + aside + ")");
}

std::vector<std::string> InductanceAsides(double L, double O, char32_t separator) {
    return {ReadableAside(L, 4, Unit::kMillihenry, separator), ReadableAside(O, 5, Unit::kMetre, separator)};
}

std::string TurnsAside(double N, char32_t separator) {
    // A whole number of turns needs no aside.
    if (!std::isfinite(N) || N == std::floor(N)) {
        return "";
    }
    std::string text = FormatFixed(N, {0, 6}, separator);
    // In a text with an exponent, trailing zeros may belong to the exponent, and stripping them
    // would change the value.
    if (text.find('E') == std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        // 12.5 goes from "12.500000" to "12.5". A value that rounds to a whole number, such as
        // 12.0000001, is left as "12." and loses its separator too, which may take more than one
        // byte in UTF-8.
        if (const std::string sep = EncodeUtf8(separator); text.ends_with(sep)) {
            text.erase(text.size() - sep.size());
        }
    }
    return text + " turns";
}

// Entries are matched by position, so a quantity without an aside still holds its place with an
// empty string, as the last one does. The depth is worked out from the outer diameter, the weight
// and resistance from d.
std::vector<std::string> ReportAsides(const Coil& c, char32_t separator) {
    return {TurnsAside(c.N, separator),
            ReadableAside(c.D0, 1, Unit::kMillimetre, separator),
            ReadableAside(c.a, 1, Unit::kMillimetre, separator),
            ReadableAside(CalculateWindingDepth(c.N, c.Outer(), c.a), 1, Unit::kMillimetre, separator),
            ReadableAside(c.d, 1, Unit::kMillimetre, separator),
            ReadableAside(c.L, 3, Unit::kMillihenry, separator),
            ReadableAside(c.O, 2, Unit::kMetre, separator),
            ReadableAside(CalculateWireWeight(c.O, c.d), 1, Unit::kGram, separator),
            ReadableAside(CalculateWireResistance(c.O, c.d), 1, Unit::kOhm, separator),
            ""};
}

}  // namespace coil
