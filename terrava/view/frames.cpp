/*
 * Writes chosen steps of a raster as one picture each. The steps are settled first, then the value
 * range the frames share, and only then are frames drawn, because every frame copies the raster
 * options that hold this range. Each frame gets its own document and goes through exportDocument,
 * as a single export does. A failure at any stage ends the run with one reason on err.
 */
#include "terrava/view/frames.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/base/parallel.h"
#include "platform/base/usable_cores.h"
#include "platform/cli/option_parser.h"
#include "platform/raster/frame_series.h"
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
    // A name GDAL recognises is not probed as a data file; the test reads the file only for other
    // names.
    if (!raster::isGdalName(path) && readsAsDataFile(path)) {
        return fail(err, "--frames writes the steps of a raster; " + path +
                             " is a Terrava data file, which has one");
    }
    // Serves only to turn the options into a raster request; nothing is loaded into it.
    TerravaDocument probe;
    probe.rasterOptions = options.rasterOptions();
    const raster::RasterRequest request = probe.rasterRequest();
    const auto nameOf = [&](int band) { return options.frames->name(band); };
    std::string why;
    const std::vector<int> steps = raster::framesToWrite(
        path, request,
        [&](int count, std::string& none) {
            return cli::framesOf(options.frameRange, count, none);
        },
        nameOf, why);
    if (steps.empty()) return fail(err, why);
    // Zero or a negative count means one thread per usable core.
    const int threads =
        options.frameThreads > 0 ? options.frameThreads : static_cast<int>(base::usableCores());

    RasterOptions frameRaster = options.rasterOptions();
    if (!frameRaster.style.range) {
        // The call is given no list of steps, so narrowing --frame-range leaves the legend
        // unchanged.
        const raster::StepsResult all = raster::rangeOfSteps(path, request, threads);
        if (!all.ok) return fail(err, all.reason);
        frameRaster.style.range = all.range;
        std::fputs(cli::errorText("terrava", raster::framesRangeText(path, all.range)).c_str(),
                   err);
    }

    const raster::StepsResult drawn = raster::writeFrames(
        path, request, steps, threads, nameOf,
        [&](int band, const raster::RasterGrid& grid, const std::string& name) {
            // Document and options are local to the call because frames are drawn on several
            // threads; the captured frameRaster and options are only read here.
            TerravaDocument document;
            document.rasterOptions = frameRaster;
            document.rasterOptions.band = band;
            const LoadResult loaded = document.loadRaster(grid, path);
            if (!loaded.ok) return raster::FrameDrawn{commandLineText(loaded, path), {}};
            TerravaOptions frame = options;
            frame.exportPng = name;
            // Left set, every frame would claim the same CSV name, and the second would find it
            // taken.
            frame.exportIsolines.clear();
            std::string reason = exportDocument(document, frame);
            if (!reason.empty()) return raster::FrameDrawn{std::move(reason), {}};
            // An empty first member marks the frame as drawn; the second carries the notice, which
            // may be empty.
            return raster::FrameDrawn{{}, reductionNotice(document.source, document.grid)};
        },
        [&](const std::string& notice) {
            std::fputs(cli::errorText("terrava", path + ": " + notice).c_str(), err);
        },
        err);
    if (!drawn.ok) return fail(err, drawn.reason);
    return cli::kExitOk;
}

}  // namespace terrava
