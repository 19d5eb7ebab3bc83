// quivera: the vector field viewer. This build has no window yet; it samples the
// field and exports the samples (--export-data).

#include <iostream>

#include "quivera/ui/command_line.h"
#include "quivera/ui/data_export.h"

int main(int argc, char** argv) {
    const quivera::ParsedCommandLine parsed = quivera::parseCommandLine(argc, argv);
    if (!parsed.ok) {
        std::cerr << quivera::kProgramName << ": " << parsed.error << "\n"
                  << "Try 'quivera --help' for more information.\n";
        return 2;
    }
    const quivera::CommandLine& line = parsed.line;
    if (line.help) {
        std::cout << quivera::usageText();
        return 0;
    }
    if (line.version) {
        std::cout << quivera::kProgramName << ' ' << quivera::kProgramVersion << '\n';
        return 0;
    }
    if (!line.exportData) {
        std::cerr << quivera::kProgramName << ": nothing to do: give --export-data OUT.csv\n"
                  << "Try 'quivera --help' for more information.\n";
        return 2;
    }
    return quivera::runDataExport(line, std::cout, std::cerr);
}
