// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CsvOutput.h"

#include <string>

#include "coil/text/FrequencyReport.h"
#include "coil/text/SearchRecord.h"

namespace cli {

using coil::CsvFields;

// With frequencies, a row for each: the coil's columns, then the coil at
// that frequency (Hz, Ω, mH).
void PrintInductanceCsv(const InductanceResult& result, std::FILE* out) {
    const auto& check = result.check;
    const std::string header = "N,D0,d,a,L,O,p,turns,L_layered,L_orthocyclic,O_layered,O_orthocyclic";
    const std::string formula =
        CsvFields({result.N, result.D0, result.wire.d, result.a, result.L, result.O, result.wire.Outer()});
    const std::string coil = formula + "," +
                             CsvFields({static_cast<double>(check.layered.turns), check.layered.L,
                                        check.orthocyclic.L, check.layered.O, check.orthocyclic.O});
    if (!result.frequencies) {
        PrintLine(out, header);
        PrintLine(out, coil);
        return;
    }
    PrintLine(out, header + "," + coil::FrequencyCsvHeader());
    for (const std::string& fields : coil::FrequencyCsvFields(*result.frequencies)) {
        PrintLine(out, coil + "," + fields);
    }
}

void PrintTrimCsv(const TrimResult& result, std::FILE* out) {
    const coil::TrimPlan& plan = result.plan;
    const coil::WoundCoil& to = plan.result;
    PrintLine(out, "wound,modelled,scale,N,change,L,O,R_copper");
    PrintLine(out, CsvFields({static_cast<double>(plan.wound), plan.modelled, plan.scale, static_cast<double>(to.N),
                              static_cast<double>(plan.Change()), to.L, to.O, result.copperR}));
}

}  // namespace cli
