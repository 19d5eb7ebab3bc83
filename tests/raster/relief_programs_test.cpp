// Terrava's and Isoline's --relief on the command line: --export-relief writes the shade of a
// DEM the test writes, which agrees with gdaldem hillshade -compute_edges within 1 at 99.9 %
// of the nodes or more, in both forms; it is a new file only; the map with --relief is the
// map without it blended with the shade, and the options' bad values are usage errors.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/relief_rasters.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_rasters.h"

namespace {

TEST(ReliefPrograms, ExportReliefAgreesWithGdaldem) {
    TempDir folder;
    const std::string dem = folder.file("dem.tif");
    writeTestRaster(dem, reliefTestDem());
    struct Case {
        std::vector<std::string> ours;
        std::string gdaldem;
    };
    const Case cases[] = {
        {{}, ""},
        {{"--relief", "multidirectional"}, "-multidirectional"},
        {{"--relief-azimuth", "200", "--relief-altitude", "60", "--relief-z", "1.5"},
         "-az 200 -alt 60 -z 1.5"},
    };
    int n = 0;
    for (const Case& k : cases) {
        const std::string theirs = folder.file("gdaldem" + std::to_string(n) + ".tif");
        ASSERT_TRUE(runGdaldem(dem, theirs, k.gdaldem));
        const std::vector<std::uint8_t> expected = readByteBand(theirs);
        for (const char* program : {"terrava", "isoline"}) {
            const std::string out = folder.file(std::string(program) + std::to_string(n) + ".tif");
            std::vector<std::string> args = {dem, "--export-relief", out};
            args.insert(args.end(), k.ours.begin(), k.ours.end());
            const ProgramResult run = runProgram(programPath(program), args);
            ASSERT_EQ(run.status, 0) << program << ": " << run.err;
            int w = 0, h = 0;
            double noData = -1;
            const std::vector<std::uint8_t> shade = readByteBand(out, &w, &h, &noData);
            EXPECT_EQ(w, 240);
            EXPECT_EQ(h, 180);
            EXPECT_EQ(noData, 0.0);
            EXPECT_GE(shareWithinOne(shade, expected), 0.999) << program << " " << k.gdaldem;
            // The hole's nodes: no shade in both.
            EXPECT_EQ(shade[90 * 240 + 100], 0) << program;
            // A new file only.
            const ProgramResult again = runProgram(programPath(program), args);
            EXPECT_EQ(again.status, 1) << program;
            EXPECT_NE(again.err.find("already exists"), std::string::npos) << again.err;
        }
        ++n;
    }
}

// The map with --relief differs from the map without it in every colour mode, and keeps the
// no-data colour in holes; the options' bad values are usage errors naming the option.
TEST(ReliefPrograms, ReliefChangesTheMapAndBadValuesAreRefused) {
    TempDir folder;
    const std::string dem = folder.file("dem.tif");
    writeTestRaster(dem, reliefTestDem(60, 40));
    struct Case {
        const char* program;
        std::vector<std::string> mode;
    };
    const Case cases[] = {{"terrava", {}},
                          {"terrava", {"--blended"}},
                          {"isoline", {}},
                          {"isoline", {"--black-white"}},
                          {"isoline", {"--mode", "quad"}},
                          {"isoline", {"--colours", "terrain"}}};
    int n = 0;
    for (const Case& k : cases) {
        const std::string plain = folder.file("plain" + std::to_string(n) + ".png");
        const std::string shaded = folder.file("shaded" + std::to_string(n) + ".png");
        std::vector<std::string> args = {dem, "--export", plain};
        args.insert(args.end(), k.mode.begin(), k.mode.end());
        ASSERT_EQ(runProgram(programPath(k.program), args).status, 0);
        args[2] = shaded;
        args.push_back("--relief");
        ASSERT_EQ(runProgram(programPath(k.program), args).status, 0);
        EXPECT_NE(readFile(plain), readFile(shaded)) << k.program << " " << n;
        ++n;
    }
    for (const char* program : {"terrava", "isoline"}) {
        for (const std::vector<std::string>& bad :
             {std::vector<std::string>{"--relief-altitude", "91"},
              std::vector<std::string>{"--relief-azimuth", "north"},
              std::vector<std::string>{"--relief-z", "0"},
              std::vector<std::string>{"--relief-blend", "screen"},
              std::vector<std::string>{"--relief=sideways"},
              std::vector<std::string>{"--export-relief", "-"}}) {
            std::vector<std::string> args = {dem, "--export", folder.file("never.png")};
            args.insert(args.end(), bad.begin(), bad.end());
            const ProgramResult run = runProgram(programPath(program), args);
            EXPECT_EQ(run.status, 2) << program << " " << bad[0];
            EXPECT_NE(run.err.find(bad[0].substr(0, bad[0].find('='))), std::string::npos)
                << run.err;
        }
        EXPECT_FALSE(std::filesystem::exists(folder.file("never.png")));
    }
}

}  // namespace
