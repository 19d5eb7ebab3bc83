#pragma once
// One piece of work run on a thread of its own while the caller goes on (a window keeps
// answering while a raster is read): the caller looks whether it is done, shows its
// progress, may cancel it, and takes its result, or the exception it ended with, once it is
// done. When no thread can be had the work runs at once, on the caller's thread.

#include <exception>
#include <functional>
#include <future>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/base/progress.h"

namespace base {

template <typename Result>
class BackgroundWork {
public:
    using Work = std::function<Result(Progress&)>;

    // Starts work with this object's progress.
    explicit BackgroundWork(Work work)
        : task_([this, w = std::move(work)] { return w(progress_); }) {
        future_ = task_.get_future();
        try {
            thread_ = std::thread([this] { task_(); });
        } catch (const std::system_error&) {
            task_();  // no thread to be had: the work runs here
        }
    }
    // Cancels work that has not ended and waits for it.
    ~BackgroundWork() {
        progress_.cancel();
        if (thread_.joinable()) thread_.join();
    }
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    bool done() const {
        return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    Progress& progress() { return progress_; }
    void cancel() { progress_.cancel(); }

    // Waits for the work to end and returns its result, or throws what it threw. Once only.
    Result take() {
        if (thread_.joinable()) thread_.join();
        return future_.get();
    }

private:
    Progress progress_;
    std::packaged_task<Result()> task_;
    std::future<Result> future_;
    std::thread thread_;
};

}  // namespace base
