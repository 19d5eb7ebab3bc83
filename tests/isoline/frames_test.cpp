// --frames in Isoline: every step of a NetCDF series in one process, on one thread and on
// several, each frame byte for byte the picture of `--band K --range LO,HI --export` with
// the same display options; no frame file overwritten; the usage errors.

#include "isoline/view/frames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "isoline/view/command_line.h"
#include "isoline/view/without_window.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_netcdf.h"

namespace isoline {
namespace {

// The steps must differ in both range and pattern: otherwise a frame drawn from the wrong step, or
// with a range of its own, could still match the expected picture.
std::string writeSeries(const TempDir& folder, int steps) {
    TestNetcdf fixture;
    fixture.columns = 5;
    fixture.rows = 4;
    fixture.times.clear();
    for (int t = 0; t < steps; ++t) fixture.times.push_back(t);
    fixture.timeUnits = "days since 2001-01-01";
    fixture.calendar = "noleap";
    TestVariable sst;
    sst.type = GDT_Int16;
    sst.scale = 0.5;
    sst.offset = 10;
    sst.units = "K";
    // Step after step, 20 cells each. The 11 * t shifts the range and the remainder changes the
    // pattern as well. With 4 steps the lowest packed value is 0 (n 0, t 0) and the highest is 57
    // + 33 + 76 % 5 = 91 (n 19, t 3).
    for (int t = 0; t < steps; ++t)
        for (int n = 0; n < 20; ++n) sst.values.push_back(3 * n + 11 * t + (n * (t + 1)) % 5);
    fixture.variables = {sst};
    const std::string path = folder.file("run.nc");
    writeTestNetcdf(path, fixture);
    return path;
}

struct RunResult {
    // run() also reports -1 when runWithoutWindow returns no status, so that case cannot pass for
    // the 0, 1 or 2 the tests expect.
    int status = -1;
    std::string err;
};

// Parses and runs the arguments inside the test process. The thread count goes straight into the
// parsed options, and only standard error is kept; what is written to the other stream is dropped.
RunResult run(std::vector<std::string> args, int threads = 0) {
    // The program name has to go in before the pointers are collected: argv points into the
    // strings of args, and a later insertion would move them.
    args.insert(args.begin(), "isoline");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    CommandLineResult parsed = parseCommandLine(static_cast<int>(args.size()), argv.data());
    parsed.options.frameThreads = threads;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    RunResult result;
    result.status = runWithoutWindow(parsed, out, err).value_or(-1);
    // The stream stands at its end after the run, and C also requires a repositioning between
    // writing and reading it.
    std::rewind(err);
    for (int c; (c = std::fgetc(err)) != EOF;) result.err += static_cast<char>(c);
    std::fclose(out);
    std::fclose(err);
    return result;
}

TEST(IsolineFrames, EveryFrameIsTheSingleExportOfItsStepWithOneRange) {
    TempDir folder;
    const std::string series = writeSeries(folder, 4);
    const std::vector<std::string> display = {"--size", "300,200", "--levels", "5",
                                              "--mode", "quad",    "--zoom",   "110,450,140,490"};
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        // Each thread count gets its own folder, because a second run into the same one would meet
        // existing frame files and be refused.
        const std::filesystem::path out = folder.path() / ("t" + std::to_string(threads));
        std::filesystem::create_directory(out);
        std::vector<std::string> args = {series, "--frames", (out / "%02d.png").string()};
        args.insert(args.end(), display.begin(), display.end());
        const RunResult frames = run(args, threads);
        ASSERT_EQ(frames.status, 0) << frames.err;
        const std::string said = "isoline: " + series + ": the frames' range: ";
        const std::size_t at = frames.err.find(said);
        ASSERT_NE(at, std::string::npos) << frames.err;
        // Cuts the text between the announcement and the end of its line. It is handed to --range
        // below exactly as printed, so the printed digits must be enough to give the same picture.
        const std::string range =
            frames.err.substr(at + said.size(), frames.err.find('\n', at) - at - said.size());
        EXPECT_EQ(range, "10,55.5");  // packed 0 to 91, by 0.5 from 10
        EXPECT_NE(frames.err.find("frame 4/4\n"), std::string::npos) << frames.err;
        // The pattern %02d names step 1 "01.png", so putting "0" before k finds the frame for
        // these one-digit steps, and "single1.png" cannot collide with it.
        for (int k = 1; k <= 4; ++k) {
            const std::string single = (out / ("single" + std::to_string(k) + ".png")).string();
            std::vector<std::string> one = {
                series, "--band", std::to_string(k), "--range", range, "--export", single};
            one.insert(one.end(), display.begin(), display.end());
            const RunResult exported = run(one);
            ASSERT_EQ(exported.status, 0) << exported.err;
            const std::string frame = readFile((out / ("0" + std::to_string(k) + ".png")).string());
            // Two empty strings would compare equal below, so the frame has to hold something
            // first.
            EXPECT_FALSE(frame.empty());
            EXPECT_EQ(frame, readFile(single)) << "frame " << k;
        }
    }
}

TEST(IsolineFrames, NoFrameFileIsOverwrittenAndUsageErrors) {
    TempDir folder;
    const std::string series = writeSeries(folder, 3);
    // Only the second of three names is taken. The first is free, and f1.png must still be absent
    // after the refusal.
    const std::string taken = folder.write("f2.png", "mine");
    const RunResult refused = run({series, "--frames", folder.file("f%d.png")}, 2);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "isoline: cannot write '" + taken +
                               "': the file already exists; no frame was written\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("f1.png")));
    EXPECT_EQ(readFile(taken), "mine");
    // Frames keep the number of their step in the series: the range 2:3 gives f2.pdf and f3.pdf,
    // not f1.pdf. The f2.png from above does not stand in the way, as the extension differs.
    const RunResult some = run(
        {series, "--frames", folder.file("f%d.pdf"), "--frame-range", "2:3", "--range", "0,1"}, 2);
    EXPECT_EQ(some.status, 0) << some.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("f1.pdf")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("f3.pdf")));
    // A mesh file has no steps, so asking it for frames is a usage error (2), unlike the taken
    // file name above (1).
    const RunResult mesh = run(
        {FIELDVIEW_SOURCE_DIR "/examples/isoline-example.txt", "--frames", folder.file("m%d.png")});
    EXPECT_EQ(mesh.status, 2);
    EXPECT_NE(mesh.err.find("is an Isoline mesh file, which has one"), std::string::npos)
        << mesh.err;
    const RunResult band = run({series, "--frames", folder.file("b%d.png"), "--band", "2"});
    EXPECT_EQ(band.status, 2);
    EXPECT_NE(band.err.find("--band and --frames do not go together"), std::string::npos);
    const RunResult noFile = run({"--frames", folder.file("b%d.png")});
    EXPECT_EQ(noFile.status, 2);
    EXPECT_NE(noFile.err.find("--frames needs a raster FILE"), std::string::npos) << noFile.err;
}

}  // namespace
}  // namespace isoline

