/*
 * Turns the program's arguments into an IsolineOptions, or into a usage error with its message. A
 * table describes the options to the shared cli parser, which splits the arguments; each parsed
 * option then goes through one function that checks its value and stores it, and the first bad
 * value ends the work. Only when all values are stored are the options checked against each other
 * and against the presence of FILE. View actions are appended to one list as they come, so their
 * order on the command line is kept.
 */
#include "isoline/view/command_line.h"

#include <climits>
#include <optional>
#include <string_view>

#include "platform/base/c_number.h"
#include "platform/cli/option_values.h"
#include "platform/cli/output_file.h"
#include "platform/cli/raster_options.h"
#include "platform/gdi/vector/picture_export.h"
#include "platform/raster/value_range.h"

namespace isoline {

namespace {

// --colours' name of the blue-green-red ramp.
constexpr std::string_view kRampName = "ramp";

using cli::ValueForm;

// What the number options take, for the message of a value that does not do.
const std::string kSizeExpected = cli::sizeExpected();
// These strings are built at start-up, in the order they are defined in this file, so they have to
// stay above program, whose table uses them.
const std::string kLevelsExpected = cli::levelsExpected(maxLevelCount);
const std::string kBandExpected = cli::bandExpected();
// The expected texts serve twice, in the option table and in take()'s own messages, so that a bad
// value is described in the same words wherever it is found.
constexpr std::string_view kRectExpected = "four numbers X0,Y0,X1,Y1";
constexpr std::string_view kDragExpected = "four pixel coordinates X0,Y0,X1,Y1";
constexpr std::string_view kPixelExpected = "two pixel coordinates X,Y";
constexpr std::string_view kValueExpected = "a number";

// The names in this table are the strings that take() compares with, written without the dashes.
// An option added here needs a branch there as well: a name that no branch knows passes through
// take() without an error and without any effect. withReliefOptions() gets the whole description,
// and its result is what the parser sees.
const cli::ProgramSpec program = cli::withReliefOptions({
    "isoline",
    "[FILE]",
    "Shows the scalar field of FILE in a window: an Isoline mesh file, or one band of a\n"
    "raster GDAL reads (GeoTIFF, ESRI ASCII grid, NetCDF, ...) as a mesh of its pixel\n"
    "centres, no-data pixels shown as holes. With an output option it works\n"
    "without a window or a display: --export writes the picture the window would show (map,\n"
    "legend and frames; without FILE the picture of an empty program), after the display\n"
    "settings and the view actions given. View actions run in the order given, as the\n"
    "window's commands and mouse gestures run them.",
    {
        {"export", 0, "OUT",
         "write the picture as PNG, SVG or PDF by OUT's extension (.png, .svg,\n"
         ".pdf; '-': PNG to standard output)"},
        {"size",
         0,
         "W,H",
         "the client area in pixels (default 800,600)",
         false,
         false,
         {},
         ValueForm::Integers,
         2,
         kSizeExpected},
        {"levels",
         0,
         "N",
         "about N round levels for a raster (default 10): multiples of 1, 2, 2.5\n"
         "or 5 x 10^k inside the range (a mesh file gives its own)",
         false,
         false,
         {},
         ValueForm::Integer,
         1,
         kLevelsExpected},
        cli::kIntervalOption,
        cli::kOffsetOption,
        cli::kLevelsListOption,
        cli::kIndexEveryOption,
        {"band",
         0,
         "K",
         "the raster's band to show, from 1 (default 1)",
         false,
         false,
         {},
         ValueForm::Integer,
         1,
         kBandExpected},
        {"frames", 0, "PATTERN",
         "write every step (band) of a raster as a picture named by PATTERN,\n"
         "out/%04d.png (.png, .svg or .pdf), the number being the step's, one range\n"
         "and legend for all; progress on standard error"},
        cli::kFrameRangeOption,
        {"range",
         0,
         "LO,HI",
         "spread a raster's levels and colours over LO to HI, whatever its values\n"
         "(default: the valid values' range)",
         false,
         false,
         {},
         ValueForm::Reals,
         2,
         raster::kValueRangeExpected},
        cli::kVariableOption,
        cli::kAllowSourcesOption,
        {"black-white", 0, {}, "the grey ramp instead of blue-green-red"},
        {"no-mesh", 0, {}, "switch the mesh lines off"},
        {"no-map", 0, {}, "switch the colour map off"},
        {"no-isolines", 0, {}, "switch the isolines off"},
        {"labels", 0, {}, "values on the isolines, every fifth level 2 pixels wide"},
        {"axes", 0, {}, "axes with the map's coordinates along its bottom and left edges"},
        {"colours", 0, "NAME",
         "the colours of the map and the legend: ramp (blue-green-red, the default),\n"
         "viridis, cividis, terrain or gray (--black-white goes before it)"},
        {"mode", 0, "MODE", "interpolation: barycentric, quad or bilinear (default bilinear)"},
        {"build-type", 0, "TYPE", "isolines: triangles or quads (default triangles)"},
        {"zoom",
         0,
         "X0,Y0,X1,Y1",
         "view action: zoom to this world rectangle (a raster read reduced is read\n"
         "again there, pixel for pixel when they fit, else from its finest overview that does)",
         true,
         false,
         {},
         ValueForm::Reals,
         4,
         kRectExpected},
        {"zoom-in", 0, {}, "view action: Zoom+"},
        {"zoom-out", 0, {}, "view action: Zoom-"},
        {"undo", 0, {}, "view action: Undo of the zoom window"},
        {"redo", 0, {}, "view action: Redo of the zoom window"},
        {"drag",
         0,
         "X0,Y0,X1,Y1",
         "view action: a left-button drag in client pixels",
         true,
         false,
         {},
         ValueForm::Integers,
         4,
         kDragExpected},
        {"right-click",
         0,
         "X,Y",
         "view action: the extra isoline of the value at a pixel",
         true,
         false,
         {},
         ValueForm::Integers,
         2,
         kPixelExpected},
        {"extra-level",
         0,
         "V",
         "view action: the extra isoline of the value V",
         true,
         false,
         {},
         ValueForm::Real,
         1,
         kValueExpected},
        {"status",
         0,
         "X,Y",
         "print the status text of a mouse move to a pixel",
         true,
         false,
         {},
         ValueForm::Integers,
         2,
         kPixelExpected},
        {"export-isolines", 0, "OUT.csv", "write the map's isolines as CSV ('-': standard output)"},
    },
    1,
    "Exit status: 0 when everything was written, 1 when FILE or an output cannot be used,\n"
    "2 for a usage error. An existing output file is never overwritten.",
});

// Reads exactly count integers as long and narrows them to int. The range test matters where long
// is wider than int: 3000000000 fits a 64-bit long but is above INT_MAX, 2147483647, and is
// refused. When the list itself does not parse, values is left untouched; when a number is out of
// range, it holds the numbers before that one, so it is to be used only after true.
bool parseInts(std::string_view text, std::size_t count, std::vector<int>& values) {
    std::vector<long> read;
    if (!base::parseIntegerList(text, count, read)) {
        return false;
    }
    values.clear();
    for (const long v : read) {
        if (v < INT_MIN || v > INT_MAX) return false;
        values.push_back(static_cast<int>(v));
    }
    return true;
}

// Sets the kind and leaves the other fields at their defaults, which is enough for actions without
// a value such as ZoomIn or Undo. The others fill in their fields before they are appended.
ViewActionOption action(ViewActionOption::Kind kind) {
    ViewActionOption a;
    a.kind = kind;
    return a;
}

// One option's value into the options; the message of a bad value otherwise.
std::string take(const cli::ParsedOption& option, IsolineOptions& o) {
    // An empty return means the option was accepted, and any other text is the message for the
    // user.
    const std::string_view name = option.name;
    const std::string& value = option.value;
    std::vector<float> reals;
    std::vector<int> ints;
    // The relief options are tried first. A true result ends the work here with wrong as the
    // answer, and an empty wrong counts as success.
    if (std::string wrong; cli::readReliefOption(option, o.relief, wrong)) return wrong;
    if (name == "export") {
        // The format is settled by the name already at this point, so an unknown one is a usage
        // error before any file is read or drawn.
        if (!gdi::pictureFormatOf(value))
            return "--export: " + gdi::unknownPictureFormatText(value);
        o.exportPicture = true;
        o.pictureOut = value;
    } else if (name == "export-isolines") {
        o.exportIsolines = true;
        o.isolinesOut = value;
    } else if (name == "size") {
        // Read into a local first, so width and height change only together and only for a good
        // value.
        gdi::Size size;
        if (std::string wrong = cli::readSize(value, size); !wrong.empty()) {
            return wrong;
        }
        o.width = size.width;
        o.height = size.height;
    } else if (name == "levels") {
        if (std::string wrong = cli::readLevels(value, maxLevelCount, o.raster.levelCount);
            !wrong.empty()) {
            return wrong;
        }
        // Kept beside the count because the count cannot tell whether the option was given:
        // --levels 10 asks for the same number as the default.
        o.raster.levelsGiven = true;
    } else if (name == "interval" || name == "offset" || name == "levels-list" ||
               name == "index-every") {
        // The four readers share one convention: they return the text of what was expected, or an
        // empty string when the value is good. The result is read into a local and stored only in
        // the second case, so a refused value leaves o.raster as it was.
        std::string expected;
        if (name == "interval") {
            double d = 0;
            expected = raster::readInterval(value, d);
            if (expected.empty()) o.raster.interval = d;
        } else if (name == "offset") {
            double d = 0;
            expected = raster::readOffset(value, d);
            if (expected.empty()) o.raster.offset = d;
        } else if (name == "levels-list") {
            std::vector<double> list;
            expected = raster::readLevelList(value, list);
            if (expected.empty()) o.raster.levelList = std::move(list);
        } else {
            int k = 0;
            expected = raster::readIndexEvery(value, k);
            if (expected.empty()) o.raster.indexEvery = k;
        }
        // One message for all four, with name telling which option was wrong.
        if (!expected.empty()) return cli::invalidValueText(name, value, expected);
    } else if (name == "band") {
        if (std::string wrong = cli::readBand(value, o.raster.band); !wrong.empty()) {
            return wrong;
        }
        // Remembered apart from the number, for the checks in parseCommandLine(): a band needs a
        // FILE and excludes --frames, even when it is the default band 1.
        o.raster.bandGiven = true;
    } else if (name == "frames") {
        std::string why;
        // An empty result means a bad pattern, with the reason in why. The later checks test
        // o.frames itself to learn whether frames were asked for, so there is no separate flag.
        o.frames = cli::parseFramePattern(value, why);
        if (!o.frames) return "--frames: " + why;
    } else if (name == "frame-range") {
        std::string why;
        // Parsed into a local optional because o.frameRange is a plain value that cannot show that
        // it was not given; frameRangeGiven does that.
        const std::optional<cli::FrameRange> range = cli::parseFrameRange(value, why);
        if (!range) return "invalid value for --frame-range: " + why;
        o.frameRange = *range;
        o.frameRangeGiven = true;
    } else if (name == "range") {
        // An empty result stands for a bad value here and for an option not given later on, which
        // is clear because a bad value ends the parse at once.
        o.raster.range = raster::parseValueRange(value);
        if (!o.raster.range) return cli::invalidValueText(name, value, raster::kValueRangeExpected);
    } else if (name == "variable") {
        // An empty name is refused here, so variableGiven comes with a name that has at least one
        // character.
        if (value.empty()) return cli::invalidValueText(name, value, "a variable's name");
        o.raster.variable = value;
        o.raster.variableGiven = true;
    } else if (name == "allow-sources") {
        o.raster.allowSources = true;
    } else if (name == "black-white") {
        o.blackWhite = true;
    } else if (name == "no-mesh") {
        o.noMesh = true;
    } else if (name == "no-map") {
        o.noMap = true;
    } else if (name == "no-isolines") {
        o.noIsolines = true;
    } else if (name == "labels") {
        o.labels = true;
    } else if (name == "axes") {
        o.axes = true;
    } else if (name == "colours") {
        if (value == kRampName) {
            // The ramp is stored as no colour map at all, so code that reads o.colourMap has to
            // take an empty one for blue-green-red.
            o.colourMap.reset();
        } else if (const auto map = gdi::colourMapNamed(value)) {
            o.colourMap = map;
        } else {
            // The ramp is put in front of the gdi names by hand, since it is recognised above and
            // not by colourMapNamed().
            return cli::invalidValueText(
                name, value, std::string(kRampName) + ", " + std::string(gdi::colourMapNames()));
        }
    } else if (name == "mode") {
        if (value == "barycentric") {
            o.mode = InterpolationMode::TriangleBarycentric;
        } else if (value == "quad") {
            o.mode = InterpolationMode::QuadBilinear;
        } else if (value == "bilinear") {
            o.mode = InterpolationMode::TriangleBilinear;
        } else {
            return cli::invalidValueText(name, value, "barycentric, quad or bilinear");
        }
    } else if (name == "build-type") {
        if (value == "triangles") {
            o.buildType = BuildType::TrianglesOnly;
        } else if (value == "quads") {
            o.buildType = BuildType::QuadsAndTriangles;
        } else {
            return cli::invalidValueText(name, value, "triangles or quads");
        }
    } else if (name == "zoom") {
        // Four floats or an error. The corners are stored below in the order given; they are not
        // sorted here, so a rectangle such as 10,5,0,0 is passed on with its first corner above
        // its second.
        if (!base::parseSingleList(value, 4, reals)) {
            return cli::invalidValueText(name, value, kRectExpected);
        }
        ViewActionOption a = action(ViewActionOption::Zoom);
        a.rect = {reals[0], reals[1], reals[2], reals[3]};
        // Appending is what keeps the order: --zoom 0,0,10,5 --zoom-in --undo leaves Zoom, ZoomIn,
        // Undo in the list.
        o.actions.push_back(a);
    } else if (name == "zoom-in") {
        o.actions.push_back(action(ViewActionOption::ZoomIn));
    } else if (name == "zoom-out") {
        o.actions.push_back(action(ViewActionOption::ZoomOut));
    } else if (name == "undo") {
        o.actions.push_back(action(ViewActionOption::Undo));
    } else if (name == "redo") {
        o.actions.push_back(action(ViewActionOption::Redo));
    } else if (name == "drag") {
        if (!parseInts(value, 4, ints)) {
            return cli::invalidValueText(name, value, kDragExpected);
        }
        ViewActionOption a = action(ViewActionOption::Drag);
        // The numbers are two x,y pairs, the first point and then the second: 10,20,110,80 goes
        // from (10, 20) to (110, 80). Nothing is checked against the picture's size here.
        a.x0 = ints[0], a.y0 = ints[1], a.x1 = ints[2], a.y1 = ints[3];
        o.actions.push_back(a);
    } else if (name == "right-click") {
        ViewActionOption a = action(ViewActionOption::RightClick);
        // Parsed straight into the local action, which is appended only after success, so a bad
        // value leaves no half-filled action behind.
        if (!base::parseIntPair(value, a.x0, a.y0)) {
            return cli::invalidValueText(name, value, kPixelExpected);
        }
        o.actions.push_back(a);
    } else if (name == "extra-level") {
        float v = 0.0f;
        if (!base::parseSingle(value, v)) {
            return cli::invalidValueText(name, value, kValueExpected);
        }
        ViewActionOption a = action(ViewActionOption::ExtraLevel);
        a.value = v;
        o.actions.push_back(a);
    } else if (name == "status") {
        gdi::Point p;
        if (!base::parseIntPair(value, p.x, p.y)) {
            return cli::invalidValueText(name, value, kPixelExpected);
        }
        // Status points have a list of their own, so their place among the view actions on the
        // command line is not kept, only their order among themselves.
        o.statusPoints.push_back(p);
    }
    // Reached by each accepted option other than the relief ones, which return earlier.
    return {};
}

}  // namespace

// Refers to the table built at start-up, so it must not be called from another file's static
// initialisation, which may run before this one's.
const cli::ProgramSpec& isolineProgram() {
    return program;
}

// Works in three steps: the cli parser splits and checks the arguments by the table, take() stores
// each value, and then the combinations are checked. The options are meant for use only when the
// outcome is still Run, since an error may leave them partly filled.
CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    const cli::ParsedCommandLine parsed = cli::parseCommandLine(program, argc, argv);
    CommandLineResult result;
    result.outcome = parsed.outcome;
    result.error = parsed.error;
    // Any outcome but Run is passed on with its message, with the options at their defaults and
    // onlyFile not set here.
    if (parsed.outcome != cli::ParseOutcome::Run) {
        return result;
    }
    // Stays true while the options given only say how a raster is read. FILE --levels 5 keeps it
    // true, and adding --axes makes it false. It is also true with no arguments at all, so it does
    // not say that a FILE was given; hasMeshFile does.
    result.onlyFile = true;
    for (const cli::ParsedOption& option : parsed.options) {
        if (option.name != "levels" && option.name != "band" && option.name != "variable" &&
            option.name != "range" && option.name != "allow-sources" && option.name != "interval" &&
            option.name != "offset" && option.name != "levels-list" && option.name != "index-every")
            result.onlyFile = false;
    }
    IsolineOptions& o = result.options;
    // Options are taken in command line order and the first bad one ends the parse, so the user
    // sees one message at a time.
    for (const cli::ParsedOption& option : parsed.options) {
        std::string error = take(option, o);
        if (!error.empty()) {
            result.outcome = cli::ParseOutcome::UsageError;
            result.error = std::move(error);
            return result;
        }
    }
    if (!parsed.operands.empty()) {
        o.hasMeshFile = true;
        o.meshFile = parsed.operands.front();
    }
    // Holds the name of a level option that was given, or is empty. It goes into the message as it
    // stands, ahead of the others: --band 2 --range 0,1 without FILE names --band, and a level
    // option beside them would be named instead.
    const std::string levelOption = o.raster.levelOptionGiven();
    if ((!levelOption.empty() || o.raster.bandGiven || o.raster.variableGiven || o.raster.range) &&
        !o.hasMeshFile) {
        result.outcome = cli::ParseOutcome::UsageError;
        result.error = std::string(!levelOption.empty()     ? levelOption
                                   : o.raster.bandGiven     ? "--band"
                                   : o.raster.variableGiven ? "--variable"
                                                            : "--range") +
                       " applies to a raster FILE, and no FILE is given";
        return result;
    }
    // Sets the error in result, captured by reference, and returns a copy, so that each check
    // below can be a single return. The order of these checks decides which message is shown when
    // several apply.
    const auto usage = [&result](std::string message) {
        result.outcome = cli::ParseOutcome::UsageError;
        result.error = std::move(message);
        return result;
    };
    // The presence of options is tested here and not in take(), because there the partner may
    // still be to come: --offset may stand before --interval.
    if (o.frameRangeGiven && !o.frames) return usage("--frame-range needs --frames");
    if (o.raster.offset && !o.raster.interval) return usage("--offset needs --interval");
    if (o.raster.interval && o.raster.levelList)
        return usage("--interval and --levels-list do not go together");
    // The message names the first offender in the order of this condition, so the chain below must
    // list the same four; the last, --status, is what remains when the other three do not hold.
    if (o.frames &&
        (o.exportPicture || o.exportIsolines || o.raster.bandGiven || !o.statusPoints.empty())) {
        return usage(std::string(o.exportPicture      ? "--export"
                                 : o.exportIsolines   ? "--export-isolines"
                                 : o.raster.bandGiven ? "--band"
                                                      : "--status") +
                     " and --frames do not go together: --frames writes every step "
                     "(--frame-range chooses them)");
    }
    if (o.frames && !o.hasMeshFile) return usage("--frames needs a raster FILE");
    // Standard output can carry one thing only.
    const int toStandardOutput = (o.exportPicture && o.pictureOut == "-") +
                                 (o.exportIsolines && o.isolinesOut == "-") +
                                 (!o.statusPoints.empty());
    // Each term of the sum is 0 or 1, so --export - with --status 5,5 gives 2 and is refused,
    // while several --status options count as one and can share the output.
    if (toStandardOutput > 1) {
        result.outcome = cli::ParseOutcome::UsageError;
        result.error =
            "only one of --export -, --export-isolines - and --status can use the "
            "standard output";
    } else if (o.exportPicture && o.exportIsolines &&
               cli::sameOutput(o.pictureOut, o.isolinesOut)) {
        // Both outputs being '-' has been caught by the branch before, so this message is about a
        // named file.
        result.outcome = cli::ParseOutcome::UsageError;
        result.error = "--export and --export-isolines name the same file";
    }
    const std::string& relief = o.relief.exportRelief;
    // The two branches above record their error without returning, so the outcome is tested here
    // to keep a relief message from replacing theirs.
    if (result.outcome == cli::ParseOutcome::Run && !relief.empty()) {
        if (relief == "-")
            return usage("--export-relief writes a GeoTIFF file, not standard output");
        // A name is compared only when its export was asked for; otherwise its field holds no name
        // the user gave.
        if ((o.exportPicture && cli::sameOutput(relief, o.pictureOut)) ||
            (o.exportIsolines && cli::sameOutput(relief, o.isolinesOut)))
            return usage("--export-relief names the same file as another export");
        if (o.frames) return usage("--export-relief and --frames do not go together");
        if (!o.hasMeshFile) return usage("--export-relief needs a raster FILE");
    }
    // The outcome is Run when all checks have passed, or the UsageError recorded by the standard
    // output and same file branches, which end here as well.
    return result;
}

}  // namespace isoline
