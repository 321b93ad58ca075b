// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/winding/WindingNetwork.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/Pi.h"
#include "coil/winding/DenseSolve.h"
#include "coil/winding/RingInductance.h"
#include "coil/winding/TurnCapacitance.h"

namespace coil {
namespace {

struct Place {
    double R, z;
    std::size_t index;  // in the layout's order of turns
};

// The turns in the wire's order: layer by layer, each wound back over the last.
std::vector<Place> AlongTheWire(const TurnLayout& layout) {
    std::vector<Place> places;
    std::size_t first = 0;
    for (std::size_t l = 0; l < layout.layers.size(); ++l) {
        const TurnLayer& layer = layout.layers[l];
        const auto count = static_cast<std::size_t>(layer.turns);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = l % 2 == 0 ? k : count - 1 - k;
            places.push_back({layer.radius, (layer.shift + static_cast<double>(i)) * layout.pitch, first + i});
        }
        first += count;
    }
    return places;
}

}  // namespace

WindingNetwork::WindingNetwork(const TurnLayout& layout, const WoundWire& wire, double permittivity,
                               double temperature)
    : resistance_(layout, wire.d, temperature) {
    const std::vector<Place> places = AlongTheWire(layout);
    turns_ = places.size();
    const TurnCapacitanceMatrix C = TurnCapacitances(layout, wire.d, wire.Outer(), permittivity);
    capacitance_.assign(turns_ * turns_, 0.0);
    inductance_.assign(turns_ * turns_, 0.0);
    double total = 0;
    for (const Place& p : places) {
        total += p.R;
    }
    for (std::size_t a = 0; a < turns_; ++a) {
        length_.push_back(places[a].R / total);
        for (std::size_t b = 0; b < turns_; ++b) {
            capacitance_[a * turns_ + b] =
                C.At(static_cast<std::int64_t>(places[a].index), static_cast<std::int64_t>(places[b].index)) * 1e-12;
            const double M = a == b ? RingSelfInductance(places[a].R, wire.d / 2)
                                    : RingMutualInductance(places[a].R, places[b].R, places[b].z - places[a].z);
            inductance_[a * turns_ + b] = M * 1e-3;  // mH to H
            inductanceSum_ += M * 1e-3;
        }
    }
}

Complex WindingNetwork::ImpedanceAt(double frequency) const {
    const AcResistanceValue ac = resistance_.At(frequency);
    const std::size_t N = turns_;
    const double omega = 2 * kPi * frequency;
    // Unknowns: the node potentials V_0 … V_N, then the turns' currents.
    const std::size_t size = 2 * N + 1;
    std::vector<Complex> A(size * size), b(size);
    const auto at = [&](std::size_t row, std::size_t column) -> Complex& { return A[row * size + column]; };
    const auto current = [&](std::size_t k) { return N + 1 + k; };
    // Turn k: V_k − V_{k+1} = (R_k + jω ΔL_k) I_k + jω Σ_m M_km I_m.
    const double dL = ac.inductanceChange * 1e-3;
    for (std::size_t k = 0; k < N; ++k) {
        const std::size_t row = k;
        at(row, k) = {1, 0};
        at(row, k + 1) = {-1, 0};
        for (std::size_t m = 0; m < N; ++m) {
            at(row, current(m)) = Complex{0, -omega * inductance_[k * N + m]};
        }
        at(row, current(k)) = at(row, current(k)) - Complex{ac.acResistance * length_[k], omega * dL * length_[k]};
    }
    // Node k: the current in from turn k − 1, out to turn k, and out as the
    // charging of half of each adjacent turn: Q_m = Σ_p C_mp (V_p + V_{p+1})/2.
    const auto charge = [&](std::size_t row, std::size_t m, double share) {
        for (std::size_t p = 0; p < N; ++p) {
            const double c = capacitance_[m * N + p] * share * 0.5;
            at(row, p) = at(row, p) + Complex{0, -omega * c};
            at(row, p + 1) = at(row, p + 1) + Complex{0, -omega * c};
        }
    };
    for (std::size_t k = 0; k < N; ++k) {
        const std::size_t row = N + k;
        if (k > 0) {
            at(row, current(k - 1)) = {1, 0};
            charge(row, k - 1, 0.5);
        }
        at(row, current(k)) = {-1, 0};
        charge(row, k, 0.5);
        b[row] = k == 0 ? Complex{-1, 0} : Complex{};  // one ampere into node 0
    }
    // Node N at 0 V.
    at(2 * N, N) = {1, 0};
    const std::vector<Complex> x =
        DenseFactors<Complex>(std::move(A), size, "The winding's network could not be solved at this frequency").Solve(b);
    return x[0];
}

double WindingNetwork::SelfResonance() const {
    // From 1 kHz up by 5 % until the reactance turns, then halving.
    double low = 1e3;
    double high = low;
    double reactance = ImpedanceAt(low).im;
    if (!(reactance > 0)) {
        throw Error("The winding's reactance is not inductive at 1 kHz");
    }
    for (int step = 0; step < 600; ++step) {
        high = low * 1.05;
        const double next = ImpedanceAt(high).im;
        if (next < 0) {
            break;
        }
        low = high;
        if (step == 599) {
            throw Error("No self-resonance was found below " + std::to_string(high) + " Hz");
        }
    }
    while (high - low > 1e-6 * low) {
        const double middle = 0.5 * (low + high);
        (ImpedanceAt(middle).im > 0 ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

}  // namespace coil
