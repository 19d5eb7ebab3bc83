// Isoline on rasters the size of real data: a one-degree terrain tile (3601 x 3601 Int16)
// opened and exported as the command line's --export does it, and a 20000 x 20000 Float32
// raster opened reduced to the node limit. The rasters are written once into the folder
// given by FIELDVIEW_BENCH_DATA (default /tmp/fieldviewers-bench) and kept for later runs.
// Each run reports the peak resident size of the process (counter peak_rss_mb).
#include <benchmark/benchmark.h>
#include <gdal.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/raster/terrain_rasters.h"
#include "isoline/model/mesh_document.h"
#include "isoline/view/command_line.h"
#include "isoline/view/headless_export.h"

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

}  // namespace

BENCHMARK(BM_OpenAndExportTerrainTile3601Int16)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenReduced20000Float32)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
