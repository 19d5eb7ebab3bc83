#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "isoline/view/isoline_view.h"
#include "isoline/view/layout.h"
#include "platform/axes/draw_axes.h"
#include "platform/gdi/colour_maps.h"

namespace isoline {
namespace {

// A mesh file: L levels, the coordinates, and z(x, y) at every node, column by column.
std::string meshText(int levels, const std::vector<float>& xs, const std::vector<float>& ys,
                     const std::function<float(float, float)>& z) {
    std::ostringstream text;
    text.precision(9);
    text << levels << "\n0\n0 0\n" << xs.size() - 1 << "\n" << ys.size() - 1 << "\n";
    for (float x : xs) text << x << "\n";
    for (float y : ys) text << y << "\n";
    for (float x : xs)
        for (float y : ys) text << z(x, y) << "\n";
    return text.str();
}

// On the 721 x 414 client area the map is (7, 7, 606, 407); with the axes it gives up 20
// columns on the left and 20 rows at the bottom: (27, 7, 606, 387), 579 x 380 pixels, so this
// mesh has one world unit per pixel there.
const std::string axesMesh = meshText(5, {0, 100, 200, 300, 400, 500, 579}, {0, 100, 200, 300, 380},
                                      [](float x, float y) { return x + 2 * y; });

struct AxesView : ::testing::Test {
    AxesView() { view.OnSize({721, 414}); }

    void load(const std::string& text) {
        std::istringstream in(text);
        const LoadResult result = document.load(in);
        ASSERT_TRUE(result.ok) << result.reason;
    }
    const IsolineViewState& state() const { return view.state(); }

