// The figures of a model run: every frame of a 64-step 36 x 33 storm with one legend (on
// 1 and 2 threads, and as 64 processes of single exports side by side); the range of all
// steps of a 720 x 360 series of 365 Float32 steps, and all its frames; and the next step
// of a 3601 x 3601 raster of 10 bands drawn in the window's view. The series are written
// once into FIELDVIEW_BENCH_DATA (default /tmp/fieldviewers-bench) and kept.
#include <benchmark/benchmark.h>
#include <gdal_priv.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/raster/terrain_rasters.h"
#include "platform/raster/step_series.h"
#include "terrava/view/frames.h"
#include "terrava/view/terrava_view.h"

namespace {

// A NetCDF series of steps x rows x columns Float32 values (a moving, growing vortex),
// written a step at a time.
std::string series(const char* name, int columns, int rows, int steps) {
    // The file name is the only key to the kept file: an existing one is returned without a look
    // at its size or contents. After a change to the formula, the axes or the dimensions, use a
    // new name or delete the old file, or the benchmark goes on reading the old data.
    const std::string path = bench::benchDataFolder() + "/" + name;
    if (std::filesystem::exists(path)) return path;
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("netCDF");
    // The pointer owns the dataset, and its destruction on return closes the file. The groups,
    // dimensions and arrays below are declared later and so are released before it.
    std::unique_ptr<GDALDataset> file(
        driver->CreateMultiDimensional(path.c_str(), nullptr, nullptr));
    auto root = file->GetRootGroup();
    const auto f64 = GDALExtendedDataType::Create(GDT_Float64);
    // Makes a dimension and a one-dimensional array of the same name, which is how netCDF marks
    // coordinate values. The values are evenly spaced: the time axis of 64 steps runs 0, 6, 12 and
    // so on up to 378 hours.
    const auto axis = [&](const char* axisName, std::size_t size, double first, double step,
                          const char* units) {
        auto dimension = root->CreateDimension(axisName, "", "", size);
        auto array = root->CreateMDArray(axisName, {dimension}, f64);
        std::vector<double> values(size);
        for (std::size_t n = 0; n < size; ++n) values[n] = first + step * static_cast<double>(n);
        const GUInt64 start = 0;
        array->Write(&start, &size, nullptr, nullptr, f64, values.data());
        auto u = array->CreateAttribute("units", {}, GDALExtendedDataType::CreateString());
        u->Write(units);
        return dimension;
    };
    auto time =
        axis("time", static_cast<std::size_t>(steps), 0, 6, "hours since 2024-09-01 00:00:00");
    auto lat = axis("lat", static_cast<std::size_t>(rows), 60, -0.5, "degrees_north");
    auto lon = axis("lon", static_cast<std::size_t>(columns), -40, 0.5, "degrees_east");
    // The slowest dimension comes first, so one time step is a contiguous block of rows x columns
    // values, laid out just as the step buffer below.
    auto wind =
        root->CreateMDArray("wind", {time, lat, lon}, GDALExtendedDataType::Create(GDT_Float32));
    wind->CreateAttribute("units", {}, GDALExtendedDataType::CreateString())->Write("m s-1");
    std::vector<float> step(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    const auto f32 = GDALExtendedDataType::Create(GDT_Float32);
    for (int t = 0; t < steps; ++t) {
        // The centre moves in a straight line across the grid. With 36 x 33 nodes and 64 steps it
        // starts at column 7.2, row 9.9 and is at column 18, row 16.5 at step 32.
        const double cx = columns * (0.2 + 0.6 * t / steps), cy = rows * (0.3 + 0.4 * t / steps);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Distance from the centre in units of a radius that grows by 0.05 cells a step:
                // for 36 columns from 3.6 cells at step 0 to 6.75 at step 63. The vortex term
                // below peaks at d = 1, at about 24.3, and the sine adds a ripple of at most 3
                // either way.
                const double d = std::hypot(c - cx, r - cy) / (0.1 * columns + t * 0.05);
                step[static_cast<std::size_t>(r) * columns + c] =
                    static_cast<float>(40 * d * std::exp(-d * d / 2) + 3 * std::sin(0.3 * c + t));
            }
        // Start and count pick out step t alone, so memory holds one step however long the series
        // is.
        const GUInt64 start[3] = {static_cast<GUInt64>(t), 0, 0};
        const std::size_t count[3] = {1, static_cast<std::size_t>(rows),
                                      static_cast<std::size_t>(columns)};
        wind->Write(start, count, nullptr, nullptr, f32, step.data());
    }
    return path;
}

// A 3601 x 3601 GeoTIFF of 10 Int16 bands, each the terrain raised by 10 m more.
std::string tenBands() {
    const std::string path = bench::benchDataFolder() + "/tile-3601-10-bands.tif";
    if (std::filesystem::exists(path)) return path;
    // Creates the single-band tile first if it is not there yet; other benchmarks use the same
    // file.
    const std::string one = bench::terrainRaster("tile-3601-int16.tif", 3601, GDT_Int16);
    GDALDatasetH source = GDALOpen(one.c_str(), GA_ReadOnly);
    char tiled[] = "TILED=YES";
    char* options[] = {tiled, nullptr};
    GDALDatasetH file =
        GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), 3601, 3601, 10, GDT_Int16, options);
    // The position is copied from the tile, so all ten bands cover the same ground.
    double transform[6];
    GDALGetGeoTransform(source, transform);
    GDALSetGeoTransform(file, transform);
    std::vector<std::int16_t> row(3601);
    for (int b = 1; b <= 10; ++b) {
        GDALRasterBandH out = GDALGetRasterBand(file, b);
        // The tile is made without a hole and its heights lie between 160 and 1440, so no sample
        // equals the no-data value and raising them by up to 100 stays well inside Int16.
        GDALSetRasterNoDataValue(out, -32768);
        for (int r = 0; r < 3601; ++r) {
            if (GDALRasterIO(GDALGetRasterBand(source, 1), GF_Read, 0, r, 3601, 1, row.data(), 3601,
                             1, GDT_Int16, 0, 0) != CE_None)
                break;
            // The row is read afresh from the tile for each band, so the offsets do not add up:
            // band 1 is 10 above the tile and band 10 is 100 above it.
            for (std::int16_t& v : row) v = static_cast<std::int16_t>(v + 10 * b);
            if (GDALRasterIO(out, GF_Write, 0, r, 3601, 1, row.data(), 3601, 1, GDT_Int16, 0, 0) !=
                CE_None)
                break;
        }
    }
    // Closing writes out what GDAL still holds in its cache; until then the file may be
    // incomplete.
    GDALClose(file);
    GDALClose(source);
    return path;
}

