#include "terrava/view/without_window.h"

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
    if (const std::string wrong = rasterOnlyError(parsed.options); !wrong.empty()) {
        std::fputs(cli::usageErrorText(terravaProgram().name, wrong).c_str(), err);
        return cli::kExitUsage;
    }
    if (parsed.options.frames) return runFrames(parsed.options, err);
    if (parsed.options.exporting()) return runExport(parsed.options, err);
    return std::nullopt;
}

}  // namespace terrava
