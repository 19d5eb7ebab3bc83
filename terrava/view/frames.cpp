#include "terrava/view/frames.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/c_number.h"
#include "platform/base/parallel.h"
#include "platform/base/usable_cores.h"
#include "platform/cli/option_parser.h"
#include "platform/raster/raster_files.h"
#include "platform/raster/step_series.h"
#include "terrava/model/terrava_document.h"
#include "terrava/view/headless_export.h"

namespace terrava {
namespace {

int fail(std::FILE* err, const std::string& reason) {
    std::fputs(cli::errorText("terrava", reason).c_str(), err);
    return cli::kExitFailure;
}

}  // namespace

int runFrames(const TerravaOptions& options, std::FILE* err) {
    const std::string& path = options.file;
    if (!raster::isGdalName(path) && readsAsDataFile(path)) {
        return fail(err, "--frames writes the steps of a raster; " + path +
                             " is a Terrava data file, which has one");
    }
    TerravaDocument probe;
    probe.rasterOptions = options.rasterOptions();
    const raster::RasterRequest request = probe.rasterRequest();
    raster::RasterSource source;
    const raster::RasterResult opened = source.open(path, request);
    if (!opened.ok) return fail(err, opened.reason);
    std::string why;
    const std::vector<int> steps = cli::framesOf(options.frameRange, source.bandCount(), why);
    if (steps.empty()) return fail(err, path + ": " + why);

    // Every name must be free before anything is drawn.
    std::vector<std::string> names;
    for (const int k : steps) {
        names.push_back(options.frames->name(k));
        std::error_code error;
        if (std::filesystem::exists(names.back(), error)) {
            return fail(err, "cannot write '" + names.back() +
                                 "': the file already exists; no frame was written");
        }
    }
    const int threads =
        options.frameThreads > 0 ? options.frameThreads : static_cast<int>(base::usableCores());

    RasterOptions frameRaster = options.rasterOptions();
    if (!frameRaster.style.range) {
        const raster::StepsResult all = raster::rangeOfSteps(path, request, threads);
        if (!all.ok) return fail(err, all.reason);
        frameRaster.style.range = all.range;
        std::fputs(cli::errorText("terrava", path + ": the frames' range: " +
                                                 base::formatGeneral(all.range.low, 17) + "," +
                                                 base::formatGeneral(all.range.high, 17))
                       .c_str(),
                   err);
    }

    std::mutex lock;  // guards written, noticed and err
    std::vector<std::string> written;
    bool noticed = false;
    const raster::StepsResult drawn = raster::forEachStep(
        path, request, steps, threads,
        [&](int band, const raster::RasterGrid& grid, int) -> std::string {
            TerravaDocument document;
            document.rasterOptions = frameRaster;
            document.rasterOptions.band = band;
            const LoadResult loaded = document.loadRaster(grid, path);
            if (!loaded.ok) return commandLineText(loaded, path);
            TerravaOptions frame = options;
            frame.exportPng = options.frames->name(band);
            frame.exportIsolines.clear();
            const std::string reason = exportDocument(document, frame);
            const std::lock_guard<std::mutex> guard(lock);
            if (!reason.empty()) return reason;
            written.push_back(frame.exportPng);
            if (!noticed) {
                noticed = true;
                const std::string notice = reductionNotice(document.source, document.grid);
                if (!notice.empty())
                    std::fputs(cli::errorText("terrava", path + ": " + notice).c_str(), err);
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
        return fail(err, drawn.reason);
    }
    return cli::kExitOk;
}

}  // namespace terrava
