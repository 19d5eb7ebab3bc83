// Both scalar programs' --frames against the same frames made by GNU parallel, one process
// a step, as docs/frames.md shows it: byte for byte alike, given the one range. And a file
// of several variables refused on the command line with their list.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_netcdf.h"

namespace {

// Builds small NetCDF files in temporary folders, runs the terrava and isoline programs on them as
// separate processes, and judges them by exit status, error text and the files they leave. One
// test compares the bytes of frames from a single run with those from one process per step; the
// other checks that an ambiguous file yields an error and no image until a variable is named.
std::string writeSeries(const TempDir& folder, int steps) {
    TestNetcdf fixture;
    fixture.columns = 6;
    fixture.rows = 5;
    fixture.times.clear();
    for (int t = 0; t < steps; ++t) fixture.times.push_back(t * 3);
    fixture.timeUnits = "hours since 2024-09-12";
    TestVariable wind;
    wind.name = "wind";
    wind.type = GDT_Int16;
    wind.scale = 0.1;
    wind.units = "m s-1";
    // Values go in step by step, 30 to a step, which must stay equal to columns times rows. The
    // first cell runs 0, 14, 28, 42, 6, 20 over six steps, so no two steps hold the same data and
    // a frame drawn from the wrong step can show up in the comparison.
    for (int t = 0; t < steps; ++t)
        for (int n = 0; n < 30; ++n) wind.values.push_back((n * 7 + t * 13) % 50 + t);
    fixture.variables = {wind};
    const std::string path = folder.file("storm.nc");
    writeTestNetcdf(path, fixture);
    return path;
}

bool haveGnuParallel() {
    return std::filesystem::exists("/usr/bin/parallel") ||
           std::system("command -v parallel >/dev/null 2>&1") == 0;
}

TEST(FramesPrograms, GnuParallelMakesTheSameFramesAsFrames) {
    if (!haveGnuParallel())
        GTEST_SKIP() << "GNU parallel is not installed (scripts/test installs it)";
    TempDir folder;
    const std::string series = writeSeries(folder, 6);
    for (const char* program : {"terrava", "isoline"}) {
        SCOPED_TRACE(program);
        const std::string path = programPath(program);
        const std::filesystem::path one = folder.path() / (std::string(program) + "-one");
        const std::filesystem::path many = folder.path() / (std::string(program) + "-many");
        std::filesystem::create_directories(one);
        std::filesystem::create_directories(many);
        const ProgramResult frames = runProgramWithShellArgs(
            path, "'" + series + "' --range 0,60 --frames '" + (one / "%04d.png").string() + "'");
        ASSERT_EQ(frames.status, 0) << frames.err;
        // The form of docs/frames.md: one task a step, each with the run's one range.
        const std::string command = "parallel --will-cite --halt now,fail=1 -j 3 '" + path + "' '" +
                                    series + "' --range 0,60 --frames '" +
                                    (many / "%04d.png").string() +
                                    "' --frame-range {}:{} ::: 1 2 3 4 5 6";
        const ProgramResult parallel = runProgram("/bin/sh", {"-c", command});
        ASSERT_EQ(parallel.status, 0) << parallel.err;
        for (int k = 1; k <= 6; ++k) {
            char name[16];
            std::snprintf(name, sizeof name, "%04d.png", k);
            const std::string a = readFile((one / name).string());
            // Two empty reads would compare equal, so this check keeps the next one from passing
            // on nothing.
            EXPECT_FALSE(a.empty()) << name;
            EXPECT_EQ(a, readFile((many / name).string())) << name;
        }
    }
}

TEST(FramesPrograms, AFileOfSeveralVariablesIsRefusedWithTheirList) {
    TempDir folder;
    TestNetcdf fixture;
    TestVariable sst;
    sst.values = {1, 2, 3, 4, 5, 6};
    // The copies share the six values and differ only in name. The first variable keeps its
    // default name, which the expected message relies on being sst.
    TestVariable ice = sst;
    ice.name = "ice";
    TestVariable mask = sst;
    mask.name = "mask";
    fixture.variables = {sst, ice, mask};
    const std::string nc = folder.file("dem.nc");
    writeTestNetcdf(nc, fixture);
    for (const char* program : {"terrava", "isoline"}) {
        const std::string out = folder.file(std::string(program) + ".png");
        const ProgramResult refused = runProgram(programPath(program), {nc, "--export", out});
        EXPECT_EQ(refused.status, 1) << program;
        EXPECT_EQ(refused.err,
                  std::string(program) + ": " + nc +
                      " has 3 variables: sst, ice, mask; choose one with --variable\n");
        // This must come before the second run, which writes to the same path.
        EXPECT_FALSE(std::filesystem::exists(out));
        const ProgramResult chosen =
            runProgram(programPath(program), {nc, "--variable", "ice", "--export", out});
        EXPECT_EQ(chosen.status, 0) << chosen.err;
        EXPECT_TRUE(std::filesystem::exists(out));
    }
}

}  // namespace
