// Equaliser filter throughput: blocks of 2N samples per second, the work
// the preview player does in real time.
#include "KEqualization.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// Times the equaliser. BM_ApplyEqFilter builds a curve with four points and a filter of
// state.range(0) bins at 44.1 kHz, then filters one block of twice that many samples in place each
// iteration, reporting blocks per second as a rate. BM_EvalEq times one evalEq lookup as the
// frequency sweeps across the audible range.
void BM_ApplyEqFilter(benchmark::State& state)
{
    const int bins = static_cast<int>(state.range(0));
    KEqualization* curve = newEqualization();
    insertEqPoint(curve, 100, 1.5);
    insertEqPoint(curve, 800, 0.7);
    insertEqPoint(curve, 2000, 1.2);
    insertEqPoint(curve, 12000, 0.5);
    KEqFilter* filter = newEqFilter(curve, bins, 44100.0);
    // The block holds 2 × bins samples, for example 1 024 for 512 bins, filled once with a slow
    // sine and then filtered again in place.
    std::vector<double> block(2 * bins);
    for (int i = 0; i < 2 * bins; ++i)
        block[i] = std::sin(i * 0.01);
    for (auto _ : state) {
        applyEqFilter(block.data(), filter);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["blocks/s"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
    freeEqFilter(&filter);
    freeEqualization(&curve);
}

void BM_EvalEq(benchmark::State& state)
{
    KEqualization* curve = newEqualization();
    for (double f : {100.0, 800.0, 2000.0, 12000.0})
        insertEqPoint(curve, f, 1.0 + f / 20000.0);
    double f = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evalEq(curve, f));
        // Steps of 37 Hz rise to 20 017, the first value above 20 000, and then wrap back to 0.
        f = f > 20000 ? 0 : f + 37;
    }
    freeEqualization(&curve);
}

} // namespace

BENCHMARK(BM_ApplyEqFilter)->Arg(512)->Arg(2048);
BENCHMARK(BM_EvalEq);
