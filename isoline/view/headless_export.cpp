/*
 * Drives the isoline view without a window and writes what it shows: a picture, isolines as CSV,
 * relief shades as GeoTIFF and status lines. exportWith holds the order of work: it creates the
 * outputs, replays the display options, loads the data, replays the view actions, writes each
 * output and commits them together at the end. The isolines reach their file through
 * CsvIsolineWriter, which turns the path calls of drawIsolines into rows. runExport enters with no
 * step, so the file is loaded by name; the frames code passes a grid that is already read.
 */
#include "isoline/view/headless_export.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>

#include "isoline/contour/draw_isolines.h"
#include "isoline/model/mesh_document.h"
#include "isoline/view/isoline_view.h"
#include "platform/base/c_number.h"
#include "platform/cli/output_file.h"
#include "platform/cli/picture_file.h"
#include "platform/cli/progress_line.h"

namespace isoline {

namespace {

int fail(std::FILE* err, const std::string& message) {
    std::fputs(cli::errorText(kProgramName, message).c_str(), err);
    return cli::kExitFailure;
}

// The display settings go through the view's own commands before the file is loaded, so the
// view applies them to the new mesh exactly as it does in the window.
void replayOptions(IsolineView& view, const IsolineOptions& o) {
    if (o.blackWhite) view.OnCommand(CommandBlackWhite);
    // The options that hide a layer send the same Show command as the window, so they count on the
    // layer being on in a new view and on being replayed once per view.
    if (o.noMesh) view.OnCommand(CommandShowMesh);
    if (o.noMap) view.OnCommand(CommandShowMap);
    if (o.noIsolines) view.OnCommand(CommandShowIsolines);
    if (o.labels) view.OnCommand(CommandIsolineLabels);
    if (o.axes) view.OnCommand(CommandAxes);
    if (o.colourMap) view.OnCommand(coloursCommandOf(o.colourMap));
    raster::ReliefBlend blend = raster::ReliefBlend::Multiply;
    raster::parseReliefBlend(o.relief.blend, blend);
    // Set even without --relief, because --export-relief asks the view for its shades on its own.
    // It comes before CommandRelief so that shading is switched on with its look in place.
    view.setReliefLook({.azimuth = o.relief.azimuth,
                        .altitude = o.relief.altitude,
                        .zFactor = o.relief.zFactor,
                        .multidirectional = o.relief.multidirectional},
                       blend);
    if (o.relief.relief) view.OnCommand(CommandRelief);
    switch (o.mode) {
        case InterpolationMode::TriangleBarycentric:
            view.OnCommand(CommandTriangleBarycentric);
            break;
        case InterpolationMode::QuadBilinear:
            view.OnCommand(CommandQuadBilinear);
            break;
        case InterpolationMode::TriangleBilinear:
            view.OnCommand(CommandTriangleBilinear);
            break;
    }
}

// The shades of a raster's nodes as a GeoTIFF with the raster's georeferencing.
std::string writeReliefGeoTiff(cli::OutputFile& out, IsolineView& view, const MeshSource& source,
                               const std::string& file) {
    if (!source.raster)
        return file + ": --export-relief writes a raster's shade; this is an Isoline mesh file";
    const MeshRelief& relief = view.reliefShades();
    if (relief.empty()) return file + ": no shade to write";
    // The georeference is the first node and the mean spacing on each axis. Five nodes from x = 10
    // to x = 18 have four gaps, so the step is (18 - 10) / 4 = 2; coordinates that fall from front
    // to back give a negative step.
    const std::span<const double> xs = relief.xs(), ys = relief.ys();
    const raster::ShadeGeoreference where{
        xs.front(), (xs.back() - xs.front()) / static_cast<double>(xs.size() - 1), ys.front(),
        (ys.back() - ys.front()) / static_cast<double>(ys.size() - 1), source.spatialReference};
    std::string bytes, why;
    if (!raster::shadeGeoTiff(relief.shade(), where, bytes, why)) return out.failureText(why);
    // A short count means that the write failed. An empty return text is success.
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.stream()) != bytes.size())
        return out.failureText(std::strerror(errno));
    return {};
}

