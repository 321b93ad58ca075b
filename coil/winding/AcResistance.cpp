// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/AcResistance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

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

// A pair of rings' couplings computed (their fields by elliptic integrals)
// take about as long as this many coupling terms applied; the higher
// harmonics' terms between two close turns, this many more.
constexpr std::int64_t kCouplingWork = 300;
constexpr std::int64_t kNearTermsWork = 26000;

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

// Solves x − T∘(K x) = rhs by restarted GMRES with modified Gram–Schmidt
// and Givens rotations, from the x given (of rhs's size, or empty for 0);
// `apply` gives K x. Returns the iterations taken.
// `work` grows by the vector operations' length, a step an element.
template <class Apply>
int Gmres(Apply&& apply, const std::vector<Complex>& T, const std::vector<Complex>& rhs, std::vector<Complex>& x,
          std::int64_t& work) {
    const std::size_t size = rhs.size();
    if (x.size() != size) {
        x.assign(size, Complex{});
    }
    const double target = kSolveTolerance * Length(rhs);
    if (target == 0) {
        return 0;
    }
    std::vector<Complex> Kx(size);
    const auto length = static_cast<std::int64_t>(size);
    const auto operate = [&](const std::vector<Complex>& v, std::vector<Complex>& out) {
        work += length;
        apply(v, Kx);
        for (std::size_t i = 0; i < size; ++i) {
            out[i] = v[i] - T[i] * Kx[i];
        }
    };
    int iterations = 0;
    // The Krylov basis, each vector allocated when first reached.
    std::vector<std::vector<Complex>> basis(kRestart + 1);
    basis[0].resize(size);
    std::vector<Complex> h((kRestart + 1) * kRestart), cs(kRestart), sn(kRestart), g(kRestart + 1), y(kRestart);
    std::vector<double> cosine(kRestart);
    const auto H = [&](int row, int column) -> Complex& { return h[static_cast<std::size_t>(row * kRestart + column)]; };
    std::vector<Complex> r(size);
    while (iterations < kMaxIterations) {
        operate(x, r);
        for (std::size_t i = 0; i < size; ++i) {
            r[i] = rhs[i] - r[i];
        }
        const double beta = Length(r);
        if (beta <= target) {
            return iterations;
        }
        for (std::size_t i = 0; i < size; ++i) {
            basis[0][i] = r[i] * (1 / beta);
        }
        g.assign(kRestart + 1, Complex{});
        g[0] = {beta, 0};
        int k = 0;
        double residual = beta;
        for (; k < kRestart && iterations < kMaxIterations; ++k, ++iterations) {
            std::vector<Complex>& w = basis[static_cast<std::size_t>(k + 1)];
            w.resize(size);
            operate(basis[static_cast<std::size_t>(k)], w);
            work += 2 * (k + 1) * length;  // the orthogonalisation
            for (int j = 0; j <= k; ++j) {
                double im = 0;
                const double re = Dot(basis[static_cast<std::size_t>(j)], w, im);
                const Complex coefficient{re, im};
                H(j, k) = coefficient;
                const std::vector<Complex>& v = basis[static_cast<std::size_t>(j)];
                for (std::size_t i = 0; i < size; ++i) {
                    w[i] = w[i] - coefficient * v[i];
                }
            }
            const double norm = Length(w);
            H(k + 1, k) = {norm, 0};
            if (norm > 0) {
                for (std::size_t i = 0; i < size; ++i) {
                    w[i] = w[i] * (1 / norm);
                }
            }
            // The earlier rotations, then a new one that zeroes H(k+1, k).
            for (int j = 0; j < k; ++j) {
                const Complex a = H(j, k), b = H(j + 1, k);
                H(j, k) = a * cosine[static_cast<std::size_t>(j)] + sn[static_cast<std::size_t>(j)] * b;
                H(j + 1, k) = b * cosine[static_cast<std::size_t>(j)] - Conjugate(sn[static_cast<std::size_t>(j)]) * a;
            }
            const Complex a = H(k, k), b = H(k + 1, k);
            const double absA = std::sqrt(Norm(a)), r2 = std::sqrt(Norm(a) + Norm(b));
            double c = 0;
            Complex s{1, 0};
            if (absA > 0) {
                c = absA / r2;
                s = (a * (1 / absA)) * Conjugate(b) * (1 / r2);
            }
            cosine[static_cast<std::size_t>(k)] = c;
            sn[static_cast<std::size_t>(k)] = s;
            H(k, k) = a * c + s * b;
            H(k + 1, k) = {};
            const Complex gk = g[static_cast<std::size_t>(k)];
            g[static_cast<std::size_t>(k)] = gk * c;
            g[static_cast<std::size_t>(k + 1)] = Complex{} - Conjugate(s) * gk;
            residual = std::sqrt(Norm(g[static_cast<std::size_t>(k + 1)]));
            if (residual <= target) {
                ++k;
                ++iterations;
                break;
            }
        }
        // x += V y, H y = g on the rotated triangle.
        for (int j = k - 1; j >= 0; --j) {
            Complex sum = g[static_cast<std::size_t>(j)];
            for (int l = j + 1; l < k; ++l) {
                sum = sum - H(j, l) * y[static_cast<std::size_t>(l)];
            }
            y[static_cast<std::size_t>(j)] = sum / H(j, j);
        }
        work += k * length;
        for (int j = 0; j < k; ++j) {
            const std::vector<Complex>& v = basis[static_cast<std::size_t>(j)];
            const Complex yj = y[static_cast<std::size_t>(j)];
            for (std::size_t i = 0; i < size; ++i) {
                x[i] = x[i] + yj * v[i];
            }
        }
        if (residual <= target) {
            return iterations;
        }
    }
    throw Error("The eddy currents' solve did not converge");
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
        near_.clear();
        couplings_ = 0;
        rho_ = rho;
        harmonics_ = harmonics;
    }
}

