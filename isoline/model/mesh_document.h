#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "isoline/model/mesh.h"
#include "isoline/model/mesh_reader.h"
#include "isoline/model/raster_mesh.h"
#include "platform/base/progress.h"

// Glossary:
//   document  the one mesh of the program and the level count of its file (or of the
//             command line, for a raster)
//   hint      the number the document sends its views when the mesh is discarded or loaded

namespace isoline {

enum MeshHint : int {
    HintMeshCleared = 1,  // the mesh was discarded (new document)
    HintMeshLoaded = 2,   // a new mesh was read
    HintMeshStepped = 3,  // another step (band) of the same raster: the views keep their state
};

struct LoadResult {
    bool ok = false;
    std::string reason;      // why the file was not loaded; empty on success
    bool usage = false;      // the file was refused for an option that does not apply to it
    bool namesFile = false;  // the reason names the file itself ("dem.nc has 3 variables: ...")
    // A file of several variables opened without naming one: the variables to choose from.
    std::vector<raster::RasterVariable> variables = {};
    // A raster refused for what it refers to: that path (the window asks to open it anyway).
    std::string refusedSource = {};
    bool cancelled = false;  // the read was stopped by its progress (raster::kCancelledText)
};

// How a raster is opened; a mesh file brings its own level count and has one band, so it
// refuses both options when they are given.
struct RasterOptions {
    int levelCount = kDefaultRasterLevels;
    bool levelsGiven = false;
    int band = 1;
    bool bandGiven = false;
    std::string variable;  // of a file of several variables (NetCDF); empty: its only one
    bool variableGiven = false;
    std::optional<raster::ValueRange> range;       // --range LO,HI
    std::optional<double> interval;                // --interval D
    std::optional<double> offset;                  // --offset O
    std::optional<std::vector<double>> levelList;  // --levels-list A,B,C
    std::optional<int> indexEvery;                 // --index-every K
    long maxNodes = maxNodeCount;  // a raster with more nodes is read reduced to fit
    bool allowSources = false;     // files outside its folder, raw views, the network
    // Told how far a raster's read has come; cancelling it stops the read. Not owned.
    base::Progress* progress = nullptr;

    raster::LevelRule levelRule() const {
        raster::LevelRule rule;
        rule.count = levelCount;
        rule.interval = interval;
        rule.offset = offset.value_or(0);
        if (levelList) rule.list = *levelList;
        rule.indexEvery = indexEvery.value_or(raster::kDefaultIndexEvery);
        return rule;
    }
    // The first of the level options given ("--levels"); empty when none is.
    std::string levelOptionGiven() const {
        return levelsGiven  ? "--levels"
               : interval   ? "--interval"
               : offset     ? "--offset"
               : levelList  ? "--levels-list"
               : indexEvery ? "--index-every"
                            : "";
    }
};

// A file read apart from any document: the mesh and what it was read from, or why not
// (result). Reading touches no document, so it may run on another thread while the
// document goes on being shown; MeshDocument::take then puts it in place.
struct MeshRead {
    LoadResult result;
    MeshReadResult mesh;
    MeshSource from;
    std::string path;       // a raster's file, whose steps are read later
    RasterOptions options;  // and what it was read with
};

// A window of a raster read reduced, to be read again in detail: everything the read needs,
// so that it may run on another thread while the document goes on showing the reduced mesh.
struct WindowDetailRequest {
    std::string path;
    raster::RasterRequest request;
    int band = 1;
    int levels = 1;
    raster::PixelWindow pixels;
    raster::WindowLevel level;
    WorldRect rect;   // the window shown, in world coordinates
    long serial = 0;  // which choice of a window asked for it
};

// What a WindowDetailRequest read: the window's mesh, or no mesh when the read failed.
struct WindowDetail {
    WindowDetailRequest asked;
    MeshReadResult mesh;
};

// Reads what was asked, touching no document; source, when given and open on the same
// raster, is read instead of opening the file again (only from the thread that owns it).
WindowDetail readWindowDetail(const WindowDetailRequest& asked,
                              const raster::RasterSource* source = nullptr);

// What MeshDocument::load reads of path (see there), without a document.
MeshRead readMeshOrRaster(const std::string& path, const RasterOptions& options = {});

// A failed load's message, in the message box and on the command line alike:
// "FILE: reason".
std::string messageBoxText(const LoadResult& result, std::string_view file);
std::string commandLineText(const LoadResult& result, std::string_view file);

// The document logic of Isoline without any window: the window's document class wraps it,
// and the command-line export and the tests use it as it is. The view listens to its hints
// through the observer. The program only reads mesh
// files; storing is not offered, so nothing here ever writes or truncates a file.
class MeshDocument {
public:
    using Observer = std::function<void(MeshHint)>;

    // The observer is told every hint; it may be empty.
    void setObserver(Observer observer) { this->observer = std::move(observer); }

