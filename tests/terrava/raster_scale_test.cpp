// A raster's isolines do not depend on the scale of its coordinates or of its values: the
// same raster with x and y, or with its values, multiplied by any power of ten from 1e-30 to
// 1e30 gives the same segments, scaled, in both diagonal modes, for its levels and for user
// levels (a clicked one too); the control points and hachures drawn on them are the same
// pixels, and a user level's label is written to fit. A data file keeps the documented
// tolerances in its own units.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/painter.h"
#include "platform/raster/raster_grid.h"
#include "terrava/isolines/cell_isoline_traversal.h"
#include "terrava/isolines/hachure.h"
#include "terrava/isolines/isoline_segments.h"
#include "terrava/model/raster_function.h"
#include "terrava/view/labelled_isolines.h"
#include "terrava/view/picture.h"
#include "terrava/view/view_actions.h"
#include "terrava/view/view_drawing.h"

namespace terrava {
namespace {

constexpr int kColumns = 40;
constexpr int kRows = 30;
constexpr double kCell = 25;    // metres between nodes before scaling
constexpr double kLeft = 1000;  // x of the first node before scaling
constexpr double kBottom = 2000;

// A hill and a valley on a slope, with a value that repeats exactly (a plateau row) so that
// corners fall on a level; coordinates and values multiplied by the two scales.
raster::RasterGrid scaledRaster(double coordinateScale, double valueScale) {
    raster::RasterGrid r;
    r.columns = kColumns;
    r.rows = kRows;
    for (int ix = 0; ix < kColumns; ++ix) r.xs.push_back((kLeft + kCell * ix) * coordinateScale);
    for (int iy = 0; iy < kRows; ++iy) r.ys.push_back((kBottom + kCell * iy) * coordinateScale);
    for (int iy = 0; iy < kRows; ++iy) {
        for (int ix = 0; ix < kColumns; ++ix) {
            double v = 120 + 40 * std::sin(ix / 5.0) * std::cos(iy / 7.0) + 0.7 * ix;
            if (iy == 3) v = 150;
            r.values.push_back(v * valueScale);
        }
    }
    r.valid.assign(r.values.size(), 1);
    r.validCount = static_cast<std::int64_t>(r.values.size());
    r.minValue = r.maxValue = r.values[0];
    for (double v : r.values) {
        r.minValue = std::min(r.minValue, v);
        r.maxValue = std::max(r.maxValue, v);
    }
    r.sourceColumns = kColumns;
    r.sourceRows = kRows;
    return r;
}

GridFunction functionOf(double coordinateScale, double valueScale) {
    GridFunction grid;
    RasterStyle style;
    style.levelCount = 12;
    style.drawingSize = {800, 560};
    EXPECT_TRUE(functionFromRaster(scaledRaster(coordinateScale, valueScale), style, grid));
    TerravaViewState view;
    EXPECT_TRUE(initialUpdate(grid, view));
    return grid;
}

struct Segment {
    double value;
    Line line;
};

std::vector<Segment> segmentsOf(const GridFunction& grid, bool parabolic,
                                const std::vector<double>& userLevels) {
    std::vector<Segment> out;
    forEachIsolineSegment(grid, parabolic, userLevels, [&](double value, const Line& line) {
        out.push_back({value, line});
    });
    return out;
}

// The powers of ten from 1e-30 to 1e30.
std::vector<double> scales() {
    std::vector<double> out;
    for (int e = -30; e <= 30; ++e) out.push_back(std::pow(10.0, e));
    return out;
}

// Every segment of the scaled raster, brought back by the scales, lies within a billionth of
// a cell of the unscaled one's, in the same order and orientation.
void expectSameSegments(double coordinateScale, double valueScale, bool parabolic) {
    const GridFunction base = functionOf(1, 1);
    const GridFunction scaled = functionOf(coordinateScale, valueScale);
    // A level of the user's, and the value a click in the map's middle reads.
    const double user = 137.25;
    const double clicked = base.valueAtPixel(base.mapWidth / 2, base.mapHeight / 3);
    const std::vector<Segment> expected = segmentsOf(base, parabolic, {user, clicked});
    const std::vector<Segment> got = segmentsOf(
        scaled, parabolic,
        {user * valueScale, scaled.valueAtPixel(scaled.mapWidth / 2, scaled.mapHeight / 3)});
    ASSERT_GT(expected.size(), 500u);
    ASSERT_EQ(got.size(), expected.size());
    const double near = 1e-9 * kCell;
    for (std::size_t k = 0; k < got.size(); ++k) {
        const Segment& e = expected[k];
        const Segment& g = got[k];
        ASSERT_NEAR(g.value / valueScale, e.value, 1e-12 * (base.maxValue - base.minValue)) << k;
        ASSERT_NEAR(g.line.p1.x / coordinateScale, e.line.p1.x, near) << k;
        ASSERT_NEAR(g.line.p1.y / coordinateScale, e.line.p1.y, near) << k;
        ASSERT_NEAR(g.line.p2.x / coordinateScale, e.line.p2.x, near) << k;
        ASSERT_NEAR(g.line.p2.y / coordinateScale, e.line.p2.y, near) << k;
    }
}

TEST(RasterScaleTest, CoordinatesScaledByAnyPowerOfTenGiveTheSameIsolinesScaled) {
    for (bool parabolic : {true, false}) {
        for (double s : scales()) {
            SCOPED_TRACE(::testing::Message()
                         << "coordinates x " << s << ", parabolic " << parabolic);
            expectSameSegments(s, 1, parabolic);
        }
    }
}

TEST(RasterScaleTest, ValuesScaledByAnyPowerOfTenGiveTheSameIsolines) {
    for (bool parabolic : {true, false}) {
        for (double s : scales()) {
            SCOPED_TRACE(::testing::Message() << "values x " << s << ", parabolic " << parabolic);
            expectSameSegments(1, s, parabolic);
        }
    }
}

TEST(RasterScaleTest, BothScaledAtOnceGiveTheSameIsolines) {
    const double pairs[][2] = {{1.0 / 111320, 1}, {1, 1e-5}, {1e-30, 1e30}, {1e30, 1e-30}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(::testing::Message() << "coordinates x " << p[0] << ", values x " << p[1]);
        expectSameSegments(p[0], p[1], true);
    }
}

// The builder's shortcuts rule out cells by the tolerances of the raster's frame: on and off
// give the same segments at every scale.
TEST(RasterScaleTest, ShortcutsGiveTheFullProcedureInTheRastersFrame) {
    for (const auto& p : {std::pair{1e-30, 1e-30}, std::pair{1e30, 1e30}, std::pair{1.0, 1e-12},
                          std::pair{1e-7, 1e15}}) {
        const GridFunction grid = functionOf(p.first, p.second);
        for (bool parabolic : {true, false}) {
            std::vector<double> levels = grid.levels;
            levels.push_back(grid.maxValue);
            levels.push_back(grid.values[7][3]);  // the plateau's value, on a row of nodes
            for (double level : levels) {
                std::vector<Line> fast, full;
                CellIsolineBuilder on(grid);
                CellIsolineBuilder off(grid);
                off.setShortcuts(false);
                on.forEachSegment(parabolic, level, [&](const Line& l) { fast.push_back(l); });
                off.forEachSegment(parabolic, level, [&](const Line& l) { full.push_back(l); });
                ASSERT_EQ(fast.size(), full.size()) << p.first << " " << p.second << " " << level;
                for (std::size_t k = 0; k < fast.size(); ++k) {
                    ASSERT_EQ(fast[k].p1.x, full[k].p1.x);
                    ASSERT_EQ(fast[k].p1.y, full[k].p1.y);
                    ASSERT_EQ(fast[k].p2.x, full[k].p2.x);
                    ASSERT_EQ(fast[k].p2.y, full[k].p2.y);
                }
            }
        }
    }
}

// The map pixels of the isolines with their control points and hachures.
gdi::Surface mapMarks(const GridFunction& grid, double user) {
    TerravaViewState view;
    view.mapWidth = grid.mapWidth;
    view.mapHeight = grid.mapHeight;
    view.showMap = false;
    view.showGrid = false;
    view.showHachures = true;
    view.showControlPoints = true;
    view.userLevels = {user};
    const gdi::Surface whole = renderPicture(grid, view);
    gdi::Surface map(grid.mapWidth, grid.mapHeight);
    for (int y = 0; y < grid.mapHeight; ++y) {
        for (int x = 0; x < grid.mapWidth; ++x) map.setPixel(x, y, whole.pixel(x + 30, y + 30));
    }
    return map;
}

TEST(RasterScaleTest, ControlPointsAndHachuresAreTheSamePixelsAtEveryScale) {
    const GridFunction base = functionOf(1, 1);
    const gdi::Surface expected = mapMarks(base, 137.25);
    for (const auto& p : {std::pair{1e-30, 1.0}, std::pair{1e30, 1.0}, std::pair{1.0, 1e-30},
                          std::pair{1.0, 1e30}, std::pair{1.0 / 111320, 1e-5}}) {
        SCOPED_TRACE(::testing::Message() << p.first << ", " << p.second);
        const gdi::Surface got = mapMarks(functionOf(p.first, p.second), 137.25 * p.second);
        int differ = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x)
                differ += got.pixel(x, y) != expected.pixel(x, y);
        }
        EXPECT_EQ(differ, 0);
    }
}

