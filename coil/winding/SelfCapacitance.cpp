// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/SelfCapacitance.h"

#include <cmath>
#include <cstddef>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/PortableLog.h"
#include "coil/arithmetic/Pi.h"

namespace coil {
namespace {

// ε0 in pF/mm: 8.8541878128 × 10⁻¹² F/m (CODATA 2018).
constexpr double kEpsilon0 = 8.8541878128e-3;

struct MedhurstPoint {
    double lengthOverDiameter, H;
};
// Medhurst (1947), as in the header.
constexpr MedhurstPoint kMedhurst[] = {{0.1, 0.96}, {0.5, 0.50}, {1, 0.46}, {2, 0.50},
                                       {3, 0.61},   {4, 0.72},   {5, 0.81}};

// H at l/D, linear between the table's points and along its end segments
// beyond them.
double MedhurstH(double ratio) {
    std::size_t i = 1;
    while (i + 1 < std::size(kMedhurst) && ratio > kMedhurst[i].lengthOverDiameter) {
        ++i;
    }
    const MedhurstPoint& a = kMedhurst[i - 1];
    const MedhurstPoint& b = kMedhurst[i];
    return a.H + (b.H - a.H) * (ratio - a.lengthOverDiameter) / (b.lengthOverDiameter - a.lengthOverDiameter);
}

// arcsin s for 0 ≤ s ≤ 1/√2 by its series Σ (2k)!/(4^k (k!)² (2k + 1)) s^{2k+1}.
double ArcSine(double s) {
    const double square = s * s;
    double power = s;        // s^{2k+1}
    double coefficient = 1;  // (2k)!/(4^k (k!)²)
    double sum = s;
    for (int k = 1; k < 200; ++k) {
        coefficient *= (2.0 * k - 1) / (2.0 * k);
        power *= square;
        const double term = coefficient * power / (2.0 * k + 1);
        sum += term;
        if (!(term > sum * 0x1p-60)) {
            break;
        }
    }
    return sum;
}

double SingleLayer(const TurnLayout& layout) {
    const double D = 2 * layout.layers.front().radius / 10;  // cm
    const double length = static_cast<double>(layout.turns) * layout.pitch / 10;  // cm
    const double tanPsi = layout.pitch / 10 / (kPi * D);
    return MedhurstH(length / D) * D * (1 + tanPsi * tanPsi);
}

}  // namespace

double TurnToTurnCapacitance(double length, const WoundWire& wire) {
    const double u = PortableLog(wire.Outer() / wire.d) / kEnamelPermittivity;
    if (!(u > 0) || !(u < 1)) {
        throw Error("Self-capacitance: the wire needs an enamel, an outer diameter p above d (a graded wire such "
                    "as 1.0g2 gives one)");
    }
    const double theta = 2 * ArcSine(std::sqrt(u / 2));
    return kEpsilon0 * length * (theta / u + std::sqrt((2 - u) / u) - (2 + std::sqrt(3.0)));
}

SelfCapacitanceEstimate SelfCapacitance(const TurnLayout& layout, const WoundWire& wire) {
    SelfCapacitanceEstimate estimate;
    if (layout.layers.size() == 1) {
        const double ratio = static_cast<double>(layout.turns) * layout.pitch / (2 * layout.layers.front().radius);
        estimate.picofarads = SingleLayer(layout);
        estimate.method = "Medhurst";
        estimate.beyondTable = ratio < kMedhurst[0].lengthOverDiameter ||
                               ratio > kMedhurst[std::size(kMedhurst) - 1].lengthOverDiameter;
        return estimate;
    }
    // Each turn's place along the wire: layer j's turns run from one end
    // when j is even and back from the other when it is odd.
    const auto along = [&](std::size_t layer, std::int64_t turn, std::int64_t before) {
        const std::int64_t count = layout.layers[layer].turns;
        return static_cast<double>(before + (layer % 2 == 0 ? turn : count - 1 - turn));
    };
    const double steps = static_cast<double>(layout.turns - 1);  // V per turn: 1/steps
    double energy = 0;  // Σ C_tt Δk², pF
    std::int64_t before = 0;
    for (std::size_t j = 0; j < layout.layers.size(); ++j) {
        const TurnLayer& layer = layout.layers[j];
        // Neighbours in the layer, one turn apart along the wire.
        const double inLayer = TurnToTurnCapacitance(2 * kPi * layer.radius, wire);
        energy += inLayer * static_cast<double>(layer.turns - 1);
        if (j + 1 < layout.layers.size()) {
            const TurnLayer& above = layout.layers[j + 1];
            const double between = TurnToTurnCapacitance(kPi * (layer.radius + above.radius), wire);
            const std::int64_t after = before + layer.turns;
            // A turn above touches the turns below within half a pitch:
            // the one under it (layered) or the two it nests between.
            for (std::int64_t m = 0; m < above.turns; ++m) {
                const double z = above.shift + static_cast<double>(m);
                const double under = z - layer.shift;
                const auto first = static_cast<std::int64_t>(std::fmax(0, std::ceil(under - 0.75)));
                const auto last = static_cast<std::int64_t>(
                    std::fmin(static_cast<double>(layer.turns - 1), std::floor(under + 0.75)));
                for (std::int64_t i = first; i <= last; ++i) {
                    const double gap = std::fabs(under - static_cast<double>(i));
                    if (gap < 0.75 && (gap < 0.25 || above.shift != layer.shift)) {
                        const double dk = along(j + 1, m, after) - along(j, i, before);
                        energy += between * dk * dk;
                    }
                }
            }
        }
        before += layer.turns;
    }
    estimate.picofarads = energy / (steps * steps);
    estimate.method = "turn to turn";
    return estimate;
}

double SelfResonance(double L, double C) { return 1 / (2 * kPi * std::sqrt(L * 1e-3 * C * 1e-12)); }

double QualityFactor(double frequency, double L, double R, double C) {
    const double omega = 2 * kPi * frequency;
    const double henries = L * 1e-3, farads = C * 1e-12;
    return (omega * henries * (1 - omega * omega * henries * farads) - omega * R * R * farads) / R;
}

}  // namespace coil
