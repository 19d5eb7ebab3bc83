#pragma once
// Long work on the window's own thread (a paint), which cannot answer the window's events
// until it ends: at each of the work's steps (the onStep of a ProgressScope) the watch
// decides whether to tell the user how far it has come and to look whether the user wants
// it stopped. Short work is never shown; long work is shown and looked at a few times a
// second, not at every step, since both cost time of their own.
//
// Glossary:
//   quiet time  how long the work runs before it is shown at all
//   interval    the least time between two showings

#include <chrono>
#include <functional>

#include "platform/base/progress.h"

namespace base {

struct StepWatchTiming {
    std::chrono::steady_clock::duration quiet = std::chrono::seconds(1);
    std::chrono::steady_clock::duration interval = std::chrono::milliseconds(100);
};

class StepWatch {
public:
    using Clock = std::chrono::steady_clock;
    using Timing = StepWatchTiming;
    // show tells the user the fraction done; stopWanted says whether the user asks the work
    // to stop, which cancels progress. The quiet time starts now (by now()).
    StepWatch(Progress& progress, std::function<void(double)> show,
              std::function<bool()> stopWanted, std::function<Clock::time_point()> now = Clock::now,
              Timing timing = {});

    // One step of the work, fraction done: shows it and looks at the stop when the quiet time
    // is over and the interval has passed since the last showing.
    void step(double fraction);
    // Whether the work was shown at least once.
    bool shown() const { return shown_; }

private:
    Progress& progress_;
    std::function<void(double)> show_;
    std::function<bool()> stopWanted_;
    std::function<Clock::time_point()> now_;
    Timing timing_;
    Clock::time_point start_;
    Clock::time_point lastShown_;
    bool shown_ = false;
};

}  // namespace base
