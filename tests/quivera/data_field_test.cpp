// Fields of measured data: the pair read from NetCDF, GRIB-like and two-band rasters the
// tests write with GDAL, the components at the nodes, holes, scale and offset, grids that
// differ, the recognition of pairs with its messages, and the zoom into the nodes.

#include "quivera/field/data_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "quivera/field/field_file_writer.h"
#include "quivera/field/quivera_document.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_netcdf.h"
#include "tests/support/test_rasters.h"

namespace quivera {
namespace {

// A 3 x 2 NetCDF whose variables hold values, each step's northern row first.
TestNetcdf netcdfOf(std::vector<TestVariable> variables) {
    TestNetcdf fixture;
    fixture.variables = std::move(variables);
    // Applied to every variable of the fixture, so one that was not built by variable() ends up
    // untimed as well.
    for (TestVariable& v : fixture.variables) v.timed = false;
    return fixture;
}

// Values run in file order, so the fourth of six is the western node of the southern row. Tests
// that want a pair found by its variable names leave the standard name empty.
TestVariable variable(std::string name, std::vector<double> values, std::string standard = {}) {
    TestVariable v;
    v.name = std::move(name);
    v.values = std::move(values);
    v.standardName = std::move(standard);
    v.timed = false;
    return v;
}

// A two-band GeoTIFF: band 1 the x component, band 2 the y component.
void writeTwoBands(const std::string& path, const std::vector<float>& u,
                   const std::vector<float>& v, std::optional<double> noData = {}) {
    // ASSERT macros need a function that returns void, and a failure here ends this helper alone:
    // the calling test carries on to its own load of the path.
    GDALAllRegister();
    GDALDatasetH memory = GDALCreate(GDALGetDriverByName("MEM"), "", 3, 2, 2, GDT_Float32, nullptr);
    ASSERT_NE(memory, nullptr);
    // Pixels are 10 wide and 20 high, counted from the corner (100, 500). The nodes at their
    // centres lie at x 105, 115 and 125, and at y 490 for the first row in the file and 470 for
    // the second.
    double transform[6] = {100.0, 10.0, 0.0, 500.0, 0.0, -20.0};
    GDALSetGeoTransform(memory, transform);
    const std::vector<float>* parts[] = {&u, &v};
    for (int b = 1; b <= 2; ++b) {
        GDALRasterBandH band = GDALGetRasterBand(memory, b);
        // Both bands get the same mark; without it, -9999 is an ordinary component value.
        if (noData) GDALSetRasterNoDataValue(band, *noData);
        // GDALRasterIO takes a buffer that is not const even when it writes from it, so the values
        // go through a copy.
        std::vector<float> values = *parts[b - 1];
        ASSERT_EQ(GDALRasterIO(band, GF_Write, 0, 0, 3, 2, values.data(), 3, 2, GDT_Float32, 0, 0),
                  CE_None);
    }
    GDALDatasetH file = GDALCreateCopy(GDALGetDriverByName("GTiff"), path.c_str(), memory, FALSE,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(file, nullptr) << CPLGetLastErrorMsg();
    // Closing flushes the GeoTIFF to disk, so the file is complete by the time the caller loads
    // it.
    GDALClose(file);
    GDALClose(memory);
}

// The upper-case names are recognised as a pair and temp is passed over. Steps count the intervals
// between nodes, so 3 x 2 nodes give xSteps 2 and ySteps 1.
TEST(DataField, NetcdfPairByUsualNamesAtTheNodes) {
    TempDir dir;
    const std::string file = dir.file("winds.nc");
    writeTestNetcdf(file, netcdfOf({variable("UWND", {1, 2, 3, 4, 5, 6}),
                                    variable("VWND", {-1, -2, -3, -4, -5, -6}),
                                    variable("temp", {0, 0, 0, 0, 0, 0})}));
    QuiveraDocument document;
    const LoadResult loaded = document.load(file);
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    const VectorField& f = document.field();
    ASSERT_TRUE(f.isData());
    EXPECT_EQ(f.xSteps, 2);
    EXPECT_EQ(f.ySteps, 1);
    // Pixel centres: x 100, 110, 120; y 470 (south) and 490 (north), row 0 the southern.
    EXPECT_EQ(f.data.xs, (std::vector<double>{100, 110, 120}));
    EXPECT_EQ(f.data.ys, (std::vector<double>{470, 490}));
    // The bounds are those of the outermost nodes, not the outer edges of the pixels.
    EXPECT_FLOAT_EQ(f.xMin, 100.0f);
    EXPECT_FLOAT_EQ(f.yMax, 490.0f);
    // Row 0 is the file's second (southern) row: 4, 5, 6.
    EXPECT_FLOAT_EQ(f.vectors[0][0].vx, 4.0f);
    // Indices are row, then column, counted from the south-west. In the northern row, column 2
    // holds the third value of the file, 3, and column 0 holds (1, -1), whose length sqrt(2) is
    // also the smallest of the field.
    EXPECT_FLOAT_EQ(f.vectors[0][0].vy, -4.0f);
    EXPECT_FLOAT_EQ(f.vectors[1][2].vx, 3.0f);
    EXPECT_FLOAT_EQ(f.magnitudes[1][0], std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(f.minMagnitude, std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(f.maxMagnitude, std::hypot(6.0f, 6.0f));
    // A note is expected when there are several pairs to choose from; here a single pair leaves it
    // empty.
    EXPECT_EQ(f.data.note, "");
}

// The pair with standard names is listed last in the file, and its own names cur_e and cur_n
// differ from the usual ones, so neither file order nor the variable names can put it first. The
// values 3 and 4 tell it apart from u10/v10, which holds 1 and 2.
TEST(DataField, StandardNamesComeFirstAndSeveralPairsAreNamed) {
    TempDir dir;
    const std::string file = dir.file("ocean.nc");
    writeTestNetcdf(
        file, netcdfOf({variable("u10", {1, 1, 1, 1, 1, 1}), variable("v10", {2, 2, 2, 2, 2, 2}),
                        variable("cur_e", {3, 3, 3, 3, 3, 3}, "eastward_sea_water_velocity"),
                        variable("cur_n", {4, 4, 4, 4, 4, 4}, "northward_sea_water_velocity")}));
    QuiveraDocument document;
    const LoadResult loaded = document.load(file);
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    const VectorField& f = document.field();
    EXPECT_FLOAT_EQ(f.vectors[0][0].vx, 3.0f);
    EXPECT_FLOAT_EQ(f.vectors[0][0].vy, 4.0f);
    EXPECT_NE(f.data.note.find("holds 2 pairs of components (cur_e/cur_n, u10/v10): showing "
                               "cur_e/cur_n; choose another with --u"),
              std::string::npos)
        << f.data.note;
}

// Each request breaks one rule and is loaded into a fresh document, so the field that must survive
// is the initial one: not data, with 30 steps in x.
TEST(DataField, RefusalsNameTheFileAndLeaveTheFieldAsItWas) {
    TempDir dir;
    const std::string noPair = dir.file("temps.nc");
    writeTestNetcdf(noPair, netcdfOf({variable("sst", {1, 2, 3, 4, 5, 6}),
                                      variable("ice", {0, 0, 0, 0, 0, 0})}));
    const std::string oneBand = dir.file("dem.tif");
    TestRaster dem;
    dem.values = {1, 2, 3, 4, 5, 6};
    writeTestRaster(oneBand, dem);
    const std::string wide = dir.file("wide.tif");
    TestRaster other;
    other.columns = 2;
    other.values = {1, 2, 3, 4};
    writeTestRaster(wide, other);

    struct Case {
        const char* name;
        DataRequest request;
        const char* says;
    };
    DataRequest noPairFile;
    noPairFile.file = noPair;
    DataRequest oneBandFile;
    oneBandFile.file = oneBand;
    DataRequest differ;
    // dem.tif keeps the fixture's 3 columns while wide.tif has 2, so the components cannot be laid
    // node on node.
    differ.u = oneBand;
    differ.v = wide;
    DataRequest half;
    half.u = oneBand;
    DataRequest missing;
    missing.u = oneBand;
    missing.v = dir.file("none.tif");
    DataRequest band;
    // Both sources open and share a grid, which leaves the missing second band as the reason for
    // the refusal.
    band.u = oneBand;
    band.v = oneBand;
    band.band = 2;
    const Case cases[] = {
        {"no pair", noPairFile, "no pair of vector components among its variables (sst, ice)"},
        {"one band", oneBandFile,
         "a vector field needs two components, and this raster has 1 band"},
        {"grids differ", differ, "the two components do not share one grid: "},
        {"one source", half, "--u and --v go together"},
        {"missing", missing, "none.tif"},
        {"no band", band, "there is no band 2"},
    };
    for (const Case& c : cases) {
        QuiveraDocument document;
        const LoadResult loaded = document.loadData(c.request);
        EXPECT_FALSE(loaded.ok) << c.name;
        EXPECT_NE(loaded.reason.find(c.says), std::string::npos) << c.name << ": " << loaded.reason;
        EXPECT_FALSE(document.field().isData()) << c.name;
        EXPECT_EQ(document.field().xSteps, 30) << c.name;
    }
    // Both grids are named, each with its size.
    QuiveraDocument document;
    const std::string reason = document.loadData(differ).reason;
    EXPECT_NE(reason.find("dem.tif (3 x 2 nodes"), std::string::npos) << reason;
    EXPECT_NE(reason.find("wide.tif (2 x 2 nodes"), std::string::npos) << reason;
}

// A node is a hole as soon as either component is missing, and then both of its components become
// NaN, even though v is 1 at the north-west node. Counted as a value, the -9999 there would push
// the largest magnitude far above the expected 5.
TEST(DataField, HolesAndZeroVectors) {
    TempDir dir;
    const std::string file = dir.file("pair.tif");
    // File order: the northern row first. u's no data at the north-west node, v NaN at the
    // south-east one; the south-west node is a zero vector.
    writeTwoBands(file, {-9999, 1, 2, 0, 3, 4}, {1, 1, 1, 0, 4, NAN}, -9999);
    QuiveraDocument document;
    const LoadResult loaded = document.load(file);
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    const VectorField& f = document.field();
    EXPECT_EQ(f.visible[1][0], 0);  // north-west: u is no data
    EXPECT_TRUE(std::isnan(f.vectors[1][0].vx));
    EXPECT_TRUE(std::isnan(f.vectors[1][0].vy));
    EXPECT_EQ(f.visible[0][2], 0);  // south-east: v is NaN
    EXPECT_EQ(f.visible[0][0], 1);  // the zero vector is no hole
    EXPECT_FLOAT_EQ(f.magnitudes[0][0], 0.0f);
    // The zero vector takes part in the range: the smallest magnitude is its 0, not the sqrt(2) of
    // the vector (1, 1).
    EXPECT_FLOAT_EQ(f.minMagnitude, 0.0f);
    EXPECT_FLOAT_EQ(f.maxMagnitude, 5.0f);  // (3, 4), holes left out
}

TEST(DataField, ScaleAndOffsetAreApplied) {
    TempDir dir;
    const std::string file = dir.file("packed.nc");
    TestVariable u = variable("u", {10, 20, 30, 40, 50, 60});
    // Stored as 16-bit integers, so the fractions can come only from the scale and offset.
    u.type = GDT_Int16;
    u.scale = 0.5;
    u.offset = -1.0;
    TestVariable v = variable("v", {0, 0, 0, 0, 0, 0});
    writeTestNetcdf(file, netcdfOf({u, v}));
    QuiveraDocument document;
    ASSERT_TRUE(document.load(file).ok);
    // Row 0 is the southern row, packed 40: 40 x 0.5 - 1.
    EXPECT_FLOAT_EQ(document.field().vectors[0][0].vx, 19.0f);
}

// Both sources name the same file and band 2, so x and y must both be 3, the first value of that
// band's southern row; band 1 has 4 there. In the second half, u names the variable b and v names
// a, which shows that the request decides the roles, not the order in the file.
TEST(DataField, SourcesByBandAndVariableName) {
    TempDir dir;
    const std::string file = dir.file("pair.tif");
    writeTwoBands(file, {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1});
    QuiveraDocument document;
    DataRequest request;
    request.u = file;
    request.v = file;
    request.band = 2;
    ASSERT_TRUE(document.loadData(request).ok);
    EXPECT_FLOAT_EQ(document.field().vectors[0][0].vx, 3.0f);
    EXPECT_FLOAT_EQ(document.field().vectors[0][0].vy, 3.0f);

    const std::string nc = dir.file("w.nc");
    writeTestNetcdf(
        nc, netcdfOf({variable("a", {1, 1, 1, 1, 1, 1}), variable("b", {2, 2, 2, 2, 2, 2})}));
    DataRequest named;
    // This is GDAL's way of naming one variable of a NetCDF file; the quotes keep the path apart
    // from the variable name.
    named.u = "NETCDF:\"" + nc + "\":b";
    named.v = "NETCDF:\"" + nc + "\":a";
    // The same document is loaded again, so the variables must replace the pair taken from the
    // raster.
    const LoadResult loaded = document.loadData(named);
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    EXPECT_FLOAT_EQ(document.field().vectors[1][1].vx, 2.0f);
    EXPECT_FLOAT_EQ(document.field().vectors[1][1].vy, 1.0f);
}

TEST(DataField, DomainZoomsIntoTheNodesAndBack) {
    TempDir dir;
    const std::string file = dir.file("pair.tif");
    writeTwoBands(file, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0});
    QuiveraDocument document;
    ASSERT_TRUE(document.load(file).ok);
    // Starting from the field's current parameters keeps everything but the edited bounds
    // unchanged.
    ParameterValues values = readParameterTexts(parameterTextsOf(document.field()), false, false);
    // A GeoTIFF's nodes are its pixels' centres: x 105, 115, 125.
    values.xMin = 110.0f;  // leaves out the column at x = 105
    ASSERT_TRUE(document.applyParameters(values).ok);
    // This reference is used again after the later calls to applyParameters, so the checks below
    // see the document's current field.
    const VectorField& f = document.field();
    EXPECT_EQ(f.xSteps, 1);
    EXPECT_EQ(f.data.xs, (std::vector<double>{115, 125}));
    // The lower bound moves to the first node kept, 115, and does not stay at the requested 110.
    // The southern row is 4, 5, 6, so the first vector left is 5.
    EXPECT_FLOAT_EQ(f.xMin, 115.0f);
    EXPECT_FLOAT_EQ(f.vectors[0][0].vx, 5.0f);
    // A window holding fewer than 2 x 2 nodes is refused, the zoom kept.
    values.xMin = 120.0f;
    // Only the column at x = 125 lies at or beyond 120, which is one column too few. The refusal
    // must leave the earlier zoom to two columns in place.
    const FieldResult refused = document.applyParameters(values);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("fewer than 2 x 2 of the data's nodes"), std::string::npos);
    EXPECT_EQ(f.xSteps, 1);
    // Back to the whole extent.
    values.xMin = 0.0f;
    values.xMax = 1000.0f;
    // The wide window is cut back to the nodes at 105 to 125. This works only if the columns left
    // out by the zoom are still held by the document.
    ASSERT_TRUE(document.applyParameters(values).ok);
    EXPECT_EQ(f.xSteps, 2);
    EXPECT_FLOAT_EQ(f.xMax, 125.0f);
}

// A document has to leave the data state in two ways: through newDocument, which restores the
// initial 30 steps, and through loading a field file, whose first number gives the 10 steps. The
// pair is loaded again in between so that the second way also starts from data.
TEST(DataField, FieldFileStillOpensAndNewDocumentLeavesTheData) {
    TempDir dir;
    const std::string pair = dir.file("pair.tif");
    writeTwoBands(pair, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0});
    QuiveraDocument document;
    ASSERT_TRUE(document.load(pair).ok);
    ASSERT_TRUE(document.newDocument().ok);
    EXPECT_FALSE(document.field().isData());
    EXPECT_EQ(document.field().xSteps, 30);
    ASSERT_TRUE(document.load(pair).ok);
    const std::string own = dir.write("own.txt", "10 5\n0.5\n0\n1 2 3\n");
    ASSERT_TRUE(document.load(own).ok);
    EXPECT_FALSE(document.field().isData());
    EXPECT_EQ(document.field().xSteps, 10);
    // A malformed field file that is no raster keeps its own message.
    const std::string bad = dir.write("bad.txt", "10 5\n7\n");
    const LoadResult refused = document.load(bad);
    // Loading also accepts rasters, so a failed attempt to read this text as one must not replace
    // the field file's own message.
    EXPECT_EQ(refused.reason, "bad file format");
}

// The pair speed/dir is found through the second text of its entries, despite the type in brackets
// after the name, and comes ahead of Uo/VO although it is listed later. The variable named x_wind
// has no partner named y_wind and must not join a pair.
TEST(DataField, RecognisedPairsIgnoreCase) {
    const std::vector<raster::RasterVariable> variables = {
        {"Uo", "", "", ""},
        {"VO", "", "", ""},
        {"x_wind", "", "", ""},
        {"speed", "x_wind (32-bit floating-point)", "", ""},
        {"dir", "y_wind (32-bit floating-point)", "", ""}};
    const std::vector<NamedPair> pairs = recognisedPairs(variables);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].u, "speed");
    EXPECT_EQ(pairs[0].v, "dir");
    EXPECT_EQ(pairs[1].u, "Uo");
    EXPECT_EQ(pairs[1].v, "VO");
}

}  // namespace
}  // namespace quivera

