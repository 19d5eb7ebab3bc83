// terrava: a function sampled on a regular grid, as a colour map with
// isolines. The options are answered before any window exists: --help,
// --version and the exports need no display; otherwise the window opens.
#include <cstdio>

#include "terrava/view/command_line.h"
#include "terrava/view/headless_export.h"

#ifdef TERRAVA_WITH_WINDOW
#include "platform/app/program_main.h"
#include "terrava/ui/terrava_app.h"
#endif

int main(int argc, char* argv[]) {
    const terrava::CommandLineResult parsed = terrava::parseCommandLine(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "terrava: %s\nTry 'terrava --help' for more information.\n",
                     parsed.error.c_str());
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
#ifdef TERRAVA_WITH_WINDOW
    return app::runWindow("terrava", argv[0], new CTerravaApp(options));
#else
    std::fputs(
        "terrava: this build has no window (wxWidgets was left out); use --export FILE.png\n",
        stderr);
    return 1;
#endif
}