// A fresh empty folder for one run's frames.
std::string framesFolder(const char* name) {
    // Deletes whatever is in the folder, so the name must belong to one benchmark alone. Starting
    // empty also keeps the frames of an earlier run from standing in the way of new ones.
    const std::string folder = bench::benchDataFolder() + "/" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Fills in the options by hand and calls the program's own frame export in this process. Its
// messages go to /dev/null to keep them out of the benchmark's report; callers learn of a failure
// from a status other than 0.
int runFrames(const std::string& file, const std::string& pattern, int threads) {
    terrava::TerravaOptions options;
    options.file = file;
    std::string why;
    options.frames = cli::parseFramePattern(pattern, why);
    options.frameThreads = threads;
    std::FILE* err = std::fopen("/dev/null", "w");
    const int status = terrava::runFrames(options, err);
    std::fclose(err);
    return status;
}

void BM_Storm64Frames36x33(benchmark::State& state) {
    const std::string file = series("storm-64-36x33.nc", 36, 33, 64);
    for (auto _ : state) {
        // Emptying the folder is kept out of the measured time, since deleting the last run's
        // files is not part of making frames.
        state.PauseTiming();
        const std::string folder = framesFolder("storm-frames");
        state.ResumeTiming();
        if (runFrames(file, folder + "/%04d.png", static_cast<int>(state.range(0))) != 0)
            state.SkipWithError("--frames failed");
    }
}

#ifdef FIELDVIEW_TERRAVA_PROGRAM
// The same frames as 64 processes, one `--band K --range LO,HI --export` each, in turn.
void BM_Storm64FramesAs64Processes(benchmark::State& state) {
    const std::string file = series("storm-64-36x33.nc", 36, 33, 64);
    // The common range is found once, before the timed loop. Each process sees only its own band,
    // so without this range the pictures could not share one legend.
    const raster::StepsResult all = raster::rangeOfSteps(file, {}, 2);
    char range[64];
    // 17 significant digits bring a double back exactly when the text is read. Two such numbers
    // take at most 24 characters each, so with the comma and the end mark 50 of the 64 are used.
    std::snprintf(range, sizeof range, "%.17g,%.17g", all.range.low, all.range.high);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = framesFolder("storm-processes");
        state.ResumeTiming();
        for (int k = 1; k <= 64; ++k) {
            const std::string command = std::string(FIELDVIEW_TERRAVA_PROGRAM) + " '" + file +
                                        "' --band " + std::to_string(k) + " --range " + range +
                                        " --export '" + folder + "/" + std::to_string(k) +
                                        ".png' 2>/dev/null";
            // system waits for the command to end, so the time includes starting and ending 64
            // processes one after another.
            if (std::system(command.c_str()) != 0) state.SkipWithError("an export failed");
        }
    }
}
// Registered inside the condition because the function exists only when the program's path is
// defined.
BENCHMARK(BM_Storm64FramesAs64Processes)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

