// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "coil/arithmetic/NumberText.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/formulas/SearchBudget.h"
#include "coil/text/DesignReport.h"
#include "coil/text/SearchReport.h"
#include "coil/text/WoundReport.h"
#include "coil/wire/WireGauge.h"

namespace {

// A quick search for one wire, with its coil to wind.
coil::SearchRecord Searched(double d, double L_target, char32_t separator) {
    coil::CoilSearchInput in;
    in.N_max = 400, in.D0_min = 10, in.D0_max = 40, in.D0_step = 2, in.a_min = 5, in.a_max = 40, in.a_step = 5;
    in.d = d, in.p = d + 0.05, in.L_target = L_target;  // enamelled: layers
    coil::CoilSearchStats stats;
    const auto found = coil::FindOptimalCoil(in, [] {}, &stats);
    coil::SearchRecord record = coil::RecordSearch(in, coil::ShortestText(d), found, stats, separator);
    if (found) {
        coil::RecordWoundSearch(record, coil::WindingStyle::Layered);
    }
    return record;
}

// The separator changes the numbers and nothing else: the wires keep their
// names, the texts their words.
TEST(SearchTableLines, TheSeparatorChangesOnlyTheNumbers) {
    const auto rows = [](char32_t separator) {
        return std::vector<coil::SearchRecord>{Searched(0.8, 0.2, separator), Searched(1.0, 0.2, separator),
                                               Searched(0.5, 50, separator)};
    };
    const std::vector<std::string> point = coil::SearchTableLines(rows(U'.'), U'.');
    const std::vector<std::string> comma = coil::SearchTableLines(rows(U','), U',');
    ASSERT_EQ(point.size(), 6U) << "a header, three rows, the lightest, and why 0.5 found none";
    EXPECT_EQ(point[4].rfind("lightest: 0.8, ", 0), 0U) << point[4];
    EXPECT_EQ(point[3], "   0.500  no coil");
    EXPECT_EQ(point[5].rfind("0.5: No coil: none of the grid reaches L = 50 mH", 0), 0U) << point[5];
    for (std::size_t i = 0; i < point.size(); ++i) {
        std::string expected = point[i];
        if (i >= 1 && i <= 3) {
            std::replace(expected.begin(), expected.end(), '.', ',');
        } else if (i == 4) {
            std::replace(expected.begin() + static_cast<std::ptrdiff_t>(expected.find(", ")), expected.end(), '.', ',');
        }
        EXPECT_EQ(comma[i], expected);
    }
}

// One wire's report: the log's ten lines first; no coil, the reason alone.
TEST(SearchReportLines, TheLogsLinesThenWhatToWind) {
    const std::vector<std::string> found = coil::SearchReportLines(Searched(0.8, 0.2, U'.'), U'.');
    ASSERT_GT(found.size(), 10U);
    EXPECT_EQ(found.front().rfind("N = ", 0), 0U) << found.front();
    EXPECT_TRUE(std::any_of(found.begin() + 10, found.end(),
                            [](const std::string& line) { return line.rfind("coil to wind, layered: ", 0) == 0; }));
    const std::vector<std::string> none = coil::SearchReportLines(Searched(0.8, 50, U'.'), U'.');
    ASSERT_EQ(none.size(), 1U);
    EXPECT_EQ(none.front().back(), '.');
}

// Wires enamelled 0.05 mm over the copper, searched as every face runs
// them, within 52.5 g of copper, on a grid around the default target's
// answers: 0.7 mm finds both coils; 0.8 mm only the coil to wind (52.0 g,
// where the formula's least takes 52.61 g); 1.0 mm neither.
std::vector<coil::SearchRecord> WithinALimitOfWeight() {
    coil::CoilSearchInput in;
    in.D0_min = 10, in.D0_max = 30, in.a_min = 5, in.a_max = 20, in.maxWeight = 52.5;
    coil::SearchRun run;
    double stepsLeft = coil::search::kWoundSearchSteps;
    for (const double d : {0.7, 0.8, 1.0}) {
        in.d = d, in.p = d + 0.05;
        coil::SearchWire(run, in, coil::ShortestText(d), coil::WindingStyle::Layered, {}, [](std::int64_t) {},
                         stepsLeft, U'.');
    }
    return run.rows;
}

// A coil to wind without the formula's: the report names the formula's
// part as the one missing, then gives the coil to wind, less what needs the
// formula's former; with neither, "No coil" and why for each part.
TEST(SearchReportLines, NamesThePartThatIsMissing) {
    const std::vector<coil::SearchRecord> rows = WithinALimitOfWeight();
    ASSERT_TRUE(!rows[1].coil && rows[1].wound && !rows[2].coil && !rows[2].wound);
    const std::vector<std::string> wound = coil::SearchReportLines(rows[1], U'.');
    EXPECT_EQ(wound, (std::vector<std::string>{
                         "formula's coil: none reaching L = 0.404 mH takes at most 52.5 g of copper; the least "
                         "among them takes 52.6102 g.",
                         "coil to wind, layered: N = 131, D0 = 19.0 mm, a = 11.0 mm, 11 layers, 9.4 mm (9.350 mm) "
                         "deep, 37.7 mm across",
                         "L = 0.4047 mH, O = 11.64 m, W = 52.0 g, R = 0.399 Ohm at 20 °C"}));
    const std::vector<std::string> neither = coil::SearchReportLines(rows[2], U'.');
    ASSERT_EQ(neither.size(), 2U);
    EXPECT_TRUE(neither[0].starts_with("No coil: none reaching L = 0.404 mH takes at most 52.5 g")) << neither[0];
    EXPECT_EQ(neither[1], "coil to wind: no winding of the grid exceeds L within the limits.");
}

// In the table the coil to wind alone stands under its own columns, and the
// footer names the part each wire lacks; a run has a coil where only whole
// turns found one.
TEST(SearchTableLines, GivesACoilToWindWithoutTheFormulas) {
    const std::vector<coil::SearchRecord> rows = WithinALimitOfWeight();
    const std::vector<std::string> lines = coil::SearchTableLines(rows, U'.');
    ASSERT_EQ(lines.size(), 7U) << "a header, three rows, the lightest, why 0.8 and 1 lack a part";
    EXPECT_EQ(lines[2].size(), lines[1].size()) << lines[2];
    EXPECT_TRUE(lines[2].starts_with("   0.800  no formula's coil   ")) << lines[2];
    EXPECT_TRUE(lines[2].ends_with("    131     19.0    11.0    11.64     52.0")) << lines[2];
    EXPECT_EQ(lines[3], "   1.000  no coil");
    EXPECT_TRUE(lines[4].starts_with("lightest: 0.7, ")) << lines[4];
    EXPECT_TRUE(lines[5].starts_with("0.8: formula's coil: none reaching L = 0.404 mH takes at most 52.5 g")) << lines[5];
    EXPECT_TRUE(lines[6].starts_with("1: No coil: none reaching L = 0.404 mH takes at most 52.5 g")) << lines[6];
    EXPECT_TRUE(lines[6].ends_with("; coil to wind: no winding of the grid exceeds L within the limits.")) << lines[6];

    const std::vector<coil::SearchRecord> woundOnly{rows[1], rows[2]};
    EXPECT_TRUE(coil::AnyFound(woundOnly));
    EXPECT_FALSE(coil::AnyFound({rows[2]}));
    EXPECT_EQ(coil::ChosenRow(woundOnly), &woundOnly[0]);
}

}  // namespace

