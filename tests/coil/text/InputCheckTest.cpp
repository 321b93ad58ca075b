// SPDX-License-Identifier: GPL-3.0-or-later
// The messages helvane-cli and the web page share: each names the quantity
// and says what is expected, and every input no coil can have is refused
// before anything is computed.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "coil/arithmetic/Error.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/text/InputCheck.h"

namespace {

using coil::CoilSearchInput;
using coil::Quantity;

// The message of the coil::Error that f raises, or "" when it raises none.
std::string MessageOf(const std::function<void()>& f) {
    // Catches coil::Error alone, so any other exception escapes and fails the calling test instead
    // of passing for a refusal. An empty result means f returned normally, which is why tests that
    // expect an input to be taken compare with "".
    try {
        f();
    } catch (const coil::Error& e) {
        // The text is copied into the returned string here, before the exception that owns it is
        // destroyed.
        return e.what();
    }
    return "";
}

// One text and how it reads. A row sets either value or message; where value is set, message is
// nullptr and must not be compared.
struct ReadCase {
    const char* name;
    const char* text;
    // The decimal separator of the user's language; it decides how the text is read and how the
    // example number in a refusal is written.
    char32_t separator;
    std::optional<double> value;  // or the message:
    const char* message;
};

// Shares its name with the function under test, so inside the tests the function needs its coil::
// prefix: without it the name would mean this class.
class ReadQuantity : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadQuantity, ReadsOrSaysWhatToWrite) {
    const ReadCase& c = GetParam();
    if (c.value) {
        // Compared exactly, not within a tolerance: the text must read as the same double the
        // compiler makes of the literal.
        EXPECT_EQ(coil::ReadQuantity(c.text, Quantity::kd, c.separator), *c.value);
    } else {
        // Every row is read as the wire diameter, so each refusal opens with that quantity's name
        // and offers its example, 0.8 or 0,8 by the separator.
        EXPECT_EQ(MessageOf([&] { coil::ReadQuantity(c.text, Quantity::kd, c.separator); }), c.message);
    }
}

