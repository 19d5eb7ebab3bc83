// --frames: every step of a NetCDF series in one process, on one thread and on several,
// each frame byte for byte the picture of `--band K --range LO,HI --export`; one range for
// all; no frame file overwritten; the usage errors. Each test writes its own series.

#include "terrava/view/frames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "terrava/view/command_line.h"
#include "terrava/view/without_window.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_netcdf.h"

namespace terrava {
namespace {

// A packed series of steps of 4 x 3 pixels, each warmer than the one before.
std::string writeSeries(const TempDir& folder, int steps) {
    TestNetcdf fixture;
    fixture.columns = 4;
    fixture.rows = 3;
    fixture.times.clear();
    // Times are six hours apart, so step 2 falls on 06:00 of the first day and step 5, at 24
    // hours, on midnight of the next. The stepping test relies on both.
    for (int t = 0; t < steps; ++t) fixture.times.push_back(6.0 * t);
    fixture.timeUnits = "hours since 2024-09-12 00:00:00";
    TestVariable sst;
    sst.type = GDT_Int16;
    sst.scale = 0.01;
    sst.units = "degC";
    // Whole steps follow one another, 12 packed values each, and a value is a hundredth of a
    // degree. Pixel 0 is the lowest of its step: 2000 + 50 * t, so 20.00 for the first step and
    // 20.50 for the second. Pixel 11 is the highest. The remainder term changes the pattern from
    // step to step, so that one step is not just another one shifted.
    for (int t = 0; t < steps; ++t)
        for (int n = 0; n < 12; ++n) sst.values.push_back(2000 + 37 * n + 50 * t + (n * t) % 7);
    fixture.variables = {sst};
    const std::string path = folder.file("storm.nc");
    writeTestNetcdf(path, fixture);
    return path;
}

struct RunResult {
    // Stays apart from the real exit statuses: -1 is also what run puts here when the command line
    // would have opened the window.
    int status = -1;
    std::string err;
};

RunResult run(std::vector<std::string> args, int threads = 0) {
    args.insert(args.begin(), "terrava");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    CommandLineResult parsed = parseCommandLine(static_cast<int>(args.size()), argv.data());
    // The thread count goes straight into the parsed options, not through an argument, so it must
    // be set between parsing and running.
    parsed.options.frameThreads = threads;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    RunResult result;
    result.status = runWithoutWindow(parsed, out, err).value_or(-1);
    std::rewind(err);
    for (int c; (c = std::fgetc(err)) != EOF;) result.err += static_cast<char>(c);
    std::fclose(out);
    std::fclose(err);
    return result;
}

TEST(Frames, EveryFrameIsTheSingleExportOfItsStepWithOneRange) {
    TempDir folder;
    const std::string series = writeSeries(folder, 5);
    // The range of all steps: 2000 + 0 + 0 up to 2000 + 37 * 11 + 200 + (44 % 7), / 100.
    const std::string range = "20,26.09";
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        // Each thread count gets a folder of its own: the frame names are the same both times, and
        // a frame is not written over an existing file.
        const std::filesystem::path out = folder.path() / ("t" + std::to_string(threads));
        std::filesystem::create_directory(out);
        const RunResult frames =
            run({series, "--frames", (out / "%03d.png").string(), "--levels", "6"}, threads);
        ASSERT_EQ(frames.status, 0) << frames.err;
        EXPECT_NE(frames.err.find("terrava: " + series + ": the frames' range: " + range + "\n"),
                  std::string::npos)
            << frames.err;
        for (int k = 1; k <= 5; ++k) {
            EXPECT_NE(frames.err.find("frame " + std::to_string(k) + "/5\n"), std::string::npos);
            const std::string single = (out / ("single" + std::to_string(k) + ".png")).string();
            const RunResult one = run({series, "--band", std::to_string(k), "--range", range,
                                       "--levels", "6", "--export", single});
            ASSERT_EQ(one.status, 0) << one.err;
            char name[16];
            std::snprintf(name, sizeof name, "%03d.png", k);
            const std::string frame = readFile((out / name).string());
            // Two empty texts would be equal, so the comparison below needs this check first.
            EXPECT_FALSE(frame.empty()) << name;
            EXPECT_EQ(frame, readFile(single)) << "frame " << k;
        }
    }
}

TEST(Frames, AFrameRangeAGivenRangeAndNoFileOverwritten) {
    TempDir folder;
    const std::string series = writeSeries(folder, 6);
    const std::string pattern = folder.file("f-%d.svg");
    // 2:6:2 means from step 2 to step 6 by twos, so f-2, f-4 and f-6 are written. Files keep the
    // step's number; they are not counted anew from 1.
    const RunResult some =
        run({series, "--frames", pattern, "--frame-range", "2:6:2", "--range", "0,100"}, 2);
    ASSERT_EQ(some.status, 0) << some.err;
    EXPECT_EQ(some.err.find("the frames' range"), std::string::npos) << "--range gives it";
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(std::filesystem::exists(folder.file("f-" + std::to_string(k) + ".svg")),
                  k % 2 == 0)
            << k;
    // A second run would overwrite f-4.svg: it writes nothing.
    const std::string before = readFile(folder.file("f-4.svg"));
    // An open end runs to the last step, so this asks for steps 3 to 6. Step 4 is the first whose
    // file exists, and it is the one named. That f-3 is missing afterwards shows that the names
    // are checked before the first frame is written.
    const RunResult again = run({series, "--frames", pattern, "--frame-range", "3:"}, 2);
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "terrava: cannot write '" + folder.file("f-4.svg") +
                             "': the file already exists; no frame was written\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("f-3.svg")));
    EXPECT_EQ(readFile(folder.file("f-4.svg")), before);
    const RunResult beyond =
        run({series, "--frames", folder.file("g%d.png"), "--frame-range", "9:"});
    // Status 1 and not 2: the text 9: is well formed, and only the opened series tells that it has
    // just 6 steps.
    EXPECT_EQ(beyond.status, 1);
    EXPECT_EQ(beyond.err,
              "terrava: " + series + ": --frame-range starts at step 9, and there are 6 steps\n");
}

TEST(Frames, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"s.nc", "--frames", "out.png"},
         "--frames: 'out.png': a frame name takes exactly one %d (or %04d) for the step's number"},
        {{"s.nc", "--frames", "out%d-%d.png"},
         "--frames: 'out%d-%d.png': a frame name takes exactly one %d (or %04d) for the step's "
         "number"},
        {{"s.nc", "--frames", "out%s.png"},
         "--frames: 'out%s.png': a frame name takes one %d (or %04d) for the step's number, and "
         "%% for a percent sign"},
        {{"s.nc", "--frames", "out%d.gif"}, "--frames: "},
        {{"s.nc", "--frame-range", "1:2"}, "--frame-range needs --frames"},
        {{"s.nc", "--frames", "o%d.png", "--frame-range", "3:2"},
         "invalid value for --frame-range: '3:2' (expected A:B or A:B:S: steps from 1, A not "
         "above B, S from 1)"},
        {{"s.nc", "--frames", "o%d.png", "--frame-range", "0:2"},
         "invalid value for --frame-range"},
        {{"s.nc", "--frames", "o%d.png", "--frame-range", "1:2:0"},
         "invalid value for --frame-range"},
        {{"s.nc", "--frames", "o%d.png", "--band", "2"},
         "--band and --frames do not go together: --frames writes every step (--frame-range "
         "chooses them)"},
        {{"s.nc", "--frames", "o%d.png", "--export", "x.png"}, "--export and --frames do not go"},
        {{"--frames", "o%d.png"}, "--frames needs a raster FILE"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "terrava");
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        const CommandLineResult parsed =
            parseCommandLine(static_cast<int>(args.size()), argv.data());
        EXPECT_EQ(parsed.outcome, cli::ParseOutcome::UsageError) << c.error;
        // Compares only as many characters as the row gives, so a row may hold just the beginning
        // of a message, as "--frames: " does. The files named need not exist, because these errors
        // come from parsing alone.
        EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error);
    }
}

}  // namespace
}  // namespace terrava

