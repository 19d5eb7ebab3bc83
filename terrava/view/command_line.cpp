#include "terrava/view/command_line.h"

#include <getopt.h>
#include <locale.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "terrava/view/view_actions.h"

#ifndef TERRAVA_VERSION
#define TERRAVA_VERSION "1.0.0"
#endif

namespace terrava {
namespace {

enum OptionId {
    kHelp = 'h',
    kVersion = 'V',
    kExport = 256,
    kExportIsolines,
    kBlended,
    kNoMap,
    kNoGrid,
    kNoIsolines,
    kHachures,
    kControlPoints,
    kLinear,
    kShowValue,
    kPointer,
    kUserLevel,
};

const option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"export", required_argument, nullptr, kExport},
    {"export-isolines", required_argument, nullptr, kExportIsolines},
    {"blended", no_argument, nullptr, kBlended},
    {"no-map", no_argument, nullptr, kNoMap},
    {"no-grid", no_argument, nullptr, kNoGrid},
    {"no-isolines", no_argument, nullptr, kNoIsolines},
    {"hachures", no_argument, nullptr, kHachures},
    {"control-points", no_argument, nullptr, kControlPoints},
    {"linear", no_argument, nullptr, kLinear},
    {"show-value", no_argument, nullptr, kShowValue},
    {"pointer", required_argument, nullptr, kPointer},
    {"user-level", required_argument, nullptr, kUserLevel},
    {nullptr, 0, nullptr, 0},
};

std::string optionName(int id) {
    for (const option& o : kOptions) {
        if (o.name != nullptr && o.val == id) return std::string("--") + o.name;
    }
    return "?";
}

// A whole argument as a finite real, "." as the decimal separator.
bool parseReal(const char* text, double& out) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* end = nullptr;
    errno = 0;
    const double v = strtod_l(text, &end, cLocale);
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseInt(const char*& text, int& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || v < -1'000'000'000L || v > 1'000'000'000L) return false;
    out = static_cast<int>(v);
    text = end;
    return true;
}

bool parsePointer(const char* text, int& x, int& y) {
    return parseInt(text, x) && *text++ == ',' && parseInt(text, y) && *text == '\0';
}

}  // namespace

CommandLineResult parseCommandLine(int argc, char* argv[]) {
    CommandLineResult result;
    TerravaOptions& o = result.options;
    auto fail = [&result](std::string message) {
        result.ok = false;
        result.error = std::move(message);
        return result;
    };
    optind = 0;  // start afresh (GNU), so the parser can run more than once
    opterr = 0;  // the messages are ours
    int id;
    while ((id = getopt_long(argc, argv, ":hV", kOptions, nullptr)) != -1) {
        switch (id) {
            case kHelp:
                o.help = true;
                break;
            case kVersion:
                o.version = true;
                break;
            case kExport:
                o.exportPng = optarg;
                break;
            case kExportIsolines:
                o.exportIsolines = optarg;
                break;
            case kBlended:
                o.blended = true;
                break;
            case kNoMap:
                o.noMap = true;
                break;
            case kNoGrid:
                o.noGrid = true;
                break;
            case kNoIsolines:
                o.noIsolines = true;
                break;
            case kHachures:
                o.hachures = true;
                break;
            case kControlPoints:
                o.controlPoints = true;
                break;
            case kLinear:
                o.linear = true;
                break;
            case kShowValue:
                o.showValue = true;
                break;
            case kPointer:
                if (!parsePointer(optarg, o.pointerX, o.pointerY)) {
                    return fail("invalid value for --pointer: '" + std::string(optarg) +
                                "' (expected X,Y in pixels)");
                }
                o.pointerSet = true;
                break;
            case kUserLevel: {
                double v = 0;
                if (!parseReal(optarg, v)) {
                    return fail("invalid value for --user-level: '" + std::string(optarg) +
                                "' (expected a number)");
                }
                o.userLevels.push_back(v);
                break;
            }
            case ':':
                return fail("option '" + optionName(optopt) + "' requires an argument");
            default:
                if (optopt != 0 && optopt < 256) {
                    return fail("invalid option -- '" + std::string(1, static_cast<char>(optopt)) +
                                "'");
                }
                return fail("unrecognized option '" + std::string(argv[optind - 1]) + "'");
        }
    }
    if (optind < argc) o.file = argv[optind++];
    if (optind < argc)
        return fail("only one data file can be given, but '" + std::string(argv[optind]) +
                    "' follows");
    if (!o.exportPng.empty() && o.exportPng == o.exportIsolines) {
        return fail("--export and --export-isolines name the same file");
    }
    result.ok = true;
    return result;
}

void applyOptions(const TerravaOptions& o, TerravaViewState& view) {
    // The switches the options set away from their initial values, by the
    // same actions as the window's commands.
    const bool given[] = {o.showValue,  o.blended,  o.noGrid,        o.noMap,
                          o.noIsolines, o.hachures, o.controlPoints, o.linear};
    for (std::size_t k = 0; k < viewSwitches().size(); ++k) {
        if (given[k]) toggleSwitch(view, viewSwitches()[k].flag);
    }
    if (o.pointerSet) movePointer(view, {o.pointerX, o.pointerY});
    for (double v : o.userLevels) addUserLevel(view, v);
}

std::string usageText() {
    return "Usage: terrava [OPTION]... [FILE]\n"
           "Show a function sampled on a regular grid (FILE, or the built-in sample):\n"
           "colour map, isolines, grid lines and legend.\n"
           "\n"
           "  --export OUT.png           write the whole drawing as PNG and exit (no display\n"
           "                             needed); an existing file is never overwritten\n"
           "  --export-isolines OUT.csv  write every isoline segment as CSV (value,x1,y1,x2,y2)\n"
           "                             and exit; '-' writes to standard output\n"
           "  --blended                  blended colours instead of stepped ones\n"
           "  --no-map                   leave the colour map out\n"
           "  --no-grid                  leave the grid lines out\n"
           "  --no-isolines              leave the isolines out of the drawing\n"
           "  --hachures                 a tick on every isoline segment, towards larger values\n"
           "  --control-points           a disc on both ends of every isoline segment\n"
           "  --linear                   linear cell diagonals instead of parabolic ones\n"
           "  --show-value               the readout: axis ranges, value range, pointer\n"
           "  --pointer X,Y              pointer position in drawing pixels, for the readout\n"
           "  --user-level V             add an isoline at value V (repeatable, kept in order)\n"
           "  -h, --help                 show this help and exit\n"
           "  -V, --version              show the version and exit\n"
           "\n"
           "Exit status: 0 on success, 1 when the input cannot be used, 2 for a usage error.\n";
}

std::string versionText() {
    return std::string("terrava ") + TERRAVA_VERSION + "\n";
}

}  // namespace terrava
