// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The resistance and inductance of a wound coil at a frequency, with the
// eddy currents of every turn solved together with the field they make.
//
// Method. Every turn carries the same current Î (the turns are in series).
// In each wire the current is the net current's skin-effect distribution
// plus eddy currents, written as cylindrical harmonics about the wire's
// axis, each with the exact Bessel answer of a round wire to the field
// that drives it (WireHarmonics.h). That field is the other turns' net
// currents and their eddy currents' own harmonics (RingMultipoles.h): net
// currents and dipoles between every pair of turns as coaxial rings,
// higher harmonics between turns within a few wire diameters as straight
// wires. The eddy currents of all turns are then the solution of
//   c = T (b⁰ + K c),
// T each wire's answer, K the couplings, b⁰ the field of the net currents,
// solved by GMRES (Y. Saad and M. H. Schultz, SIAM J. Sci. Stat. Comput. 7,
// 1986) to a residual of 10⁻⁹. Along a pair of layers the dipoles'
// couplings depend only on how many turns apart two turns lie, a Toeplitz
// block: applied by direct sums, or by Fourier products (Fourier.h) where
// those take less than half the work. The loss is the net currents' skin loss
// plus each harmonic's loss in the field that drives it; the inductance
// is the turn-by-turn one at direct current, changed by the skin effect's
// internal inductance and by the flux the eddy currents send through the
// turns. This is the multipole method for round conductors (for instance
// the successive reactions of S. Butterworth, "On the alternating current
// resistance of solenoidal coils", Proc. Royal Society A 107, 1925, taken
// to all orders and solved at once).
//
// Assumptions: each turn a closed ring of round copper (no helix, no
// leads), the layout of TurnLayout.h; the wire thin beside the turn's
// radius (its own curvature is in the rings' couplings and in a turn's own
// field, RingMultipoles.h, not in the higher harmonics); the enamel and
// former without loss; the current the same in every turn, so the model
// stops holding as the self-resonance nears (the capacitive currents of
// SelfCapacitance.h are not in it).
//
// Measured error of R_ac/R_dc (tests/coil/winding/EddyCurrentTest.cpp
// holds every reference as data; the README has the finite elements'
// table coil by coil):
//   reference                                        d/δ        model − ref
//   isolated wire, exact (mpmath): one turn, R = 1 m  0.5 – 100  < 10⁻⁵
//   Terman, Radio Engineers' Handbook, table 18       1.4 – 71   within its digits
//   finite elements, one layer, R/ρ ≥ 20              0.5 – 50   −0.2 % … +1.2 %
//   finite elements, one layer, R/ρ = 11              0.5 – 50   0 … +2.6 %
//   finite elements, 2 to 12 layers, both styles      0.5 – 20   −0.4 % … +0.5 %
//   finite elements, Medhurst's solenoids, 40 turns   30         +0.1 % … +1.1 %
//   Medhurst's measurements, 36 of his 42 cells       30         within 8 %
// and L(f)/L(0) within 0.2 % of the finite elements'. Discretisation: ten
// harmonics against fifteen move R_ac by less than 0.2 % up to d/δ = 50
// with the turns 1.05 d apart; the straight-wire radius of 8ρ against 12ρ
// by less than 0.3 %.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "coil/winding/Fourier.h"
#include "coil/winding/RingMultipoles.h"
#include "coil/winding/TurnLayout.h"
#include "coil/winding/WireHarmonics.h"

