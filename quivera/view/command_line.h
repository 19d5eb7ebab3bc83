#pragma once
// The command line of quivera:
//   quivera [FILE] [OPTION]... --export OUT.png [--export-data OUT.csv]
//           [--export-streamlines OUT.csv]
// The picture is drawn by the view as the window shows it; the parameter options hold
// the texts as typed and are read and checked later, all together, as the parameters
// dialog's OK reads and checks its edits.

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cli/option_parser.h"
#include "platform/gdi/geometry.h"
#include "quivera/field/parameters.h"
#include "quivera/field/vector_field.h"

namespace quivera {

inline constexpr const char* kProgramName = "quivera";
// The client area an export draws unless --size says otherwise.
inline constexpr gdi::Size kDefaultExportSize{800, 600};

// One parameter option: the dialog's edit it stands for, and the text typed there.
struct TypedText {
    std::string ParameterTexts::*edit;
    std::string text;
};

struct QuiveraOptions {
    std::string file;                     // FILE, a field file; empty for none
    std::string exportPicture;            // --export OUT.png
    std::string exportData;               // --export-data OUT.csv
    std::string exportStreamlines;        // --export-streamlines OUT.csv
    gdi::Size size = kDefaultExportSize;  // --size W,H: the client area
    bool gray = false;                    // --gray
    bool solidHeads = false;              // --solid-heads
    bool axes = false;                    // --axes
    std::optional<double> streamlines;    // --streamlines SEP: streamlines SEP pixels apart
    bool noArrows = false;                // --no-arrows
    std::optional<gdi::Point> watch;      // --watch X,Y: the left button held there
    bool traceFormulas = false;           // --trace-formulas
    std::string u;                        // --u SOURCE: a field of data's x component
    std::string v;                        // --v SOURCE: its y component
    int band = 1;                         // --band K: the band of both components (or FILE's)
    std::string level;                    // --level L: a GRIB file's level
    std::optional<int> spacing;           // --spacing PX: least pixels between data arrows
    BandRule bands = BandRule::Linear;    // --bands linear|log|quantile
    std::optional<std::pair<float, float>> range;  // --range A,B
    std::optional<BandColours> colours;            // --colours NAME
    std::vector<TypedText> parameters;  // --fx, --domain, --c0, ... in the dialog's edits
};

struct CommandLineResult {
    cli::ParseOutcome outcome = cli::ParseOutcome::Run;
    QuiveraOptions options;
    std::string error;  // for a usage error, the message
    // Read as far as the options go, no output (--export, --export-data,
    // --export-streamlines) given: the window's
    // case (options.file holds FILE then), and whether no option was given besides FILE.
    bool withoutOutput = false;
    bool onlyFile = false;
};

const cli::ProgramSpec& quiveraProgram();

// Reads the command line; option values that cannot be meant (a --size out of range, a
// --domain without four values, no export asked for) are usage errors.
CommandLineResult parseCommandLine(int argc, const char* const* argv);

}  // namespace quivera
