// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/text/InputCheck.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/formulas/ProgressScale.h"
#include "coil/formulas/SearchBudget.h"
#include "coil/text/SearchRecord.h"
#include "coil/wire/Copper.h"

namespace coil {
namespace {

// Turns what a user typed for a coil into numbers in fixed units, and refuses with a readable
// message what cannot be computed. A typed text first loses its unit, whose power of ten moves
// into the number's exponent, and is then read with the chosen decimal separator. Ranges, wire
// lists and frequency lists are split and passed through that same reading. The checks that follow
// take plain numbers and throw at the first rule broken, so their order decides which message is
// seen. After a search that found nothing, the last function works out which limit was to blame.
struct QuantityText {
    const char* name;
    const char* unit;     // "" for a count
    const char* example;  // a typical value, with "." for the separator
};

QuantityText TextOf(Quantity quantity) {
    switch (quantity) {
        case Quantity::kN:
            return {"Turns N", "", "100"};
        case Quantity::kD0:
            return {"Inner diameter D0", "mm", "20"};
        case Quantity::kd:
            return {"Wire diameter d", "mm", "0.8"};
        case Quantity::ka:
            return {"Winding length a", "mm", "18"};
        case Quantity::kL:
            return {"Inductance L", "mH", "0.404"};
        case Quantity::kLength:
            return {"Wire length", "m", "15"};
        case Quantity::kOuter:
            return {"Outer diameter of the wire", "mm", "0.87"};
        case Quantity::kMaxOuter:
            return {"Largest outer diameter", "mm", "60"};
        case Quantity::kMaxResistance:
            return {"Largest resistance", "Ohm", "0.35"};
        case Quantity::kTemperature:
            return {"Copper temperature", "°C", "40"};
        case Quantity::kMeasured:
            return {"Measured inductance", "mH", "0.43"};
        case Quantity::kFrequency:
            return {"Frequency f", "Hz", "1000"};
        case Quantity::kWeighAt:
            return {"Frequency F to weigh at", "Hz", "10000"};
        case Quantity::kMaxWeight:
            return {"Largest copper weight", "g", "100"};
    }
    return {"Value", "", "1"};
}

// " mm", or nothing for a count.
std::string WithUnit(const std::string& number, Quantity quantity) {
    const char* unit = TextOf(quantity).unit;
    return *unit == '\0' ? number : number + " " + unit;
}

// Replaces the first point only, which is enough for the examples above. The separator is encoded
// because it may take more than one byte in UTF-8.
std::string WithSeparator(std::string text, char32_t separator) {
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, EncodeUtf8(separator));
    }
    return text;
}

// A value as a message quotes it: six significant digits at most, no
// trailing zeros ("0.404", "152.206", "1E20").
std::string Quoted(double value, char32_t separator) {
    // Below a millionth the fixed form would show only zeros, from 10^15 on
    // digits past any that were typed: "1E-300", "2.49888E300".
    if (const double magnitude = std::fabs(value);
        magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e15) && std::isfinite(value)) {
        const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        // In two steps where 10^exponent itself would underflow.
        const double mantissa = exponent >= -300 ? value / std::pow(10.0, exponent)
                                                 : value * 1e300 / std::pow(10.0, exponent + 300);
        return Quoted(mantissa, separator) + "E" + std::to_string(exponent);
    }
    return FewestDigits(value, 6, 20, separator);
}

// What was typed, as a message shows it: at most 40 characters (counting
// each UTF-8 sequence as one), then "…".
std::string Typed(std::string_view text) {
    constexpr std::size_t kMost = 40;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 sequence and are not counted. The cut falls
        // on the first byte of the 41st character, so no sequence is split, and a text of exactly
        // 40 characters is returned whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == kMost) {
            return std::string(text.substr(0, i)) + "…";
        }
    }
    return std::string(text);
}

// The units a quantity may be typed in, each as the power of ten that
// takes it to the quantity's own unit; longer suffixes first, so that "mm"
// is not read as "m". They are read in any case ("3 khz", "7 MHZ"), where no
// unit of the program's reads as another: a resistance's "m" stays milli,
// lest "MOhm" read as mΩ.
struct UnitSuffix {
    std::string_view suffix;
    // Relative to the unit in TextOf: a metre is 3 in the table of sizes, held in mm, but 0 in
    // that of wire lengths, held in m.
    int power;
};
constexpr UnitSuffix kSizes[] = {{"mm", 0}, {"cm", 1}, {"µm", -3}, {"um", -3}, {"m", 3}};
constexpr UnitSuffix kWireLengths[] = {{"mm", -3}, {"cm", -2}, {"km", 3}, {"m", 0}};
constexpr UnitSuffix kInductances[] = {{"nH", -6}, {"uH", -3}, {"µH", -3}, {"mH", 0}, {"H", 3}};
constexpr UnitSuffix kResistances[] = {{"mOhm", -3}, {"mohm", -3}, {"mOHM", -3}, {"mΩ", -3},
                                       {"Ohm", 0},   {"ohm", 0},   {"OHM", 0},   {"Ω", 0}};
