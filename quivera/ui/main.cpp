// quivera: a plane vector field drawn from two formulas. The command line is answered
// before any window exists: --help, --version, usage errors and the exports
// (--export, --export-data) need no display; otherwise the window opens, with FILE if
// one is given.

#include <iostream>

#include "platform/cli/option_parser.h"
#include "quivera/view/command_line.h"

#ifdef QUIVERA_WITH_WINDOW
#include "platform/app/program_main.h"
#include "quivera/ui/quivera_app.h"
#endif

int main(int argc, char** argv) {
#ifdef QUIVERA_WITH_WINDOW
    const cli::ParsedCommandLine parsed =
        cli::parseCommandLine(quivera::quiveraProgram(), argc, argv);
    if (parsed.outcome == cli::ParseOutcome::Run && !parsed.has("export") &&
        !parsed.has("export-data")) {
        // The parameter and display options describe what an export writes: refused
        // rather than dropped without one.
        if (!parsed.options.empty()) {
            std::cerr << cli::usageErrorText(quivera::kProgramName,
                                             "the window takes only FILE; the other options "
                                             "need --export or --export-data");
            return cli::kExitUsage;
        }
        const std::string file = parsed.operands.empty() ? std::string() : parsed.operands.front();
        return app::runWindow(quivera::kProgramName, argv[0], new CQuiveraApp(file));
    }
#endif
    return quivera::runCommandLine(argc, argv, std::cout, std::cerr);
}
