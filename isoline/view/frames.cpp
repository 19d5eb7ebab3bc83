#include "isoline/view/frames.h"

#include <filesystem>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "isoline/model/mesh_reader.h"
#include "isoline/view/headless_export.h"
#include "platform/base/c_number.h"
#include "platform/base/usable_cores.h"
#include "platform/cli/option_parser.h"
#include "platform/raster/raster_files.h"
#include "platform/raster/step_series.h"

namespace isoline {
namespace {

int fail(std::FILE* err, const std::string& reason) {
    std::fputs(cli::errorText(kProgramName, reason).c_str(), err);
    return cli::kExitFailure;
}

// What a frame's step returns when its export has already said why it failed.
constexpr const char* kAlreadySaid = "\x01";

}  // namespace

int runFrames(const IsolineOptions& options, std::FILE* out, std::FILE* err) try {
    const std::string& path = options.meshFile;
    if (!raster::isGdalName(path) && readMeshFile(path).ok()) {
        std::fputs(
            cli::usageErrorText(kProgramName, "--frames writes the steps of a raster; " + path +
                                                  " is an Isoline mesh file, which has one")
                .c_str(),
            err);
        return cli::kExitUsage;
    }
    raster::RasterRequest request;
    request.variable = options.raster.variable;
    request.limits.maxNodes = options.raster.maxNodes;
    request.limits.allowSources = options.raster.allowSources;
    raster::RasterSource source;
    const raster::RasterResult opened = source.open(path, request);
    if (!opened.ok) return fail(err, opened.reason);
    std::string why;
    const std::vector<int> steps = cli::framesOf(options.frameRange, source.bandCount(), why);
    if (steps.empty()) return fail(err, path + ": " + why);
    for (const int k : steps) {
        const std::string name = options.frames->name(k);
        std::error_code error;
        if (std::filesystem::exists(name, error)) {
            return fail(
                err, "cannot write '" + name + "': the file already exists; no frame was written");
        }
    }
    const int threads =
        options.frameThreads > 0 ? options.frameThreads : static_cast<int>(base::usableCores());

    IsolineOptions frame = options;
    frame.frames.reset();
    frame.exportPicture = true;
    frame.raster.bandGiven = true;
    if (!frame.raster.range) {
        const raster::StepsResult all = raster::rangeOfSteps(path, request, threads);
        if (!all.ok) return fail(err, all.reason);
        frame.raster.range = all.range;
        std::fputs(cli::errorText(kProgramName, path + ": the frames' range: " +
                                                    base::formatGeneral(all.range.low, 17) + "," +
                                                    base::formatGeneral(all.range.high, 17))
                       .c_str(),
                   err);
    }

    std::mutex lock;  // guards written and noticed
    std::vector<std::string> written;
    bool noticed = false;
    const raster::StepsResult drawn = raster::forEachStep(
        path, request, steps, threads,
        [&](int band, const raster::RasterGrid& grid, int) -> std::string {
            IsolineOptions one = frame;
            one.raster.band = band;
            one.pictureOut = options.frames->name(band);
            if (exportWith(one, &grid, out, err) != cli::kExitOk) return kAlreadySaid;
            const std::lock_guard<std::mutex> guard(lock);
            written.push_back(one.pictureOut);
            if (!noticed) {
                noticed = true;
                const std::string reduced = raster::reductionText(
                    grid.reduction, grid.sourceColumns, grid.sourceRows, grid.columns, grid.rows,
                    grid.overviewColumns, grid.overviewRows);
                if (!reduced.empty())
                    std::fputs(cli::errorText(kProgramName, path + ": " + reduced).c_str(), err);
            }
            return {};
        },
        [&](int done, int total) {
            std::fprintf(err, "frame %d/%d\n", done, total);
            std::fflush(err);
        });
    if (!drawn.ok) {
        // A run keeps all of its frames or none.
        for (const std::string& name : written) {
            std::error_code error;
            std::filesystem::remove(name, error);
        }
        if (drawn.reason == kAlreadySaid) return cli::kExitFailure;
        return fail(err, drawn.reason);
    }
    return cli::kExitOk;
} catch (const std::bad_alloc&) {
    return fail(err, "not enough memory");
}

}  // namespace isoline
