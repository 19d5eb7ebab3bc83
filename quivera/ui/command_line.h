#pragma once
// The command line of quivera, read GNU style (getopt_long):
//   quivera [options] [FILE] --export-data OUT.csv
// Parameter options hold the texts as typed; they are read and checked later, all
// together, as the parameters dialog's OK reads and checks its edits.

#include <array>
#include <optional>
#include <string>

namespace quivera {

inline constexpr const char* kProgramName = "quivera";
inline constexpr const char* kProgramVersion = "1.0.0.1";

struct CommandLine {
    bool help = false;
    bool version = false;
    bool traceFormulas = false;                        // --trace-formulas
    std::optional<std::string> file;                   // FILE, a field file
    std::optional<std::string> exportData;             // --export-data OUT.csv
    std::optional<std::string> xFunction;              // --fx
    std::optional<std::string> yFunction;              // --fy
    std::optional<std::array<std::string, 4>> domain;  // --domain A,B,C,D
    std::optional<std::array<std::string, 2>> steps;   // --steps M,N (along x, along y)
    std::optional<std::string> levels;                 // --levels n
    std::optional<std::string> probability;            // --probability p

    // Whether any option sets a parameter of the field.
    bool setsParameters() const {
        return xFunction || yFunction || domain || steps || levels || probability;
    }
};

struct ParsedCommandLine {
    bool ok = false;
    CommandLine line;
    std::string error;  // why the command line is malformed, when not ok
};

ParsedCommandLine parseCommandLine(int argc, char* const* argv);

// The text of --help.
std::string usageText();

}  // namespace quivera
