#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/raster_reader.h"
#include "terrava/model/grid_function.h"
#include "terrava/model/grid_limits.h"
#include "terrava/model/raster_function.h"

// The document of Terrava without any window framework: the one grid
// function and what loading a file does to it. The desktop document wraps
// it; the headless export uses it directly.
//
// Glossary:
//   change   - the function was replaced by a file's (Loaded), or a new
//              document was started, which keeps the function (Renewed);
//              either way the views re-initialise.
//   observer - the one listener told of every change (the view layer).
//   raster   - any file GDAL reads (GeoTIFF, ESRI ASCII grid, NetCDF, ...),
//              shown by one band (see raster_function.h).
//
// Which reader takes a file: the data-file reader first, with today's
// messages. A file it refuses as "Wrong file format!" goes to GDAL; when GDAL
// cannot read it either, a file whose first data line starts with two
// integers (a drawing size) is taken for a damaged data file and gets the
// data-file message; any other file gets one message saying both. Sizes
// beyond the limits and a lack of memory are data-file messages too.
namespace terrava {

// The reason given for a file of zero bytes, which holds no function.
inline constexpr const char* kEmptyFile = "The file is empty.";
// The reason given for a file that cannot be opened or read.
inline constexpr const char* kCannotRead = "Cannot read the file.";

struct LoadResult {
    bool ok = false;
    // The first line of the message: "Wrong file format!", kEmptyFile,
    // kCannotRead, or a size beyond the limits.
    std::string reason;
    int line = 0;        // where in the file the problem lies (1 = first line); 0: not one line
    std::string detail;  // what was expected there, or why the file cannot be read; may be empty
    // A message complete in itself, naming the file (a raster GDAL refuses, a file
    // neither reader takes); when set it is the whole message, in both forms below.
    std::string text = {};
    // A file of several variables opened without naming one: the variables to choose from.
    std::vector<raster::RasterVariable> variables = {};
    // A raster refused for what it refers to: that path (the window asks to open it anyway).
    std::string refusedSource = {};
    bool cancelled = false;  // the read was stopped by its progress (raster::kCancelledText)
};

// The message box text: the reason, and below it the file, the line and the
// detail: "Wrong file format!\nFILE: line N: detail".
std::string messageBoxText(const LoadResult& result, std::string_view file);
// One line for the command line: "FILE: Wrong file format! line N: detail".
std::string commandLineText(const LoadResult& result, std::string_view file);

// What the function was read from: the built-in sample or a data file (not a
// raster), or a raster band with what GDAL says of it.
struct FunctionSource {
    bool raster = false;
    std::string file;       // the path it was opened by
    int reduction = 1;      // 1:k of a raster too big to be read whole
    int sourceColumns = 0;  // the raster's own size in pixels
    int sourceRows = 0;
    std::string coordinateSystem;  // its name; empty when not known
    std::string valueUnits;        // the values' unit ("degC"); empty when not known
    int band = 1;                  // the band shown, from 1
    int bandCount = 1;             // the raster's bands (a model run's time steps)
    std::string stepDate;          // the band's date; empty when it has none
    std::string variable;          // the variable shown, of a file of several; may be empty
    int overviewColumns = 0;       // the overview read, of a raster read from its overviews
    int overviewRows = 0;
};

// The note of a reduced raster, for the status bar and standard error:
// "read at 1:5: 20000 x 20000 pixels shown as 4000 x 4000 nodes, each the mean
// of the valid values of 5 x 5 pixels"; empty when nothing was reduced.
std::string reductionNotice(const FunctionSource& source, const GridFunction& grid);

// Whether the data-file reader takes the file (not a raster, then).
bool readsAsDataFile(const std::string& path);

// How a raster is opened: which band, how it is shown, and the reader's limits.
struct RasterOptions {
    int band = 1;
    std::string variable;  // of a file of several variables (NetCDF); empty: its only one
    RasterStyle style;
    raster::RasterLimits limits;
};

// A file read apart from any document: the function it gives and what it was read from, or
// why not (result). Reading touches no document, so it may run on another thread while the
// document goes on being shown; TerravaDocument::take then puts it in place.
struct FunctionRead {
    LoadResult result;
    GridFunction function;
    FunctionSource source;
};

// Reads the named data file or raster (see the top of this file) with options; a raster's read
// reports to options.limits.progress and stops when it is cancelled (result.cancelled).
FunctionRead readFunction(const std::string& path, const RasterOptions& options);
// A raster band already read as a function in style; file names it.
FunctionRead functionOfRaster(const raster::RasterGrid& raster, const std::string& file,
                              const RasterStyle& style);

enum class DocumentChange {
    Loaded,   // a file's function replaced the old one
    Renewed,  // a new document: the function stays, the views start afresh
    Stepped,  // another step (band) of the same raster: the views keep their state
};

class TerravaDocument {
public:
    using Observer = std::function<void(DocumentChange)>;

    // Starts with the built-in sample.
    TerravaDocument();

    GridFunction grid;
    bool freshlyLoaded = false;   // set by a successful load; the view clears it
    FunctionSource source;        // what grid was read from
    RasterOptions rasterOptions;  // applied to every raster this document opens

    // The observer is told every change, after it is made; it may be empty.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Reads the named data file or raster (see the top of this file). On success the new function
    // replaces the old one (map images absent until the view's next initial update), freshlyLoaded
    // is set and the observer hears Loaded; on failure nothing changes and nobody is told.
    LoadResult openFile(const std::string& path);
    // What readFunction read: on success its function replaces the old one as openFile's does;
    // on failure nothing changes and the result is handed back.
    LoadResult take(FunctionRead&& read);
    // The same for a file's contents already in memory, with the reader's limits.
    LoadResult loadText(std::string_view text, const GridLimits& limits = {});
    // A raster band already read, shown with rasterOptions' style; file names it.
    LoadResult loadRaster(const raster::RasterGrid& raster, const std::string& file);
    // What rasterOptions ask of a raster's file.
    raster::RasterRequest rasterRequest() const;

    // Another step (band, from 1) of the raster shown, read from its file with the same
    // variable, levels, colours and size, its levels spread over fixedRange when it is
    // set (else over rasterOptions' range, else the step's own). The observer hears
    // Stepped; the document is not modified by it (there is nothing to save). On
    // failure nothing changes.
    LoadResult showStep(int band);
    // View > Fixed range: one range for every step; absent: each step's own.
    std::optional<raster::ValueRange> fixedRange;
    // View > Levels: the raster's level rule and range (rasterOptions' style, which every
    // raster opened later takes too), and the step shown again with them. On failure (a
    // rule with no level in the range) nothing changes and the result says why.
    raster::LevelSettings levelSettings() const;
    LoadResult setLevels(const raster::LevelSettings& settings);
    // A new document keeps the function it has; the observer hears Renewed.
    void newDocument();

private:
    void notify(DocumentChange change) const {
        if (observer_) observer_(change);
    }

    Observer observer_;
    // The raster of the steps, kept open between them.
    std::unique_ptr<raster::RasterSource> steps_;
    std::string stepsFile_;
};

}  // namespace terrava