constexpr UnitSuffix kTemperatures[] = {{"°C", 0}, {"C", 0}};
constexpr UnitSuffix kFrequencies[] = {{"GHz", 9}, {"MHz", 6}, {"kHz", 3}, {"Hz", 0}};
constexpr UnitSuffix kWeights[] = {{"kg", 3}, {"g", 0}};

std::span<const UnitSuffix> UnitsOf(Quantity quantity) {
    switch (quantity) {
        case Quantity::kD0:
        case Quantity::kd:
        case Quantity::ka:
        case Quantity::kOuter:
        case Quantity::kMaxOuter:
            return kSizes;
        case Quantity::kLength:
            return kWireLengths;
        case Quantity::kL:
        case Quantity::kMeasured:
            return kInductances;
        case Quantity::kMaxResistance:
            return kResistances;
        case Quantity::kTemperature:
            return kTemperatures;
        case Quantity::kFrequency:
        case Quantity::kWeighAt:
            return kFrequencies;
        case Quantity::kMaxWeight:
            return kWeights;
        case Quantity::kN:
            break;
    }
    return {};
}

// A typed value with its unit taken off: the number's text, its decimal
// exponent moved by the unit's power, so that "430 uH" reads exactly as
// "430e-3" (0.43 mH, the same double as "0.43") with no rounding of its own.
struct Scaled {
    std::string number;
};

// Whether text ends with suffix, in any ASCII case for the quantities that
// allow it.
bool EndsWithUnit(std::string_view text, std::string_view suffix, Quantity quantity) {
    if (quantity == Quantity::kMaxResistance) {
        return text.ends_with(suffix);
    }
    if (text.size() < suffix.size()) {
        return false;
    }
    const std::string_view end = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(end[i])) != std::tolower(static_cast<unsigned char>(suffix[i]))) {
            return false;
        }
    }
    return true;
}

Scaled WithoutUnit(std::string_view text, Quantity quantity) {
    std::string_view trimmed = text;
    while (!trimmed.empty() && trimmed.back() == ' ') {
        trimmed.remove_suffix(1);
    }
    for (const UnitSuffix& unit : UnitsOf(quantity)) {
        if (!EndsWithUnit(trimmed, unit.suffix, quantity)) {
            continue;
        }
        std::string number(trimmed.substr(0, trimmed.size() - unit.suffix.size()));
        while (!number.empty() && number.back() == ' ') {
            number.pop_back();
        }
        // A unit follows a digit or a decimal point, never a letter ("5 kmm").
        const char last = number.empty() ? '\0' : number.back();
        if (!((last >= '0' && last <= '9') || last == '.' || last == ',')) {
            return {std::string(text)};
        }
        if (unit.power == 0) {
            return {number};
        }
        const std::size_t e = number.find_first_of("eE");
        if (e == std::string::npos) {
            return {number + "e" + std::to_string(unit.power)};
        }
        int exponent = 0;
        const char* first = number.data() + e + 1;
        const char* end = number.data() + number.size();
        if (first != end && *first == '+') {
            ++first;
        }
        const auto [ptr, ec] = std::from_chars(first, end, exponent);
        if (ec != std::errc() || ptr != end || exponent > 100000 || exponent < -100000) {
            return {std::string(text)};  // refused by the reader, quoting what was typed
        }
        return {number.substr(0, e) + "e" + std::to_string(exponent + unit.power)};
    }
    return {std::string(text)};
}

