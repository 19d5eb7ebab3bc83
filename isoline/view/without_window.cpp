/*
 * Turns a command line into an exit status without opening a window. Both entry points first deal
 * with a valid line that asks for no output, each in its own way, and pass everything else to
 * answer.
 */
#include "isoline/view/without_window.h"

#include <string_view>

#include "isoline/view/frames.h"
#include "isoline/view/headless_export.h"
#include "platform/cli/option_parser.h"

namespace isoline {

namespace {

// Help, version, a usage error or the exports of a parsed command line.
int answer(const CommandLineResult& line, std::FILE* out, std::FILE* err) {
    // A status comes back for every outcome that ends here, such as help or a usage error; an
    // empty result means the options are to be carried out.
    if (const std::optional<int> answered =
            cli::answerUnlessRun(isolineProgram(), line.outcome, line.error, out, err)) {
        return *answered;
    }
    // Frames are tested first, so a line asking for them never reaches runExport.
    if (line.options.frames) return runFrames(line.options, out, err);
    return runExport(line.options, out, err);
}

int usageError(std::FILE* err, std::string_view message) {
    std::fputs(cli::usageErrorText(kProgramName, message).c_str(), err);
    return cli::kExitUsage;
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    const CommandLineResult line = parseCommandLine(argc, argv);
    // The outcome is checked too, so that a failed parse or a help request still gets its own
    // reply from answer.
    if (line.outcome == cli::ParseOutcome::Run && !line.options.hasOutput()) {
        return usageError(err,
                          "nothing to do: give --export OUT.png, --export-isolines OUT.csv or "
                          "--status X,Y (this build has no window)");
    }
    return answer(line, out, err);
}

std::optional<int> runWithoutWindow(const CommandLineResult& line, std::FILE* out, std::FILE* err) {
    if (line.outcome == cli::ParseOutcome::Run && !line.options.hasOutput()) {
        // Display settings and view actions describe what an export writes: refused rather
        // than dropped without one.
        if (!line.onlyFile) {
            return usageError(err,
                              "the window takes only FILE (with --levels, --band and "
                              "--variable for a raster); the other options need --export, "
                              "--export-isolines or --status");
        }
        // No status means that the caller should go on and open the window.
        return std::nullopt;
    }
    return answer(line, out, err);
}

}  // namespace isoline
