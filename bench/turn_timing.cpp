// SPDX-License-Identifier: GPL-3.0-or-later
// Times the turn-by-turn model, the turns-to-wind step, the resistance at
// a frequency and the search for the least loss at one, natively and in WebAssembly under Node, with the same code
// and the same coils, so that the two can be compared. Run by hand:
//   build/bench/bench/turn_timing
//   node --no-experimental-fetch build/web/bench/turn_timing.js
// Each figure is the median of repeated runs, in milliseconds.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "coil/formulas/CoilFormulas.h"
#include "coil/winding/AcResistance.h"
#include "coil/winding/TurnByTurn.h"
#include "coil/winding/TurnsToWind.h"
#include "coil/winding/WoundSearch.h"

namespace {

double MedianMilliseconds(const std::function<double()>& run) {
    std::vector<double> times;
    double sink = 0;
    const auto start = std::chrono::steady_clock::now();
    while (times.size() < 5 || (times.size() < 200 && std::chrono::steady_clock::now() - start < std::chrono::seconds(2))) {
        const auto t0 = std::chrono::steady_clock::now();
        sink += run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    if (sink == 0) {
        std::puts("");  // keeps the runs from being optimised away
    }
    return times[times.size() / 2];
}

}  // namespace

int main() {
    using coil::WindingStyle;
    // Square windings of 1 mm wire on a 50 mm former: about √N turns a layer.
    struct Winding {
        double N, a;
    };
    for (const Winding w : {Winding{100, 10.5}, Winding{1000, 32.5}, Winding{5000, 71.5}}) {
        const double N = w.N, a = w.a;
        for (const WindingStyle style : {WindingStyle::Layered, WindingStyle::Orthocyclic}) {
            const double ms = MedianMilliseconds(
                [&] { return coil::TurnByTurnInductance(N, 50, coil::WoundWire{1, 0}, a, style).L; });
            std::printf("turn by turn, %5.0f turns, %-11s %9.3f ms\n", N,
                        style == WindingStyle::Layered ? "layered:" : "orthocyclic:", ms);
        }
    }
    const double defaultWind = MedianMilliseconds([] {
        return coil::TurnsToWind(0.404, 24, coil::WoundWire{0.8, 0}, 9, WindingStyle::Layered, 114, 20).L;
    });
    std::printf("turns to wind, default search's coil (114 turns): %9.3f ms\n", defaultWind);
    const double target = coil::CalculateInductance(1000, 50, 1, 32.5);
    const double thousandWind = MedianMilliseconds([&] {
        return coil::TurnsToWind(target, 50, coil::WoundWire{1, 0}, 32.5, WindingStyle::Layered, 1000, 20).L;
    });
    std::printf("turns to wind, 1000-turn coil:                    %9.3f ms\n", thousandWind);
    // The resistance at a frequency, the eddy currents solved, of 100 and
    // 1000 orthocyclic turns: at 100 kHz, and a sweep of 50 frequencies
    // from 20 Hz to 2 MHz.
    std::vector<double> sweep;
    for (int i = 0; i < 50; ++i) {
        sweep.push_back(20 * std::pow(1e5, i / 49.0));
    }
    for (const double turns : {100.0, 1000.0}) {
        const coil::TurnLayout layout =
            coil::LayOutTurns(turns, 50, coil::WoundWire{1, 0}, turns == 100 ? 10.5 : 32.5, WindingStyle::Orthocyclic);
        const double one = MedianMilliseconds([&] { return coil::CoilAcResistance(layout, 1, 20).At(1e5).acResistance; });
        const double all =
            MedianMilliseconds([&] { return coil::CoilAcResistance(layout, 1, 20).AtEach(sweep).back().acResistance; });
        std::printf("resistance of %4.0f turns at 100 kHz: %9.3f ms, at 50 frequencies: %9.3f ms\n", turns, one, all);
    }

    // The least loss at 3 kHz of 0.4 mH in 1.0g2 wire (1.094 mm over its
    // enamel), the default grid: one run, it is long enough.
    coil::CoilSearchInput in;
    in.d = 1.0, in.p = 1.094, in.L_target = 0.4;
    const auto t0 = std::chrono::steady_clock::now();
    const auto found = coil::FindWoundOptimum(in, WindingStyle::Layered, {coil::WoundObjective::Loss, 3e3});
    const double search = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("least loss at 3 kHz, default grid, 0.4 mH of 1.0g2: %9.0f ms (N = %lld)\n", search,
                found ? static_cast<long long>(found->N) : 0LL);
}
