// The parallel driver: every task once on the workers asked for, several at the same time,
// and an exception from any task (from the calling thread's too, while others run) rethrown
// on the calling thread after every thread has been joined, with no task started after it.

#include "platform/base/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace base {
namespace {

TEST(Parallel, EveryTaskRunsOnceOnAWorkerOfThoseAskedFor) {
    for (const int threads : {1, 2, 3, 8, kMostThreads, 500}) {
        for (const int tasks : {0, 1, 5, 1000}) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(tasks));
            std::atomic<int> highestWorker{-1};
            runTasks(tasks, threads, [&](int task, int worker) {
                ++runs[static_cast<std::size_t>(task)];
                int seen = highestWorker.load();
                while (worker > seen && !highestWorker.compare_exchange_weak(seen, worker)) {
                }
            });
            for (int k = 0; k < tasks; ++k) {
                EXPECT_EQ(runs[static_cast<std::size_t>(k)], 1)
                    << threads << " " << tasks << " " << k;
            }
            EXPECT_LT(highestWorker.load(), std::max(1, std::min({threads, tasks, kMostThreads})));
        }
    }
}

// Waits until `count` tasks have arrived; false when they do not within a minute (the tasks
// did not run at the same time).
class Meeting {
public:
    explicit Meeting(int count) : count_(count) {}
    bool arrive() {
        std::unique_lock lock(mutex_);
        if (++arrived_ == count_) all_.notify_all();
        return all_.wait_for(lock, std::chrono::minutes(1), [this] { return arrived_ >= count_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable all_;
    int count_;
    int arrived_ = 0;
};

TEST(Parallel, SeveralWorkersRunTheirTasksAtTheSameTime) {
    for (const int threads : {2, 5}) {
        Meeting meeting(threads);
        std::vector<int> workerOf(static_cast<std::size_t>(threads), -1);
        std::atomic<int> met{0};
        runTasks(threads, threads, [&](int task, int worker) {
            workerOf[static_cast<std::size_t>(task)] = worker;
            if (meeting.arrive()) ++met;
        });
        EXPECT_EQ(met, threads);
        std::vector<int> sorted = workerOf;
        std::sort(sorted.begin(), sorted.end());
        for (int w = 0; w < threads; ++w) EXPECT_EQ(sorted[static_cast<std::size_t>(w)], w);
    }
}

// The calling thread's task runs out of memory while another thread's task is still running:
// the exception waits for that task to end and then reaches the caller (no std::terminate).
// Every worker's first task waits until all workers are inside one, so each has one.
TEST(Parallel, AFailureOnTheCallingThreadWaitsForTheOthersAndReachesTheCaller) {
    for (const int threads : {2, 4}) {
        Meeting everyone(threads);
        std::vector<std::atomic<bool>> arrived(static_cast<std::size_t>(threads));
        std::atomic<int> running{0};
        bool caught = false;
        bool othersFinished = false;
        std::atomic<bool> allMet{true};
        try {
            runTasks(threads * 3, threads, [&](int, int worker) {
                ++running;
                if (!arrived[static_cast<std::size_t>(worker)].exchange(true)) {
                    if (!everyone.arrive()) allMet = false;
                }
                if (worker == 0) {
                    --running;
                    throw std::bad_alloc();
                }
                if (worker == 1) std::this_thread::sleep_for(std::chrono::milliseconds(50));
                --running;
            });
        } catch (const std::bad_alloc&) {
            caught = true;
            othersFinished = running.load() == 0;
        }
        EXPECT_TRUE(caught) << threads;
        EXPECT_TRUE(othersFinished) << threads;
        EXPECT_TRUE(allMet) << threads;
    }
}

TEST(Parallel, TheFirstExceptionIsRethrownAndNoTaskStartsAfterIt) {
    // One worker: the tasks in order, so the first to throw is task 2 and 3 on never start.
    std::vector<int> order;
    try {
        runTasks(6, 1, [&](int task, int) {
            order.push_back(task);
            if (task == 2) throw std::runtime_error("task 2");
            if (task == 4) throw std::logic_error("task 4");
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "task 2");
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));

    // Several workers: every task throws; exactly one exception arrives, and far fewer tasks
    // than there are start once the first has thrown.
    for (const int threads : {1, 3, 8}) {
        std::atomic<int> started{0};
        int caught = 0;
        try {
            runTasks(10000, threads, [&](int task, int) {
                ++started;
                throw std::out_of_range(std::to_string(task));
            });
        } catch (const std::out_of_range&) {
            ++caught;
        }
        EXPECT_EQ(caught, 1);
        EXPECT_LE(started.load(), threads) << threads;
    }
}

TEST(Parallel, TheThreadCountIsTheRequestedOneOrTheProcessorsForEnoughWork) {
    EXPECT_EQ(threadCountFor(1, 1e12, 1), 1);
    EXPECT_EQ(threadCountFor(3, 0, 1e9), 3);
    EXPECT_EQ(threadCountFor(1000, 0, 1), kMostThreads);
    EXPECT_EQ(threadCountFor(0, 99, 100), 1);
    const int automatic = threadCountFor(0, 100, 100, 4);
    EXPECT_GE(automatic, 1);
    EXPECT_LE(automatic, 4);
    EXPECT_EQ(threadCountFor(0, 1e9, 1, 1), 1);
}

}  // namespace
}  // namespace base
