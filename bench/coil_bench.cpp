// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the numeric core. Run by hand:
//   cmake --preset bench && cmake --build --preset bench && build/bench/bench/coil_bench

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "coil/arithmetic/Extended.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/formulas/FormulaSteps.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/winding/AcResistance.h"
#include "coil/winding/TurnByTurn.h"
#include "coil/winding/TurnsToWind.h"
#include "coil/winding/WoundSearch.h"

namespace {

void BM_CalculateInductance(benchmark::State& state) {
    double N = 114;
    for (auto _ : state) {
        benchmark::DoNotOptimize(N);
        benchmark::DoNotOptimize(coil::CalculateInductance(N, 24, 0.8, 9));
    }
}
BENCHMARK(BM_CalculateInductance);

// The numbers of files and of the screen, written exactly from their bits:
// values as a CSV row holds them, and the extremes, whose exact expansions
// are long.
const std::array<double, 8> kWrittenValues = {0.404,  11.498731766963218, 51.6,    0.38890000000000002,
                                              114,    2.5e-7,             1e-300, 1.7976931348623157e308};
void BM_ShortestText(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : kWrittenValues) {
            benchmark::DoNotOptimize(coil::ShortestText(value));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kWrittenValues.size()));
}
BENCHMARK(BM_ShortestText);

void BM_FormatFixed(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : kWrittenValues) {
            benchmark::DoNotOptimize(coil::FormatFixed(value, {8, 4}, U'.'));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kWrittenValues.size()));
}
BENCHMARK(BM_FormatFixed);

// The turn-by-turn model on square windings of 1 mm wire on a 50 mm former
// (about √N turns a layer), orthocyclic; and the turns to wind for the
// default search's coil and for a 1000-turn coil.
void BM_TurnByTurn(benchmark::State& state) {
    const double N = static_cast<double>(state.range(0));
    const double a = N == 100 ? 10.5 : N == 1000 ? 32.5 : 71.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            coil::TurnByTurnInductance(N, 50, coil::WoundWire{1, 0}, a, coil::WindingStyle::Orthocyclic).L);
    }
}
BENCHMARK(BM_TurnByTurn)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The resistance at a frequency of an orthocyclic coil of 1 mm wire on a
// 50 mm former (100 turns in 4 layers, 1000 turns in about 31), the eddy
// currents solved: at 100 kHz (d/δ = 4.8, where the solve takes most
// iterations of the audio and radio range), or a sweep of 50 frequencies
// from 20 Hz to 2 MHz, evenly on a logarithmic axis.
void BM_AcResistance(benchmark::State& state) {
    const auto turns = static_cast<double>(state.range(0));
    const coil::TurnLayout layout =
        coil::LayOutTurns(turns, 50, coil::WoundWire{1, 0}, turns == 100 ? 10.5 : 32.5, coil::WindingStyle::Orthocyclic);
    const int points = static_cast<int>(state.range(1));
    std::vector<double> sweep;
    for (int i = 0; i < points; ++i) {
        sweep.push_back(20 * std::pow(1e5, i / 49.0));
    }
    for (auto _ : state) {
        const coil::CoilAcResistance coil(layout, 1, 20);
        if (points == 1) {
            benchmark::DoNotOptimize(coil.At(1e5).acResistance);
        } else {
            benchmark::DoNotOptimize(coil.AtEach(sweep).back().acResistance);
        }
    }
}
BENCHMARK(BM_AcResistance)
    ->ArgNames({"turns", "frequencies"})
    ->Args({100, 1})
    ->Args({100, 50})
    ->Args({1000, 1})
    ->Args({1000, 50})
    ->Unit(benchmark::kMillisecond);

void BM_TurnsToWind(benchmark::State& state) {
    const bool thousand = state.range(0) == 1000;
    const double target = thousand ? coil::CalculateInductance(1000, 50, 1, 32.5) : 0.404;
    for (auto _ : state) {
        benchmark::DoNotOptimize(thousand ? coil::TurnsToWind(target, 50, coil::WoundWire{1, 0}, 32.5,
                                                              coil::WindingStyle::Layered, 1000, 20)
                                          : coil::TurnsToWind(target, 24, coil::WoundWire{0.8, 0}, 9,
                                                              coil::WindingStyle::Layered, 114, 20));
    }
}
BENCHMARK(BM_TurnsToWind)->Arg(114)->Arg(1000)->Unit(benchmark::kMillisecond);

