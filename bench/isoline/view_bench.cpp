// Isoline's picture: the map panel's colour map of a 1000 x 1000 mesh in a 1900 x 1000 panel in
// each mode, on one thread and on two (the figure to set beside matplotlib_compare.py), the
// whole map panel with its isolines and mesh lines, and the wait after a click on Zoom+: the
// new window of a 3000 x 2500 mesh and the full render of a 1920 x 1080 client area.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "bench/isoline/bench_field.h"
#include "isoline/view/colour_map.h"
#include "isoline/view/isoline_isoview.h"
#include "isoline/view/isoline_view.h"

namespace isoline::bench {
namespace {

constexpr int mapNodes = 1000;
constexpr int mapLevels = 10;
constexpr int panelWidth = 1900;
constexpr int panelHeight = 1000;

const Mesh& mapMesh() {
    static const Mesh mesh = benchMesh(mapNodes);
    return mesh;
}

// The colour scale's colours for the bench levels: the blue-green-red ramp.
std::vector<gdi::ColorWord> rampColours(const Mesh& mesh, int n) {
    std::vector<gdi::ColorWord> colours(static_cast<std::size_t>(n) + 1);
    std::vector<float> levels(static_cast<std::size_t>(n));
    ColourScale(&mesh).build(n, colours, levels);
    return colours;
}

// state.range(0): the mode; state.range(1): the threads.
void BM_ColourMap(benchmark::State& state) {
    Mesh mesh = mapMesh();
    mesh.setInterpolationMode(static_cast<InterpolationMode>(state.range(0)));
    const std::vector<float> levels = benchLevels(mesh, mapLevels);
    const std::vector<gdi::ColorWord> colours = rampColours(mesh, mapLevels);
    gdi::Surface surface(panelWidth, panelHeight);
    const gdi::Rect rect = surface.bounds();
    const WorldRect b = mesh.getBounds();
    ViewTransform transform;
    transform.init(nullptr, rect.left, rect.top, rect.right, rect.bottom, b.x0, b.y0, b.x1, b.y1);
    const int threads = static_cast<int>(state.range(1));
    for (auto _ : state) {
        drawColourMap(surface, rect, transform, mesh, colours, levels, threads);
        benchmark::DoNotOptimize(surface.scanline(0));
        benchmark::ClobberMemory();
    }
    state.counters["pixels_per_s"] = benchmark::Counter(
        static_cast<double>(panelWidth) * panelHeight * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ColourMap)
    ->ArgNames({"mode", "threads"})
    ->ArgsProduct({{0, 1, 2}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole map panel as the view draws it: white, the map, the isolines, the mesh lines.
void BM_MapPanelAllLayers(benchmark::State& state) {
    Mesh mesh = mapMesh();
    mesh.setInterpolationMode(static_cast<InterpolationMode>(state.range(0)));
    const std::vector<float> levels = benchLevels(mesh, mapLevels);
    CIsoline_Isoview panel(&mesh);
    panel.SetScale(mapLevels, rampColours(mesh, mapLevels), levels);
    panel.setThreadCount(2);
    gdi::Surface surface(panelWidth, panelHeight);
    for (auto _ : state) {
        gdi::Painter painter(surface);
        panel.Draw(painter, surface.bounds());
        benchmark::DoNotOptimize(surface.scanline(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MapPanelAllLayers)
    ->ArgName("mode")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A mesh file of the bench field, so the document loads it as a user's file.
std::string meshFileText(int columns, int rows, int levels) {
    std::string text = std::to_string(levels) + "\n0\n0 0\n" + std::to_string(columns - 1) + "\n" +
                       std::to_string(rows - 1) + "\n";
    char line[32];
    std::vector<float> xs(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        xs[i] = static_cast<float>(-3.0 + 6.0 * i / (columns - 1));
        text.append(line,
                    static_cast<std::size_t>(std::snprintf(line, sizeof line, "%.9g\n", xs[i])));
    }
    std::vector<float> ys(static_cast<std::size_t>(rows));
    for (int j = 0; j < rows; ++j) {
        ys[j] = static_cast<float>(-2.5 + 5.0 * j / (rows - 1));
        text.append(line,
                    static_cast<std::size_t>(std::snprintf(line, sizeof line, "%.9g\n", ys[j])));
    }
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const double x = xs[i], y = ys[j];
            const float z =
                static_cast<float>(std::sin(1.7 * x) * std::cos(1.3 * y) + 0.15 * x * y);
            text.append(line,
                        static_cast<std::size_t>(std::snprintf(line, sizeof line, "%.9g\n", z)));
        }
    }
    return text;
}

// The time a user waits after a click on Zoom+: the new window cut from a 3000 x 2500 mesh
// (which the map panel draws as it is), and the render of the whole 1920 x 1080 client area (map
// with isolines and mesh lines, legend, frames). Each round starts again from the whole mesh.
void BM_ZoomInThenRender(benchmark::State& state) {
    static const std::string text = meshFileText(3000, 2500, 16);
    MeshDocument document;
    IsolineView view(document);
    view.setThreadCount(2);
    view.OnSize({1920, 1080});
    std::istringstream in(text);
    if (!document.load(in).ok) {
        state.SkipWithError("the bench mesh does not load");
        return;
    }
    view.OnDraw();
    for (auto _ : state) {
        state.PauseTiming();
        view.OnCommand(CommandUndo);
        state.ResumeTiming();
        view.OnCommand(CommandZoomIn);
        benchmark::DoNotOptimize(view.OnDraw().scanline(0));
    }
}
BENCHMARK(BM_ZoomInThenRender)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace isoline::bench

BENCHMARK_MAIN();