// "winding length a = …", as the second of two names.
std::string LowerFirst(std::string text) {
    // Changes ASCII capitals only, so a name that starts with another byte is returned as it is.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

// Whether a number's text has a digit 1 to 9 before its exponent.
bool HasNonZeroDigit(std::string_view number) {
    // The exponent is cut off first, since its digits say nothing about the value: "0e5" is a true
    // zero. ReadQuantity uses this to tell a typed zero from a number that became zero when read.
    const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
    return mantissa.find_first_of("123456789") != std::string_view::npos;
}

// The text is joined straight to the name, so a caller starts it with its own space or colon.
// Being noreturn, it lets ReadQuantity end on a call to it without returning a value.
[[noreturn]] void Refuse(Quantity quantity, const std::string& what) {
    throw Error(QuantityName(quantity) + what);
}

// What a list typed with "," where "," is the decimal separator is told:
// "; between wires write ';', …".
std::string CommaListHint(const char* items) {
    return std::string("; between ") + items + " write ';', since ',' is the decimal separator here";
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

void RequireAtLeastZero(double value, Quantity quantity) {
    // Written as a negated comparison so that NaN, for which any ordering is false, is refused
    // too. The other limit checks here are mostly built the same way; turning them into "value <
    // 0" would let NaN through.
    if (!(value >= 0)) {
        Refuse(quantity, " must be at least " + WithUnit("0", quantity));
    }
}

// What the turn-by-turn model takes, which every command that shows it
// needs: the turns up to kMaxTurnsToModel, sizes up to a kilometre and a
// wire of at least a micrometre.
void RequireAtMost(double value, double most, Quantity quantity, char32_t separator) {
    // The limit itself is allowed. Only the ending of the message depends on the quantity, as
    // turns are counted and sizes are measured.
    if (!(value <= most)) {
        Refuse(quantity, " must be at most " + WithUnit(Quoted(most, separator), quantity) +
                             (quantity == Quantity::kN ? " turns, as many as the turn-by-turn model takes"
                                                       : ", as large as the turn-by-turn model takes"));
    }
}

void RequireWireSize(double value, Quantity quantity, char32_t separator) {
    // Both ends are allowed. The message gives the unit once, after the upper limit.
    if (!(value >= kSmallestWire && value <= kLargestSize)) {
        Refuse(quantity, " must be between " + Quoted(kSmallestWire, separator) + " and " +
                             WithUnit(Quoted(kLargestSize, separator), quantity));
    }
}

// The outer diameter, where one is given, is at least the copper's.
void RequireOuterOfWire(const WoundWire& wire) {
    // An outer diameter of 0 stands for none given and passes; one equal to the copper's diameter
    // passes as well.
    if (wire.p != 0 && !(wire.p >= wire.d)) {
        Refuse(Quantity::kOuter, " must be at least the wire diameter d");
    }
}

void RequireModelledWire(const WoundWire& wire, char32_t separator) {
    RequireWireSize(wire.d, Quantity::kd, separator);
    // The same 0 would fail the lower limit for wire sizes, so the outer diameter is checked only
    // when there is one.
    if (wire.p != 0) {
        RequireWireSize(wire.p, Quantity::kOuter, separator);
    }
}

}  // namespace

std::string QuantityName(Quantity quantity) { return TextOf(quantity).name; }

// Returns the value in the quantity's own unit or throws. It checks only that the text is a number
// a double can hold; sign and range are left to the Require functions, so a negative number can
// come back.
double ReadQuantity(std::string_view text, Quantity quantity, char32_t separator) {
    // The Greek mu (U+03BC) is typed where the micro sign (U+00B5) is meant.
    std::string micro(text);
    // Both characters take two bytes in UTF-8, so the replacement keeps the length and the search
    // can go on from the same position. Messages still quote the text as typed, because only the
    // copy is changed.
    for (std::size_t at = micro.find("\u03bc"); at != std::string::npos; at = micro.find("\u03bc", at)) {
        micro.replace(at, 2, "\u00b5");
    }
    const Scaled scaled = WithoutUnit(micro, quantity);
    double value = 0;
    NumberReading reading = TryReadNumber(scaled.number, separator, value);
    // With a comma as separator, "0.8" fails the first reading and is accepted by this one. A
    // number that was understood but is too large is not tried again.
    if (reading == NumberReading::kNotANumber && separator != U'.') {
        reading = TryReadNumber(scaled.number, U'.', value);
    }
    switch (reading) {
        case NumberReading::kNumber:
            // A number with a digit other than 0 before its exponent that
            // reads as 0 or below the normal doubles has underflowed.
            if (std::fabs(value) < std::numeric_limits<double>::min() && HasNonZeroDigit(scaled.number)) {
                // Without this, "1e-400" would pass as an exact 0, which for some quantities means
                // that no limit is set. A typed "0.00" has no digit from 1 to 9 and is returned as
                // 0.
                Refuse(quantity, ": '" + Typed(text) + "' is too small to compute");
            }
            return value;
        case NumberReading::kNotANumber:
            break;
        case NumberReading::kBeyondExtended:
        case NumberReading::kBeyondDouble:
            Refuse(quantity, ": '" + Typed(text) + "' is too large");
    }
    // Blank text also arrives here as not a number; it gets its own message, since quoting it
    // would show nothing.
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        Refuse(quantity, " is empty; write a number like " + WithSeparator(TextOf(quantity).example, separator));
    }
    Refuse(quantity, ": '" + Typed(text) + "' is not a number; write it like " +
                         WithSeparator(TextOf(quantity).example, separator));
}

