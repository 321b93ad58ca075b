// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/wire/WireGauge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "coil/arithmetic/Error.h"
#include "coil/wire/Copper.h"

namespace {

// Checks how typed wire names become copper and outer diameters in mm, and how much that copper
// resists and weighs. Rows of good names go through ReadWire and are compared with published
// sizes; rows of bad input go through ReadWireList, whose error text must match word for word.
// Between them, plain tests check the order and length of the gauge tables and which wires a list
// or range yields. The rows hold bare char pointers, so the text behind them has to outlive the
// test run.
struct WireRow {
    const char* name;
    const char* typed;
    double d, p;       // mm
    // Half a unit of the last published place where the source rounds: 0.00005 inch × 25.4 =
    // 0.00127 mm. With 0 the value read must equal the row's exactly.
    double tolerance;  // of the published value
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of WireRow.
// Without it a failing row is printed as raw bytes.
void PrintTo(const WireRow& r, std::ostream* os) { *os << r.name; }

class WireNameTest : public testing::TestWithParam<WireRow> {};

TEST_P(WireNameTest, GivesCopperAndOuterDiameter) {
    const WireRow& r = GetParam();
    const coil::NamedWire wire = coil::ReadWire(r.typed);
    EXPECT_NEAR(wire.d, r.d, r.tolerance);
    EXPECT_NEAR(wire.p, r.p, r.tolerance);
}

// The lambda at the end turns each row's name into the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, WireNameTest,
    testing::Values(
        // AWG, ASTM B258 Table 1 (diameters in inches to 4 places, × 25.4).
        WireRow{"Awg0000", "awg0000", 0.4600 * 25.4, 0.4600 * 25.4, 1e-12},
        WireRow{"Awg10", "awg10", 0.1019 * 25.4, 0.1019 * 25.4, 0.00005 * 25.4},
        WireRow{"Awg18", "AWG18", 0.0403 * 25.4, 0.0403 * 25.4, 0.00005 * 25.4},
        WireRow{"Awg36", "awg36", 0.0050 * 25.4, 0.0050 * 25.4, 1e-12},
        WireRow{"Awg40", "awg40", 0.0031 * 25.4, 0.0031 * 25.4, 0.00005 * 25.4},
        // SWG, the Imperial Standard Wire Gauge (1883), inches × 25.4.
        WireRow{"Swg7Zeros", "swg0000000", 0.500 * 25.4, 0.500 * 25.4, 1e-12},
        WireRow{"Swg18", "swg18", 0.048 * 25.4, 0.048 * 25.4, 1e-12},
        WireRow{"Swg30", " swg30 ", 0.0124 * 25.4, 0.0124 * 25.4, 1e-12},
        WireRow{"Swg50", "swg50", 0.0010 * 25.4, 0.0010 * 25.4, 1e-12},
        // Bare copper, and IEC 60317-0-1 Table 1 maximum overall diameters.
        WireRow{"Bare", "0.8", 0.8, 0.8, 0},
        WireRow{"Grade1", "0.5g1", 0.5, 0.544, 0},
        WireRow{"Grade2", "1.0g2", 1.0, 1.094, 0},
        WireRow{"Grade2WholeNumber", "1g2", 1.0, 1.094, 0},
        WireRow{"Grade3", "0.2G3", 0.2, 0.252, 0},
        WireRow{"Finest", "0.05g1", 0.05, 0.060, 0},        // LP Industry's IEC 60317 table
        WireRow{"FineGrade3", "0.071g3", 0.071, 0.098, 0},  // grade 3 as the 2008 edition added it
        WireRow{"FineGrade2", "0.16g2", 0.16, 0.194, 0},    // Rajeshwari's IS 13730-0-1 chart
        WireRow{"Grade2Thickest", "2.8g2", 2.8, 2.922, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored AWG sizes are the defining formula's, within the few units in
// the last place by which the library's pow may miss.
TEST(WireGauge, AwgFollowsItsDefiningFormula) {
    const std::vector<coil::NamedWire> table = coil::AwgTable();
    // Asserted, not expected, because front() and back() below need a table that is not empty. The
    // 44 sizes are awg40 down to awg1, then 0, 00, 000 and 0000.
    ASSERT_EQ(table.size(), 44u);
    EXPECT_EQ(table.front().name, "awg40");
    EXPECT_EQ(table.back().name, "awg0000");
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The zeros continue the count below 1: i = 40 gives 0 for awg0, and i = 43 gives -3 for
        // awg0000, where the exponent is 39/39 and the formula 0.127 × 92 = 11.684 mm. The cast
        // comes first because an unsigned subtraction would wrap around there.
        const double n = 40 - static_cast<double>(i);
        const double formula = 0.127 * std::pow(92.0, (36 - n) / 39);
        EXPECT_NEAR(table[i].d, formula, 2e-15 * formula) << table[i].name;  // pow is not exact
    }
}

TEST(WireGauge, TablesRunFromThinToThick) {
    for (const auto& table : {coil::AwgTable(), coil::SwgTable(), coil::IecTable(1), coil::IecTable(3)}) {
        for (std::size_t i = 1; i < table.size(); ++i) {
            // Strictly less, so a size entered twice fails as well as one out of order.
            EXPECT_LT(table[i - 1].d, table[i].d) << table[i].name;
            EXPECT_GE(table[i].p, table[i].d) << table[i].name;
        }
    }
    // 50 numbered sizes and the seven from 0 to 0000000.
    EXPECT_EQ(coil::SwgTable().size(), 57u);
    EXPECT_EQ(coil::IecTable(2).size(), 35u);
    EXPECT_EQ(coil::IecTable(3).back().name, "1.32g3");
}

TEST(WireGauge, ListsAndRanges) {
    // Reduces the wires to their names, so that one comparison covers which wires came back, how
    // many and in what order.
    const auto names = [](const std::vector<coil::NamedWire>& wires) {
        std::vector<std::string> out;
        for (const coil::NamedWire& w : wires) {
            out.push_back(w.name);
        }
        return out;
    };
    // A range takes in both its ends and the table's sizes between them, not steps of a fixed
    // width.
    EXPECT_EQ(names(coil::ReadWireList("0.5g1:0.8g1")),
              (std::vector<std::string>{"0.5g1", "0.63g1", "0.71g1", "0.8g1"}));
    // Typed from thick to thin, yet the wires come back in the table's order, thin to thick.
    EXPECT_EQ(names(coil::ReadWireList("awg18:awg20")), (std::vector<std::string>{"awg20", "awg19", "awg18"}));
    EXPECT_EQ(names(coil::ReadWireList("swg22,0.8,1.0g2")), (std::vector<std::string>{"swg22", "0.8", "1.0g2"}));
}

struct BadWire {
    const char* name;
    const char* typed;
    const char* message;
};
// Has the same job as the printer for WireRow.
void PrintTo(const BadWire& b, std::ostream* os) { *os << b.name; }

class BadWireTest : public testing::TestWithParam<BadWire> {};

TEST_P(BadWireTest, IsRefusedSayingWhatIsExpected) {
    const BadWire& b = GetParam();
    try {
        // Read as a list even for a single name, so that ranges and empty list items can share
        // these rows.
        coil::ReadWireList(b.typed);
        // Reached only when nothing was thrown; without it, bad input that reads would pass
        // unnoticed.
        ADD_FAILURE() << "read";
    } catch (const coil::Error& e) {
        EXPECT_STREQ(e.what(), b.message);
    }
}

// Starts with the closing quote: each string below puts the opening quote and the typed text in
// front of it.
const char* const kNotAWire =
    "' is not a wire: give a diameter in mm (1.0), an IEC 60317 grade (1.0g2), awg0000 to awg40 or swg0000000 to "
    "swg50";
// These strings are named objects because BadWire keeps only their c_str(); the pointer into a
// temporary would dangle by the time a test reads it.
const std::string kAwg = std::string("'awg") + kNotAWire;
const std::string kAwg99 = std::string("'awg99") + kNotAWire;
const std::string kGrade7 = std::string("'1.0g7") + kNotAWire;
const std::string kG2 = std::string("'g2") + kNotAWire;
// Serves two rows: for "awg18," the message quotes the empty item after the comma, not the whole
// list.
const std::string kEmpty = std::string("'") + kNotAWire;
const std::string kSwgMinus = std::string("'swg-1") + kNotAWire;
const std::string kWord = std::string("'copper") + kNotAWire;

INSTANTIATE_TEST_SUITE_P(
    Names, BadWireTest,
    testing::Values(BadWire{"GaugeWithoutNumber", "awg", kAwg.c_str()},
                    BadWire{"GaugeBeyondItsTable", "awg99", kAwg99.c_str()},
                    BadWire{"NoSuchGrade", "1.0g7", kGrade7.c_str()},
                    BadWire{"GradeWithoutSize", "g2", kG2.c_str()},
                    BadWire{"Empty", "", kEmpty.c_str()},
                    BadWire{"NegativeGauge", "swg-1", kSwgMinus.c_str()},
                    BadWire{"Word", "copper", kWord.c_str()},
                    BadWire{"NoCopper", "0", "'0' is not a wire: its diameter must be greater than 0 mm"},
                    BadWire{"SizeNotInTheIecTable", "0.18g1",
                            "'0.18g1': the IEC 60317 table here has no grade 1 for 0.18 mm copper; the nearest it "
                            "holds are 0.16 and 0.2 mm"},
                    BadWire{"SizeWithinTheTableRange", "0.3g1",
                            "'0.3g1': the IEC 60317 table here has no grade 1 for 0.3 mm copper; the nearest it "
                            "holds are 0.25 and 0.315 mm"},
                    BadWire{"NoGrade3ThatThick", "2.0g3",
                            "'2.0g3': the IEC 60317 table here has no grade 3 for 2.0 mm copper; its thickest is "
                            "1.32 mm"},
                    BadWire{"ThinnerThanTheTable", "0.04g2",
                            "'0.04g2': the IEC 60317 table here has no grade 2 for 0.04 mm copper; its thinnest is "
                            "0.05 mm"},
                    BadWire{"RangeAcrossTables", "awg18:1.0g2",
                            "'awg18:1.0g2' is not a range of wires: both ends must be of one table (awg, swg or one "
                            "IEC 60317 grade)"},
                    BadWire{"EmptyListItem", "awg18,", kEmpty.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

// IEC 60028: 1 m of 1 mm² annealed copper has 0.017241 ohm at 20 °C, 3.93 %
// more 10 K warmer; 8.89 g/cm³.
TEST(Copper, ResistanceAndWeightByIec60028) {
    // From area = π/4 × d² = 1, so d = 2/√π, about 1.128 mm.
    const double area1mm2 = 2 / std::sqrt(M_PI);  // the diameter of 1 mm²
    EXPECT_NEAR(coil::CopperResistance(1, area1mm2, 20), 0.017241, 0.0000005);
    // Dividing by the value at 20 °C cancels the resistivity and leaves the temperature factor, 1
    // + 0.00393 × 10.
    EXPECT_NEAR(coil::CopperResistance(1, area1mm2, 30) / coil::CopperResistance(1, area1mm2, 20), 1.0393, 1e-12);
    // The rise is linear from 20 °C: 1 + 0.00393 × 20 = 1.0786, where compounding two steps of 10
    // K would give about 1.0801.
    EXPECT_NEAR(coil::CopperResistance(1, area1mm2, 40) / coil::CopperResistance(1, area1mm2, 20), 1.0786, 1e-12);
    // 1 m of 1 mm² is 1 cm³, so the weight in grams equals the density.
    EXPECT_NEAR(coil::CopperWeight(1, area1mm2), 8.89, 1e-12);
}

}  // namespace