CoilAcResistance::CoilAcResistance(const TurnLayout& layout, double d, double temperature, int harmonics,
                                   EddyCouplingCache* cache)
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
    if (cache != nullptr) {
        cache->Use(rhoMm, harmonics_);
    }
    // The couplings at Δ between a turn of B and one of A, at an axial
    // distance (Δ + A.shift − B.shift) × pitch; the higher harmonics' only
    // for turns close by, sorted by the higher harmonic they join, so that a
    // solve with fewer stops early (then by source and target: one order
    // everywhere).
    std::vector<std::vector<TranslationTerm>> ownNear;  // without a cache
    std::vector<std::vector<TranslationTerm>>& near = cache != nullptr ? cache->near_ : ownNear;
    const auto compute = [&](const Layer& A, const Layer& B, std::int64_t delta) {
        work_ += kCouplingWork;
        EddyCouplingCache::Coupling c;
        c.known = true;
        const double z = (static_cast<double>(delta) + A.shift - B.shift) * layout.pitch;
        c.uniform = RingUniformHarmonic(B.radius, A.radius, z, rhoMm);
        if (harmonics_ >= 2) {
            c.gradient = RingGradientHarmonic(B.radius, A.radius, z, rhoMm);
        }
        c.dipole = RingDipoleCoupling(B.radius, A.radius, z, rhoMm);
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
            near.push_back(std::move(terms));
        }
        return c;
    };
    for (std::size_t at = 0; at < layers_.size(); ++at) {
        const Layer& A = layers_[at];
        for (std::size_t from = 0; from < layers_.size(); ++from) {
            const Layer& B = layers_[from];
            LayerPair pair{at, from, {}, {}, {}};
            // Δ from −(B.turns − 1) to A.turns − 1, the axial distance
            // (Δ + A.shift − B.shift) × pitch.
            const std::int64_t lowest = -(B.turns - 1);
            const auto count = static_cast<std::size_t>(A.turns + B.turns - 1);
            work_ += static_cast<std::int64_t>(count) + 2 * A.turns;
            std::vector<UniformHarmonic> uniform(count), gradient(count);
            pair.dipole.resize(count);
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
                uniform[k] = c->uniform;
                gradient[k] = c->gradient;
                pair.dipole[k] = c->dipole;
                if (c->near >= 0) {
                    pair.nearDelta.push_back(delta);
                    pair.nearTerms.push_back(near[static_cast<std::size_t>(c->near)]);
                }
            }
            // b⁰ at turn m of A: Σ over the n of B, Δ = m − n; running sums.
            for (int harmonic = 1; harmonic <= 2 && harmonic <= harmonics_; ++harmonic) {
                const std::vector<UniformHarmonic>& table = harmonic == 1 ? uniform : gradient;
                std::vector<UniformHarmonic> running(count + 1);
                for (std::size_t k = 0; k < count; ++k) {
                    running[k + 1] = {running[k].cos + table[k].cos, running[k].sin + table[k].sin};
                }
                for (std::int64_t m = 0; m < A.turns; ++m) {
                    const auto low = static_cast<std::size_t>(m), high = low + static_cast<std::size_t>(B.turns);
                    drive_[Index(A.first + m, harmonic, 0)] += running[high].cos - running[low].cos;
                    drive_[Index(A.first + m, harmonic, 1)] += running[high].sin - running[low].sin;
                }
            }
            // The net currents' higher harmonics, from the turns close by.
            for (std::size_t e = 0; e < pair.nearDelta.size(); ++e) {
                for (const TranslationTerm& term : pair.nearTerms[e]) {
                    if (term.from != 0) {
                        continue;
                    }
                    for (std::int64_t m = 0; m < A.turns; ++m) {
                        const std::int64_t n = m - pair.nearDelta[e];
                        if (n < 0 || n >= B.turns) {
                            continue;
                        }
                        drive_[Index(A.first + m, term.to, 0)] += term.re;
                        drive_[Index(A.first + m, term.to, 1)] += -term.im;
                    }
                }
            }
            pairs_.push_back(std::move(pair));
        }
    }
}

