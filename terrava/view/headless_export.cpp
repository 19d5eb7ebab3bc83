#include "terrava/view/headless_export.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "platform/base/c_number.h"
#include "platform/cli/option_parser.h"
#include "platform/cli/output_file.h"
#include "platform/gdi/png_io.h"
#include "platform/gdi/vector/picture_export.h"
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
    bool ok = std::fputs("value,x1,y1,x2,y2\n", out) >= 0;
    forEachIsolineSegment(grid, useParabolic, userLevels, [&](double value, const Line& s) {
        if (ok) {
            const std::string row =
                base::formatGeneral(value, 17) + ',' + base::formatGeneral(s.p1.x, 17) + ',' +
                base::formatGeneral(s.p1.y, 17) + ',' + base::formatGeneral(s.p2.x, 17) + ',' +
                base::formatGeneral(s.p2.y, 17) + '\n';
            ok = std::fputs(row.c_str(), out) >= 0;
        }
    });
    return ok && std::fflush(out) == 0 && !std::ferror(out);
}

std::string writePictureFile(TerravaView& view, const std::string& path) {
    const std::optional<gdi::PictureFormat> format = gdi::pictureFormatOf(path);
    if (!format) return gdi::unknownPictureFormatText(path);
    cli::OutputFile file;
    std::string reason;
    if (!file.create(path, reason)) return reason;
    gdi::Surface surface;
    const gdi::PngResult written = gdi::writePicture(
        *format, pictureSize(view.grid()),
        [&](gdi::VectorSink* recorder) -> const gdi::Surface* {
            try {
                const gdi::Size size = pictureSize(view.grid());
                surface = gdi::Surface(size.width, size.height);
                gdi::Painter painter(surface, recorder);
                view.draw(painter);
                return &surface;
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
        },
        file.stream());
    if (!written.ok) return file.failureText(written.reason);
    if (!file.commit(reason)) return reason;
    return {};
}

int runExport(const TerravaOptions& options, std::FILE* err) {
    TerravaDocument document;
    document.rasterOptions = options.rasterOptions();
    if (!options.file.empty()) {
        const LoadResult load = document.openFile(options.file);
        if (!load.ok) return fail(err, commandLineText(load, options.file));
        // A reduced raster says so, as the window's status bar does.
        const std::string notice = reductionNotice(document.source, document.grid);
        if (!notice.empty())
            std::fputs(cli::errorText("terrava", options.file + ": " + notice).c_str(), err);
    }
    TerravaView documentView(document);
    if (!documentView.imagesBuilt()) return fail(err, "not enough memory for the map images");
    TerravaViewState& view = documentView.state();
    if (options.axes) documentView.OnAxes();
    applyOptions(options, view);

    // Claim every output name first, so that a name already taken stops the
    // export before anything is written; the files are kept only when both
    // are written, a failure removes what this run wrote.
    std::string reason;
    cli::OutputFile png, csv;
    const bool wantPng = !options.exportPng.empty();
    const bool wantCsv = !options.exportIsolines.empty();
    if (wantPng && !png.create(options.exportPng, reason)) return fail(err, reason);
    if (wantCsv && !csv.create(options.exportIsolines, reason)) return fail(err, reason);
    const gdi::PictureFormat format =
        gdi::pictureFormatOf(options.exportPng).value_or(gdi::PictureFormat::Png);
    if (wantPng && format != gdi::PictureFormat::Png) {
        const gdi::PngResult written = gdi::writeVectorPicture(
            format, pictureSize(document.grid),
            [&](gdi::VectorSink& sink) { renderPicture(document.grid, view, &sink); },
            png.stream());
        if (!written.ok) return fail(err, png.failureText(written.reason));
    } else if (wantPng) {
        const gdi::Surface picture = renderPicture(document.grid, view);
        if (picture.isEmpty()) return fail(err, "not enough memory for the drawing");
        const gdi::PngResult written = gdi::writePng(picture, png.stream());
        if (!written.ok) return fail(err, png.failureText(written.reason));
    }
    if (wantCsv &&
        !writeIsolineCsv(csv.stream(), document.grid, view.useParabolic, view.userLevels)) {
        return fail(err, csv.failureText(std::strerror(errno)));
    }
    if (!cli::commitAll({&png, &csv}, reason)) return fail(err, reason);
    return cli::kExitOk;
}

}  // namespace terrava
