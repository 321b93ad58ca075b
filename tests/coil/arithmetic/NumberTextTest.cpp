// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/arithmetic/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "RandomDoubles.h"
#include "coil/arithmetic/Error.h"

namespace {

using coil::FormatFixed;
using coil::ReadNumber;

std::string ReadError(const std::string& text, char32_t separator) {
    try {
        ReadNumber(text, separator);
    } catch (const coil::Error& e) {
        return e.what();
    }
    return "no error";
}

struct ReadCase {
    const char* name;
    const char* text;
    char32_t separator;
    double expected;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, Reads) {
    const double value = ReadNumber(GetParam().text, GetParam().separator);
    EXPECT_EQ(value, GetParam().expected);
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, ReadNumberTest,
    testing::Values(ReadCase{"Integer", "40", '.', 40},
                    ReadCase{"Fraction", "0.8", '.', 0.8},
                    ReadCase{"TargetInductance", "0.404", '.', 0.404},
                    ReadCase{"SpacesAround", "   12.5  ", '.', 12.5},
                    ReadCase{"PlusSign", "+5", '.', 5},
                    ReadCase{"MinusSign", "-2.5", '.', -2.5},
                    ReadCase{"MinusZero", "-0", '.', -0.0},
                    ReadCase{"SeparatorAlone", ".", '.', 0},
                    ReadCase{"TrailingSeparator", "5.", '.', 5},
                    ReadCase{"NoIntegerDigits", ".25", '.', 0.25},
                    ReadCase{"Exponent", "1e3", '.', 1000},
                    ReadCase{"CapitalExponentWithSign", "1.5E+3", '.', 1500},
                    ReadCase{"NegativeExponent", "25e-3", '.', 0.025},
                    ReadCase{"ExponentLetterAlone", "7e", '.', 7},
                    ReadCase{"ExponentSignAlone", "7e-", '.', 7},
                    ReadCase{"SeparatorThenExponent", ".e5", '.', 0},
                    ReadCase{"LeadingZerosInExponent", "1e0000000000005", '.', 1e5},
                    ReadCase{"LargestExponentOfZero", "0e4999", '.', 0},
                    ReadCase{"SmallestExponent", "1e-4999", '.', 0},
                    ReadCase{"LargeDouble", "1.7976931348623157e308", '.', DBL_MAX},
                    ReadCase{"SmallestDenormal", "4.9406564584124654e-324", '.', 4.9406564584124654e-324},
                    ReadCase{"BelowDoubleIsZero", "1e-400", '.', 0},
                    ReadCase{"Comma", "0,8", ',', 0.8},
                    ReadCase{"NonAsciiSeparator", "2\u066B5", U'\u066B', 2.5}),
    [](const auto& info) { return std::string(info.param.name); });

class RefusedTextTest : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(RefusedTextTest, SaysTheTextIsNoNumber) {
    const std::string text = GetParam().second;
    EXPECT_EQ(ReadError(text, '.'), "'" + text + "' is not a valid floating point value");
}

INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedTextTest,
    testing::Values(std::pair{"Empty", ""}, std::pair{"SpacesOnly", "   "}, std::pair{"SignOnly", "-"},
                    std::pair{"Word", "abc"}, std::pair{"OtherSeparator", "0,8"},
                    std::pair{"ThousandsSeparator", "1 000"}, std::pair{"Tab", "\t1"},
                    std::pair{"Hexadecimal", "0x10"}, std::pair{"Infinity", "INF"},
                    std::pair{"TwoSigns", "--1"}, std::pair{"TwoSeparators", "1.2.3"},
                    std::pair{"ExponentWithoutMantissa", "e5"}, std::pair{"SignAndExponent", "+e5"},
                    std::pair{"ExponentDigitLeftOver", "1e5000"},
                    std::pair{"BeyondExtendedPrecision", "1e4999"},
                    std::pair{"KeptUntrimmed", " 12 abc "}),
    [](const auto& info) { return std::string(info.param.first); });

TEST(ReadNumber, ValueBeyondDoubleOverflowsWhenStored) {
    EXPECT_EQ(ReadError("1e400", '.'), "Floating point overflow");
    EXPECT_EQ(ReadError("-1e400", '.'), "Floating point overflow");
}

TEST(ReadNumber, BuiltInTextsDoNotReadWithACommaSeparator) {
    EXPECT_EQ(ReadError("0.8", ','), "'0.8' is not a valid floating point value");
}

