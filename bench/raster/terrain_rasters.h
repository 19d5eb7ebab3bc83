#pragma once
// Rasters the size of real data for the benchmarks: a smooth terrain of many hills,
// written once into the folder given by FIELDVIEW_BENCH_DATA (default
// /tmp/fieldviewers-bench) and kept for later runs.
#include <gdal.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

inline std::string benchDataFolder() {
    const char* set = std::getenv("FIELDVIEW_BENCH_DATA");
    const std::string folder = set != nullptr ? set : "/tmp/fieldviewers-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

// A side x side tiled GeoTIFF of one band of type, 7 to 8 degrees east and 46 to 47
// north, no data -32768 (a round no-data hole of a tenth of the side when hole is set);
// written row by row so that writing needs little memory.
inline std::string terrainRaster(const char* name, int side, GDALDataType type, bool hole = false) {
    const std::string path = benchDataFolder() + "/" + name;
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
            const bool inHole = hole && std::hypot(c - side * 0.3, r - side * 0.6) < side * 0.05;
            row[static_cast<std::size_t>(c)] =
                inHole ? -32768.0f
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

// The peak resident size of the process so far, in megabytes.
inline double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

}  // namespace bench
