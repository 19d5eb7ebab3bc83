// Reading rasters the size of real data: a one-degree terrain tile (3601 x 3601 Int16)
// read whole, and a 20000 x 20000 Float32 raster read reduced to the node limit. The
// rasters are written once into the folder given by FIELDVIEW_BENCH_DATA (default
// /tmp/fieldviewers-bench) and kept for later runs. The peak resident size of the
// process is reported with each run (counter peak_rss_mb).
#include <benchmark/benchmark.h>

#include "bench/raster/terrain_rasters.h"
#include "platform/raster/raster_reader.h"

namespace {

using bench::peakResidentMb;
using bench::terrainRaster;

void readRaster(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        const raster::RasterResult read = raster::readRaster(path);
        if (!read.ok) state.SkipWithError(read.reason.c_str());
        benchmark::DoNotOptimize(read.grid.values.data());
        state.counters["nodes"] = static_cast<double>(read.grid.values.size());
        state.counters["reduction"] = read.grid.reduction;
    }
    state.counters["peak_rss_mb"] = peakResidentMb();
}

void BM_ReadTerrainTile3601Int16(benchmark::State& state) {
    readRaster(state, terrainRaster("tile-3601-int16.tif", 3601, GDT_Int16));
}

void BM_ReadReduced20000Float32(benchmark::State& state) {
    readRaster(state, terrainRaster("big-20000-float32.tif", 20000, GDT_Float32));
}

}  // namespace

BENCHMARK(BM_ReadTerrainTile3601Int16)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadReduced20000Float32)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
