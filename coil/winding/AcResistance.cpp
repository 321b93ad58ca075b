// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/AcResistance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/PortableLog.h"
#include "coil/winding/LoopField.h"
#include "coil/winding/RingInductance.h"
#include "coil/winding/WireHarmonics.h"
#include "coil/winding/WireLoss.h"

namespace coil {
namespace {

// Harmonics above the dipole couple as straight wires within this many wire
// radii (four diameters); beyond, their largest coupling, (ρ/s)³, is below
// 2 × 10⁻³ of the nearest's and falls off too fast to add up: a cut at
// twelve radii moves R_ac by less than 0.1 % on close-wound windings up to
// d/δ = 50.
constexpr double kNearRadius = 8;

// GMRES: the residual the solve ends at, relative to the drive; the
// Krylov space's size before a restart; and a bound that only a broken
// solve reaches.
constexpr double kSolveTolerance = 1e-9;
constexpr int kRestart = 60;
constexpr int kMaxIterations = 3000;
// The memory GMRES's basis and its products, and a sweep's kept solutions
// and theirs, may take: a large winding restarts sooner (at least every ten
// steps) and keeps fewer.
constexpr double kMostBasisBytes = 128e6;

int RestartFor(std::size_t size) {
    // restart + 1 basis vectors and restart products.
    const double vectors = kMostBasisBytes / (static_cast<double>(size) * sizeof(Complex));
    return static_cast<int>(std::clamp(std::floor((vectors - 1) / 2), 10.0, static_cast<double>(kRestart)));
}

// ResistanceAbove: the eddy loss's bound taken this much lower, against the
// rounding of its sums and At's residual; the skew part at which the bound
// is left to At; where the bound's width is this small a share of the loss,
// too close to tell; and the iterations it takes at most before At decides.
constexpr double kBoundMargin = 1e-4;
constexpr double kMostSkew = 0.5;
constexpr double kCloseCall = 1e-6;
constexpr int kMostBoundIterations = 200;
constexpr int kBoundRestart = 20;

// A pair of rings' couplings computed (their fields by elliptic integrals)
// take about as long as this many coupling terms applied; the higher
// harmonics' terms between two close turns, this many more; a pair of
// layers' couplings gathered, beyond one a turn, and a frequency's wire
// answers, this many (measured, an x86-64 core).
constexpr std::int64_t kCouplingWork = 70;
constexpr std::int64_t kNearTermsWork = 1100;
constexpr std::int64_t kLayerPairWork = 200;
constexpr std::int64_t kFrequencyWork = 500;

double Dot(const std::vector<Complex>& a, const std::vector<Complex>& b, double& im) {
    // Σ conj(a) b, the real and imaginary parts apart.
    double re = 0;
    im = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        re += a[i].re * b[i].re + a[i].im * b[i].im;
        im += a[i].re * b[i].im - a[i].im * b[i].re;
    }
    return re;
}

double Length(const std::vector<Complex>& a) {
    double im = 0;
    return std::sqrt(Dot(a, a, im));
}

// One cycle of restarted GMRES (Y. Saad and M. H. Schultz, SIAM J. Sci.
// Stat. Comput. 7, 1986): the Krylov basis of an operator from a residual r,
// by modified Gram–Schmidt, and Givens rotations that keep the
// least-squares problem triangular, so that each step gives the residual
// the cycle's best combination leaves. Kept products (A v of each basis
// vector, as computed) give that residual anew from the vectors instead.
// `work` grows by the vector operations' length, a step an element.
class KrylovCycle {
public:
    explicit KrylovCycle(std::size_t size, int restart = kRestart, bool keepProducts = false)
        : size_(size),
          restart_(restart),
          basis_(static_cast<std::size_t>(restart + 1)),
          products_(keepProducts ? static_cast<std::size_t>(restart) : 0),
          h_(static_cast<std::size_t>((restart + 1) * restart)),
          sn_(static_cast<std::size_t>(restart)),
          g_(static_cast<std::size_t>(restart + 1)),
          y_(static_cast<std::size_t>(restart)),
          cosine_(static_cast<std::size_t>(restart)) {
        basis_[0].resize(size);
    }

    // A new cycle from the residual r of length beta > 0.
    void Start(const std::vector<Complex>& r, double beta) {
        for (std::size_t i = 0; i < size_; ++i) {
            basis_[0][i] = r[i] * (1 / beta);
        }
        g_.assign(static_cast<std::size_t>(restart_ + 1), Complex{});
        g_[0] = {beta, 0};
        steps_ = 0;
    }

    bool Full() const { return steps_ == restart_; }

    // One more basis vector, operate(v, out) giving the operator's out = A v;
    // returns the residual left.
    template <class Operate>
    double Step(const Operate& operate, std::int64_t& work) {
        const int k = steps_;
        const auto length = static_cast<std::int64_t>(size_);
        std::vector<Complex>& w = basis_[static_cast<std::size_t>(k + 1)];
        w.resize(size_);
        operate(basis_[static_cast<std::size_t>(k)], w);
        if (!products_.empty()) {
            products_[static_cast<std::size_t>(k)] = w;
        }
        work += 2 * (k + 1) * length;  // the orthogonalisation
        for (int j = 0; j <= k; ++j) {
            double im = 0;
            const double re = Dot(basis_[static_cast<std::size_t>(j)], w, im);
            const Complex coefficient{re, im};
            H(j, k) = coefficient;
            const std::vector<Complex>& v = basis_[static_cast<std::size_t>(j)];
            for (std::size_t i = 0; i < size_; ++i) {
                w[i] = w[i] - coefficient * v[i];
            }
        }
        const double norm = Length(w);
        H(k + 1, k) = {norm, 0};
        if (norm > 0) {
            for (std::size_t i = 0; i < size_; ++i) {
                w[i] = w[i] * (1 / norm);
            }
        }
        // The earlier rotations, then a new one that zeroes H(k+1, k).
        for (int j = 0; j < k; ++j) {
            const Complex a = H(j, k), b = H(j + 1, k);
            H(j, k) = a * cosine_[static_cast<std::size_t>(j)] + sn_[static_cast<std::size_t>(j)] * b;
            H(j + 1, k) = b * cosine_[static_cast<std::size_t>(j)] - Conjugate(sn_[static_cast<std::size_t>(j)]) * a;
        }
        const Complex a = H(k, k), b = H(k + 1, k);
        const double absA = std::sqrt(Norm(a)), r2 = std::sqrt(Norm(a) + Norm(b));
        double c = 0;
        Complex s{1, 0};
        if (absA > 0) {
            c = absA / r2;
            s = (a * (1 / absA)) * Conjugate(b) * (1 / r2);
        }
        cosine_[static_cast<std::size_t>(k)] = c;
        sn_[static_cast<std::size_t>(k)] = s;
        H(k, k) = a * c + s * b;
        H(k + 1, k) = {};
        const Complex gk = g_[static_cast<std::size_t>(k)];
        g_[static_cast<std::size_t>(k)] = gk * c;
        g_[static_cast<std::size_t>(k + 1)] = Complex{} - Conjugate(s) * gk;
        ++steps_;
        return std::sqrt(Norm(g_[static_cast<std::size_t>(k + 1)]));
    }

    // The cycle's combination of its basis: x += V y, H y = g on the
    // rotated triangle.
    void AddTo(std::vector<Complex>& x, std::int64_t& work) {
        Solve();
        Combine(basis_, 1, x, work);
    }

    // r −= (A V) y from the kept products, for the y of the last AddTo:
    // the residual of the x it gave, r that of the x before.
    void TakeFrom(std::vector<Complex>& r, std::int64_t& work) const { Combine(products_, -1, r, work); }

    // x += Σ y_j vectors_j for the y of the last AddTo: the same combination
    // of vectors kept beside the basis, one a step.
    void AddAlso(const std::vector<std::vector<Complex>>& vectors, std::vector<Complex>& x,
                 std::int64_t& work) const {
        Combine(vectors, 1, x, work);
    }

private:
    Complex& H(int row, int column) { return h_[static_cast<std::size_t>(row * restart_ + column)]; }

    void Solve() {
        const int k = steps_;
        for (int j = k - 1; j >= 0; --j) {
            Complex sum = g_[static_cast<std::size_t>(j)];
            for (int l = j + 1; l < k; ++l) {
                sum = sum - H(j, l) * y_[static_cast<std::size_t>(l)];
            }
            y_[static_cast<std::size_t>(j)] = sum / H(j, j);
        }
    }

