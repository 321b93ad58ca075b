// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "coil/arithmetic/Error.h"
#include "coil/winding/AcResistance.h"
#include "coil/winding/RingInductance.h"
#include "coil/winding/RingMultipoles.h"
#include "coil/winding/TurnByTurn.h"
#include "coil/winding/TurnLayout.h"
#include "coil/winding/WireHarmonics.h"
#include "coil/winding/WireLoss.h"

namespace {

// mpmath's values below are from tests/coil/winding/eddy_values.py (40
// significant digits, printed to 20).

struct QuotientRow {
    double x;
    int n;
    double re, im;
};

// The backward recurrence against mpmath's Bessel J of a complex argument,
// from a thin wire to ρ/δ = 70, to 10⁻¹⁴.
TEST(WireHarmonics, QuotientsAgreeWithBesselJ) {
    const QuotientRow rows[] = {
        {0.01, 1, 0.0049998749958334765674, -0.0050001249958331901091},
        {0.01, 10, 0.00049999977272708333352, -0.0005000002272725378786},
        {1, 1, 0.35054769385125934266, -0.57495795977223997079},
        {1, 2, 0.22694960942588026517, -0.26793438713712527291},
        {1, 10, 0.049770852067215540733, -0.05022536044182031987},
        {10, 1, 0.02565559160913826239, -0.97503660846868673171},
        {10, 5, 0.18351755109682211643, -0.77364259603219697205},
        {10, 10, 0.26365725808357734884, -0.53833422125179445079},
        {70, 1, 0.0035842747499890495471, -0.99642866460028963813},
        {70, 2, 0.010675747149309709146, -0.98928543577456873751},
        {70, 10, 0.063707608447084078339, -0.93212152060515724108},
    };
    for (const QuotientRow& r : rows) {
        const coil::Complex g = coil::BesselQuotients(r.x, 10)[static_cast<std::size_t>(r.n - 1)];
        const double size = std::hypot(r.re, r.im);
        EXPECT_NEAR(g.re, r.re, 1e-14 * size) << r.x << ", n = " << r.n;
        EXPECT_NEAR(g.im, r.im, 1e-14 * size) << r.x << ", n = " << r.n;
    }
}

// Harmonic 1 is a uniform transverse field: its loss is the Kelvin form of
// a wire's proximity loss (WireLoss.h, checked against mpmath), γ Q with
// γ = d/(√2 δ), and the net current's is the skin factor, from a thin wire
// to d/δ = 140; the answer is none at direct current and the field shut
// out (T → −1) in a thick wire.
TEST(WireHarmonics, UniformFieldIsTheKelvinForm) {
    for (const double gamma : {0.05, 0.5, 2.0, 10.0, 40.0, 100.0}) {
        const coil::WireHarmonics wire = coil::RoundWireHarmonics(gamma / std::sqrt(2.0), 1);
        const double proximity = gamma * coil::ProximityQuotient(gamma);
        EXPECT_NEAR(wire.lossWeight[0], proximity, 1e-9 * proximity) << gamma;
        EXPECT_NEAR(wire.internalImpedance.re, coil::SkinFactor(gamma), 1e-12 * coil::SkinFactor(gamma)) << gamma;
    }
    const coil::WireHarmonics thin = coil::RoundWireHarmonics(1e-3, 5), thick = coil::RoundWireHarmonics(1e4, 5);
    for (std::size_t n = 0; n < 5; ++n) {
        EXPECT_LT(std::sqrt(coil::Norm(thin.reflection[n])), 1e-6) << n + 1;
        EXPECT_LT(std::sqrt(coil::Norm(thick.reflection[n] + coil::Complex{1, 0})), 1e-3) << n + 1;
    }
}

// Sums a translation's terms from harmonic `from` (c = cos + i sin) into
// harmonic `to`, as (b cos, b sin).
std::pair<double, double> Translate(const std::vector<coil::TranslationTerm>& terms, int from, int to, double cos,
                                    double sin) {
    for (const coil::TranslationTerm& t : terms) {
        if (t.from == from && t.to == to) {
            return {t.re * cos - t.im * sin, -t.im * cos - t.re * sin};
        }
    }
    return {0, 0};
}

// A straight wire's multipole, evaluated around a neighbour and taken
// apart into harmonics by a discrete Fourier sum, gives the translation's
// terms: the binomials and signs, independently of the series.
TEST(RingMultipoles, TranslationsAreTheNeighboursFourierSeries) {
    const double tx = 1.3, ty = 1.9;  // the target, in wire radii from the source
    const coil::Complex t{tx, ty};
    const std::vector<coil::TranslationTerm> terms = coil::TranslationTerms(tx, ty, 6);
    for (const int from : {1, 2, 3}) {
        const double cCos = 0.7, cSin = -0.4;  // the source's harmonic
        // a = Re{(cCos + i cSin) / w^from} at w = t + e^{iθ} (radius 1).
        constexpr int kPoints = 256;
        for (int to = 1; to <= 5; ++to) {
            if (from == 1 && to == 1) {
                continue;
            }
            double bCos = 0, bSin = 0;
            for (int k = 0; k < kPoints; ++k) {
                const double theta = 2 * coil::kPi * k / kPoints;
                coil::Complex w = t + coil::Complex{std::cos(theta), std::sin(theta)};
                coil::Complex power{1, 0};
                for (int j = 0; j < from; ++j) {
                    power = power * w;
                }
                const double a = (coil::Complex{cCos, cSin} / power).re;
                bCos += 2 * a * std::cos(to * theta) / kPoints;
                bSin += 2 * a * std::sin(to * theta) / kPoints;
            }
            const auto [gotCos, gotSin] = Translate(terms, from, to, cCos, cSin);
            EXPECT_NEAR(gotCos, bCos, 1e-6) << from << " -> " << to;
            EXPECT_NEAR(gotSin, bSin, 1e-6) << from << " -> " << to;
        }
    }
}

// Far from the axis the rings' couplings are the straight wires': a net
// current's −ln w gives b_1 = −1/t and b_2 = 1/(2t²), a dipole's 1/w gives
// b_1 = −c/t², within the curvature's ρ|t|/R.
TEST(RingMultipoles, RingsFarFromTheAxisAreStraightWires) {
    const double R = 1e5, rho = 0.5;
    for (const coil::Complex t : {coil::Complex{0, 2.2}, coil::Complex{1.9, 1.1}, coil::Complex{-3, 4}}) {
        const double at = R + t.re * rho, z = t.im * rho;
        const coil::Complex one{1, 0};
        const coil::Complex g1 = coil::Complex{-1, 0} / t, g2 = one / (t * t) * 0.5, f11 = coil::Complex{-1, 0} / (t * t);
        const coil::UniformHarmonic uniform = coil::RingUniformHarmonic(R, at, z, rho);
        const coil::UniformHarmonic gradient = coil::RingGradientHarmonic(R, at, z, rho);
        const coil::DipoleCoupling dipole = coil::RingDipoleCoupling(R, at, z, rho);
        const double tolerance = 1e-3;
        EXPECT_NEAR(uniform.cos, g1.re, tolerance * std::sqrt(coil::Norm(g1)));
        EXPECT_NEAR(uniform.sin, -g1.im, tolerance * std::sqrt(coil::Norm(g1)));
        EXPECT_NEAR(gradient.cos, g2.re, tolerance * std::sqrt(coil::Norm(g2)));
        EXPECT_NEAR(gradient.sin, -g2.im, tolerance * std::sqrt(coil::Norm(g2)));
        const double size = std::sqrt(coil::Norm(f11));
        EXPECT_NEAR(dipole.cc, f11.re, tolerance * size);
        EXPECT_NEAR(dipole.cs, -f11.im, tolerance * size);
        EXPECT_NEAR(dipole.sc, -f11.im, tolerance * size);
        EXPECT_NEAR(dipole.ss, -f11.re, tolerance * size);
    }
}

// The frequency at which copper at 20 °C has the skin depth d/ratio.
double FrequencyFor(double d, double dOverDelta) {
    const double delta = d * 1e-3 / dOverDelta;
    return coil::CopperResistivity(20) / (coil::kPi * coil::kMu0 * delta * delta);
}

double Ratio(const coil::CoilAcResistance& coil, double d, double dOverDelta) {
    const coil::AcResistanceValue value = coil.At(FrequencyFor(d, dOverDelta));
    return value.acResistance / value.dcResistance;
}

struct SkinRow {
    const char* source;
    double dOverDelta, ratio, tolerance;
};

// One turn of 1 mm wire on a radius of 1 m is a straight wire: its R_ac/R_dc
// is the isolated wire's Re{(kρ/2) J0(kρ)/J1(kρ)} (mpmath) to 10⁻⁴, and
// Butterworth's H in F. E. Terman, Radio Engineers' Handbook (1943),
// table 18, at x = d/(√2 δ) = 1, 3, 10 and 50, to its last digit.
TEST(CoilAcResistance, OneLargeTurnIsTheIsolatedWire) {
    const coil::TurnLayout layout = coil::LayOutTurns(1, 2000, coil::WoundWire{1.0, 0}, 1, coil::WindingStyle::Layered);
    const coil::CoilAcResistance ring(layout, 1.0, 20);
    const SkinRow rows[] = {
        {"mpmath", 0.5, 1.0000813749105237806, 1e-4}, {"mpmath", 1, 1.0013007285557945953, 1e-4},
        {"mpmath", 2, 1.0204923888556225039, 1e-4},   {"mpmath", 5, 1.5050394287809392114, 1e-4},
        {"mpmath", 10, 2.7681076007342900832, 1e-4},  {"mpmath", 20, 5.2593018575107975116, 1e-4},
        {"mpmath", 50, 12.753745780730238886, 1e-4},  {"mpmath", 100, 25.251874490567317853, 1e-4},
        {"Terman x = 1", std::sqrt(2.0), 1.005, 5e-4}, {"Terman x = 3", 3 * std::sqrt(2.0), 1.318, 5e-4},
        {"Terman x = 10", 10 * std::sqrt(2.0), 3.799, 5e-4}, {"Terman x = 50", 50 * std::sqrt(2.0), 17.93, 5e-3},
    };
    for (const SkinRow& r : rows) {
        EXPECT_NEAR(Ratio(ring, 1.0, r.dOverDelta), r.ratio, r.tolerance * r.ratio) << r.source << ", d/δ " << r.dOverDelta;
    }
}

struct WindingRow {
    const char* name;
    double N, D0, d, p, a;
    coil::WindingStyle style;
};

const WindingRow kWindings[] = {
    {"one layer, pitch 1.05 d", 30, 20, 1, 1.05, 31.5, coil::WindingStyle::Layered},
    {"spread, pitch 2.5 d", 16, 30, 1, 1, 40, coil::WindingStyle::Layered},
    {"6 layers", 90, 12, 0.8, 0.88, 13.2, coil::WindingStyle::Layered},
    {"orthocyclic, partial layer", 75, 20, 1, 1.05, 10.5, coil::WindingStyle::Orthocyclic},
};

// The eddy loss counted in the copper equals the power the turns take from
// the source (−ω Im of the eddy currents' flux through the turns), from
// thin wire to d/δ = 50: the couplings are reciprocal and the solve
// settled. The straight-wire couplings are reciprocal up to the
// curvature, hence 10⁻³.
TEST(CoilAcResistance, CopperLossIsThePowerTheTurnsTake) {
    for (const WindingRow& w : kWindings) {
        const coil::TurnLayout layout = coil::LayOutTurns(w.N, w.D0, coil::WoundWire{w.d, w.p}, w.a, w.style);
        const coil::CoilAcResistance coil(layout, w.d, 20);
        for (const double dOverDelta : {0.3, 3.0, 20.0, 50.0}) {
            const coil::AcResistanceValue value = coil.At(FrequencyFor(w.d, dOverDelta));
            EXPECT_NEAR(value.proximityFromVoltage, value.proximityResistance, 1e-3 * value.acResistance)
                << w.name << ", d/δ " << dOverDelta;
            EXPECT_GT(value.proximityResistance, 0) << w.name;
            EXPECT_LE(value.inductanceChange, 0) << w.name << ": the eddy currents push the flux out";
        }
    }
}

// The default harmonics against half as many again, where they matter most
// (close turns, the field shut out): within 0.2 %.
TEST(CoilAcResistance, TheHarmonicsTakenAreEnough) {
    for (const WindingRow& w : kWindings) {
        const coil::TurnLayout layout = coil::LayOutTurns(w.N, w.D0, coil::WoundWire{w.d, w.p}, w.a, w.style);
        const coil::CoilAcResistance taken(layout, w.d, 20), more(layout, w.d, 20, coil::kEddyHarmonics * 3 / 2);
        for (const double dOverDelta : {3.0, 50.0}) {
            const double reference = Ratio(more, w.d, dOverDelta);
            EXPECT_NEAR(Ratio(taken, w.d, dOverDelta), reference, 2e-3 * reference) << w.name << ", d/δ " << dOverDelta;
        }
    }
}

// A sweep, which reuses the solutions of its other frequencies, gives what
// each frequency solved alone gives, R_ac to 10⁻⁶ and L's change to 10⁻⁵
// of itself (the lone solve leaves out the harmonics a thin wire does not
// take up), in any order of frequencies.
TEST(CoilAcResistance, ASweepGivesWhatEachFrequencyGives) {
    const WindingRow& w = kWindings[3];
    const coil::TurnLayout layout = coil::LayOutTurns(w.N, w.D0, coil::WoundWire{w.d, w.p}, w.a, w.style);
    const coil::CoilAcResistance coil(layout, w.d, 20);
    const std::vector<double> frequencies{20, 1e3, 3e3, 1e4, 3e4, 1e5, 4e5, 2e6, 1e4, 50};
    const std::vector<coil::AcResistanceValue> sweep = coil.AtEach(frequencies);
    ASSERT_EQ(sweep.size(), frequencies.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const coil::AcResistanceValue alone = coil.At(frequencies[i]);
        EXPECT_EQ(sweep[i].frequency, frequencies[i]);
        EXPECT_NEAR(sweep[i].acResistance, alone.acResistance, 1e-6 * alone.acResistance) << frequencies[i];
        EXPECT_NEAR(sweep[i].inductanceChange, alone.inductanceChange, 1e-5 * std::fabs(alone.inductanceChange))
            << frequencies[i];
    }
}

// The solve's digits, as every processor must give them (to 10⁻⁹): the
// same couplings summed in the same order.
TEST(CoilAcResistance, SameDigitsOnEveryProcessor) {
    struct Row {
        std::size_t winding;
        double dOverDelta, ratio, inductanceChange;
    };
    const Row rows[] = {
        {0, 3, 1.9992403007431647, -0.00014201648842997199},
        {3, 20, 228.37972702441519, -0.031808880473946533},
    };
    for (const Row& r : rows) {
        const WindingRow& w = kWindings[r.winding];
        const coil::TurnLayout layout = coil::LayOutTurns(w.N, w.D0, coil::WoundWire{w.d, w.p}, w.a, w.style);
        const coil::AcResistanceValue value = coil::CoilAcResistance(layout, w.d, 20).At(FrequencyFor(w.d, r.dOverDelta));
        EXPECT_NEAR(value.acResistance / value.dcResistance, r.ratio, 1e-9 * r.ratio) << w.name;
        EXPECT_NEAR(value.inductanceChange, r.inductanceChange, 1e-9 * std::fabs(r.inductanceChange)) << w.name;
    }
}

struct MedhurstRow {
    double lengthOverDiameter, pitchOverD, measured;
};

// Ψ of 40 turns of 1 mm bare wire spread over l = 40 × pitch, D = l/(l/D)
// to the wires' centres: R_ac over the straight wire's R at d/δ.
double MedhurstPsi(double lengthOverDiameter, double pitchOverD, double dOverDelta) {
    const double length = 40 * pitchOverD, D = length / lengthOverDiameter;
    const coil::TurnLayout layout = coil::LayOutTurns(40, D - 1, coil::WoundWire{1, 0}, length, coil::WindingStyle::Layered);
    return Ratio(coil::CoilAcResistance(layout, 1, 20), 1, dOverDelta) / coil::SkinFactor(dOverDelta / std::sqrt(2.0));
}

// Medhurst's measured table of single-layer solenoids at fully developed
// skin effect, Ψ = R_coil / R of the same wire straight (R. G. Medhurst,
// "H.F. resistance and self-capacitance of single-layer solenoids",
// Wireless Engineer 24, 1947; two public transcriptions, the hamwaves
// "Qoil" one by l/D and pitch and Minard & Wind's by d/s, checked against
// each other: the cells here agree in both). D to the wires' centres,
// l = N × pitch. 40 turns of 1 mm wire at d/δ = 30: within 8 % in 36 of
// his 42 cells from l/D 0.4 to 4 and pitch 1.11 to 3.33 d. The other six,
// the short close-wound coils, lie 9–45 % above his values; there the
// finite elements agree with the model (AgreesWithFiniteElements), and Ψ
// still grows with d/δ (the gap between turns, 0.11 d, is only a few δ
// wide): his values are the model's at d/δ ≈ 10. The README shows them.
TEST(CoilAcResistance, MedhurstsMeasuredSolenoids) {
    const MedhurstRow rows[] = {
        {0.4, 1.667, 1.83}, {0.4, 2.0, 1.54}, {0.4, 2.5, 1.33}, {0.4, 3.333, 1.21},
        {0.6, 1.25, 3.10}, {0.6, 1.429, 2.38}, {0.6, 1.667, 1.89}, {0.6, 2.0, 1.60}, {0.6, 2.5, 1.38},
        {0.6, 3.333, 1.22},
        {0.8, 1.25, 3.20}, {0.8, 1.429, 2.44}, {0.8, 1.667, 1.92}, {0.8, 2.0, 1.64}, {0.8, 2.5, 1.42},
        {0.8, 3.333, 1.23},
        {1, 1.25, 3.17}, {1, 1.429, 2.47}, {1, 1.667, 1.94}, {1, 2.0, 1.67}, {1, 2.5, 1.45}, {1, 3.333, 1.24},
        {2, 1.111, 3.36}, {2, 1.25, 2.74}, {2, 1.429, 2.32}, {2, 1.667, 1.98}, {2, 2.0, 1.74}, {2, 2.5, 1.50},
        {2, 3.333, 1.28},
        {4, 1.111, 3.05}, {4, 1.25, 2.60}, {4, 1.429, 2.27}, {4, 1.667, 2.01}, {4, 2.0, 1.78}, {4, 2.5, 1.54},
        {4, 3.333, 1.32},
    };
    for (const MedhurstRow& r : rows) {
        const double psi = MedhurstPsi(r.lengthOverDiameter, r.pitchOverD, 30);
        EXPECT_NEAR(psi, r.measured, 0.08 * r.measured) << "l/D " << r.lengthOverDiameter << ", pitch " << r.pitchOverD;
    }
}

struct FemRow {
    const char* coil;
    double N, D0, d, p, a;
    coil::WindingStyle style;
    double dOverDelta, ratio, inductanceRatio, tolerance;
};

struct FemPsiRow {
    double lengthOverDiameter, pitchOverD, dOverDelta, psi;
};

// Against finite elements: tests/fem/eddy_reference_fem.py (its
// eddy_reference.json) and tests/fem/medhurst_fem.py, gmsh and GetDP,
// axisymmetric, every turn a solid copper ring carrying the same current,
// the field and the eddy currents solved together, second-order elements
// refined until R_ac moves by less than 0.5 %: R_ac/R_dc against the
// solution's own R at 1 Hz, within 2 % (3 % on the 10 mm former, whose
// wire's own curvature, ρ/R = 0.09, the straight-wire harmonics leave
// out), and L(f)/L(0) within 0.5 %; Ψ against its own isolated ring.
TEST(CoilAcResistance, AgreesWithFiniteElements) {
    const FemRow rows[] = {
        {"one layer close, l/D 1", 20, 20, 1, 1.1, 22, coil::WindingStyle::Layered, 0.5, 1.0011, 0.999979, 0.02},
        {"one layer close, l/D 1", 20, 20, 1, 1.1, 22, coil::WindingStyle::Layered, 1, 1.01742, 0.999676, 0.02},
        {"one layer close, l/D 1", 20, 20, 1, 1.1, 22, coil::WindingStyle::Layered, 2, 1.24339, 0.995617, 0.02},
        {"one layer close, l/D 1", 20, 20, 1, 1.1, 22, coil::WindingStyle::Layered, 3, 1.84818, 0.986215, 0.02},
        {"one layer close, l/D 1", 20, 20, 1, 1.1, 22, coil::WindingStyle::Layered, 5, 3.51969, 0.969547, 0.02},
        {"one layer close, l/D 1", 20, 20, 1, 1.1, 22, coil::WindingStyle::Layered, 10, 8.05858, 0.95321, 0.02},
        {"one layer close, l/D 1", 20, 20, 1, 1.1, 22, coil::WindingStyle::Layered, 20, 18.0716, 0.943965, 0.02},
        {"one layer close, l/D 1", 20, 20, 1, 1.1, 22, coil::WindingStyle::Layered, 50, 49.8793, 0.937882, 0.02},
        {"one layer close, short", 10, 30, 1, 1.05, 10.5, coil::WindingStyle::Layered, 0.5, 1.00082, 0.999987, 0.02},
        {"one layer close, short", 10, 30, 1, 1.05, 10.5, coil::WindingStyle::Layered, 1, 1.01311, 0.999796, 0.02},
        {"one layer close, short", 10, 30, 1, 1.05, 10.5, coil::WindingStyle::Layered, 2, 1.19165, 0.997112, 0.02},
        {"one layer close, short", 10, 30, 1, 1.05, 10.5, coil::WindingStyle::Layered, 3, 1.73927, 0.989747, 0.02},
        {"one layer close, short", 10, 30, 1, 1.05, 10.5, coil::WindingStyle::Layered, 5, 3.44415, 0.973118, 0.02},
        {"one layer close, short", 10, 30, 1, 1.05, 10.5, coil::WindingStyle::Layered, 10, 8.11455, 0.955778, 0.02},
        {"one layer close, short", 10, 30, 1, 1.05, 10.5, coil::WindingStyle::Layered, 20, 18.8058, 0.94571, 0.02},
        {"one layer close, short", 10, 30, 1, 1.05, 10.5, coil::WindingStyle::Layered, 50, 54.2711, 0.938786, 0.02},
        {"one layer close 1.25, long", 30, 10, 1, 1, 37.5, coil::WindingStyle::Layered, 0.5, 1.00119, 0.999957, 0.03},
        {"one layer close 1.25, long", 30, 10, 1, 1, 37.5, coil::WindingStyle::Layered, 1, 1.0188, 0.999327, 0.03},
        {"one layer close 1.25, long", 30, 10, 1, 1, 37.5, coil::WindingStyle::Layered, 2, 1.25756, 0.990944, 0.03},
        {"one layer close 1.25, long", 30, 10, 1, 1, 37.5, coil::WindingStyle::Layered, 3, 1.83469, 0.972445, 0.03},
        {"one layer close 1.25, long", 30, 10, 1, 1, 37.5, coil::WindingStyle::Layered, 5, 3.10685, 0.946118, 0.03},
        {"one layer close 1.25, long", 30, 10, 1, 1, 37.5, coil::WindingStyle::Layered, 10, 6.21301, 0.924902, 0.03},
        {"one layer close 1.25, long", 30, 10, 1, 1, 37.5, coil::WindingStyle::Layered, 20, 12.4454, 0.91419, 0.03},
        {"one layer close 1.25, long", 30, 10, 1, 1, 37.5, coil::WindingStyle::Layered, 50, 31.1884, 0.90773, 0.03},
        {"one layer spaced 2.5, long", 40, 24, 1, 1, 100, coil::WindingStyle::Layered, 0.5, 1.00038, 0.999992, 0.02},
        {"one layer spaced 2.5, long", 40, 24, 1, 1, 100, coil::WindingStyle::Layered, 1, 1.00605, 0.999868, 0.02},
        {"one layer spaced 2.5, long", 40, 24, 1, 1, 100, coil::WindingStyle::Layered, 2, 1.08809, 0.998107, 0.02},
        {"one layer spaced 2.5, long", 40, 24, 1, 1, 100, coil::WindingStyle::Layered, 3, 1.33066, 0.993338, 0.02},
        {"one layer spaced 2.5, long", 40, 24, 1, 1, 100, coil::WindingStyle::Layered, 5, 2.05207, 0.983609, 0.02},
        {"one layer spaced 2.5, long", 40, 24, 1, 1, 100, coil::WindingStyle::Layered, 10, 3.94212, 0.973415, 0.02},
        {"one layer spaced 2.5, long", 40, 24, 1, 1, 100, coil::WindingStyle::Layered, 20, 7.70185, 0.968148, 0.02},
        {"one layer spaced 2.5, long", 40, 24, 1, 1, 100, coil::WindingStyle::Layered, 50, 18.9949, 0.964969, 0.02},
        {"one layer spaced 2, short", 12, 60, 1, 1, 24, coil::WindingStyle::Layered, 0.5, 1.00029, 0.999996, 0.02},
        {"one layer spaced 2, short", 12, 60, 1, 1, 24, coil::WindingStyle::Layered, 1, 1.00464, 0.999943, 0.02},
        {"one layer spaced 2, short", 12, 60, 1, 1, 24, coil::WindingStyle::Layered, 2, 1.06891, 0.999173, 0.02},
        {"one layer spaced 2, short", 12, 60, 1, 1, 24, coil::WindingStyle::Layered, 3, 1.27305, 0.996938, 0.02},
        {"one layer spaced 2, short", 12, 60, 1, 1, 24, coil::WindingStyle::Layered, 5, 1.9624, 0.991562, 0.02},
        {"one layer spaced 2, short", 12, 60, 1, 1, 24, coil::WindingStyle::Layered, 10, 3.82725, 0.985244, 0.02},
        {"one layer spaced 2, short", 12, 60, 1, 1, 24, coil::WindingStyle::Layered, 20, 7.5386, 0.981939, 0.02},
        {"one layer spaced 2, short", 12, 60, 1, 1, 24, coil::WindingStyle::Layered, 50, 18.6948, 0.979937, 0.02},
        {"two layers", 20, 20, 1, 1.1, 11, coil::WindingStyle::Layered, 0.5, 1.00384, 0.999945, 0.02},
        {"two layers", 20, 20, 1, 1.1, 11, coil::WindingStyle::Layered, 1, 1.06079, 0.99913, 0.02},
        {"two layers", 20, 20, 1, 1.1, 11, coil::WindingStyle::Layered, 2, 1.82775, 0.988356, 0.02},
        {"two layers", 20, 20, 1, 1.1, 11, coil::WindingStyle::Layered, 3, 3.64483, 0.964782, 0.02},
        {"two layers", 20, 20, 1, 1.1, 11, coil::WindingStyle::Layered, 5, 7.17805, 0.932654, 0.02},
        {"two layers", 20, 20, 1, 1.1, 11, coil::WindingStyle::Layered, 10, 15.5131, 0.910747, 0.02},
        {"two layers", 20, 20, 1, 1.1, 11, coil::WindingStyle::Layered, 20, 33.3401, 0.899161, 0.02},
        {"orthocyclic, 4 layers", 38, 20, 1, 1.1, 11, coil::WindingStyle::Orthocyclic, 0.5, 1.01272, 0.999897, 0.02},
        {"orthocyclic, 4 layers", 38, 20, 1, 1.1, 11, coil::WindingStyle::Orthocyclic, 1, 1.20105, 0.998366, 0.02},
        {"orthocyclic, 4 layers", 38, 20, 1, 1.1, 11, coil::WindingStyle::Orthocyclic, 2, 3.69309, 0.978393, 0.02},
        {"orthocyclic, 4 layers", 38, 20, 1, 1.1, 11, coil::WindingStyle::Orthocyclic, 3, 9.23169, 0.936596, 0.02},
        {"orthocyclic, 4 layers", 38, 20, 1, 1.1, 11, coil::WindingStyle::Orthocyclic, 5, 18.4211, 0.885738, 0.02},
        {"orthocyclic, 4 layers", 38, 20, 1, 1.1, 11, coil::WindingStyle::Orthocyclic, 10, 38.3678, 0.856358, 0.02},
        {"orthocyclic, 4 layers", 38, 20, 1, 1.1, 11, coil::WindingStyle::Orthocyclic, 20, 80.7375, 0.841468, 0.02},
        {"Brooks-like, 10 layers", 100, 11, 0.5, 0.55, 5.5, coil::WindingStyle::Layered, 0.5, 1.04124, 0.999867, 0.02},
        {"Brooks-like, 10 layers", 100, 11, 0.5, 0.55, 5.5, coil::WindingStyle::Layered, 1, 1.65209, 0.997895, 0.02},
        {"Brooks-like, 10 layers", 100, 11, 0.5, 0.55, 5.5, coil::WindingStyle::Layered, 2, 9.82237, 0.971943, 0.02},
        {"Brooks-like, 10 layers", 100, 11, 0.5, 0.55, 5.5, coil::WindingStyle::Layered, 3, 28.6487, 0.915976, 0.02},
        {"Brooks-like, 10 layers", 100, 11, 0.5, 0.55, 5.5, coil::WindingStyle::Layered, 5, 61.747, 0.843914, 0.02},
        {"Brooks-like, 10 layers", 100, 11, 0.5, 0.55, 5.5, coil::WindingStyle::Layered, 10, 138.154, 0.799918, 0.02},
        {"Brooks-like, 10 layers", 100, 11, 0.5, 0.55, 5.5, coil::WindingStyle::Layered, 20, 306.071, 0.776197, 0.02},
        {"deep, 12 layers", 72, 10, 1, 1.1, 6.6, coil::WindingStyle::Layered, 0.5, 1.02985, 0.999858, 0.02},
        {"deep, 12 layers", 72, 10, 1, 1.1, 6.6, coil::WindingStyle::Layered, 1, 1.47295, 0.997747, 0.02},
        {"deep, 12 layers", 72, 10, 1, 1.1, 6.6, coil::WindingStyle::Layered, 2, 7.57156, 0.969414, 0.02},
        {"deep, 12 layers", 72, 10, 1, 1.1, 6.6, coil::WindingStyle::Layered, 3, 23.1879, 0.903316, 0.02},
        {"deep, 12 layers", 72, 10, 1, 1.1, 6.6, coil::WindingStyle::Layered, 5, 57.0134, 0.799987, 0.02},
        {"deep, 12 layers", 72, 10, 1, 1.1, 6.6, coil::WindingStyle::Layered, 10, 141.653, 0.724387, 0.02},
        {"deep, 12 layers", 72, 10, 1, 1.1, 6.6, coil::WindingStyle::Layered, 20, 334.328, 0.680872, 0.02},
        {"orthocyclic, 12 layers", 66, 20, 1, 1.1, 6.6, coil::WindingStyle::Orthocyclic, 0.5, 1.02778, 0.999882, 0.02},
        {"orthocyclic, 12 layers", 66, 20, 1, 1.1, 6.6, coil::WindingStyle::Orthocyclic, 1, 1.43944, 0.998143, 0.02},
        {"orthocyclic, 12 layers", 66, 20, 1, 1.1, 6.6, coil::WindingStyle::Orthocyclic, 2, 6.99078, 0.975221, 0.02},
        {"orthocyclic, 12 layers", 66, 20, 1, 1.1, 6.6, coil::WindingStyle::Orthocyclic, 3, 20.3341, 0.924871, 0.02},
        {"orthocyclic, 12 layers", 66, 20, 1, 1.1, 6.6, coil::WindingStyle::Orthocyclic, 5, 46.7185, 0.853814, 0.02},
        {"orthocyclic, 12 layers", 66, 20, 1, 1.1, 6.6, coil::WindingStyle::Orthocyclic, 10, 108.16, 0.806062, 0.02},
        {"orthocyclic, 12 layers", 66, 20, 1, 1.1, 6.6, coil::WindingStyle::Orthocyclic, 20, 242.886, 0.780382, 0.02},
    };
    for (const FemRow& r : rows) {
        const coil::TurnLayout layout = coil::LayOutTurns(r.N, r.D0, coil::WoundWire{r.d, r.p}, r.a, r.style);
        const coil::AcResistanceValue value = coil::CoilAcResistance(layout, r.d, 20).At(FrequencyFor(r.d, r.dOverDelta));
        EXPECT_NEAR(value.acResistance / value.dcResistance, r.ratio, r.tolerance * r.ratio)
            << r.coil << ", d/δ " << r.dOverDelta;
        const double L = coil::TurnByTurnInductance(layout).L;
        EXPECT_NEAR((L + value.inductanceChange) / L, r.inductanceRatio, 5e-3) << r.coil << ", d/δ " << r.dOverDelta;
    }
    // Five of Medhurst's solenoids, 40 turns: three close-wound short ones,
    // where his measurement lies lower, and two where it agrees.
    const FemPsiRow cells[] = {
        {0.4, 1.111, 30, 5.7669},
        {1.0, 1.111, 30, 4.5346},
        {0.4, 1.25, 30, 3.4825},
        {2.0, 1.25, 30, 2.6689},
        {1.0, 2.0, 30, 1.5979},
    };
    for (const FemPsiRow& r : cells) {
        EXPECT_NEAR(MedhurstPsi(r.lengthOverDiameter, r.pitchOverD, r.dOverDelta), r.psi, 0.02 * r.psi)
            << "l/D " << r.lengthOverDiameter << ", pitch " << r.pitchOverD;
    }
}

// Beyond the turns the solve takes, or the memory its couplings may take,
// every frequency is refused with the reason; R_dc stands.
TEST(CoilAcResistance, RefusesWindingsBeyondTheSolve) {
    struct Row {
        const char* name;
        double N, a;
        std::string says;
    };
    const Row rows[] = {
        {"one turn too many", static_cast<double>(coil::kMaxEddyTurns) + 1, 10,
         std::to_string(coil::kMaxEddyTurns) + " turns"},
        {"couplings too large: 20000 turns in 250 layers", 20000, 80 * 0.12,
         "couplings take at most 256 MB; this winding's 20000 turns in 250 layers take"},
    };
    const coil::WoundWire wire{0.1, 0.12};
    for (const Row& r : rows) {
        const coil::TurnLayout layout = coil::LayOutTurns(r.N, 20, wire, r.a, coil::WindingStyle::Layered);
        const coil::CoilAcResistance coil(layout, 0.1, 20);
        EXPECT_GT(coil.DcResistance(), 0) << r.name;
        try {
            coil.At(1000);
            ADD_FAILURE() << r.name << ": refused";
        } catch (const coil::Error& error) {
            EXPECT_NE(std::string(error.what()).find(r.says), std::string::npos) << r.name << ": " << error.what();
        }
    }
}

// A winding whose Fourier spectra would not fit beside its dipoles is
// solved by the direct sums, which need the dipoles alone: 4998 turns in
// 294 layers of 17.
TEST(CoilAcResistance, TakesTheDirectSumsWhereTheSpectraWouldNotFit) {
    const coil::WoundWire wire{0.1, 0.12};
    const coil::TurnLayout layout = coil::LayOutTurns(4998, 20, wire, 17 * 0.12 + 0.01, coil::WindingStyle::Layered);
    ASSERT_EQ(layout.layers.size(), 294u);
    EXPECT_EQ(coil::CoilAcResistance(layout, 0.1, 20).Refusal(), "");
    EXPECT_NE(coil::CoilAcResistance(layout, 0.1, 20, coil::kEddyHarmonics, nullptr, coil::DipoleProducts::Fourier)
                  .Refusal()
                  .find("MB"),
              std::string::npos);
}

// The dipoles' couplings applied by Fourier products give what the direct
// sums give: the products to 10⁻¹² and the solve to its own tolerance,
// from thin wire to thick, one layer to many, both styles (R_ac, the
// inductance's change, the loss from the voltage, and the bounds).
TEST(CoilAcResistance, FourierProductsAgreeWithDirectSums) {
    struct Row {
        const char* name;
        double N, D0, a;
        coil::WindingStyle style;
        double f;  // Hz; d/δ = 1 mm × √f / 66.1 mm
    };
    const Row rows[] = {
        {"10 turns, one layer, d/δ 0.3", 10, 20, 12, coil::WindingStyle::Layered, 400},
        {"100 turns, three layers, d/δ 3", 100, 20, 40, coil::WindingStyle::Layered, 40e3},
        {"300 turns orthocyclic, d/δ 10", 300, 30, 33, coil::WindingStyle::Orthocyclic, 440e3},
        {"1000 turns orthocyclic, 35 layers, d/δ 50", 1000, 50, 32.5, coil::WindingStyle::Orthocyclic, 11e6},
        {"5000 turns, one layer, d/δ 5", 5000, 40, 5470, coil::WindingStyle::Layered, 110e3},
    };
    const coil::WoundWire wire{1.0, 1.094};
    for (const Row& r : rows) {
        const coil::TurnLayout layout = coil::LayOutTurns(r.N, r.D0, wire, r.a, r.style);
        const coil::CoilAcResistance direct(layout, 1.0, 20, coil::kEddyHarmonics, nullptr, coil::DipoleProducts::Direct);
        const coil::CoilAcResistance fourier(layout, 1.0, 20, coil::kEddyHarmonics, nullptr,
                                             coil::DipoleProducts::Fourier);
        // The products themselves, K c and Kᵀ c, of one field, against the
        // largest value.
        std::vector<coil::Complex> c(static_cast<std::size_t>(2 * coil::kEddyHarmonics * layout.turns));
        for (std::size_t i = 0; i < c.size(); ++i) {
            c[i] = {std::sin(0.7 * static_cast<double>(i)), std::cos(1.3 * static_cast<double>(i))};
        }
        for (const bool transposed : {false, true}) {
            const std::vector<coil::Complex> want = direct.Coupled(c, transposed), got = fourier.Coupled(c, transposed);
            double largest = 0, off = 0;
            for (std::size_t i = 0; i < c.size(); ++i) {
                largest = std::max(largest, std::hypot(want[i].re, want[i].im));
                off = std::max(off, std::hypot(got[i].re - want[i].re, got[i].im - want[i].im));
            }
            EXPECT_LT(off, 1e-12 * largest) << r.name << (transposed ? ", Kᵀ c" : ", K c");
        }
        const coil::AcResistanceValue want = direct.At(r.f), got = fourier.At(r.f);
        EXPECT_NEAR(got.acResistance, want.acResistance, 1e-9 * want.acResistance) << r.name;
        EXPECT_NEAR(got.inductanceChange, want.inductanceChange, 1e-9 * std::fabs(want.inductanceChange)) << r.name;
        EXPECT_NEAR(got.proximityFromVoltage, want.proximityFromVoltage, 1e-9 * want.proximityResistance) << r.name;
        for (const double share : {0.5, 0.95, 1.05, 2.0}) {
            const double cap = share * want.acResistance;
            EXPECT_EQ(fourier.ResistanceAbove(r.f, cap), direct.ResistanceAbove(r.f, cap)) << r.name << ", cap × " << share;
        }
    }
}

// Past the turns the direct sums can take in time: 20,000 turns in one
// layer, its R_ac and L's change where the direct solve's 2,500 and 5,000
// turns put them (a long coil adds the same with every turn; its ends,
// the same at each length, leave 2 × 10⁻⁵ of it).
TEST(CoilAcResistance, SolvesTwentyThousandTurnsWhereTheDirectSolveLeadsTo) {
    const coil::WoundWire wire{1.0, 1.094};
    const auto solve = [&](double N, coil::DipoleProducts products) {
        const coil::TurnLayout layout = coil::LayOutTurns(N, 40, wire, N * 1.094, coil::WindingStyle::Layered);
        return coil::CoilAcResistance(layout, 1.0, 20, coil::kEddyHarmonics, nullptr, products).At(1e5);
    };
    const coil::DipoleProducts direct = coil::DipoleProducts::Direct;
    const coil::AcResistanceValue quarter = solve(2500, direct), half = solve(5000, direct);
    const coil::AcResistanceValue whole = solve(20000, coil::DipoleProducts::Cheaper);
    const auto extrapolated = [](double q, double h) { return h + 15000 * (h - q) / 2500; };
    const double R = extrapolated(quarter.acResistance, half.acResistance);
    const double dL = extrapolated(quarter.inductanceChange, half.inductanceChange);
    EXPECT_NEAR(whole.acResistance, R, 1e-4 * R);
    EXPECT_NEAR(whole.inductanceChange, dL, 1e-4 * std::fabs(dL));
    EXPECT_GT(whole.acResistance, 3.9 * half.acResistance) << "the proximity loss of a long coil";
}

}  // namespace
