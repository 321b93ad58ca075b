// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonOutput.h"

#include <utility>

#include "coil/text/JsonText.h"
#include "coil/text/SearchFiles.h"

namespace cli {

using coil::JsonValue;

void PrintInductanceJson(const InductanceResult& result, std::FILE* out) {
    const coil::TurnCheck& check = result.check;
    JsonValue o = JsonValue::Object();
    o.Set("N", result.N).Set("D0", result.D0).Set("d", result.wire.d).Set("a", result.a);
    o.Set("L", result.L).Set("O", result.O).Set("p", result.wire.Outer());
    o.Set("turns", static_cast<double>(check.layered.turns));
    o.Set("L_layered", check.layered.L).Set("L_orthocyclic", check.orthocyclic.L);
    o.Set("O_layered", check.layered.O).Set("O_orthocyclic", check.orthocyclic.O);
    if (result.frequencies) {
        coil::SetFrequencyJson(o, *result.frequencies);
    }
    PrintText(out, o.Text());
}

void PrintTrimJson(const TrimResult& result, std::FILE* out) {
    const coil::TrimPlan& plan = result.plan;
    const coil::WoundCoil& to = plan.result;
    JsonValue o = JsonValue::Object();
    o.Set("wound", static_cast<double>(plan.wound)).Set("modelled", plan.modelled).Set("scale", plan.scale);
    o.Set("N", static_cast<double>(to.N)).Set("change", static_cast<double>(plan.Change()));
    o.Set("L", to.L).Set("O", to.O).Set("R_copper", result.copperR).Set("temperature", result.temperature);
    PrintText(out, o.Text());
}

}  // namespace cli
