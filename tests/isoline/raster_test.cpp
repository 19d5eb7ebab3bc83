// Rasters in Isoline: a band as a mesh of its pixel centres with y upwards, the same
// isolines and picture as the equivalent mesh file, holes in every mode and every isoline
// path, levels and legend from valid values, reduction, and every refusal. Each test writes
// its own small raster through GDAL.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "isoline/contour/colour_scale.h"
#include "isoline/contour/draw_isolines.h"
#include "isoline/model/mesh_document.h"
#include "isoline/view/headless_export.h"
#include "isoline/view/isoline_view.h"
#include "isoline/view/view_transform.h"
#include "platform/base/c_number.h"
#include "platform/gdi/colour_maps.h"
#include "tests/isoline/recording_sink.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_netcdf.h"
#include "tests/support/test_rasters.h"

namespace isoline {
namespace {

using ::TestRaster;
using test::RecordingSink;
using test::SinkEvent;

constexpr float kNoData = -9999.0f;

// 4 x 4 nodes at x, y = 0.5 .. 3.5 (pixels of 1 from (0, 4) down), one no-data node at
// (1.5, 2.5): the four cells around it, x 0.5..2.5 by y 1.5..3.5, are holes.
TestRaster holeSpec() {
    TestRaster fixture;
    fixture.columns = 4;
    fixture.rows = 4;
    fixture.transform = {0.0, 1.0, 0.0, 4.0, 0.0, -1.0};
    fixture.values = {1, 2,       3, 4,  //
                      2, kNoData, 5, 6,  //
                      3, 5,       7, 8,  //
                      4, 6,       8, 10};
    fixture.noData = kNoData;
    return fixture;
}

// Strict on all four sides: an isoline of a valid cell may touch or end on the hole's border, and
// such a point does not count as inside.
bool inHole(float x, float y) {
    return x > 0.5f && x < 2.5f && y > 1.5f && y < 3.5f;
}

class IsolineRaster : public ::testing::Test {
protected:
    std::string raster(const std::string& name, const TestRaster& fixture,
                       const char* driver = "GTiff") {
        const std::string path = scratch.file(name);
        writeTestRaster(path, fixture, driver);
        return path;
    }
    static ViewTransform mapTransform(const IsolineView& view, const Mesh& mesh) {
        const gdi::Rect& r = view.state().mapRect;
        const WorldRect b = mesh.getBounds();
        ViewTransform t;
        t.init(nullptr, r.left, r.top, r.right, r.bottom, b.x0, b.y0, b.x1, b.y1);
        return t;
    }