void CoilAcResistance::Couple(const Field& c, Field& b, int active) const {
    b.assign(c.size(), Complex{});
    // The dipoles of all turns side by side, (cos, sin) by turn.
    std::vector<Complex> dipoles(static_cast<std::size_t>(turns_ * 2));
    for (std::int64_t turn = 0; turn < turns_; ++turn) {
        dipoles[static_cast<std::size_t>(2 * turn)] = c[Index(turn, 1, 0)];
        dipoles[static_cast<std::size_t>(2 * turn + 1)] = c[Index(turn, 1, 1)];
    }
    for (const LayerPair& pair : pairs_) {
        const Layer& A = layers_[pair.at];
        const Layer& B = layers_[pair.from];
        // Dipole to dipole, every pair of turns: Δ = m − n, index Δ + B.turns − 1.
        const Complex* from = dipoles.data() + 2 * B.first;
        work_ += A.turns * B.turns;
        for (std::int64_t m = 0; m < A.turns; ++m) {
            double bcRe = 0, bcIm = 0, bsRe = 0, bsIm = 0;
            const DipoleCoupling* k = pair.dipole.data() + (m + B.turns - 1);
            for (std::int64_t n = 0; n < B.turns; ++n, --k) {
                const Complex cc = from[2 * n], cs = from[2 * n + 1];
                bcRe += cc.re * k->cc + cs.re * k->cs;
                bcIm += cc.im * k->cc + cs.im * k->cs;
                bsRe += cc.re * k->sc + cs.re * k->ss;
                bsIm += cc.im * k->sc + cs.im * k->ss;
            }
            b[Index(A.first + m, 1, 0)] += Complex{bcRe, bcIm};
            b[Index(A.first + m, 1, 1)] += Complex{bsRe, bsIm};
        }
        // The higher harmonics, between turns close by.
        for (std::size_t e = 0; e < pair.nearDelta.size(); ++e) {
            const std::int64_t delta = pair.nearDelta[e];
            const std::int64_t low = delta > 0 ? delta : 0;
            const std::int64_t high = B.turns + delta < A.turns ? B.turns + delta : A.turns;
            if (low >= high) {
                continue;
            }
            // Turn by turn along the layers, a fixed stride apart.
            const auto stride = static_cast<std::ptrdiff_t>(2 * harmonics_);
            const auto count = static_cast<std::ptrdiff_t>(high - low);
            for (const TranslationTerm& term : pair.nearTerms[e]) {
                if (std::max(term.from, term.to) > active) {
                    break;
                }
                if (term.from == 0) {
                    continue;
                }
                work_ += count;
                const Complex* source = c.data() + Index(B.first + low - delta, term.from, 0);
                Complex* target = b.data() + Index(A.first + low, term.to, 0);
                for (std::ptrdiff_t k = 0; k < count; ++k, source += stride, target += stride) {
                    const Complex cc = source[0], cs = source[1];
                    target[0] += cc * term.re - cs * term.im;
                    target[1] += Complex{} - cc * term.im - cs * term.re;
                }
            }
        }
    }
}

