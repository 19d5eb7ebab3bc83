// Runs isoline's command line on an argument vector made from the input (see
// command_line_run.h for the layout): the real option reading, then the real headless run
// with its view actions and exports into a folder of the run's own, standard output to
// /dev/null and the error stream to memory. The exit status, the message and what the run
// leaves in its folder are checked.
//
// Before the run, a client area larger than a small cap, many actions or status points, or
// a mesh file asking for many levels skip the input, so that no run allocates much or takes
// long (the default client area, 800 x 600, is larger than the cap: inputs give --size).
// Rasters are read by the drivers of raster_drivers.h only.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "command_line_run.h"
#include "isoline/model/mesh_reader.h"
#include "isoline/view/command_line.h"
#include "isoline/view/headless_export.h"
#include "isoline/view/without_window.h"
#include "raster_drivers.h"

namespace {

constexpr int kMaxSide = 600;
constexpr long long kMaxPixels = 160'000;
constexpr std::size_t kMaxActions = 64;
constexpr int kMaxLevels = 40;
constexpr std::size_t kMaxFrames = 6;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::keepOnlyTheFuzzedRasterDrivers();
    fuzz::folders();
    fuzz::silenceStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input input = fuzz::splitInput(data, size);
    const std::vector<const char*> argv = fuzz::argumentVector("isoline", input);
    const int argc = static_cast<int>(argv.size()) - 1;

    const isoline::CommandLineResult parsed = isoline::parseCommandLine(argc, argv.data());
    const isoline::IsolineOptions& o = parsed.options;
    std::vector<std::string> outputs;
    if (parsed.outcome == cli::ParseOutcome::Run) {
        if (o.width > kMaxSide || o.height > kMaxSide ||
            static_cast<long long>(o.width) * o.height > kMaxPixels ||
            o.actions.size() > kMaxActions || o.statusPoints.size() > kMaxActions) {
            return 0;
        }
        if (o.hasMeshFile) {
            if (!fuzz::readableOperand(o.meshFile)) return 0;
            std::string text;
            if (o.meshFile == "in" && input.hasFile) {
                text = input.file;
            } else if (!fuzz::staysInside(o.meshFile)) {
                std::ifstream in(o.meshFile, std::ios::binary);
                text.assign(std::istreambuf_iterator<char>(in), {});
            }
            std::istringstream in(text);
            const isoline::MeshReadResult probe = isoline::readMesh(in);
            if (probe.ok() && probe.levelCount > kMaxLevels) return 0;
        }
        if (o.exportPicture) {
            if (!fuzz::staysInside(o.pictureOut)) return 0;
            outputs.push_back(o.pictureOut);
        }
        if (o.exportIsolines) {
            if (!fuzz::staysInside(o.isolinesOut)) return 0;
            outputs.push_back(o.isolinesOut);
        }
        if (!o.relief.exportRelief.empty()) {
            if (!fuzz::staysInside(o.relief.exportRelief)) return 0;
            outputs.push_back(o.relief.exportRelief);
        }
    }

    const fuzz::RunFolder folder(input);
    if (parsed.outcome == cli::ParseOutcome::Run && o.frames) {
        raster::RasterRequest request;
        request.variable = o.raster.variable;
        request.limits.maxNodes = o.raster.maxNodes;
        const std::optional<std::vector<std::string>> frames =
            fuzz::frameNames(*o.frames, o.frameRange, o.meshFile, request, kMaxFrames);
        if (!frames) return 0;
        outputs = *frames;
    }
    fuzz::MemoryFile out, err;
    const int status = isoline::runCommandLine(argc, argv.data(), out.get(), err.get());
    fuzz::checkRun("isoline", status, err.text(), folder, outputs);
    return 0;
}
