// Isoline's hot paths: isolines over a 2000 x 2000 mesh with 10 levels in both build types
// (the figure to set beside contourpy_compare.py), setWindow on that mesh, and valueAt as the
// map panel calls it once per pixel.
#include <benchmark/benchmark.h>

#include <random>

#include "bench/isoline/bench_field.h"
#include "isoline/contour/draw_isolines.h"

namespace isoline::bench {
namespace {

constexpr int nodes = 2000;
constexpr int levelCount = 10;

const Mesh& sharedMesh() {
    static const Mesh mesh = benchMesh(nodes);
    return mesh;
}

// Counts the pieces and keeps the points alive, as cheap as a sink can be.
class CountingSink : public PathSink {
public:
    void moveTo(float x, float y) override { sum += x + y; }
    void lineTo(float x, float y) override {
        sum += x - y;
        ++pieces;
    }
    void beginExtraLevel() override {}

    long pieces = 0;
    double sum = 0;
};

void drawAllLevels(benchmark::State& state, BuildType type) {
    const Mesh& mesh = sharedMesh();
    const std::vector<float> levels = benchLevels(mesh, levelCount);
    long pieces = 0;
    for (auto _ : state) {
        CountingSink sink;
        drawIsolines(mesh.window(), levels, false, 0.0f, type, sink);
        benchmark::DoNotOptimize(sink.sum);
        pieces = sink.pieces;
    }
    const double cells = static_cast<double>(nodes - 1) * (nodes - 1);
    state.counters["cells_x_levels_per_s"] = benchmark::Counter(
        cells * levelCount * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pieces"] = static_cast<double>(pieces);
}

void BM_DrawIsolines_TrianglesOnly(benchmark::State& state) {
    drawAllLevels(state, BuildType::TrianglesOnly);
}
BENCHMARK(BM_DrawIsolines_TrianglesOnly)->Unit(benchmark::kMillisecond);

void BM_DrawIsolines_QuadsAndTriangles(benchmark::State& state) {
    drawAllLevels(state, BuildType::QuadsAndTriangles);
}
BENCHMARK(BM_DrawIsolines_QuadsAndTriangles)->Unit(benchmark::kMillisecond);

// A Zoom+ step: each side moves inwards by 15 % of the size.
void BM_SetWindow(benchmark::State& state) {
    Mesh mesh = sharedMesh();
    mesh.setInterpolationMode(InterpolationMode::TriangleBilinear);
    const WorldRect b = mesh.getBounds();
    const float dx = (b.x1 - b.x0) * 0.15f;
    const float dy = (b.y1 - b.y0) * 0.15f;
    for (auto _ : state) {
        WorldRect rect{b.x0 + dx, b.y0 + dy, b.x1 - dx, b.y1 - dy};
        mesh.setWindow(rect);
        benchmark::DoNotOptimize(mesh.getValues().data());
    }
}
BENCHMARK(BM_SetWindow)->Unit(benchmark::kMillisecond);

// One valueAt per pixel of a 1000 x 700 map panel.
void BM_ValueAtPerPixel(benchmark::State& state) {
    Mesh mesh = sharedMesh();
    mesh.setInterpolationMode(static_cast<InterpolationMode>(state.range(0)));
    const WorldRect b = mesh.getBounds();
    constexpr int width = 1000, height = 700;
    for (auto _ : state) {
        float sum = 0;
        for (int py = 0; py < height; ++py) {
            const float y = b.y1 - (b.y1 - b.y0) * py / height;
            for (int px = 0; px < width; ++px) {
                sum += mesh.valueAt(b.x0 + (b.x1 - b.x0) * px / width, y);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["values_per_s"] = benchmark::Counter(
        static_cast<double>(width) * height * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ValueAtPerPixel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace isoline::bench

BENCHMARK_MAIN();
