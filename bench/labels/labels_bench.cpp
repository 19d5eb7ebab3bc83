// The isoline labels' layout: the examples' pictures in both programs, and a 1000 x 1000
// grid with 20 levels (its segments found, chained and labelled; and the labelling alone).
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/isoline/bench_field.h"
#include "isoline/view/isoline_view.h"
#include "platform/gdi/painter.h"
#include "platform/labels/isoline_labels.h"
#include "terrava/model/builtin_sample.h"
#include "terrava/model/raster_function.h"
#include "terrava/model/terrava_document.h"
#include "terrava/view/labelled_isolines.h"
#include "terrava/view/picture.h"

namespace {

// Each benchmark prepares its field outside the timed loop and times only repeated layout calls,
// with a painter over a 1 x 1 surface because the layout asks for one and no picture is looked at.
// The two example benchmarks load text through readExample, where a file that cannot be opened
// gives an empty string, so the failure can first show at the load. The big Terrava benchmarks
// share the Grid1000 setup, while the mesh one drives a panel directly without a document. After
// the loop a counter gives the labels of the last pass, or the segment count where only the
// labelling is timed.
std::string readExample(const std::string& name) {
    std::ifstream in(std::string(FIELDVIEW_SOURCE_DIR) + "/examples/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Terrava: the built-in sample (0) or an example data file, as the window shows it.
void BM_TerravaExampleLabels(benchmark::State& state) {
    // The benchmark argument indexes this table, and the null at 0 selects the built-in sample.
    // DenseRange(0, 2) below has to match its three entries.
    static const char* files[] = {nullptr, "terrava-sample.dat", "terrava-hill-valley.dat"};
    terrava::TerravaDocument document;
    if (const char* file = files[state.range(0)]) {
        // SkipWithError does not return: the setup below still runs, and the timed loop then makes
        // no passes.
        if (!document.loadText(readExample(file)).ok) state.SkipWithError("example not read");
    } else {
        document.grid = terrava::makeBuiltinSample();
    }
    terrava::TerravaViewState view;
    terrava::initialUpdate(document.grid, view);
    view.showLabels = true;
    gdi::Surface measure(1, 1);
    gdi::Painter painter(measure);
    std::size_t labels = 0;
    for (auto _ : state) {
        const auto layout = terrava::labelledIsolines(painter, document.grid, view);
        // Reset in each pass, so the counter holds one layout's labels and does not grow with the
        // number of iterations.
        labels = 0;
        for (const auto& level : layout) labels += level.labels.size();
        benchmark::DoNotOptimize(labels);
    }
    state.counters["labels"] = static_cast<double>(labels);
}
BENCHMARK(BM_TerravaExampleLabels)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Isoline: an example mesh in the default 800 x 600 client area, with an extra isoline.
void BM_IsolineExampleLabels(benchmark::State& state) {
    static const char* files[] = {"isoline-example.txt", "isoline-saddle.txt"};
    isoline::MeshDocument document;
    isoline::IsolineView view(document);
    view.OnSize({800, 600});
    std::istringstream in(readExample(files[state.range(0)]));
    if (!document.load(in).ok) state.SkipWithError("example not read");
    view.setExtraLevel(0.3f);
    view.OnCommand(isoline::CommandIsolineLabels);
    gdi::Surface measure(1, 1);
    gdi::Painter painter(measure);
    std::size_t labels = 0;
    for (auto _ : state) {
        // The layout gets the map rectangle held in the view's state, not the whole 800 x 600
        // client area.
        const auto layout = view.mapPanel()->labelLayout(painter, view.state().mapRect);
        labels = 0;
        for (const auto& level : layout) labels += level.labels.size();
        benchmark::DoNotOptimize(labels);
    }
    state.counters["labels"] = static_cast<double>(labels);
}
BENCHMARK(BM_IsolineExampleLabels)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// A smooth function with many hills on 1000 x 1000 nodes, 20 levels, on a 1000 x 1000 map.
terrava::GridFunction grid1000() {
    terrava::GridFunction g;
    g.xMin = 0;
    g.xMax = 6;
    g.yMin = 0;
    g.yMax = 6;
    constexpr int kLevels = 20;
    // The node and colour arrays are indexed directly below, so the allocation comes first.
    g.allocate(1000, 1000, kLevels);
    for (int ix = 0; ix < 1000; ++ix) {
        for (int iy = 0; iy < 1000; ++iy) {
            // Dividing by 999, the number of intervals, puts the last node on the edge: ix = 999
            // gives x = 6, which is xMax.
            const double x = ix * 6.0 / 999, y = iy * 6.0 / 999;
            g.values[ix][iy] = std::sin(3 * x) * std::cos(2 * y) + 0.5 * std::sin(7 * x + 3 * y);
        }
    }
    // One colour more than levels, so k runs to 20 inclusive. Each byte grows by 1, 2 or 3 a step
    // and ends at 0x14283C, without a carry, so the 21 colours all differ.
    for (int k = 0; k <= kLevels; ++k) g.colors[k] = 0x10203u * static_cast<unsigned>(k);
    g.computeLevels();
    g.windowWidth = 1000 + terrava::kDrawingExtraWidth;
    g.windowHeight = 1000 + terrava::kDrawingExtraHeight;
    return g;
}

// The grid is filled by its member initialiser before the constructor body runs, and the body then
// writes the same map size into both the view and the grid.
struct Grid1000 {
    terrava::GridFunction grid = grid1000();
    terrava::TerravaViewState view;
    Grid1000() {
        view.mapWidth = grid.mapWidth = 1000;
        view.mapHeight = grid.mapHeight = 1000;
        view.showLabels = true;
    }
};

// The whole layout as the picture makes it: segments of the 20 levels, chains, labels.
void BM_Grid1000Labels(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles on an
    // iteration count, and the million nodes should be computed once.
    static const Grid1000 field;
    gdi::Surface measure(1, 1);
    gdi::Painter painter(measure);
    std::size_t labels = 0;
    for (auto _ : state) {
        const auto layout = terrava::labelledIsolines(painter, field.grid, field.view);
        labels = 0;
        for (const auto& level : layout) labels += level.labels.size();
        benchmark::DoNotOptimize(labels);
    }
    state.counters["labels"] = static_cast<double>(labels);
}
BENCHMARK(BM_Grid1000Labels)->Unit(benchmark::kMillisecond);

// The labelling alone (chains and labels) of the same 20 levels' segments.
void BM_Grid1000LabelsOnly(benchmark::State& state) {
    static const Grid1000 field;
    gdi::Surface measure(1, 1);
    gdi::Painter painter(measure);
    // The segments once, from the layout's own polylines taken apart again.
    std::vector<labels::LevelInput> inputs;
    for (const auto& level : terrava::labelledIsolines(painter, field.grid, field.view)) {
        // The reference stays valid through this round, since the vector grows again only in the
        // next one.
        labels::LevelInput& in = inputs.emplace_back();
        in.text = level.text;
        in.penWidth = level.penWidth;
        // A line of 4 points gives 3 segments. Testing i + 1 against the size also keeps an empty
        // line from wrapping below zero.
        for (const labels::Polyline& line : level.lines)
            for (std::size_t i = 0; i + 1 < line.points.size(); ++i)
                in.segments.push_back({line.points[i], line.points[i + 1]});
    }
    std::size_t segments = 0;
    for (const auto& in : inputs) segments += in.segments.size();
    // A square of 1000 x 1000, the map size set in Grid1000, with its corner at (30, 30).
    const gdi::Rect map{30, 30, 1030, 1030};
    for (auto _ : state) {
        benchmark::DoNotOptimize(labels::layoutLevels(inputs, map, {}, painter));
    }
    state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_Grid1000LabelsOnly)->Unit(benchmark::kMillisecond);

// Isoline's map panel on a 1000 x 1000 mesh with 20 levels, filling a 1000 x 1000 panel.
void BM_IsolineMesh1000Labels(benchmark::State& state) {
    static const isoline::Mesh mesh = isoline::bench::benchMesh(1000);
    static const std::vector<float> levels = isoline::bench::benchLevels(mesh, 20);
    isoline::IsolineViewState view;
    view.labelsShown = true;
    isoline::CIsoline_Isoview panel(&mesh, &view);
    // 21 colours for 20 levels, the same one-more rule as in benchLevels. They can all be white,
    // as only labels are counted here.
    const std::vector<gdi::ColorWord> colours(levels.size() + 1, gdi::kWhite);
    panel.SetScale(static_cast<int>(levels.size()), colours, levels);
    gdi::Surface measure(1, 1);
    gdi::Painter painter(measure);
    std::size_t labels = 0;
    for (auto _ : state) {
        const auto layout = panel.labelLayout(painter, {0, 0, 1000, 1000});
        labels = 0;
        for (const auto& level : layout) labels += level.labels.size();
        benchmark::DoNotOptimize(labels);
    }
    state.counters["labels"] = static_cast<double>(labels);
}
BENCHMARK(BM_IsolineMesh1000Labels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
