#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "isoline/contour/build_type.h"
#include "isoline/model/interpolation_mode.h"
#include "isoline/model/mesh_document.h"
#include "isoline/model/world_rect.h"
#include "platform/cli/frame_options.h"
#include "platform/cli/option_parser.h"
#include "platform/cli/relief_options.h"
#include "platform/gdi/colour_maps.h"
#include "platform/gdi/geometry.h"

// The command line of isoline:
//
//     isoline [FILE] [OPTION]... --export OUT.png
//
// Display settings are made before FILE is loaded, as a user makes them in the window before
// opening a file; the view actions follow in the order given, on a view of the --size client
// area, through the very calls the window makes for the same commands and gestures.

namespace isoline {

inline constexpr std::string_view kProgramName = "isoline";

struct ViewActionOption {
    enum Kind { Zoom, ZoomIn, ZoomOut, Undo, Redo, Drag, RightClick, ExtraLevel };
    Kind kind = Zoom;
    WorldRect rect;                      // Zoom
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // Drag from (x0, y0) to (x1, y1); RightClick at (x0, y0)
    float value = 0.0f;                  // ExtraLevel
};

struct IsolineOptions {
    bool hasMeshFile = false;  // false: the picture of the program with no document
    std::string meshFile;
    bool exportPicture = false;
    std::string pictureOut;  // "-" is standard output
    bool exportIsolines = false;
    std::string isolinesOut;  // "-" is standard output
    int width = 800;          // the client area
    int height = 600;
    bool blackWhite = false;
    bool noMesh = false;
    bool noMap = false;
    bool noIsolines = false;
    bool labels = false;  // --labels: isoline labels and index lines
    bool axes = false;
    cli::ReliefChoice relief;                     // --relief, its light and blend, --export-relief
    std::optional<gdi::ColourMapName> colourMap;  // --colours; empty: the blue-green-red ramp
    InterpolationMode mode = InterpolationMode::TriangleBilinear;
    BuildType buildType = BuildType::TrianglesOnly;
    std::vector<ViewActionOption> actions;  // in the order given
    std::vector<gdi::Point> statusPoints;   // one status line each, in the order given
    RasterOptions raster;                   // --levels and --band, for a raster FILE
    // --frames PATTERN: every step of a raster FILE (--frame-range of them) as a picture.
    std::optional<cli::FramePattern> frames;
    cli::FrameRange frameRange;  // --frame-range A:B[:S]
    bool frameRangeGiven = false;
    int frameThreads = 0;  // not an option: the threads drawing the frames; 0 for every processor

    // Something to write: without it the window is what the user asked for.
    bool hasOutput() const {
        return exportPicture || exportIsolines || !statusPoints.empty() || frames.has_value() ||
               !relief.exportRelief.empty();
    }
};

struct CommandLineResult {
    cli::ParseOutcome outcome = cli::ParseOutcome::Run;
    IsolineOptions options;
    std::string error;  // UsageError: the message, without the program name
    bool onlyFile =
        false;  // no option but the raster options (--levels, --band, ...): what the window takes
};

const cli::ProgramSpec& isolineProgram();

// Parses the options and checks their values; argv is not changed.
CommandLineResult parseCommandLine(int argc, const char* const* argv);

}  // namespace isoline
