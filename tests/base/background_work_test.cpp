// One piece of work on a thread of its own: its result, the exception it ends with, its
// progress, and cancelling it from the caller's side or by dropping it.
#include "platform/base/background_work.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

namespace base {
namespace {

// Work that reports half its way, then waits until it is cancelled, and says so.
int waitForCancel(Progress& progress) {
    progress.report(0.5);
    while (!progress.cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return -1;
}

TEST(BackgroundWork, HandsBackTheResultOrTheExceptionOnce) {
    BackgroundWork<int> sum([](Progress&) { return 2 + 3; });
    EXPECT_EQ(sum.take(), 5);
    BackgroundWork<int> failing([](Progress&) -> int { throw std::runtime_error("no file"); });
    EXPECT_THROW(failing.take(), std::runtime_error);
}

TEST(BackgroundWork, RunsWhileTheCallerGoesOnUntilCancelled) {
    BackgroundWork<int> work(waitForCancel);
    while (work.progress().fraction() < 0.5) std::this_thread::yield();
    EXPECT_FALSE(work.done());
    work.cancel();
    EXPECT_EQ(work.take(), -1);
}

TEST(BackgroundWork, DroppingUnfinishedWorkCancelsItAndWaits) {
    bool ended = false;
    {
        BackgroundWork<int> work([&](Progress& p) {
            waitForCancel(p);
            ended = true;
            return 0;
        });
        while (work.progress().fraction() < 0.5) std::this_thread::yield();
    }
    EXPECT_TRUE(ended);
}

TEST(Progress, ReportsAreKeptWithinZeroToOne) {
    Progress p;
    EXPECT_EQ(p.fraction(), 0.0);
    p.report(0.25);
    EXPECT_EQ(p.fraction(), 0.25);
    p.report(7);
    EXPECT_EQ(p.fraction(), 1.0);
    p.report(-1);
    EXPECT_EQ(p.fraction(), 0.0);
    p.report(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(p.fraction(), 0.0);
    EXPECT_FALSE(p.cancelled());
    p.cancel();
    EXPECT_TRUE(p.cancelled());
}

// Steps on this thread reach the innermost scope's progress and its watcher, stop when it
// was cancelled, and do nothing outside a scope.
TEST(ProgressScope, StepsReachTheInnermostScopeAndStopWhenCancelled) {
    EXPECT_NO_THROW(reportStep(1, 2));  // no scope: nothing
    Progress outer;
    std::vector<double> seen;
    {
        const ProgressScope scope(outer, [&](double f) { seen.push_back(f); });
        reportStep(1, 4);
        EXPECT_EQ(outer.fraction(), 0.25);
        reportStep(0, 0);  // a step of a loop whose progress is not shown
        EXPECT_EQ(outer.fraction(), 0.25);
        {
            Progress inner;
            const ProgressScope nested(inner);
            reportStep(3, 4);
            EXPECT_EQ(inner.fraction(), 0.75);
            inner.cancel();
            EXPECT_THROW(reportStep(0, 0), Cancelled);
        }
        reportStep(9, 4);  // the outer scope again, clamped
        EXPECT_EQ(outer.fraction(), 1.0);
        outer.cancel();
        EXPECT_THROW(reportStep(2, 4), Cancelled);
    }
    EXPECT_EQ(seen, (std::vector<double>{0.25, 1.0}));
    EXPECT_NO_THROW(reportStep(1, 2));
}

}  // namespace
}  // namespace base
