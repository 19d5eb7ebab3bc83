// The quivera executable on fields of data: --u and --v, a file holding both, the rows
// of --export-data at the nodes (holes as nan, visible 0), the spacing, and the usage
// errors and refusals of the new options.

#include <gdal.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/quivera/field_test_support.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace quivera::test {
namespace {

// A GeoTIFF of one band, 3 x 2 pixels of 1 x 1 from (10, 2) down, values in file order.
std::string writeBand(const TempDir& dir, const std::string& name, std::vector<float> values,
                      int columns = 3) {
    // The drivers must be registered before GDALGetDriverByName can find MEM or GTiff; registering
    // them again on a later call does no harm.
    GDALAllRegister();
    const std::string path = dir.file(name);
    // The row count follows from the values: 6 values in 3 columns give 2 rows. The length has to
    // be a multiple of columns, since the division drops a remainder.
    const int rows = static_cast<int>(values.size()) / columns;
    GDALDatasetH memory =
        GDALCreate(GDALGetDriverByName("MEM"), "", columns, rows, 1, GDT_Float32, nullptr);
    // The left edge is 10 and the top edge 2, and the negative pixel height makes the first row in
    // the file the northern one. Its pixel centres lie at y 1.5 and x 10.5, 11.5 and 12.5.
    double transform[6] = {10.0, 1.0, 0.0, 2.0, 0.0, -1.0};
    GDALSetGeoTransform(memory, transform);
    GDALRasterBandH band = GDALGetRasterBand(memory, 1);
    // Marks -9999 as a hole; the copy to GeoTIFF takes the mark along with the values.
    GDALSetRasterNoDataValue(band, -9999);
    EXPECT_EQ(GDALRasterIO(band, GF_Write, 0, 0, columns, rows, values.data(), columns, rows,
                           GDT_Float32, 0, 0),
              CE_None);
    // Closing the copy flushes it to disk, which must happen before another process opens the
    // path.
    GDALClose(GDALCreateCopy(GDALGetDriverByName("GTiff"), path.c_str(), memory, FALSE, nullptr,
                             nullptr, nullptr));
    GDALClose(memory);
    return path;
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ProgramResult run(std::vector<std::string> args) {
    return runProgram(programPath("quivera"), args);
}

// The hole comes from u alone: v is 1 at that node, yet both components, the magnitude and the
// angle are written as nan. The node with (3, 4) gives magnitude 5 and the angle atan2(4, 3) =
// 0.927 in radians. The input lists the northern row first, so 1, 2, 0 from the second row of u
// come out in the first lines.
TEST(DataCommandLine, ExportDataListsEveryNode) {
    ScratchFolder folder;
    const std::string u = writeBand(folder, "u.tif", {3, -9999, 0, 1, 2, 0});
    const std::string v = writeBand(folder, "v.tif", {4, 1, 0, 0, 0, 0});
    const std::string csv = folder.file("nodes.csv");
    const ProgramResult r = run({"--u", u, "--v", v, "--export-data", csv});
    ASSERT_EQ(r.status, 0) << r.err;
    // Row 0 is the southern row (y 0.5); the north-west node is (3, 4); the hole is nan with
    // visible 0; the zero vectors are visible.
    EXPECT_EQ(readText(csv),
              "row,column,x,y,vx,vy,magnitude,angle,visible,band\n"
              "0,0,10.5,0.5,1,0,1,0,1,2\n"
              "0,1,11.5,0.5,2,0,2,0,1,4\n"
              "0,2,12.5,0.5,0,0,0,0,1,0\n"
              "1,0,10.5,1.5,3,4,5,0.927295208,1,9\n"
              "1,1,11.5,1.5,nan,nan,nan,nan,0,0\n"
              "1,2,12.5,1.5,0,0,0,0,1,0\n");
}

// Every node holds (1, 0), so the watched point must read magnitude 1 and direction 0 wherever it
// falls between the nodes; 150,100 is the middle of the 300 x 200 picture.
TEST(DataCommandLine, PictureOfAFileHoldingBothAndTheWatch) {
    ScratchFolder folder;
    // A two-band raster written through the two single bands' values.
    GDALAllRegister();
    const std::string path = folder.file("pair.tif");
    GDALDatasetH memory = GDALCreate(GDALGetDriverByName("MEM"), "", 3, 2, 2, GDT_Float32, nullptr);
    double transform[6] = {0.0, 1.0, 0.0, 2.0, 0.0, -1.0};
    GDALSetGeoTransform(memory, transform);
    std::vector<float> u = {1, 1, 1, 1, 1, 1};
    std::vector<float> v = {0, 0, 0, 0, 0, 0};
    ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(memory, 1), GF_Write, 0, 0, 3, 2, u.data(), 3, 2,
                           GDT_Float32, 0, 0),
              CE_None);
    ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(memory, 2), GF_Write, 0, 0, 3, 2, v.data(), 3, 2,
                           GDT_Float32, 0, 0),
              CE_None);
    GDALClose(GDALCreateCopy(GDALGetDriverByName("GTiff"), path.c_str(), memory, FALSE, nullptr,
                             nullptr, nullptr));
    GDALClose(memory);
    const ProgramResult r = run({path, "--size", "300,200", "--watch", "150,100", "--spacing", "0",
                                 "--export", folder.file("pair.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("vx, vy = 1, 0   |v| = 1   direction 0\u00b0"), std::string::npos)
        << r.out;
}

TEST(DataCommandLine, UsageErrorsAndRefusals) {
    ScratchFolder folder;
    const std::string u = writeBand(folder, "u.tif", {1, 2, 3, 4, 5, 6});
    // Four values in two columns give as many rows as u.tif but one column fewer, so the two grids
    // cannot match.
    const std::string narrow = writeBand(folder, "n.tif", {1, 2, 3, 4}, 2);
    const std::string png = folder.file("out.png");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // Status 2 is for options that are wrong in themselves, whatever the files hold; status 1 is
    // for a well-formed request that the data cannot satisfy, such as grids that differ or a
    // single band.
    const Case cases[] = {
        {{"--u", u, "--export", png}, 2, "--u and --v go together"},
        {{u, "--u", u, "--v", u, "--export", png}, 2, "FILE and --u/--v both name the field"},
        {{"--u", u, "--v", u, "--spacing", "-1", "--export", png}, 2, "--spacing"},
        {{"--u", u, "--v", u, "--band", "0", "--export", png}, 2, "--band"},
        {{"--u", u, "--v", narrow, "--export", png}, 1, "do not share one grid"},
        {{"--u", u, "--v", u, "--steps", "4,4", "--export", png}, 1, "a field of data has its own"},
        {{u, "--export", png}, 1, "this raster has 1 band"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // A refused run must leave no picture behind. One path serves all the cases because none
        // of them may create it.
        EXPECT_FALSE(std::filesystem::exists(png)) << r.err;
    }
}

}  // namespace
}  // namespace quivera::test