    // x += sign × Σ y_j vectors_j.
    void Combine(const std::vector<std::vector<Complex>>& vectors, double sign, std::vector<Complex>& x,
                 std::int64_t& work) const {
        work += steps_ * static_cast<std::int64_t>(size_);
        for (int j = 0; j < steps_; ++j) {
            const std::vector<Complex>& v = vectors[static_cast<std::size_t>(j)];
            const Complex yj = y_[static_cast<std::size_t>(j)] * sign;
            for (std::size_t i = 0; i < size_; ++i) {
                x[i] = x[i] + yj * v[i];
            }
        }
    }

    std::size_t size_;
    int restart_;
    std::vector<std::vector<Complex>> basis_;  // each vector allocated when first reached
    std::vector<std::vector<Complex>> products_;
    std::vector<Complex> h_, sn_, g_, y_;
    std::vector<double> cosine_;
    int steps_ = 0;
};

// Solves x − T∘(K x) = rhs by restarted GMRES from the x given (of rhs's
// size, with Kx its K x; or both empty for 0); `apply` gives K x. On return
// Kx is K x for the x found, combined from the basis's products rather than
// applied once more. Returns the iterations taken.
template <class Apply>
int Gmres(Apply&& apply, const std::vector<Complex>& T, const std::vector<Complex>& rhs, std::vector<Complex>& x,
          std::vector<Complex>& Kx, std::int64_t& work) {
    const std::size_t size = rhs.size();
    if (x.size() != size || Kx.size() != size) {
        x.assign(size, Complex{});
        Kx.assign(size, Complex{});
    }
    const double target = kSolveTolerance * Length(rhs);
    if (target == 0) {
        return 0;
    }
    const int restart = RestartFor(size);
    // K v of each basis vector, as the cycle makes them.
    std::vector<std::vector<Complex>> coupled(static_cast<std::size_t>(restart));
    std::size_t step = 0;
    const auto length = static_cast<std::int64_t>(size);
    const auto operate = [&](const std::vector<Complex>& v, std::vector<Complex>& out) {
        work += length;
        std::vector<Complex>& Kv = coupled[step++];
        apply(v, Kv);
        for (std::size_t i = 0; i < size; ++i) {
            out[i] = v[i] - T[i] * Kv[i];
        }
    };
    int iterations = 0;
    KrylovCycle cycle(size, restart);
    std::vector<Complex> r(size);
    while (iterations < kMaxIterations) {
        work += length;
        for (std::size_t i = 0; i < size; ++i) {
            r[i] = rhs[i] - (x[i] - T[i] * Kx[i]);
        }
        const double beta = Length(r);
        if (beta <= target) {
            return iterations;
        }
        cycle.Start(r, beta);
        step = 0;
        double residual = beta;
        while (!cycle.Full() && iterations < kMaxIterations) {
            residual = cycle.Step(operate, work);
            ++iterations;
            if (residual <= target) {
                break;
            }
        }
        cycle.AddTo(x, work);
        cycle.AddAlso(coupled, Kx, work);
        if (residual <= target) {
            return iterations;
        }
    }
    throw Error("The eddy currents' solve did not converge");
}

// The work of one transform of M values, in the units Work counts.
std::int64_t TransformWork(std::size_t M) {
    std::int64_t stages = 0;
    for (std::size_t m = 1; m < M; m *= 2) {
        ++stages;
    }
    return static_cast<std::int64_t>(M) * stages / 2;
}

// The dipoles' couplings applied once by Fourier products: each pair's
// product at every frequency, each layer's two parts transformed there and
// back.
std::int64_t FourierProductWork(std::int64_t pairs, std::int64_t layers, std::size_t M) {
    return pairs * 2 * static_cast<std::int64_t>(M) + 4 * layers * TransformWork(M);
}

}  // namespace

std::size_t EddyCouplingCache::KeyHash::operator()(const Key& key) const {
    const std::hash<double> hash;
    std::size_t h = hash(key.from);
    for (const double v : {key.to, key.shift, key.pitch}) {
        h = h * 1000003 ^ hash(v);
    }
    return h;
}

void EddyCouplingCache::Use(double rho, int harmonics) {
    if (rho != rho_ || harmonics != harmonics_ || couplings_ > mostCouplings_) {
        rows_.clear();
        nearIndex_.clear();
        near_ = std::make_shared<EddyNearStore>();
        couplings_ = 0;
        rho_ = rho;
        harmonics_ = harmonics;
    }
}

