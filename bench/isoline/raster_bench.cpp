// Isoline on rasters the size of real data: a one-degree terrain tile (3601 x 3601 Int16)
// opened and exported as the command line's --export does it, and a 20000 x 20000 Float32
// raster opened reduced to the node limit. The rasters are written once into the folder
// given by FIELDVIEW_BENCH_DATA (default /tmp/fieldviewers-bench) and kept for later runs.
// Each run reports the peak resident size of the process (counter peak_rss_mb). The first
// picture of that raster and a zoom into a window of 2000 x 2000 of its pixels, read again
// pixel for pixel and rendered, are timed as the window shows them.
#include <benchmark/benchmark.h>
#include <gdal.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/raster/terrain_rasters.h"
#include "isoline/model/mesh_document.h"
#include "isoline/view/command_line.h"
#include "isoline/view/headless_export.h"
#include "isoline/view/isoline_view.h"

namespace {

// isoline TILE --export OUT.png at the default client size, as the program runs it.
void BM_OpenAndExportTerrainTile3601Int16(benchmark::State& state) {
    const std::string tile =
        bench::terrainRaster("tile-3601-int16-hole.tif", 3601, GDT_Int16, true);
    const std::string out = bench::benchDataFolder() + "/isoline-tile.png";
    for (auto _ : state) {
        std::filesystem::remove(out);
        isoline::IsolineOptions options;
        options.hasMeshFile = true;
        options.meshFile = tile;
        options.exportPicture = true;
        options.pictureOut = out;
        std::FILE* sink = std::fopen("/dev/null", "w");
        const int status = isoline::runExport(options, sink, stderr);
        std::fclose(sink);
        if (status != 0) state.SkipWithError("the export failed");
    }
    std::filesystem::remove(out);
    state.counters["peak_rss_mb"] = bench::peakResidentMb();
}

// Opening alone: the raster read at 1:5 into the document's mesh.
void BM_OpenReduced20000Float32(benchmark::State& state) {
    const std::string big =
        bench::terrainRaster("big-20000-float32-hole.tif", 20000, GDT_Float32, true);
    for (auto _ : state) {
        isoline::MeshDocument document;
        const isoline::LoadResult loaded = document.load(big);
        if (!loaded.ok) state.SkipWithError(loaded.reason.c_str());
        state.counters["reduction"] = document.source().reduction;
        state.counters["nodes"] =
            static_cast<double>(document.source().columns) * document.source().rows;
    }
    state.counters["peak_rss_mb"] = bench::peakResidentMb();
}

// The 20000 x 20000 raster's pixel (column, file row) centre: its geotransform is
// (7, 1 / 19999, 0, 47, 0, -1 / 19999).
isoline::WorldRect pixelWindow(int column, int row, int side) {
    const double step = 1.0 / 19999.0;
    const double x0 = 7.0 + (column + 0.5) * step;
    const double y1 = 47.0 - (row + 0.5) * step;
    return {static_cast<float>(x0), static_cast<float>(y1 - (side - 1) * step),
            static_cast<float>(x0 + (side - 1) * step), static_cast<float>(y1)};
}

// The first picture: the raster read at 1:5 and the window's picture rendered at 1024 x 768.
void BM_FirstPicture20000Float32(benchmark::State& state) {
    const std::string big =
        bench::terrainRaster("big-20000-float32-hole.tif", 20000, GDT_Float32, true);
    for (auto _ : state) {
        isoline::MeshDocument document;
        isoline::IsolineView view(document);
        view.OnSize({1024, 768});
        const isoline::LoadResult loaded = document.load(big);
        if (!loaded.ok) state.SkipWithError(loaded.reason.c_str());
        view.render();
    }
    state.counters["peak_rss_mb"] = bench::peakResidentMb();
}

// A zoom into 2000 x 2000 pixels of the raster opened at 1:5: the window read again pixel for
// pixel and its picture rendered. Each iteration zooms into another window, so each reads.
void BM_ZoomNative20000Float32(benchmark::State& state) {
    const std::string big =
        bench::terrainRaster("big-20000-float32-hole.tif", 20000, GDT_Float32, true);
    isoline::MeshDocument document;
    isoline::IsolineView view(document);
    view.OnSize({1024, 768});
    const isoline::LoadResult loaded = document.load(big);
    if (!loaded.ok) state.SkipWithError(loaded.reason.c_str());
    view.render();
    int n = 0;
    for (auto _ : state) {
        view.zoomTo(pixelWindow(8000 + 500 * n, 9000 - 300 * n, 2000));
        view.render();
        ++n;
        if (document.source().shown != "1:1") state.SkipWithError("the window was not read 1:1");
    }
    const isoline::MeshWindow shown = document.GetMesh()->window();
    state.counters["nodes_shown"] = static_cast<double>(shown.columnCount) * shown.rowCount;
    state.counters["peak_rss_mb"] = bench::peakResidentMb();
}

}  // namespace

BENCHMARK(BM_OpenAndExportTerrainTile3601Int16)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenReduced20000Float32)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstPicture20000Float32)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ZoomNative20000Float32)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
