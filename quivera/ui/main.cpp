// quivera: a plane vector field drawn from two formulas. The command line is answered
// before any window exists: --help, --version, usage errors and the exports
// (--export, --export-data) need no display; otherwise the window opens, with FILE if
// one is given.

#include <cstdio>
#include <optional>

#include "platform/cli/output_file.h"
#include "quivera/view/command_line.h"
#include "quivera/view/without_window.h"

#ifdef QUIVERA_WITH_WINDOW
#include "platform/app/program_main.h"
#include "quivera/ui/quivera_app.h"
#endif

int main(int argc, char** argv) {
    cli::reportBrokenPipes();
#ifdef QUIVERA_WITH_WINDOW
    const quivera::CommandLineResult line = quivera::parseCommandLine(argc, argv);
    if (const std::optional<int> status = quivera::runWithoutWindow(line, stdout, stderr)) {
        return cli::finishStandardOutput(quivera::kProgramName, *status);
    }
    return app::runWindow(quivera::kProgramName, argv[0], new CQuiveraApp(line.options.file));
#else
    return cli::finishStandardOutput(quivera::kProgramName,
                                     quivera::runCommandLine(argc, argv, stdout, stderr));
#endif
}