// Limits against none: the default grid with an outer diameter of at most
// 30 mm (the plain answer has 40.2 mm), and 16 wire sizes (0.5 to 2 mm)
// with a resistance of at most 0.35 ohm, against the same without limits.
void BM_LimitedSearch(benchmark::State& state) {
    const bool limited = state.range(1) != 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            coil::CoilSearchInput in;
            in.maxOuterDiameter = limited ? 30 : 0;
            benchmark::DoNotOptimize(coil::FindOptimalCoil(in, [] {}));
        } else {
            double d = 0.5;
            for (int size = 0; size < 16; ++size, d += 0.1) {
                coil::CoilSearchInput in;
                in.d = d;
                in.maxResistance = limited ? 0.35 : 0;
                benchmark::DoNotOptimize(coil::FindOptimalCoil(in, [] {}));
            }
        }
    }
}
BENCHMARK(BM_LimitedSearch)->ArgNames({"sweep", "limited"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The coil to wind (the search by the turns themselves): the default grid,
// the grid of 0.25 mm steps in D0 and a, the default grid with an outer
// diameter of at most 30 mm and a resistance of at most 0.4 ohm, and large
// windings: 100 mH from up to 20,000 turns, 1 H of 0.3 mm wire from up to
// 100,000; in both winding styles. Its counters: the share of pairs skipped
// unscanned and the turn sums per pair.
void BM_WoundSearch(benchmark::State& state) {
    coil::CoilSearchInput in;
    if (state.range(0) == 1) {
        in.D0_step = in.a_step = 0.25;
    } else if (state.range(0) == 2) {
        in.maxOuterDiameter = 30;
        in.maxResistance = 0.4;
    } else if (state.range(0) == 3) {
        in.L_target = 100;
        in.N_max = 20000;
    } else if (state.range(0) == 4) {
        in.L_target = 1000;
        in.N_max = 100000;
        in.d = 0.3;
    }
    const auto style = state.range(1) == 0 ? coil::WindingStyle::Layered : coil::WindingStyle::Orthocyclic;
    coil::WoundSearchStats stats;
    for (auto _ : state) {
        benchmark::DoNotOptimize(coil::FindWoundOptimum(in, style, &stats));
    }
    state.counters["skipped"] = static_cast<double>(stats.skippedPairs) / static_cast<double>(stats.pairs);
    state.counters["sums/pair"] = static_cast<double>(stats.turnSums) / static_cast<double>(stats.pairs);
}
// Arguments: grid (0 default, 1 steps of 0.25 mm, 2 limits, 3 and 4 large windings), style (0 layered, 1
// orthocyclic).
BENCHMARK(BM_WoundSearch)
    ->ArgNames({"grid", "style"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The coil to wind with the least loss at a frequency, on the default grid
// (0.8 mm wire): at 1 kHz, 10 kHz and 100 kHz, and on the grid of 0.5 mm
// steps at 10 kHz. Its counters: the candidates met, and of them the share
// passed over by a few steps of its solve with their error bounded, and the
// share solved in full.
void BM_LossSearch(benchmark::State& state) {
    coil::CoilSearchInput in;
    if (state.range(1) == 1) {
        in.D0_step = in.a_step = 0.5;
    }
    const coil::WoundGoal goal{coil::WoundObjective::Loss, static_cast<double>(state.range(0))};
    coil::WoundSearchStats stats;
    bool refused = false;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(coil::FindWoundOptimum(in, coil::WindingStyle::Layered, goal, &stats));
        } catch (const coil::LossSearchRefused&) {
            refused = true;  // the budget ran out: the time is the budget's
        }
    }
    state.counters["refused"] = refused ? 1 : 0;
    const auto candidates = static_cast<double>(stats.candidates);
    state.counters["candidates"] = candidates;
    state.counters["bounded"] = static_cast<double>(stats.bounded) / candidates;
    state.counters["solved"] = static_cast<double>(stats.weighed) / candidates;
}
// Arguments: the frequency in Hz, the grid (0 default, 1 steps of 0.5 mm).
BENCHMARK(BM_LossSearch)
    ->ArgNames({"f", "grid"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The fast search against the literal walk on four grids: the default one,
// a fine one (D0 and a in steps of 0.25, N in steps of 0.5), a coarse one
// (all steps 10), and the default one with a wire length to reach that no
// candidate reaches, so that no pair can be skipped. The ratio of the two
// times is the speed-up.
coil::CoilSearchInput Grid(int kind) {
    coil::CoilSearchInput in;  // N 10..1000, D0 5..300, a 5..300, d 0.8, L 0.404
    if (kind == 1) {
        in.D0_step = in.a_step = 0.25;
        in.N_step = 0.5;
    } else if (kind == 2) {
        in.N_step = in.D0_step = in.a_step = 10;
    } else if (kind == 3) {
        in.LimitLength = 1e6;
    }
    return in;
}

template <bool kFast>
void BM_Search(benchmark::State& state) {
    const coil::CoilSearchInput in = Grid(static_cast<int>(state.range(0)));
    const coil::CoilSearchProgress progress = [] {};
    coil::CoilSearchStats stats;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kFast ? coil::FindOptimalCoil(in, progress, &stats)
                                       : coil::FindOptimalCoilByWalk(in, progress, &stats));
    }
    state.counters["evaluations"] = static_cast<double>(stats.inductanceEvaluations);
    state.counters["skipped"] = static_cast<double>(stats.skippedPairs);
}
void BM_FindOptimalCoil(benchmark::State& state) { BM_Search<true>(state); }
void BM_FindOptimalCoilByWalk(benchmark::State& state) { BM_Search<false>(state); }
// Arguments: 0 default grid, 1 fine grid, 2 coarse grid, 3 nothing to skip.
BENCHMARK(BM_FindOptimalCoil)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindOptimalCoilByWalk)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The long search as helvane-cli and the page run it: D0 and a in steps of
// 0.1, a wire length no coil reaches, so every pair is scanned; in batches,
// with and without the statistics the no-coil reason needs.
void BM_LongSearch(benchmark::State& state) {
    coil::CoilSearchInput in;
    in.D0_step = in.a_step = 0.1;
    in.LimitLength = 1e6;
    coil::CoilSearchStats stats;
    coil::CoilSearchStats* const wanted = state.range(0) != 0 ? &stats : nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(coil::FindOptimalCoilInBatches(in, [](std::int64_t) {}, wanted));
    }
}
BENCHMARK(BM_LongSearch)->ArgName("stats")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// CalculateInductance without the fault checks, called out of line as the
// real one is (noipa: no copy specialised for the sweep's constant d).
[[gnu::noipa]] double UncheckedInductance(double N, double D0, double d, double a) {
    coil::steps::UncheckedArith m;
    return coil::steps::Inductance(m, N, D0, d, a);
}