CoilAcResistance::Frequency CoilAcResistance::Prepare(double frequency, int active) const {
    if (!(frequency > 0) || std::isinf(frequency)) {
        throw Error("Frequency f must be greater than 0 Hz");
    }
    if (!refusal_.empty()) {
        throw Error(refusal_);
    }
    Frequency at;
    at.frequency = frequency;
    at.delta = SkinDepth(rho_, frequency);
    const double x = d_ / 2 / at.delta;
    at.wire = RoundWireHarmonics(x, harmonics_);
    // The harmonics the eddy currents take up: a few while the wire is thin
    // beside δ (above 4 + ρ/δ they change R_ac by less than 10⁻⁷ of it
    // there); the rest answer the drive alone.
    at.active = active > 0 ? active : static_cast<int>(std::min<double>(harmonics_, 4 + std::ceil(x)));
    const std::size_t size = drive_.size();
    at.T.resize(size);
    at.rhs.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        const auto n = static_cast<int>((i / 2) % static_cast<std::size_t>(harmonics_)) + 1;
        at.T[i] = n <= at.active ? at.wire.reflection[static_cast<std::size_t>(n - 1)] : Complex{};
        at.rhs[i] = at.T[i] * drive_[i];
    }
    return at;
}

AcResistanceValue CoilAcResistance::At(double frequency) const {
    const Frequency at = Prepare(frequency, 0);
    Field c, b;
    const int active = at.active;
    const int iterations =
        Gmres([this, active](const Field& v, Field& out) { Couple(v, out, active); }, at.T, at.rhs, c, work_);
    Couple(c, b, active);
    return Result(at, c, b, iterations);
}