// Both kinds of input give the same type. A plain diameter is named by its own number and has
// equal outer and copper diameters, which OuterOf takes to mean that the wire brings no outer
// diameter of its own.
NamedWire ReadWireField(std::string_view text, char32_t separator) {
    // Every wire name holds a g (awg, swg, the grade of 1.0g2); no size
    // unit does.
    if (text.find_first_of("gG") != std::string_view::npos) {
        return ReadWire(text);
    }
    const double d = ReadQuantity(text, Quantity::kd, separator);
    return {ShortestText(d), d, d};
}

namespace {

// The most wires a sweep searches, each over the whole grid: a whole table
// (57 SWG sizes) and ranges of a hundredth of a millimetre over 2 mm, in
// some seconds on the default grid.
constexpr std::size_t kMostWires = 200;

// The count comes as text because a caller that stops early knows only that there are "more than
// 200".
[[noreturn]] void RefuseWireCount(const std::string& count) {
    throw WorkRefused("Wire diameter d: " + count + " wires, more than a sweep searches (" +
                      std::to_string(kMostWires) + "); use a larger step or fewer wires");
}

}  // namespace

bool NamesWires(std::string_view text, char32_t separator) {
    const auto count = [text](char c) { return std::count(text.begin(), text.end(), c); };
    // With a point as separator, "0.8,1.0" and "1,2,3" are lists, but "0,8" is not: one comma
    // without a point may be a decimal comma. With a comma as separator, "0,5,0,8" is not a list
    // either, and items have to be divided by semicolons.
    const auto commas = count(',');
    // Where the comma is the decimal separator, only a point beside it
    // makes a list of it.
    const bool list = separator == U',' ? commas > 0 && text.find('.') != std::string_view::npos
                                        : commas > 0 && (commas > 1 || text.find('.') != std::string_view::npos);
    // A single colon marks a range of named sizes, while a numeric range has two (first:last:step)
    // and is left to ReadQuantityRange.
    return text.find_first_of("gG;") != std::string_view::npos || count(':') == 1 || list;
}

double OuterOf(const NamedWire& wire, double typedOuter, std::string_view leaveOut) {
    // Equal diameters mean the wire came as a bare size, so the outer diameter typed separately
    // applies, or 0 if none was.
    if (wire.p == wire.d) {
        return typedOuter;
    }
    // Two sources for one value are refused instead of preferring one silently. The caller
    // supplies the end of the message, which tells the user what to leave out.
    if (typedOuter != 0) {
        throw Error("'" + wire.name + "' gives its own outer diameter: " + std::string(leaveOut));
    }
    return wire.p;
}

