/*
 * Thins out a stream of progress steps by time, and polls for a stop only when it shows one.
 */
#include "platform/base/step_watch.h"

#include <utility>

namespace base {

StepWatch::StepWatch(Progress& progress, std::function<void(double)> show,
                     std::function<bool()> stopWanted, std::function<Clock::time_point()> now,
                     Timing timing)
    : progress_(progress),
      show_(std::move(show)),
      stopWanted_(std::move(stopWanted)),
      now_(std::move(now)),
      timing_(timing),
      start_(now_()) {}

void StepWatch::step(double fraction) {
    const Clock::time_point now = now_();
    if (now - start_ < timing_.quiet) return;
    // By default, of steps at 0.5, 1.02, 1.05 and 1.2 seconds, the second and fourth are shown.
    if (shown_ && now - lastShown_ < timing_.interval) return;
    shown_ = true;
    lastShown_ = now;
    if (show_) show_(fraction);
    if (stopWanted_ && stopWanted_()) progress_.cancel();
}

}  // namespace base