CoilAcResistance::CoilAcResistance(const TurnLayout& layout, double d, double temperature, int harmonics,
                                   EddyCouplingCache* cache, DipoleProducts products)
    : harmonics_(harmonics), turns_(layout.turns), d_(d * 1e-3), rho_(CopperResistivity(temperature)) {
    const double rhoMm = d / 2;
    std::int64_t first = 0;
    for (const TurnLayer& layer : layout.layers) {
        layers_.push_back({layer.radius, layer.shift, layer.turns, first});
        for (std::int64_t i = 0; i < layer.turns; ++i) {
            radius_.push_back(layer.radius * 1e-3);
        }
        first += layer.turns;
        wireLength_ += 2 * kPi * layer.radius * 1e-3 * static_cast<double>(layer.turns);
    }
    dcResistance_ = rho_ * wireLength_ / (kPi * d_ * d_ / 4);
    if (layout.turns > kMaxEddyTurns) {
        refusal_ = "The loss at a frequency is solved for at most " + std::to_string(kMaxEddyTurns) +
                   " turns; this winding has " + std::to_string(layout.turns);
        return;
    }
    // Every pair's dipoles, Δ by Δ, and with Fourier products their spectra.
    std::size_t dipoleCount = 0;
    std::int64_t widest = 0;
    for (const Layer& A : layers_) {
        widest = std::max(widest, A.turns);
        for (const Layer& B : layers_) {
            dipoleCount += static_cast<std::size_t>(A.turns + B.turns - 1);
        }
    }
    double bytes = static_cast<double>(dipoleCount) * sizeof(DipoleCoupling);
    std::size_t transformSize = 1;
    while (transformSize < static_cast<std::size_t>(std::max<std::int64_t>(1, 2 * widest - 1))) {
        transformSize *= 2;
    }
    const auto pairCount = static_cast<std::int64_t>(layers_.size() * layers_.size());
    const std::int64_t fourierWork = FourierProductWork(pairCount, static_cast<std::int64_t>(layers_.size()), transformSize);
    const double spectraBytes =
        static_cast<double>(pairCount) * 4 * static_cast<double>(transformSize / 2 + 1) * sizeof(Complex);
    // Fourier products where asked, or where cheaper and their spectra fit
    // beside the dipoles (else the direct sums, which need the dipoles only).
    const bool fourier = products == DipoleProducts::Fourier ||
                         (products == DipoleProducts::Cheaper && 2 * fourierWork < turns_ * turns_ &&
                          bytes + spectraBytes <= kMostCouplingBytes);
    if (fourier) {
        bytes += spectraBytes;
    }
    if (bytes > kMostCouplingBytes) {
        refusal_ = "The loss at a frequency is solved for windings whose couplings take at most " +
                   std::to_string(static_cast<int>(kMostCouplingBytes / 1e6)) + " MB; this winding's " +
                   std::to_string(layout.turns) + " turns in " + std::to_string(layers_.size()) + " layers take " +
                   std::to_string(static_cast<long long>(std::ceil(bytes / 1e6))) + " MB";
        return;
    }

    drive_.assign(static_cast<std::size_t>(turns_ * harmonics_ * 2), 0.0);
    // A turn's own field across its wire, beyond a straight wire's: the
    // ring's curvature makes it stronger on the side towards the axis, a
    // uniform B_z = μ0 Î (ln(8R/ρ) − 1)/(4πR), the field whose force on the
    // current is the ring's hoop force, ½ Î² ∂L/∂R per 2πR with
    // L = μ0 R (ln(8R/ρ) − 2) (the external inductance of RingInductance.h).
    for (const Layer& layer : layers_) {
        const double own = rhoMm / (2 * layer.radius) * (PortableLog(8 * layer.radius / rhoMm) - 1);
        for (std::int64_t i = 0; i < layer.turns; ++i) {
            drive_[Index(layer.first + i, 1, 0)] = own;
        }
    }
    if (cache != nullptr && dipoleCount > cache->mostCouplings_) {
        cache = nullptr;  // a winding larger than the cache keeps its couplings to itself
    }
    if (cache != nullptr) {
        cache->Use(rhoMm, harmonics_);
    }
    // The couplings at Δ between a turn of B and one of A, at an axial
    // distance (Δ + A.shift − B.shift) × pitch; the higher harmonics' only
    // for turns close by, sorted by the higher harmonic they join, so that a
    // solve with fewer stops early (then by source and target: one order
    // everywhere).
    const std::shared_ptr<EddyNearStore> store = cache != nullptr ? cache->near_ : std::make_shared<EddyNearStore>();
    nearStore_ = store;
    EddyNearStore& near = *store;
    const auto compute = [&](const Layer& A, const Layer& B, std::int64_t delta) {
        work_ += kCouplingWork;
        EddyCouplingCache::Coupling c;
        c.known = true;
        const double z = (static_cast<double>(delta) + A.shift - B.shift) * layout.pitch;
        const RingCoupling ring = RingCouplingOf(B.radius, A.radius, z, rhoMm);
        c.uniform = ring.uniform;
        if (harmonics_ >= 2) {
            c.gradient = ring.gradient;
        }
        c.dipole = ring.dipole;
        const double x = (A.radius - B.radius) / rhoMm, y = z / rhoMm;
        if (x * x + y * y <= kNearRadius * kNearRadius) {
            if (cache != nullptr) {
                if (const auto found = cache->nearIndex_.find({x, y, 0, 0}); found != cache->nearIndex_.end()) {
                    c.near = found->second;
                    return c;
                }
                cache->nearIndex_.emplace(EddyCouplingCache::Key{x, y, 0, 0}, static_cast<int>(near.size()));
            }
            c.near = static_cast<int>(near.size());
            work_ += kNearTermsWork;
            std::vector<TranslationTerm> terms = TranslationTerms(x, y, harmonics_);
            std::sort(terms.begin(), terms.end(), [](const TranslationTerm& a, const TranslationTerm& b) {
                const int highA = std::max(a.from, a.to), highB = std::max(b.from, b.to);
                return highA != highB ? highA < highB : a.from != b.from ? a.from < b.from : a.to < b.to;
            });
            EddyNearTerms list;
            for (const TranslationTerm& term : terms) {
                (term.from == 0 ? list.drive : list.couplings).push_back(term);
            }
            std::size_t end = 0;
            for (int n = 0; n <= harmonics_; ++n) {
                while (end < list.couplings.size() &&
                       std::max(list.couplings[end].from, list.couplings[end].to) <= n) {
                    ++end;
                }
                list.ends.push_back(end);
            }
            near.push_back(std::move(list));
        }
        return c;
    };
    // Every pair's dipoles in one store, Δ by Δ; the near terms' Δ and lists
    // in two more, each pair's a run of them.
    dipoles_.assign(dipoleCount, DipoleCoupling{});
    struct Runs {
        std::size_t dipole, near, nearCount;
    };
    std::vector<Runs> runs;
    // Running sums of the uniform and gradient harmonics over Δ.
    std::vector<UniformHarmonic> running1, running2;
    std::size_t dipoleAt = 0;
    // The net currents' higher harmonics at A's turns: each near Δ adds the
    // same terms along a run of them, kept as differences at the run's ends
    // (harmonic and part, then turn) and summed along the layer once.
    std::vector<double> nearDrive;
    for (std::size_t at = 0; at < layers_.size(); ++at) {
        const Layer& A = layers_[at];
        const auto span = static_cast<std::size_t>(A.turns + 1);
        nearDrive.assign(static_cast<std::size_t>(harmonics_ + 1) * 2 * span, 0.0);
        for (std::size_t from = 0; from < layers_.size(); ++from) {
            const Layer& B = layers_[from];
            // Δ from −(B.turns − 1) to A.turns − 1, the axial distance
            // (Δ + A.shift − B.shift) × pitch.
            const std::int64_t lowest = -(B.turns - 1);
            const auto count = static_cast<std::size_t>(A.turns + B.turns - 1);
            work_ += kLayerPairWork + static_cast<std::int64_t>(count) + 2 * A.turns;
            running1.assign(count + 1, UniformHarmonic{});
            running2.assign(count + 1, UniformHarmonic{});
            DipoleCoupling* dipole = dipoles_.data() + dipoleAt;
            DipoleSums sums;
            const std::size_t nearFirst = nearDeltas_.size();
            // The cache's row for this pair of layers, grown to cover every Δ.
            EddyCouplingCache::Row* row = nullptr;
            if (cache != nullptr) {
                row = &cache->rows_[{B.radius, A.radius, A.shift - B.shift, layout.pitch}];
                const std::int64_t highest = lowest + static_cast<std::int64_t>(count);  // past the last
                if (row->couplings.empty()) {
                    row->first = lowest;
                }
                if (lowest < row->first) {
                    row->couplings.insert(row->couplings.begin(), static_cast<std::size_t>(row->first - lowest), {});
                    row->first = lowest;
                }
                if (highest - row->first > static_cast<std::int64_t>(row->couplings.size())) {
                    row->couplings.resize(static_cast<std::size_t>(highest - row->first));
                }
            }
            for (std::size_t k = 0; k < count; ++k) {
                const std::int64_t delta = lowest + static_cast<std::int64_t>(k);
                if (at == from && delta == 0) {
                    running1[k + 1] = running1[k];
                    running2[k + 1] = running2[k];
                    continue;
                }
                EddyCouplingCache::Coupling own;
                EddyCouplingCache::Coupling* c = &own;
                if (row != nullptr) {
                    c = &row->couplings[static_cast<std::size_t>(delta - row->first)];
                    if (!c->known) {
                        ++cache->couplings_;
                    }
                }
                if (!c->known) {
                    *c = compute(A, B, delta);
                }
                running1[k + 1] = {running1[k].cos + c->uniform.cos, running1[k].sin + c->uniform.sin};
                running2[k + 1] = {running2[k].cos + c->gradient.cos, running2[k].sin + c->gradient.sin};
                const DipoleCoupling& d = c->dipole;
                dipole[k] = d;
                sums.toCos += std::fabs(d.cc) + std::fabs(d.cs);
                sums.toSin += std::fabs(d.sc) + std::fabs(d.ss);
                sums.fromCos += std::fabs(d.cc) + std::fabs(d.sc);
                sums.fromSin += std::fabs(d.cs) + std::fabs(d.ss);
                if (c->near >= 0) {
                    nearDeltas_.push_back(delta);
                    nearLists_.push_back(&near[static_cast<std::size_t>(c->near)]);
                }
            }
            // b⁰ at turn m of A: Σ over the n of B, Δ = m − n; running sums.
            for (int harmonic = 1; harmonic <= 2 && harmonic <= harmonics_; ++harmonic) {
                const std::vector<UniformHarmonic>& running = harmonic == 1 ? running1 : running2;
                for (std::int64_t m = 0; m < A.turns; ++m) {
                    const auto low = static_cast<std::size_t>(m), high = low + static_cast<std::size_t>(B.turns);
                    drive_[Index(A.first + m, harmonic, 0)] += running[high].cos - running[low].cos;
                    drive_[Index(A.first + m, harmonic, 1)] += running[high].sin - running[low].sin;
                }
            }
            // The net currents' higher harmonics, from the turns close by.
            for (std::size_t e = nearFirst; e < nearDeltas_.size(); ++e) {
                const std::int64_t delta = nearDeltas_[e];
                const std::int64_t low = std::max<std::int64_t>(0, delta);
                const std::int64_t high = std::min(A.turns, B.turns + delta);
                if (low >= high) {
                    continue;
                }
                for (const TranslationTerm& term : nearLists_[e]->drive) {
                    double* cosine = nearDrive.data() + (static_cast<std::size_t>(term.to) * 2) * span;
                    double* sine = cosine + span;
                    cosine[low] += term.re;
                    cosine[high] -= term.re;
                    sine[low] += -term.im;
                    sine[high] -= -term.im;
                }
            }
            pairs_.push_back(LayerPair{at, from, {}, {}, {}, sums});
            runs.push_back({dipoleAt, nearFirst, nearDeltas_.size() - nearFirst});
            dipoleAt += count;
        }
        for (int harmonic = 1; harmonic <= harmonics_; ++harmonic) {
            for (int part = 0; part < 2; ++part) {
                const double* difference = nearDrive.data() + (static_cast<std::size_t>(harmonic) * 2 + part) * span;
                double sum = 0;
                for (std::int64_t m = 0; m < A.turns; ++m) {
                    sum += difference[m];
                    drive_[Index(A.first + m, harmonic, part)] += sum;
                }
            }
        }
    }
    // The stores are whole: the pairs' views into them.
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const Layer& A = layers_[pairs_[i].at];
        const Layer& B = layers_[pairs_[i].from];
        pairs_[i].dipole = {dipoles_.data() + runs[i].dipole, static_cast<std::size_t>(A.turns + B.turns - 1)};
        pairs_[i].nearDelta = {nearDeltas_.data() + runs[i].near, runs[i].nearCount};
        pairs_[i].nearTerms = {nearLists_.data() + runs[i].near, runs[i].nearCount};
    }
    if (fourier) {
        transformSize_ = transformSize;  // the transform and spectra when first applied: most bounds need none
    }
}

