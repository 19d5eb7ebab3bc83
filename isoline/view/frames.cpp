/*
 * Draws the chosen steps of a raster as one picture each by passing every band to exportWith as if
 * it were a single export. runFrames turns away mesh files, picks the steps, settles one value
 * range for them, then lets raster::writeFrames call back with each grid and its file name. A
 * failure comes back as a reason text, with a marker for one that exportWith has already printed.
 */
#include "isoline/view/frames.h"

#include <new>
#include <string>
#include <vector>

#include "isoline/model/mesh_reader.h"
#include "isoline/view/headless_export.h"
#include "platform/base/usable_cores.h"
#include "platform/cli/option_parser.h"
#include "platform/raster/frame_series.h"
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
    const auto nameOf = [&](int band) { return options.frames->name(band); };
    std::string why;
    // An empty list is the failure signal: the reason is then in why.
    const std::vector<int> steps = raster::framesToWrite(
        path, request,
        [&](int count, std::string& none) {
            return cli::framesOf(options.frameRange, count, none);
        },
        nameOf, why);
    if (steps.empty()) return fail(err, why);
    const int threads =
        options.frameThreads > 0 ? options.frameThreads : static_cast<int>(base::usableCores());

    // The settings common to all frames. Clearing frames and setting exportPicture makes each copy
    // an ordinary one-picture export; the band and the file name are filled in per step below.
    IsolineOptions frame = options;
    frame.frames.reset();
    frame.exportPicture = true;
    frame.raster.bandGiven = true;
    // This has to be settled before writeFrames starts, as the callback copies frame for each
    // step.
    if (!frame.raster.range) {
        const raster::StepsResult all = raster::rangeOfSteps(path, request, threads);
        if (!all.ok) return fail(err, all.reason);
        frame.raster.range = all.range;
        std::fputs(cli::errorText(kProgramName, raster::framesRangeText(path, all.range)).c_str(),
                   err);
    }

    const raster::StepsResult drawn = raster::writeFrames(
        path, request, steps, threads, nameOf,
        [&](int band, const raster::RasterGrid& grid, const std::string& name) {
            // The calls may run on several threads, so each changes its own copy and only reads
            // frame.
            IsolineOptions one = frame;
            one.raster.band = band;
            one.pictureOut = name;
            // exportWith prints a message for every status other than kExitOk, so the marker keeps
            // a second one from being printed at the end.
            if (exportWith(one, &grid, out, err) != cli::kExitOk)
                return raster::FrameDrawn{kAlreadySaid, {}};
            // exportWith does not print the reduction when it is given a step, so its text is
            // handed back here.
            return raster::FrameDrawn{
                {},
                raster::reductionText(grid.reduction, grid.sourceColumns, grid.sourceRows,
                                      grid.columns, grid.rows, grid.overviewColumns,
                                      grid.overviewRows)};
        },
        [&](const std::string& notice) {
            std::fputs(cli::errorText(kProgramName, path + ": " + notice).c_str(), err);
        },
        err);
    if (!drawn.ok) {
        if (drawn.reason == kAlreadySaid) return cli::kExitFailure;
        return fail(err, drawn.reason);
    }
    return cli::kExitOk;
} catch (const std::bad_alloc&) {
    return fail(err, "not enough memory");
}

}  // namespace isoline