namespace quivera {
namespace {

// Values that differ from one another are set in each group of settings, so a setting lost or
// swapped in the file shows up after reloading. The zoom is part of the round trip: the reloaded
// field must have two columns again, not the three of the raster.
TEST(DataFieldFile, SaveAndOpenGiveTheSameField) {
    TempDir dir;
    const std::string file = dir.file("pair.tif");
    writeTwoBands(file, {1, 2, 3, 4, 5, 6}, {0, 1, 0, 1, 0, 1});
    QuiveraDocument document;
    ASSERT_TRUE(document.load(file).ok);
    ParameterValues values = readParameterTexts(parameterTextsOf(document.field()), false, false);
    // Drops the column at x = 105, which leaves the nodes 115 and 125 and so a single step.
    values.xMin = 110.0f;
    values.c0 = 1.5f;
    values.levelCount = 3;
    values.arrowDx = 0.4f;
    values.legendWidth = 12;
    ASSERT_TRUE(document.applyParameters(values).ok);
    // Spacing is written straight into the field, whereas the values above go through
    // applyParameters and the band settings through setBands.
    document.field().spacing = 20;
    document.setBands(BandRule::Quantile, std::pair(0.5f, 5.0f), BandColours::Cividis);
    const std::string saved = dir.file("saved.qv");
    ASSERT_TRUE(writeFieldFile(document.field(), saved).ok);

    QuiveraDocument again;
    const LoadResult loaded = again.load(saved);
    ASSERT_TRUE(loaded.ok) << loaded.reason << " " << loaded.detail;
    // The two documents are independent, so a match can come only from what the file and its
    // source raster hold.
    const VectorField& a = document.field();
    const VectorField& b = again.field();
    ASSERT_TRUE(b.isData());
    EXPECT_EQ(b.data.xs, a.data.xs);
    EXPECT_EQ(b.data.ys, a.data.ys);
    EXPECT_EQ(b.xSteps, 1);
    EXPECT_EQ(b.spacing, 20);
    EXPECT_EQ(b.c0, 1.5f);
    EXPECT_EQ(b.arrowDx, 0.4f);
    EXPECT_EQ(b.legendFraction, a.legendFraction);
    EXPECT_EQ(b.levelCount, 3);
    EXPECT_EQ(b.colors, a.colors);
    EXPECT_EQ(b.levels, a.levels);
    EXPECT_EQ(b.bandRule, BandRule::Quantile);
    EXPECT_TRUE(b.fixedRange);
    EXPECT_EQ(b.rangeHigh, 5.0f);
    EXPECT_EQ(b.bandColours, BandColours::Cividis);
    EXPECT_FLOAT_EQ(b.vectors[0][0].vx, a.vectors[0][0].vx);
    // Opening a saved field must not count as an edit, although it applies many settings.
    EXPECT_FALSE(again.modified());
    // The file names the source by its absolute path, and saving it again writes the same.
    EXPECT_EQ(fieldFileText(b), fieldFileText(a));
    EXPECT_NE(fieldFileText(b).find("file " + file + "\n"), std::string::npos) << fieldFileText(b);
}

// A file is refused with the general reason, while the detail names the line or the item at fault.
// The document must not be left holding data, even where the source line was read before the
// error.
TEST(DataFieldFile, MalformedFilesNameTheLine) {
    TempDir dir;
    const std::string pair = dir.file("pair.tif");
    writeTwoBands(pair, {1, 2, 3, 4, 5, 6}, {0, 1, 0, 1, 0, 1});
    const std::string head = "quivera-data 1\nfile " + pair + "\nband 1\nspacing 12\n";
    // With N levels, N + 1 colours are needed: levels 0 goes with one colour here, and the case
    // with levels 1 and one colour is refused for lacking the second.
    const std::string tail =
        "c0 0.75\narrow-head 0.3 0.15\nlegend-width 5\nlevels 0\ncolour 0 0 0\nend\n";
    struct Case {
        std::string text;
        const char* detail;
    };
    // A null detail marks the one file that must open. It shows that head and tail are valid
    // together, so the other cases fail because of what they change. In the case with colour 300,
    // the order of the lines is reported, not the component that is out of range.
    const Case cases[] = {
        {head + tail, nullptr},
        {"quivera-data 2\n", "line 1: expected 'quivera-data 1'"},
        {head + "c0 4\n" + tail, "line 5: c0 must be greater than 0 and at most 3"},
        {head + "levels 1\ncolour 0 0 0\nend\n", "c0, arrow-head, legend-width and levels"},
        {head + "c0 0.75\narrow-head 0.3 0.15\nlegend-width 5\nlevels 1\ncolour 0 0 0\nend\n",
         "2 colours are needed, not 1"},
        {head + "colour 300 0 0\n", "line 5: a colour before the levels"},
        {head + "frobnicate 1\n", "line 5: unknown item 'frobnicate'"},
        {head + "spacing -1\n", "line 5: spacing must be a whole number from 0 to 1000"},
        {head + "bands cubic\n", "line 5: bands must be linear, log or quantile"},
        {head + "range 3 2\n", "line 5: range takes two magnitudes A B with 0 <= A < B"},
        {"quivera-data 1\nu " + pair + "\n" + tail, "name either a file"},
        {head, "the file ends before 'end'"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file and loads it into a new document.
        const std::string path = dir.write("f.qv", c.text);
        QuiveraDocument document;
        const LoadResult loaded = document.load(path);
        if (c.detail == nullptr) {
            EXPECT_TRUE(loaded.ok) << loaded.reason << " " << loaded.detail;
            continue;
        }
        EXPECT_FALSE(loaded.ok) << c.text;
        EXPECT_EQ(loaded.reason, "bad file format") << c.text;
        EXPECT_NE(loaded.detail.find(c.detail), std::string::npos) << loaded.detail;
        EXPECT_FALSE(document.field().isData());
    }
    // A saved field whose data has gone says which source is missing.
    const std::string gone =
        dir.write("gone.qv", "quivera-data 1\nfile " + dir.file("none.tif") + "\nband 1\n" + tail);
    // The text itself is well formed, so the reason has to name the source that cannot be opened
    // instead of speaking of a bad format.
    QuiveraDocument document;
    const LoadResult loaded = document.load(gone);
    EXPECT_FALSE(loaded.ok);
    EXPECT_NE(loaded.reason.find("none.tif"), std::string::npos) << loaded.reason;
}

}  // namespace
}  // namespace quivera

namespace quivera {
namespace {

// The components read on one thread and on two give the same field.
TEST(DataField, OneThreadOrTwoReadTheSame) {
    TempDir dir;
    const std::string file = dir.file("pair.tif");
    writeTwoBands(file, {1, 2, -9999, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, -9999);
    for (const bool sources : {false, true}) {
        std::vector<float> seen[2];
        for (const int threads : {1, 2}) {
            DataRequest request;
            if (sources) {
                request.u = file;
                request.v = file;
            } else {
                request.file = file;
            }
            request.threads = threads;
            QuiveraDocument document;
            const LoadResult loaded = document.loadData(request);
            ASSERT_TRUE(loaded.ok) << loaded.reason;
            const VectorField& f = document.field();
            // Steps count intervals, so the loops include the last index. Two rows of three nodes
            // with two components each make the 12 values checked below.
            for (int i = 0; i <= f.ySteps; ++i)
                for (int j = 0; j <= f.xSteps; ++j) {
                    seen[threads - 1].push_back(f.vectors[i][j].vx);
                    seen[threads - 1].push_back(f.vectors[i][j].vy);
                }
        }
        ASSERT_EQ(seen[0].size(), 12u);
        for (std::size_t k = 0; k < seen[0].size(); ++k) {
            // NaN never equals itself, so a hole has to be matched with isnan; a plain comparison
            // would fail on equal fields.
            if (std::isnan(seen[0][k])) {
                EXPECT_TRUE(std::isnan(seen[1][k])) << k;
            } else {
                EXPECT_EQ(seen[0][k], seen[1][k]) << k;
            }
        }
    }
}

}  // namespace
}  // namespace quivera

namespace quivera {
namespace {

// Builds a grid whose row 0 has the lowest y, with values stored row by row. A NaN from value
// marks the node as not valid. The parameter is a plain function pointer, so a lambda passed here
// cannot capture anything.
raster::RasterGrid gridOf(int columns, int rows, double (*value)(int, int)) {
    raster::RasterGrid g;
    g.columns = columns;
    g.rows = rows;
    for (int c = 0; c < columns; ++c) g.xs.push_back(c);
    for (int r = 0; r < rows; ++r) g.ys.push_back(r * 0.5);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double v = value(c, r);
            g.values.push_back(v);
            g.valid.push_back(std::isnan(v) ? 0 : 1);
        }
    return g;
}

// Many blocks of rows taken on one thread and on three give the same field and range.
TEST(DataField, TakenOnOneThreadOrThree) {
    // Holes are scattered over the rows wherever c * 7 + r is a multiple of 97, for example at
    // column 0, rows 0 and 97, and at column 1, row 90. The two components vary with both row and
    // column, so rows put in the wrong place would change the result.
    DataPair pair;
    pair.u = gridOf(300, 250, [](int c, int r) {
        return (c * 7 + r) % 97 == 0 ? std::nan("") : std::sin(c * 0.01) * r;
    });
    pair.v = gridOf(300, 250, [](int c, int r) { return std::cos(r * 0.02) * c; });
    VectorField one;
    VectorField three;
    for (VectorField* f : {&one, &three}) {
        // These fields are bare objects with no document around them, so the test itself sizes the
        // arrays: one colour more than there are levels.
        f->levels.assign(static_cast<std::size_t>(f->levelCount), 0.0f);
        f->colors.assign(static_cast<std::size_t>(f->levelCount) + 1, 0);
    }
    ASSERT_TRUE(takeDataPair(one, pair, nullptr, 1).ok);
    ASSERT_TRUE(takeDataPair(three, pair, nullptr, 3).ok);
    // The comparison is exact, not approximate: how the rows are shared among threads must not
    // alter even the last bit of the range or of the levels.
    EXPECT_EQ(one.minMagnitude, three.minMagnitude);
    EXPECT_EQ(one.maxMagnitude, three.maxMagnitude);
    EXPECT_EQ(one.levels, three.levels);
    int holes = 0;
    for (int i = 0; i <= one.ySteps; ++i)
        for (int j = 0; j <= one.xSteps; ++j) {
            // An ASSERT stops at the first node that differs, where an EXPECT could report up to
            // 75000 of them.
            ASSERT_EQ(one.visible[i][j], three.visible[i][j]);
            holes += one.visible[i][j] == 0 ? 1 : 0;
            // The magnitude and angle of a hole may be NaN, which would not compare equal, so only
            // visible nodes go on to the next checks.
            if (one.visible[i][j] == 0) continue;
            ASSERT_EQ(one.magnitudes[i][j], three.magnitudes[i][j]);
            ASSERT_EQ(one.angles[i][j], three.angles[i][j]);
        }
    // Guards the test itself: without holes, the comparison of the visible flags would prove
    // little.
    EXPECT_GT(holes, 0);
    // The last of 250 rows lies at 249 * 0.5 = 124.5.
    EXPECT_EQ(one.data.ys.back(), 124.5);
}

}  // namespace
}  // namespace quivera
