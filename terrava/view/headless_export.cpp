/*
 * Turns a document into files without a window: a picture, isoline rows as CSV and relief shades
 * as GeoTIFF. runExport loads the input and reports errors, while exportDocument prepares a view,
 * claims the output names, writes each file and commits them together at the end. Failures travel
 * upwards as text, where an empty string means success, and only runExport turns them into an exit
 * status. writePictureFile stands apart and draws a view that already exists.
 */
#include "terrava/view/headless_export.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "platform/base/c_number.h"
#include "platform/cli/option_parser.h"
#include "platform/cli/output_file.h"
#include "platform/cli/picture_file.h"
#include "platform/cli/progress_line.h"
#include "terrava/isolines/isoline_segments.h"
#include "terrava/model/terrava_document.h"
#include "terrava/view/picture.h"
#include "terrava/view/terrava_view.h"

namespace terrava {
namespace {

int fail(std::FILE* err, const std::string& reason) {
    std::fputs(cli::errorText("terrava", reason).c_str(), err);
    return cli::kExitFailure;
}

}  // namespace

bool writeIsolineCsv(std::FILE* out, const GridFunction& grid, bool useParabolic,
                     std::span<const double> userLevels) {
    // Once a write fails, ok stays false and the remaining segments are still visited but no
    // longer formatted or written.
    bool ok = std::fputs("value,x1,y1,x2,y2\n", out) >= 0;
    forEachIsolineSegment(grid, useParabolic, userLevels, [&](double value, const Line& s) {
        if (ok) {
            // 17 significant digits are enough to read back the same double: 0.1 is written as
            // 0.10000000000000001.
            const std::string row =
                base::formatGeneral(value, 17) + ',' + base::formatGeneral(s.p1.x, 17) + ',' +
                base::formatGeneral(s.p1.y, 17) + ',' + base::formatGeneral(s.p2.x, 17) + ',' +
                base::formatGeneral(s.p2.y, 17) + '\n';
            ok = std::fputs(row.c_str(), out) >= 0;
        }
    });
    // The rows may still sit in the stream's buffer, so a full disk can show up only at this
    // flush.
    return ok && std::fflush(out) == 0 && !std::ferror(out);
}

std::string writeReliefGeoTiff(cli::OutputFile& out, GridFunction& grid,
                               const raster::ReliefLight& light) {
    std::string bytes, why;
    // The whole file is encoded in memory first, so an encoding failure leaves the stream
    // untouched.
    if (!raster::shadeGeoTiff(grid.nodeShades(light), grid.shadeGeoreference(), bytes, why))
        return out.failureText(why);
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.stream()) != bytes.size())
        return out.failureText(std::strerror(errno));
    return {};
}

std::string writePictureFile(TerravaView& view, const std::string& path) {
    // Declared outside the callback because the callback returns its address, which must stay
    // valid while the picture is being written.
    gdi::Surface surface;
    return cli::writePictureFile(path, pictureSize(view.grid()),
                                 [&](gdi::VectorSink* recorder) -> const gdi::Surface* {
                                     try {
                                         const gdi::Size size = pictureSize(view.grid());
                                         surface = gdi::Surface(size.width, size.height);
                                         gdi::Painter painter(surface, recorder);
                                         view.draw(painter);
                                         return &surface;
                                     } catch (const std::bad_alloc&) {
                                         // Running out of memory is reported as a null surface, so
                                         // the exception does not pass through the picture writer.
                                         return nullptr;
                                     }
                                 });
}

int runExport(const TerravaOptions& options, std::FILE* err) {
    TerravaDocument document;
    document.rasterOptions = options.rasterOptions();
    // Without a file name the document keeps the content it was constructed with.
    if (!options.file.empty()) {
        const LoadResult load = document.openFile(options.file);
        if (!load.ok) return fail(err, commandLineText(load, options.file));
        // A reduced raster says so, as the window's status bar does.
        const std::string notice = reductionNotice(document.source, document.grid);
        if (!notice.empty())
            std::fputs(cli::errorText("terrava", options.file + ": " + notice).c_str(), err);
    }
    // Kept outside the block so that progress is destroyed before a failure line goes to the same
    // stream.
    std::string reason;
    {
        // One export's progress; the frames (on several threads) show theirs by frame.
        const cli::ExportProgress progress(err);
        reason = exportDocument(document, options);
    }
    if (!reason.empty()) return fail(err, reason);
    return cli::kExitOk;
}

std::string exportDocument(TerravaDocument& document, const TerravaOptions& options) {
    TerravaView documentView(document);
    if (!documentView.imagesBuilt()) return "not enough memory for the map images";
    // A reference to the view's own state: what OnAxes and replayOptions change is seen by the
    // refresh and by every writer below.
    TerravaViewState& view = documentView.state();
    if (options.axes) documentView.OnAxes();
    replayOptions(view, options);
    // The images built with the view predate the replayed options, so they are brought up to date
    // before anything is drawn from them.
    if (!refreshMapImages(document.grid, view)) return "not enough memory for the map images";

    // Claim every output name first, so that a name already taken stops the
    // export before anything is written; the files are kept only when both
    // are written, a failure removes what this run wrote.
    std::string reason;
    // An output that was not asked for is never created, yet still goes to commitAll with the
    // others.
    cli::OutputFile png, csv, tif;
    const bool wantPng = !options.exportPng.empty();
    const bool wantCsv = !options.exportIsolines.empty();
    const bool wantTif = !options.reliefChoice.exportRelief.empty();
    if (wantPng && !png.create(options.exportPng, reason)) return reason;
    if (wantCsv && !csv.create(options.exportIsolines, reason)) return reason;
    if (wantTif && !tif.create(options.reliefChoice.exportRelief, reason)) return reason;
    if (wantTif) {
        // Takes the light from the view, so it has to run after the options are replayed.
        reason = writeReliefGeoTiff(tif, document.grid, view.reliefLight);
        if (!reason.empty()) return reason;
    }
    if (wantPng) {
        gdi::Surface picture;
        reason = cli::writePictureOutput(png, pictureSize(document.grid),
                                         [&](gdi::VectorSink* recorder) -> const gdi::Surface* {
                                             picture = renderPicture(document.grid, view, recorder);
                                             // An empty picture becomes null, the same failure
                                             // signal that writePictureFile gives.
                                             return picture.isEmpty() ? nullptr : &picture;
                                         });
        if (!reason.empty()) return reason;
    }
    if (wantCsv &&
        !writeIsolineCsv(csv.stream(), document.grid, view.useParabolic, view.userLevels)) {
        return csv.failureText(std::strerror(errno));
    }
    // The single point where files are kept: each return above leaves before it, so a late CSV
    // failure also drops a finished PNG and GeoTIFF.
    if (!cli::commitAll({&png, &csv, &tif}, reason)) return reason;
    return {};
}

}  // namespace terrava