void CoilAcResistance::TakeSpectra() const {
    // A pair's four real kernels as two complex ones, cc + i cs and
    // sc + i ss, transformed and parted again by the symmetry of a real
    // kernel's spectrum: of P = F(a) + i F(b), F(a)(ω) = (P(ω) + conj P(−ω))/2
    // and F(b)(ω) = (P(ω) − conj P(−ω))/(2i).
    fourier_.emplace(transformSize_);
    const std::size_t M = fourier_->Size(), half = M / 2 + 1;
    spectra_.assign(pairs_.size() * 4 * half, Complex{});
    std::vector<Complex> first(M), second(M);
    for (std::size_t p = 0; p < pairs_.size(); ++p) {
        const LayerPair& pair = pairs_[p];
        const std::int64_t lowest = -(layers_[pair.from].turns - 1);
        std::fill(first.begin(), first.end(), Complex{});
        std::fill(second.begin(), second.end(), Complex{});
        for (std::size_t k = 0; k < pair.dipole.size(); ++k) {
            const std::int64_t delta = lowest + static_cast<std::int64_t>(k);
            const auto at = static_cast<std::size_t>(delta < 0 ? delta + static_cast<std::int64_t>(M) : delta);
            const DipoleCoupling& d = pair.dipole[k];
            first[at] = {d.cc, d.cs};
            second[at] = {d.sc, d.ss};
        }
        fourier_->Forward(first.data());
        fourier_->Forward(second.data());
        work_ += 2 * TransformWork(M) + 4 * static_cast<std::int64_t>(M);
        Complex* blocks = spectra_.data() + p * 4 * half;
        for (std::size_t w = 0; w < half; ++w) {
            const std::size_t mirror = (M - w) % M;
            const std::vector<Complex>* packed[2] = {&first, &second};
            for (int j = 0; j < 2; ++j) {
                const Complex a = (*packed[j])[w], b = Conjugate((*packed[j])[mirror]);
                const Complex sum = a + b, difference = a - b;
                blocks[(2 * j) * half + w] = sum * 0.5;
                blocks[(2 * j + 1) * half + w] = {difference.im * 0.5, difference.re * -0.5};
            }
        }
    }
}

void CoilAcResistance::AddDipolesByFourier(const Field& c, Field& b, bool transposed) const {
    // Each pair's Toeplitz block is a circular convolution with its kernel
    // (no turn reaches round: M ≥ its Δ's count), so in the spectrum the
    // product is a 2×2 product at each frequency, the sources transformed
    // once a layer and the targets summed before one transform back.
    // Transposed, a block runs from Δ to −Δ: its spectrum's conjugate, the
    // blocks' off-diagonals swapped.
    if (spectra_.empty()) {
        TakeSpectra();
    }
    const std::size_t M = fourier_->Size(), half = M / 2 + 1, L = layers_.size();
    std::vector<Complex> in(L * 2 * M), out(L * 2 * M);
    for (std::size_t l = 0; l < L; ++l) {
        const Layer& layer = layers_[l];
        for (int part = 0; part < 2; ++part) {
            Complex* x = in.data() + (l * 2 + static_cast<std::size_t>(part)) * M;
            const Complex* from = c.data() + Index(layer.first, 1, part);
            std::copy(from, from + layer.turns, x);
            fourier_->Forward(x);
        }
    }
    for (std::size_t p = 0; p < pairs_.size(); ++p) {
        const LayerPair& pair = pairs_[p];
        const std::size_t source = transposed ? pair.at : pair.from, target = transposed ? pair.from : pair.at;
        const Complex* blocks = spectra_.data() + p * 4 * half;
        const Complex* cc = blocks;
        const Complex* cosFromSin = blocks + (transposed ? 2 : 1) * half;
        const Complex* sinFromCos = blocks + (transposed ? 1 : 2) * half;
        const Complex* ss = blocks + 3 * half;
        const Complex* __restrict Cc = in.data() + source * 2 * M;
        const Complex* __restrict Cs = Cc + M;
        Complex* __restrict Bc = out.data() + target * 2 * M;
        Complex* __restrict Bs = Bc + M;
        // ω ≤ M/2 as kept, the rest from −ω; transposed, conjugated.
        const auto add = [&](std::size_t w, std::size_t kept, bool conjugate) {
            Complex kcc = cc[kept], kcs = cosFromSin[kept], ksc = sinFromCos[kept], kss = ss[kept];
            if (conjugate) {
                kcc = Conjugate(kcc), kcs = Conjugate(kcs), ksc = Conjugate(ksc), kss = Conjugate(kss);
            }
            Bc[w] += kcc * Cc[w] + kcs * Cs[w];
            Bs[w] += ksc * Cc[w] + kss * Cs[w];
        };
        for (std::size_t w = 0; w < half; ++w) {
            add(w, w, transposed);
        }
        for (std::size_t w = half; w < M; ++w) {
            add(w, M - w, !transposed);
        }
    }
    const double scale = 1 / static_cast<double>(M);
    for (std::size_t l = 0; l < L; ++l) {
        const Layer& layer = layers_[l];
        for (int part = 0; part < 2; ++part) {
            Complex* y = out.data() + (l * 2 + static_cast<std::size_t>(part)) * M;
            fourier_->Backward(y);
            Complex* to = b.data() + Index(layer.first, 1, part);
            for (std::int64_t t = 0; t < layer.turns; ++t) {
                to[t] += y[t] * scale;
            }
        }
    }
    work_ += FourierProductWork(static_cast<std::int64_t>(pairs_.size()), static_cast<std::int64_t>(L), M);
}

template <class Transposed>
void CoilAcResistance::AddDipoles(Transposed, const DipoleCoupling* first, std::ptrdiff_t byTarget,
                                  std::ptrdiff_t bySource, const Layer& source, const Layer& target,
                                  const std::vector<Complex>& dipoles, Field& b) const {
    const Complex* from = dipoles.data() + 2 * source.first;
    for (std::int64_t t = 0; t < target.turns; ++t) {
        double bcRe = 0, bcIm = 0, bsRe = 0, bsIm = 0;
        const DipoleCoupling* k = first + byTarget * t;
        for (std::int64_t s = 0; s < source.turns; ++s, k += bySource) {
            const Complex cc = from[2 * s], cs = from[2 * s + 1];
            // The block's off-diagonal entries, swapped for its transpose.
            const double cosFromSin = Transposed::value ? k->sc : k->cs;
            const double sinFromCos = Transposed::value ? k->cs : k->sc;
            bcRe += cc.re * k->cc + cs.re * cosFromSin;
            bcIm += cc.im * k->cc + cs.im * cosFromSin;
            bsRe += cc.re * sinFromCos + cs.re * k->ss;
            bsIm += cc.im * sinFromCos + cs.im * k->ss;
        }
        b[Index(target.first + t, 1, 0)] += Complex{bcRe, bcIm};
        b[Index(target.first + t, 1, 1)] += Complex{bsRe, bsIm};
    }
}