void replayAction(IsolineView& view, const ViewActionOption& a) {
    switch (a.kind) {
        case ViewActionOption::Zoom:
            view.zoomTo(a.rect);
            break;
        case ViewActionOption::ZoomIn:
            view.OnCommand(CommandZoomIn);
            break;
        case ViewActionOption::ZoomOut:
            view.OnCommand(CommandZoomOut);
            break;
        case ViewActionOption::Undo:
            view.OnCommand(CommandUndo);
            break;
        case ViewActionOption::Redo:
            view.OnCommand(CommandRedo);
            break;
        case ViewActionOption::Drag:
            // A drag is a press, one move straight to the end point and a release there, in the
            // order the handlers would get them from a mouse.
            view.OnLButtonDown({a.x0, a.y0});
            view.OnMouseMove({a.x1, a.y1});
            view.OnLButtonUp({a.x1, a.y1});
            break;
        case ViewActionOption::RightClick:
            view.OnRButtonUp({a.x0, a.y0});
            break;
        case ViewActionOption::ExtraLevel:
            view.setExtraLevel(a.value);
            break;
    }
}

}  // namespace

int exportWith(const IsolineOptions& options, const raster::RasterGrid* step, std::FILE* out,
               std::FILE* err) {
    std::string reason;
    cli::OutputFile picture;
    cli::OutputFile isolines;
    cli::OutputFile shades;
    const std::string& reliefOut = options.relief.exportRelief;
    // Only the outputs asked for are created, and the first failure stops the rest. Doing this
    // before the load means that an unusable name ends the run before any costly work.
    if ((options.exportPicture && !picture.create(options.pictureOut, reason)) ||
        (options.exportIsolines && !isolines.create(options.isolinesOut, reason)) ||
        (!reliefOut.empty() && !shades.create(reliefOut, reason))) {
        return fail(err, reason);
    }

    // The document is built before the view that is given it, and so is destroyed after it. Each
    // call has its own pair, which the frames code needs when it draws on several threads.
    MeshDocument document;
    IsolineView view(document);
    // The size comes first because drags, right clicks and status points are given in pixels of
    // this client area.
    view.OnSize({options.width, options.height});
    replayOptions(view, options);
    if (options.hasMeshFile) {
        // A step's grid replaces reading the file, but the file name and the raster options still
        // go with it.
        const LoadResult loaded =
            step != nullptr ? document.loadRasterGrid(*step, options.meshFile, options.raster)
                            : document.load(options.meshFile, options.raster);
        if (!loaded.ok) {
            // An option that does not suit the file gets the usage status; a file that cannot be
            // used gets the ordinary failure status.
            if (loaded.usage) {
                std::fputs(
                    cli::usageErrorText(kProgramName, commandLineText(loaded, options.meshFile))
                        .c_str(),
                    err);
                return cli::kExitUsage;
            }
            return fail(err, commandLineText(loaded, options.meshFile));
        }
        const std::string reduced = reductionText(document.source());
        if (!reduced.empty() && step == nullptr) {
            std::fputs(cli::errorText(kProgramName, options.meshFile + ": " + reduced).c_str(),
                       err);
        }
    }
    // Unlike the display settings, this is sent after the load, and before the actions so that
    // they run with the build type in place. TrianglesOnly is the default and sends nothing.
    if (options.buildType == BuildType::QuadsAndTriangles) {
        view.OnCommand(CommandBuildType);
    }
    for (const ViewActionOption& action : options.actions) {
        replayAction(view, action);
    }

    if (options.exportPicture) {
        {
            // One export's progress, ended before anything else is written; the frames (steps,
            // drawn on several threads) show theirs frame by frame.
            std::optional<cli::ExportProgress> progress;
            if (step == nullptr) progress.emplace(err);
            // The picture the window's paint would copy, without the window's copy of it.
            reason =
                cli::writePictureOutput(picture, {view.picture().width(), view.picture().height()},
                                        [&](gdi::VectorSink* recorder) {
                                            // A recorder captures drawing only while it happens,
                                            // so it forces a render even when the picture is
                                            // current. Without one, the picture is drawn again
                                            // only if the view says it needs it.
                                            if (recorder != nullptr || view.state().needsRender)
                                                view.render(recorder);
                                            return &view.picture();
                                        });
        }
        if (!reason.empty()) {
            return fail(err, reason);
        }
    }
    if (options.exportIsolines) {
        writeIsolines(view.mapPanel(), isolines.stream());
    }
    if (!reliefOut.empty()) {
        reason = writeReliefGeoTiff(shades, view, document.source(), options.meshFile);
        if (!reason.empty()) return fail(err, reason);
    }
    // These moves come after the picture, isolines and shades are written, so whatever they change
    // in the view stays out of those outputs. A move that yields no status text prints no line, so
    // there may be fewer lines than points.
    for (const gdi::Point& p : options.statusPoints) {
        const ActionResult moved = view.OnMouseMove({p.x, p.y});
        if (!moved.status.empty()) {
            std::fprintf(out, "%s\n", moved.status.c_str());
        }
    }
    // Text that did not reach the standard output fails the run before any output
    // takes its name.
    if (std::string why; !cli::streamWritten(out, why)) {
        return fail(err, "cannot write the status text to the standard output: " + why);
    }
    // All three are passed whether or not they were asked for. Every failure above returns before
    // this point, with nothing committed.
    if (!cli::commitAll({&picture, &isolines, &shades}, reason)) {
        return fail(err, reason);
    }
    return cli::kExitOk;
}

