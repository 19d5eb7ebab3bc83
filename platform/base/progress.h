#pragma once
// How far one long piece of work has come, and the wish to stop it, shared between the
// thread that does the work and the one that shows it (the window's status bar) or stops it
// (Escape, a signal). Both sides only load and store lock-free atomics, so cancel() may be
// called from a signal handler.
//
// Glossary:
//   fraction   the share of the work done, 0 to 1
//   cancelled  someone asked the work to stop; the work looks at it between its steps and
//              then ends as a failure that says it was cancelled

#include <algorithm>
#include <atomic>

namespace base {

class Progress {
public:
    // The work's side: how far it has come (clamped to 0..1; anything else reads as 0).
    void report(double fraction) {
        fraction_.store(fraction >= 0 ? std::min(fraction, 1.0) : 0.0, std::memory_order_relaxed);
    }
    // Whether the work is to stop.
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    // The watcher's side.
    double fraction() const { return fraction_.load(std::memory_order_relaxed); }
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }

private:
    std::atomic<double> fraction_{0.0};
    std::atomic<bool> cancelled_{false};
    static_assert(std::atomic<double>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free);
};

}  // namespace base