void CoilAcResistance::Couple(const Field& c, Field& b, int active, bool transposed) const {
    b.assign(c.size(), Complex{});
    // The dipoles of all turns side by side, (cos, sin) by turn, for the
    // direct sums.
    std::vector<Complex> dipoles;
    if (transformSize_ > 0) {
        AddDipolesByFourier(c, b, transposed);
    } else {
        dipoles.resize(static_cast<std::size_t>(turns_ * 2));
        for (std::int64_t turn = 0; turn < turns_; ++turn) {
            dipoles[static_cast<std::size_t>(2 * turn)] = c[Index(turn, 1, 0)];
            dipoles[static_cast<std::size_t>(2 * turn + 1)] = c[Index(turn, 1, 1)];
        }
    }
    for (const LayerPair& pair : pairs_) {
        const Layer& A = layers_[pair.at];
        const Layer& B = layers_[pair.from];
        // Dipole to dipole, every pair of turns: Δ = m − n, index Δ + B.turns − 1.
        // Transposed, turn n of B takes from every m of A through each
        // block's transpose, the blocks running the other way.
        if (transformSize_ == 0) {
            work_ += A.turns * B.turns;
            if (transposed) {
                AddDipoles(std::true_type{}, pair.dipole.data() + (B.turns - 1), -1, 1, A, B, dipoles, b);
            } else {
                AddDipoles(std::false_type{}, pair.dipole.data() + (B.turns - 1), 1, -1, B, A, dipoles, b);
            }
        }
        // The higher harmonics, between turns close by.
        for (std::size_t e = 0; e < pair.nearDelta.size(); ++e) {
            const std::int64_t delta = pair.nearDelta[e];
            const std::int64_t low = delta > 0 ? delta : 0;
            const std::int64_t high = B.turns + delta < A.turns ? B.turns + delta : A.turns;
            if (low >= high) {
                continue;
            }
            // Term by term, along the layers: consecutive turns, each part
            // of a harmonic side by side. A term's block, (re, −im; −im, −re),
            // is its own transpose: transposed, it runs from A to B.
            const EddyNearTerms& list = *pair.nearTerms[e];
            const std::size_t terms = list.ends[static_cast<std::size_t>(active)];
            const auto count = static_cast<std::ptrdiff_t>(high - low);
            work_ += count * static_cast<std::int64_t>(terms);
            for (std::size_t t = 0; t < terms; ++t) {
                const TranslationTerm term = list.couplings[t];
                std::size_t source = Index(B.first + low - delta, term.from, 0);
                std::size_t target = Index(A.first + low, term.to, 0);
                if (transposed) {
                    source = Index(A.first + low, term.to, 0);
                    target = Index(B.first + low - delta, term.from, 0);
                }
                const auto parts = static_cast<std::size_t>(turns_);  // from a harmonic's cos to its sin
                const Complex* __restrict sourceCos = c.data() + source;
                const Complex* __restrict sourceSin = c.data() + source + parts;
                Complex* __restrict targetCos = b.data() + target;
                Complex* __restrict targetSin = b.data() + target + parts;
                for (std::ptrdiff_t k = 0; k < count; ++k) {
                    const Complex cc = sourceCos[k], cs = sourceSin[k];
                    targetCos[k] += cc * term.re - cs * term.im;
                    targetSin[k] += Complex{} - cc * term.im - cs * term.re;
                }
            }
        }
    }
}

std::vector<Complex> CoilAcResistance::Coupled(const std::vector<Complex>& c, bool transposed) const {
    if (!refusal_.empty()) {
        throw Error(refusal_);
    }
    if (c.size() != drive_.size()) {
        throw Error("The couplings apply to " + std::to_string(drive_.size()) + " values, not " +
                    std::to_string(c.size()));
    }
    Field b;
    Couple(c, b, harmonics_, transposed);
    return b;
}

CoilAcResistance::Frequency CoilAcResistance::Prepare(double frequency, int active) const {
    if (!(frequency > 0) || std::isinf(frequency)) {
        throw Error("Frequency f must be greater than 0 Hz");
    }
    if (!refusal_.empty()) {
        throw Error(refusal_);
    }
    work_ += kFrequencyWork + 8 * static_cast<std::int64_t>(Index(0, harmonics_ + 1, 0));
    Frequency at;
    at.frequency = frequency;
    at.delta = SkinDepth(rho_, frequency);
    const double x = d_ / 2 / at.delta;
    // A search asks the same frequency of many windings of one wire: the
    // wire's answers, a function of x alone, are kept from the last asked
    // on this thread.
    thread_local double lastX = 0;
    thread_local int lastHarmonics = 0;
    thread_local WireHarmonics last;
    if (x != lastX || harmonics_ != lastHarmonics) {
        last = RoundWireHarmonics(x, harmonics_);
        lastX = x;
        lastHarmonics = harmonics_;
    }
    at.wire = last;
    // The harmonics the eddy currents take up: a few while the wire is thin
    // beside δ (above 4 + ρ/δ they change R_ac by less than 10⁻⁶ of it
    // there: 4 × 10⁻⁷ at most on a close-wound 1,000-turn coil); the rest
    // answer the drive alone.
    at.active = active > 0 ? active : static_cast<int>(std::min<double>(harmonics_, 4 + std::ceil(x)));
    // Those taken up lie first, side by side: the solve runs over them alone.
    const std::size_t size = Index(0, at.active + 1, 0);
    at.T.resize(size);
    at.rhs.resize(size);
    const auto block = static_cast<std::size_t>(2 * turns_);  // a harmonic's elements
    for (std::size_t n = 0; n < static_cast<std::size_t>(at.active); ++n) {
        const Complex t = at.wire.reflection[n];
        for (std::size_t i = n * block; i < (n + 1) * block; ++i) {
            at.T[i] = t;
            at.rhs[i] = t * drive_[i];
        }
    }
    return at;
}

AcResistanceValue CoilAcResistance::At(double frequency) const {
    const Frequency at = Prepare(frequency, 0);
    Field c, b;
    const int active = at.active;
    const int iterations =
        Gmres([this, active](const Field& v, Field& out) { Couple(v, out, active); }, at.T, at.rhs, c, b, work_);
    // The harmonics not taken up carry no eddy current and meet none.
    c.resize(drive_.size());
    b.resize(drive_.size());
    return Result(at, c, b, iterations);
}