std::vector<AcResistanceValue> CoilAcResistance::AtEach(const std::vector<double>& frequencies) const {
    // The solutions found so far span a space in which the eddy currents at
    // a neighbouring frequency mostly lie: the best fit there (least
    // squares on the residual) is taken where it meets the solve's
    // tolerance, and a full solve, started from it, is made and added where
    // it does not. K is applied to the space once, since it does not depend
    // on the frequency; every harmonic is taken up.
    const auto apply = [this](const Field& v, Field& out) { Couple(v, out, harmonics_); };
    std::vector<Field> space, coupled;  // orthonormal V, and K V
    std::vector<AcResistanceValue> values;
    const std::size_t size = drive_.size();
    for (const double f : frequencies) {
        const Frequency at = Prepare(f, harmonics_);
        Field c(size), Kc(size);
        int iterations = 0;
        bool fits = false;
        if (!space.empty()) {
            // W = V − T∘(K V), orthonormalised into Q (modified Gram–Schmidt),
            // W y = Q R y, y = R⁻¹ Qᴴ rhs.
            const std::size_t k = space.size();
            std::vector<Field> q(k, Field(size));
            std::vector<Complex> R(k * k);
            bool independent = true;
            for (std::size_t j = 0; j < k && independent; ++j) {
                Field& w = q[j];
                for (std::size_t i = 0; i < size; ++i) {
                    w[i] = space[j][i] - at.T[i] * coupled[j][i];
                }
                for (std::size_t l = 0; l < j; ++l) {
                    double im = 0;
                    const double re = Dot(q[l], w, im);
                    const Complex r{re, im};
                    R[l * k + j] = r;
                    for (std::size_t i = 0; i < size; ++i) {
                        w[i] = w[i] - r * q[l][i];
                    }
                }
                const double norm = Length(w);
                independent = norm > 0;
                R[j * k + j] = {norm, 0};
                for (std::size_t i = 0; i < size && independent; ++i) {
                    w[i] = w[i] * (1 / norm);
                }
            }
            if (independent) {
                std::vector<Complex> z(k), y(k);
                Field residual = at.rhs;
                for (std::size_t j = 0; j < k; ++j) {
                    double im = 0;
                    const double re = Dot(q[j], at.rhs, im);
                    z[j] = {re, im};
                    for (std::size_t i = 0; i < size; ++i) {
                        residual[i] = residual[i] - z[j] * q[j][i];
                    }
                }
                for (std::size_t j = k; j-- > 0;) {
                    Complex sum = z[j];
                    for (std::size_t l = j + 1; l < k; ++l) {
                        sum = sum - R[j * k + l] * y[l];
                    }
                    y[j] = sum / R[j * k + j];
                }
                for (std::size_t j = 0; j < k; ++j) {
                    for (std::size_t i = 0; i < size; ++i) {
                        c[i] += y[j] * space[j][i];
                        Kc[i] += y[j] * coupled[j][i];
                    }
                }
                fits = Length(residual) <= kSolveTolerance * Length(at.rhs);
            }
        }
        if (!fits) {
            iterations = Gmres(apply, at.T, at.rhs, c, work_);
            Couple(c, Kc, harmonics_);
            // The solution joins the space, orthonormalised against it.
            Field v = c, Kv = Kc;
            for (std::size_t j = 0; j < space.size(); ++j) {
                double im = 0;
                const double re = Dot(space[j], v, im);
                const Complex r{re, im};
                for (std::size_t i = 0; i < size; ++i) {
                    v[i] = v[i] - r * space[j][i];
                    Kv[i] = Kv[i] - r * coupled[j][i];
                }
            }
            const double norm = Length(v);
            if (norm > 0) {
                for (std::size_t i = 0; i < size; ++i) {
                    v[i] = v[i] * (1 / norm);
                    Kv[i] = Kv[i] * (1 / norm);
                }
                space.push_back(std::move(v));
                coupled.push_back(std::move(Kv));
            }
        }
        values.push_back(Result(at, c, Kc, iterations));
    }
    return values;
}

