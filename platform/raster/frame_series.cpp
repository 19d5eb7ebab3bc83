/*
 * Writes a series of frame files from the steps of one raster, keeping either the whole set or
 * none of it. framesToWrite picks the steps and checks that their file names are free; writeFrames
 * takes such steps, draws them through forEachStep and deletes its files if the run fails. Both
 * derive names through nameOf, so it has to give the same name for a band in both calls.
 */
#include "platform/raster/frame_series.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/base/c_number.h"

namespace raster {

std::vector<int> framesToWrite(
    const std::string& path, const RasterRequest& request,
    const std::function<std::vector<int>(int count, std::string& why)>& choose,
    const std::function<std::string(int band)>& nameOf, std::string& why) {
    RasterSource source;
    const RasterResult opened = source.open(path, request);
    if (!opened.ok) {
        why = opened.reason;
        return {};
    }
    // Takes the reason from choose, which is reported with the path in front.
    std::string none;
    std::vector<int> steps = choose(source.bandCount(), none);
    if (steps.empty()) {
        why = path + ": " + none;
        return {};
    }
    for (const int k : steps) {
        const std::string name = nameOf(k);
        std::error_code error;
        if (std::filesystem::exists(name, error)) {
            why = "cannot write '" + name + "': the file already exists; no frame was written";
            return {};
        }
    }
    return steps;
}

// 17 significant digits are enough for a double to be read back as the same value.
std::string framesRangeText(const std::string& path, const ValueRange& range) {
    return path + ": the frames' range: " + base::formatGeneral(range.low, 17) + "," +
           base::formatGeneral(range.high, 17);
}

StepsResult writeFrames(
    const std::string& path, const RasterRequest& request, const std::vector<int>& steps,
    int threads, const std::function<std::string(int band)>& nameOf,
    const std::function<FrameDrawn(int band, const RasterGrid& grid, const std::string& name)>&
        draw,
    const std::function<void(const std::string& notice)>& say, std::FILE* progress) {
    std::mutex lock;  // guards written, noticed and say
    std::vector<std::string> written;
    bool noticed = false;
    StepsResult drawn = forEachStep(
        path, request, steps, threads,
        [&](int band, const RasterGrid& grid, int) -> std::string {
            const std::string name = nameOf(band);
            // Drawn before the lock is taken, so that workers do not wait for each other's frames;
            // nameOf and draw must therefore bear being called from several threads at once.
            const FrameDrawn frame = draw(band, grid, name);
            const std::lock_guard<std::mutex> guard(lock);
            if (!frame.reason.empty()) return frame.reason;
            written.push_back(name);
            // The first frame is the first to get the lock, not the one with the lowest band. Its
            // turn is used up even if its notice is empty.
            if (!noticed) {
                noticed = true;
                if (!frame.notice.empty()) say(frame.notice);
            }
            return {};
        },
        [&](int done, int total) {
            std::fprintf(progress, "frame %d/%d\n", done, total);
            std::fflush(progress);
        });
    if (!drawn.ok) {
        for (const std::string& name : written) {
            std::error_code error;
            // The error is dropped, so a file that cannot be removed does not keep the others from
            // being tried.
            std::filesystem::remove(name, error);
        }
    }
    return drawn;
}

}  // namespace raster