namespace {

// The card's measures keep the digits a fixed format loses, beside the
// unit, as the command line's lines do; everyday values keep the bare unit.
TEST(WoundMeasures, SmallValuesKeepTheirDigitsBesideTheUnit) {
    coil::WoundOptimum w;
    w.N = 3, w.D0 = 2, w.a = 3, w.layers = 1, w.depth = 0.8, w.outerDiameter = 3.6;
    w.L = 2.83e-5, w.O = 0.0264, w.W = 0.1176, w.R = 0.0297;
    const auto unitOf = [](const std::vector<coil::WoundMeasure>& measures, const std::string& name) {
        for (const coil::WoundMeasure& m : measures) {
            if (m.name.rfind(name, 0) == 0) {
                return m.value + " " + m.unit;
            }
        }
        return std::string("none");
    };
    const std::vector<coil::WoundMeasure> small = coil::WoundMeasures(w, U'.');
    EXPECT_EQ(unitOf(small, "inductance L, turn by turn"), "0.0000 mH (28.30 nH)");
    EXPECT_EQ(unitOf(small, "resistance R of this coil"), "0.030 Ohm (29.70 mΩ)");
    EXPECT_EQ(unitOf(small, "winding depth"), "0.8 mm");
    w.L = 0.4044, w.R = 0.390;
    const std::vector<coil::WoundMeasure> everyday = coil::WoundMeasures(w, U',');
    EXPECT_EQ(unitOf(everyday, "inductance L, turn by turn"), "0,4044 mH");
    EXPECT_EQ(unitOf(everyday, "resistance R of this coil"), "0,390 Ohm");
}

}  // namespace