std::vector<AcResistanceValue> CoilAcResistance::AtEach(const std::vector<double>& frequencies) const {
    // The solutions found so far span a space V in which the eddy currents at
    // a neighbouring frequency mostly lie: the best fit there (least
    // squares on the residual) is taken where it meets the solve's
    // tolerance, and a full solve, started from it, is made and added where
    // it does not. K is applied to the space once, since it does not depend
    // on the frequency; every harmonic is taken up. T is one number a
    // harmonic, t_h, so with W = V − T∘(K V) the fit's normal equations
    //   Wᴴ W = Σ_h G0_h − t_h G1_h − conj(t_h) G1_hᴴ + |t_h|² G2_h,
    //   Wᴴ rhs = Σ_h t_h a_h − |t_h|² b_h
    // come from products over each harmonic's block kept as the space
    // grows (G0 = Vᴴ V, G1 = Vᴴ K V, G2 = (K V)ᴴ K V, a = Vᴴ b⁰,
    // b = (K V)ᴴ b⁰), and a frequency's fit costs its combination and its
    // residual, computed from the vectors.
    const auto apply = [this](const Field& v, Field& out) { Couple(v, out, harmonics_); };
    const auto H = static_cast<std::size_t>(harmonics_);
    const auto block = static_cast<std::size_t>(2 * turns_);  // a harmonic's elements
    std::vector<Field> space, coupled;  // V and K V
    // By harmonic, row-major k × k, grown as the space grows.
    std::vector<std::vector<Complex>> G0(H), G1(H), G2(H), a(H), b(H);
    std::size_t k = 0;
    const auto dot = [&](const Field& x, const Field& y, std::size_t h) {
        Complex sum{};
        for (std::size_t i = h * block; i < (h + 1) * block; ++i) {
            sum += Conjugate(x[i]) * y[i];
        }
        return sum;
    };
    const auto grow = [&](Field v, Field Kv) {
        const std::size_t n = k + 1;
        for (std::size_t h = 0; h < H; ++h) {
            std::vector<Complex> g0(n * n), g1(n * n), g2(n * n);
            for (std::size_t r = 0; r < k; ++r) {
                for (std::size_t c = 0; c < k; ++c) {
                    g0[r * n + c] = G0[h][r * k + c];
                    g1[r * n + c] = G1[h][r * k + c];
                    g2[r * n + c] = G2[h][r * k + c];
                }
            }
            for (std::size_t r = 0; r < k; ++r) {
                g0[r * n + k] = dot(space[r], v, h);
                g0[k * n + r] = Conjugate(g0[r * n + k]);
                g1[r * n + k] = dot(space[r], Kv, h);
                g1[k * n + r] = dot(v, coupled[r], h);
                g2[r * n + k] = dot(coupled[r], Kv, h);
                g2[k * n + r] = Conjugate(g2[r * n + k]);
            }
            g0[k * n + k] = dot(v, v, h);
            g1[k * n + k] = dot(v, Kv, h);
            g2[k * n + k] = dot(Kv, Kv, h);
            G0[h] = std::move(g0);
            G1[h] = std::move(g1);
            G2[h] = std::move(g2);
            Complex av{}, bv{};
            for (std::size_t i = h * block; i < (h + 1) * block; ++i) {
                av += Conjugate(v[i]) * drive_[i];
                bv += Conjugate(Kv[i]) * drive_[i];
            }
            a[h].push_back(av);
            b[h].push_back(bv);
        }
        work_ += static_cast<std::int64_t>(6 * n) * static_cast<std::int64_t>(drive_.size());
        space.push_back(std::move(v));
        coupled.push_back(std::move(Kv));
        k = n;
    };
    std::vector<AcResistanceValue> values;
    const std::size_t size = drive_.size();
    for (const double f : frequencies) {
        const Frequency at = Prepare(f, harmonics_);
        Field c(size), Kc(size);
        int iterations = 0;
        bool fits = false;
        if (k > 0) {
            std::vector<Complex> M(k * k), g(k);
            for (std::size_t h = 0; h < H; ++h) {
                const Complex t = at.wire.reflection[h];
                const double t2 = Norm(t);
                for (std::size_t r = 0; r < k; ++r) {
                    for (std::size_t col = 0; col < k; ++col) {
                        const std::size_t e = r * k + col;
                        M[e] += G0[h][e] - t * G1[h][e] - Conjugate(t) * Conjugate(G1[h][col * k + r]) +
                                G2[h][e] * t2;
                    }
                    g[r] += t * a[h][r] - b[h][r] * t2;
                }
            }
            work_ += static_cast<std::int64_t>(H * k * k);
            // M = L Lᴴ (Cholesky), then L Lᴴ y = g.
            bool definite = true;
            for (std::size_t j = 0; j < k && definite; ++j) {
                double diagonal = M[j * k + j].re;
                for (std::size_t l = 0; l < j; ++l) {
                    diagonal -= Norm(M[j * k + l]);
                }
                definite = diagonal > 0;
                if (!definite) {
                    break;
                }
                const double root = std::sqrt(diagonal);
                M[j * k + j] = {root, 0};
                for (std::size_t r = j + 1; r < k; ++r) {
                    Complex sum = M[r * k + j];
                    for (std::size_t l = 0; l < j; ++l) {
                        sum = sum - M[r * k + l] * Conjugate(M[j * k + l]);
                    }
                    M[r * k + j] = sum * (1 / root);
                }
            }
            if (definite) {
                std::vector<Complex> y(k);
                for (std::size_t r = 0; r < k; ++r) {
                    Complex sum = g[r];
                    for (std::size_t l = 0; l < r; ++l) {
                        sum = sum - M[r * k + l] * y[l];
                    }
                    y[r] = sum * (1 / M[r * k + r].re);
                }
                for (std::size_t r = k; r-- > 0;) {
                    Complex sum = y[r];
                    for (std::size_t l = r + 1; l < k; ++l) {
                        sum = sum - Conjugate(M[l * k + r]) * y[l];
                    }
                    y[r] = sum * (1 / M[r * k + r].re);
                }
                for (std::size_t j = 0; j < k; ++j) {
                    for (std::size_t i = 0; i < size; ++i) {
                        c[i] += y[j] * space[j][i];
                        Kc[i] += y[j] * coupled[j][i];
                    }
                }
                Field residual(size);
                for (std::size_t i = 0; i < size; ++i) {
                    residual[i] = at.rhs[i] - c[i] + at.T[i] * Kc[i];
                }
                work_ += static_cast<std::int64_t>(2 * k + 2) * static_cast<std::int64_t>(size);
                fits = Length(residual) <= kSolveTolerance * Length(at.rhs);
            }
        }
        if (!fits) {
            iterations = Gmres(apply, at.T, at.rhs, c, Kc, work_);
            // The solution joins the space, orthogonalised against it
            // (twice, so that it stays independent) and of length 1.
            Field v = c, Kv = Kc;
            for (int pass = 0; pass < 2; ++pass) {
                for (std::size_t j = 0; j < space.size(); ++j) {
                    double im = 0;
                    const double re = Dot(space[j], v, im);
                    const Complex r{re, im};  // each of the space's vectors of length 1
                    for (std::size_t i = 0; i < size; ++i) {
                        v[i] = v[i] - r * space[j][i];
                        Kv[i] = Kv[i] - r * coupled[j][i];
                    }
                }
            }
            const double norm = Length(v);
            const double kept = 2 * static_cast<double>((space.size() + 1) * size) * sizeof(Complex);
            if (norm > 1e-12 * Length(c) && kept <= kMostBasisBytes) {
                for (std::size_t i = 0; i < size; ++i) {
                    v[i] = v[i] * (1 / norm);
                    Kv[i] = Kv[i] * (1 / norm);
                }
                grow(std::move(v), std::move(Kv));
            }
        }
        values.push_back(Result(at, c, Kc, iterations));
    }
    return values;
}

