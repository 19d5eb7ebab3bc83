// The shaded relief of a one-degree terrain tile (3601 x 3601 Float32, 30 m pixels in UTM 33N):
// the nodes shaded (Horn, light from 315, 45) and Terrava's two map images blended with them,
// on one thread and on two (targets under 400 ms and under 150 ms), beside gdaldem hillshade
// -compute_edges writing the same shade (about 0.3 s; its time includes reading the tile and
// writing its GeoTIFF). The tile is written once into FIELDVIEW_BENCH_DATA (see
// bench/raster/terrain_rasters.h).
#include <benchmark/benchmark.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/raster/terrain_rasters.h"
#include "terrava/model/terrava_document.h"
#include "terrava/view/picture.h"
#include "terrava/view/terrava_view.h"

namespace {

constexpr int kSide = 3601;

std::string projectedTile() {
    const std::string path = bench::benchDataFolder() + "/tile-3601-utm-float32.tif";
    if (std::filesystem::exists(path)) return path;
    GDALAllRegister();
    char tiled[] = "TILED=YES";
    char* options[] = {tiled, nullptr};
    GDALDatasetH file = GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), kSide, kSide, 1,
                                   GDT_Float32, options);
    double transform[6] = {400000.0, 30.0, 0.0, 5200000.0, 0.0, -30.0};
    GDALSetGeoTransform(file, transform);
    OGRSpatialReferenceH system = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(system, 32633);
    GDALSetSpatialRef(file, system);
    OSRDestroySpatialReference(system);
    GDALRasterBandH band = GDALGetRasterBand(file, 1);
    std::vector<float> row(kSide);
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const double x = 12.0 * c / kSide, y = 12.0 * r / kSide;
            row[static_cast<std::size_t>(c)] = static_cast<float>(
                800 + 600 * std::sin(x) * std::cos(1.3 * y) + 40 * std::sin(9 * x + 7 * y));
        }
        if (GDALRasterIO(band, GF_Write, 0, r, kSide, 1, row.data(), kSide, 1, GDT_Float32, 0, 0) !=
            CE_None)
            break;
    }
    GDALClose(file);
    return path;
}

// Shading and blending, the tile already open: each run asks for a light the last did not
// (the azimuth moves by a millionth of a degree), so the shades are computed afresh.
void BM_ReliefShadeAndBlend3601(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    terrava::TerravaDocument document;
    const terrava::LoadResult load = document.openFile(projectedTile());
    if (!load.ok) {
        state.SkipWithError(load.reason.c_str());
        return;
    }
    terrava::GridFunction& grid = document.grid;
    terrava::TerravaViewState view;
    terrava::sizeMap(grid, view);
    grid.relief.on = true;
    int run = 0;
    for (auto _ : state) {
        grid.relief.light.azimuth = 315.0 + 1e-6 * (++run % 2);
        if (!grid.buildImages(threads)) state.SkipWithError("no memory for the images");
        benchmark::DoNotOptimize(grid.steppedBitmap.scanline(0));
    }
    state.counters["nodes"] = static_cast<double>(grid.nodeCountX) * grid.nodeCountY;
    state.counters["map_pixels"] = static_cast<double>(grid.mapWidth) * grid.mapHeight;
}

void BM_GdaldemHillshade3601(benchmark::State& state) {
    const std::string tile = projectedTile();
    const std::string out = bench::benchDataFolder() + "/gdaldem-hillshade-3601.tif";
    const std::string command = "gdaldem hillshade -q -compute_edges '" + tile + "' '" + out + "'";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(out);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("gdaldem failed (gdal-bin?)");
    }
}

}  // namespace

BENCHMARK(BM_ReliefShadeAndBlend3601)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GdaldemHillshade3601)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
