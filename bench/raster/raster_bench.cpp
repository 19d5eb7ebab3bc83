// Reading rasters the size of real data: a one-degree terrain tile (3601 x 3601 Int16)
// read whole, and a 20000 x 20000 Float32 raster read reduced to the node limit. The
// rasters are written once into the folder given by FIELDVIEW_BENCH_DATA (default
// /tmp/fieldviewers-bench) and kept for later runs. The peak resident size of the
// process is reported with each run (counter peak_rss_mb).
#include <benchmark/benchmark.h>
#include <gdal.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/raster/raster_reader.h"

namespace {

std::string dataFolder() {
    const char* set = std::getenv("FIELDVIEW_BENCH_DATA");
    const std::string folder = set != nullptr ? set : "/tmp/fieldviewers-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

// A smooth terrain of many hills, written row by row so that writing needs little memory.
std::string terrain(const char* name, int side, GDALDataType type) {
    const std::string path = dataFolder() + "/" + name;
    if (std::filesystem::exists(path)) return path;
    GDALAllRegister();
    char tiled[] = "TILED=YES";
    char* options[] = {tiled, nullptr};
    GDALDatasetH file =
        GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), side, side, 1, type, options);
    double transform[6] = {7.0, 1.0 / (side - 1), 0.0, 47.0, 0.0, -1.0 / (side - 1)};
    GDALSetGeoTransform(file, transform);
    GDALRasterBandH band = GDALGetRasterBand(file, 1);
    GDALSetRasterNoDataValue(band, -32768);
    std::vector<float> row(static_cast<std::size_t>(side));
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            const double x = 12.0 * c / side;
            const double y = 12.0 * r / side;
            row[static_cast<std::size_t>(c)] = static_cast<float>(
                800 + 600 * std::sin(x) * std::cos(1.3 * y) + 40 * std::sin(9 * x + 7 * y));
        }
        if (GDALRasterIO(band, GF_Write, 0, r, side, 1, row.data(), side, 1, GDT_Float32, 0, 0) !=
            CE_None)
            break;
    }
    GDALClose(file);
    return path;
}

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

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
    readRaster(state, terrain("tile-3601-int16.tif", 3601, GDT_Int16));
}

void BM_ReadReduced20000Float32(benchmark::State& state) {
    readRaster(state, terrain("big-20000-float32.tif", 20000, GDT_Float32));
}

}  // namespace

BENCHMARK(BM_ReadTerrainTile3601Int16)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadReduced20000Float32)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
