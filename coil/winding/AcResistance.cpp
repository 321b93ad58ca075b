// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/AcResistance.h"

#include <cmath>
#include <cstddef>

#include "coil/arithmetic/Error.h"
#include "coil/winding/LoopField.h"
#include "coil/winding/RingInductance.h"
#include "coil/winding/WireLoss.h"

namespace coil {
namespace {

// The field at every turn of a layer from every turn of another (or the
// same) layer: B at turn m of `at` is Σ_n f(m − n) over the n of `from`,
// f(Δ) the field of one turn of `from` at the axial distance
// (Δ + at.shift − from.shift) × pitch. The table f runs over
// Δ = −(from.turns − 1) … at.turns − 1 and its running sums give each m's
// sum at once; a turn's own field (same layer, Δ = 0) is left out.
void AddLayerField(const TurnLayer& at, const TurnLayer& from, double pitch, bool same,
                   std::vector<LoopFieldValue>& field) {
    const std::int64_t lowest = -(from.turns - 1);
    const auto size = static_cast<std::size_t>(at.turns + from.turns - 1);
    // running[i] sums the table's first i entries.
    std::vector<LoopFieldValue> running(size + 1);
    for (std::size_t i = 0; i < size; ++i) {
        const std::int64_t delta = lowest + static_cast<std::int64_t>(i);
        LoopFieldValue f;
        if (!(same && delta == 0)) {
            f = LoopField(from.radius, at.radius, (static_cast<double>(delta) + at.shift - from.shift) * pitch);
        }
        running[i + 1] = {running[i].radial + f.radial, running[i].axial + f.axial};
    }
    // Turn m takes Δ = m − (from.turns − 1) … m: entries m … m + from.turns − 1.
    for (std::int64_t m = 0; m < at.turns; ++m) {
        const auto first = static_cast<std::size_t>(m);
        const auto last = first + static_cast<std::size_t>(from.turns);
        LoopFieldValue& sum = field[static_cast<std::size_t>(m)];
        sum.radial += running[last].radial - running[first].radial;
        sum.axial += running[last].axial - running[first].axial;
    }
}

}  // namespace

CoilAcResistance::CoilAcResistance(const TurnLayout& layout, double d, double temperature)
    : d_(d * 1e-3), rho_(CopperResistivity(temperature)) {
    double wireLength = 0;  // m
    for (const TurnLayer& at : layout.layers) {
        std::vector<LoopFieldValue> field(static_cast<std::size_t>(at.turns));
        for (const TurnLayer& from : layout.layers) {
            AddLayerField(at, from, layout.pitch, &from == &at, field);
        }
        const double turnLength = 2 * kPi * at.radius * 1e-3;
        wireLength += turnLength * static_cast<double>(at.turns);
        double squares = 0;
        for (const LoopFieldValue& b : field) {
            squares += b.radial * b.radial + b.axial * b.axial;
        }
        // H = B/μ0.
        fieldSum_ += turnLength * squares / (kMu0 * kMu0);
    }
    dcResistance_ = rho_ * wireLength / (kPi * d_ * d_ / 4);
}

AcResistanceValue CoilAcResistance::At(double frequency) const {
    if (!(frequency > 0) || std::isinf(frequency)) {
        throw Error("Frequency f must be greater than 0 Hz");
    }
    const double delta = SkinDepth(rho_, frequency);
    const double gamma = d_ / (std::sqrt(2.0) * delta);
    AcResistanceValue value;
    value.frequency = frequency;
    value.dcResistance = dcResistance_;
    value.dOverDelta = d_ / delta;
    value.skinResistance = dcResistance_ * SkinFactor(gamma);
    // P = 2π γ ρ Q Ĥ² per metre for a peak current Î, and R = 2P/Î².
    value.proximityResistance = 2 * (2 * kPi * gamma * rho_ * ProximityQuotient(gamma)) * fieldSum_;
    value.acResistance = value.skinResistance + value.proximityResistance;
    return value;
}

}  // namespace coil
