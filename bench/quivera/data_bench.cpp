// Quivera on fields of data the size of real ones: a quarter-degree global wind (1440 x 721,
// both components Float32 in one two-band GeoTIFF) opened and drawn at 800 x 600, and a
// 10000 x 10000 pair opened (read at 1:3 to the node limit) and drawn. The rasters are
// written once into the folder given by FIELDVIEW_BENCH_DATA (default
// /tmp/fieldviewers-bench) and kept for later runs. Each run reports the peak resident size
// of the process (counter peak_rss_mb).
#include <benchmark/benchmark.h>
#include <gdal.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/raster/terrain_rasters.h"
#include "quivera/field/quivera_document.h"
#include "quivera/view/quivera_view.h"

namespace {

// A two-band tiled, compressed GeoTIFF of columns x rows: a pattern of cyclones on a
// longitude/latitude grid from -180 to 180 and -90 to 90 (pixel centres), with a hole.
std::string windRaster(const char* name, int columns, int rows) {
    const std::string path = bench::benchDataFolder() + "/" + name;
    if (std::filesystem::exists(path)) return path;
    GDALAllRegister();
    char tiled[] = "TILED=YES";
    char deflate[] = "COMPRESS=DEFLATE";
    char* options[] = {tiled, deflate, nullptr};
    GDALDatasetH file = GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), columns, rows, 2,
                                   GDT_Float32, options);
    const double dx = 360.0 / columns;
    const double dy = 180.0 / (rows - 1);
    double transform[6] = {-180.0, dx, 0.0, 90.0 + dy / 2, 0.0, -dy};
    GDALSetGeoTransform(file, transform);
    std::vector<float> u(static_cast<std::size_t>(columns));
    std::vector<float> v(static_cast<std::size_t>(columns));
    for (int b = 1; b <= 2; ++b) GDALSetRasterNoDataValue(GDALGetRasterBand(file, b), -9999);
    for (int r = 0; r < rows; ++r) {
        const double lat = 90.0 - r * dy;
        for (int c = 0; c < columns; ++c) {
            const double lon = -180.0 + (c + 0.5) * dx;
            const double a = lon * 3.14159265358979 / 45.0;
            const double p = lat * 3.14159265358979 / 30.0;
            const bool hole = std::hypot(lon - 20.0, lat - 5.0) < 15.0;
            u[static_cast<std::size_t>(c)] =
                hole ? -9999.0f : static_cast<float>(12 * std::sin(a) * std::cos(p));
            v[static_cast<std::size_t>(c)] =
                hole ? -9999.0f : static_cast<float>(-8 * std::cos(a) * std::sin(p));
        }
        if (GDALRasterIO(GDALGetRasterBand(file, 1), GF_Write, 0, r, columns, 1, u.data(), columns,
                         1, GDT_Float32, 0, 0) != CE_None ||
            GDALRasterIO(GDALGetRasterBand(file, 2), GF_Write, 0, r, columns, 1, v.data(), columns,
                         1, GDT_Float32, 0, 0) != CE_None)
            break;
    }
    GDALClose(file);
    return path;
}

void openAndDraw(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        quivera::QuiveraDocument document;
        quivera::QuiveraView view(document);
        const quivera::LoadResult loaded = document.load(path);
        if (!loaded.ok) {
            state.SkipWithError(loaded.reason.c_str());
            break;
        }
        view.OnSize({800, 600});
        benchmark::DoNotOptimize(view.paint().pixel(400, 300));
        state.counters["nodes"] = (document.field().xSteps + 1.0) * (document.field().ySteps + 1.0);
    }
    state.counters["peak_rss_mb"] = bench::peakResidentMb();
}

void BM_GlobalWind1440x721(benchmark::State& state) {
    openAndDraw(state, windRaster("wind-1440x721.tif", 1440, 721));
}

void BM_Pair10000(benchmark::State& state) {
    openAndDraw(state, windRaster("wind-10000x10000.tif", 10000, 10000));
}

}  // namespace

BENCHMARK(BM_GlobalWind1440x721)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Pair10000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
