// Terrava's hot paths: the map images, the isolines, and valueAt.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "platform/gdi/painter.h"
#include "terrava/isolines/isoline_drawing.h"
#include "terrava/isolines/isoline_segments.h"
#include "terrava/model/grid_function.h"

namespace {

// A smooth function with many hills on a 1000 x 1000 grid.
terrava::GridFunction makeGrid(int levels) {
    terrava::GridFunction g;
    g.xMin = 0;
    g.xMax = 6;
    g.yMin = 0;
    g.yMax = 6;
    // The sizes are node counts, so 1000 nodes a side make 999 cells; the loops below and the cell
    // count in BM_DrawIsolines depend on that.
    g.allocate(1000, 1000, levels);
    for (int ix = 0; ix < 1000; ++ix) {
        for (int iy = 0; iy < 1000; ++iy) {
            // Dividing by 999 puts the last node exactly on the upper bound: 999 * 6.0 / 999 = 6,
            // matching xMax and yMax.
            const double x = ix * 6.0 / 999, y = iy * 6.0 / 999;
            g.values[ix][iy] = std::sin(3 * x) * std::cos(2 * y) + 0.5 * std::sin(7 * x + 3 * y);
        }
    }
    // One colour more than there are levels, hence the <=. The factor adds k to each of the three
    // low bytes, so k = 20 gives 0x14283C, with no carry between bytes.
    for (int k = 0; k <= levels; ++k) g.colors[k] = 0x10203u * static_cast<unsigned>(k);
    g.computeLevels();
    return g;
}

void BM_BuildImages(benchmark::State& state) {
    terrava::GridFunction g = makeGrid(10);
    g.mapWidth = 3800;
    g.mapHeight = 2940;
    // g outlives the iterations, so each build after the first finds the bitmaps of the one
    // before.
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.buildImages());
    }
    state.counters["map_pixels_per_s"] =
        benchmark::Counter(static_cast<double>(g.mapWidth) * g.mapHeight,
                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildImages)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first build for a map size, which also has to get fresh memory for both images.
void BM_BuildImagesFresh(benchmark::State& state) {
    terrava::GridFunction g = makeGrid(10);
    g.mapWidth = 3800;
    g.mapHeight = 2940;
    for (auto _ : state) {
        // Dropping the old bitmaps happens off the clock, so that only the build is measured.
        state.PauseTiming();
        g.steppedBitmap = gdi::Surface();
        g.blendedBitmap = gdi::Surface();
        state.ResumeTiming();
        benchmark::DoNotOptimize(g.buildImages());
    }
    state.counters["map_pixels_per_s"] =
        benchmark::Counter(static_cast<double>(g.mapWidth) * g.mapHeight,
                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildImagesFresh)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawIsolines(benchmark::State& state) {
    const bool parabolic = state.range(0) != 0;
    terrava::GridFunction g = makeGrid(20);
    g.mapWidth = 1000;
    g.mapHeight = 1000;
    gdi::Surface surface(1060, 1060);
    for (auto _ : state) {
        gdi::Painter painter(surface);
        terrava::drawIsolines(painter, g, {parabolic, false, false}, {});
    }
    state.SetLabel(parabolic ? "parabolic" : "linear");
    // 999 x 999 cells times the 20 levels passed to makeGrid, 19,960,020 per iteration; change
    // these numbers together.
    state.counters["cell_levels_per_s"] =
        benchmark::Counter(999.0 * 999.0 * 20, benchmark::Counter::kIsIterationInvariantRate);
    // How many segments the picture holds: each costs two valueAt calls to
    // orient it and a line to draw, whatever passes over the empty cells.
    double segments = 0;
    // Counted once after the timed loop, with the same parabolic choice, so the count costs the
    // measurement nothing.
    terrava::forEachIsolineSegment(g, parabolic, {},
                                   [&](double, const terrava::Line&) { ++segments; });
    state.counters["segments"] = segments;
}
BENCHMARK(BM_DrawIsolines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ValueAt(benchmark::State& state) {
    const terrava::GridFunction g = makeGrid(10);
    // The fixed seed gives the same points on each run, and drawing them before the loop keeps the
    // generator out of the timing.
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> u(0, 6);
    std::vector<double> xs(4096), ys(4096);
    for (auto& v : xs) v = u(rng);
    for (auto& v : ys) v = u(rng);
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division and works because 4096 is a power of two: i
        // = 4096 gives 0 again.
        benchmark::DoNotOptimize(g.valueAt(xs[i & 4095], ys[i & 4095]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValueAt);

}  // namespace

BENCHMARK_MAIN();
