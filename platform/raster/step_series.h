#pragma once
// The steps (bands) of one raster read one after another or on several threads: the
// range of the values of all of them, for one legend over a whole model run, and a job
// done for each (a frame of an export). Each worker thread opens the raster once, with
// its own RasterSource, and reads its steps through it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/raster/raster_reader.h"
#include "platform/raster/value_range.h"

namespace raster {

struct StepsResult {
    bool ok = false;
    std::string reason;  // "FILE: why" of the first step that failed
    ValueRange range;    // the range of the valid values of every step read
};

// Reads the steps (band numbers) of path on threads workers and calls step(band, grid,
// worker) for each, from its worker's thread; a step that returns a non-empty reason
// stops the job (no step starts after it) and the result says why. progress(done, total)
// is called after each step, one call at a time. Also gives the range of every step read.
StepsResult forEachStep(
    const std::string& path, const RasterRequest& request, const std::vector<int>& bands,
    int threads,
    const std::function<std::string(int band, const RasterGrid& grid, int worker)>& step,
    const std::function<void(int done, int total)>& progress = {});

// The range of the valid values of every step of path (all its bands), on threads workers
// (one for a format GDAL reads one call at a time: netCDF, HDF).
StepsResult rangeOfSteps(const std::string& path, const RasterRequest& request, int threads,
                         const std::function<void(int done, int total)>& progress = {});

// The same one step at a time, for a window that reads them while it waits for the user:
// each call of next() reads one more step.
class StepRangeScan {
public:
    StepRangeScan(const std::string& path, const RasterRequest& request);
    bool ok() const { return reason_.empty(); }
    const std::string& reason() const { return reason_; }
    int total() const { return total_; }
    int done() const { return done_; }
    bool finished() const { return !ok() || done_ == total_; }
    // Reads the next step; false when there was none left or it failed (reason says why).
    bool next();
    // The range of the steps read so far (every step once finished).
    const ValueRange& range() const { return range_; }

private:
    RasterSource source_;
    std::string reason_;
    int total_ = 0;
    int done_ = 0;
    ValueRange range_;
};

// Reads one more step of scan, a window's scan of all steps: while steps are left, its
// progress ("Range of all steps: K of N read"); when one fails, why, and scan is reset; when
// all are read, nothing, with allSteps set to their range and scan reset.
std::string advanceStepScan(std::unique_ptr<StepRangeScan>& scan,
                            std::optional<ValueRange>& allSteps);

}  // namespace raster
