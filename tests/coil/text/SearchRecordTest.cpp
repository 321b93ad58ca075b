// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "coil/formulas/OptimalCoil.h"
#include "coil/formulas/SearchBudget.h"
#include "coil/text/SearchRecord.h"
#include "coil/winding/TurnsToWind.h"

namespace {

using coil::CoilSearchInput;

std::size_t Columns(const std::string& row) { return std::count(row.begin(), row.end(), ',') + 1; }

coil::SearchRecord Recorded(const CoilSearchInput& in) {
    coil::CoilSearchStats stats;
    const auto found = coil::FindOptimalCoil(in, [] {}, &stats);
    return coil::RecordSearch(in, "0.8", found, stats, U'.');
}

// Every row has the header's columns, found or not, with or without the
// turns to wind and the coil to wind.
TEST(CsvRow, HasTheHeadersColumnsWhateverTheOutcome) {
    const std::size_t columns = Columns(coil::CsvHeader());
    CoilSearchInput in;
    const coil::SearchRecord found = Recorded(in);
    ASSERT_TRUE(found.coil && found.wind);
    EXPECT_EQ(Columns(coil::CsvRow(found)), columns);
    coil::SearchRecord wound = found;
    coil::RecordWoundSearch(wound, coil::WindingStyle::Layered);
    ASSERT_TRUE(wound.wound);
    EXPECT_EQ(Columns(coil::CsvRow(wound)), columns);
    EXPECT_NE(coil::CsvRow(wound).find(",layered,59,106,48,1,"), std::string::npos) << coil::CsvRow(wound);

    in.L_target = 3000;
    const coil::SearchRecord none = Recorded(in);
    ASSERT_FALSE(none.coil);
    EXPECT_EQ(none.reason, "No coil: none of the grid reaches L = 3000 mH; raise the last N, D0 or a");
    EXPECT_EQ(coil::CsvRow(none),
              "0.8,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,0.8,10,1000,1,5,300,1,5,300,1,3000,,,,20,,copper,,"
              "\"No coil: none of the grid reaches L = 3000 mH; raise the last N, D0 or a\"");
    // A reason with commas and quotes is one quoted field, read back whole.
    coil::SearchRecord quoted = none;
    quoted.reason = "No coil: N = 10, \"D0\"";
    EXPECT_TRUE(coil::CsvRow(quoted).ends_with(",copper,,\"No coil: N = 10, \"\"D0\"\"\""));
    EXPECT_NE(coil::JsonRows({quoted}).find("\"reason\": \"No coil: N = 10, \\\"D0\\\"\"}"), std::string::npos)
        << coil::JsonRows({quoted});

    // A coil whose turns to wind lie beyond the model's 100000 turns.
    in = CoilSearchInput{};
    in.N_min = 100000, in.N_max = 200000, in.N_step = 1000, in.D0_min = 5, in.D0_max = 5, in.a_min = 300,
    in.a_max = 300, in.d = 0.05, in.L_target = 1500;
    const coil::SearchRecord unwound = Recorded(in);
    ASSERT_TRUE(unwound.coil);
    EXPECT_FALSE(unwound.wind);
    EXPECT_EQ(unwound.windRefusal, "no winding of at most 100000 turns on this former exceeds L");
    EXPECT_EQ(Columns(coil::CsvRow(unwound)), columns);
}

// The JSON holds the CSV's fields under its column names: numbers as
// written there, the wire, the style and the objective as strings, null for
// empty fields.
TEST(JsonRows, KeysTheCsvFieldsByTheirColumns) {
    EXPECT_EQ(coil::JsonRows({}), "[]\n");
    CoilSearchInput in;
    coil::SearchRecord wound = Recorded(in);
    coil::RecordWoundSearch(wound, coil::WindingStyle::Orthocyclic);
    in.L_target = 3000;
    const std::string json = coil::JsonRows({wound, Recorded(in)});
    EXPECT_EQ(json.rfind("[\n  {\"d\": 0.8, \"N\": 114, \"D0\": 24, \"a\": 9, ", 0), 0u) << json;
    EXPECT_NE(json.find("\"wound_style\": \"orthocyclic\", "), std::string::npos);
    EXPECT_NE(json.find("},\n  {\"d\": 0.8, \"N\": null, "), std::string::npos) << "a second record, no coil";
    EXPECT_NE(json.find("\"wire\": \"0.8\", \"N_min\": 10, "), std::string::npos);
    EXPECT_TRUE(json.ends_with("\"L_target\": 3000, \"length\": null, \"max_outer_diameter\": null, "
                               "\"max_resistance\": null, \"temperature\": 20, \"max_weight\": null, "
                               "\"objective\": \"copper\", \"at\": null, \"reason\": \"No coil: none of the "
                               "grid reaches L = 3000 mH; raise the last N, D0 or a\"}\n]\n"))
        << json;
    EXPECT_NE(json.find("\"at\": null, \"reason\": null},\n"), std::string::npos) << "the coil to wind found";
}

// A coil to wind refused for its work leaves the formula's answer whole,
// with why, and is no failure of the model.
TEST(RecordWoundSearch, KeepsTheFormulasAnswerWhereTheWorkIsRefused) {
    coil::SearchRecord record = Recorded(CoilSearchInput{});
    ASSERT_TRUE(record.coil);
    // 3·10⁸ formers to walk, refused before the first.
    record.in.D0_step = 0x1p-20;
    coil::RecordWoundSearch(record, coil::WindingStyle::Layered);
    EXPECT_FALSE(record.wound);
    EXPECT_TRUE(record.woundRefused);
    EXPECT_TRUE(record.failure.empty()) << record.failure;
    EXPECT_EQ(record.woundRefusal.rfind("D0 has 309329921 values, more than a search can take (100000000 formers)", 0),
              0U)
        << record.woundRefusal;
    EXPECT_TRUE(coil::CsvRow(record).ends_with("\"" + record.woundRefusal + "\"")) << "the reason as its column";
}

// A sweep's searches by whole turns share one budget: each takes its steps
// off it, and the one that would pass it is refused as the run's.
TEST(RecordWoundSearch, SharesTheRunsBudget) {
    const coil::SearchRecord found = Recorded(CoilSearchInput{});
    double left = coil::search::kWoundSearchSteps;
    coil::SearchRecord first = found;
    coil::RecordWoundSearch(first, coil::WindingStyle::Layered, nullptr, &left);
    ASSERT_TRUE(first.wound);
    const double spent = coil::search::kWoundSearchSteps - left;
    EXPECT_GT(spent, 87616) << "every pair visited, and the turn sums";

    left = spent / 2;
    coil::SearchRecord second = found;
    coil::RecordWoundSearch(second, coil::WindingStyle::Layered, nullptr, &left);
    EXPECT_FALSE(second.wound);
    EXPECT_TRUE(second.woundRefused && second.coil && second.failure.empty());
    EXPECT_EQ(second.woundRefusal, "The run is too large: its searches together take more than 3000000000 steps; use "
                                   "fewer wires, a larger step or a shorter range");
    EXPECT_EQ(left, 0);
}

// A CSV row's field under a column of the header (no quoted commas in it).
std::string Field(const std::string& row, const std::string& column) {
    const auto split = [](const std::string& line) {
        std::vector<std::string> fields(1);
        for (const char c : line) {
            if (c == ',') {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        return fields;
    };
    const std::vector<std::string> columns = split(coil::CsvHeader());
    const std::vector<std::string> fields = split(row);
    const auto at = std::find(columns.begin(), columns.end(), column);
    return at != columns.end() && fields.size() == columns.size() ? fields[at - columns.begin()] : "(no such field)";
}

// The default target and 0.8 mm wire enamelled to 0.85 mm on a grid around
// both answers: the formula's (N 112: 52.61 g and 0.4038 ohm of copper) and
// the coil to wind's (131 turns, D0 19, a 11: 52.0 g, 0.399 ohm).
CoilSearchInput AroundBothAnswers() {
    CoilSearchInput in;
    in.p = 0.85;
    in.D0_min = 10, in.D0_max = 30, in.a_min = 5, in.a_max = 20;
    return in;
}

struct LimitCase {
    const char* name;
    double maxWeight, maxResistance;
    double p;            // the wire's outer diameter; 0: bare
    bool wound;          // whole turns keep within the limits
    const char* reason;  // the CSV's reason column
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class SearchWireWithALimit : public testing::TestWithParam<LimitCase> {};

// The coil to wind is searched where the formula's coil misses a limit:
// whole turns may keep within it. The record keeps the formula's reason;
// the CSV names the part that is missing.
TEST_P(SearchWireWithALimit, SearchesTheCoilToWindWhereTheFormulaFindsNone) {
    const LimitCase& c = GetParam();
    CoilSearchInput in = AroundBothAnswers();
    in.maxWeight = c.maxWeight, in.maxResistance = c.maxResistance, in.p = c.p;
    coil::SearchRun run;
    double stepsLeft = coil::search::kWoundSearchSteps;
    const coil::SearchRecord& record =
        coil::SearchWire(run, in, "0.8", coil::WindingStyle::Layered, {}, [](std::int64_t) {}, stepsLeft, U'.');
    EXPECT_FALSE(record.coil);
    EXPECT_TRUE(record.reason.starts_with("No coil: none reaching L = 0.404 mH ")) << record.reason;
    EXPECT_LT(stepsLeft, coil::search::kWoundSearchSteps) << "the search by whole turns ran, on the run's budget";
    const std::string row = coil::CsvRow(record);
    EXPECT_EQ(Field(row, "reason"), c.reason);
    EXPECT_EQ(Field(row, "N"), "");
    ASSERT_EQ(record.wound.has_value(), c.wound) << record.woundRefusal;
    if (!c.wound) {
        EXPECT_EQ(Field(row, "wound_N"), "");
        return;
    }
    const coil::WoundOptimum& w = *record.wound;
    EXPECT_EQ(Field(row, "wound_N"), std::to_string(w.N));
    EXPECT_EQ(Field(row, "wound_W"), coil::CsvFields({w.W}));
    EXPECT_EQ(Field(row, "wound_saving"), "") << "no formula's former to save against";
    EXPECT_NE(coil::JsonRows({record}).find("\"wound_N\": " + std::to_string(w.N) + ", "), std::string::npos);
    // Its former wound to the target on its own, by bisection rather than
    // the search's walk: the same turns, within the limits.
    const coil::WoundCoil alone =
        coil::TurnsToWind(in.L_target, w.D0, coil::WoundWire{in.d, in.p}, w.a, w.style, 100, in.temperature);
    EXPECT_EQ(alone.N, w.N);
    if (c.maxWeight != 0) {
        EXPECT_LE(alone.W, c.maxWeight);
    }
    if (c.maxResistance != 0) {
        EXPECT_LE(alone.R, c.maxResistance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SearchWireWithALimit,
    testing::Values(
        LimitCase{"weight_only_whole_turns_meet", 52.5, 0, 0.85, true,
                  "formula's coil: none reaching L = 0.404 mH takes at most 52.5 g of copper; the least among them "
                  "takes 52.6102 g"},
        LimitCase{"resistance_only_whole_turns_meet", 0, 0.402, 0.85, true,
                  "formula's coil: none reaching L = 0.404 mH stays under 0.402 Ohm at 20 °C; the least resistance "
                  "among them is 0.403832 Ohm"},
        LimitCase{"weight_neither_meets", 51.9, 0, 0.85, false,
                  "No coil: none reaching L = 0.404 mH takes at most 51.9 g of copper; the least among them takes "
                  "52.6102 g; coil to wind: no winding of the grid exceeds L within the limits"},
        // Bare wire's turns stay apart, in one layer: more wire than any
        // limit between the two answers allows, and the reason says so.
        LimitCase{"bare_wire_neither_meets", 51, 0, 0, false,
                  "No coil: none reaching L = 0.404 mH takes at most 51 g of copper; the least among them takes "
                  "51.3832 g; coil to wind: no winding of the grid exceeds L within the limits in one layer of bare "
                  "wire with its turns apart; give its outer diameter p or a graded wire such as 1.0g2 to wind "
                  "layers"}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST(InputsLine, NamesEveryInputGiven) {
    CoilSearchInput in;
    EXPECT_EQ(coil::InputsLine(in, U'.'),
              "inputs: L > 0.404 mH, N = 10:1000:1, D0 = 5:300:1 mm, a = 5:300:1 mm, d = 0.8 mm");
    in.p = 0.87, in.LimitLength = 15, in.maxOuterDiameter = 60, in.maxResistance = 0.35, in.temperature = 40;
    in.D0_step = 0.5;
    EXPECT_EQ(coil::InputsLine(in, U','),
              "inputs: L > 0,404 mH, N = 10:1000:1, D0 = 5:300:0,5 mm, a = 5:300:1 mm, d = 0,8 mm, p = 0,87 mm, "
              "O ≥ 15 m, D0 + 2r ≤ 60 mm, R ≤ 0,35 Ohm at 40 °C");
}

}  // namespace
