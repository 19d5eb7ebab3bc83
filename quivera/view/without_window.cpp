#include "quivera/view/without_window.h"

#include "platform/cli/option_parser.h"
#include "quivera/view/headless_export.h"

namespace quivera {
namespace {

// Help, version, a usage error or the exports of a command line read.
int answer(const CommandLineResult& line, std::FILE* out, std::FILE* err) {
    if (const std::optional<int> answered =
            cli::answerUnlessRun(quiveraProgram(), line.outcome, line.error, out, err))
        return *answered;
    return runExport(line.options, out, err);
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    return answer(parseCommandLine(argc, argv), out, err);
}

std::optional<int> runWithoutWindow(const CommandLineResult& line, std::FILE* out, std::FILE* err) {
    if (line.withoutOutput) {
        // The parameter and display options describe what an export writes: refused
        // rather than dropped without one.
        if (!line.onlyFile) {
            std::fputs(cli::usageErrorText(kProgramName,
                                           "the window takes only FILE; the other options "
                                           "need --export or --export-data")
                           .c_str(),
                       err);
            return cli::kExitUsage;
        }
        return std::nullopt;
    }
    return answer(line, out, err);
}

}  // namespace quivera