void BM_RangeOf365Steps720x360(benchmark::State& state) {
    // Made before the loop, so that writing the series on a first run is not timed.
    const std::string file = series("series-365-720x360.nc", 720, 360, 365);
    for (auto _ : state) {
        const raster::StepsResult all =
            raster::rangeOfSteps(file, {}, static_cast<int>(state.range(0)));
        if (!all.ok) state.SkipWithError(all.reason.c_str());
        benchmark::DoNotOptimize(all.range.high);
    }
}

void BM_Series365Frames720x360(benchmark::State& state) {
    const std::string file = series("series-365-720x360.nc", 720, 360, 365);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = framesFolder("series-frames");
        state.ResumeTiming();
        if (runFrames(file, folder + "/%04d.png", static_cast<int>(state.range(0))) != 0)
            state.SkipWithError("--frames failed");
    }
}

// The window's next step: the band read, the function and its map images built, and the
// picture the window shows painted.
void BM_NextStep3601x3601TenBands(benchmark::State& state) {
    // The document and view are set up once and kept, as in an open window, so the loop measures
    // only the change of step.
    const std::string file = tenBands();
    terrava::TerravaDocument document;
    if (!document.openFile(file).ok) {
        state.SkipWithError("the raster does not open");
        return;
    }
    terrava::TerravaView view(document);
    // Painting once before the loop keeps the cost of the first picture out of the first
    // iteration.
    view.paintPicture({0, 0, 820, 613});
    int band = 1;
    for (auto _ : state) {
        // Goes 2, 3 and on to 10, then back to 1, so each iteration asks for a band other than the
        // one shown.
        band = band == 10 ? 1 : band + 1;
        const terrava::ActionResult stepped = view.OnStep(band);
        // A step that asks for no repaint counts as failed, and its status text becomes the error.
        if (!stepped.repaint) state.SkipWithError(stepped.status.c_str());
        benchmark::DoNotOptimize(view.paintPicture({0, 0, 820, 613}));
    }
}

}  // namespace

// The iteration counts are fixed because single runs are long; left to itself the library would
// choose how often to repeat them.
BENCHMARK(BM_Storm64Frames36x33)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RangeOf365Steps720x360)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Series365Frames720x360)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
// Five iterations starting from band 1 show bands 2 to 6.
BENCHMARK(BM_NextStep3601x3601TenBands)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
