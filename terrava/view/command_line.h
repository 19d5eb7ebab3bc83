#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/cli/frame_options.h"
#include "platform/cli/option_parser.h"
#include "platform/cli/relief_options.h"
#include "platform/gdi/colour_maps.h"
#include "platform/gdi/geometry.h"
#include "terrava/model/terrava_document.h"
#include "terrava/view/terrava_view_state.h"

// The command line of the terrava program: terrava [OPTION]... [FILE].
namespace terrava {

struct TerravaOptions {
    std::string file;            // the data file; empty for the built-in sample
    std::string exportPng;       // --export: write the drawing as PNG and exit
    std::string exportIsolines;  // --export-isolines: the segments as CSV ("-": standard output)
    // Switches set away from their initial values.
    bool showValue = false;  // --show-value
    bool blended = false;    // --blended: interpolationOff off
    bool noGrid = false;
    bool noMap = false;
    bool noIsolines = false;
    bool hachures = false;
    bool controlPoints = false;
    bool linear = false;             // --linear: useParabolic off
    bool labels = false;             // --labels: isoline labels and index lines
    bool relief = false;             // --relief: View > Relief
    cli::ReliefChoice reliefChoice;  // --relief's light and blend, --export-relief
    bool axes = false;               // --axes: View > Axes, which sizes the map anew
    bool pointerSet = false;         // --pointer X,Y in drawing coordinates
    int pointerX = 0;
    int pointerY = 0;
    std::vector<double> userLevels;  // --user-level V, in the order given
    // For a raster only (a data file and the built-in sample bring their own):
    std::optional<int> levels;                     // --levels N
    std::optional<double> interval;                // --interval D
    std::optional<double> offset;                  // --offset O
    std::optional<std::vector<double>> levelList;  // --levels-list A,B,C
    std::optional<int> indexEvery;                 // --index-every K
    std::optional<gdi::ColourMapName> colours;     // --colours NAME
    std::optional<gdi::Size> size;                 // --size W,H: the drawing size
    std::optional<int> band;                       // --band K
    std::optional<std::string> variable;           // --variable NAME
    std::optional<raster::ValueRange> range;       // --range LO,HI
    raster::RasterLimits rasterLimits;             // not an option: a test may lower the limits
    // --frames PATTERN: every step of a raster (--frame-range of them) as its own picture.
    std::optional<cli::FramePattern> frames;
    cli::FrameRange frameRange;  // --frame-range A:B[:S]
    bool frameRangeGiven = false;
    int frameThreads = 0;  // not an option: the threads drawing the frames; 0 for every processor

    bool rasterOnly() const {
        return levels || interval || offset || levelList || indexEvery || colours || size || band ||
               variable || range;
    }
    // The first raster-only option given, for messages ("--levels").
    std::string rasterOnlyOption() const;
    // How a raster named here (or opened later in the window) is shown.
    RasterOptions rasterOptions() const;

    bool exporting() const {
        return !exportPng.empty() || !exportIsolines.empty() || frames.has_value() ||
               !reliefChoice.exportRelief.empty();
    }
};

struct CommandLineResult {
    cli::ParseOutcome outcome = cli::ParseOutcome::Run;
    std::string error;  // UsageError: the message, without the program name
    TerravaOptions options;
};

// The program's options, for the parser and for --help.
const cli::ProgramSpec& terravaProgram();

// Parses GNU style (options before or after the file, values that begin with
// a minus); the values are checked here too, a bad one is a usage error.
CommandLineResult parseCommandLine(int argc, const char* const* argv);

// Sets the view's switches, pointer and user levels from the options through
// the actions the window's commands and mouse use; run it after the initial
// update, which empties the user levels. --axes is the view object's own
// (TerravaView::OnAxes), since it sizes the map anew.
void replayOptions(TerravaViewState& view, const TerravaOptions& options);

// The relief's light of the options.
raster::ReliefLight reliefLightOf(const cli::ReliefChoice& choice);

// The usage error of raster-only options with a data file or the built-in
// sample (file empty), which bring their own levels, colours and drawing size;
// empty when the options may stand. Reads the file when it must.
std::string rasterOnlyError(const TerravaOptions& options);

}  // namespace terrava
