// Runs quivera's command line on an argument vector made from the input (see
// command_line_run.h for the layout): the real option reading, then the real headless
// export into a folder of the run's own, both output streams to memory. The exit status,
// the message and what the run leaves in its folder are checked.
//
// Before the run, a picture larger than a small cap, a --steps grid or a field file's grid
// beyond a small cap skip the input, so that no run allocates much or takes long.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "command_line_run.h"
#include "quivera/field/field_file.h"
#include "quivera/view/command_line.h"
#include "quivera/view/without_window.h"

namespace {

constexpr int kMaxSide = 600;
constexpr long kMaxPixels = 160'000;
constexpr int kMaxGridSteps = 40;

// Whether the field file the run will read has a grid within the cap; a file that the
// reader refuses either way counts as within.
bool smallGrid(const std::string& text) {
    const auto parses = [&text](const quivera::FieldFileLimits& limits) {
        std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
        if (file == nullptr) return false;  // no bytes: refused either way
        quivera::FieldFileContents contents;
        const bool ok = quivera::parseFieldFile(file, contents, limits).ok;
        std::fclose(file);
        return ok;
    };
    return parses({.maxGridSteps = kMaxGridSteps}) || !parses({});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::folders();
    fuzz::silenceStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input input = fuzz::splitInput(data, size);
    const std::vector<const char*> argv = fuzz::argumentVector(quivera::kProgramName, input);
    const int argc = static_cast<int>(argv.size()) - 1;

    const quivera::CommandLineResult parsed = quivera::parseCommandLine(argc, argv.data());
    const quivera::QuiveraOptions& o = parsed.options;
    std::vector<std::string> outputs;
    if (parsed.outcome == cli::ParseOutcome::Run) {
        if (o.size.width > kMaxSide || o.size.height > kMaxSide ||
            static_cast<long>(o.size.width) * o.size.height > kMaxPixels) {
            return 0;
        }
        for (const quivera::TypedText& typed : o.parameters) {
            if ((typed.edit == &quivera::ParameterTexts::xSteps ||
                 typed.edit == &quivera::ParameterTexts::ySteps) &&
                quivera::readParameterInteger(typed.text) > kMaxGridSteps) {
                return 0;
            }
        }
        if (!o.file.empty()) {
            if (!fuzz::readableOperand(o.file)) return 0;
            std::string text;
            if (o.file == "in" && input.hasFile) {
                text = input.file;
            } else if (!fuzz::staysInside(o.file)) {
                std::ifstream in(o.file, std::ios::binary);
                text.assign(std::istreambuf_iterator<char>(in), {});
            }
            if (!smallGrid(text)) return 0;
        }
        for (const std::string* name : {&o.exportPicture, &o.exportData, &o.exportStreamlines}) {
            if (name->empty()) continue;
            if (!fuzz::staysInside(*name)) return 0;
            outputs.push_back(*name);
        }
    }

    const fuzz::RunFolder folder(input);
    fuzz::MemoryFile out, err;
    const int status = quivera::runCommandLine(argc, argv.data(), out.get(), err.get());
    fuzz::checkRun(quivera::kProgramName, status, err.text(), folder, outputs);
    return 0;
}
