// isoline: a scalar field on a rectilinear mesh, as a colour map with isolines. The command
// line is answered before any window exists: --help, --version, usage errors and the exports
// need no display; otherwise the window opens, with FILE if one is given.
#include <cstdio>

#include "isoline/view/command_line.h"
#include "isoline/view/isoline_export.h"
#include "platform/cli/option_parser.h"

#ifdef ISOLINE_WITH_WINDOW
#include "isoline/ui/isoline_app.h"
#include "platform/app/program_main.h"
#endif

#ifdef ISOLINE_WITH_WINDOW
namespace {

// The window takes FILE alone: display settings and view actions describe what an export
// writes, and are refused rather than dropped without one.
bool onlyFile(const isoline::IsolineOptions& o) {
    const isoline::IsolineOptions plain;
    return o.width == plain.width && o.height == plain.height && o.blackWhite == plain.blackWhite &&
           o.noMesh == plain.noMesh && o.noMap == plain.noMap && o.noIsolines == plain.noIsolines &&
           o.mode == plain.mode && o.buildType == plain.buildType && o.actions.empty();
}

}  // namespace
#endif

int main(int argc, char** argv) {
    const isoline::IsolineCommandLine line = isoline::parseIsolineCommandLine(argc, argv);
    if (line.outcome != cli::ParseOutcome::Run || line.options.hasOutput()) {
        return isoline::runIsolineCommandLine(argc, argv, stdout, stderr);
    }
#ifdef ISOLINE_WITH_WINDOW
    if (!onlyFile(line.options)) {
        std::fputs(
            cli::usageErrorText("isoline",
                                "the window takes only FILE; the other options need --export, "
                                "--export-isolines or --status")
                .c_str(),
            stderr);
        return cli::kExitUsage;
    }
    return app::runWindow("isoline", argv[0], new CIsoline_App(line.options.meshFile));
#else
    return isoline::runIsolineCommandLine(argc, argv, stdout, stderr);
#endif
}