namespace coil {

// Harmonics per turn the solve takes by default.
inline constexpr int kEddyHarmonics = 10;

// The solve's turns at most, and the memory its couplings may take: they
// grow as the turns times the layers (20,000 turns in 80 layers take about
// 100 MB with Fourier products' spectra beside them 130 MB more, and a
// second or two a frequency); GMRES's basis takes 128 MB at most, and a
// sweep's kept solutions 128 MB more.
inline constexpr std::int64_t kMaxEddyTurns = 20000;
inline constexpr double kMostCouplingBytes = 256e6;

// How the dipoles' couplings, between every pair of turns, are applied:
// by direct sums, by Fourier products (each pair of layers a Toeplitz
// block), or by whichever takes less than half the other's work (Fourier
// products for many turns a layer or many layers). The two agree within
// 10⁻¹³.
enum class DipoleProducts { Cheaper, Direct, Fourier };

struct AcResistanceValue {
    double frequency = 0;  // Hz
    double dcResistance = 0;  // Ω, the copper of the turns at the temperature
    double skinResistance = 0;       // Ω, the net currents' loss
    double proximityResistance = 0;  // Ω, the eddy currents' loss
    double acResistance = 0;         // Ω, the two summed
    double dOverDelta = 0;           // d/δ at this frequency
    double inductanceChange = 0;     // mH, L at f less L at direct current
    // The eddy currents' loss again, from the turns' voltage instead of the
    // loss in the copper: the two agree where the solve is right.
    double proximityFromVoltage = 0;  // Ω
    int iterations = 0;               // of the solve
};

// The higher harmonics' terms between two turns close by (TranslationTerms),
// sorted by the higher harmonic they join, split into the couplings between
// eddy currents and the net current's drive; the couplings up to harmonic n
// are the first ends[n].
struct EddyNearTerms {
    std::vector<TranslationTerm> couplings, drive;
    std::vector<std::size_t> ends;
};
// Kept where no later list moves them: the solves hold on to the lists they
// point into, even after a cache forgets them.
using EddyNearStore = std::deque<EddyNearTerms>;

// The couplings of rings met before, kept for the next windings: those on
// one former with one wire share their layers' radii and the turns'
// distances, and so most couplings. Each is the value computed at its first
// use, so a winding's solve is the same with the cache as without. It
// forgets all when it holds more than mostCouplings, or when the wire or
// the harmonics change.
class EddyCouplingCache {
public:
    explicit EddyCouplingCache(std::size_t mostCouplings = std::size_t{1} << 18) : mostCouplings_(mostCouplings) {}

private:
    friend class CoilAcResistance;
    // Between a layer of radius `from` and one of radius `to`, its turns
    // shifted by `shift` pitches, `pitch` mm apart.
    struct Key {
        double from, to, shift, pitch;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // The couplings at Δ = first, first + 1, …: a turn of `to` Δ pitches
    // along from one of `from`.
    struct Coupling {
        bool known = false;
        int near = -1;  // the higher harmonics' terms in `near_`, for turns close by
        UniformHarmonic uniform, gradient;
        DipoleCoupling dipole;
    };
    struct Row {
        std::int64_t first = 0;
        std::vector<Coupling> couplings;
    };
    void Use(double rho, int harmonics);

    std::size_t mostCouplings_;
    std::size_t couplings_ = 0;
    double rho_ = 0;
    int harmonics_ = 0;
    std::unordered_map<Key, Row, KeyHash> rows_;
    // The higher harmonics' terms by the turns' offset in wire radii
    // (x, y, 0, 0): the same for many pairs of layers and formers.
    std::unordered_map<Key, int, KeyHash> nearIndex_;
    std::shared_ptr<EddyNearStore> near_ = std::make_shared<EddyNearStore>();
};

class CoilAcResistance {
public:
    // The winding's turns; d the copper diameter (mm), the temperature in
    // °C. Raises coil::Error for a temperature outside copper's range. With
    // a cache, the couplings found there are taken from it and those
    // computed are added to it.
    CoilAcResistance(const TurnLayout& layout, double d, double temperature, int harmonics = kEddyHarmonics,
                     EddyCouplingCache* cache = nullptr, DipoleProducts products = DipoleProducts::Cheaper);
    // Its pairs view its own stores: moved, never copied.
    CoilAcResistance(const CoilAcResistance&) = delete;
    CoilAcResistance& operator=(const CoilAcResistance&) = delete;
    CoilAcResistance(CoilAcResistance&&) = default;
    CoilAcResistance& operator=(CoilAcResistance&&) = default;

    // At f Hz, f > 0; raises coil::Error, naming the frequency, for any
    // other, and saying why for a winding of more than kMaxEddyTurns turns
    // or whose couplings take more than kMostCouplingBytes.
    AcResistanceValue At(double frequency) const;

    // At each frequency, solved to the same tolerance as At but reusing
    // the solutions found at the others (every harmonic taken up, so
    // within 10⁻⁶ of At, which leaves out those a thin wire does not take
    // up): a sweep costs a few solves.
    std::vector<AcResistanceValue> AtEach(const std::vector<double>& frequencies) const;

    double DcResistance() const { return dcResistance_; }

    // Whether At(frequency).acResistance is proven to lie above cap (Ω),
    // at a share of At's work that is small where it lies well above: a
    // bound from the couplings' size or from one product with their
    // transpose, then a few steps of the solve with a proven bound on their
    // error (the proofs are in the .cpp). False where it lies below, too close to tell, or where
    // the bound does not hold well enough to prove it: At decides there.
    // Raises what At raises.
    bool ResistanceAbove(double frequency, double cap) const;

    // K c, or Kᵀ c, between every harmonic: the couplings the solve applies,
    // c by (harmonic, cos/sin, turn), harmonics × 2 × turns values. Raises
    // what At raises for a winding it refuses, and for c of another size.
    std::vector<Complex> Coupled(const std::vector<Complex>& c, bool transposed = false) const;

    // Why At refuses every frequency (a winding of more than kMaxEddyTurns
    // turns, or whose couplings take more than kMostCouplingBytes), or empty.
    const std::string& Refusal() const { return refusal_; }