#include "isoline/view/isoline_view.h"

namespace isoline {
namespace {

// Stepping keeps the zoom window, the switches and the extra isoline; Fixed range reads
// every step once and then keeps one set of levels.
TEST(IsolineStepping, StepsKeepTheZoomAndFixedRangeKeepsOneSetOfLevels) {
    TempDir folder;
    const std::string series = writeSeries(folder, 4);
    MeshDocument document;
    IsolineView view(document);
    // The size is set before the load, in the same order as the other tests that drive a view.
    view.OnSize({400, 300});
    ASSERT_TRUE(document.load(series).ok);
    ASSERT_TRUE(view.hasSteps());
    EXPECT_EQ(view.stepText(), "2001-01-01");
    // The command is a switch. The check after the step expects the mesh shown, so it has to be
    // off for this series before this call.
    view.OnCommand(CommandShowMesh);
    view.zoomTo(WorldRect{110, 440, 130, 480});
    view.setExtraLevel(20.0f);
    // Read back after the zoom, so the later checks compare the window the mesh really took, not
    // the rectangle asked for.
    const WorldRect zoomed = document.GetMesh()->getBounds();
    // A copy, because the step replaces the levels it is compared with.
    const std::vector<float> firstLevels(view.mapPanel()->getLevels().begin(),
                                         view.mapPanel()->getLevels().end());

    const ActionResult next = view.OnCommand(CommandNextStep);
    EXPECT_EQ(next.status, "Step 2 of 4: 2001-01-02");
    EXPECT_EQ(document.source().band, 2);
    EXPECT_TRUE(view.state().meshShown) << "switched on, and kept";
    // The one zoom put the history at 1, and a step must not add an entry to it.
    EXPECT_EQ(view.state().historyPos, 1);
    const WorldRect after = document.GetMesh()->getBounds();
    EXPECT_EQ(after.x0, zoomed.x0);
    EXPECT_EQ(after.y1, zoomed.y1);
    EXPECT_TRUE(view.mapPanel()->getHasExtraLevel());
    const std::vector<float> ownLevels(view.mapPanel()->getLevels().begin(),
                                       view.mapPanel()->getLevels().end());
    // Step 1 spans 10 to 40.5 and step 2 spans 15.5 to 45.5, so levels made from each step's own
    // range cannot agree.
    EXPECT_NE(ownLevels, firstLevels) << "each step its own range";

    // The command itself reads just one step and leaves a scan running; the loop below carries it
    // on until scanningRange() turns false. The fixed levels may be read only after that.
    EXPECT_EQ(view.OnCommand(CommandFixedRange).status, "Range of all steps: 1 of 4 read");
    while (view.scanningRange()) view.advanceRangeScan();
    EXPECT_TRUE(view.commandState(CommandFixedRange).checked);
    const std::vector<float> fixed(view.mapPanel()->getLevels().begin(),
                                   view.mapPanel()->getLevels().end());
    view.OnCommand(CommandPreviousStep);
    EXPECT_EQ(document.source().band, 1);
    EXPECT_EQ(std::vector<float>(view.mapPanel()->getLevels().begin(),
                                 view.mapPanel()->getLevels().end()),
              fixed);
    // At the first step the command changes nothing and asks for no repaint; the zoom must survive
    // this as well.
    EXPECT_FALSE(view.OnCommand(CommandPreviousStep).repaint) << "no step before the first";
    EXPECT_EQ(document.GetMesh()->getBounds().x0, zoomed.x0);
}

}  // namespace
}  // namespace isoline