// Why a partial solve bounds the loss. On the harmonics taken up the solve
// is (T⁻¹ − K) c = b⁰ (c = T b, b = b⁰ + K c there), and two facts of the
// physics give it a shape that bounds every error:
// - reciprocity: S K is symmetric for S = diag(n R), n the harmonic and R
//   the turn's radius (the mutual flux of two rings; the straight wires'
//   translations are symmetric with weight n, the binomials of
//   RingMultipoles.h, and so with n R but for the ρ/R by which the radii of
//   two layers differ, a small skew part measured below);
// - passivity: each harmonic takes power from its field, Im(1/T_n) > 0, and
//   its loss w_n |b_n|² is x² n Im(1/T_n) |c_n|² (x = ρ/δ; WireHarmonics.h).
// With σ = S Im(T⁻¹) and ĉ = σ^½ c, the eddy loss of those harmonics is
// 2π x² R′_dc ‖ĉ‖², and the solve is Â ĉ = f̂ with f̂ = σ^−½ S b⁰ and
//   Â = σ^−½ S (T⁻¹ − K) σ^−½ = diag(Re(1/T)/Im(1/T)) + i I − K̂,
// K̂ real. For any e, e^H K̂ e is real but for K̂'s skew part, whose
// 2-norm s is at most its largest row sum (SkewBound), so
//   ‖e‖ ‖Â e‖ ≥ Im(e^H Â e) ≥ (1 − s) ‖e‖²:
// an approximate ĉ whose residual is r = f̂ − Â ĉ lies within
// ‖r‖/(1 − s) of the solution, and the loss is at least the skin loss plus
// 2π x² R′_dc (‖ĉ‖ − ‖r‖/(1 − s))²; the harmonics not taken up only add to
// it. Before any step, two bounds that need neither s nor a solve: for any
// v, |vᴴ f̂| = |(Âᴴ v)ᴴ ĉ| ≤ ‖Âᴴ v‖ ‖ĉ‖, so with v = f̂ (real)
//   ‖ĉ‖ ≥ ‖f̂‖² / ‖Âᴴ f̂‖,
// one product with Kᵀ, within 0.7–1 of ‖ĉ‖ on windings of one to thirty
// layers at d/δ up to 50, since the net currents' field is nearly the
// shape the eddy currents take; and, cheaper still, ‖Âᴴ f̂‖ at most
// ‖conj(D) f̂‖ + ‖K̂‖ ‖f̂‖, ‖K̂‖ bounded by its row and column sums, which
// decides most windings far above the cap. GMRES on Â, preconditioned on the right by its diagonal, shrinks r
// from the first step, and each residual that decides is computed anew
// from its ĉ rather than taken from the iteration's own estimate. At's
// solve ends at a residual of 10⁻⁹ of its drive, which moves its eddy loss
// by far less than the 10⁻⁴ the bound is taken lower; the skin part is
// At's own, taken 10⁻⁹ lower.
bool CoilAcResistance::ResistanceAbove(double frequency, double cap) const {
    const Frequency at = Prepare(frequency, 0);
    const double skin = dcResistance_ * at.wire.internalImpedance.re * (1 - 1e-9);
    if (!(cap < std::numeric_limits<double>::infinity())) {
        return false;
    }
    if (skin > cap) {
        return true;
    }
    const std::size_t size = at.T.size();  // the harmonics taken up
    const int active = at.active;
    // The weights are the same along a layer: σ, S/√σ and 1/√σ by layer and
    // harmonic (T⁻¹ by harmonic alone), and what the first bound needs of
    // f̂, its blocks' sums.
    const auto H = static_cast<std::size_t>(harmonics_ + 1);
    std::vector<Complex> inverseOf(H);
    for (int n = 1; n <= active; ++n) {
        inverseOf[static_cast<std::size_t>(n)] = Complex{1, 0} / at.wire.reflection[static_cast<std::size_t>(n - 1)];
    }
    std::vector<double> weightOf(layers_.size() * H, 0.0), outwardOf(layers_.size() * H, 0.0),
        invRootOf(layers_.size() * H, 0.0);
    const double x = d_ / 2 / at.delta;
    const double perMetre = rho_ / (kPi * d_ * d_ / 4);
    const double eddy = perMetre * 2 * kPi * x * x * (1 - kBoundMargin);
    // The loss passes `cap` where the lower bound on ‖ĉ‖ passes this.
    const double threshold = std::sqrt((cap - skin) / eddy);
    // ‖ĉ‖ ≥ ‖f̂‖² / ‖Âᴴ f̂‖ (below), with ‖Âᴴ f̂‖ first bounded by
    // ‖conj(D) f̂‖ + ‖K̂‖ ‖f̂‖ and then computed:
    // Âᴴ v = σ^−½ (conj(T⁻¹) − Kᵀ)(outward ∘ v).
    double ff = 0, dd = 0;
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const Layer& layer = layers_[l];
        for (int n = 1; n <= active; ++n) {
            const Complex inverse = inverseOf[static_cast<std::size_t>(n)];
            const double S = n * radius_[static_cast<std::size_t>(layer.first)];
            const double weight = S * inverse.im;
            if (!(weight > 0) || !std::isfinite(inverse.re)) {
                return false;  // a weight lost to underflow: the full solve decides
            }
            const double root = std::sqrt(weight);
            const double outward = S / root;
            weightOf[l * H + static_cast<std::size_t>(n)] = weight;
            outwardOf[l * H + static_cast<std::size_t>(n)] = outward;
            invRootOf[l * H + static_cast<std::size_t>(n)] = 1 / root;
            double drive = 0;  // Σ b⁰² over the layer's two parts
            for (int part = 0; part < 2; ++part) {
                const std::size_t begin = Index(layer.first, n, part);
                for (std::size_t i = begin; i < begin + static_cast<std::size_t>(layer.turns); ++i) {
                    drive += drive_[i] * drive_[i];
                }
            }
            const double blockFF = outward * outward * drive;
            ff += blockFF;
            dd += Norm(inverse) * blockFF * (outward * outward / weight);
        }
    }
    if (!(ff > 0)) {
        return false;
    }
    work_ += 2 * static_cast<std::int64_t>(size);
    if (ff / (std::sqrt(dd) + CouplingNormBound(active, outwardOf, invRootOf) * std::sqrt(ff)) > threshold) {
        return true;
    }
    // The weights element by element, for the product and the steps.
    std::vector<double> sigma(size, 0.0), outward(size, 0.0), shrink(size, 1.0);
    std::vector<Complex> inward(size), f(size), adjoint(size);
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const Layer& layer = layers_[l];
        for (int n = 1; n <= active; ++n) {
            const Complex inverse = inverseOf[static_cast<std::size_t>(n)];
            const std::size_t block = l * H + static_cast<std::size_t>(n);
            const Complex diagonal = inverse * (1 / inverse.im);
            const Complex in = Complex{invRootOf[block], 0} / diagonal;
            for (int part = 0; part < 2; ++part) {
                const std::size_t begin = Index(layer.first, n, part);
                for (std::size_t i = begin; i < begin + static_cast<std::size_t>(layer.turns); ++i) {
                    sigma[i] = weightOf[block];
                    adjoint[i] = Conjugate(inverse);
                    shrink[i] = 1 / Norm(diagonal);
                    inward[i] = in;
                    outward[i] = outwardOf[block];
                    f[i] = {outward[i] * drive_[i], 0};
                }
            }
        }
    }
    {
        std::vector<Complex> u(size), Ku;
        for (std::size_t i = 0; i < size; ++i) {
            u[i] = f[i] * outward[i];
        }
        Couple(u, Ku, active, true);
        double aa = 0;
        for (std::size_t i = 0; i < size; ++i) {
            aa += Norm(adjoint[i] * u[i] - Ku[i]) / sigma[i];
        }
        work_ += 4 * static_cast<std::int64_t>(size);
        if (aa > 0 && ff / std::sqrt(aa) > threshold) {
            return true;
        }
    }
    const double s = SkewBound(at.active, sigma);
    if (!(s < kMostSkew)) {
        return false;
    }

    // z = Â ĉ's diagonal times ĉ; M z = z − outward ∘ K (inward ∘ z) = Â ĉ.
    std::vector<Complex> c(size), Kc(size);
    const auto length = static_cast<std::int64_t>(size);
    const auto operate = [&](const std::vector<Complex>& v, std::vector<Complex>& out) {
        work_ += length;
        for (std::size_t i = 0; i < size; ++i) {
            c[i] = inward[i] * v[i];
        }
        Couple(c, Kc, active);
        for (std::size_t i = 0; i < size; ++i) {
            out[i] = v[i] - Kc[i] * outward[i];
        }
    };
    // ‖ĉ‖ for z + V y.
    std::vector<Complex> z(size), trial(size), r = f;
    const auto normOf = [&](const std::vector<Complex>& v) {
        double sum = 0;
        for (std::size_t i = 0; i < size; ++i) {
            sum += Norm(v[i]) * shrink[i];
        }
        work_ += length;
        return std::sqrt(sum);
    };
    // Whether ‖ĉ‖ ± bound decides: 1 above, −1 below, 0 not yet.
    const auto decides = [&](double norm, double bound) {
        if (norm - bound > threshold) {
            return 1;
        }
        // Below, or too close to tell: At decides.
        return norm + bound < threshold || bound <= kCloseCall * norm ? -1 : 0;
    };
    // Each step's combination and its residual from the kept products: the
    // residual that decides is the vectors', not the iteration's estimate.
    KrylovCycle cycle(size, kBoundRestart, true);
    std::vector<Complex> trialResidual(size);
    int iterations = 0;
    int verdict = decides(0, Length(r) / (1 - s));
    while (verdict == 0 && iterations < kMostBoundIterations) {
        cycle.Start(r, Length(r));
        while (verdict == 0 && !cycle.Full() && iterations < kMostBoundIterations) {
            cycle.Step(operate, work_);
            ++iterations;
            trial = z;
            cycle.AddTo(trial, work_);
            trialResidual = r;
            cycle.TakeFrom(trialResidual, work_);
            verdict = decides(normOf(trial), Length(trialResidual) / (1 - s));
        }
        z = trial;
        r = trialResidual;
    }
    return verdict > 0;
}

