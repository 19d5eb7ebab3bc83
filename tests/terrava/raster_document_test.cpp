// Terrava showing a raster: nodes at the pixel centres, the same isolines as the
// equivalent data file, no-data holes in every colour mode and isoline path, levels
// and legend from the valid values, the reduction notice, and what is refused.
// Each test writes its own small raster through GDAL.

#include <cpl_vsi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/gdi/colour_maps.h"
#include "terrava/isolines/isoline_segments.h"
#include "terrava/model/terrava_document.h"
#include "terrava/view/command_line.h"
#include "terrava/view/headless_export.h"
#include "terrava/view/picture.h"
#include "terrava/view/terrava_view.h"
#include "terrava/view/view_actions.h"
#include "terrava/view/view_drawing.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_netcdf.h"
#include "tests/terrava/test_rasters.h"

namespace terrava {
namespace {

using ::TestRaster;
using ::writeTestRaster;
using testing::makeRaster;

// Reads the stream from its start to its end and closes it, so a caller hands the stream over and
// must not use it afterwards. A file made by tmpfile disappears with that close.
std::string contents(std::FILE* f) {
    std::rewind(f);
    std::string text;
    // c is an int because fgetc reports EOF as a value no byte has; kept in a char, a byte 0xFF
    // could pass for the end of the file.
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

// Every segment the isolines of the levels and of userLevels are made of, as CSV.
std::string isolineCsv(const GridFunction& grid, bool parabolic, std::vector<double> userLevels) {
    // tmpfile opens its file for both writing and reading, so the CSV just written can be read
    // back through the same stream, which contents then closes.
    std::FILE* out = std::tmpfile();
    writeIsolineCsv(out, grid, parabolic, userLevels);
    return contents(out);
}

// A geotransform gives the raster's outer corner and its pixel size, so the expected ranges start
// half a pixel inwards. For "metres", 100 + 10 / 2 = 105 is the first column's centre and 105 + 2
// * 10 = 125 the last one's; the two rows lie at 500 - 10 = 490 and 470.
TEST(RasterDocumentTest, NodesArePixelCentresWithRowsFlippedAndTheMapKeepsTheGroundShape) {
    TempDir folder;
    // A map as large as fits in 1000 x 700 with the ground's shape: degrees of longitude
    // shrink by the cosine of the middle latitude (60.25 here).
    const int geographicWidth =
        static_cast<int>(std::lround(2 * std::cos(60.25 * std::numbers::pi / 180) * 700));
    // An automatic window is the map plus 200 pixels across and 60 down. The ground of "metres" is
    // 20 x 20, so its map is 700 x 700; the degrees give 2 * cos(60.25) * 700, about 695 across.
    // The thin strip is 200 x 10, which at 1000 pixels across would be 50 high and is raised to
    // 100. A given size is the whole window, so nothing is added to it.
    const struct {
        const char* name;
        TestRaster raster;
        gdi::Size size;  // --size; 0 x 0: automatic
        double xMin, xMax, yMin, yMax;
        const char* units;
        gdi::Size window;
    } cases[] = {
        {"metres",
         makeRaster(3, 2, {100, 10, 0, 500, 0, -20}, {1, 2, 3, 4, 5, 6}, {}, 32633),
         {},
         105,
         125,
         470,
         490,
         "m",
         {700 + 200, 700 + 60}},
        {"degrees",
         makeRaster(5, 3, {10, 0.5, 0, 61, 0, -0.5}, std::vector<float>(15, 1.0f), {}, 4326),
         {},
         10.25,
         12.25,
         59.75,
         60.75,
         "\u00b0",
         {geographicWidth + 200, 700 + 60}},
        {"given size",
         makeRaster(3, 2, {100, 10, 0, 500, 0, -20}, {1, 2, 3, 4, 5, 6}),
         {400, 300},
         105,
         125,
         470,
         490,
         "",
         {400, 300}},
        {"a thin strip is at least 100 high",
         makeRaster(3, 2, {0, 100, 0, 0, 0, -10}, {1, 2, 3, 4, 5, 6}),
         {},
         50,
         250,
         -15,
         -5,
         "",
         {1000 + 200, 100 + 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name is also its file name, and "metres.tif" is opened again after the loop,
        // so renaming that case breaks the second half of the test.
        const std::string path = folder.file(std::string(c.name) + ".tif");
        writeTestRaster(path, c.raster);
        TerravaDocument document;
        // The style is read while the file is opened, so it has to be set before openFile.
        document.rasterOptions.style.drawingSize = c.size;
        const LoadResult load = document.openFile(path);
        ASSERT_TRUE(load.ok) << commandLineText(load, path);
        const GridFunction& g = document.grid;
        EXPECT_TRUE(document.source.raster);
        EXPECT_EQ(g.nodeCountX, c.raster.columns);
        EXPECT_EQ(g.nodeCountY, c.raster.rows);
        EXPECT_EQ(g.xMin, c.xMin);
        EXPECT_EQ(g.xMax, c.xMax);
        EXPECT_EQ(g.yMin, c.yMin);
        EXPECT_EQ(g.yMax, c.yMax);
        EXPECT_EQ(g.units, c.units);
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((gdi::Size{g.windowWidth, g.windowHeight}), c.window);
    }
    // The first row of the file is the northern one: node (0, 0) is its second row's first.
    TerravaDocument document;
    ASSERT_TRUE(document.openFile(folder.file("metres.tif")).ok);
    const GridFunction& g = document.grid;
    EXPECT_EQ(g.values[0][0], 4);
    EXPECT_EQ(g.values[2][0], 6);
    EXPECT_EQ(g.values[0][1], 1);
    EXPECT_EQ(g.values[2][1], 3);
    // valueAt takes ground coordinates, not node numbers: (105, 490) is the centre of the file's
    // first pixel, node (0, 1).
    EXPECT_EQ(g.valueAt(105, 490), 1);  // the top-left corner of the map
    // About ten round levels inside the valid values' range.
    EXPECT_EQ(document.grid.levels,
              raster::roundLevels(g.minValue, g.maxValue, kDefaultRasterLevels).values);
    // The levels cut the value range into one more band than there are levels, and each band has
    // its colour.
    EXPECT_EQ(document.grid.colors,
              gdi::sampleColourMap(gdi::ColourMapName::Viridis, document.grid.levelCount + 1));
}

// Builds one field twice, as a raster and as a data file, and compares the isolines as CSV text,
// so that the order and the direction of the segments must agree as well as their places.
TEST(RasterDocumentTest, ARasterAndTheEquivalentDataFileGiveTheSameIsolines) {
    TempDir folder;
    // 4 x 3 nodes, one unit apart, from (0.5, 0.5) to (3.5, 2.5).
    const double v[4][3] = {{1, 4, 2}, {3, 8, 5}, {2, 9, 7}, {0, 3, 6}};  // v[ix][iy]
    // The raster starts without values and the loops append them in file order, northern row
    // first; that is why iy counts down while the node index iy grows northwards. With the corner
    // at (0, 3) and pixels of one unit the centres run from 0.5 to 3.5 and from 2.5 down to 0.5.
    TestRaster raster = makeRaster(4, 3, {0, 1, 0, 3, 0, -1}, {});
    for (int iy = 2; iy >= 0; --iy) {
        for (int ix = 0; ix < 4; ++ix) raster.values.push_back(static_cast<float>(v[ix][iy]));
    }
    const std::string tif = folder.file("r.tif");
    writeTestRaster(tif, raster);
    // The header gives the drawing size, the x range, the y range and the number of levels. Then
    // come as many colour triples as there are bands, four for three levels, the node counts, and
    // the values with iy running fastest.
    std::string text = "800 500\n0.5 3.5\n0.5 2.5\n3\n";
    for (int k = 0; k <= 3; ++k) text += "0 0 0\n";
    text += "4 3\n";
    for (int ix = 0; ix < 4; ++ix) {
        for (int iy = 0; iy < 3; ++iy) text += std::to_string(v[ix][iy]) + "\n";
    }

    // The data file spreads 3 levels evenly over 0 to 9; the raster is given them as a list.
    TerravaDocument fromRaster;
    // The values run from 0 to 9, so three even levels are 9 / 4 = 2.25 apart. These numbers are
    // exact in binary, which lets the level lists be compared with ==.
    fromRaster.rasterOptions.style.levelList = {2.25, 4.5, 6.75};
    ASSERT_TRUE(fromRaster.openFile(tif).ok);
    TerravaDocument fromFile;
    ASSERT_TRUE(fromFile.openFile(folder.write("r.dat", text)).ok);
    EXPECT_FALSE(fromFile.source.raster);
    EXPECT_EQ(fromRaster.grid.levels, fromFile.grid.levels);
    for (bool parabolic : {true, false}) {
        // The user levels pick two awkward cases: 4.5 is already one of the levels, and 8 is
        // exactly the value of node (1, 1), so its isoline passes through a node.
        const std::string lines = isolineCsv(fromRaster.grid, parabolic, {4.5, 8});
        // Guards the comparison below: two empty listings would be equal too.
        EXPECT_GT(std::count(lines.begin(), lines.end(), '\n'), 20);
        EXPECT_EQ(lines, isolineCsv(fromFile.grid, parabolic, {4.5, 8}));
    }
}

// 6 x 6 nodes one unit apart from (0.5, 0.5), the four middle nodes without a value
// (-9999), drawn with a map of 50 x 100 pixels: cells of 10 x 20 pixels, and the hole,
// the nine cells around the missing nodes, x and y from 1.5 to 4.5: map pixels 10 to 39
// across and 21 to 79 down (row 80 shows y = 1.5 less a rounding, in the cell below).
class HoleTest : public ::testing::Test {
protected:
    // Writes the raster and opens it for each test. A fatal failure here keeps the test's body
    // from running, so the tests may take the loaded grid for granted.
    void SetUp() override {
        TestRaster raster = makeRaster(6, 6, {0, 1, 0, 6, 0, -1}, {}, -9999.0, 32633);
        for (int iy = 5; iy >= 0; --iy) {
            for (int ix = 0; ix < 6; ++ix) {
                // The node indices count from the south-west, as in the grid, although the pixels
                // are appended from the north. The other nodes have ix * ix + 3 * iy, from 0 at
                // node (0, 0) to 25 + 15 = 40 at node (5, 5).
                const bool missing = (ix == 2 || ix == 3) && (iy == 2 || iy == 3);
                raster.values.push_back(missing ? -9999.0f : static_cast<float>(ix * ix + 3 * iy));
            }
        }
        path_ = folder_.file("hole.tif");
        writeTestRaster(path_, raster);
        // The window takes 200 pixels across and 60 down besides the map, which leaves the 50 x
        // 100 pixels that the coordinates in these tests are worked out for.
        document_.rasterOptions.style.drawingSize = {250, 160};
        ASSERT_TRUE(document_.openFile(path_).ok);
    }
    // Map pixels, both ends included: 30 columns and 59 rows. The caller subtracts the map's
    // offset of 30 first if it starts from a pixel of the whole picture.
    static bool inHoleMap(int px, int py) { return px >= 10 && px <= 39 && py >= 21 && py <= 79; }
    // Ground coordinates with the edges left out: the cells next to the hole have values right up
    // to its edge, so an isoline may touch or follow that edge.
    static bool insideHole(double x, double y) { return x > 1.5 && x < 4.5 && y > 1.5 && y < 4.5; }

    // Members are destroyed in reverse order, so the folder outlives the document opened from a
    // file in it.
    TempDir folder_;
    std::string path_;
    TerravaDocument document_;
};

TEST_F(HoleTest, LevelsAndValueRangeComeFromTheValidValuesOnly) {
    const GridFunction& g = document_.grid;
    EXPECT_TRUE(g.hasHoles);
    // The file's -9999 is turned into NaN in the grid; left as a number it would become the
    // minimum and stretch the levels down to it.
    EXPECT_TRUE(std::isnan(g.values[2][3]));
    EXPECT_EQ(g.minValue, 0);
    EXPECT_EQ(g.maxValue, 25 + 15);
    // Round levels over 0 to 40: every 5 strictly inside, the index line on 25.
    EXPECT_EQ(g.levels, (std::vector<double>{5, 10, 15, 20, 25, 30, 35}));
    // Index lines fall on multiples of five level steps. The step is 5 here, so 25 is the only one
    // between 0 and 40.
    EXPECT_EQ(g.indexLevels, (std::vector<bool>{false, false, false, false, true, false, false}));
    EXPECT_EQ(g.levelDecimals, 0);
}

// Compares every map pixel with the hole in both directions: a no-data pixel outside it fails just
// as a coloured one inside it does.
TEST_F(HoleTest, BothColourModesPaintTheHoleAndOnlyTheHoleInTheNoDataColour) {
    TerravaView view(document_);
    const GridFunction& g = document_.grid;
    // The sizes are asserted first because the loops below address pixels up to (49, 99) of both
    // images.
    ASSERT_EQ(view.state().mapWidth, 50);
    ASSERT_EQ(view.state().mapHeight, 100);
    for (const gdi::Surface* image : {&g.steppedBitmap, &g.blendedBitmap}) {
        int holePixels = 0;
        for (int py = 0; py < 100; ++py) {
            for (int px = 0; px < 50; ++px) {
                const bool noData = image->pixel(px, py) == gdi::kNoDataColor;
                EXPECT_EQ(noData, inHoleMap(px, py)) << px << "," << py;
                holePixels += noData;
            }
        }
        // 30 columns times 59 rows, 1770 pixels.
        EXPECT_EQ(holePixels, 30 * 59);
    }
}

TEST_F(HoleTest, NoIsolineEntersTheHoleInEitherMode) {
    // The levels, and user levels at values the hole's edge nodes have.
    const std::vector<double> user = {1 + 3 * 2, 16 + 3 * 1, 9 + 3 * 4};
    for (bool parabolic : {true, false}) {
        int segments = 0;
        int turnedWrong = 0;
        forEachIsolineSegment(document_.grid, parabolic, user, [&](double, const Line& s) {
            ++segments;
            // The midpoint is tested rather than the ends, because the ends of a valid segment may
            // lie on the hole's edge.
            const double mx = 0.5 * (s.p1.x + s.p2.x);
            const double my = 0.5 * (s.p1.y + s.p2.y);
            EXPECT_FALSE(insideHole(mx, my))
                << s.p1.x << "," << s.p1.y << " " << s.p2.x << "," << s.p2.y;
            // Beside a hole too, the larger values lie on the left, a hair off the segment.
            const double dx = s.p2.x - s.p1.x, dy = s.p2.y - s.p1.y;
            // (-dy, dx) points to the left of the segment and is as long as the segment itself.
            // Dividing by that length makes the step to either side 0.001 units, however long the
            // segment is.
            const double hair = 1e-3 / std::hypot(dx, dy);
            const double left = document_.grid.valueAt(mx - hair * dy, my + hair * dx);
            const double right = document_.grid.valueAt(mx + hair * dy, my - hair * dx);
            // A comparison with NaN is false, so a side that has no value does not count as turned
            // wrong; only two real values in the wrong order do.
            turnedWrong += left < right;
        });
        // Without enough segments the checks inside the callback would pass by never running.
        EXPECT_GT(segments, 40);
        EXPECT_EQ(turnedWrong, 0) << parabolic;
    }
}

// The hole lies on either side in turn, since a direction worked out from a missing value could
// come out right by chance on one of them. With the hole on the right the values rise to the
// right, so the segment must run downwards to have them on its left; with the hole on the left it
// must run upwards.
TEST(HoleOrientationTest, ASegmentBesideAHoleHasTheLargerValuesOnItsLeft) {
    // 3 x 2 nodes one unit apart: one cell with values rising towards the hole (or away
    // from it), one hole. The isoline of 9.9 runs a tenth of a unit from the hole, where
    // the orientation probe (a tenth of the segment's length squared) reaches into it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        double v[3][2];  // v[ix][iy]
        // Linear between 0 and 10 over one unit, 9.9 is reached 0.99 of the way: at x = 0.99 where
        // the values rise from x = 0, and at 1 + 0.01 where they fall from x = 1.
        double isolineX;
        bool up;  // the segment runs upwards: the larger values lie towards lower x
    } cases[] = {
        {"hole on the right", {{0, 0}, {10, 10}, {nan, 5}}, 0.99, false},
        {"hole on the left", {{5, nan}, {10, 10}, {0, 0}}, 1.01, true},
    };
    for (const auto& c : cases) {
        GridFunction g;
        ASSERT_TRUE(g.allocate(3, 2, 1));
        g.xMin = 0, g.xMax = 2, g.yMin = 0, g.yMax = 1;
        for (int ix = 0; ix < 3; ++ix) {
            for (int iy = 0; iy < 2; ++iy) g.values[ix][iy] = c.v[ix][iy];
        }
        // No raster reader fills this grid, so the flag for its NaN nodes is set by hand. The
        // values must be in place before computeLevels, which takes the range from them.
        g.hasHoles = true;
        g.computeLevels();
        for (bool parabolic : {true, false}) {
            int segments = 0;
            forEachIsolineSegment(g, parabolic, std::vector<double>{9.9},
                                  [&](double v, const Line& s) {
                                      // The callback also receives the segments of the grid's own
                                      // levels. v is the very number handed in, so comparing it
                                      // with == is exact.
                                      if (v != 9.9) return;
                                      ++segments;
                                      EXPECT_NEAR(s.p1.x, c.isolineX, 1e-12) << c.name;
                                      EXPECT_EQ(s.p2.y > s.p1.y, c.up)
                                          << c.name << (parabolic ? ", parabolic" : ", linear");
                                  });
            // Catches an isoline that is dropped altogether beside the hole, which the checks in
            // the callback would not notice.
            EXPECT_GT(segments, 0) << c.name;
        }
    }
}

TEST_F(HoleTest, TheDrawingLeavesTheHoleToTheNoDataColourAndTheLegendShowsItsSwatch) {
    TerravaView view(document_);
    TerravaViewState& s = view.state();
    // Hachures and control points are switched on because they are drawn a little way beyond the
    // isolines and nodes they belong to and could spill into the hole.
    s.showHachures = s.showControlPoints = true;
    // Grid lines follow the node lines right across the map and would cross the hole as well.
    s.showGrid = false;
    // 19 is the value of node (4, 1), a corner of the hole, so this isoline and its hachures come
    // as close to the hole as they can.
    addUserLevel(s, 19);
    const gdi::Surface picture = renderPicture(document_.grid, s);
    // The hole's inside, clear of its edges by what reaches in from the cells around:
    // control points 2 pixels, hachures 0.2 units (2 pixels across, 4 up and down).
    for (int py = 21 + 5; py <= 79 - 5; ++py) {
        // The margins are one pixel more than the reach of the marks: 2 + 1 columns and 4 + 1
        // rows. Adding 30 turns a map pixel into a pixel of the whole picture.
        for (int px = 10 + 3; px <= 39 - 3; ++px) {
            EXPECT_EQ(picture.pixel(px + 30, py + 30), gdi::kNoDataColor) << px << "," << py;
        }
    }
    // The swatch below the strip: its box from y = H + 4 to H + 20, filled inside; the
    // strip's box ends 26 rows higher than without holes.
    const int W = 50, H = 100;
    // The swatch uses the strip's columns: the box sides are at W + 69 = 119 and W + 100 = 150,
    // with 30 filled pixels between them, and its rows run from 104 to 120. The strip's box
    // therefore ends at row 94, and row 93 is the last one with the colour of the highest band.
    EXPECT_EQ(picture.pixel(W + 69, H + 4), gdi::kBlack);
    EXPECT_EQ(picture.pixel(W + 70, H + 5), gdi::kNoDataColor);
    EXPECT_EQ(picture.pixel(W + 99, H + 19), gdi::kNoDataColor);
    EXPECT_EQ(picture.pixel(W + 100, H + 20), gdi::kBlack);
    EXPECT_EQ(picture.pixel(W + 80, H + 20 - 26), gdi::kBlack);  // the strip box's bottom
    EXPECT_EQ(picture.pixel(W + 80, H + 20 - 27), document_.grid.colors.back());

    // Without holes the strip runs down to its usual bottom, and there is no swatch.
    TestRaster full = makeRaster(6, 6, {0, 1, 0, 6, 0, -1}, std::vector<float>(36, 0.0f));
    // The values 0 to 35 with no no-data value declared give a grid without holes; the drawing
    // size is the same as before, so W and H still apply.
    for (int i = 0; i < 36; ++i) full.values[i] = static_cast<float>(i);
    writeTestRaster(folder_.file("full.tif"), full);
    TerravaDocument other;
    other.rasterOptions.style.drawingSize = {250, 160};
    ASSERT_TRUE(other.openFile(folder_.file("full.tif")).ok);
    TerravaView otherView(other);
    const gdi::Surface plain = renderPicture(other.grid, otherView.state());
    EXPECT_EQ(plain.pixel(W + 80, H + 19), other.grid.colors.back());
    EXPECT_EQ(plain.pixel(W + 80, H + 20), gdi::kBlack);
    EXPECT_EQ(plain.pixel(W + 69, H + 4), gdi::kBlack);  // the strip box's side, not a swatch
    EXPECT_EQ(plain.pixel(W + 68, H + 4), gdi::kWhite);
}

TEST_F(HoleTest, OverAHoleTheReadoutAndStatusSayNoDataAndAClickAddsNoIsoline) {
    TerravaView view(document_);
    // Pointer positions count from the window's corner, and the map starts at (30, 30). Map pixel
    // (25, 50) is x = 0.5 + 25 / 10 = 3 and y = 5.5 - 50 / 20 = 3, the middle of the hole.
    const gdi::Point hole{30 + 25, 30 + 50};  // (3, 3)
    const gdi::Point valid{30 + 5, 30 + 50};  // (1, 3)
    EXPECT_EQ(pointerStatusText(document_.grid, view.state(), hole),
              "Position: (3.0000, 3.0000) m  Value: no data");
    // The point is the middle of the cell with the node values 6, 7, 9 and 10, whose mean is 8.
    EXPECT_EQ(pointerStatusText(document_.grid, view.state(), valid),
              "Position: (1.0000, 3.0000) m  Value: 8.0000");
    EXPECT_EQ(view.OnMouseMove({2, 2}).status, "Ready");  // off the map

    // A click normally adds an isoline through the value under the pointer. Over the hole there is
    // no such value, so the state stays as it is and no repaint is asked for.
    const ActionResult onHole = view.OnLButtonDown(hole);
    EXPECT_FALSE(onHole.repaint);
    EXPECT_TRUE(view.state().userLevels.empty());
    view.OnLButtonDown(valid);
    // The new level is the interpolated value the status text showed for this point, not that of
    // the nearest node.
    EXPECT_EQ(view.state().userLevels, std::vector<double>{8});

    // The readout labels the swatch "no data" (the legend's own label gives way to it).
    const auto inkBesideSwatch = [&](gdi::Point pointer) {
        // Works on a copy of the state, so the readout and the pointer of one call carry over
        // neither to the view nor to the next call.
        TerravaViewState s = view.state();
        s.showValue = true;
        OnMouseMove(s, pointer);
        const gdi::Surface picture = renderPicture(document_.grid, s);
        int ink = 0;
        // Counts only the label's place: rows inside the swatch's height, and columns from the
        // start of the labels at W + 110 up to the legend box's right side at W + 170, which is
        // left out because its black line would count as ink.
        for (int y = 100 + 6; y <= 100 + 18; ++y) {
            for (int x = 50 + 110; x < 50 + 170; ++x) ink += picture.pixel(x, y) != gdi::kWhite;
        }
        return ink;
    };
    EXPECT_GT(inkBesideSwatch(hole), 20);
    EXPECT_EQ(inkBesideSwatch(valid), 0);
}

// Goes the whole way of a command-line export, from the options to the file on disk, and checks
// the written coordinates instead of the segments in memory.
TEST_F(HoleTest, TheExportedIsolinesListNoSegmentInTheHole) {
    TerravaOptions options;
    options.file = path_;
    options.size = gdi::Size{250, 160};
    options.exportIsolines = folder_.file("lines.csv");
    options.userLevels = {7, 19};
    std::FILE* err = std::tmpfile();
    ASSERT_EQ(runExport(options, err), 0) << contents(err);
    const std::string csv = readFile(options.exportIsolines);
    int rows = 0;
    // Skips the first line, which is not a row of numbers; at then points to the start of a row on
    // each turn of the loop.
    std::size_t at = csv.find('\n') + 1;
    while (at < csv.size()) {
        double value, x1, y1, x2, y2;
        ASSERT_EQ(std::sscanf(csv.c_str() + at, "%lf,%lf,%lf,%lf,%lf", &value, &x1, &y1, &x2, &y2),
                  5);
        EXPECT_FALSE(insideHole(0.5 * (x1 + x2), 0.5 * (y1 + y2))) << csv.substr(at, 60);
        ++rows;
        at = csv.find('\n', at) + 1;
    }
    EXPECT_GT(rows, 40);
}

TEST(RasterDocumentTest, ABigRasterIsReducedAndSaysSo) {
    TempDir folder;
    TestRaster raster = makeRaster(10, 8, {0, 1, 0, 8, 0, -1}, std::vector<float>(80, 3.0f));
    // One pixel differs so that the reduced grid still has a range of values: its block becomes (5
    // + 3 + 3 + 3) / 4 = 3.5 beside nodes of 3.
    raster.values[0] = 5;
    const std::string path = folder.file("big.tif");
    writeTestRaster(path, raster);
    const std::string notice =
        "read at 1:2: 10 x 8 pixels shown as 5 x 4 nodes, each the mean of the valid values "
        "of 2 x 2 pixels";

    TerravaDocument document;
    // 80 pixels do not fit in 20 nodes, but halving both sides gives 5 x 4 = 20, so a grid of
    // exactly the limit is accepted.
    document.rasterOptions.limits.maxNodes = 20;
    ASSERT_TRUE(document.openFile(path).ok);
    EXPECT_EQ(document.grid.nodeCountX, 5);
    EXPECT_EQ(document.grid.nodeCountY, 4);
    EXPECT_EQ(reductionNotice(document.source, document.grid), notice);
    TerravaView view(document);
    // The status bar names the file without its folder, while the command line repeats the path as
    // it was given.
    EXPECT_EQ(view.statusAfterOpening(), "big.tif: " + notice);

    TerravaOptions options;
    options.file = path;
    options.exportPng = folder.file("big.png");
    options.rasterLimits.maxNodes = 20;
    std::FILE* err = std::tmpfile();
    ASSERT_EQ(runExport(options, err), 0);
    // The notice goes to the error stream although the export succeeds and returns 0, so text
    // there is not by itself a failure.
    EXPECT_EQ(contents(err), "terrava: " + path + ": " + notice + "\n");

    // Read whole, nothing to say.
    TerravaDocument whole;
    // The limits keep their defaults here, which 80 nodes do not exceed.
    ASSERT_TRUE(whole.openFile(path).ok);
    EXPECT_EQ(reductionNotice(whole.source, whole.grid), "");
    EXPECT_EQ(TerravaView(whole).statusAfterOpening(), "Ready");
}

TEST(RasterDocumentTest, ARasterOpensWithoutGridLinesAndTheSwitchStillWorks) {
    TempDir folder;
    // 300 x 10 nodes make a map 1000 pixels wide: cells of 3.3 pixels. 100 x 50 nodes a
    // map of 1000 x 495: cells of 10 pixels. Both open without grid lines.
    writeTestRaster(folder.file("narrow.tif"),
                    makeRaster(300, 10, {0, 1, 0, 10, 0, -1}, std::vector<float>(3000, 1.0f)));
    writeTestRaster(folder.file("wide.tif"),
                    makeRaster(100, 50, {0, 1, 0, 50, 0, -1}, std::vector<float>(5000, 1.0f)));
    TerravaDocument document;
    // The view is made before a file is opened, so both loads below have to reach it through the
    // document.
    TerravaView view(document);
    ASSERT_TRUE(document.openFile(folder.file("wide.tif")).ok);
    EXPECT_FALSE(view.state().showGrid);
    // Turns the grid lines on between the two loads. Without this the next check could not tell
    // whether opening a raster switches them off or merely leaves them as they were.
    OnToggle(view.state(), &TerravaViewState::showGrid);
    ASSERT_TRUE(document.openFile(folder.file("narrow.tif")).ok);
    EXPECT_FALSE(view.state().showGrid);
    OnToggle(view.state(), &TerravaViewState::showGrid);
    EXPECT_TRUE(view.state().showGrid);

    // --no-grid keeps the grid lines off; made after the load, the view decides the same.
    TerravaDocument loaded;
    ASSERT_TRUE(loaded.openFile(folder.file("narrow.tif")).ok);
    TerravaView late(loaded);
    EXPECT_FALSE(late.state().showGrid);
    TerravaOptions noGrid;
    noGrid.noGrid = true;
    // The lines are already off at this point, so the option must set the switch to off; if it
    // flipped the switch, --no-grid would turn them on.
    replayOptions(late.state(), noGrid);
    EXPECT_FALSE(late.state().showGrid);
}

// Each case also checks that a refused file leaves the document untouched, with the built-in
// sample still in it.
TEST(RasterDocumentTest, FilesNeitherReaderTakesAndRastersThatCannotBeShownAreRefused) {
    TempDir folder;
    const std::string garbage = folder.write("dem.bin", std::string("\x01\x02garbage\n", 10));
    // The third term, 2, shifts x from row to row, which an axis-aligned grid of nodes cannot
    // represent.
    writeTestRaster(folder.file("rotated.tif"),
                    makeRaster(3, 2, {100, 10, 2, 500, 0, -20}, {1, 2, 3, 4, 5, 6}));
    // All six pixels hold the declared no-data value, -1, so no range is left to choose levels
    // from.
    writeTestRaster(folder.file("empty.tif"), makeRaster(3, 2, {100, 10, 0, 500, 0, -20},
                                                         std::vector<float>(6, -1.0f), -1.0));
    writeTestRaster(folder.file("one.tif"),
                    makeRaster(3, 2, {100, 10, 0, 500, 0, -20}, {1, 2, 3, 4, 5, 6}));
    const std::string comments = folder.write("notes.dat", "/ nothing but a comment\n");
    const std::string badData = folder.write("bad.dat", "800 500\n1 1\n");
    // Which message appears depends on how far the data file reader gets. If it finds no drawing
    // size, the file may be something else, GDAL is tried, and both reasons are given. Once the
    // size has been read, as in bad.dat, the file counts as a damaged data file and only the
    // reader's own message is shown.
    const struct {
        std::string file;
        int band;
        std::string message;
    } cases[] = {
        {garbage, 1,
         garbage +
             ": not a Terrava data file (line 1: expected the drawing size: width and height in "
             "pixels, both above 0) and not a raster GDAL can read (`" +
             garbage + "' not recognized as a supported file format.)"},
        {comments, 1,
         comments +
             ": not a Terrava data file (line 2: the file ends; expected the drawing size: width "
             "and height in pixels, both above 0) and not a raster GDAL can read (`" +
             comments + "' not recognized as a supported file format.)"},
        {folder.file("rotated.tif"), 1,
         folder.file("rotated.tif") +
             ": the raster is rotated or sheared (its geotransform has terms across the axes); "
             "only rasters aligned with x and y can be shown"},
        {folder.file("empty.tif"), 1,
         folder.file("empty.tif") + ": the raster has no valid value (all no data)"},
        {folder.file("one.tif"), 2,
         folder.file("one.tif") + ": there is no band 2 (the raster has 1 band)"},
        // A damaged data file keeps its own message.
        {badData, 1,
         badData + ": Wrong file format! line 2: expected the x range: xMin xMax, finite, xMin "
                   "below xMax"},
    };
    for (const auto& c : cases) {
        TerravaDocument document;
        // A view is attached so that the failed load also runs with one listening.
        TerravaView view(document);
        document.rasterOptions.band = c.band;
        const LoadResult load = document.openFile(c.file);
        EXPECT_FALSE(load.ok);
        EXPECT_EQ(commandLineText(load, c.file), c.message);
        EXPECT_EQ(messageBoxText(load, c.file).find(c.file) != std::string::npos, true);
        // The sample has 5 x 5 nodes, whereas the rasters written here have 3 columns.
        EXPECT_EQ(document.grid.nodeCountX, 5);  // the built-in sample stays
        EXPECT_FALSE(document.source.raster);
    }
}

TEST(RasterDocumentTest, BigFilesAreReadInFullOnlyWhenTheFirstMegabyteLeavesItOpen) {
    TempDir folder;
    // A data file of 2 x 80000 nodes (1.7 MB) reads as ever.
    std::string text = "800 500\n0 1\n0 1\n1\n0 0 0\n9 9 9\n2 80000\n";
    // About 10 bytes a line make roughly 1.7 MB. The fraction .125 is exact in binary, so the
    // value read back can be compared with ==.
    for (int i = 0; i < 160000; ++i) text += std::to_string(i % 97) + ".1250000\n";
    TerravaDocument document;
    const LoadResult load = document.openFile(folder.write("long.dat", text));
    ASSERT_TRUE(load.ok) << commandLineText(load, "long.dat");
    EXPECT_EQ(document.grid.nodeCountY, 80000);
    // The values are listed with iy running fastest, so node (1, 79999) is number 80000 + 79999 =
    // 159999, the last one; 159999 % 97 is 46.
    EXPECT_EQ(document.grid.values[1][79999], 159999 % 97 + 0.125);
    // Cut short after the first megabyte, its failure lies beyond it.
    text.resize(text.size() - std::string("46.1250000\n").size());
    const std::string cut = folder.write("cut.dat", text);
    EXPECT_EQ(commandLineText(TerravaDocument().openFile(cut), cut),
              cut +
                  ": Wrong file format! line 160007: the file ends; expected the value of node "
                  "(1, 79999), a finite number");

    // Two megabytes of binary without a line end: the first megabyte's first line, cut
    // at a NUL byte, already decides.
    const std::string binary =
        folder.write("zeros.bin", "\x7f" + std::string(std::size_t{2} << 20, '\0'));
    EXPECT_EQ(commandLineText(TerravaDocument().openFile(binary), binary),
              binary +
                  ": not a Terrava data file (line 1: expected the drawing size: width and height "
                  "in pixels, both above 0) and not a raster GDAL can read (`" +
                  binary + "' not recognized as a supported file format.)");
}

TEST(RasterDocumentTest, RasterOptionsAreReadAndRefusedWithoutARaster) {
    // Builds the argument vector main would receive: the program's name first, and a null pointer
    // after the last argument that is not counted. The pointers are taken only after the insert,
    // which moves the strings, and they stay valid until the lambda returns.
    auto parse = [](std::vector<std::string> args) {
        args.insert(args.begin(), "terrava");
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        argv.push_back(nullptr);
        return parseCommandLine(static_cast<int>(args.size()), argv.data());
    };
    // Mixes the two spellings of an option's value, after a space and after an equals sign.
    const CommandLineResult r =
        parse({"--levels", "4", "--colours=cividis", "--size", "640,480", "--band", "2", "d.tif"});
    ASSERT_EQ(r.outcome, cli::ParseOutcome::Run) << r.error;
    const RasterOptions o = r.options.rasterOptions();
    EXPECT_EQ(o.band, 2);
    EXPECT_EQ(o.style.levelCount, 4);
    EXPECT_EQ(o.style.colours, gdi::ColourMapName::Cividis);
    EXPECT_EQ(o.style.drawingSize, (gdi::Size{640, 480}));
    EXPECT_EQ(parse({"x.tif"}).options.rasterOptions().style.levelCount, 10);

    // These values are wrong whatever the file, so the parser refuses them itself, without a file
    // name being given.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } wrong[] = {
        {{"--levels", "0"},
         "invalid value for --levels: '0' (expected a whole number from 1 to 10000)"},
        {{"--levels", "2.5"},
         "invalid value for --levels: '2.5' (expected a whole number from 1 to 10000)"},
        {{"--colours", "jet"},
         "invalid value for --colours: 'jet' (expected viridis, cividis, terrain, gray)"},
        {{"--size", "0,300"},
         "invalid value for --size: '0,300' (expected W,H with each side 1 to " +
             std::to_string(kMaxDrawingSide) + " and at most " + std::to_string(kMaxDrawingPixels) +
             " pixels in all)"},
        {{"--band", "0"}, "invalid value for --band: '0' (expected a band number from 1)"},
    };
    for (const auto& c : wrong) {
        const CommandLineResult bad = parse(c.args);
        EXPECT_EQ(bad.outcome, cli::ParseOutcome::UsageError);
        EXPECT_EQ(bad.error, c.error);
    }

    TempDir folder;
    const std::string data = std::string(FIELDVIEW_SOURCE_DIR) + "/examples/terrava-sample.dat";
    writeTestRaster(folder.file("r.tif"),
                    makeRaster(3, 2, {0, 1, 0, 2, 0, -1}, {1, 2, 3, 4, 5, 6}));
    // These command lines parse well; whether they are allowed depends on the kind of file they
    // name, so rasterOnlyError decides it in a second step. An empty text means no objection, and
    // without a file the built-in sample is meant.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } refusals[] = {
        {{"--levels", "4"},
         "--levels is for a raster; the built-in sample has its own levels, colours and size"},
        {{"--colours", "gray", data},
         "--colours is for a raster; " + data +
             " is a Terrava data file, which has its own levels, colours and size"},
        {{"--size", "300,200", data},
         "--size is for a raster; " + data +
             " is a Terrava data file, which has its own levels, colours and size"},
        {{"--levels", "4", folder.file("r.tif")}, ""},
        {{data}, ""},
    };
    for (const auto& c : refusals) EXPECT_EQ(rasterOnlyError(parse(c.args).options), c.error);
}

// --interval, --offset, --levels-list and --index-every reach the raster's levels.
TEST(RasterDocumentTest, TheLevelOptionsChooseTheRastersLevels) {
    auto parse = [](std::vector<std::string> args) {
        args.insert(args.begin(), "terrava");
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        argv.push_back(nullptr);
        return parseCommandLine(static_cast<int>(args.size()), argv.data());
    };
    TempDir folder;
    // Values 0 to 47 (3 x 2 nodes).
    const std::string tif = folder.file("r.tif");
    writeTestRaster(tif, makeRaster(3, 2, {0, 1, 0, 2, 0, -1}, {0, 10, 20, 30, 40, 47}));
    const struct {
        std::vector<std::string> args;
        // Levels outside the value range are dropped: 99 lies above 47. The automatic round levels
        // leave out the range's ends, whereas --interval 10 keeps a level on the minimum, 0. With
        // --range the given ends replace those of the values, so levels up to 800 stay although no
        // value exceeds 47.
        std::vector<double> levels;
        // An index line comes at every fifth step unless --index-every says otherwise. With an
        // interval the steps count from the offset: 5 + 10 k with every second one marks 5, 25 and
        // 45. With a list they count from its first entry, so 12.5 is marked. Levels 200 apart
        // would be marked at 0 and 1000, neither of which is drawn.
        std::vector<bool> index;
    } cases[] = {
        {{tif}, {5, 10, 15, 20, 25, 30, 35, 40, 45}, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {{"--interval", "10", tif}, {0, 10, 20, 30, 40}, {1, 0, 0, 0, 0}},
        {{"--interval", "10", "--offset", "5", "--index-every", "2", tif},
         {5, 15, 25, 35, 45},
         {1, 0, 1, 0, 1}},
        {{"--levels-list", "12.5,40,99", tif}, {12.5, 40}, {1, 0}},
        {{"--range", "0,1000", "--levels", "4", tif}, {200, 400, 600, 800}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const CommandLineResult r = parse(c.args);
        ASSERT_EQ(r.outcome, cli::ParseOutcome::Run) << r.error;
        EXPECT_EQ(rasterOnlyError(r.options), "");
        TerravaDocument document;
        document.rasterOptions = r.options.rasterOptions();
        ASSERT_TRUE(document.openFile(tif).ok);
        EXPECT_EQ(document.grid.levels, c.levels);
        EXPECT_EQ(document.grid.indexLevels, c.index);
        EXPECT_EQ(document.grid.colors.size(), c.levels.size() + 1);
    }

    // Levels that cannot be drawn leave the document as it was, saying why.
    TerravaDocument document;
    ASSERT_TRUE(document.openFile(tif).ok);
    // A copy, because the same document is opened again below and its levels are compared
    // afterwards.
    const std::vector<double> before = document.grid.levels;
    // Levels at 50 + 100 k are ..., -50, 50, ...: the range from 0 to 47 falls between two of
    // them.
    document.rasterOptions.style.interval = 100;
    document.rasterOptions.style.offset = 50;
    const LoadResult load = document.openFile(tif);
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(commandLineText(load, tif), tif + ": no level of --interval 100 lies in 0 to 47");
    EXPECT_EQ(document.grid.levels, before);

    const std::string data = std::string(FIELDVIEW_SOURCE_DIR) + "/examples/terrava-sample.dat";
    // The parser also refuses options that are fine by themselves but not in this combination:
    // --offset without --interval, and two ways of choosing the levels at once.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } wrong[] = {
        {{"--interval", "0", tif}, "invalid value for --interval: '0' (expected a number above 0)"},
        {{"--offset", "5", tif}, "--offset needs --interval"},
        {{"--interval", "5", "--levels-list", "1,2", tif},
         "--interval and --levels-list do not go together"},
        {{"--levels-list", "1,,2", tif},
         "invalid value for --levels-list: '1,,2' (expected numbers separated by commas (A,B,C), "
         "at most 10000)"},
        {{"--index-every", "0", tif},
         "invalid value for --index-every: '0' (expected a whole number from 1 to 10000)"},
    };
    for (const auto& c : wrong) {
        const CommandLineResult bad = parse(c.args);
        EXPECT_EQ(bad.outcome, cli::ParseOutcome::UsageError);
        EXPECT_EQ(bad.error, c.error);
    }
    EXPECT_EQ(rasterOnlyError(parse({"--interval", "5", data}).options),
              "--interval is for a raster; " + data +
                  " is a Terrava data file, which has its own levels, colours and size");
}

}  // namespace
}  // namespace terrava

namespace terrava {
namespace {

// Copies the file at from to the GDAL path to (/vsigzip/..., /vsizip/.../name).
void copyThroughGdal(const std::string& from, const std::string& to) {
    const std::string bytes = readFile(from);
    VSILFILE* out = VSIFOpenL(to.c_str(), "wb");
    // An ASSERT returns from this function only, which is why it has to return void; the calling
    // test goes on with the failure recorded.
    ASSERT_NE(out, nullptr) << to;
    ASSERT_EQ(VSIFWriteL(bytes.data(), 1, bytes.size(), out), bytes.size());
    // Closing writes the rest of the compressed data and the end of the archive, so the file can
    // be read only after this.
    VSIFCloseL(out);
}

// Every name Isoline opens opens in Terrava too: a variable of a NetCDF file by its
// NETCDF: name or --variable, a raster inside a zip or a gzip file. A file of several
// variables without one named is refused with their list and changes nothing.
TEST(RasterDocumentTest, EveryGdalNameFormOpensAndAVariableIsChosen) {
    TempDir folder;
    TestNetcdf fixture;
    TestVariable sst;
    sst.values = {1, 2, 3, 4, 5, 6};
    sst.units = "degC";
    // ice and mask start as copies of sst, which keeps its default name. ice gets its own values
    // and unit; mask changes only its name, so it has the maximum 6 and the unit degC of sst.
    TestVariable ice = sst;
    ice.name = "ice";
    ice.values = {6, 5, 4, 3, 2, 1};
    ice.units = "1";
    TestVariable mask = sst;
    mask.name = "mask";
    fixture.variables = {sst, ice, mask};
    const std::string nc = folder.file("dem.nc");
    writeTestNetcdf(nc, fixture);
    const std::string asc = folder.file("hill.asc");
    // The last value is 7, not 6, so the packed copies can be told from the NetCDF variables
    // opened just before them on the same document.
    writeTestRaster(asc, makeRaster(3, 2, {0, 1, 0, 2, 0, -1}, {1, 2, 3, 4, 5, 7}), "AAIGrid");
    copyThroughGdal(asc, "/vsigzip/" + folder.file("hill.asc.gz"));
    copyThroughGdal(asc, "/vsizip/" + folder.file("hill.zip") + "/hill.asc");

    TerravaDocument document;
    const LoadResult several = document.openFile(nc);
    EXPECT_FALSE(several.ok);
    EXPECT_EQ(commandLineText(several, nc),
              nc + " has 3 variables: sst, ice, mask; choose one with --variable");
    // The names come back as a list as well as in the message, so a caller can offer the choice
    // without taking the text apart.
    EXPECT_EQ(several.variables.size(), 3u);
    EXPECT_FALSE(document.source.raster) << "the built-in sample stays";

    // The first name is GDAL's own form for one variable of a file, NETCDF:"file":variable, and
    // needs no option; the second gives the plain file and leaves the choice to --variable.
    const struct {
        std::string name;
        std::string variable;  // --variable
        double maxValue;
        const char* units;
    } cases[] = {
        {"NETCDF:\"" + nc + "\":ice", "", 6, "1"},
        {nc, "mask", 6, "degC"},
        {"/vsigzip/" + folder.file("hill.asc.gz"), "", 7, ""},
        {"/vsizip/" + folder.file("hill.zip") + "/hill.asc", "", 7, ""},
    };
    for (const auto& c : cases) {
        // Set for every case, the empty ones included: the options stay with the document, so an
        // earlier choice would otherwise apply to the next file.
        document.rasterOptions.variable = c.variable;
        const LoadResult load = document.openFile(c.name);
        ASSERT_TRUE(load.ok) << c.name << ": " << commandLineText(load, c.name);
        EXPECT_TRUE(document.source.raster);
        EXPECT_EQ(document.grid.maxValue, c.maxValue) << c.name;
        // source.valueUnits keeps the file's own spelling, degC; the grid's valueUnits is the one
        // rewritten for display.
        EXPECT_EQ(document.source.valueUnits, c.units) << c.name;
    }
    document.rasterOptions.variable = "salt";
    const LoadResult missing = document.openFile(nc);
    EXPECT_EQ(commandLineText(missing, nc),
              nc + ": there is no variable 'salt' (the file has sst, ice, mask)");
}

}  // namespace
}  // namespace terrava

namespace terrava {
namespace {

// A packed NetCDF series of three steps, in degrees Celsius, six-hourly.
std::string writeSeaSurface(const TempDir& folder) {
    TestNetcdf fixture;
    fixture.times = {0, 6, 12};
    fixture.timeUnits = "hours since 2024-09-12 00:00:00";
    TestVariable sst;
    // The values are stored as 16-bit integers in hundredths: 2610 * 0.01 is 26.1 degrees. The
    // expected texts therefore hold only if the scale is applied on reading.
    sst.type = GDT_Int16;
    sst.scale = 0.01;
    sst.units = "degC";
    // Appends the steps one after the other, each a degree (100 hundredths) warmer than the one
    // before, so that a value tells which step it came from.
    for (int step = 0; step < 3; ++step)
        for (double v : {2610.0, 2620.0, 2630.0, 2500.0, 2400.0, 2300.0})
            sst.values.push_back(v + step * 100);
    fixture.variables = {sst};
    const std::string path = folder.file("sst.nc");
    writeTestNetcdf(path, fixture);
    return path;
}

// The band's unit follows every value the status bar, the readout and the legend write,
// and a step's date ends the status text.
TEST(RasterDocumentTest, UnitsAndDatesFollowTheValues) {
    TempDir folder;
    const std::string path = writeSeaSurface(folder);
    TerravaDocument document;
    // The steps appear as bands counted from 1, so band 2 is the one six hours after the start.
    document.rasterOptions.band = 2;
    ASSERT_TRUE(document.openFile(path).ok);
    EXPECT_EQ(document.grid.valueUnits, "\u00b0C");
    EXPECT_EQ(document.grid.stepDate, "2024-09-12 06:00");
    EXPECT_EQ(document.source.bandCount, 3);
    TerravaView view(document);
    const PictureLayout L = layoutOf(view.state());
    const std::string status =
        pointerStatusText(document.grid, view.state(), {L.mapLeft(), L.mapTop()});
    // The map's corner shows the first value of the second step, (2610 + 100) * 0.01 = 27.1. Only
    // the text from "Value:" on is compared, so the position before it does not matter.
    EXPECT_EQ(status.substr(status.find("Value:")), "Value: 27.1000 \u00b0C  2024-09-12 06:00")
        << status;
    // A surface of one pixel is enough, since the painter is only used to measure text.
    gdi::Surface s(1, 1);
    gdi::Painter painter(s);
    // The suffix is four bytes long in UTF-8: a space, two bytes for the degree sign, and C.
    for (const std::string& text : levelLabelTexts(painter, document.grid, L, 10))
        EXPECT_EQ(text.substr(text.size() - 4), " \u00b0C") << text;
    for (const std::string& text : valueRangeTexts(painter, document.grid, L))
        EXPECT_EQ(text.substr(text.size() - 4), " \u00b0C") << text;
}

// --range spreads the levels and colours over its ends, whatever the band holds.
TEST(RasterDocumentTest, AGivenRangeSpreadsTheLevelsWhateverTheValues) {
    TempDir folder;
    const std::string path = writeSeaSurface(folder);
    const auto parse = [](std::vector<std::string> args) {
        args.insert(args.begin(), "terrava");
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        return parseCommandLine(static_cast<int>(args.size()), argv.data());
    };
    // The first step holds values from 23 to 26.3, so levels taken from the band itself would
    // differ. Four levels over 20 to 30 give a step of 2, and the ends themselves get no level:
    // 22, 24, 26 and 28.
    const CommandLineResult r = parse({"--range", "20,30", "--levels", "4", path});
    ASSERT_EQ(r.outcome, cli::ParseOutcome::Run) << r.error;
    TerravaDocument document;
    document.rasterOptions = r.options.rasterOptions();
    ASSERT_TRUE(document.openFile(path).ok);
    EXPECT_EQ(document.grid.minValue, 20);
    EXPECT_EQ(document.grid.maxValue, 30);
    EXPECT_EQ(document.grid.levels, (std::vector<double>{22, 24, 26, 28}));
    // In turn: ends the wrong way round, one number only, no numbers, equal ends, an infinite end,
    // and one number too many.
    for (const char* wrong : {"30,20", "1", "a,b", "1,1", "1,inf", "1,2,3"}) {
        const CommandLineResult bad = parse({"--range", wrong, path});
        EXPECT_EQ(bad.outcome, cli::ParseOutcome::UsageError) << wrong;
        EXPECT_EQ(bad.error, std::string("invalid value for --range: '") + wrong +
                                 "' (expected LO,HI: two finite numbers, LO below HI)");
    }
    const CommandLineResult data = parse(
        {"--range", "1,2", std::string(FIELDVIEW_SOURCE_DIR) + "/examples/terrava-sample.dat"});
    // rfind with position 0 can match only at the start, so this checks how the message begins and
    // leaves the rest, which names the file, open.
    EXPECT_EQ(rasterOnlyError(data.options).rfind("--range is for a raster", 0), 0u);
}

}  // namespace
}  // namespace terrava
