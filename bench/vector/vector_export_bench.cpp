// The vector exports: each program's default picture as PNG, SVG and PDF (the target is under
// 100 ms each), and Isoline's picture of a 1000 x 1000 mesh with every layer (colour map,
// isolines, an extra isoline, mesh lines, legend) in a 1920 x 1080 client area (the target is
// under 1 s and under 20 MB). Each round draws the picture once, through the same routine as
// the window, and writes the whole file to memory; "bytes" is the file's size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "isoline/model/mesh_document.h"
#include "isoline/view/isoline_view.h"
#include "platform/gdi/vector/picture_export.h"
#include "quivera/field/quivera_document.h"
#include "quivera/view/quivera_view.h"
#include "terrava/model/terrava_document.h"
#include "terrava/view/picture.h"
#include "terrava/view/terrava_view.h"

namespace {

// Writes the picture to memory as format and returns the file's size; 0 on failure.
std::size_t writeToMemory(gdi::PictureFormat format, gdi::Size size,
                          const gdi::PicturePainter& paint) {
    char* data = nullptr;
    std::size_t bytes = 0;
    std::FILE* out = open_memstream(&data, &bytes);
    if (out == nullptr) return 0;
    const bool ok = gdi::writePicture(format, size, paint, out).ok;
    std::fclose(out);
    std::free(data);
    return ok ? bytes : 0;
}

void run(benchmark::State& state, gdi::Size size, const gdi::PicturePainter& paint) {
    const auto format = static_cast<gdi::PictureFormat>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = writeToMemory(format, size, paint);
        if (bytes == 0) {
            state.SkipWithError("the picture was not written");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetLabel(format == gdi::PictureFormat::Png   ? "PNG"
                   : format == gdi::PictureFormat::Svg ? "SVG"
                                                       : "PDF");
}

// Terrava's built-in sample as it starts.
void BM_TerravaDefault(benchmark::State& state) {
    terrava::TerravaDocument document;
    terrava::TerravaView view(document);
    gdi::Surface surface;
    const gdi::Size size = terrava::pictureSize(view.grid());
    run(state, size, [&](gdi::VectorSink* recorder) {
        surface = gdi::Surface(size.width, size.height);
        gdi::Painter painter(surface, recorder);
        view.draw(painter);
        return &surface;
    });
}

// Isoline's example file in the default 800 x 600 client area.
void BM_IsolineDefault(benchmark::State& state) {
    isoline::MeshDocument document;
    isoline::IsolineView view(document);
    view.OnSize({800, 600});
    if (!document.load(std::string(FIELDVIEW_SOURCE_DIR) + "/examples/isoline-example.txt").ok) {
        state.SkipWithError("the example does not load");
        return;
    }
    run(state, {800, 600}, [&](gdi::VectorSink* recorder) {
        view.render(recorder);
        return &view.picture();
    });
}

// Quivera's default field in the default 800 x 600 client area.
void BM_QuiveraDefault(benchmark::State& state) {
    quivera::QuiveraDocument document;
    quivera::QuiveraView view(document);
    view.OnSize({800, 600});
    run(state, {800, 600}, [&](gdi::VectorSink* recorder) { return &view.paint(recorder); });
}

// A mesh file of n x n nodes on [-3, 3] squared with z = sin(1.7 x) cos(1.3 y) + 0.15 x y.
std::string meshFileText(int n, int levels) {
    std::string text = std::to_string(levels) + "\n0\n0 0\n" + std::to_string(n - 1) + "\n" +
                       std::to_string(n - 1) + "\n";
    char line[32];
    std::vector<double> coords(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) coords[i] = -3.0 + 6.0 * i / (n - 1);
    for (int axis = 0; axis < 2; ++axis)
        for (double c : coords)
            text.append(line,
                        static_cast<std::size_t>(std::snprintf(line, sizeof line, "%.9g\n", c)));
    for (double x : coords)
        for (double y : coords)
            text.append(line, static_cast<std::size_t>(std::snprintf(
                                  line, sizeof line, "%.9g\n",
                                  std::sin(1.7 * x) * std::cos(1.3 * y) + 0.15 * x * y)));
    return text;
}

// A 1000 x 1000 mesh with every layer on, 16 levels and an extra isoline, 1920 x 1080.
void BM_IsolineMesh1000AllLayers(benchmark::State& state) {
    static const std::string text = meshFileText(1000, 16);
    isoline::MeshDocument document;
    isoline::IsolineView view(document);
    view.OnSize({1920, 1080});
    std::istringstream in(text);
    if (!document.load(in).ok) {
        state.SkipWithError("the bench mesh does not load");
        return;
    }
    view.setExtraLevel(0.3f);
    run(state, {1920, 1080}, [&](gdi::VectorSink* recorder) {
        view.render(recorder);
        return &view.picture();
    });
}

}  // namespace

BENCHMARK(BM_TerravaDefault)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsolineDefault)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuiveraDefault)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsolineMesh1000AllLayers)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
