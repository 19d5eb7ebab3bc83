/*
 * Reads a mesh file or a raster into a mesh and keeps the one on show, together with what it was
 * read from. Reading is kept apart from showing: the free functions fill a MeshRead or a
 * WindowDetail without touching a document, and take or takeWindow then moves the result into the
 * members. A new mesh is built and checked in locals first, so a refused read returns before the
 * mesh as read is replaced. Beside that mesh the document may hold a finer one of the zoomed
 * window, which is dropped whenever the mesh under it is replaced. A raster's file is opened once,
 * when a step or window first needs it, and stays open in steps_.
 */
#include "isoline/model/mesh_document.h"

#include <memory>
#include <utility>

#include "isoline/model/mesh_reader.h"
#include "platform/raster/raster_files.h"
#include "platform/raster/raster_reader.h"

namespace isoline {

// A reason that already names the file is returned as it is; otherwise "dem.tif" and "no such
// band" give "dem.tif: no such band".
std::string messageBoxText(const LoadResult& result, std::string_view file) {
    if (result.namesFile) return result.reason;
    return std::string(file) + ": " + result.reason;
}

std::string commandLineText(const LoadResult& result, std::string_view file) {
    return messageBoxText(result, file);
}

namespace {

// Wraps a refusal so that it travels the same way as a successful read: the mesh stays empty, and
// take looks at result before anything else.
MeshRead refusedRead(LoadResult result) {
    MeshRead read;
    read.result = std::move(result);
    return read;
}

// The mesh of a raster band shown with options, and what it was read from.
MeshReadResult meshOfRaster(const raster::RasterGrid& grid, const RasterOptions& options,
                            MeshSource& from) {
    // The source is filled in before the levels can be refused, so on failure from is already
    // changed. Callers pass a fresh MeshSource and copy it into the document only after success.
    from.raster = true;
    from.units = raster::unitSymbol(grid.units);
    from.geographic = grid.geographic;
    from.metresPerUnit = grid.metresPerUnit;
    from.spatialReference = grid.spatialReference;
    from.nodeXs = grid.xs;
    from.nodeYs = grid.ys;
    from.hasHoles = grid.hasHoles();
    from.reduction = grid.reduction;
    from.overviewColumns = grid.overviewColumns;
    from.overviewRows = grid.overviewRows;
    from.sourceColumns = grid.sourceColumns;
    from.sourceRows = grid.sourceRows;
    from.columns = grid.columns;
    from.rows = grid.rows;
    from.valueUnits = raster::valueUnitSymbol(grid.valueUnits);
    from.range = options.range;
    from.band = grid.band;
    from.bandCount = grid.bandCount;
    from.stepDate = grid.stepDate;
    from.variable = grid.variable;
    from.levelRule = options.levelRule();
    // A range from the options replaces the band's own extent: with values from 12 to 87 and a
    // range of 0 to 100, the levels are laid over 0 to 100.
    const double low = options.range ? options.range->low : grid.minValue;
    const double high = options.range ? options.range->high : grid.maxValue;
    std::string why;
    const raster::Levels levels = raster::levelsFor(*from.levelRule, low, high, why);
    if (levels.values.empty()) {
        MeshReadResult refused;
        refused.reason = why;
        return refused;
    }
    // Only the number of levels goes into the mesh result; the rule and range that gave them stay
    // in from.
    return meshFromRaster(grid, static_cast<int>(levels.values.size()));
}

MeshRead readRasterMesh(const std::string& path, const RasterOptions& options) {
    raster::RasterRequest request;
    request.band = options.band;
    request.variable = options.variable;
    request.limits.maxNodes = options.maxNodes;
    request.limits.allowSources = options.allowSources;
    request.limits.progress = options.progress;
    raster::RasterResult read = raster::readRaster(path, request);
    if (!read.ok) {
        // The raster reader names the file; the caller names it once more, unless the
        // reason is a sentence about the file ("dem.nc has 3 variables: ...").
        const std::string prefix = path + ": ";
        // rfind from position 0 can match only at the start, so this tests for a prefix. For path
        // "a.tif" the reason "a.tif: no band 4" is cut to "no band 4", and messageBoxText puts the
        // name back once.
        const bool prefixed = read.reason.rfind(prefix, 0) == 0;
        LoadResult refused{false, prefixed ? read.reason.substr(prefix.size()) : read.reason};
        refused.namesFile = !prefixed;
        refused.variables = std::move(read.variables);
        refused.refusedSource = read.refusedSource;
        refused.cancelled = read.cancelled;
        return refusedRead(std::move(refused));
    }
    MeshRead taken;
    taken.path = path;
    taken.options = options;
    taken.mesh = meshOfRaster(read.grid, options, taken.from);
    read = {};  // the grid's memory goes before the views draw the mesh
    // The file was read, but the levels or the mesh may still have been refused; take must then
    // see a failed result with the reason.
    taken.result.ok = taken.mesh.ok();
    if (!taken.result.ok) taken.result.reason = taken.mesh.reason;
    return taken;
}

}  // namespace

MeshRead readMeshOrRaster(const std::string& path, const RasterOptions& options) {
    // Such a name goes straight to the raster reader and is never tried as a mesh file, so the
    // reasons for a refusal are the raster reader's alone.
    if (raster::isGdalName(path)) return readRasterMesh(path, options);
    MeshRead native;
    native.mesh = readMeshFile(path);
    if (native.mesh.ok()) {
        const std::string levelOption = options.levelOptionGiven();
        // Only one option is named even when several were given: a level option first, then the
        // band, the variable and the range. The node limit and allowSources do not cause a refusal
        // here.
        if (!levelOption.empty() || options.bandGiven || options.variableGiven || options.range) {
            return refusedRead(
                LoadResult{false,
                           std::string(!levelOption.empty()    ? levelOption
                                       : options.bandGiven     ? "--band"
                                       : options.variableGiven ? "--variable"
                                                               : "--range") +
                               " applies to rasters only: this is an Isoline mesh file, "
                               "whose first line gives the number of levels and which has "
                               "one band",
                           true});
        }
        // from keeps its defaults and path stays empty, which is how take and adopt know that
        // there are no steps to read later.
        native.result.ok = true;
        return native;
    }
    std::string rasterWhy;
    raster::RasterLimits access;
    access.allowSources = options.allowSources;
    if (raster::isRaster(path, &rasterWhy, access)) {
        return readRasterMesh(path, options);
    }
    if (native.mesh.reason.rfind("line 1:", 0) == 0) {
        // Neither kind of file: the reason names the file once, so it is cut from the front.
        const std::string both =
            raster::neitherReadableText(path, "Isoline mesh file", native.mesh.reason, rasterWhy);
        return refusedRead(LoadResult{false, both.substr(path.size() + 2)});
    }
    return refusedRead(LoadResult{false, std::move(native.mesh.reason)});
}

LoadResult MeshDocument::load(const std::string& path, const RasterOptions& options) {
    return take(readMeshOrRaster(path, options));
}

LoadResult MeshDocument::take(MeshRead&& read) {
    if (!read.result.ok) return std::move(read.result);
    LoadResult adopted = adopt(std::move(read.mesh), read.from);
    if (adopted.ok && read.from.raster) {
        // Its steps are read from the same file with the same options.
        rasterFile_ = read.path;
        rasterOptions_ = read.options;
        rasterOptions_.progress = nullptr;  // the steps are read without the open's progress
        // A range fixed for the steps of the raster shown before does not carry over to the new
        // one.
        fixedRange.reset();
    }
    return adopted;
}

// The band is left out on purpose: one open source serves many bands, and each read or readWindow
// call is given its own.
raster::RasterRequest MeshDocument::rasterRequest() const {
    raster::RasterRequest request;
    request.variable = rasterOptions_.variable;
    request.limits.maxNodes = rasterOptions_.maxNodes;
    request.limits.allowSources = rasterOptions_.allowSources;
    return request;
}

raster::LevelSettings MeshDocument::levelSettings() const {
    return {rasterOptions_.levelRule(), rasterOptions_.range};
}

// showStep takes the rule and range from rasterOptions_, so the new settings are stored first and
// the old ones put back if the step is refused.
LoadResult MeshDocument::setLevels(const raster::LevelSettings& settings) {
    const RasterOptions before = rasterOptions_;
    RasterOptions& o = rasterOptions_;
    o.levelCount = settings.rule.count;
    o.levelsGiven = true;
    o.interval = settings.rule.interval;
    // An offset is kept only along with an interval; without one, levelRule falls back to an
    // offset of 0.
    o.offset = settings.rule.interval ? std::optional<double>(settings.rule.offset) : std::nullopt;
    o.levelList = settings.rule.list.empty()
                      ? std::nullopt
                      : std::optional<std::vector<double>>(settings.rule.list);
    o.indexEvery = settings.rule.indexEvery;
    o.range = settings.range;
    const LoadResult shown = showStep(0);
    if (!shown.ok) rasterOptions_ = before;
    return shown;
}

LoadResult MeshDocument::showStep(int band) {
    if (!meshSource.raster || rasterFile_.empty())
        return LoadResult{false, "only a raster has steps"};
    // steps_ is set only after a successful open, so after a failure the next call tries to open
    // the file again.
    if (!steps_) {
        auto opened = std::make_unique<raster::RasterSource>();
        const raster::RasterResult r = opened->open(rasterFile_, rasterRequest());
        if (!r.ok) return LoadResult{false, r.reason, false, true};
        steps_ = std::move(opened);
    }
    const raster::RasterResult read = steps_->read(band == 0 ? meshSource.band : band);
    if (!read.ok) return LoadResult{false, read.reason, false, true};
    // fixedRange goes into a copy, so that clearing it later brings back the range held in
    // rasterOptions_.
    RasterOptions options = rasterOptions_;
    if (fixedRange) options.range = fixedRange;
    MeshSource from;
    MeshReadResult stepped = meshOfRaster(read.grid, options, from);
    if (!stepped.ok()) return LoadResult{false, std::move(stepped.reason)};
    // From here on nothing can be refused. The detail goes first because its pixels are those of
    // the band shown until now, and GetMesh would go on preferring it to the new mesh.
    dropDetail();
    mesh = std::move(stepped.mesh);
    levels = stepped.levelCount;
    meshSource = from;
    notify(HintMeshStepped);
    return LoadResult{true, {}};
}

// adopt clears rasterFile_ and nothing sets it afterwards, so a grid shown this way has no steps
// and its windows are not read in detail.
LoadResult MeshDocument::loadRasterGrid(const raster::RasterGrid& grid, const std::string&,
                                        const RasterOptions& options) {
    MeshSource from;
    MeshReadResult mesh = meshOfRaster(grid, options, from);
    return adopt(std::move(mesh), from);
}

LoadResult MeshDocument::load(std::istream& in) {
    return adopt(readMesh(in));
}

LoadResult MeshDocument::adopt(MeshReadResult&& read, const MeshSource& from) {
    if (!read.ok()) {
        return LoadResult{false, std::move(read.reason)};
    }
    dropDetail();
    mesh = std::move(read.mesh);
    levels = read.levelCount;
    meshSource = from;
    // A raster's file is set by take after this; anything else has no steps.
    rasterFile_.clear();
    steps_.reset();
    // A raster's size came from its grid in meshOfRaster; a mesh file's is known only from the
    // mesh itself.
    if (!from.raster) {
        meshSource.columns = static_cast<int>(mesh->wholeMesh().columnCount);
        meshSource.rows = static_cast<int>(mesh->wholeMesh().rowCount);
    }
    notify(HintMeshLoaded);
    return LoadResult{true, {}};
}

LoadResult MeshDocument::newDocument() {
    dropDetail();
    mesh.reset();
    rasterFile_.clear();
    steps_.reset();
    meshSource = {};
    notify(HintMeshCleared);
    return LoadResult{true, {}};
}

void MeshDocument::dropDetail() {
    detail_.reset();
    detailWindow_ = {};
    detailShown_.clear();
    meshSource.shown.clear();
    // A read asked for before is of what is no longer shown.
    awaitedSerial_ = 0;
    awaited_.clear();
}

// Both meshes are kept in the same mode, so dropping the detail does not change how the surface is
// interpolated.
void MeshDocument::setInterpolationMode(InterpolationMode mode) {
    if (mesh) mesh->setInterpolationMode(mode);
    if (detail_) detail_->setInterpolationMode(mode);
}

WindowDetail readWindowDetail(const WindowDetailRequest& asked,
                              const raster::RasterSource* source) {
    WindowDetail detail{asked, {}};
    // Declared outside the if because source may point to it until readWindow has returned.
    raster::RasterSource opened;
    if (source == nullptr) {
        if (!opened.open(asked.path, asked.request).ok) return detail;
        source = &opened;
    }
    const raster::RasterResult read = source->readWindow(asked.band, asked.pixels);
    if (read.ok) detail.mesh = meshFromRaster(read.grid, std::max(asked.levels, 1));
    return detail;
}

void MeshDocument::showWindow(WorldRect& rect) {
    // chooseWindow has opened steps_ by the time it returns a request, so the file is not opened a
    // second time here.
    if (std::optional<WindowDetailRequest> asked = chooseWindow(rect))
        takeWindow(readWindowDetail(*asked, steps_.get()));
}

std::optional<WindowDetailRequest> MeshDocument::chooseWindow(WorldRect& rect) {
    // Counted before any return, so serials start at 1 and 0 is free to mean that no read is
    // awaited.
    ++windowSerial_;
    awaitedSerial_ = 0;
    awaited_.clear();
    if (!mesh) return std::nullopt;
    // setWindow writes the clamped corners back into rect, and the pixels looked up below depend
    // on them.
    mesh->setWindow(rect);
    const bool reduced = meshSource.reduction > 1 || meshSource.overviewColumns > 0;
    if (!meshSource.raster || rasterFile_.empty() || !reduced) return std::nullopt;
    // A rect that setWindow refuses leaves the mesh as read, with its window as it was.
    if (!(rect.x0 < rect.x1) || !(rect.y0 < rect.y1)) {
        dropDetail();
        return std::nullopt;
    }
    if (!steps_) {
        auto opened = std::make_unique<raster::RasterSource>();
        if (!opened->open(rasterFile_, rasterRequest()).ok) {
            dropDetail();
            return std::nullopt;
        }
        steps_ = std::move(opened);
    }
    const std::optional<raster::PixelWindow> pixels =
        steps_->pixelsAround(rect.x0, rect.y0, rect.x1, rect.y1);
    const raster::WindowLevel level =
        pixels ? steps_->windowLevel(meshSource.band, *pixels) : raster::WindowLevel{};
    // Every pixel of the window, or an overview finer than the mesh as read; a window read
    // again as means of its pixels would cost nearly what the whole read did.
    const bool finer = level.ok && (level.reduction == 1 || level.overview) &&
                       level.reduction < meshSource.reduction;
    // With a mesh read at reduction 8, a window at reduction 1 or from an overview at 4 is worth
    // reading; an overview at 8, or a reduction of 4 without an overview, is not.
    if (!finer) {
        dropDetail();
        return std::nullopt;
    }
    const raster::PixelWindow& w = *pixels;
    // A small pan or zoom may still cover the same block of pixels; the detail at hand is then
    // only cut anew.
    const bool same = detail_ && w.column == detailWindow_.column && w.row == detailWindow_.row &&
                      w.columns == detailWindow_.columns && w.rows == detailWindow_.rows;
    if (same) {
        detail_->setInterpolationMode(mesh->getInterpolationMode());
        // setWindow writes to its argument, and the caller's rect must keep the corners clamped to
        // the mesh as read.
        WorldRect cut = rect;
        detail_->setWindow(cut);
        meshSource.shown = detailShown_;
        return std::nullopt;
    }
    // Until the detail arrives the window is shown cut from the mesh as read.
    dropDetail();
    WindowDetailRequest asked;
    asked.path = rasterFile_;
    asked.request = rasterRequest();
    asked.band = meshSource.band;
    asked.levels = levels;
    asked.pixels = w;
    asked.level = level;
    asked.rect = rect;
    asked.serial = windowSerial_;
    awaitedSerial_ = windowSerial_;
    awaited_ = "1:" + std::to_string(level.reduction) + (level.overview ? " from overviews" : "");
    return asked;
}

bool MeshDocument::takeWindow(WindowDetail&& detail) {
    // If windows 4 and 5 were both asked for, 5 is awaited, and the read of 4 is refused when it
    // arrives late.
    if (awaitedSerial_ == 0 || detail.asked.serial != awaitedSerial_ || !mesh) return false;
    const std::string shown = awaited_;
    awaitedSerial_ = 0;
    awaited_.clear();
    // The wait is over even when the read failed; the mesh as read stays on show, already cut to
    // the window.
    if (!detail.mesh.ok()) return false;
    detail_ = std::move(detail.mesh.mesh);
    detailWindow_ = detail.asked.pixels;
    detailShown_ = shown;
    ++detailReads_;
    // The mode may have changed while the read ran, so it is taken from the mesh as read now. It
    // must be set before setWindow, which interpolates the border values in the current mode.
    detail_->setInterpolationMode(mesh->getInterpolationMode());
    WorldRect cut = detail.asked.rect;
    detail_->setWindow(cut);
    meshSource.shown = shown;
    return true;
}

void MeshDocument::notify(MeshHint hint) const {
    if (observer) {
        observer(hint);
    }
}

}  // namespace isoline
