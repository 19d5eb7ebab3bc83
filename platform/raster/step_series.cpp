/*
 * Reads the bands of one raster and joins their value ranges, either as tasks shared among worker
 * threads or one band per call for a caller that polls. Both ways hand each grid's minimum and
 * maximum to the same widening helper, in the threaded form under a lock. A failure ends the job
 * in both: its reason is kept and no further band is begun.
 */
#include "platform/raster/step_series.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>

#include "platform/base/parallel.h"

namespace raster {
namespace {

// The first grid sets the range outright, since widening the default 0 to 0 would pull zero in:
// grids of 5 to 9 and 7 to 12 give 5 to 12, not 0 to 12.
void widen(ValueRange& range, bool& started, const RasterGrid& grid) {
    if (!started) {
        range = ValueRange{grid.minValue, grid.maxValue};
        started = true;
        return;
    }
    range.low = std::min(range.low, grid.minValue);
    range.high = std::max(range.high, grid.maxValue);
}

}  // namespace

StepsResult forEachStep(const std::string& path, const RasterRequest& request,
                        const std::vector<int>& bands, int threads,
                        const std::function<std::string(int, const RasterGrid&, int)>& step,
                        const std::function<void(int, int)>& progress) {
    StepsResult result;
    const int total = static_cast<int>(bands.size());
    // Eight threads for three bands make three workers. The inner maximum keeps the upper bound
    // from falling below 1 for an empty list, which std::clamp does not allow.
    const int workers = std::clamp(threads, 1, std::max(total, 1));
    std::vector<std::unique_ptr<RasterSource>> sources(static_cast<std::size_t>(workers));
    std::mutex lock;  // guards result, started, done and the calls of progress
    bool started = false;
    int done = 0;
    std::atomic<bool> stopped{false};
    base::runTasks(total, workers, [&](int task, int worker) {
        if (stopped) return;
        // The slot goes by the worker's index, so it is used without the lock. A source that
        // failed to open stays in it, but stopped is set before this worker can take another task.
        std::unique_ptr<RasterSource>& source = sources[static_cast<std::size_t>(worker)];
        std::string reason;
        if (!source) {
            source = std::make_unique<RasterSource>();
            const RasterResult opened = source->open(path, request);
            if (!opened.ok) reason = opened.reason;
        }
        RasterResult read;
        if (reason.empty()) {
            read = source->read(bands[static_cast<std::size_t>(task)]);
            if (!read.ok) reason = read.reason;
        }
        // Runs outside the lock, so steps for different bands can overlap; a step must guard
        // whatever it shares or keep it apart by worker.
        if (reason.empty() && step)
            reason = step(bands[static_cast<std::size_t>(task)], read.grid, worker);
        const std::lock_guard<std::mutex> guard(lock);
        if (!reason.empty()) {
            // Tasks already running can fail after the first one did. The reason kept is that of
            // the first to get the lock, which need not be the lowest band.
            if (!stopped) result.reason = reason;
            stopped = true;
            return;
        }
        widen(result.range, started, read.grid);
        ++done;
        if (progress) progress(done, total);
    });
    result.ok = !stopped;
    return result;
}

StepsResult rangeOfSteps(const std::string& path, const RasterRequest& request, int threads,
                         const std::function<void(int, int)>& progress) {
    RasterSource source;
    const RasterResult opened = source.open(path, request);
    if (!opened.ok) {
        StepsResult failed;
        failed.reason = opened.reason;
        return failed;
    }
    std::vector<int> bands(static_cast<std::size_t>(source.bandCount()));
    for (std::size_t n = 0; n < bands.size(); ++n) bands[n] = static_cast<int>(n) + 1;
    // Reading is all there is to it: a format read one call at a time gains nothing from
    // more threads, which only wait for each other.
    return forEachStep(path, request, bands, source.readsOneAtATime() ? 1 : threads, {}, progress);
}

StepRangeScan::StepRangeScan(const std::string& path, const RasterRequest& request) {
    // After a failed open the reason makes finished() true, so next() returns before it touches
    // the source.
    const RasterResult opened = source_.open(path, request);
    if (!opened.ok) {
        reason_ = opened.reason;
        return;
    }
    total_ = source_.bandCount();
}

bool StepRangeScan::next() {
    if (finished()) return false;
    const RasterResult read = source_.read(done_ + 1);
    if (!read.ok) {
        reason_ = read.reason;
        return false;
    }
    // Bands are read in order from 1, so a count of zero means that the range has not been set
    // yet.
    bool started = done_ > 0;
    widen(range_, started, read.grid);
    ++done_;
    return true;
}

std::string advanceStepScan(std::unique_ptr<StepRangeScan>& scan,
                            std::optional<ValueRange>& allSteps) {
    scan->next();
    if (!scan->ok()) {
        std::string reason = scan->reason();
        scan.reset();
        return reason;
    }
    if (!scan->finished()) {
        return "Range of all steps: " + std::to_string(scan->done()) + " of " +
               std::to_string(scan->total()) + " read";
    }
    allSteps = scan->range();
    scan.reset();
    return {};
}

}  // namespace raster
