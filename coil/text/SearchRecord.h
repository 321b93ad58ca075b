// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One optimal search as helvane-cli and the web page keep it: the inputs
// searched and every measure their outputs show, and its row of the CSV
// both write (full precision, the same columns in both).

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "coil/formulas/OptimalCoil.h"
#include "coil/text/FrequencyReport.h"
#include "coil/text/TurnReport.h"
#include "coil/winding/WoundSearch.h"

namespace coil {

struct SearchRecord {
    std::string wire;    // the wire as named ("0.8", "awg18", "1.0g2")
    CoilSearchInput in;  // as searched, with the wire's d and p
    std::optional<Coil> coil;
    double r = 0, W = 0, R = 0;        // the report's depth, weight and resistance
    double copperR = 0, copperW = 0;   // by IEC 60028, at in.temperature
    std::optional<WindingAnswer> wind;  // the turns to wind for in.L_target,
    std::string windRefusal;            // or why there are none
    std::string reason;                 // why the formula found no coil (NoCoilReason)

    // The coil to wind (RecordWoundSearch): the wound search's answer in
    // `style` for `goal`, or why there is none.
    WindingStyle style = WindingStyle::Layered;
    WoundGoal goal;
    std::optional<WoundOptimum> wound;
    std::string woundRefusal;
    // The coil to wind's search was refused for its work (WorkRefused): the
    // record holds the formula's answer, and not all that was asked.
    bool woundRefused = false;

    // A part that could not be computed, as a message ("turns to wind: …"):
    // an error of the model, where the refusals above may also be answers
    // ("no winding of the grid exceeds L").
    std::string failure;
};

// Whether the record's wire was given by name ("awg18", "1.0g2"), not by
// its diameter alone.
bool GivenByName(const SearchRecord& record);

// Completes a search's record from its result and statistics.
SearchRecord RecordSearch(const CoilSearchInput& in, const std::string& wire, const std::optional<Coil>& coil,
                          const CoilSearchStats& stats, char32_t decimalSeparator);

// Adds the coil to wind to a search's record, whether or not the formula
// found a coil: the wound search over the same grid and limits for the
// record's goal (FindWoundOptimum), or why it found none. pairsDone as
// FindWoundOptimum takes it. stepsLeft, if given, is the run's budget left
// for the searches by whole turns (search::kWoundSearchSteps at its
// start), shared by a sweep's wires: the search's steps are taken off it,
// and all of it where the search is refused for its work.
void RecordWoundSearch(SearchRecord& record, WindingStyle style, const CoilSearchPairsDone& pairsDone = nullptr,
                       double* stepsLeft = nullptr);

// One run of the optimal search: a record per wire, in the order asked,
// and each one's coil to wind at the frequencies asked for (none where no
// frequency was asked or the wire has no coil to wind).
struct SearchRun {
    std::vector<SearchRecord> rows;
    std::vector<std::optional<FrequencyReport>> atFrequencies;  // as many as rows
    std::vector<double> frequencies;                            // Hz, as asked; empty for none
};

// Adds one wire's search to the run, as helvane-cli, the designer and the
// page run each wire: the search over in (with the wire's d and p), then
// its coil to wind in the style for the goal (RecordWoundSearch, stepsLeft
// the run's budget shared by its wires), also where the formula found no
// coil (whole turns may meet a limit its coil misses), then that coil at
// the run's frequencies. Raises coil::Error with the record's failure
// where a part could not be computed, adding nothing. Returns the record
// added.
const SearchRecord& SearchWire(SearchRun& run, const CoilSearchInput& in, const std::string& wire,
                               WindingStyle style, const WoundGoal& goal, const CoilSearchPairsDone& pairsDone,
                               double& stepsLeft, char32_t decimalSeparator);

// The pairs RecordSearch's search and RecordWoundSearch report together
// through their pairsDone, for a progress bar: the grid's pairs once for
// the formula's search, once for the coil to wind's, and once more for
// weighing the loss under that objective.
double ReportedPairs(const CoilSearchInput& in, const WoundGoal& goal);

// The wire, in m, that the coil to wind saves against the formula's own
// former wound with whole turns in the same style (its turns to wind);
// nothing where either is missing.
std::optional<double> WireSaved(const SearchRecord& record);

// The log line a run begins with, its inputs: "inputs: L > 0.404 mH,
// N = 10:1000:1, D0 = 5:300:1 mm, a = 5:300:1 mm, d = 0.8 mm", then the
// outer diameter, the wire length and the limits where given.
std::string InputsLine(const CoilSearchInput& in, char32_t decimalSeparator);

// Why the formula found no coil, as its part beside a coil to wind that
// stands alone: "none reaching L = 0.404 mH takes at most 51 g of copper;
// …" (the reason without its kNoCoil), and that named as the formula's,
// "formula's coil: none reaching …".
std::string FormulaWhy(const SearchRecord& record);
std::string FormulaReason(const SearchRecord& record);

// What the record lacks, each part named; empty where nothing is missing
// (or the coil to wind was not searched): the formula's coil alone
// (FormulaReason), the coil to wind's refusal alone ("coil to wind: " and
// why), or both ("No coil: …" as the reason where neither has a coil,
// then "; coil to wind: " and why).
std::string MissingParts(const SearchRecord& record);

// Values in their shortest exact form (ShortestText), separated by commas.
std::string CsvFields(std::initializer_list<double> values);

// The CSV header and a record's row: the results (empty where no coil was
// found, or no turns to wind, or no coil to wind), then the wire and the
// inputs searched, then why there is no coil to wind beside the formula's
// coil, or else what is missing (MissingParts), quoted where it holds a
// comma.
std::string CsvHeader();
std::string CsvRow(const SearchRecord& record);

// A CSV field of text: as it is, or in double quotes (doubled within) where
// it holds a comma, a quote or a line break.
std::string CsvText(const std::string& text);

// "copper" or "loss".
const char* WoundObjectiveName(WoundObjective objective);

// The records as a JSON array of objects keyed by the CSV's columns, in
// their order: each number as the CSV writes it, the wire, the winding
// style and the objective as strings, null where the CSV leaves a field
// empty.
std::string JsonRows(const std::vector<SearchRecord>& records);

}  // namespace coil