std::vector<NamedWire> ReadWireSweep(std::string_view text, char32_t separator) {
    if (text.find(';') != std::string_view::npos) {
        // A list by ";", which no decimal separator mistakes: each item a
        // diameter, a numeric range, a wire's name or a table's range.
        if (const auto items = static_cast<std::size_t>(std::count(text.begin(), text.end(), ';')) + 1;
            items > kMostWires) {
            RefuseWireCount(std::to_string(items));
        }
        std::vector<NamedWire> wires;
        for (std::size_t start = 0;;) {
            const std::size_t end = text.find(';', start);
            std::string_view item = text.substr(start, end == std::string_view::npos ? end : end - start);
            while (!item.empty() && item.front() == ' ') {
                item.remove_prefix(1);
            }
            while (!item.empty() && item.back() == ' ') {
                item.remove_suffix(1);
            }
            // In a name ("1,0g2") a comma is the decimal separator's.
            std::string named(item);
            const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
            if (separator == U',' && std::any_of(named.begin(), named.end(), letter)) {
                std::replace(named.begin(), named.end(), ',', '.');
            }
            const std::vector<NamedWire> some = ReadWireSweep(named, separator);
            if (wires.size() + some.size() > kMostWires) {
                RefuseWireCount("more than " + std::to_string(kMostWires));
            }
            wires.insert(wires.end(), some.begin(), some.end());
            if (end == std::string_view::npos) {
                return wires;
            }
            start = end + 1;
        }
    }
    if (NamesWires(text, separator)) {
        // Counted before each name is read: a list of a million names is
        // refused at once.
        if (const auto commas = static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
            commas >= kMostWires) {
            RefuseWireCount(std::to_string(commas + 1));
        }
        // (A table's range holds at most its 57 sizes.) Where "," is the
        // decimal separator, a name's first comma between two digits, before
        // its letters and where it has no point, is its decimal comma
        // ("1,0g2"); any other separates ("1,0g2,0,8g2, awg18", "0.8,1.0").
        std::string list(text);
        if (separator == U',') {
            bool letters = false, decimal = false;  // of the item read so far
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (std::isalpha(static_cast<unsigned char>(list[i])) != 0) {
                    letters = true;
                } else if (list[i] == '.') {
                    decimal = true;
                } else if (list[i] == ',') {
                    if (!letters && !decimal && i > 0 && i + 1 < list.size() && IsDigit(list[i - 1]) &&
                        IsDigit(list[i + 1])) {
                        list[i] = '.';
                        decimal = true;
                    } else {
                        letters = decimal = false;  // the next item
                    }
                }
            }
        }
        try {
            return ReadWireList(list);
        } catch (const Error& e) {
            std::string why = e.what();
            if (separator == U',') {
                // The tables' numbers and names as this language writes them.
                for (std::size_t i = 1; i + 1 < why.size(); ++i) {
                    if (why[i] == '.' && IsDigit(why[i - 1]) && IsDigit(why[i + 1])) {
                        why[i] = ',';
                    }
                }
                if (list.find(',') != std::string::npos) {  // a comma read as a separator
                    why += CommaListHint("wires");
                }
            }
            Refuse(Quantity::kd, ": " + why);
        }
    }
    std::vector<NamedWire> wires;
    if (text.find(':') == std::string_view::npos) {
        double d = 0;
        try {
            d = ReadQuantity(text, Quantity::kd, separator);
        } catch (const Error& e) {
            // "0,8, 1,0" where "," is the decimal separator.
            if (separator == U',' && std::count(text.begin(), text.end(), ',') > 1) {
                throw Error(std::string(e.what()) + CommaListHint("wires"));
            }
            throw;
        }
        wires.push_back({ShortestText(d), d, d});
        return wires;
    }
    const TypedRange range = ReadQuantityRange(text, Quantity::kd, separator);
    RequireAxis(range.min, range.max, range.step, Quantity::kd, separator);
    if (const double count = AxisValueCount(range.min, range.max, range.step);
        count > static_cast<double>(kMostWires)) {
        RefuseWireCount(search::CountText(count));
    }
    for (double d = range.min; d <= range.max; d += range.step) {
        if (wires.size() == kMostWires) {
            RefuseWireCount("more than " + std::to_string(kMostWires));
        }
        wires.push_back({ShortestText(d), d, d});
    }
    return wires;
}

namespace {

// The frequencies of a list, each named as `quantity`.
std::vector<double> ReadFrequencyList(std::string_view text, char32_t separator, Quantity quantity) {
    constexpr double kHighest = 1e10;
    constexpr std::size_t kMost = 1000;
    const std::string_view breaks = separator == U'.' ? ";," : ";";
    std::vector<double> frequencies;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find_first_of(breaks, start);
        const std::string_view item = text.substr(start, end == std::string_view::npos ? end : end - start);
        double f = 0;
        try {
            f = ReadQuantity(item, quantity, separator);
        } catch (const Error& e) {
            // "1,5 kHz, 10 kHz" where "," is the decimal separator.
            if (separator == U',' && item.find(',') != std::string_view::npos) {
                throw Error(std::string(e.what()) + CommaListHint("frequencies"));
            }
            throw;
        }
        RequirePositive(f, quantity);
        // Below 1 Hz a coil's loss is its DC resistance's, and the lines
        // would print the frequency as 0 Hz.
        if (!(f >= 1)) {
            Refuse(quantity, " must be at least 1 Hz");
        }
        if (!(f <= kHighest)) {
            Refuse(quantity, " must be at most 10 GHz");
        }
        if (frequencies.size() == kMost) {
            Refuse(quantity, ": more than " + std::to_string(kMost) + " frequencies");
        }
        frequencies.push_back(f);
        if (end == std::string_view::npos) {
            return frequencies;
        }
        start = end + 1;
    }
}

}  // namespace

std::vector<double> ReadFrequencies(std::string_view text, char32_t separator) {
    return ReadFrequencyList(text, separator, Quantity::kFrequency);
}

double ReadFrequency(std::string_view text, char32_t separator) {
    const std::vector<double> frequencies = ReadFrequencyList(text, separator, Quantity::kWeighAt);
    if (frequencies.size() != 1) {
        Refuse(Quantity::kWeighAt, ": '" + Typed(text) + "' is a list; the search weighs its coils at one frequency");
    }
    return frequencies.front();
}

