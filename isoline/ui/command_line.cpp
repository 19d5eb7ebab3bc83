/*
 * Turns argv into a CommandLine or one usage error. parseCommandLine lets getopt_long walk the
 * options, converts each value through parseNumber or parseZoom, and takes what is left as the
 * mesh file. The first error ends the scan, and nothing is printed here: the caller gets the text.
 * The scanner's state is global to the process, so two parses must not run at the same time.
 */
#include "isoline/ui/command_line.h"

#include <getopt.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace isoline {

namespace {

// The ids start at 1000 to stay clear of the character codes getopt_long returns itself, such as
// ':' (58) for a missing value and '?' (63) for an unknown option.
enum OptionId : int {
    OptMode = 1000,
    OptBuildType,
    OptZoom,
    OptExtraLevel,
    OptExportIsolines,
    OptHelp,
    OptVersion,
};

const option longOptions[] = {
    {"mode", required_argument, nullptr, OptMode},
    {"build-type", required_argument, nullptr, OptBuildType},
    {"zoom", required_argument, nullptr, OptZoom},
    {"extra-level", required_argument, nullptr, OptExtraLevel},
    {"export-isolines", required_argument, nullptr, OptExportIsolines},
    {"help", no_argument, nullptr, OptHelp},
    {"version", no_argument, nullptr, OptVersion},
    {nullptr, 0, nullptr, 0},
};

// A whole text as the nearest float, as "%f" converts it; false unless it is all one finite
// number.
bool parseNumber(std::string_view text, float& value) {
    // strtof needs a terminated string, and a piece cut out of a --zoom value has no terminator of
    // its own, hence the copy.
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtof(copy.c_str(), &end);
    // The end test refuses trailing text such as "1.5x", and the last test refuses "nan" and
    // "1e999", which converts to infinity. value is overwritten even when the result is false.
    return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(value);
}

bool parseZoom(std::string_view text, WorldRect& rect) {
    float v[4];
    for (int n = 0; n < 4; ++n) {
        const std::size_t comma = text.find(',');
        // The first three passes need a comma and the fourth must not find one: "0,0,5" fails at n
        // = 2 and "0,0,5,5,9" at n = 3. On the last pass comma is npos, so substr takes the whole
        // rest.
        if ((n < 3) != (comma != std::string_view::npos)) {
            return false;
        }
        if (!parseNumber(text.substr(0, comma), v[n])) {
            return false;
        }
        text = n < 3 ? text.substr(comma + 1) : std::string_view{};
    }
    // rect is written only once all four numbers are good.
    rect = WorldRect{v[0], v[1], v[2], v[3]};
    return true;
}

std::string quoted(std::string_view s) {
    std::string q(1, '\'');
    q.append(s);
    q += '\'';
    return q;
}

}  // namespace

// The defaults named in this text repeat the initialisers of CommandLine; change them together.
std::string usageText() {
    return "Usage: isoline [options] FILE --export-isolines OUT.csv\n"
           "Reads the mesh file FILE and writes the line pieces of its isolines as CSV\n"
           "(level_index,level,x0,y0,x1,y1; '-' writes to standard output).\n"
           "\n"
           "Options:\n"
           "  --mode barycentric|quad|bilinear  interpolation mode for zoom borders\n"
           "                                    (default bilinear)\n"
           "  --build-type triangles|quads      isoline build type (default triangles)\n"
           "  --zoom X0,Y0,X1,Y1                set the window as a zoom does (repeatable)\n"
           "  --extra-level V                   also draw the isoline of V (index n)\n"
           "  --export-isolines OUT.csv         write the isolines; an existing file is\n"
           "                                    never overwritten\n"
           "  --help                            show this help and exit\n"
           "  --version                         show the version and exit\n";
}

CommandLineParse parseCommandLine(int argc, char** argv) {
    CommandLineParse parse;
    CommandLine& o = parse.options;
    optind = 0;  // a fresh scan on every call
    opterr = 0;  // messages are ours
    for (;;) {
        // There are no short options; the leading colon makes a missing value return ':' instead
        // of '?', so it gets its own message.
        const int id = getopt_long(argc, argv, ":", longOptions, nullptr);
        if (id == -1) {
            break;
        }
        // optarg is null for an option without a value, and a string_view must not be built from
        // null.
        const std::string_view arg = optarg != nullptr ? optarg : "";
        switch (id) {
            case OptMode:
                if (arg == "barycentric") {
                    o.mode = InterpolationMode::TriangleBarycentric;
                } else if (arg == "quad") {
                    o.mode = InterpolationMode::QuadBilinear;
                } else if (arg == "bilinear") {
                    o.mode = InterpolationMode::TriangleBilinear;
                } else {
                    parse.error = "invalid --mode " + quoted(arg) +
                                  " (expected barycentric, quad or bilinear)";
                }
                break;
            case OptBuildType:
                if (arg == "triangles") {
                    o.buildType = BuildType::TrianglesOnly;
                } else if (arg == "quads") {
                    o.buildType = BuildType::QuadsAndTriangles;
                } else {
                    parse.error =
                        "invalid --build-type " + quoted(arg) + " (expected triangles or quads)";
                }
                break;
            case OptZoom: {
                WorldRect rect;
                if (parseZoom(arg, rect)) {
                    o.zooms.push_back(rect);
                } else {
                    parse.error =
                        "invalid --zoom " + quoted(arg) + " (expected four numbers X0,Y0,X1,Y1)";
                }
                break;
            }
            case OptExtraLevel:
                if (parseNumber(arg, o.extraLevel)) {
                    o.hasExtraLevel = true;
                } else {
                    parse.error = "invalid --extra-level " + quoted(arg) + " (expected a number)";
                }
                break;
            case OptExportIsolines:
                o.exportIsolines = true;
                o.isolinesOut = std::string(arg);
                break;
            case OptHelp:
                o.help = true;
                break;
            case OptVersion:
                o.version = true;
                break;
            case ':':
                // A value is missing only when its option comes last, and optind is already past
                // it: for "isoline --zoom" optind is 2 and argv[1] is quoted.
                parse.error = "option " + quoted(argv[optind - 1]) + " needs a value";
                break;
            default:
                parse.error = "unknown option " + quoted(argv[optind - 1]);
                break;
        }
        // A break above leaves only the switch, so the scan is stopped here, before a later option
        // could replace the message.
        if (!parse.error.empty()) {
            return parse;
        }
    }
    // This comes before the operand count so that "isoline --help" needs no file. A bad option
    // after --help is still an error, since the loop has read them all.
    if (o.help || o.version) {
        return parse;
    }
    // By default getopt_long moves operands behind the options: "isoline a.txt --mode quad" ends
    // with optind 3 of argc 4, so one operand remains and argv[3] is "a.txt".
    const int operands = argc - optind;
    if (operands == 0) {
        parse.error = "no mesh file given";
    } else if (operands > 1) {
        parse.error = "more than one mesh file given: " + quoted(argv[optind + 1]);
    } else {
        o.meshFile = argv[optind];
    }
    return parse;
}

}  // namespace isoline