    // The work done so far, building the couplings, bounding and solving, in
    // the steps a search's budget counts (about 3·10⁸ a second): a coupling
    // term applied to a turn is one, a pair of rings' couplings computed
    // kCouplingWork. The same count on every processor.
    std::int64_t Work() const { return work_; }

private:
    struct Layer {
        double radius;  // mm
        double shift;   // pitches
        std::int64_t turns, first;
    };
    // The couplings between the turns of two layers, by Δ = m − n (turn m
    // of `at`, n of `from`): the dipoles' over every Δ, from Δ = −(from's
    // turns − 1), and the higher harmonics' for the Δ close enough.
    // The sums of |K| over a pair's dipoles: by the target's cos and sin
    // row, and by the source's cos and sin column.
    struct DipoleSums {
        double toCos = 0, toSin = 0, fromCos = 0, fromSin = 0;
    };
    // Views into one store for all pairs (dipoles_, nearDeltas_, nearLists_).
    struct LayerPair {
        std::size_t at, from;
        std::span<const DipoleCoupling> dipole;
        std::span<const std::int64_t> nearDelta;
        std::span<const EddyNearTerms* const> nearTerms;  // in nearStore_
        DipoleSums sums;
    };
    // (harmonic, cos/sin, turn): a harmonic's part of every turn side by
    // side, so that a coupling along a layer runs over consecutive values.
    using Field = std::vector<Complex>;

    std::size_t Index(std::int64_t turn, int harmonic, int part) const {
        return static_cast<std::size_t>(((harmonic - 1) * 2 + part) * turns_ + turn);
    }
    // A frequency's wire answers and drive, the harmonics up to `active`
    // taken up (0: as many as the wire's thickness asks for).
    struct Frequency {
        double frequency = 0, delta = 0;
        int active = 0;
        WireHarmonics wire;
        Field T, rhs;  // over the harmonics taken up, the first of a Field
    };
    Frequency Prepare(double frequency, int active) const;
    // The loss and inductance of the eddy currents c, K c = b.
    AcResistanceValue Result(const Frequency& at, const Field& c, const Field& b, int iterations) const;
    // b = K c, between the harmonics up to `active`; with `transposed`,
    // b = Kᵀ c (K is real, each of its 2×2 blocks between a turn's parts).
    void Couple(const Field& c, Field& b, int active, bool transposed = false) const;
    // Couple's dipole part for one pair of layers: each turn t of `target`
    // takes Σ over the turns s of `source` of a block times s's dipole, the
    // block at first + byTarget t + bySource s (its transpose where
    // Transposed is std::true_type).
    // Couple's dipole part by Fourier products, every pair at once.
    void AddDipolesByFourier(const Field& c, Field& b, bool transposed) const;
    // The pairs' spectra for AddDipolesByFourier, from their dipoles.
    void TakeSpectra() const;
    template <class Transposed>
    void AddDipoles(Transposed, const DipoleCoupling* first, std::ptrdiff_t byTarget, std::ptrdiff_t bySource,
                    const Layer& source, const Layer& target, const std::vector<Complex>& dipoles, Field& b) const;
    // A bound on the 2-norm of K's skew part, weighted as ResistanceAbove
    // weighs it by σ, harmonics up to `active`: its largest row sum.
    double SkewBound(int active, const std::vector<double>& sigma) const;
    // A bound on K̂'s 2-norm, harmonics up to `active`: S/√σ and 1/√σ by
    // layer and harmonic, (layer × (harmonics + 1) + harmonic).
    double CouplingNormBound(int active, const std::vector<double>& outwardOf,
                             const std::vector<double>& invRootOf) const;

    std::string refusal_;  // why there is no solve, for too many turns
    mutable std::int64_t work_ = 0;
    int harmonics_ = 0;
    std::int64_t turns_ = 0;
    double d_ = 0;    // m
    double rho_ = 0;  // Ω·m
    double dcResistance_ = 0;
    double wireLength_ = 0;  // m
    std::vector<Layer> layers_;
    std::vector<LayerPair> pairs_;
    std::vector<DipoleCoupling> dipoles_;
    std::vector<std::int64_t> nearDeltas_;
    std::vector<const EddyNearTerms*> nearLists_;
    // With Fourier products: each pair's couplings as a circular kernel of
    // the transform's size, Δ at Δ mod M, and its spectrum's blocks (cc, cs,
    // sc, ss) at frequencies 0 … M/2 (the rest their conjugates: K is real),
    // pair by pair; taken when first applied. No Fourier products where
    // the size is 0.
    std::size_t transformSize_ = 0;
    mutable std::optional<FourierTransform> fourier_;
    mutable std::vector<Complex> spectra_;
    std::shared_ptr<const EddyNearStore> nearStore_;
    std::vector<double> drive_;  // b⁰, per Index
    std::vector<double> radius_;  // per turn, m
};

}  // namespace coil