WoundGoal ReadWoundGoal(std::string_view typed, std::string_view at, char32_t separator) {
    WoundGoal goal;
    std::string objective(typed);  // in any case, as "Q" is written
    for (char& c : objective) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (objective == "loss") {
        goal.objective = WoundObjective::Loss;
    } else if (objective == "q") {
        goal.objective = WoundObjective::Quality;
    } else if (objective != "copper") {
        throw Error("The objective is copper, loss or q, not '" + Typed(typed) + "'");
    }
    if (at.find_first_not_of(' ') != std::string_view::npos) {
        goal.at = ReadFrequency(at, separator);
    } else if (goal.objective != WoundObjective::Copper) {
        Refuse(Quantity::kWeighAt, std::string(": the ") + ObjectiveWords(goal.objective) +
                                       " is weighed at a frequency; give one, like 10 kHz");
    }
    return goal;
}

TypedRange ReadQuantityRange(std::string_view text, Quantity quantity, char32_t separator) {
    const std::size_t first = text.find(':');
    // Without a first colon the second is "not found" too, so the single test below covers zero
    // and one colon, and its second half covers three or more.
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos) {
        const std::string example = quantity == Quantity::kN ? "10:1000:1" : "5:300:1";
        Refuse(quantity, ": '" + Typed(text) + "' is not a range; write first:last:step, like " + example);
    }
    // Each part is read separately and may carry its own unit, as in "5 mm:3 cm:1 mm". Braced
    // initialisation runs from left to right, so the first bad part is the one reported. Order and
    // step are not checked here; that is the work of RequireAxis.
    return {ReadQuantity(text.substr(0, first), quantity, separator),
            ReadQuantity(text.substr(first + 1, second - first - 1), quantity, separator),
            ReadQuantity(text.substr(second + 1), quantity, separator)};
}

void RequirePositive(double value, Quantity quantity) {
    if (!(value > 0)) {
        Refuse(quantity, " must be greater than " + WithUnit("0", quantity));
    }
}

void RequireAxis(double min, double max, double step, Quantity quantity, char32_t separator) {
    // Only the inner diameter may start at 0; for the other quantities a first value of 0 is
    // refused.
    if (quantity == Quantity::kD0) {
        RequireAtLeastZero(min, quantity);
    } else {
        RequirePositive(min, quantity);
    }
    if (min > max) {
        Refuse(quantity, ": the first value " + WithUnit(Quoted(min, separator), quantity) + " is above the last " +
                             WithUnit(Quoted(max, separator), quantity));
    }
    if (!(step > 0)) {
        Refuse(quantity, ": the step must be greater than 0");
    }
    // A positive step can still vanish in rounding: 5 + 1e-20 is 5 again as a double, and a loop
    // over the axis would never reach its end.
    if (!AxisAdvances(min, max, step)) {
        Refuse(quantity, ": the step " + Quoted(step, separator) + " is too small to change the value");
    }
}

// What any coil must satisfy, whichever model computes it; the upper limits of the turn-by-turn
// model are added by RequireCoil. An inner diameter of 0 passes here.
void RequireWindable(double N, double D0, const WoundWire& wire, double a, char32_t separator) {
    RequirePositive(N, Quantity::kN);
    RequireAtLeastZero(D0, Quantity::kD0);
    RequirePositive(wire.d, Quantity::kd);
    RequirePositive(a, Quantity::ka);
    // Separate from the check for a positive value so that 0.5 turns is told about the minimum of
    // one turn and -1 about the sign.
    if (!(N >= 1)) {
        Refuse(Quantity::kN, " must be at least 1 turn");
    }
    RequireOuterOfWire(wire);
    // Placed after the check on the outer diameter, so the comparison uses one already known to be
    // at least the copper's.
    if (!(a >= wire.Outer())) {
        Refuse(Quantity::ka, " must be at least the wire's outer diameter, " + Quoted(wire.Outer(), separator) +
                                 " mm: not one turn fits");
    }
}

// A separate check because a coil without a former is windable and can be modelled turn by turn;
// only callers that use the formula need to add it.
void RequireFormulaFormer(double D0) {
    if (!(D0 > 0)) {
        Refuse(Quantity::kD0, " must be greater than 0 mm for the formula, which needs a former");
    }
}

void RequireCoil(double N, double D0, const WoundWire& wire, double a, char32_t separator) {
    // The basic rules come first, so the checks after it need to look only at upper limits and at
    // the wire.
    RequireWindable(N, D0, wire, a, separator);
    RequireAtMost(N, kMaxTurnsToModel, Quantity::kN, separator);
    RequireAtMost(D0, kLargestSize, Quantity::kD0, separator);
    RequireAtMost(a, kLargestSize, Quantity::ka, separator);
    RequireModelledWire(wire, separator);
}

