/*
 * Turns the command line into a TerravaOptions, then hands those options on in the forms the view
 * and the raster reader take. The static table kProgram tells the generic parser which names and
 * value forms exist; parseCommandLine converts the values one by one and then tests the
 * combinations. The first problem found ends the work with a usage error. Later steps read the
 * finished options: rasterOnlyError compares them with the kind of input, rasterOptions copies the
 * raster settings, and replayOptions applies switches, pointer and user levels to a view.
 */
#include "terrava/view/command_line.h"

#include "platform/base/c_number.h"
#include "platform/cli/option_values.h"
#include "platform/cli/output_file.h"
#include "platform/cli/raster_options.h"
#include "platform/gdi/vector/picture_export.h"
#include "terrava/view/view_actions.h"

namespace terrava {
namespace {

using cli::ValueForm;

// What the number options take, for the message of a value that does not do.
const std::string kPointerExpected = "X,Y in pixels";
const std::string kUserLevelExpected = "a number";
// Built from the same kMaxLevels that cli::readLevels is given in parseCommandLine, so the message
// and the check share one limit.
const std::string kLevelsExpected = cli::levelsExpected(kMaxLevels);
const std::string kSizeExpected = cli::sizeExpected();
const std::string kBandExpected = cli::bandExpected();

// Objects at namespace scope in one source file are initialised from top to bottom, so the strings
// above must stay ahead of this table, which reads them. An option added here also needs a line in
// switchOption or a branch in parseCommandLine: the chain there has no final else, so a name
// without either would be accepted and have no effect.
const cli::ProgramSpec kProgram = cli::withReliefOptions({
    "terrava",
    "[FILE]",
    "Show a function sampled on a regular grid (FILE, or the built-in sample):\n"
    "colour map, isolines, grid lines and legend.",
    {
        {"export", 0, "OUT",
         "write the whole drawing as PNG, SVG or PDF (by OUT's\n"
         "extension: .png, .svg, .pdf) and exit"},
        {"export-isolines", 0, "OUT.csv", "write every isoline segment as CSV and exit"},
        {"blended", 0, {}, "blended colours instead of stepped ones"},
        {"no-map", 0, {}, "leave the colour map out"},
        {"no-grid", 0, {}, "leave the grid lines out"},
        {"no-isolines", 0, {}, "leave the isolines out of the drawing"},
        {"hachures", 0, {}, "a tick on every isoline, towards larger values"},
        {"control-points", 0, {}, "a disc on both ends of every isoline segment"},
        {"linear", 0, {}, "linear cell diagonals instead of parabolic ones"},
        {"labels", 0, {}, "values on the isolines, every fifth level 2 pixels wide"},
        {"show-value", 0, {}, "the readout: axis ranges, value range, pointer"},
        {"axes", 0, {}, "axes with the map's coordinates along its bottom and left edges"},
        {"pointer",
         0,
         "X,Y",
         "pointer position in drawing pixels",
         false,
         false,
         {},
         ValueForm::Integers,
         2,
         kPointerExpected},
        {"user-level",
         0,
         "V",
         "an isoline at value V (repeatable, in order)",
         true,
         false,
         {},
         ValueForm::Real,
         1,
         kUserLevelExpected},
        {"levels",
         0,
         "N",
         "about N round levels for a raster (default 10): multiples of 1, 2,\n"
         "2.5 or 5 x 10^k inside the range",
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
        {"colours", 0, "NAME", "a raster's colours: viridis, cividis, terrain or gray"},
        {"size",
         0,
         "W,H",
         "a raster's drawing size (default: a map up to 1000 x 700)",
         false,
         false,
         {},
         ValueForm::Integers,
         2,
         kSizeExpected},
        {"band",
         0,
         "K",
         "the raster's band to show (default 1)",
         false,
         false,
         {},
         ValueForm::Integer,
         1,
         kBandExpected},
        {"frames", 0, "PATTERN",
         "write every step (band) of a raster as a picture named by PATTERN,\n"
         "out/%04d.png (.png, .svg or .pdf), the number being the step's, one\n"
         "range and legend for all; progress on standard error"},
        cli::kFrameRangeOption,
        {"range",
         0,
         "LO,HI",
         "spread a raster's levels and colours over LO to HI, whatever its\n"
         "values (default: the band's range)",
         false,
         false,
         {},
         ValueForm::Reals,
         2,
         raster::kValueRangeExpected},
        cli::kVariableOption,
        cli::kAllowSourcesOption,
    },
    1,
    "The exports need no display; an existing file is never overwritten, and\n"
    "'-' writes to standard output (as PNG). SVG and PDF hold the same picture\n"
    "as vectors: 1 pixel = 1 px or 1 point, text as text, the map as an image.\n"
    "The CSV lists value,x1,y1,x2,y2.\n"
    "\n"
    "FILE is a Terrava data file or a raster GDAL reads (GeoTIFF, ESRI ASCII\n"
    "grid, NetCDF, ...); --levels, --interval, --offset, --levels-list,\n"
    "--index-every, --colours, --size, --band, --range and --variable are\n"
    "for rasters.\n"
    "A raster that refers to files outside its own folder, to a raw view of a\n"
    "file or to the network is refused unless --allow-sources is given.\n"
    "\n"
    "Exit status: 0 on success, 1 when the input cannot be used, 2 for a usage error.",
});

// The option that sets each switch of the view away from its initial value.
bool TerravaOptions::*switchOption(std::string_view option) {
    using O = TerravaOptions;
    // The names must match both kProgram and the option names in viewSwitches(): replayOptions
    // applies the returned member pointer without testing it for null, so each switch listed there
    // needs a line here.
    if (option == "show-value") return &O::showValue;
    if (option == "blended") return &O::blended;
    if (option == "no-grid") return &O::noGrid;
    if (option == "no-map") return &O::noMap;
    if (option == "no-isolines") return &O::noIsolines;
    if (option == "hachures") return &O::hachures;
    if (option == "control-points") return &O::controlPoints;
    if (option == "linear") return &O::linear;
    if (option == "labels") return &O::labels;
    if (option == "relief") return &O::relief;
    // Null sends parseCommandLine on to its remaining branches. "axes" ends up there too, since it
    // has a branch of its own and is not replayed as a switch.
    return nullptr;
}

}  // namespace

// The reference stays valid until the program ends, but kProgram is built during static
// initialisation, so initialisers of globals in other source files must not call this.
const cli::ProgramSpec& terravaProgram() {
    return kProgram;
}

// The generic parser splits argv into operands and options; this function gives the values their
// meaning. Callers must look at outcome before using options, because a usage error can leave them
// partly filled.
CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    CommandLineResult result;
    const cli::ParsedCommandLine parsed = cli::parseCommandLine(kProgram, argc, argv);
    result.outcome = parsed.outcome;
    result.error = parsed.error;
    // Any outcome other than Run goes back with the options at their defaults.
    if (parsed.outcome != cli::ParseOutcome::Run) return result;
    // Changes the captured result and returns a copy of it, so "return usageError(...)" both
    // records the error and leaves the function.
    auto usageError = [&result](std::string message) {
        result.outcome = cli::ParseOutcome::UsageError;
        result.error = std::move(message);
        return result;
    };

