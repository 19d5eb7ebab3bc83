// Terrava and Isoline on the command line with a raster that refers to a file outside
// its folder: refused with status 1 and a message naming that file, nothing written;
// opened with --allow-sources.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_rasters.h"

namespace {

TEST(RasterPrograms, ARasterReachingOutsideItsFolderIsRefusedUnlessSourcesAreAllowed) {
    TempDir folder;
    TempDir elsewhere;
    TestRaster fixture;
    fixture.columns = fixture.rows = 4;
    fixture.values.assign(16, 1.0f);
    fixture.values[5] = 9.0f;
    const std::string far = elsewhere.file("far.tif");
    writeTestRaster(far, fixture);
    const std::string vrt =
        folder.write("dem.vrt",
                     "<VRTDataset rasterXSize=\"4\" rasterYSize=\"4\">\n"
                     "  <VRTRasterBand dataType=\"Float32\" band=\"1\"><SimpleSource>\n"
                     "    <SourceFilename relativeToVRT=\"0\">" +
                         far +
                         "</SourceFilename><SourceBand>1</SourceBand>\n"
                         "  </SimpleSource></VRTRasterBand>\n</VRTDataset>\n");
    for (const char* program : {"terrava", "isoline"}) {
        const std::string out = folder.file(std::string(program) + ".png");
        const ProgramResult refused = runProgram(programPath(program), {vrt, "--export", out});
        EXPECT_EQ(refused.status, 1) << program << ": " << refused.err;
        EXPECT_NE(refused.err.find(vrt + ": it refers to " + far +
                                   ", which is not beside it or below its folder; pass "
                                   "--allow-sources to open it all the same"),
                  std::string::npos)
            << refused.err;
        EXPECT_FALSE(std::filesystem::exists(out));

        const ProgramResult allowed =
            runProgram(programPath(program), {vrt, "--allow-sources", "--export", out});
        EXPECT_EQ(allowed.status, 0) << program << ": " << allowed.err;
        EXPECT_TRUE(std::filesystem::exists(out));
    }
}

}  // namespace
