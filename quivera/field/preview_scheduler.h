#pragma once
// The parameters dialog's sampling previews on a thread of their own, so that typing a
// big grid or a formula never holds up the window.
//
// A sampling edit that makes the field big or is typed on a big field (see
// kSampleAtOnceCost), and every sampling edit while an earlier one waits, goes into the
// one pending request instead of into the field.
// The request is sampled once the edits pause; an edit that comes while it is being
// sampled stops that sampling and makes a newer request, so typing "5000" samples the
// field once, not for 5, 50 and 500 first. Each request has a generation number and
// only a sampling of the newest is handed back; the owner of the field commits it
// (commitSampled) on its own thread, the only one that touches the field.
//
// The window's thread drives it all: defer() for each edit, poll() from a timer while
// busy(), finish() before anything that reads the field as a whole (OK, closing). Time
// comes in as arguments, so the tests set the clock and the sampling function.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "quivera/field/preview_sampling.h"

namespace quivera {

class PreviewScheduler {
public:
    using Clock = std::chrono::steady_clock;
    // Samples a job; nothing when it failed or the watch's stop ended it. Runs on the
    // scheduler's thread.
    using Sample = std::function<std::unique_ptr<SampledField>(SamplingJob, SampleWatch&)>;

    // How long the edits must pause before a request is sampled.
    static constexpr std::chrono::milliseconds kPause{250};

    struct Progress {
        int rowsDone = 0;
        int rows = 0;
        int columns = 0;
    };

    // field: the program's field, read on the calling thread only; atOnceCost: the
    // greatest samplingCost previewed at once while nothing waits; trace receives the
    // translator's trace of a deferred formula, if given.
    explicit PreviewScheduler(const VectorField& field, Sample sample = sampleAway,
                              long long atOnceCost = kSampleAtOnceCost,
                              std::ostream* trace = nullptr);
    ~PreviewScheduler();
    PreviewScheduler(const PreviewScheduler&) = delete;
    PreviewScheduler& operator=(const PreviewScheduler&) = delete;

    // One edit's text with "Enable preview" ticked. True when the scheduler took it (an
    // unacceptable value while a request waits is taken and ignored); false when the
    // caller is to preview it at once as before: not a sampling edit, or nothing waits
    // and the field is small before and after the edit (or the value is unacceptable).
    bool defer(ParameterEdit edit, const std::string& text, Clock::time_point now);

    // Starts sampling the newest request once the edits have paused, and hands over a
    // finished sampling of it, to be committed; a sampling of an older request is dropped.
    // After a handover, or a newest sampling that failed, nothing waits any more.
    std::unique_ptr<SampledField> poll(Clock::time_point now);

    // Samples the newest request without waiting for the pause, waits for it and hands
    // it over; nothing when nothing waits or the sampling failed. Nothing waits after.
    std::unique_ptr<SampledField> finish();

    // A request waits to be sampled or is being sampled.
    bool busy() const { return request_.has_value(); }
    // How far the sampling under way has come; nothing while none runs.
    std::optional<Progress> progress() const;

private:
    void dispatch();
    void work();
    // The finished sampling of the newest request, if there is one: request_ is then done.
    bool takeNewest(std::unique_ptr<SampledField>& result);

    const VectorField& field_;
    Sample sample_;
    long long atOnceCost_;
    std::ostream* trace_;

    // The window's thread only.
    std::optional<SamplingRequest> request_;  // the newest request, while one waits
    std::uint64_t generation_ = 0;            // of the newest request
    Clock::time_point due_{};                 // when the newest request is to be sampled
    bool dispatched_ = false;                 // the newest request went to the thread

    // Shared with the thread, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<SamplingJob> queued_;
    std::uint64_t queuedGeneration_ = 0;
    std::uint64_t runningGeneration_ = 0;  // 0: none running
    std::shared_ptr<SampleWatch> watch_;   // of the sampling running
    Progress running_;                     // rows and columns of the sampling running
    std::unique_ptr<SampledField> done_;
    std::uint64_t doneGeneration_ = 0;
    bool quit_ = false;
    std::thread thread_;
};

// The status bar's line while a sampling runs: "Sampling 3001 x 3001 points: 42 %".
std::string samplingProgressText(const PreviewScheduler::Progress& progress);

}  // namespace quivera
