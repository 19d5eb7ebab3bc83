/*
 * Turns the program's arguments into checked options or into the message of a usage error. The
 * shared option parser reads the arguments by the table kProgram; readOptions then copies its
 * values into QuiveraOptions, checks what the table's value forms leave open, and last looks for
 * options that conflict with each other. Parameter options are only split into one text per edit
 * here and gathered in o.parameters. The first problem found ends the reading, so a usage error
 * carries a message and no half-read options. A command line without an output also fails in
 * readOptions, and parseCommandLine then marks it as the window's case.
 */
#include "quivera/view/command_line.h"

#include <cmath>
#include <iterator>
#include <ostream>
#include <string_view>
#include <utility>

#include "platform/base/c_number.h"
#include "platform/cli/option_values.h"
#include "platform/cli/output_file.h"
#include "platform/gdi/vector/picture_export.h"
#include "quivera/view/field_streamlines.h"

namespace quivera {
namespace {

using cli::ValueForm;

// What the number options take, for the message of a value that does not do.
const std::string kSizeExpected = cli::sizeExpected();
constexpr std::string_view kWatchExpected = "two whole numbers X,Y";
// Built from the same limits that readSeparation tests, so the message follows when they change.
// The option's help line in kProgram spells out 4 to 1000 by hand and does not follow.
const std::string kSeparationExpected = "a separation in pixels from " +
                                        base::formatGeneral(kLeastSeparation, 6) + " to " +
                                        base::formatGeneral(kGreatestSeparation, 6);

// Must stay below kSizeExpected and kSeparationExpected: objects at this level of one file are
// initialised in the order they stand, and the table reads both strings while it is built. The
// option entries are filled by position, so an entry that sets its value form must also spell out
// the fields before it. A new option needs a branch in readOptions or a row in kParameterOptions
// as well, for a name found in neither is passed over there without a message.
const cli::ProgramSpec kProgram{
    .name = kProgramName,
    .operands = "[FILE]",
    .summary =
        "Draws a plane vector field given by two formulas in x and y, one arrow per grid\n"
        "point. Without an output option it opens the Quivera window; --export writes the\n"
        "picture the window would show as PNG and --export-data the sampled grid as CSV,\n"
        "--export-streamlines the streamlines as CSV, without a window or a display.\n"
        "--streamlines SEP draws evenly spaced streamlines with arrow heads along them,\n"
        "with the arrows or alone (--no-arrows); --export-streamlines without it writes\n"
        "the lines 16 pixels apart.\n"
        "\n"
        "FILE is a field file (grid size, arrow length factor, levels, band colours).\n"
        "The parameter options then change the parameters all together, checked as the\n"
        "Parameters dialog checks them.\n"
        "\n"
        "FILE may also be a raster holding both components of a measured field: a NetCDF\n"
        "with a pair of variables (standard_name eastward_*/northward_*, or u/v, uwnd/vwnd,\n"
        "ugrd/vgrd, u10/v10, uo/vo), a GRIB2 file with UGRD and VGRD, a raster of two\n"
        "bands; or give each component with --u and --v. The arrows then stand at the\n"
        "data's nodes; --domain zooms into them.",
    .options =
        {
            {"export", 0, "OUT",
             "write the picture to OUT, a new file, as PNG, SVG or PDF by its\n"
             "extension (.png, .svg, .pdf; - for PNG on standard output)"},
            {"export-data", 0, "OUT.csv",
             "write the sampled grid to OUT.csv, a new file (- for standard output)"},
            {"export-streamlines", 0, "OUT.csv",
             "write the streamlines to OUT.csv (line,x,y), a new file (- for standard output)"},
            {"size",
             0,
             "W,H",
             "the picture's size in pixels (default 800,600)",
             false,
             false,
             {},
             ValueForm::Integers,
             2,
             kSizeExpected},
            {"gray", 0, {}, "gray mode: black arrows as long as their magnitude, no legend"},
            {"solid-heads", 0, {}, "filled arrow heads"},
            {"axes", 0, {}, "axes with the domain's coordinates along the bottom and left edges"},
            {"streamlines",
             0,
             "SEP",
             "evenly spaced streamlines SEP pixels apart, 4 to 1000",
             false,
             false,
             {},
             ValueForm::Real,
             1,
             kSeparationExpected},
            {"no-arrows", 0, {}, "no arrows at the grid points (the streamlines alone)"},
            {"watch",
             0,
             "X,Y",
             "the left button held at pixel (X,Y): the vector there",
             false,
             false,
             {},
             ValueForm::Integers,
             2,
             kWatchExpected},
            {"fx", 0, "FORMULA", "the X function, e.g. \"-(y - 0.5)\"", false, true},
            {"fy", 0, "FORMULA", "the Y function", false, true},
            {"domain",
             0,
             "A,B,C,D",
             "x from A to B, y from C to D",
             false,
             false,
             {},
             ValueForm::Reals,
             4,
             "four numbers A,B,C,D"},
            {"steps",
             0,
             "M,N",
             "M grid intervals along x, N along y",
             false,
             false,
             {},
             ValueForm::Integers,
             2,
             "two whole numbers M,N"},
            {"levels", 0, "N", "number of levels, 0 to 99", false, false, {}, ValueForm::Integer},
            {"probability",
             0,
             "P",
             "chance, 0 to 1, that a grid point shows its arrow",
             false,
             false,
             {},
             ValueForm::Real},
            {"c0",
             0,
             "V",
             "arrow length in cell diagonals, 0.5 to 3",
             false,
             false,
             {},
             ValueForm::Real},
            {"arrow",
             0,
             "DX,DY",
             "arrow-head length and half width, each 0 to 1",
             false,
             false,
             {},
             ValueForm::Reals,
             2,
             "two numbers DX,DY"},
            {"legend-width",
             0,
             "P",
             "legend width in percent of the width, 0 to 100",
             false,
             false,
             {},
             ValueForm::Integer,
             1,
             "a whole number of percent"},
            {"trace-formulas", 0, {}, "write the formula translator's trace to standard output"},
            {"u", 0, "SOURCE",
             "the x (eastward) component of a field of data: a raster GDAL reads, a\n"
             "variable (NETCDF:\"winds.nc\":uwnd); with --v instead of FILE"},
            {"v", 0, "SOURCE", "the y (northward) component of a field of data"},
            {"band", 0, "K", "the band of both components (default 1)"},
            {"level", 0, "L", "a GRIB file's level of UGRD and VGRD, such as 10-HTGL"},
            {"bands", 0, "RULE",
             "how the levels cut the magnitudes: linear (bands of equal width, the\n"
             "default), log (evenly in log magnitude), quantile (an equal share of arrows)"},
            {"range", 0, "A,B",
             "the magnitudes the bands cut, 0 <= A < B; magnitudes outside take the\n"
             "end bands (one legend for several pictures)"},
            {"colours", 0, "NAME",
             "the band colours: generated (default), viridis, cividis or gray, from low\n"
             "to high magnitude"},
            {"spacing", 0, "PX",
             "least pixels between the arrows of a field of data, 0 to 1000 (default\n"
             "12; 0: an arrow at every node)"},
        },
    .maxOperands = 1,
    .epilogue =
        "Exit status: 0 on success, 1 when the file, a value or an output cannot be\n"
        "used, 2 when the command line is malformed.",
};

// An option that stands for one or several of the dialog's edits. A formula is its text
// whole, commas and all (a formula such as "max(x, y)"); the numbers of the others have
// been read whole by the option parser, one number per edit.
struct GroupedOption {
    // The long name without its dashes, spelled as in kProgram; readOptions compares it with the
    // name of each parsed option.
    std::string_view name;
    // Pointers to members, in the order in which the option's numbers are typed.
    std::vector<std::string ParameterTexts::*> edits;
};

// The order of the edits decides which number goes where: --domain 0,2,-1,1 gives xMin 0, xMax 2,
// yMin -1 and yMax 1. Each row should have as many edits as its option has numbers in kProgram,
// since readOptions stops at the shorter of the two and drops the rest.
const GroupedOption kParameterOptions[] = {
    {"fx", {&ParameterTexts::xFunction}},
    {"fy", {&ParameterTexts::yFunction}},
    {"domain",
     {&ParameterTexts::xMin, &ParameterTexts::xMax, &ParameterTexts::yMin, &ParameterTexts::yMax}},
    {"steps", {&ParameterTexts::xSteps, &ParameterTexts::ySteps}},
    {"levels", {&ParameterTexts::levelCount}},
    {"probability", {&ParameterTexts::probability}},
    {"c0", {&ParameterTexts::c0}},
    {"arrow", {&ParameterTexts::arrowDx, &ParameterTexts::arrowDy}},
    {"legend-width", {&ParameterTexts::legendWidth}},
};

// Looks a parsed option's entry up again, to learn its value form and count.
const cli::OptionSpec& optionNamed(std::string_view name) {
    for (const cli::OptionSpec& option : kProgram.options)
        if (option.longName == name) return option;
    // A reference has to be returned even for a name the table does not hold. The callers pass
    // names of parsed options, which the parser matched against this same table, so the loop finds
    // them.
    return kProgram.options.front();
}

// The texts an option's value types into its edits: a formula as it is; each number as
// the shortest text the edit reads back as that very number, so that no part of what
// was typed is left unread by the dialog's reading (31 characters of a real, 15 of an
// integer).
std::vector<std::string> editTexts(const cli::OptionSpec& option, const std::string& value) {
    if (option.form == ValueForm::Text) return {value};
    std::vector<std::string> texts;
    const bool whole = option.form == ValueForm::Integer || option.form == ValueForm::Integers;
    if (whole) {
        // The result of the parse is not looked at, here or for the reals below, because the
        // option parser has already accepted the value in this form and with this count.
        std::vector<long> numbers;
        base::parseIntegerList(value, option.count, numbers);
        for (const long n : numbers) texts.push_back(std::to_string(n));
    } else {
        std::vector<double> numbers;
        base::parseRealList(value, option.count, numbers);
        // A real is written anew rather than copied: 0.50 goes on as 0.5, which reads back as the
        // same double.
        for (const double x : numbers) texts.push_back(base::formatShortest(x));
    }
    return texts;
}

// Returns an empty string on success and the message otherwise, as readSeparation does, so that
// readOptions can treat both alike. The point is set only on success.
std::string readPoint(const cli::ParsedOption& option, std::optional<gdi::Point>& point) {
    int x = 0;
    int y = 0;
    // 1073741824, about half the range of a 32-bit int. Taking a layout's origin from such a
    // coordinate, as watchDomainPoint does, therefore stays within int.
    constexpr int kLimit = 1 << 30;  // far outside any picture, and no overflow inside
    // Negative points and points beyond the picture pass; only the overflow limit is tested here.
    if (!base::parseIntPair(option.value, x, y) || x < -kLimit || x > kLimit || y < -kLimit ||
        y > kLimit)
        return cli::valueFormText(optionNamed(option.name), option.value);
    point = gdi::Point{x, y};
    return {};
}

std::string readSeparation(const std::string& text, std::optional<double>& separation) {
    double value = 0.0;
    // The comparisons are negated so that NaN is refused too: each comparison with NaN is false,
    // and a plain value < kLeastSeparation would let it through. Both limits themselves are
    // allowed.
    if (!base::parseReal(text, value) || !(value >= kLeastSeparation) ||
        !(value <= kGreatestSeparation))
        return cli::invalidValueText("streamlines", text, kSeparationExpected);
    separation = value;
    return {};
}

// Starts from a fresh result, so whatever options had been read before the problem are dropped.
CommandLineResult usageError(std::string message) {
    CommandLineResult line;
    line.outcome = cli::ParseOutcome::UsageError;
    line.error = std::move(message);
    return line;
}

}  // namespace

// The table lives as long as the program, so the reference may be kept. It must not be asked for
// while another file's global objects are being initialised, as kProgram may not be built by then.
const cli::ProgramSpec& quiveraProgram() {
    return kProgram;
}

namespace {

// The options of a command line parsed, their values checked.
CommandLineResult readOptions(const cli::ParsedCommandLine& parsed) {
    CommandLineResult line;
    line.outcome = parsed.outcome;
    line.error = parsed.error;
    // For any other outcome the parser's outcome and message are passed on and the options keep
    // their defaults.
    if (parsed.outcome != cli::ParseOutcome::Run) return line;

    QuiveraOptions& o = line.options;
    // The table allows one operand at most, so the first is the only one.
    if (!parsed.operands.empty()) o.file = parsed.operands.front();
    // Values are taken in the order of parsed.options. Should an option be there twice, the later
    // value replaces the earlier one, except for parameter options, whose texts are all appended
    // in turn.
    for (const cli::ParsedOption& option : parsed.options) {
        const std::string_view name = option.name;
        std::string problem;
        if (name == "export") {
            // The extension is tested now, so that a name of no known picture format is refused
            // before any picture is drawn.
            if (!gdi::pictureFormatOf(option.value))
                return usageError("--export: " + gdi::unknownPictureFormatText(option.value));
            o.exportPicture = option.value;
        } else if (name == "export-data") {
            o.exportData = option.value;
        } else if (name == "export-streamlines") {
            o.exportStreamlines = option.value;
        } else if (name == "streamlines") {
            problem = readSeparation(option.value, o.streamlines);
        } else if (name == "no-arrows") {
            o.noArrows = true;
        } else if (name == "size") {
            problem = cli::readSize(option.value, o.size);
        } else if (name == "gray") {
            o.gray = true;
        } else if (name == "solid-heads") {
            o.solidHeads = true;
        } else if (name == "axes") {
            o.axes = true;
        } else if (name == "watch") {
            problem = readPoint(option, o.watch);
        } else if (name == "trace-formulas") {
            o.traceFormulas = true;
        } else if (name == "u") {
            // Stored as typed; the only check made here on the two sources is that they come
            // together, after the loop.
            o.u = option.value;
        } else if (name == "v") {
            o.v = option.value;
        } else if (name == "band") {
            problem = cli::readBand(option.value, o.band);
        } else if (name == "level") {
            o.level = option.value;
        } else if (name == "bands") {
            // The names are compared exactly, so Log with a capital letter is refused.
            if (option.value == "linear") {
                o.bands = BandRule::Linear;
            } else if (option.value == "log") {
                o.bands = BandRule::Log;
            } else if (option.value == "quantile") {
                o.bands = BandRule::Quantile;
            } else {
                problem = cli::invalidValueText("bands", option.value, "linear, log or quantile");
            }
        } else if (name == "range") {
            std::vector<float> ends;
            // The ends are looked at only once both have been read. The negated comparisons refuse
            // NaN, and A needs no test for infinity because it must lie below a finite B. The
            // comparison is in single precision: 0,5 passes, while 5,5 fails and so does
            // 1,1.00000001, whose ends round to the same float.
            if (!base::parseSingleList(option.value, 2, ends) || !(ends[0] >= 0.0f) ||
                !(ends[0] < ends[1]) || !std::isfinite(ends[1]))
                problem = cli::invalidValueText("range", option.value, "two magnitudes 0 <= A < B");
            else
                o.range = std::pair(ends[0], ends[1]);
        } else if (name == "colours") {
            const std::pair<const char*, BandColours> names[] = {
                {"generated", BandColours::Generated},
                {"viridis", BandColours::Viridis},
                {"cividis", BandColours::Cividis},
                {"gray", BandColours::Gray}};
            // Cleared first, because an empty value after the loop is the sign of an unknown name.
            // A colour set by an earlier --colours would otherwise hide a wrong name in a later
            // one.
            o.colours.reset();
            for (const auto& [text, colours] : names)
                if (option.value == text) o.colours = colours;
            if (!o.colours)
                problem = cli::invalidValueText("colours", option.value,
                                                "generated, viridis, cividis or gray");
        } else if (name == "spacing") {
            long pixels = 0;
            // The range test comes before the cast, so the narrowing to int loses nothing. Zero is
            // a valid value, and o.spacing stays unset when the option is not given, which keeps
            // the two apart.
            if (!base::parseInteger(option.value, pixels) || pixels < 0 || pixels > 1000)
                problem = cli::invalidValueText("spacing", option.value,
                                                "a whole number of pixels from 0 to 1000");
            else
                o.spacing = static_cast<int>(pixels);
        }
        // Stands outside the chain of branches above: a parameter option matches none of them and
        // reaches this loop with problem still empty.
        for (const GroupedOption& group : kParameterOptions) {
            if (group.name != name) continue;
            const std::vector<std::string> parts = editTexts(optionNamed(name), option.value);
            // Both bounds are tested, so a row whose edits do not match the option's count cannot
            // be read past its end. For example --steps 20,30 appends xSteps with 20 and ySteps
            // with 30.
            for (std::size_t k = 0; k < parts.size() && k < group.edits.size(); ++k)
                o.parameters.push_back({group.edits[k], parts[k]});
        }
        if (!problem.empty()) return usageError(problem);
    }
    // The checks from here on concern several options at once and wait until all are read, since
    // options may come in any order. This one is true when exactly one of the two sources is
    // empty.
    if (o.u.empty() != o.v.empty())
        return usageError("--u and --v go together: give the sources of both components");
    // Looking at u alone is enough, because the check above has made sure that v is given whenever
    // u is.
    if (!o.u.empty() && !o.file.empty())
        return usageError("FILE and --u/--v both name the field: give one of them");
    // The window's case returns here as well; parseCommandLine recognises it afterwards by the
    // missing output options.
    if (o.exportPicture.empty() && o.exportData.empty() && o.exportStreamlines.empty())
        return usageError(
            "nothing to do: give --export OUT.png, --export-data OUT.csv or --export-streamlines "
            "OUT.csv");
    // Each pair of outputs: the standard output for one at most, and never one file twice.
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--export", &o.exportPicture},
        {"--export-data", &o.exportData},
        {"--export-streamlines", &o.exportStreamlines}};
    // With b starting after a, each of the three pairs is compared once and no output is compared
    // with itself.
    for (std::size_t a = 0; a < std::size(outputs); ++a) {
        for (std::size_t b = a + 1; b < std::size(outputs); ++b) {
            const std::string& first = *outputs[a].second;
            const std::string& second = *outputs[b].second;
            const std::string both = std::string(outputs[a].first) + " and " + outputs[b].first;
            // Tested before the file names so that two dashes get a message of their own.
            if (first == "-" && second == "-")
                return usageError(both + " cannot both write to the standard output");
            // Outputs not given arrive here as empty strings. With --export alone the other two
            // are both empty, so cli::sameOutput must not count two empty names as one file.
            if (cli::sameOutput(first, second)) return usageError(both + " name the same file");
        }
    }
    // The trace goes to the standard output too and would be mixed into the bytes of the picture.
    if (o.exportPicture == "-" && o.traceFormulas)
        return usageError("--export and --trace-formulas cannot both write to the standard output");
    if (o.exportStreamlines == "-" && o.traceFormulas)
        return usageError(
            "--export-streamlines and --trace-formulas cannot both write to the standard output");
    return line;
}

}  // namespace

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    const cli::ParsedCommandLine parsed = cli::parseCommandLine(kProgram, argc, argv);
    CommandLineResult line = readOptions(parsed);
    // Asks the parser's result and not readOptions' outcome, which is a usage error in this case.
    // The mark is also set when readOptions stopped at a bad value earlier on; line.error then
    // tells of that value.
    if (parsed.outcome == cli::ParseOutcome::Run && !parsed.has("export") &&
        !parsed.has("export-data") && !parsed.has("export-streamlines")) {
        // The outcome stays UsageError, so a caller that wants to open the window has to look at
        // this flag before it looks at the outcome.
        line.withoutOutput = true;
        line.onlyFile = parsed.options.empty();
        // The result of usageError has default options, so FILE is put back from the operands. The
        // other options are not.
        line.options.file = parsed.operands.empty() ? std::string() : parsed.operands.front();
    }
    return line;
}

}  // namespace quivera