struct WriteCase {
    const char* name;
    double value;
    coil::FixedFormat format;
    char32_t separator;
    const char* expected;
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class FormatFixedTest : public testing::TestWithParam<WriteCase> {};

TEST_P(FormatFixedTest, Writes) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(FormatFixed(c.value, c.format, c.separator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatFixedTest,
    testing::Values(
        WriteCase{"TieRoundsAwayFromZero", 0.125, {0, 2}, '.', "0.13"},
        WriteCase{"TieWithoutDecimals", 2.5, {0, 0}, '.', "3"},
        WriteCase{"NegativeTie", -2.5, {0, 0}, '.', "-3"},
        WriteCase{"WireDiameterQuarter", 0.25, {0, 1}, '.', "0.3"},
        WriteCase{"NegativeRoundingToZeroHasNoSign", -0.0004, {0, 3}, '.', "0.000"},
        WriteCase{"NegativeRoundingAwayKeepsSign", -0.0005, {0, 3}, '.', "-0.001"},
        WriteCase{"MinusZero", -0.0, {0, 1}, '.', "0.0"},
        WriteCase{"CarryIntoNewDigit", 9.9996, {0, 3}, '.', "10.000"},
        WriteCase{"PaddedToWidth", 0.024546080336221396, {8, 4}, '.', "  0.0245"},
        WriteCase{"PaddedWireLength", 2.691995838276054, {8, 5}, '.', " 2.69200"},
        WriteCase{"WiderThanFieldIsWholeText", 1054.1788743, {8, 5}, '.', "1054.17887"},
        WriteCase{"Zero", 0, {8, 4}, '.', "  0.0000"},
        WriteCase{"Comma", 0.024546080336221396, {8, 4}, ',', "  0,0245"},
        WriteCase{"IntegerWithoutSeparator", 114, {0, 0}, '.', "114"},
        WriteCase{"ReducedToEighteenDigitsFirst", 0.1, {0, 20}, '.', "0.10000000000000000600"},
        WriteCase{"TinyValueIsZero", 1e-30, {0, 4}, '.', "0.0000"},
        WriteCase{"LargestBelowScientific", 999999999999999872.0, {0, 1}, '.',
                  "999999999999999872.0"},
        WriteCase{"ScientificFromTenToTheEighteen", 1e18, {0, 2}, '.', "1E18"},
        WriteCase{"ScientificKeepsSignificantDigits", 1.5e18, {0, 2}, '.', "1.5E18"},
        WriteCase{"ScientificWithoutSeparator", 1e20, {0, 2}, '.', "1E20"},
        WriteCase{"ScientificNegativeAndPadded", -1.5e18, {8, 2}, ',', " -1,5E18"},
        WriteCase{"ScientificEighteenDigits", DBL_MAX, {0, 0}, '.', "1.79769313486231571E308"},
        WriteCase{"Infinity", std::numeric_limits<double>::infinity(), {5, 2}, '.', "  INF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberText, WrittenNumbersReadBack) {
    for (const char32_t separator : {U'.', U',', U'\u066B'}) {
        for (const double value : {0.8, -40.0, 11.49873, 1054.17887, 1e-5}) {
            EXPECT_EQ(ReadNumber(FormatFixed(value, {0, 5}, separator), separator), value);
        }
    }
}

TEST(ShortestText, FewestDigitsThatReadBack) {
    for (const auto& [value, text] : {std::pair{0.8, "0.8"}, std::pair{11.498731766963218, "11.498731766963218"},
                                      std::pair{0.1 + 0.2, "0.30000000000000004"}, std::pair{1e-5, "1e-05"},
                                      std::pair{1e20, "1e+20"}, std::pair{-0.0, "-0"}}) {
        EXPECT_EQ(coil::ShortestText(value), text);
        EXPECT_EQ(std::strtod(coil::ShortestText(value).c_str(), nullptr), value);
    }
    EXPECT_EQ(coil::ShortestText(0.404, U','), "0,404");
    EXPECT_EQ(coil::ShortestText(2.5e-7, U'\u066B'), "2\u066B5e-07");
}

// Against the C library's own shortest text in the "C" locale (the suite
// sets no other): %.15g, %.16g or %.17g, the first that reads back.
TEST(ShortestText, IsPrintfsShortestText) {
    std::vector<double> values = RandomDoubles(46, 10000);
    for (int i = 1; i <= 10000; ++i) {
        values.push_back(std::ldexp(0.1 * i, i % 40 - 20));  // everyday sizes
    }
    for (const double value : values) {
        char text[32];
        for (int digits = 15; digits <= 17; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, value);
            if (std::strtod(text, nullptr) == value) {
                break;
            }
        }
        ASSERT_EQ(coil::ShortestText(value), text);
    }
    EXPECT_EQ(coil::ShortestText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(coil::ShortestText(-std::numeric_limits<double>::infinity()), "-inf");
}

// The process in a language whose decimal separator is a comma, as Qt's
// start-up makes it under LANG=de_DE.UTF-8; the suite's locales come from
// LOCPATH where the system has none installed.
class CommaLocale : public testing::Test {
protected:
    void SetUp() override {
        previous_ = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
                return;
            }
        }
        std::setlocale(LC_ALL, previous_.c_str());
        GTEST_SKIP() << "no locale with a decimal comma here (de_DE.UTF-8 or fr_FR.UTF-8; LOCPATH="
                     << (std::getenv("LOCPATH") != nullptr ? std::getenv("LOCPATH") : "unset") << ")";
    }
    void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

private:
    std::string previous_;
};

// Numbers for files are the "C" locale's whatever the process's is: the same
// digits and a ".", and they read back in a comma language too.
TEST_F(CommaLocale, FileNumbersKeepThePoint) {
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5") << "the locale did not take";

    EXPECT_EQ(coil::ShortestText(0.404), "0.404");
    EXPECT_EQ(coil::ShortestText(11.498731766963218), "11.498731766963218");
    EXPECT_EQ(coil::ShortestText(2.5e-7, U','), "2,5e-07");
    EXPECT_EQ(FormatFixed(1054.17887, {0, 5}, U'.'), "1054.17887");
    EXPECT_EQ(FormatFixed(DBL_MAX, {0, 0}, U'.'), "1.79769313486231571E308");

    // Random doubles of every magnitude, written here and read back in the
    // "C" locale as the same double.
    std::vector<std::pair<double, std::string>> written;
    for (const double value : RandomDoubles(46, 20000)) {
        written.emplace_back(value, coil::ShortestText(value));
    }
    std::setlocale(LC_ALL, "C");
    for (const auto& [value, text] : written) {
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
}

}  // namespace