namespace {

// Every column of the designer's and the page's table says what it holds;
// the wire comes first, then what the objective decides by, and the
// columns of values at a frequency name it.
TEST(DesignTable, LeadsWithWhatTheObjectiveDecidesBy) {
    struct Case {
        coil::WoundObjective objective;
        double at;
        std::vector<std::string> first;
    };
    const Case cases[] = {
        {coil::WoundObjective::Copper, 0, {"wire", "O (m)", "d (mm)", "N to wind"}},
        {coil::WoundObjective::Copper, 3000, {"wire", "O (m)", "d (mm)", "N to wind"}},
        {coil::WoundObjective::Loss, 3000, {"wire", "R_ac at 3 kHz (Ohm)", "Q at 3 kHz", "d (mm)"}},
        {coil::WoundObjective::Quality, 7e6, {"wire", "Q at 7 MHz", "R_ac at 7 MHz (Ohm)", "d (mm)"}},
    };
    for (const Case& c : cases) {
        coil::SearchRun run;
        run.rows.emplace_back().goal = {c.objective, c.at};
        run.rows.back().wire = "1.0g2";
        run.rows.back().in.d = 1;
        run.atFrequencies.emplace_back();
        const coil::DesignTable table = coil::MakeDesignTable(run, U',');
        ASSERT_EQ(table.tips.size(), table.header.size());
        EXPECT_EQ(std::vector<std::string>(table.header.begin(), table.header.begin() + 4), c.first);
        for (std::size_t k = 0; k < table.tips.size(); ++k) {
            EXPECT_FALSE(table.tips[k].empty()) << table.header[k];
        }
        // The cells follow their headings: the copper diameter under "d".
        const auto d = std::find(table.header.begin(), table.header.end(), "d (mm)") - table.header.begin();
        EXPECT_EQ(table.rows.front().cells[static_cast<std::size_t>(d)], "1,000");
        EXPECT_EQ(table.rows.front().cells.front(), "1,0g2");
        EXPECT_EQ(table.rows.front().cells.size(), table.header.size());
    }
}

}  // namespace

namespace {

// The card says what its coil was chosen for, or that a row picked in the
// table is not the answer; a named wire brings its copper diameter, on the
// card and in the log, and a bare wire's card says its turns are kept apart.
TEST(DesignCard, SaysWhatItShowsAndWhy) {
    coil::CoilSearchInput in;
    in.D0_min = 10, in.D0_max = 60, in.D0_step = 2, in.a_min = 5, in.a_max = 40, in.L_target = 0.1;
    coil::SearchRun run;
    double stepsLeft = coil::search::kWoundSearchSteps;
    for (const char* name : {"0.8", "0.8g2"}) {
        const coil::NamedWire wire = coil::ReadWire(name);
        in.d = wire.d, in.p = wire.p;
        coil::SearchWire(run, in, name, coil::WindingStyle::Layered, {}, [](std::int64_t) {}, stepsLeft, U',');
    }
    const auto label = [](const std::vector<coil::CardGroup>& card, const std::string& name) {
        for (const coil::CardLine& line : card.front().lines) {
            if (line.label == name) {
                return line.value + (line.unit.empty() ? "" : " " + line.unit);
            }
        }
        return std::string("(none)");
    };
    // The enamelled wire needs less copper: it is the answer.
    ASSERT_EQ(coil::ChosenRow(run.rows), &run.rows[1]);
    const std::vector<coil::CardGroup> chosen = coil::DesignCard(run, U',');
    EXPECT_EQ(label(chosen, "chosen for"), "least wire");
    EXPECT_EQ(label(chosen, "wire"), "0,8g2");
    EXPECT_EQ(label(chosen, "copper diameter d"), "0,800 mm");
    EXPECT_EQ(label(chosen, "bare wire"), "(none)");
    const std::vector<coil::CardGroup> picked = coil::DesignCard(run, U',', 0);
    EXPECT_EQ(label(picked, "picked in the table"), "not the answer, which is 0,8g2 (least wire)");
    EXPECT_EQ(label(picked, "chosen for"), "(none)");
    EXPECT_EQ(label(picked, "copper diameter d"), "(none)") << "a plain diameter is its own";
    EXPECT_TRUE(label(picked, "bare wire").starts_with("one layer with its turns ")) << label(picked, "bare wire");
    EXPECT_EQ(run.rows[0].wound->layers, 1);
    // The log keeps a named wire's name beside its d.
    EXPECT_EQ(coil::SearchReportLines(run.rows[1], U',').at(4), "d = 0,8 mm  (0,8g2: 0,800 mm copper)");
    EXPECT_EQ(coil::SearchReportLines(run.rows[0], U',').at(4), "d = 0,8 mm");
}

}  // namespace
