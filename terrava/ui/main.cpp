// terrava: a function sampled on a regular grid, as a colour map with
// isolines. The command line is answered before any window exists: --help,
// --version, usage errors and the exports need no display; otherwise the
// window opens.
#include <cstdio>
#include <optional>

#include "platform/cli/output_file.h"
#include "terrava/view/command_line.h"
#include "terrava/view/without_window.h"

#ifdef TERRAVA_WITH_WINDOW
#include "platform/app/program_main.h"
#include "terrava/ui/terrava_app.h"
#endif

int main(int argc, char* argv[]) {
    cli::reportBrokenPipes();
#ifdef TERRAVA_WITH_WINDOW
    const terrava::CommandLineResult parsed = terrava::parseCommandLine(argc, argv);
    if (const std::optional<int> status = terrava::runWithoutWindow(parsed, stdout, stderr)) {
        return cli::finishStandardOutput("terrava", *status);
    }
    return app::runWindow("terrava", argv[0], new CTerravaApp(parsed.options));
#else
    return cli::finishStandardOutput("terrava",
                                     terrava::runCommandLine(argc, argv, stdout, stderr));
#endif
}
