// Streamline placement on the comparison field of streamlines_compare.py: u = -1 - x^2 + y,
// v = 1 + x - y^2 over [-3, 3]^2 sampled on 1000 x 1000 nodes, an 800 pixel map, a
// separation of 1.2 % of its width (9.6 pixels). The placement alone (the samples are
// made once); items per second are lines placed per second, in real time. The target is
// at most 50 ms on one core; the placement is one sequence of decisions, so more threads
// only share the scan of the grid and the lines' magnitudes.

#include <benchmark/benchmark.h>

#include <vector>

#include "quivera/field/streamlines.h"

namespace {

using namespace quivera;

constexpr int kNodes = 1000;
constexpr double kMap = 800.0;

const std::vector<VectorSample>& samples() {
    static const std::vector<VectorSample> made = [] {
        std::vector<VectorSample> s(static_cast<std::size_t>(kNodes) * kNodes);
        for (int i = 0; i < kNodes; ++i) {
            for (int j = 0; j < kNodes; ++j) {
                const double x = -3.0 + 6.0 * j / (kNodes - 1);
                const double y = -3.0 + 6.0 * i / (kNodes - 1);
                s[static_cast<std::size_t>(i) * kNodes + j] = {static_cast<float>(-1.0 - x * x + y),
                                                               static_cast<float>(1.0 + x - y * y)};
            }
        }
        return s;
    }();
    return made;
}

void PlaceStreamlines(benchmark::State& state) {
    const FlowGrid grid{kNodes, kNodes, samples().data(), -3.0, 3.0, -3.0, 3.0};
    StreamlineOptions options;
    options.separation = 0.012 * kMap;
    options.cellWidth = options.cellHeight = kMap / (kNodes - 1);
    options.threads = static_cast<int>(state.range(0));
    std::size_t lines = 0;
    std::size_t points = 0;
    for (auto _ : state) {
        const std::vector<Streamline> placed = placeStreamlines(grid, options);
        lines = placed.size();
        points = 0;
        for (const Streamline& line : placed) points += line.points.size();
        benchmark::DoNotOptimize(placed.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(lines));
}
BENCHMARK(PlaceStreamlines)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
