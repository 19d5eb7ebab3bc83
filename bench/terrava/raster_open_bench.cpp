// Terrava opening real rasters: a one-degree terrain tile (3601 x 3601 Int16 GeoTIFF)
// opened and exported as PNG exactly as `terrava --export OUT.png TILE` does (read,
// function, map images, isolines of the 10 levels, legend, PNG), and a 20000 x 20000
// Float32 raster opened reduced (read at 1:5, function, map images). Targets: under
// 1.5 s and under 10 s with under 1 GB resident. The rasters are shared with
// bench/raster (see terrain_rasters.h); run each benchmark in its own process
// (--benchmark_filter) to read its own peak resident size (counter peak_rss_mb).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/raster/terrain_rasters.h"
#include "terrava/model/terrava_document.h"
#include "terrava/view/command_line.h"
#include "terrava/view/headless_export.h"
#include "terrava/view/terrava_view.h"

namespace {

void BM_OpenAndExportTerrainTile3601Int16(benchmark::State& state) {
    const std::string tile = bench::terrainRaster("tile-3601-int16.tif", 3601, GDT_Int16);
    const std::string out = bench::benchDataFolder() + "/terrava-tile-export.png";
    for (auto _ : state) {
        std::filesystem::remove(out);  // an export never overwrites
        terrava::TerravaOptions options;
        options.file = tile;
        options.exportPng = out;
        if (terrava::runExport(options, stderr) != 0) state.SkipWithError("the export failed");
    }
    state.counters["peak_rss_mb"] = bench::peakResidentMb();
}

void BM_OpenReduced20000Float32(benchmark::State& state) {
    const std::string big = bench::terrainRaster("big-20000-float32.tif", 20000, GDT_Float32);
    for (auto _ : state) {
        terrava::TerravaDocument document;
        const terrava::LoadResult load = document.openFile(big);
        if (!load.ok) {
            state.SkipWithError(terrava::commandLineText(load, big).c_str());
            break;
        }
        terrava::TerravaView view(document);
        benchmark::DoNotOptimize(document.grid.steppedBitmap.scanline(0));
        state.counters["reduction"] = document.source.reduction;
        state.counters["nodes"] =
            static_cast<double>(document.grid.nodeCountX) * document.grid.nodeCountY;
    }
    state.counters["peak_rss_mb"] = bench::peakResidentMb();
}

}  // namespace

BENCHMARK(BM_OpenAndExportTerrainTile3601Int16)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenReduced20000Float32)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