    MeshDocument document;
    IsolineView view{document};
};

TEST(AxesLayout, TheMapPanelGivesUpExactlyTheAxesRoom) {
    EXPECT_EQ(axes::kAxisRoom, 20);
    const PictureLayout plain = layoutOf(721, 414);
    const PictureLayout withAxes = layoutOf(721, 414, true);
    EXPECT_EQ(withAxes.mapRect, (gdi::Rect{27, 7, 606, 387}));
    EXPECT_EQ(withAxes.legendRect, plain.legendRect);
    // A panel with no pixel to spare keeps its rectangle.
    EXPECT_EQ(layoutOf(40, 30, true).mapRect, layoutOf(40, 30).mapRect);
}

TEST_F(AxesView, MouseAndStatusFollowTheShrunkMap) {
    load(axesMesh);
    EXPECT_FALSE(view.commandState(CommandAxes).checked);
    EXPECT_TRUE(view.OnCommand(CommandAxes).repaint);
    EXPECT_TRUE(view.commandState(CommandAxes).checked);
    EXPECT_EQ(state().mapRect, (gdi::Rect{27, 7, 606, 387}));
    EXPECT_EQ(view.OnMouseMove({127, 287}).status, "Position: (100.000, 100.000) Value: 300.000");
    // The axes room is no longer map.
    EXPECT_EQ(view.OnMouseMove({20, 287}).status, "");
    EXPECT_EQ(view.OnMouseMove({127, 395}).status, "");
    EXPECT_FALSE(view.OnRButtonUp({127, 395}).repaint);
    view.OnRButtonUp({227, 187});
    EXPECT_EQ(view.mapPanel()->getExtraLevel(), 200.0f + 2 * 200.0f);
    view.OnLButtonDown({127, 287});
    view.OnMouseMove({327, 187});
    view.OnLButtonUp({327, 187});
    const WorldRect w = document.GetMesh()->getBounds();
    EXPECT_EQ(w.x0, 100.0f);
    EXPECT_EQ(w.y0, 100.0f);
    EXPECT_EQ(w.x1, 300.0f);
    EXPECT_EQ(w.y1, 200.0f);
    // Off again: the whole panel is map.
    view.OnCommand(CommandAxes);
    EXPECT_EQ(state().mapRect, (gdi::Rect{7, 7, 606, 407}));
}

// Columns (x ticks, rows 387 .. 390) and rows (y ticks, columns 23 .. 26) that are black in
// the axes room just outside the map's frame.
std::vector<int> xTickColumns(const gdi::Surface& s) {
    std::vector<int> columns;
    for (int x = 0; x < 606; ++x) {
        bool tick = true;
        for (int y = 387; y < 391; ++y) tick = tick && s.pixel(x, y) == gdi::kBlack;
        if (tick) columns.push_back(x);
    }
    return columns;
}
std::vector<int> yTickRows(const gdi::Surface& s) {
    std::vector<int> rows;
    for (int y = 0; y < s.height(); ++y) {
        bool tick = true;
        for (int x = 23; x < 27; ++x) tick = tick && s.pixel(x, y) == gdi::kBlack;
        if (tick) rows.push_back(y);
    }
    return rows;
}

TEST_F(AxesView, TicksAtRoundValuesFollowTheZoomWindow) {
    load(axesMesh);
    const gdi::Surface plain = view.OnDraw();
    view.OnCommand(CommandAxes);
    const gdi::Surface& whole = view.OnDraw();
    // 0, 100 .. 500 across; 0, 50 .. 350 up (the top row is y = 380).
    EXPECT_EQ(xTickColumns(whole), (std::vector<int>{27, 127, 227, 327, 427, 527}));
    EXPECT_EQ(yTickRows(whole), (std::vector<int>{37, 87, 137, 187, 237, 287, 337, 386}));
    EXPECT_EQ(state().mapRect.bottom, 387);

    // Zoomed to 100 .. 200 both ways: steps of 20, 5.79 and 3.8 pixels per unit.
    view.zoomTo({100, 100, 200, 200});
    const gdi::Surface& zoomed = view.OnDraw();
    EXPECT_EQ(xTickColumns(zoomed), (std::vector<int>{27, 143, 259, 374, 490, 605}));
    EXPECT_EQ(yTickRows(zoomed), (std::vector<int>{7, 83, 159, 235, 311, 386}));

    // Switched off, the picture is the one without axes again.
    view.OnCommand(CommandUndo);
    view.OnCommand(CommandAxes);
    const gdi::Surface& again = view.OnDraw();
    ASSERT_EQ(again.width(), plain.width());
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            ASSERT_EQ(again.pixel(x, y), plain.pixel(x, y)) << x << ", " << y;
}

TEST_F(AxesView, NoAxesWithoutAMesh) {
    const gdi::Surface plain = view.OnDraw();
    view.OnCommand(CommandAxes);
    const gdi::Surface& drawn = view.OnDraw();
    EXPECT_TRUE(xTickColumns(drawn).empty());
    EXPECT_TRUE(yTickRows(drawn).empty());
    // The grey empty panel shrinks to the same rectangle as a map would.
    EXPECT_NE(plain.pixel(15, 200), gdi::kWhite);
    EXPECT_EQ(drawn.pixel(15, 200), gdi::kWhite);
}

// x from 0 to 579 with two levels (144.75 and 434.25): the columns at x = 40, 290 and 540 show
// colours 0, 1 and 2, the low end, the middle and the high end of the scale.
const std::string rampMesh =
    meshText(2, {0, 200, 400, 579}, {0, 200, 400}, [](float x, float) { return x; });

struct ColoursCase {
    IsolineCommand command;
    std::optional<gdi::ColourMapName> map;
    gdi::ColorWord low, middle, high;
};

TEST_F(AxesView, EachColourMapColoursMapAndLegendInEveryMode) {
    const ColoursCase cases[] = {
        {CommandColoursRamp, std::nullopt, gdi::rgb(0, 0, 255), gdi::rgb(0, 255, 0),
         gdi::rgb(255, 0, 0)},
        {CommandColoursViridis, gdi::ColourMapName::Viridis, 0x540144, 0x8C9121, 0x25E7FD},
        {CommandColoursCividis, gdi::ColourMapName::Cividis, 0x4E2200, 0x787C7D, 0x38E8FE},
        {CommandColoursTerrain, gdi::ColourMapName::Terrain, gdi::rgb(36, 121, 67),
         gdi::rgb(233, 220, 140), gdi::rgb(255, 255, 255)},
        {CommandColoursGray, gdi::ColourMapName::Gray, gdi::rgb(0, 0, 0), gdi::rgb(128, 128, 128),
         gdi::rgb(255, 255, 255)},
    };
    load(rampMesh);
    view.OnCommand(CommandShowMesh);
    view.OnCommand(CommandShowIsolines);
    for (const ColoursCase& c : cases) {
        view.OnCommand(c.command);
        EXPECT_EQ(state().colourMap, c.map);
        EXPECT_EQ(coloursCommandOf(c.map), c.command);
        EXPECT_TRUE(view.commandState(c.command).checked);
        for (const int mode :
             {CommandTriangleBarycentric, CommandTriangleBilinear, CommandQuadBilinear}) {
            SCOPED_TRACE(std::to_string(c.command) + " in mode " + std::to_string(mode));
            view.OnCommand(mode);
            const gdi::Surface& drawn = view.OnDraw();
            // Pixel column 7 + x shows the value x (579 units on 599 pixels, rounded down).
            const auto at = [&](float x) {
                return drawn.pixel(7 + static_cast<int>(x * 599.0f / 579.0f), 200);
            };
            EXPECT_EQ(at(40), c.low);
            EXPECT_EQ(at(290), c.middle);
            EXPECT_EQ(at(540), c.high);
            const std::vector<gdi::ColorWord> expected{c.low, c.middle, c.high};
            const auto legend = view.legendPanel()->getColours();
            EXPECT_EQ(std::vector(legend.begin(), legend.end()), expected);
        }
    }
    // The named maps are the drawing layer's tables, sampled at both ends and the middle.
    for (const gdi::ColourMapName map : {gdi::ColourMapName::Viridis, gdi::ColourMapName::Cividis,
                                         gdi::ColourMapName::Terrain, gdi::ColourMapName::Gray}) {
        view.OnCommand(coloursCommandOf(map));
        const auto colours = view.mapPanel()->getColours();
        EXPECT_EQ(std::vector(colours.begin(), colours.end()), gdi::sampleColourMap(map, 3));
    }
    // Black-and-white goes before any colour map, as documented.
    view.OnCommand(CommandBlackWhite);
    const auto grey = view.mapPanel()->getColours();
    EXPECT_EQ(std::vector(grey.begin(), grey.end()),
              (std::vector<gdi::ColorWord>{gdi::kBlack, gdi::rgb(128, 128, 128), gdi::kWhite}));
}

}  // namespace
}  // namespace isoline