// The inductance over the default grid's first 60 turns of every 7th pair,
// with and without the fault checks; the ratio of the two is their cost.
template <bool kChecked>
double SweepInductance() {
    double sum = 0;
    for (double D0 = 5; D0 <= 300; D0 += 7) {
        for (double a = 5; a <= 300; a += 7) {
            for (double N = 10; N < 70; N += 1) {
                sum += kChecked ? coil::CalculateInductance(N, D0, 0.8, a)
                                : UncheckedInductance(N, D0, 0.8, a);
            }
        }
    }
    return sum;
}

void BM_InductanceSweep_Checked(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SweepInductance<true>());
    }
}
BENCHMARK(BM_InductanceSweep_Checked)->Unit(benchmark::kMicrosecond);

void BM_InductanceSweep_Unchecked(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SweepInductance<false>());
    }
}
BENCHMARK(BM_InductanceSweep_Unchecked)->Unit(benchmark::kMicrosecond);

// One operation of the extended type at a time, on the software type and,
// where there is one, the x87: 1024 independent operations on varied
// operands per iteration, so the figure is throughput, as in the search.
template <class T>
std::array<T, 1024> Operands(double scale) {
    std::array<T, 1024> values{};
    std::uint64_t state = 12345;
    for (T& v : values) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        v = T(static_cast<double>(state >> 11) * 0x1p-53 * scale + 0.5);
    }
    return values;
}

template <class T, char kOp>
void BM_ExtendedOperation(benchmark::State& state) {
    const std::array<T, 1024> x = Operands<T>(100);
    const std::array<T, 1024> y = Operands<T>(3);
    std::array<double, 1024> out{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) {
            if constexpr (kOp == '+') {
                out[i] = static_cast<double>(x[i] + y[i]);
            } else if constexpr (kOp == '*') {
                out[i] = static_cast<double>(x[i] * y[i]);
            } else {
                out[i] = static_cast<double>(x[i] / y[i]);
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(x.size()));
}
BENCHMARK(BM_ExtendedOperation<coil::SoftExtended, '+'>)->Name("BM_SoftExtended_AddStore");
BENCHMARK(BM_ExtendedOperation<coil::SoftExtended, '*'>)->Name("BM_SoftExtended_MulStore");
BENCHMARK(BM_ExtendedOperation<coil::SoftExtended, '/'>)->Name("BM_SoftExtended_DivStore");
#if HELVANE_HAS_X87_LONG_DOUBLE
BENCHMARK(BM_ExtendedOperation<long double, '+'>)->Name("BM_X87_AddStore");
BENCHMARK(BM_ExtendedOperation<long double, '*'>)->Name("BM_X87_MulStore");
BENCHMARK(BM_ExtendedOperation<long double, '/'>)->Name("BM_X87_DivStore");
#endif

}  // namespace
