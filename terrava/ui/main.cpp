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
    const terrava::CommandLineResult parsed = terrava::parseCommandLine(argc, argv);
    if (const std::optional<int> status = terrava::runWithoutWindow(parsed, stdout, stderr)) {
        return cli::finishStandardOutput("terrava", *status);
    }
#ifdef TERRAVA_WITH_WINDOW
    return app::runWindow("terrava", argv[0], new CTerravaApp(parsed.options));
#else
    std::fputs(
        "terrava: this build has no window (wxWidgets was left out); use --export FILE.png\n",
        stderr);
    return 1;
#endif
}
