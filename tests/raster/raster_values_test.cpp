// A band's true values: packed integers unpacked with the band's scale and offset (the
// no-data test made on the packed value), the band's mask (per band, per dataset, an alpha
// band) as no data, the variables of a NetCDF file (one opens, several are listed, one is
// chosen), and the units and dates of a model run's steps. Each test writes its own files.

#include <cpl_conv.h>
#include <gdal.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/raster/raster_reader.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_netcdf.h"
#include "tests/support/test_rasters.h"

namespace raster {
namespace {

// values: file order; the raster lies over x 0..columns, y 0..rows.
struct MaskedTiff {
    // A fixture that changes columns or rows must resize values to match, and maskValues too when
    // a mask is set: writeTiff hands GDAL bare pointers and columns x rows as the count, so a
    // short vector would be read past its end.
    int columns = 3;
    int rows = 2;
    std::vector<double> values;
    enum class Mask { None, PerDataset, PerBand, Alpha } mask = Mask::None;
    std::vector<std::uint8_t> maskValues;  // 0: left out
    // Unset means the tag is not written at all, which differs from a scale of 1 or an offset of 0
    // written out. noData is in packed units, like values.
    std::optional<double> scale, offset, noData;
    // Ignored with Mask::Alpha, where writeTiff writes both bands as 16-bit unsigned; values must
    // then fit 0..65535.
    GDALDataType type = GDT_Int16;
};

// Builds the raster in memory, sets its tags and mask there, then copies the whole to a GeoTIFF.
// An ASSERT that fails here leaves only this function; the calling test goes on and meets the bad
// file in its own check of the read.
void writeTiff(const std::string& path, const MaskedTiff& fixture) {
    GDALAllRegister();
    const int bands = fixture.mask == MaskedTiff::Mask::Alpha ? 2 : 1;
    // GDAL takes a band of 8 or 16 bits for an alpha band.
    const GDALDataType type = fixture.mask == MaskedTiff::Mask::Alpha ? GDT_UInt16 : fixture.type;
    GDALDatasetH memory = GDALCreate(GDALGetDriverByName("MEM"), "", fixture.columns, fixture.rows,
                                     bands, type, nullptr);
    ASSERT_NE(memory, nullptr);
    // North up, with the origin at the top left corner (0, rows) and pixels of 1 x 1. The first
    // line of values is therefore the top row, which the grid counts as its last: with two rows,
    // values[0] is valueAt(0, 1).
    double transform[6] = {0.0, 1.0, 0.0, static_cast<double>(fixture.rows), 0.0, -1.0};
    GDALSetGeoTransform(memory, transform);
    GDALRasterBandH band = GDALGetRasterBand(memory, 1);
    // GDALRasterIO takes a pointer to non-const data even for a write, so the const fixture is
    // copied. GDAL converts the doubles to the band's type.
    std::vector<double> values = fixture.values;
    ASSERT_EQ(GDALRasterIO(band, GF_Write, 0, 0, fixture.columns, fixture.rows, values.data(),
                           fixture.columns, fixture.rows, GDT_Float64, 0, 0),
              CE_None);
    // Scale and offset are only metadata: the pixels written above stay packed, and it is left to
    // the reader to apply them.
    if (fixture.scale) GDALSetRasterScale(band, *fixture.scale);
    if (fixture.offset) GDALSetRasterOffset(band, *fixture.offset);
    if (fixture.noData) GDALSetRasterNoDataValue(band, *fixture.noData);
    std::vector<std::uint8_t> mask = fixture.maskValues;
    GDALRasterBandH maskBand = nullptr;
    if (fixture.mask == MaskedTiff::Mask::Alpha) {
        maskBand = GDALGetRasterBand(memory, 2);
        GDALSetRasterColorInterpretation(maskBand, GCI_AlphaBand);
    } else if (fixture.mask != MaskedTiff::Mask::None) {
        // The mask must be created before GDALGetMaskBand is asked for it, or that call returns
        // GDAL's implicit mask instead of one to write to. The flag makes one mask for the whole
        // dataset; 0 gives the band its own.
        ASSERT_EQ(GDALCreateMaskBand(
                      band, fixture.mask == MaskedTiff::Mask::PerDataset ? GMF_PER_DATASET : 0),
                  CE_None);
        maskBand = GDALGetMaskBand(band);
    }
    if (maskBand != nullptr) {
        // The bytes are converted, not stretched: 255 stays 255 in the 16-bit alpha band, far
        // below its full 65535. A kept pixel is thus nearly transparent there and must still count
        // as data.
        ASSERT_EQ(GDALRasterIO(maskBand, GF_Write, 0, 0, fixture.columns, fixture.rows, mask.data(),
                               fixture.columns, fixture.rows, GDT_Byte, 0, 0),
                  CE_None);
    }
    // The list ends at its first null, so without an alpha band it is empty. ALPHA=YES has the
    // GTiff driver mark the second band as alpha in the file.
    const char* options[] = {fixture.mask == MaskedTiff::Mask::Alpha ? "ALPHA=YES" : nullptr,
                             nullptr};
    GDALDatasetH file = GDALCreateCopy(GDALGetDriverByName("GTiff"), path.c_str(), memory, FALSE,
                                       const_cast<char**>(options), nullptr, nullptr);
    ASSERT_NE(file, nullptr) << CPLGetLastErrorMsg();
    // Closing flushes the file to disk, so it must come before the test reads the path.
    GDALClose(file);
    GDALClose(memory);
}

// A GeoTIFF of scale 0.1 and offset -100: 311 is -68.9. The no-data value is a packed
// one: packed 400 is a hole, while packed 5000, whose value is 400, is not.
TEST(RasterValues, ScaleAndOffsetUnpackEveryValueAfterTheNoDataTest) {
    TempDir folder;
    const std::string path = folder.file("packed.tif");
    MaskedTiff fixture;
    fixture.values = {311, 400,  5000,  //
                      0,   1000, 2000};
    fixture.scale = 0.1;
    fixture.offset = -100;
    fixture.noData = 400;
    writeTiff(path, fixture);
    const RasterResult read = readRaster(path);
    ASSERT_TRUE(read.ok) << read.reason;
    const RasterGrid& g = read.grid;
    EXPECT_DOUBLE_EQ(g.valueAt(0, 1), 311 * 0.1 - 100);
    EXPECT_TRUE(std::isnan(g.valueAt(1, 1)));
    EXPECT_DOUBLE_EQ(g.valueAt(2, 1), 400);
    EXPECT_DOUBLE_EQ(g.valueAt(0, 0), -100);
    // Only the packed 400 drops out. The range is in unpacked values: packed 0 gives the minimum,
    // -100, and packed 5000 the maximum, 5000 * 0.1 - 100 = 400.
    EXPECT_EQ(g.validCount, 5);
    EXPECT_DOUBLE_EQ(g.minValue, -100);
    EXPECT_DOUBLE_EQ(g.maxValue, 400);
}

// Masked pixels are no data, whatever the mask's kind; their zeros do not move the range.
TEST(RasterValues, TheMaskBandLeavesPixelsOut) {
    TempDir folder;
    for (const auto kind :
         {MaskedTiff::Mask::PerDataset, MaskedTiff::Mask::PerBand, MaskedTiff::Mask::Alpha}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Each kind gets its own file, masked1.tif to masked3.tif, so no pass can read the mask of
        // the one before.
        const std::string path =
            folder.file("masked" + std::to_string(static_cast<int>(kind)) + ".tif");
        MaskedTiff fixture;
        fixture.values = {312, 0,   999,  //
                          0,   500, 0};
        fixture.mask = kind;
        fixture.maskValues = {255, 0,   255,  //
                              0,   255, 0};
        writeTiff(path, fixture);
        const RasterResult read = readRaster(path);
        ASSERT_TRUE(read.ok) << read.reason;
        const RasterGrid& g = read.grid;
        // The flags run from the bottom row up, so the two lines of maskValues appear swapped: 0,
        // 255, 0 first, then 255, 0, 255.
        EXPECT_EQ(g.valid, (std::vector<std::uint8_t>{0, 1, 0, 1, 0, 1}));
        EXPECT_EQ(g.validCount, 3);
        // A masked zero that slipped into the statistics would make this 0.
        EXPECT_EQ(g.minValue, 312);
        EXPECT_EQ(g.maxValue, 999);
    }
}

// A reduced read keeps a block with any unmasked pixel, the mean of those pixels.
TEST(RasterValues, AReducedReadAveragesTheUnmaskedPixels) {
    TempDir folder;
    const std::string path = folder.file("masked-big.tif");
    MaskedTiff fixture;
    fixture.columns = 4;
    fixture.rows = 4;
    fixture.values = {10, 20, 0, 0,  //
                      30, 0,  0, 0,  //
                      1,  1,  7, 7,  //
                      1,  1,  7, 9};
    fixture.mask = MaskedTiff::Mask::PerDataset;
    fixture.type = GDT_Float32;
    fixture.maskValues = {255, 255, 0,   0,  //
                          255, 0,   0,   0,  //
                          255, 255, 255, 255, 255, 255, 255, 255};
    writeTiff(path, fixture);
    // The 16 pixels exceed the limit of 4, so the read is reduced by 2 each way, to 2 x 2 blocks.
    const RasterResult read = readRaster(path, 1, RasterLimits{4});
    ASSERT_TRUE(read.ok) << read.reason;
    const RasterGrid& g = read.grid;
    EXPECT_EQ(g.reduction, 2);
    // Bottom row first: the blocks of ones and of sevens, then the top left with three unmasked
    // pixels. The top right has none and stays no data.
    EXPECT_EQ(g.valid, (std::vector<std::uint8_t>{1, 1, 1, 0}));
    EXPECT_NEAR(g.valueAt(0, 1), 20, 1e-9) << "the mean of 10, 20 and 30";
    // The bottom right block: (7 + 7 + 7 + 9) / 4.
    EXPECT_NEAR(g.valueAt(1, 0), 7.5, 1e-9);
}

// One packed variable on a grid of 2 rows by 3 columns with three time steps, so 18 values, step
// after step. Other tests cut it down to one step.
TestNetcdf seaSurface() {
    TestNetcdf fixture;
    fixture.times = {0, 6, 12};
    fixture.timeUnits = "hours since 2024-09-12 00:00:00";
    TestVariable sst;
    sst.name = "sst";
    sst.type = GDT_Int16;
    sst.scale = 0.01;
    sst.offset = 0.0;
    sst.fill = -32767;
    sst.units = "degC";
    sst.longName = "sea surface temperature";
    // Each step adds 10 packed units, 0.1 degC: the first node goes 26.1, 26.2, 26.3. The fill
    // value is left as it is, since -32767 + 10 would no longer match sst.fill and would read as a
    // temperature.
    for (int step = 0; step < 3; ++step)
        for (double v : {2610.0, 2620.0, -32767.0, 2500.0, 2400.0, 2300.0})
            sst.values.push_back(v == -32767.0 ? v : v + step * 10);
    fixture.variables.push_back(sst);
    return fixture;
}

// Packed sea-surface temperatures read as degrees, each step with its unit and date.
TEST(RasterValues, ANetcdfSeriesGivesValuesUnitsAndDates) {
    TempDir folder;
    const std::string path = folder.file("sst.nc");
    writeTestNetcdf(path, seaSurface());
    RasterSource source;
    // The empty request is enough because the file has a single variable. Opening comes first; the
    // steps are then read one by one from the same source.
    const RasterResult opened = source.open(path, {});
    ASSERT_TRUE(opened.ok) << opened.reason;
    EXPECT_EQ(source.bandCount(), 3);
    EXPECT_EQ(source.valueUnits(), "degC");
    EXPECT_EQ(source.variable(), "sst");
    const RasterResult read = source.read(2);
    ASSERT_TRUE(read.ok) << read.reason;
    const RasterGrid& g = read.grid;
    // Steps count from 1, so this is the second: 2620 * 0.01.
    EXPECT_NEAR(g.valueAt(0, 1), 26.2, 1e-9);
    EXPECT_TRUE(std::isnan(g.valueAt(2, 1))) << "the fill value is no data";
    EXPECT_EQ(g.valueUnits, "degC");
    EXPECT_EQ(g.band, 2);
    EXPECT_EQ(g.bandCount, 3);
    EXPECT_EQ(g.stepDate, "2024-09-12 06:00");
    // A step at midnight shows the date alone; step 2, six hours later, carries its time.
    EXPECT_EQ(source.stepDate(1), "2024-09-12");
    EXPECT_EQ(source.stepDate(3), "2024-09-12 12:00");
    // A step past the last gives an empty string, not an error.
    EXPECT_EQ(source.stepDate(4), "");
}

// The same offset of 59 days lands on different dates. Without leap years January and February
// take 31 + 28 = 59 days, so it is March 1; with months of 30 days it is one month and 29 days,
// February 30.
TEST(RasterValues, TheCalendarOfTheTimeAxisGivesTheDates) {
    TempDir folder;
    const struct {
        const char* calendar;
        const char* date;
    } cases[] = {{"noleap", "2001-03-01"}, {"360_day", "2001-02-30"}, {"standard", "2001-02-29"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calendar);
        TestNetcdf fixture = seaSurface();
        // One time needs one step of values, the first 2 x 3 = 6; the values and times must be cut
        // together.
        fixture.variables[0].values.resize(6);
        fixture.times = {59};
        fixture.timeUnits = "days since 2001-01-01";
        fixture.calendar = c.calendar;
        const std::string path = folder.file(std::string(c.calendar) + ".nc");
        writeTestNetcdf(path, fixture);
        const RasterResult read = readRaster(path);
        ASSERT_TRUE(read.ok) << read.reason;
        // 2001 is no leap year: day 59 of the Gregorian calendar is March 1 too.
        if (std::string(c.calendar) == "standard") {
            EXPECT_EQ(read.grid.stepDate, "2001-03-01");
        } else {
            EXPECT_EQ(read.grid.stepDate, c.date);
        }
    }
}

// Two variables with a time axis and one without, so that the list shows both shapes: 1 x 2 x 3
// and 2 x 3.
TestNetcdf threeVariables() {
    TestNetcdf fixture = seaSurface();
    fixture.times = {0};
    fixture.variables[0].values.resize(6);
    TestVariable ice;
    ice.name = "ice";
    ice.values = {0, 0.5, 1, 0, 0.25, 0.75};
    ice.units = "1";
    TestVariable mask;
    mask.name = "mask";
    mask.timed = false;
    mask.type = GDT_Byte;
    mask.values = {1, 1, 0, 1, 1, 1};
    fixture.variables.push_back(ice);
    fixture.variables.push_back(mask);
    return fixture;
}

// A file of several variables is refused with their list; a named one opens, by the
// request or by GDAL's own name for it.
TEST(RasterValues, AFileOfSeveralVariablesAsksForOne) {
    TempDir folder;
    const std::string path = folder.file("dem.nc");
    writeTestNetcdf(path, threeVariables());
    const RasterResult refused = readRaster(path);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reason,
              path + " has 3 variables: sst, ice, mask; choose one with --variable");
    ASSERT_EQ(refused.variables.size(), 3u);
    EXPECT_EQ(refused.variables[0].name, "sst");
    EXPECT_EQ(refused.variables[0].size, "1 x 2 x 3");
    EXPECT_EQ(refused.variables[2].size, "2 x 3");
    EXPECT_NE(refused.variables[1].description.find("ice"), std::string::npos)
        << refused.variables[1].description;
    // The file counts as a raster even though reading it without a choice is refused.
    EXPECT_EQ(isRaster(path), true);

