// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/arithmetic/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "RandomDoubles.h"
#include "coil/arithmetic/Error.h"

namespace {

// The reference: the C library's printf in the "C" locale (the suite never
// sets another), which is exact on glibc and on Emscripten's musl.
coil::DecimalDigits Printed(double value, int count) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", count - 1, std::fabs(value));
    std::string digits;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits += *p;
        }
    }
    coil::DecimalDigits printed;
    printed.digits = std::stoull(digits);
    printed.exponent = printed.digits == 0 ? 0 : std::atoi(p + 1);
    printed.readsBack = std::strtod(text, nullptr) == std::fabs(value);
    return printed;
}

void ExpectPrinted(double value, int count) {
    const coil::DecimalDigits exact = coil::RoundToDigits(value, count);
    const coil::DecimalDigits printed = Printed(value, count);
    EXPECT_EQ(exact.digits, printed.digits) << value << " to " << count << " digits";
    EXPECT_EQ(exact.exponent, printed.exponent) << value << " to " << count << " digits";
    EXPECT_EQ(exact.readsBack, printed.readsBack) << value << " to " << count << " digits";
}

// The edges: zero, the smallest and largest doubles, powers of two (whose
// lower neighbour is nearer), exact halves that round to the even digit, and
// digits that carry into a new decade.
TEST(RoundToDigits, IsPrintfsRoundingAtTheEdges) {
    const std::vector<double> values = {0.0,
                                        -0.0,
                                        DBL_TRUE_MIN,
                                        DBL_MIN,
                                        DBL_MAX,
                                        std::ldexp(1.0, -22),
                                        std::ldexp(1.0, -23),
                                        std::ldexp(1.0, 60),
                                        0.1,
                                        0.404,
                                        -11.498731766963218,
                                        2.5,
                                        3.5,
                                        1234567890123455.0,
                                        9.9999999999999995,
                                        999999999999999999.0,
                                        1e23,
                                        9.999999999999999e22,
                                        5e-324};
    for (const double value : values) {
        for (int count = 1; count <= 18; ++count) {
            ExpectPrinted(value, count);
        }
    }
}

TEST(RoundToDigits, IsPrintfsRoundingForRandomDoubles) {
    int count = 15;
    for (const double value : RandomDoubles(47, 20000)) {
        ExpectPrinted(value, count);
        count = count == 18 ? 15 : count + 1;
    }
}

TEST(RoundToDigits, RefusesWhatItCannotWrite) {
    EXPECT_THROW(coil::RoundToDigits(HUGE_VAL, 17), coil::Error);
    EXPECT_THROW(coil::RoundToDigits(NAN, 17), coil::Error);
    EXPECT_THROW(coil::RoundToDigits(1.0, 0), coil::Error);
    EXPECT_THROW(coil::RoundToDigits(1.0, 19), coil::Error);
}

}  // namespace
