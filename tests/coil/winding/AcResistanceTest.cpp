// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/AcResistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "coil/arithmetic/Error.h"
#include "coil/winding/KelvinFunctions.h"
#include "coil/winding/LoopField.h"
#include "coil/winding/RingInductance.h"
#include "coil/winding/SelfCapacitance.h"
#include "coil/winding/TurnLayout.h"
#include "coil/winding/WireLoss.h"

namespace {

// Every reference value below is from tests/coil/winding/ac_values.py
// (mpmath, 40 significant digits, printed to 20): the Kelvin functions from
// mpmath's Bessel J of a complex argument, their derivatives by numerical
// differentiation, and the loop's field by integrating Biot–Savart around
// it, none of it through the forms the code uses.

struct KelvinRow {
    double x, ber, bei, berPrime, beiPrime;
};

// Within 10⁻¹² of the pair's modulus, through the series' whole range.
TEST(Kelvin, AgreesWithBesselJOfAComplexArgument) {
    const KelvinRow rows[] = {
        {0.5, 0.99902346399083825555, 0.06249321838219945865, -0.0078120761475077336011, 0.24991862111621022199},
        {1, 0.98438178121308688397, 0.24956604003665972142, -0.062445752179030960236, 0.49739651146809732686},
        {2.5, 0.39996841712953133996, 1.457182044159804184, -0.94358340860481295441, 0.99826884649732419523},
        {5, -6.2300824786663577332, 0.1160343815502003781, -3.8453394732621545237, -4.3541405148431109225},
        {10, 138.84046594163264721, 56.370458553906638233, 51.195258393599611382, 135.30930171596461358},
        {20, 47489.370265061760145, 114775.19736006622162, -48803.197847170976459, 111855.02522349712378},
        {25, 9797.7169497354902811, -3.8087899114440356868e+6, 2.7005223179499552562e+6,
         -2.6095787488822996074e+6},
    };
    for (const KelvinRow& r : rows) {
        const coil::KelvinValues got = coil::Kelvin(r.x);
        const double value = std::hypot(r.ber, r.bei), slope = std::hypot(r.berPrime, r.beiPrime);
        EXPECT_NEAR(got.ber, r.ber, 1e-12 * value) << r.x;
        EXPECT_NEAR(got.bei, r.bei, 1e-12 * value) << r.x;
        EXPECT_NEAR(got.berPrime, r.berPrime, 1e-12 * slope) << r.x;
        EXPECT_NEAR(got.beiPrime, r.beiPrime, 1e-12 * slope) << r.x;
    }
    EXPECT_THROW(coil::Kelvin(25.5), coil::Error) << "beyond the series, only quotients";
}

struct LossRow {
    double gamma, skin, proximity;
};

// The skin factor and the proximity quotient, on both sides of the switch
// from the series to the asymptotic expansion, to 10⁻¹².
TEST(WireLoss, FactorsAgreeWithTheKelvinForms) {
    const LossRow rows[] = {
        {0.01, 1.0000000000520833333, 6.2499999982096354172e-8},
        {0.5, 1.0003254360866677023, 0.0077985388326303322419},
        {1, 1.0051867313921381781, 0.060761545667860112998},
        {2, 1.0781587461306227583, 0.34489550922498430652},
        {5, 2.042725062456288214, 0.60399504234493565337},
        {10, 3.7985760521822556426, 0.65624038888142529061},
        {24.9, 9.0587915886514025136, 0.68688430509879874769},
        {25.1, 9.1294601441648234388, 0.68704655735284697063},
        {40, 14.395447296633387163, 0.69455159656398442311},
        {100, 35.606664706243287267, 0.70209794377421570874},
    };
    for (const LossRow& r : rows) {
        EXPECT_NEAR(coil::SkinFactor(r.gamma), r.skin, 1e-12 * r.skin) << r.gamma;
        EXPECT_NEAR(coil::ProximityQuotient(r.gamma), r.proximity, 1e-12 * r.proximity) << r.gamma;
    }
    // The skin factor's limits: 1 + γ⁴/192 for a thin wire; for a thick
    // one d/(4δ) + 1/4 + 3δ/(32 d), that is γ/(2√2) + 1/4 + 3/(16√2 γ),
    // within the next terms' size.
    for (const double gamma : {1e-3, 0.05}) {
        EXPECT_NEAR(coil::SkinFactor(gamma), 1 + std::pow(gamma, 4) / 192, 1e-15) << gamma;
    }
    for (const double gamma : {200.0, 1e4}) {
        const double root2 = std::sqrt(2.0);
        EXPECT_NEAR(coil::SkinFactor(gamma), gamma / (2 * root2) + 0.25 + 3 / (16 * root2 * gamma), 1 / (gamma * gamma))
            << gamma;
    }
}

struct FieldRow {
    double R, rho, z, radial, axial;
};

// The loop's field against Biot–Savart integrated around it, to 10⁻¹⁰ of
// its size: beside the wire, near the axis, outside, and in the plane.
TEST(LoopField, AgreesWithBiotSavart) {
    const FieldRow rows[] = {
        {20, 20.5, 0.3, 1.7404541837366291214e-4, -2.6778549516982521023e-4},
        {20, 5, 10, 3.5416259427396236062e-6, 2.2439276961521559866e-5},
        {10, 30, -7, -8.5431868238764258573e-7, -9.7410360725140891489e-7},
        {20, 21, 0, 0.0, -1.7539331952742611819e-4},
        {20.5, 20, 18, 7.0200588317302504757e-6, 5.7021361693755255112e-6},
    };
    for (const FieldRow& r : rows) {
        const coil::LoopFieldValue got = coil::LoopField(r.R, r.rho, r.z);
        const double size = std::hypot(r.radial, r.axial);
        EXPECT_NEAR(got.radial, r.radial, 1e-10 * size) << r.R << ", " << r.rho << ", " << r.z;
        EXPECT_NEAR(got.axial, r.axial, 1e-10 * size) << r.R << ", " << r.rho << ", " << r.z;
    }
    // On the axis, the textbook μ0 R²/(2 (R² + z²)^{3/2}).
    const double R = 20, z = 15;
    EXPECT_NEAR(coil::LoopField(R, 0, z).axial, coil::kMu0 * 1e3 * R * R / (2 * std::pow(R * R + z * z, 1.5)),
                1e-15);
    EXPECT_EQ(coil::LoopField(R, 0, z).radial, 0);
}

// The loop's field's derivatives in closed form against its central
// differences, Richardson-extrapolated (error of order h⁴, h = 10⁻³ of the
// distance), to 10⁻⁸ of their size: along ρ, z and the loop's radius.
TEST(LoopField, GradientIsTheFieldsDerivative) {
    struct Point {
        double R, rho, z;
    };
    const Point points[] = {{20, 20.5, 0.3}, {20, 5, 10}, {10, 30, -7}, {20, 21, 0}, {20.5, 20, 18}, {30, 30, 1.1}};
    for (const Point& r : points) {
        const coil::LoopFieldGradient g = coil::LoopFieldWithGradient(r.R, r.rho, r.z);
        const double h = 1e-3 * std::hypot(r.R - r.rho, r.z);
        // d/dt of the field at (R, ρ, z) + t·(dR, dρ, dz).
        const auto derivative = [&](double dR, double dRho, double dZ) {
            const auto central = [&](double step) {
                const coil::LoopFieldValue up = coil::LoopField(r.R + step * dR, r.rho + step * dRho, r.z + step * dZ);
                const coil::LoopFieldValue down = coil::LoopField(r.R - step * dR, r.rho - step * dRho, r.z - step * dZ);
                return coil::LoopFieldValue{(up.radial - down.radial) / (2 * step), (up.axial - down.axial) / (2 * step)};
            };
            const coil::LoopFieldValue coarse = central(h), fine = central(h / 2);
            return coil::LoopFieldValue{(4 * fine.radial - coarse.radial) / 3, (4 * fine.axial - coarse.axial) / 3};
        };
        const std::pair<coil::LoopFieldValue, coil::LoopFieldValue> pairs[] = {
            {g.byRho, derivative(0, 1, 0)}, {g.byZ, derivative(0, 0, 1)}, {g.byRadius, derivative(1, 0, 0)}};
        for (const auto& [got, expected] : pairs) {
            const double size = std::hypot(expected.radial, expected.axial);
            EXPECT_NEAR(got.radial, expected.radial, 1e-8 * size) << r.R << ", " << r.rho << ", " << r.z;
            EXPECT_NEAR(got.axial, expected.axial, 1e-8 * size) << r.R << ", " << r.rho << ", " << r.z;
        }
        const coil::LoopFieldValue field = coil::LoopField(r.R, r.rho, r.z);
        EXPECT_EQ(g.field.radial, field.radial);
        EXPECT_EQ(g.field.axial, field.axial);
    }
}

// The field at each turn from every other, summed pair by pair with
// Biot–Savart's loop (checked above), plus the turn's own curvature field
// μ0 (ln(8R/ρ) − 1)/(4πR) (the hoop force of a ring: ½ Î² ∂L/∂R over 2πR
// Î, L = μ0 R (ln(8R/ρ) − 2)), then Σ ℓ (B/μ0)²: what a thin wire's
// eddy loss at low frequency takes, π ω² B̂² d⁴/(128 ρ) per metre.
double FieldSumPairByPair(const coil::TurnLayout& layout) {
    struct Turn {
        double radius, z;
    };
    std::vector<Turn> turns;
    for (const coil::TurnLayer& layer : layout.layers) {
        for (std::int64_t i = 0; i < layer.turns; ++i) {
            turns.push_back({layer.radius, (layer.shift + static_cast<double>(i)) * layout.pitch});
        }
    }
    double sum = 0;
    for (const Turn& at : turns) {
        double radial = 0;
        double axial = coil::kMu0 * 1e3 * (std::log(8 * at.radius / layout.wireRadius) - 1) / (4 * coil::kPi * at.radius);
        for (const Turn& from : turns) {
            if (&at != &from) {
                const coil::LoopFieldValue b = coil::LoopField(from.radius, at.radius, at.z - from.z);
                radial += b.radial;
                axial += b.axial;
            }
        }
        sum += 2 * coil::kPi * at.radius * 1e-3 * (radial * radial + axial * axial) / (coil::kMu0 * coil::kMu0);
    }
    return sum;
}

// 144 turns of 1.0 mm wire in 8 layers on a 40 mm former, and the same as
// an orthocyclic winding with a partial last layer: at low frequency the
// eddy loss is the thin-wire limit π ω² B̂² d⁴/(128 ρ) per metre in the
// turns' field (the field's change across the wire adds below 0.5 % here),
// growing as f²; the net current's loss is R_dc.
TEST(CoilAcResistance, LowFrequencyLossIsTheEddyCurrentLimit) {
    for (const coil::WindingStyle style : {coil::WindingStyle::Layered, coil::WindingStyle::Orthocyclic}) {
        const coil::TurnLayout layout = coil::LayOutTurns(144, 40, coil::WoundWire{1.0, 0}, 18, style);
        const coil::CoilAcResistance coil(layout, 1.0, 20);
        const double rho = coil::CopperResistivity(20), d = 1e-3;
        const double fieldSum = FieldSumPairByPair(layout);
        for (const double f : {50.0, 150.0, 390.0}) {
            const coil::AcResistanceValue at = coil.At(f);
            ASSERT_LE(at.dOverDelta, 0.3) << f;
            const double omega = 2 * coil::kPi * f;
            // R = 2P/Î² with P = Σ ℓ π ω² (μ0 H)² d⁴/(128 ρ).
            const double limit =
                2 * coil::kPi * omega * omega * coil::kMu0 * coil::kMu0 * std::pow(d, 4) / (128 * rho) * fieldSum;
            EXPECT_NEAR(at.proximityResistance, limit, 5e-3 * limit) << f;
            EXPECT_NEAR(at.skinResistance, at.dcResistance, 1e-3 * at.dcResistance) << f;
        }
        EXPECT_THROW(coil.At(0), coil::Error);
    }
}
}  // namespace