    RasterRequest request;
    request.variable = "ice";
    const RasterResult ice = readRaster(path, request);
    ASSERT_TRUE(ice.ok) << ice.reason;
    EXPECT_EQ(ice.grid.variable, "ice");
    EXPECT_EQ(ice.grid.valueAt(1, 1), 0.5);
    EXPECT_EQ(ice.grid.valueUnits, "1");

    // GDAL's subdataset name carries the variable itself, so no request is needed; the quotes keep
    // the path apart from the colons.
    const RasterResult byName = readRaster("NETCDF:\"" + path + "\":mask");
    ASSERT_TRUE(byName.ok) << byName.reason;
    // The stored 0 is an ordinary value here, not a hole: NaN would fail this comparison.
    EXPECT_EQ(byName.grid.valueAt(2, 1), 0);
    EXPECT_EQ(byName.grid.variable, "mask");

    request.variable = "salt";
    const RasterResult missing = readRaster(path, request);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.reason, path + ": there is no variable 'salt' (the file has sst, ice, mask)");
    // The refusal still carries the list, so a caller can offer the choice again.
    EXPECT_EQ(missing.variables.size(), 3u);
}

// A file of one variable opens it, with or without its name.
TEST(RasterValues, AFileOfOneVariableOpensIt) {
    TempDir folder;
    const std::string path = folder.file("one.nc");
    writeTestNetcdf(path, seaSurface());
    RasterRequest request;
    request.variable = "sst";
    const RasterResult named = readRaster(path, request);
    ASSERT_TRUE(named.ok) << named.reason;
    EXPECT_NEAR(named.grid.valueAt(0, 1), 26.1, 1e-9);
    // A wrong name is refused even when there is only one variable to fall back on, and the
    // message then names that one.
    request.variable = "ice";
    const RasterResult other = readRaster(path, request);
    EXPECT_FALSE(other.ok);
    EXPECT_EQ(other.reason, path + ": there is no variable 'ice' (the file has one: sst)");

    const std::string tif = folder.file("plain.tif");
    TestRaster plain;
    plain.values = {1, 2, 3, 4, 5, 6};
    writeTestRaster(tif, plain);
    // The request still asks for 'ice'. A GeoTIFF has no variables, and the name is refused rather
    // than ignored.
    const RasterResult none = readRaster(tif, request);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.reason,
              tif + ": there is no variable 'ice' (the file has no variables to choose from)");
}

}  // namespace
}  // namespace raster
