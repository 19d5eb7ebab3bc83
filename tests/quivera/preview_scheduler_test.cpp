// The dialog's sampling previews away from the field: a sampling away equals the
// preview at once, bit for bit; and the scheduler, with a sampling that waits at a gate
// the test opens, samples only the newest request, once the edits pause, and never
// hands over a superseded one.

#include "quivera/field/preview_scheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "quivera/field/parameter_preview.h"
#include "tests/quivera/field_test_support.h"

namespace quivera::test {
namespace {

using Edit = ParameterEdit;
using Clock = PreviewScheduler::Clock;
using std::chrono::milliseconds;

template <class T>
bool sameGrid(const GridArray<T>& a, const GridArray<T>& b) {
    if (a.rows() != b.rows() || a.columns() != b.columns()) return false;
    if (a.empty() || b.empty()) return a.empty() == b.empty();
    return std::memcmp(a[0], b[0],
                       sizeof(T) * static_cast<std::size_t>(a.rows()) *
                           static_cast<std::size_t>(a.columns())) == 0;
}

// Everything sampled, levelled or drawn of two fields is the same, bit for bit.
void expectSameField(const VectorField& a, const VectorField& b, const std::string& what) {
    EXPECT_EQ(a.xSteps, b.xSteps) << what;
    EXPECT_EQ(a.ySteps, b.ySteps) << what;
    EXPECT_EQ(a.xMin, b.xMin) << what;
    EXPECT_EQ(a.xMax, b.xMax) << what;
    EXPECT_EQ(a.yMin, b.yMin) << what;
    EXPECT_EQ(a.yMax, b.yMax) << what;
    EXPECT_EQ(a.probability, b.probability) << what;
    EXPECT_EQ(a.xFormula, b.xFormula) << what;
    EXPECT_EQ(a.yFormula, b.yFormula) << what;
    EXPECT_EQ(a.xProgramLength, b.xProgramLength) << what;
    EXPECT_EQ(a.yProgramLength, b.yProgramLength) << what;
    EXPECT_TRUE(sameGrid(a.vectors, b.vectors)) << what;
    EXPECT_TRUE(sameGrid(a.magnitudes, b.magnitudes)) << what;
    EXPECT_TRUE(sameGrid(a.angles, b.angles)) << what;
    EXPECT_TRUE(sameGrid(a.visible, b.visible)) << what;
    EXPECT_EQ(a.minMagnitude, b.minMagnitude) << what;
    EXPECT_EQ(a.maxMagnitude, b.maxMagnitude) << what;
    EXPECT_EQ(a.hasFiniteMagnitude, b.hasFiniteMagnitude) << what;
    EXPECT_EQ(a.levels, b.levels) << what;
    EXPECT_EQ(a.colors, b.colors) << what;
    EXPECT_EQ(a.samplePoint, b.samplePoint) << what;
    EXPECT_EQ(a.random->state(), b.random->state()) << what;
}

struct Typed {
    Edit edit;
    const char* text;
};

// Samples the typed edits away from field as one request and commits the result.
void sampleAwayAndCommit(VectorField& field, const std::vector<Typed>& typed) {
    SamplingRequest request = samplingRequestOf(field);
    for (const Typed& t : typed) editSamplingRequest(request, t.edit, t.text);
    SampleWatch watch;
    std::unique_ptr<SampledField> sampled = sampleAway(samplingJobOf(field, request), watch);
    ASSERT_NE(sampled, nullptr);
    EXPECT_EQ(watch.rowsDone, request.ySteps + 1);
    EXPECT_TRUE(commitSampled(field, std::move(*sampled)));
}

// Each case: edits previewed at once on one field (before, then typed one by one), and
// on a twin the same before, then typed as one request sampled away. With thinning, a
// case types one sampling edit, since every preview at once draws its own subset.
TEST(PreviewSampling, ASamplingAwayEqualsThePreviewAtOnce) {
    const struct {
        const char* name;
        std::vector<Typed> before;
        std::vector<Typed> typed;
    } cases[] = {
        {"a formula", {}, {{Edit::XFunction, "sin(x*y)"}}},
        {"the grid and the domain",
         {},
         {{Edit::XSteps, "7"}, {Edit::YSteps, "70"}, {Edit::XMin, "-3"}, {Edit::YMax, "4"}}},
        {"an edit refused on the way",
         {},
         {{Edit::XMin, "2"}, {Edit::XMax, "5"}, {Edit::XMin, "2"}, {Edit::YFunction, "sin("}}},
        {"a new probability draws a subset", {}, {{Edit::Probability, "0.5"}}},
        {"a new grid draws a new subset", {{Edit::Probability, "0.3"}}, {{Edit::XSteps, "44"}}},
        {"the same grid keeps the subset",
         {{Edit::Probability, "0.3"}},
         {{Edit::YFunction, "x - y"}}},
        {"the same probability on the same grid keeps it too",
         {{Edit::Probability, "0.3"}, {Edit::XSteps, "12"}},
         {{Edit::Probability, "0.30"}}},
        {"probability 1 shows every point",
         {{Edit::Probability, "0.3"}},
         {{Edit::Probability, "1"}}},
        {"a field of no finite magnitude", {}, {{Edit::XFunction, "ln(0-1)"}}},
    };
    for (const auto& c : cases) {
        TestField atOnce;
        TestField away;
        for (const Typed& t : c.before) {
            previewParameter(atOnce.field, t.edit, t.text);
            previewParameter(away.field, t.edit, t.text);
        }
        for (const Typed& t : c.typed) previewParameter(atOnce.field, t.edit, t.text);
        sampleAwayAndCommit(away.field, c.typed);
        expectSameField(away.field, atOnce.field, c.name);
    }
}

// A field thinned otherwise since the job was made: the commit samples the request
// there and then, as a preview at once would.
TEST(PreviewSampling, ACommitAfterTheFieldMovedOnSamplesAgain) {
    TestField atOnce;
    TestField away;
    for (TestField* t : {&atOnce, &away}) previewParameter(t->field, Edit::Probability, "0.5");
    SamplingRequest request = samplingRequestOf(away.field);
    editSamplingRequest(request, Edit::XSteps, "40");
    SampleWatch watch;
    std::unique_ptr<SampledField> sampled = sampleAway(samplingJobOf(away.field, request), watch);
    ASSERT_NE(sampled, nullptr);
    // Something else drew from the generator meanwhile.
    for (TestField* t : {&atOnce, &away}) t->random.next();
    previewParameter(atOnce.field, Edit::XSteps, "40");
    ASSERT_TRUE(commitSampled(away.field, std::move(*sampled)));
    expectSameField(away.field, atOnce.field, "moved on");
}

TEST(PreviewSampling, OnlySamplingEditsAreSampledAway) {
    for (const ParameterEditText& e : parameterEditTexts()) {
        const bool samples = e.edit == Edit::XFunction || e.edit == Edit::YFunction ||
                             e.edit == Edit::XMin || e.edit == Edit::XMax || e.edit == Edit::YMin ||
                             e.edit == Edit::YMax || e.edit == Edit::XSteps ||
                             e.edit == Edit::YSteps || e.edit == Edit::Probability;
        EXPECT_EQ(samplesField(e.edit), samples) << static_cast<int>(e.edit);
    }
    SamplingRequest request;
    EXPECT_FALSE(editSamplingRequest(request, Edit::C0, "2"));
    EXPECT_FALSE(editSamplingRequest(request, Edit::XSteps, ""));
    EXPECT_FALSE(editSamplingRequest(request, Edit::XSteps, "0"));
    EXPECT_FALSE(editSamplingRequest(request, Edit::YMin, "1"));  // c < d refused
    EXPECT_FALSE(editSamplingRequest(request, Edit::Probability, "1.5"));
    EXPECT_EQ(request.xSteps, kDefaultXSteps);
}

// A sampling that holds at a gate until the test opens it, keeping the grid counts of
// every job it starts; a stop ends it with nothing. Past the gate it samples for real.
class GatedSampling {
public:
    PreviewScheduler::Sample function() {
        return [this](SamplingJob job, SampleWatch& watch) -> std::unique_ptr<SampledField> {
            {
                std::unique_lock lock(mutex_);
                started_.push_back({job.request.xSteps, job.request.ySteps});
                changed_.notify_all();
                // The scheduler sets the stop without a word to us: look again now and then.
                while (!open_ && !watch.stop) changed_.wait_for(lock, milliseconds(1));
                if (watch.stop) {
                    ++stopped_;
                    return nullptr;
                }
            }
            return sampleAway(std::move(job), watch);
        };
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void waitForStarts(std::size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_.size() >= n; });
    }
    std::vector<std::pair<int, int>> started() {
        std::lock_guard lock(mutex_);
        return started_;
    }
    int stopped() {
        std::lock_guard lock(mutex_);
        return stopped_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    std::vector<std::pair<int, int>> started_;
    int stopped_ = 0;
};

// Polls until the scheduler hands over the newest sampling or has nothing waiting.
std::unique_ptr<SampledField> pollUntilDone(PreviewScheduler& s, Clock::time_point now) {
    for (;;) {
        std::unique_ptr<SampledField> done = s.poll(now);
        if (done || !s.busy()) return done;
        std::this_thread::yield();
    }
}

// "5", "50", "500" typed within the pause: only 500 is sampled, once the pause is over.
TEST(PreviewScheduler, TypingSamplesOnceAfterTheEditsPause) {
    TestField t;
    GatedSampling gate;
    PreviewScheduler s(t.field, gate.function(), 0);
    const Clock::time_point t0{};
    EXPECT_TRUE(s.defer(Edit::XSteps, "5", t0));
    EXPECT_TRUE(s.defer(Edit::XSteps, "50", t0 + milliseconds(100)));
    EXPECT_TRUE(s.defer(Edit::XSteps, "500", t0 + milliseconds(200)));
    EXPECT_TRUE(s.busy());
    EXPECT_EQ(s.poll(t0 + milliseconds(200) + PreviewScheduler::kPause - milliseconds(1)), nullptr);
    EXPECT_TRUE(gate.started().empty()) << "sampled before the edits paused";
    EXPECT_EQ(t.field.xSteps, kDefaultXSteps) << "the field changed away from its thread";

    const Clock::time_point later = t0 + milliseconds(200) + PreviewScheduler::kPause;
    EXPECT_EQ(s.poll(later), nullptr);
    gate.waitForStarts(1);
    const std::optional<PreviewScheduler::Progress> progress = s.progress();
    ASSERT_TRUE(progress.has_value());
    EXPECT_EQ(progress->rows, kDefaultYSteps + 1);
    EXPECT_EQ(progress->columns, 501);
    EXPECT_EQ(samplingProgressText(*progress), "Sampling 501 x 21 points: 0 %");
    gate.open();
    std::unique_ptr<SampledField> done = pollUntilDone(s, later);
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(s.busy());
    EXPECT_EQ(gate.started(), (std::vector<std::pair<int, int>>{{500, kDefaultYSteps}}));
    ASSERT_TRUE(commitSampled(t.field, std::move(*done)));

    TestField atOnce;
    previewParameter(atOnce.field, Edit::XSteps, "500");
    expectSameField(t.field, atOnce.field, "500 sampled away");
}

// An edit while a request is being sampled stops that sampling; only the newest request,
// with every edit typed so far, is handed over.
TEST(PreviewScheduler, ANewerEditSupersedesTheSamplingUnderWay) {
    TestField t;
    GatedSampling gate;
    PreviewScheduler s(t.field, gate.function(), 0);
    Clock::time_point now{};
    ASSERT_TRUE(s.defer(Edit::XSteps, "300", now));
    now += PreviewScheduler::kPause;
    EXPECT_EQ(s.poll(now), nullptr);
    gate.waitForStarts(1);

    ASSERT_TRUE(s.defer(Edit::YSteps, "40", now));
    EXPECT_TRUE(s.defer(Edit::YSteps, "0", now)) << "taken, and ignored";
    EXPECT_EQ(s.poll(now), nullptr);
    now += PreviewScheduler::kPause;
    EXPECT_EQ(s.poll(now), nullptr);
    gate.waitForStarts(2);
    gate.open();
    std::unique_ptr<SampledField> done = pollUntilDone(s, now);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(gate.started(), (std::vector<std::pair<int, int>>{{300, 20}, {300, 40}}));
    EXPECT_EQ(gate.stopped(), 1);
    ASSERT_TRUE(commitSampled(t.field, std::move(*done)));
    EXPECT_EQ(t.field.xSteps, 300);
    EXPECT_EQ(t.field.ySteps, 40);
    EXPECT_EQ(s.poll(now), nullptr) << "a second handover";
}

// OK and the ways out do not wait for the pause: finish samples the newest request at
// once and hands it over.
TEST(PreviewScheduler, FinishSamplesTheNewestAtOnce) {
    TestField t;
    GatedSampling gate;
    gate.open();
    PreviewScheduler s(t.field, gate.function(), 0);
    EXPECT_EQ(s.finish(), nullptr) << "nothing waits";
    ASSERT_TRUE(s.defer(Edit::XFunction, "x*y", Clock::time_point{}));
    ASSERT_TRUE(s.defer(Edit::YFunction, "x+y", Clock::time_point{}));
    std::unique_ptr<SampledField> done = s.finish();
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(s.busy());
    ASSERT_TRUE(commitSampled(t.field, std::move(*done)));
    EXPECT_EQ(t.field.xFormula, "x*y");
    EXPECT_EQ(t.field.yFormula, "x+y");
    EXPECT_EQ(t.field.vectors[20][30].vx, 1.0f);
    EXPECT_EQ(t.field.vectors[20][30].vy, 2.0f);
}

// While nothing waits, a small field and everything that does not sample is left to the
// preview at once; a big field is taken, and so is every sampling edit after it.
// On a field that is big already, typing "5000" waits from the first digit on, although
// a grid of 5 would be small.
TEST(PreviewScheduler, OnlyBigFieldsWaitForThePause) {
    TestField t;
    PreviewScheduler s(t.field);
    const Clock::time_point now{};
    EXPECT_FALSE(s.defer(Edit::XSteps, "40", now));
    EXPECT_FALSE(s.defer(Edit::C0, "2", now));
    EXPECT_FALSE(s.defer(Edit::XSteps, "0", now)) << "refused at once, as before";
    EXPECT_FALSE(s.busy());
    EXPECT_TRUE(s.defer(Edit::XSteps, "30000", now));
    EXPECT_TRUE(s.busy());
    EXPECT_TRUE(s.defer(Edit::XSteps, "3", now)) << "small, but after a waiting one";
    EXPECT_FALSE(s.defer(Edit::LevelCount, "4", now));
    std::unique_ptr<SampledField> done = s.finish();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->field->xSteps, 3);

    ASSERT_TRUE(previewParameter(t.field, Edit::XSteps, "20000"));
    for (const char* typed : {"5", "50", "500", "5000"})
        EXPECT_TRUE(s.defer(Edit::XSteps, typed, now)) << typed;
    EXPECT_FALSE(s.defer(Edit::ArrowDx, "0.5", now));
}

}  // namespace
}  // namespace quivera::test