namespace {

// Massarini and Kazimierczuk's turn-to-turn capacitance as they write it,
// with the C library's arccos and tangent: the program's rewriting in
// square roots and a series gives the same within rounding.
// A few steps of the solve with their error bounded prove a winding's loss
// above a cap only where it is: never at or below its own loss, from a thin
// wire beside δ to a thick one, in one spread layer and in deep windings of
// both styles; they do prove it a few per cent above where the eddy
// currents shield little or the turns lie in one layer, and at every d/δ
// above the skin loss and half the eddy loss (the bound from one product
// with the adjoint, or from the couplings' norm, before any step).
struct BoundWinding {
    double N, D0, a;
    coil::WindingStyle style;
};
constexpr BoundWinding kBoundWindings[] = {{30, 40, 60, coil::WindingStyle::Layered},
                                           {120, 22, 13, coil::WindingStyle::Layered},
                                           {120, 22, 13, coil::WindingStyle::Orthocyclic},
                                           {300, 10, 30, coil::WindingStyle::Orthocyclic}};
TEST(CoilAcResistance, ResistanceAboveProvesOnlyWhatHolds) {
    for (const BoundWinding& w : kBoundWindings) {
        const coil::TurnLayout layout = coil::LayOutTurns(w.N, w.D0, coil::WoundWire{1.0, 1.094}, w.a, w.style);
        const coil::CoilAcResistance solve(layout, 1.0, 20);
        for (const double f : {300.0, 3e3, 20e3, 200e3, 2e6, 20e6}) {
            const coil::AcResistanceValue v = solve.At(f);
            SCOPED_TRACE(std::to_string(w.N) + " turns at " + std::to_string(f) + " Hz");
            EXPECT_FALSE(solve.ResistanceAbove(f, v.acResistance));
            EXPECT_FALSE(solve.ResistanceAbove(f, v.acResistance * (1 + 1e-6)));
            EXPECT_FALSE(solve.ResistanceAbove(f, 2 * v.acResistance));
            if (v.dOverDelta <= 5 || layout.layers.size() == 1) {
                EXPECT_TRUE(solve.ResistanceAbove(f, v.acResistance * 0.98));
            }
            EXPECT_TRUE(solve.ResistanceAbove(f, v.skinResistance * 0.999));
            EXPECT_TRUE(solve.ResistanceAbove(f, v.skinResistance + 0.5 * v.proximityResistance));
        }
    }
}

// The eddy currents only push flux out: L at F never rises above L at
// direct current, on which the highest Q's bound rests.
TEST(CoilAcResistance, InductanceOnlyFallsWithFrequency) {
    for (const BoundWinding& w : kBoundWindings) {
        const coil::TurnLayout layout = coil::LayOutTurns(w.N, w.D0, coil::WoundWire{1.0, 1.094}, w.a, w.style);
        const coil::CoilAcResistance solve(layout, 1.0, 20);
        double before = 0;
        for (const double f : {300.0, 3e3, 20e3, 200e3, 2e6, 20e6}) {
            const double change = solve.At(f).inductanceChange;
            EXPECT_LE(change, before) << w.N << " turns at " << f << " Hz";
            before = change;
        }
    }
}

// Windings solved with a cache of couplings, shared by several formers and
// forgetting them as it fills, give the same bits as without one.
TEST(CoilAcResistance, CouplingCacheChangesNoBit) {
    coil::EddyCouplingCache small(200), large;
    for (const double D0 : {20.0, 30.0}) {
        for (const double a : {8.0, 12.0, 40.0}) {
            for (const coil::WindingStyle style : {coil::WindingStyle::Layered, coil::WindingStyle::Orthocyclic}) {
                const coil::TurnLayout layout = coil::LayOutTurns(60, D0, coil::WoundWire{0.8, 0.87}, a, style);
                const double plain = coil::CoilAcResistance(layout, 0.8, 20).At(20e3).acResistance;
                for (coil::EddyCouplingCache* cache : {&small, &large}) {
                    const coil::CoilAcResistance cached(layout, 0.8, 20, coil::kEddyHarmonics, cache);
                    EXPECT_EQ(cached.At(20e3).acResistance, plain);
                }
            }
        }
    }
}

TEST(SelfCapacitance, TurnToTurnIsMassarinisFormula) {
    for (const coil::WoundWire wire : {coil::WoundWire{1.0, 1.094}, coil::WoundWire{0.2, 0.239},
                                       coil::WoundWire{2.0, 2.1}}) {
        const double length = 100;  // mm
        const double logRatio = std::log(wire.p / wire.d);
        const double theta = std::acos(1 - logRatio / coil::kEnamelPermittivity);
        const double cot = [](double x) { return 1 / std::tan(x); }(theta / 2);
        const double expected = 8.8541878128e-3 * length *
                                (coil::kEnamelPermittivity * theta / logRatio + cot - 1 / std::tan(coil::kPi / 12));
        EXPECT_NEAR(coil::TurnToTurnCapacitance(length, wire), expected, 1e-12 * expected) << wire.p;
    }
    EXPECT_THROW(coil::TurnToTurnCapacitance(100, coil::WoundWire{1.0, 1.0}), coil::Error) << "bare copper";
}

// Full layers of equal turns: the turn-by-turn energy tends to Grandi's
// (4/3) C_layer (n − 1)/n², within the discreteness of the turns.
TEST(SelfCapacitance, FullLayersGiveTheLayerSum) {
    const coil::WoundWire wire{1.0, 1.094};
    const coil::TurnLayout layout = coil::LayOutTurns(240, 40, wire, 40 * 1.094, coil::WindingStyle::Layered);
    ASSERT_EQ(layout.layers.size(), 6U);
    const double n = 6, perLayer = 40;
    double layerSum = 0;
    for (std::size_t j = 0; j + 1 < layout.layers.size(); ++j) {
        const double cLayer =
            perLayer * coil::TurnToTurnCapacitance(coil::kPi * (layout.layers[j].radius + layout.layers[j + 1].radius), wire);
        layerSum += 4.0 / 3 * cLayer / (n * n);
    }
    const coil::SelfCapacitanceEstimate estimate = coil::SelfCapacitance(layout, wire);
    EXPECT_EQ(estimate.method, "turn to turn");
    EXPECT_NEAR(estimate.picofarads, layerSum, 0.03 * layerSum);
    // Nested turns touch two below: more capacitance than stacked ones.
    const coil::TurnLayout nested = coil::LayOutTurns(240, 40, wire, 40 * 1.094, coil::WindingStyle::Orthocyclic);
    EXPECT_GT(coil::SelfCapacitance(nested, wire).picofarads, 1.5 * estimate.picofarads);
}

// One layer: Medhurst's H times the diameter in cm, at his table's points,
// with Knight's pitch factor.
TEST(SelfCapacitance, OneLayerIsMedhurstsTable) {
    const coil::WoundWire wire{1.0, 0};
    for (const auto& [ratio, H] : {std::pair{1.0, 0.46}, std::pair{2.0, 0.50}, std::pair{4.0, 0.72}}) {
        // 30 turns at 1 mm on a diameter of 30/ratio mm to the wire's axis.
        const double D = 30 / ratio;
        const coil::TurnLayout layout = coil::LayOutTurns(30, D - 1, wire, 30, coil::WindingStyle::Layered);
        ASSERT_EQ(layout.layers.size(), 1U);
        const double tanPsi = 1 / (coil::kPi * D);
        const coil::SelfCapacitanceEstimate estimate = coil::SelfCapacitance(layout, wire);
        EXPECT_NEAR(estimate.picofarads, H * D / 10 * (1 + tanPsi * tanPsi), 1e-12) << ratio;
        EXPECT_FALSE(estimate.beyondTable);
    }
    const coil::TurnLayout flat = coil::LayOutTurns(3, 98, wire, 3, coil::WindingStyle::Layered);
    EXPECT_TRUE(coil::SelfCapacitance(flat, wire).beyondTable);
}

// The quality factor is ωL/R well below the self-resonance and changes
// sign there.
TEST(SelfCapacitance, QualityFactorFallsToZeroAtTheSelfResonance) {
    const double L = 0.4, R = 0.3, C = 20;  // mH, Ω, pF
    const double f0 = coil::SelfResonance(L, C);
    EXPECT_NEAR(f0, 1 / (2 * coil::kPi * std::sqrt(0.4e-3 * 20e-12)), 1e-6 * f0);
    EXPECT_NEAR(coil::QualityFactor(1000, L, R, C), 2 * coil::kPi * 1000 * 0.4e-3 / R, 1e-4);
    EXPECT_GT(coil::QualityFactor(0.99 * f0, L, R, C), 0);
    EXPECT_LT(coil::QualityFactor(1.01 * f0, L, R, C), 0);
}

}  // namespace
