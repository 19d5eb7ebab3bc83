// Isoline on rasters the size of real data: a one-degree terrain tile (3601 x 3601 Int16)
// opened and exported as the command line's --export does it, and a 20000 x 20000 Float32
// raster opened reduced to the node limit. The rasters are written once into the folder
// given by FIELDVIEW_BENCH_DATA (default /tmp/fieldviewers-bench) and kept for later runs.
// Each run reports the peak resident size of the process (counter peak_rss_mb).
#include <benchmark/benchmark.h>
#include <gdal.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "isoline/model/mesh_document.h"
#include "isoline/view/command_line.h"
#include "isoline/view/headless_export.h"

namespace {

std::string dataFolder() {
    const char* set = std::getenv("FIELDVIEW_BENCH_DATA");
    const std::string folder = set != nullptr ? set : "/tmp/fieldviewers-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

// A smooth terrain of many hills with a no-data hole, written row by row so that writing
// needs little memory.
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
            const bool hole = std::hypot(c - side * 0.3, r - side * 0.6) < side * 0.05;
            row[static_cast<std::size_t>(c)] =
                hole ? -32768.0f
                     : static_cast<float>(800 + 600 * std::sin(x) * std::cos(1.3 * y) +
                                          40 * std::sin(9 * x + 7 * y));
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

// isoline TILE --export OUT.png at the default client size, as the program runs it.
void BM_OpenAndExportTerrainTile3601Int16(benchmark::State& state) {
    const std::string tile = terrain("tile-3601-int16.tif", 3601, GDT_Int16);
    const std::string out = dataFolder() + "/isoline-tile.png";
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
    state.counters["peak_rss_mb"] = peakResidentMb();
}

// Opening alone: the raster read at 1:5 into the document's mesh.
void BM_OpenReduced20000Float32(benchmark::State& state) {
    const std::string big = terrain("big-20000-float32.tif", 20000, GDT_Float32);
    for (auto _ : state) {
        isoline::MeshDocument document;
        const isoline::LoadResult loaded = document.load(big);
        if (!loaded.ok) state.SkipWithError(loaded.reason.c_str());
        state.counters["reduction"] = document.source().reduction;
        state.counters["nodes"] =
            static_cast<double>(document.source().columns) * document.source().rows;
    }
    state.counters["peak_rss_mb"] = peakResidentMb();
}

}  // namespace

BENCHMARK(BM_OpenAndExportTerrainTile3601Int16)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenReduced20000Float32)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