void RequireWindableSearch(const CoilSearchInput& in, char32_t separator) {
    RequireAxis(in.N_min, in.N_max, in.N_step, Quantity::kN, separator);
    if (!(in.N_min >= 1)) {
        Refuse(Quantity::kN, ": the first value must be at least 1 turn");
    }
    RequireAxis(in.D0_min, in.D0_max, in.D0_step, Quantity::kD0, separator);
    RequireAxis(in.a_min, in.a_max, in.a_step, Quantity::ka, separator);
    const WoundWire wire{in.d, in.p};
    RequirePositive(in.d, Quantity::kd);
    RequireOuterOfWire(wire);
    // Testing the first winding length covers the axis, as RequireAxis has already established
    // that the later ones are larger.
    if (!(in.a_min >= wire.Outer())) {
        Refuse(Quantity::ka, ": the first value " + WithUnit(Quoted(in.a_min, separator), Quantity::ka) +
                                 " is below the wire's outer diameter, " + Quoted(wire.Outer(), separator) +
                                 " mm: not one turn fits");
    }
    RequirePositive(in.L_target, Quantity::kL);
    // The four limits may be 0, which stands for no limit, as NoCoilReason reads them; the target
    // inductance above may not.
    RequireAtLeastZero(in.LimitLength, Quantity::kLength);
    RequireAtLeastZero(in.maxOuterDiameter, Quantity::kMaxOuter);
    RequireAtLeastZero(in.maxResistance, Quantity::kMaxResistance);
    RequireAtLeastZero(in.maxWeight, Quantity::kMaxWeight);
    RequireCopperTemperature(in.temperature);
}

void RequireSearch(const CoilSearchInput& in, char32_t separator) {
    RequireWindableSearch(in, separator);
    // Only the last values are tested, since the first ones are known not to exceed them.
    RequireAtMost(in.N_max, kMaxTurnsToModel, Quantity::kN, separator);
    RequireAtMost(in.D0_max, kLargestSize, Quantity::kD0, separator);
    RequireAtMost(in.a_max, kLargestSize, Quantity::ka, separator);
    RequireModelledWire(WoundWire{in.d, in.p}, separator);
    CoilSearchInput sized = in;
    // The grid is measured with the outer diameter where there is one, the same choice
    // NoCoilReason makes when it computes the first coil.
    sized.d = in.p != 0 ? in.p : in.d;
    // Both searches every face runs: the formula's, and the wound one's.
    std::optional<search::GridExcess> excess = search::ExcessOfGrid(sized, true);
    // The second grid is measured only if the first one fits, so the message speaks of one excess
    // at a time.
    if (!excess) {
        excess = search::ExcessOfWoundGrid(sized);
    }
    if (excess) {
        // Writes an axis back in the form it is typed, such as "Winding length a = 5:300:1 mm", so
        // the user sees which field to change.
        const auto axis = [&](search::GridAxis which) {
            const auto [quantity, min, max, step] =
                which == search::GridAxis::kN    ? std::tuple{Quantity::kN, in.N_min, in.N_max, in.N_step}
                : which == search::GridAxis::kD0 ? std::tuple{Quantity::kD0, in.D0_min, in.D0_max, in.D0_step}
                                                 : std::tuple{Quantity::ka, in.a_min, in.a_max, in.a_step};
            return QuantityName(quantity) + " = " +
                   WithUnit(Quoted(min, separator) + ":" + Quoted(max, separator) + ":" + Quoted(step, separator),
                            quantity);
        };
        // When it is the combination of inner diameter and length that is too large, both axes are
        // named, the second in lower case as it stands mid-sentence; otherwise only the one axis
        // at fault.
        search::RaiseGridTooLarge(excess->pairs ? axis(search::GridAxis::kD0) + " and " +
                                                      LowerFirst(axis(search::GridAxis::ka))
                                                : axis(excess->axis),
                                  *excess);
    }
}

