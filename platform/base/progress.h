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
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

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

// What work throws when it sees that it was cancelled.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

namespace detail {
struct StepTarget {
    Progress* progress = nullptr;
    std::function<void(double)> onStep;  // told each step's fraction, on the work's thread
};
inline thread_local StepTarget* tStepTarget = nullptr;
}  // namespace detail

// The progress that long work on this thread (a drawing's loop over its levels) reports to
// while the scope lives, so that the functions between the one who watches and the loop
// need not carry it. A scope within a scope stands for it until it ends.
class ProgressScope {
public:
    explicit ProgressScope(Progress& progress, std::function<void(double)> onStep = {})
        : target_{&progress, std::move(onStep)}, outer_(detail::tStepTarget) {
        detail::tStepTarget = &target_;
    }
    ~ProgressScope() { detail::tStepTarget = outer_; }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    detail::StepTarget target_;
    detail::StepTarget* outer_;
};

// One step of long work on this thread: reports that done of total steps are done (total
// 0 reports nothing) to the scope's progress, and throws Cancelled when it was cancelled.
// Nothing at all outside a scope. Meant for once a level or a band, not in an inner loop.
// A loop that follows the one whose progress is shown passes total 0: it only stops.
inline void reportStep(std::size_t done, std::size_t total) {
    detail::StepTarget* target = detail::tStepTarget;
    if (target == nullptr) return;
    if (target->progress->cancelled()) throw Cancelled();
    if (total == 0) return;
    const double fraction = static_cast<double>(std::min(done, total)) / static_cast<double>(total);
    target->progress->report(fraction);
    if (target->onStep) target->onStep(fraction);
}

}  // namespace base