    TempDir scratch;
};

TEST_F(IsolineRaster, ABandBecomesAMeshOfItsPixelCentresWithYUpwards) {
    TestRaster fixture;         // 3 x 2 pixels of 10 x 20 from (100, 500) down
    fixture.values = {1, 2, 3,  // the northern row
                      4, 5, 6};
    fixture.epsg = 32632;
    for (const char* driver : {"GTiff", "AAIGrid"}) {
        if (std::string(driver) == "AAIGrid") fixture.transform = {100, 10, 0, 500, 0, -10};
        MeshDocument document;
        ASSERT_TRUE(document.load(raster(std::string("r.") + driver, fixture, driver)).ok)
            << driver;
        const MeshWindow m = document.GetMesh()->wholeMesh();
        const float dy = static_cast<float>(-fixture.transform[5]);
        EXPECT_EQ(std::vector<float>(m.xs, m.xs + m.columnCount),
                  (std::vector<float>{105, 115, 125}));
        EXPECT_EQ(std::vector<float>(m.ys, m.ys + m.rowCount),
                  (std::vector<float>{500 - 1.5f * dy, 500 - 0.5f * dy}));
        EXPECT_EQ(std::vector<float>(m.values, m.values + 6),
                  (std::vector<float>{4, 5, 6, 1, 2, 3}))
            << driver;
        // About ten round levels over 1 to 6: 1.5 to 5.5 by 0.5.
        EXPECT_EQ(document.levelCount(), 9);
        EXPECT_TRUE(document.source().raster);
        EXPECT_FALSE(document.source().hasHoles);
        EXPECT_EQ(document.source().reduction, 1);
    }
    MeshDocument document;
    RasterOptions options;
    options.levelCount = 4;
    options.levelsGiven = true;
    ASSERT_TRUE(document.load(raster("levels.tif", fixture), options).ok);
    EXPECT_EQ(document.levelCount(), 4);
    EXPECT_EQ(document.source().units, "m");
}

TEST_F(IsolineRaster, ARasterAndTheSameMeshFileGiveTheSameIsolinesAndPicture) {
    TestRaster fixture;
    fixture.columns = 4;
    fixture.rows = 3;
    fixture.transform = {0.0, 2.0, 0.0, 3.0, 0.0, -1.0};
    fixture.values = {1, 4, 2, 0,  //
                      3, 9, 5, 1,  //
                      2, 6, 7, 3};
    // The mesh file: L, two unused lines, NX, NY, xs, ys, values column by column from y0.
    std::string text = "10\n0\n0\n3\n2\n1\n3\n5\n7\n0.5\n1.5\n2.5\n";
    for (int c = 0; c < 4; ++c) {
        for (int r = 2; r >= 0; --r)
            text += base::formatGeneral(fixture.values[r * 4 + c], 9) + "\n";
    }
    struct Loaded {
        MeshDocument document;
        IsolineView view{document};
    } fromRaster, fromMesh;
    for (Loaded* l : {&fromRaster, &fromMesh}) l->view.OnSize({500, 300});
    ASSERT_TRUE(fromMesh.document.load(scratch.write("hill.txt", text)).ok);
    // The mesh file's levels are the centres of ten bins; the raster is given them as a list.
    RasterOptions options;
    options.levelList.emplace(fromMesh.view.mapPanel()->getLevels().begin(),
                              fromMesh.view.mapPanel()->getLevels().end());
    ASSERT_TRUE(fromRaster.document.load(raster("hill.tif", fixture), options).ok);
    // A raster opens with its mesh lines off; the mesh file shows its own.
    EXPECT_FALSE(fromRaster.view.state().meshShown);
    fromRaster.view.OnCommand(CommandShowMesh);

    EXPECT_EQ(fromRaster.view.OnDraw(), fromMesh.view.OnDraw());
    const std::vector<float> levels(fromMesh.view.mapPanel()->getLevels().begin(),
                                    fromMesh.view.mapPanel()->getLevels().end());
    for (const BuildType type : {BuildType::TrianglesOnly, BuildType::QuadsAndTriangles}) {
        RecordingSink raster;
        RecordingSink mesh;
        drawIsolines(fromRaster.document.GetMesh()->window(), levels, true, 4.5f, type, raster);
        drawIsolines(fromMesh.document.GetMesh()->window(), levels, true, 4.5f, type, mesh);
        EXPECT_GT(mesh.events.size(), 20u);
        EXPECT_EQ(raster.events, mesh.events);
    }
}

TEST_F(IsolineRaster, HolesTakeTheNoDataColourInEveryModeAndInBlackAndWhite) {
    const std::string path = raster("hole.tif", holeSpec());
    const IsolineCommand modes[] = {CommandTriangleBarycentric, CommandQuadBilinear,
                                    CommandTriangleBilinear};
    for (const IsolineCommand mode : modes) {
        for (const bool blackWhite : {false, true}) {
            MeshDocument document;
            IsolineView view(document);
            view.OnSize({400, 300});
            view.OnCommand(CommandShowMesh);
            view.OnCommand(CommandShowIsolines);
            view.OnCommand(mode);
            if (blackWhite) view.OnCommand(CommandBlackWhite);
            ASSERT_TRUE(document.load(path).ok);
            const gdi::Surface& picture = view.OnDraw();
            const Mesh& mesh = *document.GetMesh();
            const ViewTransform t = mapTransform(view, mesh);
            const gdi::Rect& r = view.state().mapRect;
            int holes = 0;
            // Inside the purple frame.
            for (int py = r.top + 1; py < r.bottom - 1; ++py) {
                for (int px = r.left + 1; px < r.right - 1; ++px) {
                    const WorldPoint w = t.toWorld(px, py);
                    // The map's own path against valueAt, which is NaN in a hole.
                    const bool hole = std::isnan(mesh.valueAt(w.x, w.y));
                    EXPECT_EQ(picture.pixel(px, py) == gdi::kNoDataColor, hole)
                        << px << "," << py << " mode " << mode << " bw " << blackWhite;
                    if (hole) {
                        ++holes;
                        ASSERT_TRUE(w.x >= 0.5f && w.x <= 2.5f && w.y >= 1.5f && w.y <= 3.5f)
                            << w.x << "," << w.y;
                    }
                }
            }
            // The hole is two of three cells wide and two of three high.
            EXPECT_NEAR(holes, r.width() * r.height() * 4 / 9, r.width() + r.height());
            const gdi::Point inside = t.toPixel(1.0f, 2.0f);
            EXPECT_EQ(picture.pixel(inside.x, inside.y), gdi::kNoDataColor);
        }
    }
}

TEST_F(IsolineRaster, NoIsolineEntersAHoleOnAnyPath) {
    MeshDocument document;
    IsolineView view(document);
    view.OnSize({400, 300});
    ASSERT_TRUE(document.load(raster("hole.tif", holeSpec())).ok);
    const std::vector<float> levels(view.mapPanel()->getLevels().begin(),
                                    view.mapPanel()->getLevels().end());
    // Segments of the levels and of an extra level, in both build types, and the rows of
    // --export-isolines: none has a point inside a hole.
    for (const BuildType type : {BuildType::TrianglesOnly, BuildType::QuadsAndTriangles}) {
        RecordingSink sink;
        drawIsolines(document.GetMesh()->window(), levels, true, 4.0f, type, sink);
        ASSERT_GT(sink.events.size(), 10u);
        for (std::size_t n = 1; n < sink.events.size(); ++n) {
            const SinkEvent& a = sink.events[n - 1];
            const SinkEvent& b = sink.events[n];
            if (b.op != 'L') continue;
            EXPECT_FALSE(inHole((a.x + b.x) / 2, (a.y + b.y) / 2))
                << a << " " << b << " build type " << static_cast<int>(type);
        }
    }
    std::FILE* csv = std::tmpfile();
    ASSERT_NE(csv, nullptr);
    view.setExtraLevel(4.0f);
    writeIsolines(view.mapPanel(), csv);
    std::rewind(csv);
    char line[256];
    int rows = 0;
    ASSERT_NE(std::fgets(line, sizeof line, csv), nullptr);  // the header
    while (std::fgets(line, sizeof line, csv) != nullptr) {
        int level = 0;
        float value = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_EQ(std::sscanf(line, "%d,%f,%f,%f,%f,%f", &level, &value, &x0, &y0, &x1, &y1), 6);
        EXPECT_FALSE(inHole((x0 + x1) / 2, (y0 + y1) / 2)) << line;
        ++rows;
    }
    std::fclose(csv);
    EXPECT_GT(rows, 10);
}

TEST_F(IsolineRaster, AZoomEdgeOnAMeshLineBesideAHoleKeepsTheValidCellsWhole) {
    MeshDocument document;
    ASSERT_TRUE(document.load(raster("hole.tif", holeSpec())).ok);
    for (const InterpolationMode mode :
         {InterpolationMode::TriangleBarycentric, InterpolationMode::QuadBilinear,
          InterpolationMode::TriangleBilinear}) {
        Mesh& mesh = *document.GetMesh();
        mesh.setInterpolationMode(mode);
        // The left edge x = 2.5 is the mesh line between the hole and the valid cells.
        WorldRect rect{2.5f, 0.5f, 3.5f, 3.5f};
        // The same mesh is used for all three modes, so the window is set again after each change
        // of mode.
        mesh.setWindow(rect);
        const MeshWindow w = mesh.window();
        ASSERT_EQ(w.columnCount, 2);
        ASSERT_EQ(w.rowCount, 4);
        // The file's nodes at x = 2.5 and 3.5 from y = 0.5 up.
        const float expected[4][2] = {{8, 10}, {7, 8}, {5, 6}, {3, 4}};
        for (int j = 0; j < 4; ++j) {
            // A NaN equals nothing, not even itself, so a node spoiled by the hole beside the edge
            // fails here.
            for (int i = 0; i < 2; ++i) EXPECT_EQ(w.value(j, i), expected[j][i]) << j << "," << i;
        }
    }
}

TEST_F(IsolineRaster, ValidValuesAloneMakeTheLevelsTheLegendTheStatusAndThePick) {
    TestRaster fixture = holeSpec();
    fixture.epsg = 32632;
    MeshDocument document;
    IsolineView view(document);
    view.OnSize({400, 300});
    RasterOptions options;
    options.levelCount = 3;
    options.levelsGiven = true;
    ASSERT_TRUE(document.load(raster("hole.tif", fixture), options).ok);
    // Valid values from 1 to 10, about three round levels.
    const std::vector<float> levels(view.mapPanel()->getLevels().begin(),
                                    view.mapPanel()->getLevels().end());
    EXPECT_EQ(levels, (std::vector<float>{2.5f, 5.0f, 7.5f}));
    ASSERT_TRUE(view.legendPanel()->GetNoDataSwatch());

    // The swatch: the fifth slot of the legend, below a gap of a quarter slot.
    const gdi::Surface& picture = view.OnDraw();
    const gdi::Rect& l = view.state().legendRect;
    const int W = l.width();
    const int H = l.height();
    const int boxTop = l.top + H / 50;
    const float step = static_cast<float>(l.bottom - H / 50 - boxTop) / 5.0f;
    const int x = l.left + W / 10 + W / 14;
    EXPECT_EQ(picture.pixel(x, boxTop + static_cast<int>(4.6f * step)), gdi::kNoDataColor);
    EXPECT_EQ(picture.pixel(x, boxTop + static_cast<int>(4.1f * step)), gdi::kWhite);
    EXPECT_EQ(picture.pixel(x, boxTop + static_cast<int>(3.5f * step)),
              view.legendPanel()->getColours()[0]);

    const Mesh& mesh = *document.GetMesh();
    const ViewTransform t = mapTransform(view, mesh);
    const gdi::Point hole = t.toPixel(1.0f, 2.0f);
    const WorldPoint at = t.toWorld(hole.x, hole.y);
    EXPECT_EQ(view.OnMouseMove({hole.x, hole.y}).status,
              "Position: (" + base::formatFixed(at.x, 3) + ", " + base::formatFixed(at.y, 3) +
                  ") m Value: no data");
    const gdi::Point valid = t.toPixel(3.0f, 1.0f);
    const WorldPoint there = t.toWorld(valid.x, valid.y);
    EXPECT_EQ(view.OnMouseMove({valid.x, valid.y}).status,
              positionText(there.x, there.y, mesh.valueAt(there.x, there.y), document.source()));
    EXPECT_NE(view.OnMouseMove({valid.x, valid.y}).status.find(") m Value: 8."), std::string::npos);

    // A right click on a hole adds no isoline; one on a valid cell does.
    EXPECT_FALSE(view.OnRButtonUp({hole.x, hole.y}).repaint);
    EXPECT_FALSE(view.state().extraIsoline);
    EXPECT_TRUE(view.OnRButtonUp({valid.x, valid.y}).repaint);
    EXPECT_TRUE(view.state().extraIsoline);

    // Without holes there is no swatch.
    TestRaster whole = fixture;
    whole.values[5] = 4;
    ASSERT_TRUE(document.load(raster("whole.tif", whole)).ok);
    EXPECT_FALSE(view.legendPanel()->GetNoDataSwatch());
}

TEST_F(IsolineRaster, ABigRasterOpensReducedAndSaysSo) {
    TestRaster fixture;
    fixture.columns = 10;
    fixture.rows = 10;
    fixture.transform = {0.0, 1.0, 0.0, 10.0, 0.0, -1.0};
    for (int n = 0; n < 100; ++n) fixture.values.push_back(static_cast<float>(n % 10 + n / 10));
    const std::string path = raster("big.tif", fixture);
    MeshDocument document;
    IsolineView view(document);
    view.OnSize({400, 300});
    RasterOptions options;
    options.maxNodes = 25;  // 10 x 10 does not fit; 5 x 5 at 1:2 does
    ASSERT_TRUE(document.load(path, options).ok);
    const MeshWindow m = document.GetMesh()->wholeMesh();
    EXPECT_EQ(m.columnCount, 5);
    EXPECT_EQ(m.xs[0], 1.0f);  // the centre of the first 2 x 2 block
    EXPECT_EQ(m.ys[0], 1.0f);
    const std::string notice =
        "read at 1:2: 10 x 10 pixels shown as 5 x 5 nodes, each the mean of the valid values of "
        "2 x 2 pixels";
    EXPECT_EQ(reductionText(document.source()), notice);
    EXPECT_EQ(loadedText(document.source()), "Raster " + notice);
    const gdi::Rect& r = view.state().mapRect;
    const std::string status = view.OnMouseMove({r.left + 50, r.top + 50}).status;
    EXPECT_EQ(status.substr(status.size() - 15), " (shown at 1:2)") << status;

    // The --export run says it on standard error.
    IsolineOptions run;
    run.hasMeshFile = true;
    run.meshFile = path;
    run.exportPicture = true;
    run.pictureOut = scratch.file("big.png");
    run.raster = options;
    std::FILE* err = std::tmpfile();
    ASSERT_EQ(runExport(run, stdout, err), 0);
    std::rewind(err);
    char text[256] = {};
    ASSERT_NE(std::fgets(text, sizeof text, err), nullptr);
    std::fclose(err);
    EXPECT_EQ(std::string(text), "isoline: " + path + ": " + notice + "\n");
}

// Values a float cannot tell apart are refused with a reason, as values beyond a float's range
// are, instead of showing one flat band without a word.
TEST_F(IsolineRaster, ValuesThatFloatsCannotTellApartAreRefusedAndSaySo) {
    const struct Case {
        double low, high;
        const char* reason;  // the start of it; empty: the raster opens
    } cases[] = {
        {1e-100, 5e-100, "the raster's values are too small for single precision"},
        {-3e-40, 2e-40, "the raster's values are too small for single precision"},
        {0, 1e-39, "the raster's values are too small for single precision"},
        {2e-100, 2e-100, "the raster's values are too small for single precision"},
        {1e10, 1e10 + 1e-3, "the raster's values differ by less than single precision tells apart"},
        {4e38, 5e38, "the raster's values reach beyond single precision (3.4e38)"},
        {1e-100, 1, ""},
        {0, 0, ""},
        {-2e-38, 2e-38, ""},
        {1e-5, 3e-5, ""},
    };
    MeshDocument document;
    ASSERT_TRUE(document.load(raster("good.tif", holeSpec())).ok);
    const Mesh* before = document.GetMesh();
    int n = 0;
    for (const Case& c : cases) {
        TestRaster fixture;
        fixture.columns = 3;
        fixture.rows = 2;
        fixture.transform = {0.0, 1.0, 0.0, 2.0, 0.0, -1.0};
        fixture.wideValues = {c.low, c.high, c.low, c.high, c.low, c.low};
        const std::string path = raster("wide" + std::to_string(n++) + ".tif", fixture);
        const LoadResult result = document.load(path, {});
        if (std::string(c.reason).empty()) {
            EXPECT_TRUE(result.ok) << c.low << " " << c.high << ": " << result.reason;
            ASSERT_TRUE(document.load(raster("good.tif", holeSpec())).ok);
            before = document.GetMesh();
            continue;
        }
        EXPECT_FALSE(result.ok) << c.low << " " << c.high;
        EXPECT_EQ(result.reason.substr(0, std::strlen(c.reason)), c.reason) << result.reason;
        EXPECT_EQ(document.GetMesh(), before);

        // The --export run says it on standard error and fails.
        IsolineOptions run;
        run.hasMeshFile = true;
        run.meshFile = path;
        run.exportPicture = true;
        run.pictureOut = scratch.file("wide.png");
        std::FILE* err = std::tmpfile();
        EXPECT_EQ(runExport(run, stdout, err), 1);
        std::rewind(err);
        char text[512] = {};
        ASSERT_NE(std::fgets(text, sizeof text, err), nullptr);
        std::fclose(err);
        const std::string expected = "isoline: " + path + ": " + c.reason;
        EXPECT_EQ(std::string(text).substr(0, expected.size()), expected);
    }
}

TEST_F(IsolineRaster, RefusalsNameTheProblemAndKeepTheDocument) {
    TestRaster noValue = holeSpec();
    noValue.values.assign(16, kNoData);
    TestRaster rotated = holeSpec();
    rotated.transform = {0.0, 1.0, 0.2, 4.0, 0.0, -1.0};
    TestRaster tooFine = holeSpec();
    tooFine.transform = {5e6, 1e-3, 0.0, 4.0, 0.0, -1.0};
    const RasterOptions none;
    RasterOptions levels;
    levels.levelsGiven = true;
    RasterOptions band2;
    band2.band = 2;
    band2.bandGiven = true;
    RasterOptions ranged;
    ranged.range = raster::ValueRange{0, 1};
    const std::string meshFile = FIELDVIEW_SOURCE_DIR "/examples/isoline-example.txt";
    const std::string garbage = scratch.write("dem.bin", "garbage\x01\x02");
    const struct Case {
        std::string path;
        RasterOptions options;
        std::string reason;  // the start of it
        bool usage;
    } cases[] = {
        {meshFile, levels,
         "--levels applies to rasters only: this is an Isoline mesh file, whose first line "
         "gives the number of levels and which has one band",
         true},
        {meshFile, band2, "--band applies to rasters only", true},
        {meshFile, ranged, "--range applies to rasters only", true},
        {raster("one-band.tif", holeSpec()), band2, "there is no band 2 (the raster has 1 band)",
         false},
        {raster("no-value.tif", noValue), none, "the raster has no valid value (all no data)",
         false},
        {raster("rotated.tif", rotated), none, "the raster is rotated or sheared", false},
        {raster("fine.tif", tooFine), none,
         "the raster's pixels are too small for their coordinates in single precision", false},
        {garbage, none,
         "not an Isoline mesh file (line 1: expected the number of levels (an integer), found "
         "'garbage?"
         "?') and not a raster GDAL can read (",
         false},
        {scratch.write("words.txt", "five\n"), none,
         "not an Isoline mesh file (line 1: expected the number of levels (an integer), found "
         "'five') and not a raster GDAL can read (",
         false},
        // A file that starts as a mesh file keeps the mesh reader's reason alone.
        {scratch.write("short.txt", "5\n1\n"), none, "the file ends after line 2", false},
    };
    MeshDocument document;
    ASSERT_TRUE(document.load(raster("good.tif", holeSpec())).ok);
    const Mesh* mesh = document.GetMesh();
    const int levelCount = document.levelCount();
    for (const Case& c : cases) {
        const LoadResult result = document.load(c.path, c.options);
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_EQ(result.usage, c.usage) << c.path;
        EXPECT_EQ(result.reason.substr(0, c.reason.size()), c.reason) << result.reason;
        EXPECT_EQ(document.GetMesh(), mesh);
        EXPECT_TRUE(document.source().raster);
        EXPECT_EQ(document.levelCount(), levelCount);
    }
}

// An XYZ raster of longitudes and latitudes starts with a line the mesh reader would once
// have read as 5 levels: it is a raster, 3 x 2 nodes, not a 6 x 6 mesh.
TEST_F(IsolineRaster, AnXyzFileOfSmallLongitudesIsARaster) {
    const std::string path = scratch.write("dem.xyz",
                                           "5.7458 50.1875 -32768\n"
                                           "5.7708 50.1875 12\n"
                                           "5.7958 50.1875 13\n"
                                           "5.7458 50.1625 14\n"
                                           "5.7708 50.1625 15\n"
                                           "5.7958 50.1625 16\n");
    MeshDocument document;
    const LoadResult load = document.load(path);
    ASSERT_TRUE(load.ok) << load.reason;
    EXPECT_TRUE(document.source().raster);
    EXPECT_EQ(document.source().columns, 3);
    EXPECT_EQ(document.source().rows, 2);
}

// A file of several variables is refused with their list, to choose from; --variable
// chooses, and the NETCDF: name of one opens it too.
TEST_F(IsolineRaster, AVariableOfANetcdfFileIsChosenByName) {
    TestNetcdf fixture;
    TestVariable sst;
    sst.values = {1, 2, 3, 4, 5, 6};
    TestVariable ice = sst;
    ice.name = "ice";
    ice.values = {6, 5, 4, 3, 2, 1};
    TestVariable mask = sst;
    mask.name = "mask";
    fixture.variables = {sst, ice, mask};
    const std::string path = scratch.file("dem.nc");
    writeTestNetcdf(path, fixture);
    MeshDocument document;
    const LoadResult refused = document.load(path);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(messageBoxText(refused, path),
              path + " has 3 variables: sst, ice, mask; choose one with --variable");
    EXPECT_EQ(refused.variables.size(), 3u);
    EXPECT_EQ(document.GetMesh(), nullptr);
    RasterOptions options;
    options.variable = "ice";
    options.variableGiven = true;
    ASSERT_TRUE(document.load(path, options).ok);
    EXPECT_EQ(document.source().variable, "ice");
    EXPECT_EQ(document.GetMesh()->wholeMesh().value(0, 0), 3.0f);
    ASSERT_TRUE(document.load("NETCDF:\"" + path + "\":mask").ok);
    EXPECT_EQ(document.source().variable, "mask");
    const LoadResult meshFile =
        document.load(FIELDVIEW_SOURCE_DIR "/examples/isoline-example.txt", options);
    EXPECT_TRUE(meshFile.usage);
    EXPECT_EQ(meshFile.reason.rfind("--variable applies to rasters only", 0), 0u)
        << meshFile.reason;
}

// A packed series in degrees Celsius: the unit follows the status bar's value, the step's
// date ends it, and --range spreads the levels over its ends whatever the band holds.
TEST_F(IsolineRaster, UnitsDatesAndAGivenRange) {
    TestNetcdf fixture;
    fixture.times = {0, 6};
    fixture.timeUnits = "hours since 2024-09-12 00:00:00";
    TestVariable sst;
    sst.type = GDT_Int16;
    sst.scale = 0.01;
    sst.units = "degC";
    sst.values = {2610, 2620, 2630, 2500, 2400, 2300, 2710, 2720, 2730, 2600, 2500, 2400};
    fixture.variables = {sst};
    const std::string path = scratch.file("sst.nc");
    writeTestNetcdf(path, fixture);
    RasterOptions options;
    options.band = 2;
    options.bandGiven = true;
    options.levelCount = 4;
    options.levelsGiven = true;
    options.range = raster::ValueRange{20, 30};
    MeshDocument document;
    ASSERT_TRUE(document.load(path, options).ok);
    const MeshSource& source = document.source();
    EXPECT_EQ(source.valueUnits, "\u00b0C");
    EXPECT_EQ(source.stepDate, "2024-09-12 06:00");
    EXPECT_EQ(source.bandCount, 2);
    EXPECT_EQ(positionText(100, 490, 27.1f, source, PixelSize{1, 1}),
              "Position: (100.000, 490.000) Value: 27.100 \u00b0C  2024-09-12 06:00");
    ColourScale scale(document.GetMesh());
    scale.range = source.range;
    std::vector<gdi::ColorWord> colours(5);
    std::vector<float> levels(4);
    ASSERT_TRUE(scale.build(4, colours, levels));
    EXPECT_EQ(levels, (std::vector<float>{21.25f, 23.75f, 26.25f, 28.75f}));
}

// The level rule of rasters: round levels, an interval, a list, their index lines and the
// decimals of their labels, in the legend and the map; a mesh file keeps its own.
TEST_F(IsolineRaster, LevelOptionsChooseTheRastersLevelsAndIndexLines) {
    const std::string path = raster("hole.tif", holeSpec());  // valid values 1 to 10
    const struct {
        const char* name;
        RasterOptions options;
        std::vector<float> levels;
        std::vector<bool> index;
        std::optional<int> decimals;
    } cases[] = {
        {"round", {}, {2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, 0, 1, 0, 0, 0, 0}, 0},
        {"interval",
         [] {
             RasterOptions o;
             o.interval = 2.5;
             o.offset = 0.5;
             return o;
         }(),
         {3, 5.5f, 8},
         {0, 0, 0},
         1},
        {"list",
         [] {
             RasterOptions o;
             o.levelList = std::vector<double>{9, 1.25, 40};
             o.indexEvery = 1;
             return o;
         }(),
         {1.25f, 9},
         {1, 1},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshDocument document;
        IsolineView view(document);
        view.OnSize({400, 300});
        ASSERT_TRUE(document.load(path, c.options).ok);
        const std::vector<float> levels(view.mapPanel()->getLevels().begin(),
                                        view.mapPanel()->getLevels().end());
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(document.levelCount(), static_cast<int>(c.levels.size()));
        EXPECT_EQ(view.legendPanel()->getColours().size(), c.levels.size() + 1);
        for (std::size_t k = 0; k < c.index.size(); ++k) {
            EXPECT_EQ(view.mapPanel()->isIndexLevel(k), c.index[k]) << k;
        }
        EXPECT_EQ(view.legendPanel()->getLevelDecimals(), c.decimals);
        EXPECT_EQ(view.mapPanel()->getLevelDecimals(), c.decimals);
    }
    // A rule that gives no level in the range is refused, naming the option, and the
    // document stays as it was.
    MeshDocument document;
    ASSERT_TRUE(document.load(path).ok);
    RasterOptions none;
    none.interval = 100;
    none.offset = 50;
    const LoadResult refused = document.load(path, none);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reason, "no level of --interval 100 lies in 1 to 10");
    EXPECT_EQ(document.levelCount(), 8);
    // A mesh file refuses them as it refuses --levels.
    RasterOptions listed;
    listed.levelList = std::vector<double>{1};
    const LoadResult mesh =
        document.load(scratch.write("m.txt", "3\n0\n0\n1\n1\n0\n1\n0\n1\n1\n2\n3\n4\n"), listed);
    EXPECT_FALSE(mesh.ok);
    EXPECT_EQ(mesh.reason.substr(0, 39), "--levels-list applies to rasters only: ");
}

}  // namespace
}  // namespace isoline
