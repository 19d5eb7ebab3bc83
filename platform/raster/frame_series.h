#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/raster/raster_reader.h"
#include "platform/raster/step_series.h"

namespace raster {

// What drawing one frame gave: why it failed (empty when its file was written), and a notice
// to say once, for the first frame written (empty for none).
struct FrameDrawn {
    std::string reason;
    std::string notice;
};

// The steps a run writes of path: those choose(count, why) picks of its count of steps, once
// every name they take is free (a run writes no frame over a file that is there). None, with
// why set, when path cannot be read, choose picks none or a name is taken.
std::vector<int> framesToWrite(
    const std::string& path, const RasterRequest& request,
    const std::function<std::vector<int>(int count, std::string& why)>& choose,
    const std::function<std::string(int band)>& nameOf, std::string& why);

// "PATH: the frames' range: LOW,HIGH", for the range a run draws all of its frames in.
std::string framesRangeText(const std::string& path, const ValueRange& range);

// Draws the steps of path on threads workers: draw(band, grid, name) writes the frame of band
// into name. After each frame "frame k/n" goes to progress; the first written frame's notice
// goes to say, from one thread at a time. A run keeps all of its frames or none: when a frame
// fails, every file written is removed and the result says why.
StepsResult writeFrames(
    const std::string& path, const RasterRequest& request, const std::vector<int>& steps,
    int threads, const std::function<std::string(int band)>& nameOf,
    const std::function<FrameDrawn(int band, const RasterGrid& grid, const std::string& name)>&
        draw,
    const std::function<void(const std::string& notice)>& say, std::FILE* progress);

}  // namespace raster
