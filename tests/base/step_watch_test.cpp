// A long paint's watch on a clock the test moves: nothing in the first second, then a showing
// and a look at the stop at most every tenth of a second, and the work stopped at its next
// step once the stop is wanted.
#include "platform/base/step_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace base {
namespace {

using namespace std::chrono_literals;

struct Watched {
    StepWatch::Clock::time_point now{};
    std::vector<double> shown;
    int looks = 0;
    bool stop = false;
    Progress progress;
    StepWatch watch{progress, [this](double f) { shown.push_back(f); },
                    [this] {
                        ++looks;
                        return stop;
                    },
                    [this] { return now; }};
};

TEST(StepWatch, ShowsNothingInTheQuietSecondThenAtMostEveryInterval) {
    Watched w;
    w.now += 999ms;
    w.watch.step(0.1);
    EXPECT_TRUE(w.shown.empty());
    EXPECT_EQ(w.looks, 0) << "the key is not read while the work is short";
    EXPECT_FALSE(w.watch.shown());

    w.now += 1ms;
    w.watch.step(0.2);
    w.now += 99ms;
    w.watch.step(0.3);  // too soon after the last showing
    w.now += 1ms;
    w.watch.step(0.4);
    w.watch.step(0.5);  // the same instant
    w.now += 5s;
    w.watch.step(0.9);
    EXPECT_EQ(w.shown, (std::vector<double>{0.2, 0.4, 0.9}));
    EXPECT_EQ(w.looks, 3);
    EXPECT_TRUE(w.watch.shown());
    EXPECT_FALSE(w.progress.cancelled());
}

TEST(StepWatch, AStopWantedCancelsAndTheNextStepThrows) {
    Watched w;
    const ProgressScope scope(w.progress, [&](double f) { w.watch.step(f); });
    w.stop = true;  // held from the start: not looked at in the quiet second
    EXPECT_NO_THROW(reportStep(1, 10));
    EXPECT_FALSE(w.progress.cancelled());
    w.now += 2s;
    EXPECT_NO_THROW(reportStep(2, 10));  // shown, looked at, cancelled
    EXPECT_TRUE(w.progress.cancelled());
    EXPECT_EQ(w.shown, (std::vector<double>{0.2}));
    EXPECT_THROW(reportStep(3, 10), Cancelled);
}

TEST(StepWatch, TakesItsTiming) {
    Progress progress;
    StepWatch::Clock::time_point now{};
    int shown = 0;
    StepWatch watch(
        progress, [&](double) { ++shown; }, [] { return false; }, [&] { return now; },
        {.quiet = 0s, .interval = 50ms});
    watch.step(0);
    now += 49ms;
    watch.step(0);
    now += 1ms;
    watch.step(0);
    EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace base