double CoilAcResistance::LowerBound(double frequency) const {
    // The field driving the wires is b = b⁰ + K c with c = T b, so
    // b = b⁰ + K T b; the eddy loss is ‖D b‖², D = diag(√(2πR w_n)) (the
    // sum in Result). With u = D b and M = D K T D⁻¹, u = u⁰ + M u, and so
    // ‖u‖ ≥ ‖u⁰‖ − ‖M‖ ‖u‖, ‖u‖ ≥ ‖u⁰‖/(1 + ‖M‖), where ‖M‖₂ is at most
    // √(‖M‖₁ ‖M‖∞), its largest column and row sums of |entries| (Hölder).
    // The skin loss is the same as At's. The eddy part is taken 10⁻³ lower,
    // far more than the solve's residual, 10⁻⁹ of the drive, moves At's.
    const Frequency at = Prepare(frequency, 0);
    const WireHarmonics& wire = at.wire;
    const std::size_t size = drive_.size();
    const double skin = dcResistance_ * wire.internalImpedance.re * (1 - 1e-9);
    std::vector<double> weight(size), reflection(size), rowSum(size, 0.0), columnSum(size, 0.0);
    const auto stride = static_cast<std::size_t>(2 * harmonics_);  // from one turn to the next
    double drive = 0;
    for (std::int64_t turn = 0; turn < turns_; ++turn) {
        for (int n = 1; n <= harmonics_; ++n) {
            const double w = 2 * kPi * radius_[static_cast<std::size_t>(turn)] *
                             wire.lossWeight[static_cast<std::size_t>(n - 1)];
            if (!(w > 0)) {
                return skin;  // a weight lost to underflow: no ratio of weights
            }
            for (int part = 0; part < 2; ++part) {
                const std::size_t i = Index(turn, n, part);
                weight[i] = std::sqrt(w);
                reflection[i] = std::sqrt(Norm(at.T[i]));
                drive += w * drive_[i] * drive_[i];
            }
        }
    }

    for (const LayerPair& pair : pairs_) {
        const Layer& A = layers_[pair.at];
        const Layer& B = layers_[pair.from];
        // Dipole to dipole: turn m of A from turn n of B through the entry
        // m − n + B.turns − 1, so each row and column sums a run of the
        // entries, taken from running sums. The weights' ratio is √(R_A/R_B)
        // and the reflection T_1's, the same for every entry of the pair.
        const double scale = std::sqrt(A.radius / B.radius) * reflection[Index(0, 1, 0)];
        const std::size_t count = pair.dipole.size();
        work_ += static_cast<std::int64_t>(count) + A.turns + B.turns;
        std::vector<double> toCos(count + 1, 0.0), toSin(count + 1, 0.0), fromCos(count + 1, 0.0),
            fromSin(count + 1, 0.0);
        for (std::size_t k = 0; k < count; ++k) {
            const DipoleCoupling& c = pair.dipole[k];
            toCos[k + 1] = toCos[k] + std::fabs(c.cc) + std::fabs(c.cs);
            toSin[k + 1] = toSin[k] + std::fabs(c.sc) + std::fabs(c.ss);
            fromCos[k + 1] = fromCos[k] + std::fabs(c.cc) + std::fabs(c.sc);
            fromSin[k + 1] = fromSin[k] + std::fabs(c.cs) + std::fabs(c.ss);
        }
        const auto run = [](const std::vector<double>& sums, std::int64_t first, std::int64_t length) {
            return sums[static_cast<std::size_t>(first + length)] - sums[static_cast<std::size_t>(first)];
        };
        for (std::int64_t m = 0; m < A.turns; ++m) {
            rowSum[Index(A.first + m, 1, 0)] += scale * run(toCos, m, B.turns);
            rowSum[Index(A.first + m, 1, 1)] += scale * run(toSin, m, B.turns);
        }
        for (std::int64_t n = 0; n < B.turns; ++n) {
            columnSum[Index(B.first + n, 1, 0)] += scale * run(fromCos, B.turns - 1 - n, A.turns);
            columnSum[Index(B.first + n, 1, 1)] += scale * run(fromSin, B.turns - 1 - n, A.turns);
        }
        // The higher harmonics between turns close by, as Couple applies
        // them: (cos, sin) from (cos, sin) through (re, −im; −im, −re), one
        // entry for every turn along the layers.
        for (std::size_t e = 0; e < pair.nearDelta.size(); ++e) {
            const std::int64_t delta = pair.nearDelta[e];
            const std::int64_t low = std::max<std::int64_t>(0, delta);
            const std::int64_t high = std::min(A.turns, B.turns + delta);
            for (const TranslationTerm& term : pair.nearTerms[e]) {
                if (std::max(term.from, term.to) > at.active) {
                    break;
                }
                if (term.from == 0) {
                    continue;
                }
                const std::size_t to = Index(A.first, term.to, 0), from = Index(B.first, term.from, 0);
                const double factor = reflection[from] * weight[to] / weight[from];
                const double re = std::fabs(term.re) * factor, im = std::fabs(term.im) * factor;
                work_ += high - low;
                for (std::int64_t m = low; m < high; ++m) {
                    const std::size_t target = to + static_cast<std::size_t>(m) * stride;
                    const std::size_t source = from + static_cast<std::size_t>(m - delta) * stride;
                    rowSum[target] += re + im;
                    rowSum[target + 1] += im + re;
                    columnSum[source] += re + im;
                    columnSum[source + 1] += im + re;
                }
            }
        }
    }
    double rows = 0, columns = 0;
    for (std::size_t i = 0; i < size; ++i) {
        rows = std::max(rows, rowSum[i]);
        columns = std::max(columns, columnSum[i]);
    }
    work_ += static_cast<std::int64_t>(size);
    const double norm = std::sqrt(rows * columns);
    const double perMetre = rho_ / (kPi * d_ * d_ / 4);
    return skin + perMetre * drive / ((1 + norm) * (1 + norm)) * (1 - 1e-3);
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
