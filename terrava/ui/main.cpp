// terrava: a function sampled on a regular grid, as a colour map with
// isolines. This build renders headless only (--export, --export-isolines).
#include <cstdio>

#include "terrava/ui/command_line.h"
#include "terrava/ui/headless_export.h"

int main(int argc, char* argv[]) {
    const terrava::CommandLineResult parsed = terrava::parseCommandLine(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "terrava: %s\nTry 'terrava --help' for more information.\n", parsed.error.c_str());
        return 2;
    }
    const terrava::TerravaOptions& options = parsed.options;
    if (options.help) {
        std::fputs(terrava::usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(terrava::versionText().c_str(), stdout);
        return 0;
    }
    if (options.exporting()) return terrava::runExport(options, stderr);
    std::fputs("terrava: the window is not available in this build yet; use --export FILE.png\n", stderr);
    return 1;
}