double CoilAcResistance::CouplingNormBound(int active, const std::vector<double>& outwardOf,
                                           const std::vector<double>& invRootOf) const {
    // ‖K̂‖₂ ≤ √(‖K̂‖₁ ‖K̂‖∞), K̂_ij = outward_i K_ij / √σ_j: the largest sum of
    // |K̂| over a row and over a column. A row of layer A sums over its
    // turns' neighbours in B, a run of the pair's entries: all of them bound
    // it, as a column of B by the same entries.
    const auto H = static_cast<std::size_t>(harmonics_ + 1);
    std::vector<double> rows(layers_.size() * H, 0.0), columns(layers_.size() * H, 0.0);
    for (const LayerPair& pair : pairs_) {
        const std::size_t A = pair.at * H, B = pair.from * H;
        const DipoleSums& sums = pair.sums;
        const double weight = outwardOf[A + 1] * invRootOf[B + 1];
        rows[A + 1] += std::max(sums.toCos, sums.toSin) * weight;
        columns[B + 1] += std::max(sums.fromCos, sums.fromSin) * weight;
        // A term's block (re, −im; −im, −re): each row and column |re| + |im|.
        for (const EddyNearTerms* list : pair.nearTerms) {
            const std::size_t terms = list->ends[static_cast<std::size_t>(active)];
            work_ += static_cast<std::int64_t>(terms);
            for (std::size_t t = 0; t < terms; ++t) {
                const TranslationTerm& term = list->couplings[t];
                const auto to = static_cast<std::size_t>(term.to), from = static_cast<std::size_t>(term.from);
                const double value = (std::fabs(term.re) + std::fabs(term.im)) * outwardOf[A + to] * invRootOf[B + from];
                rows[A + to] += value;
                columns[B + from] += value;
            }
        }
    }
    const double row = *std::max_element(rows.begin(), rows.end());
    const double column = *std::max_element(columns.begin(), columns.end());
    return std::sqrt(row * column) * (1 + 1e-9);
}

double CoilAcResistance::SkewBound(int active, const std::vector<double>& sigma) const {
    // Row by row, Σ_j |K̂_ij − K̂_ji| / 2 with K̂_ij = S_i K_ij / √(σ_i σ_j):
    // each pair of layers against its transpose, `back`, which holds K_ji.
    // A row of layer A sums over its turns' neighbours, a run of the entries
    // of each pair; all of them, taken for every row of A, bound it: a sum
    // per layer and harmonic (both parts alike, as below).
    const std::size_t count = layers_.size();
    const auto H = static_cast<std::size_t>(harmonics_ + 1);
    std::vector<double> rowSum(count * H, 0.0);
    // A transposed term's values by (from, to), and whether it is there.
    std::vector<TranslationTerm> backTerm(H * H);
    std::vector<char> present(H * H, 0);
    std::vector<std::size_t> keys;  // those present
    // 1/√σ by layer and harmonic: σ is the same along a layer.
    std::vector<double> invRoot(count * H, 0.0);
    for (std::size_t j = 0; j < count; ++j) {
        for (int n = 1; n <= active; ++n) {
            invRoot[j * H + static_cast<std::size_t>(n)] = 1 / std::sqrt(sigma[Index(layers_[j].first, n, 0)]);
        }
    }
    for (const LayerPair& pair : pairs_) {
        const LayerPair& back = pairs_[pair.from * count + pair.at];
        const Layer& A = layers_[pair.at];
        const Layer& B = layers_[pair.from];
        const double RA = radius_[static_cast<std::size_t>(A.first)];
        const double RB = radius_[static_cast<std::size_t>(B.first)];
        double* row = rowSum.data() + pair.at * H;
        // Dipoles: turn m of A from n of B at m − n + B.turns − 1, the
        // transpose at n − m + A.turns − 1; (cos, sin) from (cos, sin).
        const double scale = 0.5 * invRoot[pair.at * H + 1] * invRoot[pair.from * H + 1];
        const std::size_t entries = pair.dipole.size();
        work_ += static_cast<std::int64_t>(entries);
        double toCos = 0, toSin = 0;
        for (std::size_t k = 0; k < entries; ++k) {
            const DipoleCoupling& c = pair.dipole[k];
            const DipoleCoupling& t = back.dipole[entries - 1 - k];
            toCos += std::fabs(RA * c.cc - RB * t.cc) + std::fabs(RA * c.cs - RB * t.sc);
            toSin += std::fabs(RA * c.sc - RB * t.cs) + std::fabs(RA * c.ss - RB * t.ss);
        }
        row[1] += std::max(toCos, toSin) * scale;
        // The higher harmonics: at each Δ, (cos, sin) from (cos, sin)
        // through (re, −im; −im, −re), so both rows of a harmonic take one sum.
        for (std::size_t e = 0; e < pair.nearDelta.size(); ++e) {
            const std::int64_t delta = pair.nearDelta[e];
            const auto found = std::lower_bound(back.nearDelta.begin(), back.nearDelta.end(), -delta);
            if (found != back.nearDelta.end() && *found == -delta) {
                const EddyNearTerms& list = *back.nearTerms[static_cast<std::size_t>(found - back.nearDelta.begin())];
                for (std::size_t t = 0; t < list.ends[static_cast<std::size_t>(active)]; ++t) {
                    const TranslationTerm& term = list.couplings[t];
                    const std::size_t key = static_cast<std::size_t>(term.from) * H + static_cast<std::size_t>(term.to);
                    backTerm[key] = term;
                    present[key] = 1;
                    keys.push_back(key);
                }
            }
            const auto weigh = [&](int to, int from, double re, double im, double reBack, double imBack) {
                const double Si = to * RA, Sj = from * RB;
                const double norm = 0.5 * invRoot[pair.at * H + static_cast<std::size_t>(to)] *
                                    invRoot[pair.from * H + static_cast<std::size_t>(from)];
                row[to] += (std::fabs(Si * re - Sj * reBack) + std::fabs(Si * im - Sj * imBack)) * norm;
            };
            const EddyNearTerms& list = *pair.nearTerms[e];
            for (std::size_t n = 0; n < list.ends[static_cast<std::size_t>(active)]; ++n) {
                const TranslationTerm& term = list.couplings[n];
                ++work_;
                const std::size_t key = static_cast<std::size_t>(term.to) * H + static_cast<std::size_t>(term.from);
                const TranslationTerm t = present[key] != 0 ? backTerm[key] : TranslationTerm{};
                present[key] = 0;
                weigh(term.to, term.from, term.re, term.im, t.re, t.im);
            }
            // Transposed terms with none here: K_ij = 0.
            for (const std::size_t key : keys) {
                if (present[key] != 0) {
                    present[key] = 0;
                    const TranslationTerm& t = backTerm[key];
                    weigh(t.from, t.to, 0, 0, t.re, t.im);
                }
            }
            keys.clear();
        }
    }
    double most = 0;
    for (const double sum : rowSum) {
        most = std::max(most, sum);
    }
    return most * (1 + 1e-9);
}

AcResistanceValue CoilAcResistance::Result(const Frequency& at, const Field& c, const Field& b, int iterations) const {
    const WireHarmonics& wire = at.wire;
    const double frequency = at.frequency, delta = at.delta;
    // The eddy loss per turn, Σ_n w_n |b_n|², and the eddy flux through the
    // turns, Σ R n c_n · b⁰_n (reciprocity: harmonic n of one turn sends
    // n (c · b⁰) through another, in μ0 Î R).
    double loss = 0;
    Complex flux{};
    const double perMetre = rho_ / (kPi * d_ * d_ / 4);
    for (std::int64_t turn = 0; turn < turns_; ++turn) {
        double turnLoss = 0;
        Complex turnFlux{};
        for (int n = 1; n <= harmonics_; ++n) {
            for (int part = 0; part < 2; ++part) {
                const std::size_t i = Index(turn, n, part);
                const Complex total{b[i].re + drive_[i], b[i].im};
                turnLoss += wire.lossWeight[static_cast<std::size_t>(n - 1)] * Norm(total);
                turnFlux += c[i] * (drive_[i] * n);
            }
        }
        const double R = radius_[static_cast<std::size_t>(turn)];
        loss += 2 * kPi * R * turnLoss;
        flux += turnFlux * R;
    }
    const double omega = 2 * kPi * frequency;
    AcResistanceValue value;
    value.frequency = frequency;
    value.dcResistance = dcResistance_;
    value.dOverDelta = d_ / delta;
    value.skinResistance = dcResistance_ * wire.internalImpedance.re;
    value.proximityResistance = perMetre * loss;
    value.acResistance = value.skinResistance + value.proximityResistance;
    value.proximityFromVoltage = -omega * kMu0 * flux.im;
    // The internal inductance's change from μ0/(8π) per metre, and the
    // eddy flux; H to mH.
    const double internal = dcResistance_ * wire.internalImpedance.im / omega - kMu0 / (8 * kPi) * wireLength_;
    value.inductanceChange = (internal + kMu0 * flux.re) * 1e3;
    value.iterations = iterations;
    return value;
}

}  // namespace coil