// The raster's tick in map pixels is the documented one wherever the segment's middle falls
// on a whole pixel (elsewhere the documented middle is a half pixel, rounded either way).
TEST(RasterScaleTest, ARastersTickIsTheDocumentedTickWhereTheMiddleIsAWholePixel) {
    const GridFunction raster = functionOf(1, 1);
    GridFunction file = raster;
    file.isolineFrame = IsolineFrame::Domain;
    int compared = 0;
    for (int ax = 40; ax < 560; ax += 37) {
        for (int ay = 30; ay < 470; ay += 41) {
            for (const gdi::Point d : {gdi::Point{6, 0}, gdi::Point{0, -8}, gdi::Point{4, 10},
                                       gdi::Point{-12, 2}, gdi::Point{-2, -2}}) {
                const gdi::Point a{ax, ay};
                const gdi::Point b{ax + d.x, ay + d.y};
                gdi::Surface fromRaster(700, 600), fromFile(700, 600);
                gdi::Painter p1(fromRaster), p2(fromFile);
                drawHachure(p1, raster, a, b);
                drawHachure(p2, file, a, b);
                int ink = 0;
                for (int y = 0; y < 600; ++y) {
                    for (int x = 0; x < 700; ++x) {
                        ASSERT_EQ(fromRaster.pixel(x, y), fromFile.pixel(x, y)) << x << "," << y;
                        ink += fromRaster.pixel(x, y) != gdi::kWhite;
                    }
                }
                EXPECT_GT(ink, 5);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 100);
}

TEST(RasterScaleTest, AClickedLevelIsTheScaledValueAndItsLabelFits) {
    for (double s : {1e-30, 1.0, 1e30}) {
        GridFunction grid = functionOf(1, s);
        TerravaViewState view;
        ASSERT_TRUE(initialUpdate(grid, view));
        ASSERT_TRUE(
            OnLButtonDown(view, grid, {30 + grid.mapWidth / 2, 30 + grid.mapHeight / 3}).repaint);
        ASSERT_EQ(view.userLevels.size(), 1u);
        EXPECT_EQ(view.userLevels[0], grid.valueAtPixel(grid.mapWidth / 2, grid.mapHeight / 3));
        view.showLabels = true;
        gdi::Surface surface(pictureSize(grid).width, pictureSize(grid).height);
        gdi::Painter painter(surface);
        const std::vector<labels::LevelLayout> layout = labelledIsolines(painter, grid, view);
        ASSERT_EQ(layout.size(), static_cast<std::size_t>(grid.levelCount) + 1);
        // Within the legend's room for a label, as the levels' own labels are.
        const std::string& text = layout.back().text;
        EXPECT_LE(painter.textExtent(text).width, 200 - 110 + 30) << text;
        EXPECT_FALSE(layout.back().lines.empty());
    }
}

// The status bar and the readout tell neighbouring pixels and the ends of the value range
// apart at any scale: positions around 1e-27 and values around 1e-28 read as neither zero nor
// alike.
TEST(RasterScaleTest, TheStatusAndTheReadoutReadAtEveryScale) {
    for (const double s : {1e-30, 1.0, 1e30}) {
        SCOPED_TRACE(::testing::Message() << s);
        GridFunction grid = functionOf(s, s);
        TerravaViewState view;
        ASSERT_TRUE(initialUpdate(grid, view));
        const std::string one = pointerStatusText(grid, view, {130, 90});
        const std::string next = pointerStatusText(grid, view, {131, 91});
        EXPECT_NE(one, next);
        EXPECT_EQ(one.find("(0.0000"), std::string::npos) << one;
        EXPECT_LE(one.size(), 80u) << one;
        gdi::Surface surface(pictureSize(grid).width, pictureSize(grid).height);
        gdi::Painter painter(surface);
        const std::vector<std::string> ends = valueRangeTexts(painter, grid, layoutOf(view));
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_NE(ends[0], ends[1]);
        for (const std::string& text : ends) {
            EXPECT_NE(text.find_first_of("123456789"), std::string::npos) << text;
        }
    }
}

TEST(RasterScaleTest, ADataFileKeepsTheDocumentedTolerancesAndARasterMeasuresThemInItsFrame) {
    GridFunction file = functionOf(1, 1);
    file.isolineFrame = IsolineFrame::Domain;
    const IsolineTolerances documented = IsolineTolerances::of(file);
    EXPECT_EQ(documented.node, 0.00001);
    EXPECT_EQ(documented.centre, 1e-10);
    EXPECT_EQ(documented.flatness, 0.00001);
    EXPECT_EQ(documented.duplicateRadius2, 1e-10);
    EXPECT_EQ(documented.perUnitX, 1);
    EXPECT_EQ(documented.unitY, 1);

    const GridFunction raster = functionOf(1e-3, 1e-7);
    const IsolineTolerances t = IsolineTolerances::of(raster);
    const double range = raster.maxValue - raster.minValue;
    EXPECT_DOUBLE_EQ(t.node, 0.00001 * range);
    EXPECT_DOUBLE_EQ(t.centre, 1e-10 * range);
    EXPECT_DOUBLE_EQ(t.flatness, 0.00001 * range);
    EXPECT_EQ(t.duplicateRadius2, 1e-10);
    EXPECT_DOUBLE_EQ(t.unitX, kCell * 1e-3);
    EXPECT_DOUBLE_EQ(t.unitY, kCell * 1e-3);
    EXPECT_DOUBLE_EQ(t.perUnitX, 1 / (kCell * 1e-3));

    // A constant raster measures its values by their size; an all-zero one keeps 1.
    GridFunction flat = raster;
    flat.minValue = flat.maxValue = -4e-20;
    EXPECT_DOUBLE_EQ(IsolineTolerances::of(flat).node, 0.00001 * 4e-20);
    flat.minValue = flat.maxValue = 0;
    EXPECT_EQ(IsolineTolerances::of(flat).node, 0.00001);
}

}  // namespace
}  // namespace terrava
