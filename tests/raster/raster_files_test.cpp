#include "platform/raster/raster_files.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(RasterFiles, TheOpenDialogListsEverySupportedFileThenEachKindThenEveryFile) {
    const std::string filters = raster::openDialogFilters("Terrava data files", "*.dat");
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(filters.rfind("All supported files|*.dat;*.tif;", 0), 0u) << filters;
    EXPECT_NE(filters.find("|Terrava data files (*.dat)|*.dat|Rasters (*.tif *.tiff *.asc *.nc "
                           "*.img *.vrt *.xyz ...)|*.tif;"),
              std::string::npos)
        << filters;
    // The expected ending is 16 characters long, so this filter must come last.
    EXPECT_EQ(filters.substr(filters.size() - 16), "|All Files (*)|*");
    // Name and pattern alternate: four filters, eight fields.
    EXPECT_EQ(std::count(filters.begin(), filters.end(), '|'), 7);
}

TEST(RasterFiles, AFileThatIsNeitherNamesItselfOnceWithBothReasons) {
    // The file name leading GDAL's reason is cut, so it appears once in the result; a reason
    // without that prefix, like "d" below, stays whole.
    EXPECT_EQ(
        raster::neitherReadableText("dem.bin", "Terrava data file", "line 1: a number expected",
                                    "dem.bin: not recognised as a supported file format."),
        "dem.bin: not a Terrava data file (line 1: a number expected) and not a raster GDAL "
        "can read (not recognised as a supported file format.)");
    EXPECT_EQ(raster::neitherReadableText("a", "B", "c", "d"),
              "a: not a B (c) and not a raster GDAL can read (d)");
    // A kind starting with a vowel takes "an".
    EXPECT_EQ(raster::neitherReadableText("a", "Isoline mesh file", "c", "d"),
              "a: not an Isoline mesh file (c) and not a raster GDAL can read (d)");
}

TEST(RasterFiles, UnitsAndTheReductionAreSaidAlikeInBothPrograms) {
    EXPECT_EQ(raster::unitSymbol("metre"), "m");
    EXPECT_EQ(raster::unitSymbol("degree"), "\u00b0");
    EXPECT_EQ(raster::unitSymbol("US survey foot"), "US survey foot");
    EXPECT_EQ(raster::unitSymbol(""), "");
    // 19999 / 5 leaves 4 rows over, so the node count is 3999, not 4000.
    EXPECT_EQ(raster::reductionText(5, 20000, 19999, 4000, 3999),
              "read at 1:5: 20000 x 19999 pixels shown as 4000 x 3999 nodes, each the mean of the "
              "valid values of 5 x 5 pixels");
    EXPECT_EQ(raster::reductionText(1, 300, 200, 300, 200), "");
}

TEST(RasterFiles, NamesOnlyGdalOpensAreKnownByTheirForm) {
    const struct {
        const char* name;
        bool gdal;
    } cases[] = {
        {"/vsizip/a.zip/dem.tif", true},
        {"/vsigzip/dem.asc.gz", true},
        {"NETCDF:\"f.nc\":sst", true},
        {"HDF5:\"f.h5\"://sst", true},
        {"GTIFF_DIR:2:dem.tif", true},
        {"dem.tif", false},
        {"examples/dem.asc", false},
        {"C:dem.tif", false},
        {"/tmp/dem.tif", false},
        {"2:dem", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(raster::isGdalName(c.name), c.gdal) << c.name;
}