void RequirePlausibleMeasurement(const TrimPlan& plan, double measured, char32_t separator) {
    const double ratio = plan.scale;
    // Both ends are accepted. A NaN ratio fails both comparisons and goes on to the refusal.
    if (ratio >= 0.5 && ratio <= 2) {
        return;
    }
    // The unit the number was likely typed in, a factor of 1000 or 10^6 off.
    const auto near = [&](double factor) { return ratio >= factor / 2 && ratio <= factor * 2; };
    // Each hint covers a factor of two either way. With a model of 0.42 mH, a typed 430 gives a
    // ratio of about 1024, which lies between 500 and 2000 and suggests µH. The ranges do not
    // overlap, so the order of the tests does not matter; a ratio such as 10 fits none and gets
    // the general advice.
    const char* hint = near(1e3)    ? "; perhaps it was typed in µH"
                       : near(1e6)  ? "; perhaps it was typed in nH"
                       : near(1e-3) ? "; perhaps it was typed in H"
                                    : "; check the coil's numbers and the measurement";
    Refuse(Quantity::kMeasured, ": " + WithUnit(Quoted(measured, separator), Quantity::kMeasured) + " is " +
                                    Quoted(ratio, separator) + " times the model's " +
                                    WithUnit(Quoted(plan.modelled, separator), Quantity::kMeasured) +
                                    ", where a wound coil measures 0" + EncodeUtf8(separator) + "5 to 2 times it" +
                                    hint);
}

// Tests the possible causes one by one, each relying on the earlier ones being ruled out. It is
// meant for a search that returned no coil: the last message is reached by elimination, without
// checking the outer diameter itself.
std::string NoCoilReason(const CoilSearchInput& in, const CoilSearchStats& searched, char32_t separator) {
    const auto quoted = [&](double value) { return Quoted(value, separator); };
    const std::string lead(kNoCoil);
    const std::string target = "L = " + quoted(in.L_target) + " mH";
    const double outer = in.p != 0 ? in.p : in.d;
    // The coil at the low end of the three ranges. If it already exceeds the target, lowering the
    // ranges is the useful advice, whatever the limits are.
    const double first = CalculateInductance(in.N_min, in.D0_min, outer, in.a_min);
    if (first > in.L_target) {
        return lead + "the grid's first coil (N = " + quoted(in.N_min) + ", D0 = " + quoted(in.D0_min) +
               " mm, a = " + quoted(in.a_min) + " mm) already has " + quoted(first) + " mH, more than " + target +
               "; start the ranges lower";
    }
    // A resistance or weight limit skips pairs, so the search's statistics
    // need not cover every candidate: search again without them (for one
    // wire the least wire is the least resistance and weight).
    CoilSearchStats stats = searched;
    // Stays empty when neither limit was set, and also when the search without them finds nothing;
    // in both cases the cause lies in the checks further down.
    std::optional<Coil> least;
    if (in.maxResistance != 0 || in.maxWeight != 0) {
        CoilSearchInput relaxed = in;
        relaxed.maxResistance = 0;
        relaxed.maxWeight = 0;
        // Overwrites the copied statistics, so the tests below describe the search without the two
        // limits. The empty function is its callback, which has nothing to do here.
        least = FindOptimalCoil(relaxed, [] {}, &stats);
    }
    // Has to come before the comparison of tooShort with candidates, which would hold for 0 and 0
    // and blame the wire length.
    if (stats.candidates == 0) {
        return lead + "none of the grid reaches " + target + "; raise the last N, D0 or a";
    }
    if (least) {
        // The least wire within the other limits: the least resistance and
        // the least weight.
        const std::string within =
            in.maxOuterDiameter != 0 ? " within " + quoted(in.maxOuterDiameter) + " mm outer diameter" : std::string();
        // A coil exists once the two limits are lifted, so one of them was the obstacle.
        // Resistance is tested first; if the least coil meets that limit or none was set, the
        // weight is what remains.
        if (in.maxResistance != 0 && CopperResistance(least->O, least->d, in.temperature) > in.maxResistance) {
            return lead + "none reaching " + target + within + " stays under " + quoted(in.maxResistance) +
                   " Ohm at " + quoted(in.temperature) + " °C; the least resistance among them is " +
                   quoted(CopperResistance(least->O, least->d, in.temperature)) + " Ohm";
        }
        return lead + "none reaching " + target + within + " takes at most " + quoted(in.maxWeight) +
               " g of copper; the least among them takes " + quoted(CopperWeight(least->O, least->d)) + " g";
    }
    // If each candidate failed on length, the longest of them shows how far the limit is from
    // reach. If even one was long enough, the outer diameter is the cause left, and the final
    // message gives the smallest one found.
    if (stats.tooShort == stats.candidates) {
        return lead + "none reaching " + target + " needs " + quoted(in.LimitLength) +
               " m of wire; the longest needs " + quoted(stats.longestTooShort) + " m";
    }
    return lead + "none reaching " + target +
           (in.LimitLength != 0 ? " with at least " + quoted(in.LimitLength) + " m of wire" : std::string()) +
           " fits within " + quoted(in.maxOuterDiameter) + " mm outer diameter; the least among them is " +
           quoted(stats.leastOuterDiameter) + " mm";
}

}  // namespace coil
