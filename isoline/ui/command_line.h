#pragma once

#include <string>
#include <vector>

#include "isoline/contour/build_type.h"
#include "isoline/model/interpolation_mode.h"
#include "isoline/model/world_rect.h"

// The command line of isoline: `isoline [options] FILE --export-isolines OUT.csv`. Parsed
// with getopt_long (GNU style); no wx here, so the window's start-up can reuse it.

namespace isoline {

struct CommandLine {
    std::string meshFile;
    std::string isolinesOut;  // "-" is standard output
    bool exportIsolines = false;
    InterpolationMode mode = InterpolationMode::TriangleBilinear;
    BuildType buildType = BuildType::TrianglesOnly;
    std::vector<WorldRect> zooms;  // in command-line order
    bool hasExtraLevel = false;
    float extraLevel = 0.0f;
    bool help = false;
    bool version = false;
};

struct CommandLineParse {
    CommandLine options;
    std::string error;  // a usage error (exit status 2); empty when the line is good
};

// argv may be reordered, as getopt_long does.
CommandLineParse parseCommandLine(int argc, char** argv);

// The text of --help.
std::string usageText();

}  // namespace isoline
