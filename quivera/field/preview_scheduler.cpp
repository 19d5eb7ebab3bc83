/*
 * Gathers sampling edits into one pending request and has a worker thread sample it after a pause.
 * defer() builds the request, poll() or finish() dispatches it as a job through queued_, work()
 * samples it and leaves the outcome in done_, and takeNewest() hands it over if its generation is
 * still the newest. The request, its due time and its generation belong to the window's thread and
 * need no lock; what both threads use is guarded by mutex_. A running sampling is ended through
 * the stop flag of its watch.
 */
#include "quivera/field/preview_scheduler.h"

#include <system_error>

namespace quivera {

PreviewScheduler::PreviewScheduler(const VectorField& field, Sample sample, long long atOnceCost,
                                   std::ostream* trace)
    : field_(field), sample_(std::move(sample)), atOnceCost_(atOnceCost), trace_(trace) {}

PreviewScheduler::~PreviewScheduler() {
    {
        // The lock is released before the join, because the worker needs it to get out of its wait
        // or to finish its sampling. Setting quit_ under the lock keeps the worker from missing it
        // between its test and its sleep.
        std::lock_guard lock(mutex_);
        quit_ = true;
        if (watch_) watch_->stop = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool PreviewScheduler::defer(ParameterEdit edit, const std::string& text, Clock::time_point now) {
    if (!samplesField(edit)) return false;
    if (!busy()) {
        SamplingRequest request = samplingRequestOf(field_);
        const long long costNow = samplingCost(request);
        // Tried without the trace first: if the edit is left to the caller, the preview made there
        // writes the trace itself.
        if (!editSamplingRequest(request, edit, text)) return false;
        // On a big field the next keystroke is most likely big again ("5" on the way to
        // "5000"): a small step waits for the pause too, rather than be sampled in vain.
        if (samplingCost(request) <= atOnceCost_ && costNow <= atOnceCost_) return false;
        // Taken: translated once more, for the trace a preview at once would have written.
        if (trace_ != nullptr) {
            request = samplingRequestOf(field_);
            editSamplingRequest(request, edit, text, trace_);
        }
        request_ = std::move(request);
    } else if (!editSamplingRequest(*request_, edit, text, trace_)) {
        return true;  // ignored, as a preview at once ignores it
    }
    // From here on a result of the previous generation no longer matches. Each accepted edit also
    // restarts the pause: edits at 0, 100 and 200 ms are due at 450 ms.
    ++generation_;
    due_ = now + kPause;
    dispatched_ = false;
    {
        // What runs now is out of date: stop it at once.
        std::lock_guard lock(mutex_);
        if (watch_) watch_->stop = true;
    }
    return true;
}

void PreviewScheduler::dispatch() {
    // Made before taking the lock, on the window's thread, since it reads the field. request_ is
    // copied and kept, so busy() stays true and a later edit builds on it.
    SamplingJob job = samplingJobOf(field_, *request_);
    dispatched_ = true;
    {
        std::lock_guard lock(mutex_);
        // Replaces a job the worker has not picked up yet. If it picked up an older one after
        // defer() had looked for a watch, the stop below ends that one.
        queued_ = std::move(job);
        queuedGeneration_ = generation_;
        if (watch_) watch_->stop = true;
    }
    changed_.notify_all();
    // The thread starts with the first dispatch and then serves the later ones, which just wake
    // it.
    if (thread_.joinable()) return;
    try {
        thread_ = std::thread(&PreviewScheduler::work, this);
    } catch (const std::system_error&) {
        // No thread to be had: this one samples, as the preview did at once.
        std::unique_lock lock(mutex_);
        SamplingJob queued = std::move(*queued_);
        queued_.reset();
        lock.unlock();
        // No other code can reach this watch, so the sampling is not stopped from outside.
        SampleWatch watch;
        std::unique_ptr<SampledField> result = sample_(std::move(queued), watch);
        lock.lock();
        done_ = std::move(result);
        doneGeneration_ = generation_;
    }
}

void PreviewScheduler::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The condition is tested before sleeping, so a job queued before the thread got here is
        // not missed.
        changed_.wait(lock, [this] { return quit_ || queued_.has_value(); });
        if (quit_) return;
        SamplingJob job = std::move(*queued_);
        queued_.reset();
        const std::uint64_t generation = queuedGeneration_;
        // The local share keeps the watch alive after watch_ is reset, for the stop test below.
        auto watch = std::make_shared<SampleWatch>();
        watch_ = watch;
        runningGeneration_ = generation;
        // Filled in before the job is moved away. Points are one more than steps, so 3000 steps
        // are reported as 3001.
        running_ = {0, job.request.ySteps + 1, job.request.xSteps + 1};
        lock.unlock();
        std::unique_ptr<SampledField> result = sample_(std::move(job), *watch);
        lock.lock();
        watch_.reset();
        runningGeneration_ = 0;
        // A stopped sampling was overtaken by a newer request: nobody wants it.
        if (!watch->stop) {
            // A failed sampling stores null under its generation too; otherwise finish() would
            // wait for it forever.
            done_ = std::move(result);
            doneGeneration_ = generation;
        }
        changed_.notify_all();
    }
}

bool PreviewScheduler::takeNewest(std::unique_ptr<SampledField>& result) {
    std::lock_guard lock(mutex_);
    // After a handover doneGeneration_ is 0, which no waiting request has, as defer() counts up
    // from 0 first. A true return with a null result means the sampling failed, and the request is
    // dropped all the same.
    if (doneGeneration_ != generation_ || !dispatched_) return false;
    result = std::move(done_);
    doneGeneration_ = 0;
    request_.reset();
    return true;
}

std::unique_ptr<SampledField> PreviewScheduler::poll(Clock::time_point now) {
    if (!busy()) return nullptr;
    std::unique_ptr<SampledField> result;
    if (takeNewest(result)) return result;
    if (!dispatched_ && now >= due_) dispatch();
    return nullptr;
}

std::unique_ptr<SampledField> PreviewScheduler::finish() {
    if (!busy()) return nullptr;
    if (!dispatched_) dispatch();
    {
        std::unique_lock lock(mutex_);
        // generation_ cannot move on during the wait, because the thread that would change it is
        // the one waiting. An overtaken sampling may wake it, but the condition stays false.
        changed_.wait(lock, [this] { return doneGeneration_ == generation_; });
    }
    std::unique_ptr<SampledField> result;
    takeNewest(result);
    return result;
}

std::optional<PreviewScheduler::Progress> PreviewScheduler::progress() const {
    std::lock_guard lock(mutex_);
    if (!watch_) return std::nullopt;
    Progress progress = running_;
    // The worker counts rows without holding the mutex, hence the atomic load; relaxed order is
    // enough for a number that is merely shown.
    progress.rowsDone = watch_->rowsDone.load(std::memory_order_relaxed);
    return progress;
}

std::string samplingProgressText(const PreviewScheduler::Progress& progress) {
    // Multiplied before dividing, and rounded down: 3000 of 3001 rows give 99, so 100 appears only
    // when every row is done.
    const long long percent = progress.rows > 0 ? 100LL * progress.rowsDone / progress.rows : 0;
    return "Sampling " + std::to_string(progress.columns) + " x " + std::to_string(progress.rows) +
           " points: " + std::to_string(percent) + " %";
}

}  // namespace quivera