#include "terrava/view/terrava_view.h"
#include "terrava/view/view_actions.h"

namespace terrava {
namespace {

// Stepping through a series keeps the switches and the user levels; Fixed range reads every
// step once and then spreads every step's levels over their range.
TEST(Stepping, NextAndPreviousStepKeepTheViewAndFixedRangeKeepsOneRange) {
    TempDir folder;
    const std::string series = writeSeries(folder, 5);
    TerravaDocument document;
    ASSERT_TRUE(document.openFile(series).ok);
    TerravaView view(document);
    ASSERT_TRUE(view.hasSteps());
    // A step at midnight is shown by its date alone; step 2 below shows the time as well.
    EXPECT_EQ(view.stepText(), "2024-09-12");
    EXPECT_EQ(view.OnPreviousStep().repaint, false) << "no step before the first";
    OnToggle(view.state(), &TerravaViewState::showHachures);
    addUserLevel(view.state(), 22.5);
    const double firstMin = document.grid.minValue;

    const ActionResult next = view.OnNextStep();
    EXPECT_TRUE(next.repaint);
    EXPECT_EQ(next.status, "Step 2 of 5: 2024-09-12 06:00");
    EXPECT_EQ(document.source.band, 2);
    EXPECT_EQ(view.stepText(), "2024-09-12 06:00");
    EXPECT_TRUE(view.state().showHachures);
    EXPECT_EQ(view.state().userLevels, (std::vector<double>{22.5}));
    // The second step's lowest packed value is 2050 against 2000 in the first, which is 0.5
    // degrees more.
    EXPECT_EQ(document.grid.minValue, firstMin + 0.5) << "each step its own range";
    EXPECT_FALSE(document.freshlyLoaded);

    const ActionResult started = view.OnFixedRange();
    EXPECT_TRUE(view.state().fixedRange);
    EXPECT_EQ(started.status, "Range of all steps: 1 of 5 read");
    ActionResult last;
    // Starting the scan counts one step as read, so the other four take one advanceRangeScan call
    // each. The limit of 10 keeps a scan that does not finish from hanging the test.
    int calls = 0;
    while (view.scanningRange() && calls < 10) last = view.advanceRangeScan(), ++calls;
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(last.status, "Range of all steps: 20.0000 to 26.0900");
    EXPECT_EQ(document.grid.minValue, 20);
    EXPECT_EQ(document.grid.maxValue, 26.09);
    // A copy, because the grid's own levels may change with the steps that follow.
    const std::vector<double> levels = document.grid.levels;
    view.OnStep(5);
    EXPECT_EQ(document.source.band, 5);
    EXPECT_EQ(document.grid.levels, levels) << "one set of levels for every step";
    view.OnPreviousStep();
    EXPECT_EQ(document.source.band, 4);
    EXPECT_EQ(document.grid.levels, levels);
    EXPECT_EQ(view.OnNextStep().status, "Step 5 of 5: 2024-09-13");
    EXPECT_FALSE(view.OnNextStep().repaint) << "no step after the last";

    view.OnFixedRange();
    EXPECT_FALSE(view.state().fixedRange);
    // The view stands at step 5, whose lowest value is 2000 + 50 * 4 = 2200 packed, or 22: the
    // first step's 20 plus 2.
    EXPECT_EQ(document.grid.minValue, firstMin + 2) << "the step's own range again";
    // On again: the range is known, nothing is read again.
    view.OnFixedRange();
    EXPECT_FALSE(view.scanningRange());
    EXPECT_EQ(document.grid.levels, levels);
    EXPECT_EQ(view.state().userLevels, (std::vector<double>{22.5}));
}

}  // namespace
}  // namespace terrava

namespace terrava {
namespace {

// With --range, every step already has that range, and Fixed range reads nothing.
TEST(Stepping, AGivenRangeIsTheFixedRange) {
    TempDir folder;
    const std::string series = writeSeries(folder, 3);
    TerravaDocument document;
    // Must be set before openFile, since the first step is already expected to have this range
    // once it is open.
    document.rasterOptions.style.range = raster::ValueRange{0, 100};
    ASSERT_TRUE(document.openFile(series).ok);
    TerravaView view(document);
    EXPECT_EQ(document.grid.minValue, 0);
    view.OnNextStep();
    EXPECT_EQ(document.grid.maxValue, 100);
    // In the test above the same call starts a scan that takes four more calls. Here the range is
    // given, so there is nothing to scan and the limits stay at 0 and 100.
    view.OnFixedRange();
    EXPECT_FALSE(view.scanningRange());
    EXPECT_EQ(document.grid.minValue, 0);
    EXPECT_EQ(document.grid.maxValue, 100);
}

}  // namespace
}  // namespace terrava