// The prefix Texts keeps these cases in a suite apart from the plain TEST of the same name below,
// since one GoogleTest suite can't mix two fixture classes. Of the rows, 1e400 passes a double's
// range but not that of 80-bit extended precision, while 1e4999 passes both. The long text has 10
// µ and 40 digits; 10 µ and 30 digits are shown. Counted in bytes, with two for each µ, a cut at
// 40 would leave only 20 digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadQuantity,
    testing::Values(
        ReadCase{"comma_in_its_language", "0,8", U',', 0.8, nullptr},
        ReadCase{"point_in_every_language", "0.8", U',', 0.8, nullptr},
        ReadCase{"point_with_exponent_in_a_comma_language", " 8.5e-1 ", U',', 0.85, nullptr},
        ReadCase{"comma_where_point_is_the_separator", "0,8", U'.', std::nullopt,
                 "Wire diameter d: '0,8' is not a number; write it like 0.8"},
        ReadCase{"words_shown_with_the_language_separator", "abc", U',', std::nullopt,
                 "Wire diameter d: 'abc' is not a number; write it like 0,8"},
        ReadCase{"both_separators", "1.000,5", U',', std::nullopt,
                 "Wire diameter d: '1.000,5' is not a number; write it like 0,8"},
        ReadCase{"empty", "  ", U'.', std::nullopt, "Wire diameter d is empty; write a number like 0.8"},
        ReadCase{"beyond_a_double", "1e400", U'.', std::nullopt, "Wire diameter d: '1e400' is too large"},
        ReadCase{"beyond_extended_precision", "-1e4999", U'.', std::nullopt,
                 "Wire diameter d: '-1e4999' is too large"},
        // What was typed is shown up to 40 characters, a UTF-8 sequence
        // counting as one.
        ReadCase{"long_text_cut_at_40_characters", "µµµµµµµµµµ0123456789012345678901234567890123456789", U'.',
                 std::nullopt,
                 "Wire diameter d: 'µµµµµµµµµµ012345678901234567890123456789…' is not a number; write it like 0.8"},
        ReadCase{"forty_characters_shown_whole", "abcdefghijabcdefghijabcdefghijabcdefghij", U'.', std::nullopt,
                 "Wire diameter d: 'abcdefghijabcdefghijabcdefghijabcdefghij' is not a number; write it like 0.8"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// A unit moves the number's decimal exponent: the value is the one the
// same number written in the quantity's own unit reads as, to the bit.
struct UnitCase {
    // Decides which units are taken and which one is the quantity's own: mm is read for an inner
    // diameter but refused for turns.
    Quantity quantity;
    const char* typed;
    const char* plain;  // the same value in the quantity's own unit; nullptr: refused
};

TEST(ReadQuantity, TakesTheUnitsAPersonTypes) {
    // The plain texts keep the typed digits and move only the exponent: 0.000404H is 0.000404e3 in
    // mH. Reading a double first and then multiplying it by 1000 could round twice and miss the
    // last bit. Letter case is ignored except for the m of a resistance: taking 1 MOhm as milliohm
    // would be wrong by a factor of 10^9, so it is refused. The last row's exponent is too big for
    // a 32-bit integer and must be refused, not wrapped around.
    const UnitCase cases[] = {
        {Quantity::kL, "404uH", "0.404"},        {Quantity::kL, "404 µH", "0.404"},
        {Quantity::kL, "0.404mH", "0.404"},      {Quantity::kL, "4.04e5 nH", "0.404"},
        {Quantity::kL, "0.000404H", "0.000404e3"}, {Quantity::kMeasured, "4.3E+2uH ", "0.43"},
        {Quantity::kD0, "2cm", "20"},            {Quantity::kD0, "0,5 m", "500"},
        {Quantity::kd, "800um", "0.8"},          {Quantity::kd, "0.8 mm", "0.8"},
        {Quantity::kLength, "1500cm", "15"},     {Quantity::kLength, "2.5km", "2500"},
        {Quantity::kLength, "15 m", "15"},       {Quantity::kMaxResistance, "350mOhm", "0.35"},
        {Quantity::kMaxResistance, "0.35 Ω", "0.35"}, {Quantity::kTemperature, "40 °C", "40"},
        {Quantity::kTemperature, "-10C", "-10"},
        // The Greek mu (U+03BC) as the micro sign; gigahertz.
        {Quantity::kL, "404 \u03bcH", "0.404"}, {Quantity::kd, "800\u03bcm", "0.8"},
        {Quantity::kFrequency, "10GHz", "1e10"},  {Quantity::kFrequency, "2.5 MHz", "2500000"},
        // In any case, as people type them; a resistance's m stays milli.
        {Quantity::kFrequency, "3 khz", "3000"},   {Quantity::kFrequency, "7 MHZ", "7e6"},
        {Quantity::kL, "10UH", "0.01"},           {Quantity::kD0, "5 MM", "5"},
        {Quantity::kMaxResistance, "350 mohm", "0.35"}, {Quantity::kMaxResistance, "2 OHM", "2"},
        {Quantity::kMaxResistance, "1 MOhm", nullptr},
        // Refused: no units for a count, a unit of another quantity, no
        // number before the unit, a letter between them.
        {Quantity::kN, "100 mm", nullptr},       {Quantity::kD0, "20 mH", nullptr},
        {Quantity::kL, "mH", nullptr},           {Quantity::kL, "5 kmH", nullptr},
        {Quantity::kLength, "1e99999999999m", nullptr},
    };
    // Taken rows are read with the comma as separator, which "0,5 m" needs and which the rows with
    // a point must pass as well.
    for (const UnitCase& c : cases) {
        if (c.plain != nullptr) {
            EXPECT_EQ(coil::ReadQuantity(c.typed, c.quantity, U','), coil::ReadQuantity(c.plain, c.quantity, U','))
                << c.typed;
        } else {
            // Only the start is compared, since the example after the semicolon depends on the
            // quantity: 0.8 for a wire diameter, 18 for a winding length.
            EXPECT_TRUE(MessageOf([&] { coil::ReadQuantity(c.typed, c.quantity, U'.'); })
                            .starts_with(coil::QuantityName(c.quantity) + ": '" + c.typed + "' is not a number;"))
                << c.typed;
        }
    }
    // Each part carries its own unit and is converted on its own, here to millimetres: 30cm
    // becomes 300 beside the 5 and the 1.
    const coil::TypedRange r = coil::ReadQuantityRange("5mm:30cm:1 mm", Quantity::kD0, U'.');
    EXPECT_EQ(r.min, 5);
    EXPECT_EQ(r.max, 300);
    EXPECT_EQ(r.step, 1);
}

// A wire field holds a diameter, with or without its unit, or a wire's name.
TEST(ReadWireField, ReadsADiameterOrAName) {
    const auto read = [](const char* text, char32_t separator) { return coil::ReadWireField(text, separator); };
    EXPECT_EQ(read("0,8", U',').d, 0.8);
    // The name is written with a point whatever separator was typed, so one wire has one name in
    // every language.
    EXPECT_EQ(read("0,8", U',').name, "0.8");
    EXPECT_EQ(read("800um", U'.').p, 0.8) << "a bare wire: p = d";
    const coil::NamedWire graded = read("1.0g2", U',');
    EXPECT_EQ(graded.name, "1.0g2");
    EXPECT_EQ(graded.d, 1.0);
    EXPECT_GT(graded.p, graded.d) << "a grade brings its enamel";
    // A text that is no wire name is refused as a number would be, with an example to follow. For
    // awg99, which looks like a gauge, only the quoting of the typed name is checked.
    EXPECT_EQ(MessageOf([&] { read("abc", U'.'); }), "Wire diameter d: 'abc' is not a number; write it like 0.8");
    EXPECT_NE(MessageOf([&] { read("awg99", U'.'); }).find("'awg99'"), std::string::npos);
}

// A search's wire field: one wire, a numeric range, or names; a decimal
// comma where the separator is one, a list where it cannot be.
TEST(ReadWireSweep, ReadsOneWireARangeOrAList) {
    // Reduces a sweep to its wires' names, in the order they are returned, so that a whole sweep
    // compares in one line.
    const auto names = [](const char* text, char32_t separator) {
        std::vector<std::string> names;
        for (const coil::NamedWire& wire : coil::ReadWireSweep(text, separator)) {
            names.push_back(wire.name);
        }
        return names;
    };
    using Names = std::vector<std::string>;
    // The same comma reads two ways. In "0,8" it is the decimal comma and gives one wire; in
    // "0.8,1.0" the points already mark the decimals, so the comma can only separate.
    EXPECT_EQ(names("0,8", U','), Names{"0.8"});
    // The outer parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(names("0.8,1.0", U','), (Names{"0.8", "1.0"}));
    EXPECT_EQ(names("0,5:0,7:0,1", U','), (Names{"0.5", "0.6", "0.7"})) << "by repeated addition";
    // Gauge numbers fall as the wire grows thicker, so a range of names may count downwards, and
    // it includes both of its ends.
    EXPECT_EQ(names("awg20:awg18", U'.'), (Names{"awg20", "awg19", "awg18"}));
    EXPECT_EQ(coil::ReadWireSweep("1.0g2", U'.').front().p, coil::ReadWire("1.0g2").p);
    // ";" separates under either decimal separator, each item read as alone.
    EXPECT_EQ(names("0,8;1,0g2; awg18 ;0,5:0,7:0,1", U','), (Names{"0.8", "1.0g2", "awg18", "0.5", "0.6", "0.7"}));
    EXPECT_EQ(names("0.8;awg20:awg19", U'.'), (Names{"0.8", "awg20", "awg19"}));
    // Plain numbers joined by ";" count as naming wires too, although no item is a table name.
    EXPECT_TRUE(coil::NamesWires("0,8;1", U','));
    // An empty item between two separators is refused, not skipped.
    EXPECT_EQ(MessageOf([] { coil::ReadWireSweep("0,8;;1", U','); }), "Wire diameter d is empty; write a number like 0,8");
    // With the point as separator the comma could only divide the text into wires 0 and 8, which
    // is hardly what was meant, so the whole text is quoted and refused. A result of 0 from rfind
    // with position 0 means the message starts with this text.
    EXPECT_EQ(MessageOf([] { coil::ReadWireSweep("0,8", U'.'); }).rfind("Wire diameter d: '0,8'", 0), 0U);
    // From 0.001 to 100 in steps of 0.001 there are 100000 values.
    EXPECT_EQ(MessageOf([] { coil::ReadWireSweep("0.001:100:0.001", U'.'); }),
              "Wire diameter d: 100000 wires, more than a sweep searches (200); use a larger step or fewer wires");
    // A list is counted before its names are read; a whole table is taken.
    std::string list = "awg20";
    // One name and 200 more make 201, the smallest count past the limit of 200. Repeats of the
    // same wire count each time.
    for (int i = 0; i < 200; ++i) {
        list += ",awg20";
    }
    EXPECT_EQ(MessageOf([&] { coil::ReadWireSweep(list, U'.'); }),
              "Wire diameter d: 201 wires, more than a sweep searches (200); use a larger step or fewer wires");
    // Gauges 50 down to 1 are 50 wires, and 0 to 0000000 are 7 more: 57.
    EXPECT_EQ(coil::ReadWireSweep("swg50:swg0000000", U'.').size(), 57U);
    // The limit holds for the whole list and not just for each item: three tables of 57 make 171,
    // and the fourth brings the total to 228. This message says "more than 200" and gives no exact
    // count.
    EXPECT_EQ(MessageOf([] { coil::ReadWireSweep("swg50:swg0000000;swg50:swg0000000;swg50:swg0000000;swg50:swg0000000", U'.'); }),
              "Wire diameter d: more than 200 wires, more than a sweep searches (200); use a larger step or fewer wires");
    EXPECT_EQ(MessageOf([] { coil::ReadWireSweep("1:0.5:0.1", U'.'); }).rfind("Wire diameter d: the first", 0), 0U);
}

TEST(ReadQuantityRange, ReadsThreePartsOrSaysHowToWriteARange) {
    // One range may mix both notations: the last value uses the decimal comma, the step a point.
    const coil::TypedRange r = coil::ReadQuantityRange("5:300,5:0.5", Quantity::kD0, U',');
    EXPECT_EQ(r.min, 5);
    EXPECT_EQ(r.max, 300.5);
    EXPECT_EQ(r.step, 0.5);
    // Two parts, four parts and an empty text are refused as a whole, with the full text quoted
    // and an example range for the quantity.
    for (const char* text : {"5:300", "5:300:1:2", ""}) {
        EXPECT_EQ(MessageOf([&] { coil::ReadQuantityRange(text, Quantity::kN, U'.'); }),
                  std::string("Turns N: '") + text + "' is not a range; write first:last:step, like 10:1000:1");
    }
    // Once there are three parts, a bad one is quoted alone, and the example is a single number
    // instead of a range.
    EXPECT_EQ(MessageOf([] { coil::ReadQuantityRange("5:x:1", Quantity::ka, U'.'); }),
              "Winding length a: 'x' is not a number; write it like 18");
}

// One change to the default search and the message it must give; "" marks a search that must be
// taken.
struct RefusedSearch {
    const char* name;
    std::function<void(CoilSearchInput&)> change;
    const char* message;
};

// Named like the function it tests, which is therefore called with its coil:: prefix.
class RequireSearch : public testing::TestWithParam<RefusedSearch> {};

// Each row is the default search with one input no coil can have.
TEST_P(RequireSearch, RefusesWhatNoCoilCanHave) {
    // Each row starts from a fresh default input, so the message can only come from what its
    // change sets.
    CoilSearchInput in;
    GetParam().change(in);
    // The comma is the separator throughout, so numbers in the expected messages read like 0,5 mm.
    EXPECT_EQ(MessageOf([&] { coil::RequireSearch(in, U','); }), GetParam().message);
}

// Zero turns and half a turn get different messages, as the first breaks "greater than 0" and the
// second the minimum of one turn. In step_lost_in_rounding, doubles near 1e17 lie 16 apart, so
// adding 1 gives the same value again and a walk would never reach its end. In grid_too_large,
// (1000000 - 1) / 0.000001 + 1 gives the 999999000001 values of the message, far above the
// 1000000000 steps allowed.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RequireSearch,
    testing::Values(
        RefusedSearch{"default_grid", [](CoilSearchInput&) {}, ""},
        RefusedSearch{"D0_from_zero", [](CoilSearchInput& in) { in.D0_min = 0; }, ""},
        RefusedSearch{"no_turns", [](CoilSearchInput& in) { in.N_min = 0; },
                      "Turns N must be greater than 0"},
        RefusedSearch{"negative_D0", [](CoilSearchInput& in) { in.D0_min = -5; },
                      "Inner diameter D0 must be at least 0 mm"},
        RefusedSearch{"a_of_zero", [](CoilSearchInput& in) { in.a_min = 0; },
                      "Winding length a must be greater than 0 mm"},
        RefusedSearch{"half_a_turn_first", [](CoilSearchInput& in) { in.N_min = 0.5; },
                      "Turns N: the first value must be at least 1 turn"},
        RefusedSearch{"a_below_the_wire", [](CoilSearchInput& in) { in.a_min = 0.5, in.p = 0.87; },
                      "Winding length a: the first value 0,5 mm is below the wire's outer diameter, 0,87 mm: not "
                      "one turn fits"},
        RefusedSearch{"a_of_one_turn", [](CoilSearchInput& in) { in.a_min = 0.8; }, ""},
        RefusedSearch{"first_above_last", [](CoilSearchInput& in) { in.N_min = 1000.5, in.N_max = 10; },
                      "Turns N: the first value 1000,5 is above the last 10"},
        RefusedSearch{"zero_step", [](CoilSearchInput& in) { in.D0_step = 0; },
                      "Inner diameter D0: the step must be greater than 0"},
        RefusedSearch{"step_lost_in_rounding", [](CoilSearchInput& in) { in.a_max = 1e17, in.a_step = 1; },
                      "Winding length a: the step 1 is too small to change the value"},
        RefusedSearch{"no_wire", [](CoilSearchInput& in) { in.d = 0; },
                      "Wire diameter d must be greater than 0 mm"},
        RefusedSearch{"outer_below_copper", [](CoilSearchInput& in) { in.p = 0.7; },
                      "Outer diameter of the wire must be at least the wire diameter d"},
        RefusedSearch{"no_inductance", [](CoilSearchInput& in) { in.L_target = 0; },
                      "Inductance L must be greater than 0 mH"},
        RefusedSearch{"negative_wire_length", [](CoilSearchInput& in) { in.LimitLength = -1; },
                      "Wire length must be at least 0 m"},
        RefusedSearch{"negative_resistance", [](CoilSearchInput& in) { in.maxResistance = -0.1; },
                      "Largest resistance must be at least 0 Ohm"},
        RefusedSearch{"more_turns_than_modelled", [](CoilSearchInput& in) { in.N_max = 1e12; },
                      "Turns N must be at most 100000 turns, as many as the turn-by-turn model takes"},
        RefusedSearch{"wire_below_a_micrometre", [](CoilSearchInput& in) { in.d = 1e-7; },
                      "Wire diameter d must be between 0,000001 and 1000000 mm"},
        RefusedSearch{"grid_too_large", [](CoilSearchInput& in) { in.D0_min = 1, in.D0_max = 1e6, in.D0_step = 1e-6; },
                      "Inner diameter D0 = 1:1000000:0,000001 mm has 999999000001 values, more than a search can "
                      "take (1000000000 steps); use a larger step or a shorter range"},
        RefusedSearch{"temperature", [](CoilSearchInput& in) { in.temperature = 300; },
                      "Copper temperature must be between -100 and 250 °C"}),
    [](const testing::TestParamInfo<RefusedSearch>& info) { return info.param.name; });

TEST(RequireCoil, RefusesCoilsNoOneCanWind) {
    // Takes a single coil where the tests above take a whole search; the point is the separator in
    // its messages.
    const auto refusal = [](double N, double D0, coil::WoundWire wire, double a) {
        return MessageOf([&] { coil::RequireCoil(N, D0, wire, a, U'.'); });
    };
    EXPECT_EQ(refusal(40, 20, {0.8, 0}, 18), "");
    EXPECT_EQ(refusal(40, 0, {0.8, 0.87}, 0.87), "") << "a former of no thickness, room for one turn";
    // Each refusal from here on changes the accepted 40-turn coil just enough to break one rule,
    // so it shows which message that rule gives.
    EXPECT_EQ(refusal(-40, 20, {0.8, 0}, 18), "Turns N must be greater than 0");
    EXPECT_EQ(refusal(40, -20, {0.8, 0}, 18), "Inner diameter D0 must be at least 0 mm");
    EXPECT_EQ(refusal(40, 20, {-0.8, 0}, 18), "Wire diameter d must be greater than 0 mm");
    EXPECT_EQ(refusal(40, 20, {0.8, 0}, 0), "Winding length a must be greater than 0 mm");
    // The length must hold one turn of the wire with its enamel: 0.8 mm would fit the copper but
    // not the 0.87 mm outside.
    EXPECT_EQ(refusal(40, 20, {0.8, 0.87}, 0.8),
              "Winding length a must be at least the wire's outer diameter, 0.87 mm: not one turn fits");
    // What the turn-by-turn check, part of every answer, takes.
    EXPECT_EQ(refusal(0.5, 20, {0.8, 0}, 18), "Turns N must be at least 1 turn");
    // The limit itself is taken and one turn more is refused.
    EXPECT_EQ(refusal(100000, 20, {0.8, 0}, 18), "");
    EXPECT_EQ(refusal(100001, 20, {0.8, 0}, 18),
              "Turns N must be at most 100000 turns, as many as the turn-by-turn model takes");
    // The message gives the limit and not the 1e300 that was typed.
    EXPECT_EQ(refusal(40, 1e300, {0.8, 0}, 18),
              "Inner diameter D0 must be at most 1000000 mm, as large as the turn-by-turn model takes");
    EXPECT_EQ(refusal(40, 20, {0.8, 0}, 2e6),
              "Winding length a must be at most 1000000 mm, as large as the turn-by-turn model takes");
    EXPECT_EQ(refusal(40, 20, {1e-300, 0}, 18), "Wire diameter d must be between 0.000001 and 1000000 mm");
    // The lower bound belongs to the range, so a wire of exactly 0.000001 mm passes.
    EXPECT_EQ(refusal(40, 20, {1e-6, 0}, 18), "");
    EXPECT_EQ(refusal(40, 20, {0.8, 2e6}, 18),
              "Winding length a must be at least the wire's outer diameter, 2000000 mm: not one turn fits")
        << "an outer diameter beyond the model's leaves no room for a turn in a length it takes";
}

// What only the turn-by-turn model refuses, the window's formula page takes;
// what no one can wind, neither takes.
TEST(RequireWindable, TakesWhatOnlyTheTurnModelRefuses) {
    const auto refusal = [](double N, double D0, coil::WoundWire wire, double a) {
        return MessageOf([&] { coil::RequireWindable(N, D0, wire, a, U'.'); });
    };
    // Every number here breaks a limit RequireCoil sets: 200000 turns against 100000, two lengths
    // of 2e6 mm against 1e6, and a wire of 1e-9 mm against 1e-6.
    EXPECT_EQ(refusal(200000, 2e6, {1e-9, 0}, 2e6), "");
    EXPECT_EQ(refusal(0, 20, {0.8, 0}, 18), "Turns N must be greater than 0");
    EXPECT_EQ(refusal(0.5, 20, {0.8, 0}, 18), "Turns N must be at least 1 turn");
    EXPECT_EQ(refusal(40, 20, {0.8, 0.7}, 18), "Outer diameter of the wire must be at least the wire diameter d");
    // A wire given with 0 as its outer diameter is bare, so the copper's own 0.8 mm decides
    // whether a turn fits.
    EXPECT_EQ(refusal(40, 20, {0.8, 0}, 0.5),
              "Winding length a must be at least the wire's outer diameter, 0.8 mm: not one turn fits");

    // RequireSearch refuses a last N of 1e12 for the turn model's sake. Here neither that limit
    // nor the number of grid values counts, so both huge ranges pass.
    CoilSearchInput in;
    in.N_max = 1e12, in.D0_max = 1e12;
    EXPECT_EQ(MessageOf([&] { coil::RequireWindableSearch(in, U'.'); }), "");
}

// A measurement far from the model was likely typed in another unit.
TEST(RequirePlausibleMeasurement, RefusesAnotherUnitsNumberAndSaysWhich) {
    // Plans the same coil each time and varies only the measurement. PlanTrim runs inside
    // MessageOf too, so an empty result also means the plan was made without an error.
    const auto refusal = [](double measured) {
        return MessageOf([&] {
            const coil::TrimPlan plan =
                coil::PlanTrim(120, 24, {0.8, 0}, 9, coil::WindingStyle::Layered, measured, 0.404);
            coil::RequirePlausibleMeasurement(plan, measured, U',');
        });
    };
    // 0.43 / 0.4605 is about 0.93, well within the 0.5 to 2 times a wound coil measures.
    EXPECT_EQ(refusal(0.43), "");
    EXPECT_EQ(refusal(0.24), "");  // 0.52 times the model
    // 120 turns model 0.4605 mH (helvane-cli trim's own line): 430 is 934 times it.
    const std::string micro = refusal(430);
    EXPECT_TRUE(micro.starts_with("Measured inductance: 430 mH is 933,")) << micro;
    EXPECT_TRUE(micro.ends_with(" times the model's 0,460464 mH, where a wound coil measures 0,5 to 2 times it; "
                                "perhaps it was typed in µH"))
        << micro;
    // 430000 nH and 0.00043 H are both 0.43 mH as well, so each number points to its own unit.
    EXPECT_TRUE(refusal(430000).ends_with("perhaps it was typed in nH"));
    EXPECT_TRUE(refusal(0.00043).ends_with("perhaps it was typed in H"));
    // 2.5 mH is 5.4 times the model, yet as µH, nH or H it would be further off still. No unit
    // explains it, so the message asks for a check of the numbers instead.
    EXPECT_TRUE(refusal(2.5).ends_with("; check the coil's numbers and the measurement"));
    // A huge number keeps the digits it was typed with.
    EXPECT_TRUE(refusal(1e300).starts_with("Measured inductance: 1E300 mH is 2,17")) << refusal(1e300);
}

// A change that leaves the search without a coil, and the full explanation the user then reads.
struct NoCoilCase {
    const char* name;
    std::function<void(CoilSearchInput&)> change;
    char32_t separator;
    const char* reason;
};

// Bears the name of coil::NoCoilReason, which the test must therefore call with its prefix.
class NoCoilReason : public testing::TestWithParam<NoCoilCase> {};

TEST_P(NoCoilReason, SaysWhyTheSearchFoundNothing) {
    CoilSearchInput in;
    GetParam().change(in);
    coil::CoilSearchStats stats;
    // The search has to run first, as it fills the statistics the reason is made from. The
    // assertion ends the test if a coil is found, since there would then be nothing to explain.
    ASSERT_FALSE(coil::FindOptimalCoil(in, [] {}, &stats));
    // Takes the same input the search ran on, because the message quotes its target and limits.
    // Where two limits are set, as in outer_diameter_with_wire_length, the one no coil meets is
    // named as the cause and the other appears as a condition: "with at least 30 m of wire".
    EXPECT_EQ(coil::NoCoilReason(in, stats, GetParam().separator), GetParam().reason);
}

// The default grid's answer (N 114, D0 24, a 9) needs 11.50 m of wire, has
// an outer diameter of 40.2 mm and 0.394 ohm of copper at 20 °C.
INSTANTIATE_TEST_SUITE_P(
    Reasons, NoCoilReason,
    testing::Values(
        NoCoilCase{"first_coil_above_the_target", [](CoilSearchInput& in) { in.L_target = 0.0001; }, U'.',
                   "No coil: the grid's first coil (N = 10, D0 = 5 mm, a = 5 mm) already has 0.00039846 mH, more "
                   "than L = 0.0001 mH; start the ranges lower"},
        NoCoilCase{"target_out_of_reach", [](CoilSearchInput& in) { in.L_target = 3000; }, U'.',
                   "No coil: none of the grid reaches L = 3000 mH; raise the last N, D0 or a"},
        NoCoilCase{"wire_too_long", [](CoilSearchInput& in) { in.LimitLength = 1e6; }, U',',
                   "No coil: none reaching L = 0,404 mH needs 1000000 m of wire; the longest needs 42,6457 m"},
        NoCoilCase{"resistance", [](CoilSearchInput& in) { in.maxResistance = 0.35; }, U'.',
                   "No coil: none reaching L = 0.404 mH stays under 0.35 Ohm at 20 °C; the least resistance among "
                   "them is 0.394414 Ohm"},
        NoCoilCase{"resistance_of_nothing", [](CoilSearchInput& in) { in.maxResistance = 1e-300; }, U',',
                   "No coil: none reaching L = 0,404 mH stays under 1E-300 Ohm at 20 °C; the least resistance "
                   "among them is 0,394414 Ohm"},
        NoCoilCase{"outer_diameter", [](CoilSearchInput& in) { in.maxOuterDiameter = 4; }, U',',
                   "No coil: none reaching L = 0,404 mH fits within 4 mm outer diameter; the least among them is "
                   "13,7086 mm"},
        NoCoilCase{"outer_diameter_with_wire_length",
                   [](CoilSearchInput& in) { in.maxOuterDiameter = 8, in.LimitLength = 30; }, U'.',
                   "No coil: none reaching L = 0.404 mH with at least 30 m of wire fits within 8 mm outer "
                   "diameter; the least among them is 13.7086 mm"}),
    [](const testing::TestParamInfo<NoCoilCase>& info) { return info.param.name; });

}  // namespace

