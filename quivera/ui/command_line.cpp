/*
 * Turns argv into a ParsedCommandLine in two passes: getopt_long takes the options, then what is
 * left over is read as at most one file name. Values are stored as text; only the number of
 * comma-separated parts is checked here. The first mistake ends the parse through malformed, which
 * drops everything gathered so far. Parsing resets getopt's global state, so it can be repeated in
 * one process but not run on two threads at once.
 */
#include "quivera/ui/command_line.h"

#include <getopt.h>

#include <vector>

namespace quivera {
namespace {

enum OptionId : int {
    // Starts above the range of a char, so that no long option's id can equal 'h', 'V', ':' or
    // '?', which getopt_long returns through the same int.
    OptionFx = 1000,
    OptionFy,
    OptionDomain,
    OptionSteps,
    OptionLevels,
    OptionProbability,
    OptionExportData,
    OptionTraceFormulas,
    OptionHelp,
    OptionVersion,
};

const option kOptions[] = {
    {"fx", required_argument, nullptr, OptionFx},
    {"fy", required_argument, nullptr, OptionFy},
    {"domain", required_argument, nullptr, OptionDomain},
    {"steps", required_argument, nullptr, OptionSteps},
    {"levels", required_argument, nullptr, OptionLevels},
    {"probability", required_argument, nullptr, OptionProbability},
    {"export-data", required_argument, nullptr, OptionExportData},
    {"trace-formulas", no_argument, nullptr, OptionTraceFormulas},
    {"help", no_argument, nullptr, OptionHelp},
    {"version", no_argument, nullptr, OptionVersion},
    {nullptr, 0, nullptr, 0},
};

// Splits text at every comma into exactly N parts; false when there are more or fewer.
template <std::size_t N>
bool splitValues(const std::string& text, std::array<std::string, N>& parts) {
    // Starts with one empty piece, so the number of pieces is the number of commas plus one.
    // "0,1,,2" gives four pieces with the third empty, and "5,6," gives three; empty parts are
    // kept and pass the count.
    std::vector<std::string> pieces(1);
    for (const char ch : text) {
        if (ch == ',') {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(ch);
        }
    }
    // Checked before parts is written, so a failed split leaves the caller's array as it was.
    if (pieces.size() != N) return false;
    for (std::size_t k = 0; k < N; ++k) parts[k] = pieces[k];
    return true;
}

ParsedCommandLine malformed(std::string why) {
    return {false, {}, std::move(why)};
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char* const* argv) {
    ParsedCommandLine parsed;
    CommandLine& line = parsed.line;
    optind = 0;  // start afresh, whatever an earlier parse left
    opterr = 0;  // the messages are ours
    for (;;) {
        // The leading colon in ":hV" makes a missing value come back as ':' instead of '?', which
        // lets the two mistakes have different messages.
        const int id = getopt_long(argc, argv, ":hV", kOptions, nullptr);
        if (id == -1) break;
        // optarg is null for an option without a value, and a std::string must not be built from
        // null.
        const std::string value = optarg != nullptr ? optarg : "";
        switch (id) {
            case OptionFx:
                // A repeated option overwrites the earlier value, so the last one wins; a second
                // FILE, in contrast, is refused below.
                line.xFunction = value;
                break;
            case OptionFy:
                line.yFunction = value;
                break;
            case OptionDomain: {
                std::array<std::string, 4> parts;
                if (!splitValues(value, parts))
                    return malformed("--domain takes four values A,B,C,D");
                line.domain = parts;
                break;
            }
            case OptionSteps: {
                std::array<std::string, 2> parts;
                if (!splitValues(value, parts)) return malformed("--steps takes two values M,N");
                line.steps = parts;
                break;
            }
            case OptionLevels:
                line.levels = value;
                break;
            case OptionProbability:
                line.probability = value;
                break;
            case OptionExportData:
                line.exportData = value;
                break;
            case OptionTraceFormulas:
                line.traceFormulas = true;
                break;
            case 'h':
            case OptionHelp:
                // Parsing goes on after help or version, so a mistake later in the line still
                // makes the whole line malformed.
                line.help = true;
                break;
            case 'V':
            case OptionVersion:
                line.version = true;
                break;
            case ':':
                return malformed(std::string("option '") + argv[optind - 1] + "' needs a value");
            default:
                // getopt_long leaves the character in optopt for an unknown short option and 0 for
                // an unknown long one. A long option given a value it does not take leaves its id
                // there, 1000 or more, so the upper bound sends it to the message that quotes the
                // whole argument.
                if (optopt > 0 && optopt < 128)
                    return malformed(std::string("invalid option '-") + char(optopt) + "'");
                return malformed(std::string("unrecognized option '") + argv[optind - 1] + "'");
        }
    }
    // By now getopt_long has moved the operands behind the options, so those from optind on are
    // the file names, wherever they were typed.
    for (int k = optind; k < argc; ++k) {
        if (line.file) return malformed(std::string("more than one file: '") + argv[k] + "'");
        line.file = argv[k];
    }
    parsed.ok = true;
    return parsed;
}

std::string usageText() {
    return "Usage: quivera [OPTION]... [FILE] --export-data OUT.csv\n"
           "Samples a plane vector field given by two formulas in x and y on a grid and\n"
           "writes every grid point as a line of CSV.\n"
           "\n"
           "FILE is a field file (grid size, arrow length factor, levels, band colours).\n"
           "The options then change the parameters all together, checked as the\n"
           "Parameters dialog checks them.\n"
           "\n"
           "      --fx FORMULA           the X function, e.g. \"-(y - 0.5)\"\n"
           "      --fy FORMULA           the Y function\n"
           "      --domain A,B,C,D       x from A to B, y from C to D\n"
           "      --steps M,N            M grid intervals along x, N along y\n"
           "      --levels N             number of levels, 0 to 99\n"
           "      --probability P        chance, 0 to 1, that a grid point shows its arrow\n"
           "      --export-data OUT.csv  write the sampled field to OUT.csv, a new file;\n"
           "                             - writes it to standard output\n"
           "      --trace-formulas       write the formula translator's trace to standard output\n"
           "  -h, --help                 show this help and exit\n"
           "  -V, --version              show the version and exit\n"
           "\n"
           "Exit status: 0 on success, 1 when the file or a value cannot be used,\n"
           "2 when the command line is malformed.\n";
}

}  // namespace quivera
