/*
 * Settles a command line to an exit status as far as that needs no window. The checks run in a
 * fixed order, and an empty result leaves the window to the caller.
 */
#include "terrava/view/without_window.h"

#include <cstdio>
#include <string>

#include "platform/cli/option_parser.h"
#include "terrava/view/frames.h"
#include "terrava/view/headless_export.h"

namespace terrava {

std::optional<int> runWithoutWindow(const CommandLineResult& parsed, std::FILE* out,
                                    std::FILE* err) {
    if (const std::optional<int> answered =
            cli::answerUnlessRun(terravaProgram(), parsed.outcome, parsed.error, out, err))
        return answered;
    // Checked before both exports, so a refused set of options reaches neither runFrames nor
    // runExport.
    if (const std::string wrong = rasterOnlyError(parsed.options); !wrong.empty()) {
        std::fputs(cli::usageErrorText(terravaProgram().name, wrong).c_str(), err);
        return cli::kExitUsage;
    }
    // Tested first: options that set frames and also count as exporting go to runFrames.
    if (parsed.options.frames) return runFrames(parsed.options, err);
    if (parsed.options.exporting()) return runExport(parsed.options, err);
    return std::nullopt;
}

int runCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    if (const std::optional<int> status = runWithoutWindow(parseCommandLine(argc, argv), out, err))
        return *status;
    std::fputs(
        "terrava: this build has no window (wxWidgets was left out); use --export FILE.png\n", err);
    return cli::kExitFailure;
}

}  // namespace terrava