    TerravaOptions& o = result.options;
    if (!parsed.operands.empty()) o.file = parsed.operands.front();
    for (const cli::ParsedOption& option : parsed.options) {
        // The relief reader is asked first. It returns true when the option is one of its own, and
        // then a non-empty text in wrong means that the value was bad.
        std::string wrong;
        if (cli::readReliefOption(option, o.reliefChoice, wrong)) {
            if (!wrong.empty()) return usageError(std::move(wrong));
            // Mirrors the choice into the plain flag, so that replayOptions can reach relief
            // through a member pointer like the other switches.
            o.relief = o.reliefChoice.relief;
        } else if (bool TerravaOptions::*flag = switchOption(option.name)) {
            o.*flag = true;
        } else if (option.name == "export") {
            // The format is judged from the name alone, before any drawing starts. Despite its
            // name, exportPng may hold an .svg or .pdf path.
            if (!gdi::pictureFormatOf(option.value))
                return usageError("--export: " + gdi::unknownPictureFormatText(option.value));
            o.exportPng = option.value;
        } else if (option.name == "export-isolines") {
            o.exportIsolines = option.value;
        } else if (option.name == "axes") {
            o.axes = true;
        } else if (option.name == "allow-sources") {
            // Stored with the limits, which rasterOnly() does not test, so --allow-sources raises
            // no error beside a data file or the sample.
            o.rasterLimits.allowSources = true;
        } else if (option.name == "pointer") {
            if (!base::parseIntPair(option.value, o.pointerX, o.pointerY)) {
                return usageError(
                    cli::invalidValueText(option.name, option.value, kPointerExpected));
            }
            // Set only after both numbers were read, so replayOptions never moves the pointer to
            // half a pair.
            o.pointerSet = true;
        } else if (option.name == "levels") {
            int n = 0;
            // The cli readers return an empty text on success. Reading into a local first means
            // the optional is filled only by a valid value, which matters because rasterOnly()
            // goes by presence, not by value.
            if (std::string wrong = cli::readLevels(option.value, kMaxLevels, n); !wrong.empty())
                return usageError(std::move(wrong));
            o.levels = n;
        } else if (option.name == "interval" || option.name == "offset" ||
                   option.name == "levels-list" || option.name == "index-every") {
            // For these four options expected is empty when the value is good and otherwise says
            // what would have been accepted, so one test at the end serves them all.
            std::string expected;
            if (option.name == "interval") {
                double d = 0;
                expected = raster::readInterval(option.value, d);
                if (expected.empty()) o.interval = d;
            } else if (option.name == "offset") {
                double d = 0;
                expected = raster::readOffset(option.value, d);
                if (expected.empty()) o.offset = d;
            } else if (option.name == "levels-list") {
                std::vector<double> list;
                expected = raster::readLevelList(option.value, list);
                if (expected.empty()) o.levelList = std::move(list);
            } else {
                int k = 0;
                expected = raster::readIndexEvery(option.value, k);
                if (expected.empty()) o.indexEvery = k;
            }
            if (!expected.empty())
                return usageError(cli::invalidValueText(option.name, option.value, expected));
        } else if (option.name == "colours") {
            o.colours = gdi::colourMapNamed(option.value);
            // An unknown name leaves the optional empty, and the message then lists the names that
            // exist.
            if (!o.colours) {
                return usageError(cli::invalidValueText(option.name, option.value,
                                                        std::string(gdi::colourMapNames())));
            }
        } else if (option.name == "size") {
            gdi::Size size;
            if (std::string wrong = cli::readSize(option.value, size); !wrong.empty())
                return usageError(std::move(wrong));
            o.size = size;
        } else if (option.name == "band") {
            int k = 0;
            if (std::string wrong = cli::readBand(option.value, k); !wrong.empty())
                return usageError(std::move(wrong));
            o.band = k;
        } else if (option.name == "frames") {
            std::string why;
            o.frames = cli::parseFramePattern(option.value, why);
            if (!o.frames) return usageError("--frames: " + why);
        } else if (option.name == "frame-range") {
            std::string why;
            const std::optional<cli::FrameRange> range = cli::parseFrameRange(option.value, why);
            if (!range) return usageError("invalid value for --frame-range: " + why);
            o.frameRange = *range;
            // frameRange is a plain value with a default, so this separate flag is what shows that
            // the option was given.
            o.frameRangeGiven = true;
        } else if (option.name == "range") {
            o.range = raster::parseValueRange(option.value);
            if (!o.range) {
                return usageError(
                    cli::invalidValueText(option.name, option.value, raster::kValueRangeExpected));
            }
        } else if (option.name == "variable") {
            // An empty name would still fill the optional and count as a raster-only option, so it
            // is refused here.
            if (option.value.empty()) {
                return usageError(
                    cli::invalidValueText(option.name, option.value, "a variable's name"));
            }
            o.variable = option.value;
        } else if (option.name == "user-level") {
            double v = 0;
            if (!base::parseReal(option.value, v)) {
                return usageError(
                    cli::invalidValueText(option.name, option.value, kUserLevelExpected));
            }
            // Each occurrence appends, which keeps the levels in order for replayOptions.
            o.userLevels.push_back(v);
        }
    }
    // The combinations are tested only after the loop, so the order of the options does not
    // matter: --frame-range may come before --frames.
    if (o.frameRangeGiven && !o.frames) return usageError("--frame-range needs --frames");
    if (o.offset && !o.interval) return usageError("--offset needs --interval");
    if (o.interval && o.levelList)
        return usageError("--interval and --levels-list do not go together");
    // The message names the first clash in the order --export, --export-isolines, --band. With
    // --frames, --band 2 and --export a.png it speaks of --export only.
    if (o.frames && (!o.exportPng.empty() || !o.exportIsolines.empty() || o.band)) {
        return usageError(std::string(!o.exportPng.empty()        ? "--export"
                                      : !o.exportIsolines.empty() ? "--export-isolines"
                                                                  : "--band") +
                          " and --frames do not go together: --frames writes every step "
                          "(--frame-range chooses them)");
    }
    // Tests only that a file was named, not what kind of file it is.
    if (o.frames && o.file.empty()) return usageError("--frames needs a raster FILE");
    // Runs even when neither export was given, so two empty names must not count as the same file,
    // or a plain run would end in a usage error.
    if (cli::sameOutput(o.exportPng, o.exportIsolines)) {
        return usageError("--export and --export-isolines name the same file");
    }
    const std::string& relief = o.reliefChoice.exportRelief;
    // The "-" test is needed apart from the comparisons, since standard output is refused for the
    // relief even when no other export uses it.
    if (!relief.empty() && (relief == "-" || cli::sameOutput(relief, o.exportPng) ||
                            cli::sameOutput(relief, o.exportIsolines))) {
        return usageError(relief == "-"
                              ? "--export-relief writes a GeoTIFF file, not standard output"
                              : "--export-relief names the same file as another export");
    }
    if (!relief.empty() && o.frames)
        return usageError("--export-relief and --frames do not go together");
    return result;
}

raster::ReliefLight reliefLightOf(const cli::ReliefChoice& choice) {
    // Designated initialisers must follow the order in which ReliefLight declares its fields. The
    // blend is not part of the light; replayOptions parses it separately.
    return {.azimuth = choice.azimuth,
            .altitude = choice.altitude,
            .zFactor = choice.zFactor,
            .multidirectional = choice.multidirectional};
}

std::string TerravaOptions::rasterOnlyOption() const {
    // Goes by this fixed order, not by the order typed: "--band 2 --levels 5" yields "--levels".
    // The tests must cover the same members as rasterOnly(), or rasterOnlyError would build a
    // message without an option name.
    if (levels) return "--levels";
    if (interval) return "--interval";
    if (offset) return "--offset";
    if (levelList) return "--levels-list";
    if (indexEvery) return "--index-every";
    if (colours) return "--colours";
    if (size) return "--size";
    if (band) return "--band";
    if (range) return "--range";
    if (variable) return "--variable";
    return {};
}

RasterOptions TerravaOptions::rasterOptions() const {
    RasterOptions r;
    r.limits = rasterLimits;
    // Only options that were given overwrite a field; the others keep the defaults of
    // RasterOptions. With --levels 12 alone, style.levelCount becomes 12 and the rest of the style
    // is untouched.
    if (band) r.band = *band;
    if (variable) r.variable = *variable;
    if (range) r.style.range = *range;
    if (levels) r.style.levelCount = *levels;
    if (interval) r.style.interval = *interval;
    if (offset) r.style.offset = *offset;
    if (levelList) r.style.levelList = *levelList;
    if (indexEvery) r.style.indexEvery = *indexEvery;
    if (colours) r.style.colours = *colours;
    if (size) r.style.drawingSize = *size;
    return r;
}

std::string rasterOnlyError(const TerravaOptions& o) {
    // Leaves before the file is looked at, so readsAsDataFile runs only when a raster-only option
    // meets a named file.
    if (!o.rasterOnly()) return {};
    const std::string option = o.rasterOnlyOption();
    if (o.file.empty()) {
        return option +
               " is for a raster; the built-in sample has its own levels, colours and size";
    }
    if (readsAsDataFile(o.file)) {
        return option + " is for a raster; " + o.file +
               " is a Terrava data file, which has its own levels, colours and size";
    }
    return {};
}

void replayOptions(TerravaViewState& view, const TerravaOptions& o) {
    // The switches the options set away from their initial values, by the
    // same action as the window's commands; a switch already there (a raster
    // opens without grid lines when its cells are narrow) stays.
    const TerravaViewState initial;
    // Comparing with a fresh state lets one loop serve switches that start on, such as
    // interpolationOff, and those that start off. OnToggle flips rather than sets, so without the
    // comparison --no-grid would bring the grid back on a raster that opened without it.
    for (const ViewSwitch& s : viewSwitches()) {
        if (o.*switchOption(s.option) && view.*(s.flag) == initial.*(s.flag)) {
            OnToggle(view, s.flag);
        }
    }
    // Light and blend are set whether or not relief is on, so the view already holds them when the
    // switch is turned on later.
    view.reliefLight = reliefLightOf(o.reliefChoice);
    raster::parseReliefBlend(o.reliefChoice.blend, view.reliefBlend);
    if (o.pointerSet) OnMouseMove(view, {o.pointerX, o.pointerY});
    for (double v : o.userLevels) addUserLevel(view, v);
}

}  // namespace terrava