void CsvIsolineWriter::writeHeader(std::FILE* out) {
    std::fputs("level_index,level,x0,y0,x1,y1\n", out);
}

// Starts a new line without writing a row, so a moveTo with no lineTo after it leaves no trace in
// the file.
void CsvIsolineWriter::moveTo(float x, float y) {
    currentX = x;
    currentY = y;
}

// The end of one segment becomes the start of the next. At level index 2 and level 0.5, moveTo(1,
// 2), lineTo(3, 4), lineTo(5, 4) writes 2,0.5,1,2,3,4 and then 2,0.5,3,4,5,4. Nine significant
// digits are enough to read a float back exactly.
void CsvIsolineWriter::lineTo(float x, float y) {
    std::fprintf(out, "%d,%s,%s,%s,%s,%s\n", levelIndex, base::formatGeneral(level, 9).c_str(),
                 base::formatGeneral(currentX, 9).c_str(), base::formatGeneral(currentY, 9).c_str(),
                 base::formatGeneral(x, 9).c_str(), base::formatGeneral(y, 9).c_str());
    currentX = x;
    currentY = y;
}

void writeIsolines(const CIsoline_Isoview* panel, std::FILE* out) {
    CsvIsolineWriter::writeHeader(out);
    // The header is already written, so each of these cases leaves a file with a header and no
    // rows. The null tests come first because the later ones go through panel.
    if (panel == nullptr || panel->getMesh() == nullptr || !panel->GetShowIsolines() ||
        panel->isConstantField()) {
        return;  // a constant field has no isolines to draw
    }
    // One level at a time, so that each row knows its level; the rows come in the order of a
    // single drawIsolines call over all levels, as the map panel draws them.
    CsvIsolineWriter writer(out);
    const MeshWindow window = panel->getMesh()->window();
    const std::span<const float> levels = panel->getLevels();
    const int n = static_cast<int>(levels.size());
    for (int i = 0; i < n; ++i) {
        // With levels 10, 20 and 30, i = 1 sets index 1 and value 20, and the subspan passes only
        // 20 to drawIsolines.
        writer.setLevel(i, levels[static_cast<std::size_t>(i)]);
        drawIsolines(window, levels.subspan(static_cast<std::size_t>(i), 1), false, 0.0f,
                     panel->GetBuildType(), writer);
    }
    if (panel->getHasExtraLevel()) {
        // The empty span leaves just the extra level to draw. Its index n follows the regular
        // ones, so it is 3 after three levels. beginExtraLevel does nothing in this writer, so
        // setLevel has to come before the draw.
        writer.setLevel(n, panel->getExtraLevel());
        drawIsolines(window, {}, true, panel->getExtraLevel(), panel->GetBuildType(), writer);
    }
}

// Unlike exportWith, this renders each time the callback runs, even if the view's picture is
// current.
std::string writePictureFile(IsolineView& view, const std::string& path) {
    return cli::writePictureFile(path, {view.picture().width(), view.picture().height()},
                                 [&](gdi::VectorSink* recorder) {
                                     view.render(recorder);
                                     return &view.picture();
                                 });
}

int runExport(const IsolineOptions& options, std::FILE* out, std::FILE* err) {
    try {
        return exportWith(options, nullptr, out, err);
    } catch (const std::bad_alloc&) {
        // The locals of exportWith, its output files among them, are already destroyed when this
        // handler runs.
        return fail(err, "not enough memory");
    }
}

}  // namespace isoline
