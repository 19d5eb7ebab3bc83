// isoline: a scalar field on a rectilinear mesh, as a colour map with isolines. The command
// line is answered before any window exists: --help, --version, usage errors and the exports
// need no display; otherwise the window opens, with FILE if one is given.

#include <cstdio>
#include <optional>

#include "isoline/view/command_line.h"
#include "isoline/view/without_window.h"
#include "platform/cli/output_file.h"

#ifdef ISOLINE_WITH_WINDOW
#include "isoline/ui/isoline_app.h"
#include "isoline/ui/isoline_doc.h"
#include "platform/app/program_main.h"
#endif

int main(int argc, char** argv) {
    cli::reportBrokenPipes();
#ifdef ISOLINE_WITH_WINDOW
    const isoline::CommandLineResult line = isoline::parseCommandLine(argc, argv);
    if (const std::optional<int> status = isoline::runWithoutWindow(line, stdout, stderr)) {
        return cli::finishStandardOutput("isoline", *status);
    }
    CIsoline_Doc::setStartOptions(line.options.raster);
    return app::runWindow("isoline", argv[0], new CIsoline_App(line.options.meshFile));
#else
    return cli::finishStandardOutput("isoline",
                                     isoline::runCommandLine(argc, argv, stdout, stderr));
#endif
}
