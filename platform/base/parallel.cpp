#include "platform/base/parallel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <thread>

#include "platform/base/usable_cores.h"

namespace base {

void runTasks(int tasks, int threads, const std::function<void(int task, int worker)>& task) {
    if (tasks <= 0) return;
    const int workers = std::clamp(std::min(threads, tasks), 1, kMostThreads);
    if (workers == 1) {
        for (int k = 0; k < tasks; ++k) task(k, 0);
        return;
    }
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;  // written only by the worker that set failed first
    const auto work = [&](int worker) noexcept {
        while (!failed.load(std::memory_order_relaxed)) {
            const int k = next.fetch_add(1);
            if (k >= tasks) return;
            try {
                task(k, worker);
            } catch (...) {
                if (!failed.exchange(true)) failure = std::current_exception();
                return;
            }
        }
    };
    // No storage is allocated here but the threads' own, so only a thread's start can fail.
    std::array<std::thread, kMostThreads - 1> helpers;
    int started = 0;
    for (int w = 1; w < workers; ++w) {
        try {
            helpers[static_cast<std::size_t>(started)] = std::thread(work, w);
            ++started;
        } catch (...) {
            break;  // no more threads to be had: those there are share the tasks
        }
    }
    work(0);
    for (int h = 0; h < started; ++h) helpers[static_cast<std::size_t>(h)].join();
    if (failure) std::rethrow_exception(failure);
}

int threadCountFor(int requested, double work, double enough, int most) {
    if (requested >= 1) return std::min(requested, kMostThreads);
    if (!(work >= enough)) return 1;
    const int cap = std::clamp(most, 1, kMostThreads);
    return static_cast<int>(std::min(usableCores(), static_cast<unsigned>(cap)));
}

}  // namespace base
