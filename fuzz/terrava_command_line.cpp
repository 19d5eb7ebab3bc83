// Runs terrava's command line on an argument vector made from the input (see
// command_line_run.h for the layout): the real option reading, then the real headless
// export into a folder of the run's own, with standard output to /dev/null and the error
// stream to memory. The exit status, the message and what the run leaves in its folder
// are checked.
//
// A data file written from the input must load within small limits first (a data file
// fixes the drawing's size), so that no run allocates much or takes long; a raster is read
// within small limits too, by the drivers of raster_drivers.h only, and --size may ask for
// no larger a drawing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "command_line_run.h"
#include "raster_drivers.h"
#include "terrava/model/terrava_document.h"
#include "terrava/view/command_line.h"
#include "terrava/view/without_window.h"

namespace {

constexpr terrava::GridLimits kFuzzLimits{
    .maxDrawingSide = 600, .maxDrawingPixels = 160'000, .maxNodes = 4096, .maxLevels = 40};
constexpr std::size_t kMaxUserLevels = 40;
constexpr std::size_t kMaxFrames = 6;
constexpr raster::RasterLimits kFuzzRasterLimits{.maxNodes = 4096, .maxPixels = 1'000'000};

// The refusals of a file that are not about its sizes.
bool sizeRefusal(const terrava::LoadResult& load) {
    return !load.ok && load.reason != "Wrong file format!" && load.reason != terrava::kEmptyFile &&
           load.reason != terrava::kCannotRead;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::keepOnlyTheFuzzedRasterDrivers();
    fuzz::folders();
    fuzz::silenceStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input input = fuzz::splitInput(data, size);
    const std::vector<const char*> argv = fuzz::argumentVector("terrava", input);
    const int argc = static_cast<int>(argv.size()) - 1;

    terrava::CommandLineResult parsed = terrava::parseCommandLine(argc, argv.data());
    parsed.options.rasterLimits = kFuzzRasterLimits;
    const terrava::TerravaOptions& o = parsed.options;
    std::vector<std::string> outputs;
    if (parsed.outcome == cli::ParseOutcome::Run) {
        if (!o.exporting()) return 0;  // the window would open
        if (!fuzz::readableOperand(o.file) || !fuzz::staysInside(o.exportPng) ||
            !fuzz::staysInside(o.exportIsolines) ||
            !fuzz::staysInside(o.reliefChoice.exportRelief) ||
            o.userLevels.size() > kMaxUserLevels ||
            (o.size && static_cast<std::int64_t>(o.size->width) * o.size->height >
                           kFuzzLimits.maxDrawingPixels)) {
            return 0;
        }
        if (!o.file.empty()) {
            // The file as the run will find it: the input's own, an example, or none at all.
            std::string text;
            if (o.file == "in" && input.hasFile) {
                text = input.file;
            } else if (!fuzz::staysInside(o.file)) {
                std::ifstream in(o.file, std::ios::binary);
                text.assign(std::istreambuf_iterator<char>(in), {});
            }
            terrava::TerravaDocument probe;
            if (sizeRefusal(probe.loadText(text, kFuzzLimits))) return 0;
        }
        for (const std::string* name :
             {&o.exportPng, &o.exportIsolines, &o.reliefChoice.exportRelief}) {
            if (!name->empty()) outputs.push_back(*name);
        }
    }

    const fuzz::RunFolder folder(input);
    if (parsed.outcome == cli::ParseOutcome::Run && o.frames) {
        parsed.options.frameThreads = 2;
        terrava::TerravaDocument probe;
        probe.rasterOptions = o.rasterOptions();
        const std::optional<std::vector<std::string>> frames =
            fuzz::frameNames(*o.frames, o.frameRange, o.file, probe.rasterRequest(), kMaxFrames);
        if (!frames) return 0;
        outputs = *frames;
    }
    fuzz::MemoryFile out, err;
    const std::optional<int> status = terrava::runWithoutWindow(parsed, out.get(), err.get());
    if (!status) std::abort();  // every run here exports or stops
    fuzz::checkRun("terrava", *status, err.text(), folder, outputs);
    return 0;
}
