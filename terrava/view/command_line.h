#pragma once

#include <string>
#include <vector>

#include "terrava/view/terrava_view_state.h"

// The command line of the terrava program: terrava [options] [FILE].
namespace terrava {

struct TerravaOptions {
    std::string file;       // the data file; empty for the built-in sample
    std::string exportPng;  // --export: write the drawing as PNG and exit
    std::string
        exportIsolines;  // --export-isolines: write the segments as CSV ("-": standard output)
    bool help = false;
    bool version = false;
    // Switches set away from their initial values.
    bool blended = false;  // --blended: interpolationOff off
    bool noMap = false;
    bool noGrid = false;
    bool noIsolines = false;
    bool hachures = false;
    bool controlPoints = false;
    bool linear = false;  // --linear: useParabolic off
    bool showValue = false;
    bool pointerSet = false;  // --pointer X,Y in drawing coordinates
    int pointerX = 0;
    int pointerY = 0;
    std::vector<double> userLevels;  // --user-level V, in the order given

    bool exporting() const { return !exportPng.empty() || !exportIsolines.empty(); }
};

struct CommandLineResult {
    bool ok = false;
    std::string error;  // the usage error, without the program name
    TerravaOptions options;
};

// Parses GNU style (getopt_long; options may follow the file, values may be
// negative). argv may be permuted.
CommandLineResult parseCommandLine(int argc, char* argv[]);

// Sets the view's switches, pointer and user levels from the options; run it
// after the initial update, which empties the user levels.
void applyOptions(const TerravaOptions& options, TerravaViewState& view);

std::string usageText();
std::string versionText();

}  // namespace terrava
