// SPDX-License-Identifier: GPL-3.0-or-later
// A whole run of the optimal page (press to "Finished", offscreen) against
// the bare search it makes, and the literal walk; the ratios are what the
// progress bar and the event processing cost. Run by hand:
//   build/bench/bench/window_bench

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/HelvaneApplication.h"
#include "coil/formulas/OptimalCoil.h"
#include "forms/frmMainU.h"

namespace {

forms::TfrmMain* window = nullptr;

// The default grid searched without a window, by find.
template <class Finder>
void SearchDefaultGrid(benchmark::State& state, Finder find) {
    const coil::CoilSearchInput in;
    const coil::CoilSearchProgress progress = [] {};
    for (auto _ : state) {
        benchmark::DoNotOptimize(find(in, progress, nullptr));
    }
}

void BM_BareSearch_DefaultGrid(benchmark::State& state) { SearchDefaultGrid(state, coil::FindOptimalCoil); }
BENCHMARK(BM_BareSearch_DefaultGrid)->Unit(benchmark::kMillisecond);

void BM_BareWalk_DefaultGrid(benchmark::State& state) { SearchDefaultGrid(state, coil::FindOptimalCoilByWalk); }
BENCHMARK(BM_BareWalk_DefaultGrid)->Unit(benchmark::kMillisecond);

void BM_WindowRun_DefaultGrid(benchmark::State& state) {
    auto* calculate = window->findChild<QAbstractButton*>(QStringLiteral("btnCalculateOptimal"));
    auto* log = window->findChild<QPlainTextEdit*>(QStringLiteral("Memo"));
    for (auto _ : state) {
        calculate->click();
        state.PauseTiming();
        log->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowRun_DefaultGrid)->Unit(benchmark::kMillisecond);

// The fixed cost of a run: one pair, no search to speak of; what remains is
// painting the window at the start and the end.
void BM_WindowRun_OnePair(benchmark::State& state) {
    const auto set = [](const char* name, const char* text) {
        window->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
    };
    set("ebCO_D0_max", "5");
    set("ebCO_a_max", "5");
    set("ebCO_L", "0.0005");
    BM_WindowRun_DefaultGrid(state);
    set("ebCO_D0_max", "300");
    set("ebCO_a_max", "300");
    set("ebCO_L", "0.404");
}
BENCHMARK(BM_WindowRun_OnePair)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    THelvaneApplication app(argc, argv);
    forms::TfrmMain frmMain(app);
    frmMain.show();
    window = &frmMain;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