    // Reads into a new mesh and replaces the current one only on success, then sends
    // HintMeshLoaded. On failure the mesh and the level count stay as they were, no hint is
    // sent, and the reason names the line and what was wrong.
    //
    // A path is read as a mesh file first. A file the mesh reader refuses is read as a
    // raster when GDAL recognises it (with the raster reader's reasons);
    // otherwise a file refused at its first line gets one reason for both ("not an Isoline
    // mesh file (...) and not a raster GDAL can read (...)"), and any other refusal is
    // the mesh reader's own. So a mesh file keeps its reasons, and a raster that happens
    // to be a valid mesh file is a mesh file.
    LoadResult load(const std::string& path, const RasterOptions& options = {});
    LoadResult load(std::istream& in);
    // What readMeshOrRaster read: on success its mesh replaces the current one as load's does;
    // on failure nothing changes and the result is handed back.
    LoadResult take(MeshRead&& read);
    // A raster band already read from path (a step of a series), shown as load would show
    // it with options.
    LoadResult loadRasterGrid(const raster::RasterGrid& grid, const std::string& path,
                              const RasterOptions& options);

    // Another step (band, from 1; 0 for the one shown) of the raster shown, read from its file with
    // the options it was opened with, its levels spread over fixedRange when that is set. Sends
    // HintMeshStepped; on failure nothing changes and nobody is told.
    LoadResult showStep(int band);
    // View > Fixed range: one range for every step; absent: the options' range or each
    // step's own.
    std::optional<raster::ValueRange> fixedRange;
    // View > Levels: the raster's level rule and range, and the step shown again with them
    // (HintMeshStepped: the zoom window stays). On failure (a rule with no level in the
    // range) nothing changes and the result says why.
    raster::LevelSettings levelSettings() const;
    LoadResult setLevels(const raster::LevelSettings& settings);
    // The file the raster was read from, and what its steps are read with.
    const std::string& rasterFile() const { return rasterFile_; }
    raster::RasterRequest rasterRequest() const;

    // Discards the mesh and sends HintMeshCleared; the level count keeps its value. Always
    // succeeds; the result has the shape of load's.
    LoadResult newDocument();

    // The mesh shown, or null; the document keeps ownership. For a raster read reduced and
    // zoomed into, the mesh of the window's own detail (see showWindow); otherwise the mesh
    // as read.
    Mesh* GetMesh() { return detail_ ? detail_.get() : mesh.get(); }
    const Mesh* GetMesh() const { return detail_ ? detail_.get() : mesh.get(); }
    // The mesh as read (a reduced raster's reduced mesh), or null; it stays while windows
    // come and go.
    const Mesh* meshAsRead() const { return mesh.get(); }

    // Shows rect of the mesh: rect is clamped to the mesh as read and written back. For a
    // raster read reduced, when the raster's pixels under rect can be read finer than the
    // reduced mesh holds them (every pixel when they fit the node limit, else the finest
    // overview that fits), the window's pixels are read again and the mesh shown is theirs,
    // cut to rect; otherwise the mesh as read is shown, cut to rect. GetMesh may change.
    // As chooseWindow followed by takeWindow of readWindowDetail: the detail read at once, on
    // the caller's thread (the command line's zoomed export).
    void showWindow(WorldRect& rect);
    // The cheap half of showWindow: rect is clamped and written back, and shown at once cut
    // from what is at hand (the detail already read when it holds rect's pixels, else the
    // mesh as read). Returns the read that would bring rect's detail, or nothing when none
    // is needed; a later chooseWindow makes any read returned before it stale.
    std::optional<WindowDetailRequest> chooseWindow(WorldRect& rect);
    // Takes a finished read: its mesh is shown, cut to the window asked for, only when that
    // window is still the one chosen last and the read succeeded. Returns whether it was taken.
    bool takeWindow(WindowDetail&& detail);
    // The level of the read chooseWindow asked for last and nobody has taken yet ("1:1",
    // "1:2 from overviews"); empty when no read is awaited.
    const std::string& awaitedWindow() const { return awaited_; }
    // How many times a window was read in detail: a new count is a new mesh shown.
    int detailReads() const { return detailReads_; }
    // Gives the mesh shown and the mesh as read the interpolation mode.
    void setInterpolationMode(InterpolationMode mode);

    // The number of isoline levels of the last file loaded (0 before any).
    int levelCount() const { return levels; }
    // What the current mesh was read from.
    const MeshSource& source() const { return meshSource; }

private:
    LoadResult adopt(MeshReadResult&& read, const MeshSource& from = {});
    void notify(MeshHint hint) const;

    void dropDetail();

    std::unique_ptr<Mesh> mesh;
    // The mesh of a window read again in detail, and which pixels it holds.
    std::unique_ptr<Mesh> detail_;
    raster::PixelWindow detailWindow_;
    std::string detailShown_;  // detail_'s level, for meshSource.shown
    long windowSerial_ = 0;    // counts chooseWindow's calls
    long awaitedSerial_ = 0;   // the call whose read is awaited; 0: none
    std::string awaited_;
    int detailReads_ = 0;
    int levels = 0;
    std::string rasterFile_;
    RasterOptions rasterOptions_;
    std::unique_ptr<raster::RasterSource> steps_;
    MeshSource meshSource;
    Observer observer;
};

}  // namespace isoline