namespace {

// The working frequencies and the one a search weighs at are named apart,
// and a list typed with "," where "," is the decimal separator is told to
// take ";".
TEST(ReadFrequencies, NameTheirFieldAndSayHowToListInACommaLanguage) {
    // Each item is converted to hertz by its own unit, and the comma inside 1,5 stays a decimal
    // comma.
    EXPECT_EQ(coil::ReadFrequencies("1,5 kHz; 10 kHz", U','), (std::vector<double>{1500, 10000}));
    // Here the comma does not separate, so the text is taken as one number and quoted whole, with
    // the hint added after the usual example.
    EXPECT_EQ(MessageOf([] { coil::ReadFrequencies("1,5 kHz, 10 kHz", U','); }),
              "Frequency f: '1,5 kHz, 10 kHz' is not a number; write it like 1000; between frequencies write ';', "
              "since ',' is the decimal separator here");
    // A list is recognised where one frequency is expected and gets its own message, not the one
    // for a malformed number.
    EXPECT_EQ(MessageOf([] { coil::ReadFrequency("1kHz;2kHz", U'.'); }),
              "Frequency F to weigh at: '1kHz;2kHz' is a list; the search weighs its coils at one frequency");
    // The goal of highest Q can't be weighed without a frequency, so a blank field is refused and
    // not filled with a default.
    EXPECT_EQ(MessageOf([] { coil::ReadWoundGoal("q", " ", U'.'); }),
              "Frequency F to weigh at: the highest Q is weighed at a frequency; give one, like 10 kHz");
    // The goal's name is taken in any case, and its frequency is kept in hertz: 3 khz is 3000.
    EXPECT_EQ(coil::ReadWoundGoal("LOSS", "3 khz", U'.').at, 3000);
    // Wires: in a name a comma between digits is the decimal comma, any
    // other separates; numbers listed with "," are told to take ";".
    for (const char* names : {"1,0g2; 0,8g2; awg18", "1,0g2, 0,8g2, awg18", "1,0g2,0,8g2,awg18"}) {
        const std::vector<coil::NamedWire> read = coil::ReadWireSweep(names, U',');
        // Ends the test on a wrong count, so that the indexing below stays within the list.
        ASSERT_EQ(read.size(), 3U) << names;
        EXPECT_EQ(read[0].name, "1.0g2");
        EXPECT_EQ(read[1].d, 0.8);
    }
    // A single name with a decimal comma must stay one wire and not be split in two.
    EXPECT_EQ(coil::ReadWireSweep("1,0g2", U',').front().name, "1.0g2");
    const std::string numbers = MessageOf([] { coil::ReadWireSweep("0,8, 1,0", U','); });
    // Only the field's name and the closing hint are checked; the wording between them is left
    // open.
    EXPECT_TRUE(numbers.starts_with("Wire diameter d: ")) << numbers;
    EXPECT_TRUE(numbers.ends_with("; between wires write ';', since ',' is the decimal separator here")) << numbers;
    // A name the tables lack, in the language's decimal comma.
    EXPECT_EQ(MessageOf([] { coil::ReadWireSweep("0,3g1", U','); }),
              "Wire diameter d: '0,3g1': the IEC 60317 table here has no grade 1 for 0,3 mm copper; the nearest it "
              "holds are 0,25 and 0,315 mm");
    // An unknown name names the field.
    const std::string unknown = MessageOf([] { coil::ReadWireSweep("1.0g2, 0g2", U'.'); });
    EXPECT_TRUE(unknown.starts_with("Wire diameter d: '0g2'")) << unknown;
    EXPECT_EQ(unknown.find("between wires"), std::string::npos);
}

}  // namespace
