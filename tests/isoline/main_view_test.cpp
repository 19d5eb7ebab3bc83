#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "isoline/view/isoline_view.h"
#include "isoline/view/layout.h"
#include "isoline/view/view_transform.h"
#include "platform/base/progress.h"
#include "platform/base/readable_number.h"
#include "tests/gdi/pixel_picture.h"

namespace isoline {
namespace {

// A mesh file: L levels, the coordinates, and z(x, y) at every node, column by column.
std::string meshText(int levels, const std::vector<float>& xs, const std::vector<float>& ys,
                     const std::function<float(float, float)>& z) {
    // The file holds the level count, two fixed lines, the number of cells each way (one less than
    // the coordinates), the x and y coordinates, then the values. For 7 x and 5 y coordinates it
    // says 6 and 4 and lists 35 values, with y running fastest.
    std::ostringstream text;
    // Nine significant digits bring a float back exactly; the default six would read 0.5001f and
    // its neighbours as the same number.
    text.precision(9);
    text << levels << "\n0\n0 0\n" << xs.size() - 1 << "\n" << ys.size() - 1 << "\n";
    for (float x : xs) text << x << "\n";
    for (float y : ys) text << y << "\n";
    for (float x : xs)
        for (float y : ys) text << z(x, y) << "\n";
    return text.str();
}

// 599 x 400 world units on the 721 x 414 client area's map (7, 7, 606, 407): one unit per pixel.
const std::string pixelMesh =
    meshText(5, {0, 100, 200, 300, 400, 500, 599}, {0, 100, 200, 300, 400},
             [](float x, float y) { return x + 2 * y; });

struct MainView : ::testing::Test {
    MainView() { view.OnSize({721, 414}); }

    void load(const std::string& text) {
        std::istringstream in(text);
        const LoadResult result = document.load(in);
        ASSERT_TRUE(result.ok) << result.reason;
    }
    const IsolineViewState& state() const { return view.state(); }
    WorldRect window() const { return document.GetMesh()->getBounds(); }
    bool enabled(int id) const { return view.commandState(id).enabled; }
    void drag(int x0, int y0, int x1, int y1) {
        view.OnLButtonDown({x0, y0});
        view.OnMouseMove({x1, y1});
        view.OnLButtonUp({x1, y1});
    }

    // Declared before the view, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the document outlives the view.
    MeshDocument document;
    IsolineView view{document};
};

TEST_F(MainView, StartsWithTheDesignDefaults) {
    const IsolineViewState& s = state();
    EXPECT_TRUE(s.needsRender);
    EXPECT_FALSE(s.blackWhite);
    EXPECT_TRUE(s.meshShown && s.mapShown && s.isolinesShown);
    EXPECT_FALSE(s.extraIsoline || s.dragging);
    EXPECT_EQ(s.historyPos, 0);
    EXPECT_TRUE(s.history.empty());
    EXPECT_EQ(s.interpolationMode, InterpolationMode::TriangleBilinear);
    EXPECT_EQ(s.buildType, BuildType::TrianglesOnly);
    EXPECT_EQ(s.mapRect, (gdi::Rect{7, 7, 606, 407}));
    EXPECT_EQ(s.legendRect, (gdi::Rect{613, 7, 712, 407}));
    EXPECT_EQ(view.mapPanel(), nullptr);
}

TEST_F(MainView, TheEmptyDocumentPicture) {
    const gdi::Surface& drawn = view.OnDraw();
    ASSERT_EQ(drawn.width(), 721);
    ASSERT_EQ(drawn.height(), 414);
    // Grey panels with black outlines, the text centred in the map, purple frames over the
    // outlines, white margins.
    gdi::Surface expected(721, 414);
    gdi::Painter p(expected);
    p.selectBrush(gdi::Brush::stockGrey());
    p.rectangle({7, 7, 606, 407});
    p.setBackgroundMode(gdi::BackgroundMode::Transparent);
    p.drawText("No document loaded", {7, 7, 606, 407},
               gdi::kTextCenter | gdi::kTextVCenter | gdi::kTextSingleLine);
    p.rectangle({613, 7, 712, 407});
    // A hollow brush draws the frames without filling, so the grey panels and the text painted
    // before them stay visible.
    p.selectBrush(gdi::Brush::hollow());
    p.selectPen(gdi::Pen::solid(gdi::rgb(200, 0, 200)));
    p.rectangle({7, 7, 606, 407});
    p.rectangle({613, 7, 712, 407});
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(drawn.pixel(7, 7), gdi::rgb(200, 0, 200));
    // Right and bottom are exclusive, so the frame's last pixel is (605, 406), one less than the
    // map's 606 and 407.
    EXPECT_EQ(drawn.pixel(605, 406), gdi::rgb(200, 0, 200));
    EXPECT_EQ(drawn.pixel(8, 8), gdi::testing::kGrey);
    EXPECT_EQ(drawn.pixel(6, 6), gdi::kWhite);
    EXPECT_EQ(drawn.pixel(609, 200), gdi::kWhite);
    // Shows that the picture is not simply blank, which the comparison alone would miss if neither
    // surface had been painted.
    EXPECT_NE(gdi::testing::changedPixels(gdi::Surface(721, 414), drawn).size(), 0u);
    EXPECT_FALSE(state().needsRender);
    EXPECT_EQ(view.screen(), drawn);
}

TEST_F(MainView, NoTextWhereTheMapIsTooSmallForIt) {
    view.OnSize({80, 40});  // map 51 x 26: the text does not fit
    const gdi::Surface drawn = view.OnDraw();
    const gdi::Rect map = state().mapRect;
    for (int y = map.top + 1; y < map.bottom - 1; ++y)
        for (int x = map.left + 1; x < map.right - 1; ++x)
            ASSERT_EQ(drawn.pixel(x, y), gdi::testing::kGrey) << x << ", " << y;
}

// A drawing stopped half way (a cancelled paint) is drawn whole at the next paint, and the
// picture shown before stays the screen's until then.
TEST_F(MainView, ADrawingStoppedHalfWayIsDrawnAgain) {
    load(pixelMesh);
    view.OnCommand(CommandIsolineLabels);
    ASSERT_TRUE(state().labelsShown);
    const gdi::Surface whole = view.OnDraw();
    view.OnCommand(CommandIsolineLabels);
    view.OnCommand(CommandIsolineLabels);  // the same picture, to be drawn again
    ASSERT_TRUE(state().needsRender);
    {
        base::Progress stopped;
        stopped.cancel();
        const base::ProgressScope scope(stopped);
        EXPECT_THROW(view.shownPicture(), base::Cancelled);
    }
    EXPECT_TRUE(state().needsRender);
    EXPECT_EQ(view.screen(), whole);
    EXPECT_EQ(view.shownPicture(), whole);
    EXPECT_FALSE(state().needsRender);
}

TEST_F(MainView, LoadingAMeshMakesBothPanelsAndANewHistory) {
    load(pixelMesh);
    ASSERT_NE(view.mapPanel(), nullptr);
    ASSERT_NE(view.legendPanel(), nullptr);
    // The history begins with the full extent of the mesh as its one entry, so the first zoom
    // already has something to undo to.
    EXPECT_EQ(state().history, (std::vector<WorldRect>{{0, 0, 599, 400}}));
    EXPECT_EQ(view.mapPanel()->getLevelCount(), 5);
    EXPECT_EQ(view.legendPanel()->getLevelCount(), 5);
    EXPECT_EQ(document.GetMesh()->getInterpolationMode(), InterpolationMode::TriangleBilinear);
    EXPECT_TRUE(state().needsRender);
    // The panel frames stay purple over the drawn panels.
    const gdi::Surface& drawn = view.OnDraw();
    // Column 7 is the map's first and column 711 the legend's last, as the legend's right edge,
    // 712, is exclusive.
    EXPECT_EQ(drawn.pixel(7, 100), gdi::rgb(200, 0, 200));
    EXPECT_EQ(drawn.pixel(711, 100), gdi::rgb(200, 0, 200));
}

// The panels draw the document's mesh and the view's switches: no copy of either, so a zoom,
// a mode or a switch reaches the picture without being handed over.
TEST_F(MainView, ThePanelsDrawTheDocumentsMeshAndTheViewsState) {
    load(pixelMesh);
    EXPECT_EQ(view.mapPanel()->getMesh(), document.GetMesh());
    EXPECT_EQ(view.legendPanel()->getMesh(), document.GetMesh());
    view.OnCommand(CommandShowIsolines);
    EXPECT_FALSE(view.mapPanel()->GetShowIsolines());
    view.OnCommand(CommandBuildType);
    EXPECT_EQ(view.mapPanel()->GetBuildType(), BuildType::QuadsAndTriangles);
    drag(100, 100, 300, 250);
    EXPECT_EQ(view.mapPanel()->getMesh(), document.GetMesh());
    EXPECT_EQ(view.mapPanel()->getBounds(), document.GetMesh()->getBounds());
}

// Mesh lines and isolines are switched off first, so that each pixel inside the frame shows just
// the colour of its band.
TEST_F(MainView, TheMapInTheViewFollowsThePerPixelRule) {
    load(pixelMesh);
    view.OnCommand(CommandShowMesh);
    view.OnCommand(CommandShowIsolines);
    const gdi::Surface& drawn = view.OnDraw();
    const Mesh& mesh = *document.GetMesh();
    const std::span<const float> levels = view.mapPanel()->getLevels();
    const std::span<const gdi::ColorWord> colours = view.mapPanel()->getColours();
    const gdi::Rect r = state().mapRect;
    for (int py = r.top + 1; py < r.bottom - 1; ++py) {
        for (int px = r.left + 1; px < r.right - 1; ++px) {
            const float x = static_cast<float>(px - 7) / 1.0f + 0.0f;
            // Pixel rows grow downwards and world y upwards, hence the distance from the bottom
            // edge, 407. The divisor 1 is the scale, one pixel to a unit.
            const float y = static_cast<float>(407 - py) / 1.0f + 0.0f;
            const float v = mesh.valueAt(x, y);
            // Ends at the first level above v, or at the last colour if there is none. A value
            // equal to a level belongs to the band above it. With levels at about 139.9 and 419.7,
            // the value 300 gives i = 1.
            std::size_t i = 0;
            while (i < levels.size() && !(levels[i] > v)) ++i;
            ASSERT_EQ(drawn.pixel(px, py), colours[i]) << px << ", " << py;
        }
    }
}

// The two zooms are not inverses. Zoom in takes 15 percent off each side, so a width of 200
// becomes 140; zoom out then adds five sixths of 140, about 116.7, on each side, which gives about
// 373.3. Undo is the way back to the exact window.
TEST_F(MainView, ZoomInThenZoomOutDoesNotReturnButTwoUndoStepsDo) {
    load(pixelMesh);
    view.pushWindow({200, 100, 400, 300});
    view.OnCommand(CommandZoomIn);
    const float in = 200 * 0.15f;  // 30
    EXPECT_EQ(window(), (WorldRect{200 + in, 100 + in, 400 - in, 300 - in}));
    view.OnCommand(CommandZoomOut);
    const float out = (400 - in - (200 + in)) * 0.8333333f;
    EXPECT_EQ(window(), (WorldRect{230 - out, 130 - out, 370 + out, 270 + out}));
    EXPECT_NE(window(), (WorldRect{200, 100, 400, 300}));
    // One entry from the load, one from pushWindow and one for each zoom. Two undo steps therefore
    // lead to the pushed window.
    EXPECT_EQ(state().history.size(), 4u);
    view.OnCommand(CommandUndo);
    view.OnCommand(CommandUndo);
    EXPECT_EQ(window(), (WorldRect{200, 100, 400, 300}));
    EXPECT_EQ(view.mapPanel()->getBounds(), window());
    EXPECT_TRUE(enabled(CommandRedo));
}

// The grown window is clamped to the mesh, so nothing larger is shown, but the step still counts
// in the history. Undo then changes the position and not the window.
TEST_F(MainView, ZoomOutOnTheWholeMeshAddsAnEntryShowingTheSameWindow) {
    load(pixelMesh);
    view.OnCommand(CommandZoomOut);
    EXPECT_EQ(state().history.size(), 2u);
    EXPECT_EQ(state().historyPos, 1);
    EXPECT_EQ(window(), (WorldRect{0, 0, 599, 400}));
    EXPECT_TRUE(enabled(CommandUndo));
    view.OnCommand(CommandUndo);
    EXPECT_EQ(window(), (WorldRect{0, 0, 599, 400}));
    EXPECT_FALSE(enabled(CommandUndo));
}

TEST_F(MainView, ANewZoomAfterUndoDropsTheUndoneEntries) {
    load(pixelMesh);
    view.OnCommand(CommandZoomIn);
    view.OnCommand(CommandZoomIn);
    view.OnCommand(CommandUndo);
    EXPECT_TRUE(enabled(CommandRedo));
    // After two zooms and an undo the position is 1 of three entries. The drag drops entry 2 and
    // puts its own in that place, so the size is 3 again and the position 2.
    drag(100, 100, 200, 200);
    EXPECT_FALSE(enabled(CommandRedo));
    EXPECT_EQ(state().history.size(), 3u);
    EXPECT_EQ(state().historyPos, 2);
    view.OnCommand(CommandRedo);  // nothing to redo
    EXPECT_EQ(state().historyPos, 2);
}

TEST_F(MainView, ADragZoomsToTheWorldRectangleOfItsCorners) {
    load(pixelMesh);
    // One world unit per pixel, y upwards from the map's bottom edge at 407.
    drag(307, 257, 107, 57);
    // The press at (307, 257) is world (300, 150) and the release at (107, 57) is (100, 350). The
    // drag ran up and to the left, yet the stored window has its smaller coordinates first.
    EXPECT_EQ(state().history.back(), (WorldRect{100, 150, 300, 350}));
    EXPECT_EQ(window(), (WorldRect{100, 150, 300, 350}));
    EXPECT_FALSE(state().dragging);
    // The end is clamped into the map.
    view.OnCommand(CommandUndo);
    // The undo above brought back the whole mesh, so a pixel is one unit again. The press is world
    // (500, 100); the release is clamped to (606, 407), which is (599, 0).
    drag(507, 307, 2000, 2000);
    EXPECT_EQ(state().band.endX, 606);
    EXPECT_EQ(state().band.endY, 407);
    EXPECT_EQ(state().history.back(), (WorldRect{500, 0, 599, 100}));
}

TEST_F(MainView, ADragUnderTwoPixelsDoesNotZoomAndTheBandGoes) {
    load(pixelMesh);
    const gdi::Surface before = view.OnDraw();
    for (const auto& end : {std::pair{101, 300}, std::pair{300, 101}, std::pair{99, 99}}) {
        EXPECT_FALSE(view.OnLButtonDown({100, 100}).damaged.isEmpty());
        const ActionResult moved = view.OnMouseMove({end.first, end.second});
        EXPECT_FALSE(moved.damaged.isEmpty());
        EXPECT_TRUE(state().dragging);
        EXPECT_NE(view.screen(), before);  // the band is on the screen, not in the picture
        EXPECT_EQ(view.picture(), before);
        EXPECT_TRUE(view.OnLButtonUp({end.first, end.second}).repaint);
        EXPECT_EQ(state().history.size(), 1u);
        EXPECT_EQ(view.OnDraw(), before);
    }
}

TEST_F(MainView, TheBandIsInvertedTwiceAwayAsThePointerMoves) {
    load(pixelMesh);
    const gdi::Surface before = view.OnDraw();
    view.OnLButtonDown({100, 100});
    view.OnMouseMove({200, 150});
    const gdi::Surface withBand = view.screen();
    // The outline's corner is inverted, the pixels inside are not.
    EXPECT_EQ(withBand.pixel(100, 100), before.pixel(100, 100) ^ 0xFFFFFFu);
    EXPECT_EQ(withBand.pixel(150, 120), before.pixel(150, 120));
    view.OnMouseMove({300, 300});
    view.OnMouseMove({200, 150});
    EXPECT_EQ(view.screen(), withBand);
}

// The window shows again only what the band changed: its old and its new outline. Mid-drag
// it shows the screen; once the picture changes, or the drag ends, the picture again.
TEST_F(MainView, TheBandNamesThePixelsToShowAndTheWindowShowsTheScreenMidDrag) {
    load(pixelMesh);
    view.OnDraw();
    EXPECT_EQ(view.OnLButtonDown({100, 100}).damaged, (gdi::Rect{100, 100, 101, 101}));
    EXPECT_TRUE(view.wantsMouseCapture());
    EXPECT_EQ(view.OnMouseMove({200, 150}).damaged, (gdi::Rect{100, 100, 201, 151}));
    EXPECT_EQ(view.OnMouseMove({150, 300}).damaged, (gdi::Rect{100, 100, 201, 301}));
    EXPECT_NE(view.shownPicture(), view.picture());  // the band on the last picture
    view.OnCommand(CommandShowMesh);
    EXPECT_EQ(view.shownPicture(), view.picture());  // rendered afresh
    EXPECT_FALSE(state().needsRender);

    // Losing the mouse ends the drag where the band ends, as a release there does.
    EXPECT_TRUE(view.OnCaptureLost().repaint);
    EXPECT_FALSE(view.wantsMouseCapture());
    ASSERT_EQ(state().history.size(), 2u);
    const WorldRect lost = state().history.back();
    view.OnCommand(CommandUndo);
    drag(100, 100, 150, 300);
    EXPECT_EQ(state().history.back(), lost);
}

// The world point under a pixel of the map for the window shown now.
WorldPoint worldUnder(const IsolineView& view, const WorldRect& window, int x, int y) {
    // Repeats the view's mapping from its map rectangle and the given window. The same pixel can
    // thus be placed before and after a zoom; for the whole pixelMesh, pixel (207, 207) gives
    // (200, 200).
    const gdi::Rect& r = view.state().mapRect;
    ViewTransform t;
    t.init(nullptr, r.left, r.top, r.right, r.bottom, window.x0, window.y0, window.x1, window.y1);
    return t.toWorld(x, y);
}

// Each notch is one history entry of Zoom+'s or Zoom-'s size, and the world point under the
// pointer stays under it (to within a pixel's width) until the mesh's edge stops a zoom out.
TEST_F(MainView, TheWheelZoomsAboutThePointerOneHistoryEntryANotch) {
    load(pixelMesh);
    const struct { int x, y; } pointers[] = {{207, 207}, {57, 380}, {600, 20}, {7, 407}};
    for (const auto& at : pointers) {
        view.OnCommand(CommandUndo);
        while (enabled(CommandUndo)) view.OnCommand(CommandUndo);
        const WorldPoint under = worldUnder(view, window(), at.x, at.y);
        std::vector<WorldRect> windows{window()};
        for (int notches : {1, 2}) {
            EXPECT_TRUE(view.OnMouseWheel({at.x, at.y}, notches).repaint);
            for (int n = 0; n < notches; ++n) {
                const WorldRect& before = state().history[state().history.size() - notches + n - 1];
                const WorldRect& after = state().history[state().history.size() - notches + n];
                EXPECT_FLOAT_EQ(after.x1 - after.x0, (before.x1 - before.x0) * (1 - 2 * 0.15f));
                EXPECT_FLOAT_EQ(after.y1 - after.y0, (before.y1 - before.y0) * (1 - 2 * 0.15f));
            }
            const WorldRect w = window();
            const WorldPoint now = worldUnder(view, w, at.x, at.y);
            const float pixelWidth = (w.x1 - w.x0) / state().mapRect.width();
            EXPECT_NEAR(now.x, under.x, pixelWidth) << at.x;
            EXPECT_NEAR(now.y, under.y, pixelWidth) << at.y;
            windows.push_back(w);
        }
        EXPECT_EQ(state().history.size(), 4u);
        EXPECT_EQ(state().historyPos, 3);
        EXPECT_EQ(view.mapPanel()->getBounds(), window());

        // One notch back out: five sixths of the size each way about the pointer, and the mesh's
        // edge stops it; Undo goes back a notch at a time.
        const WorldRect in = window();
        view.OnMouseWheel({at.x, at.y}, -1);
        const float grownX = (in.x1 - in.x0) * 0.8333333f;
        const WorldRect out = window();
        EXPECT_GE(out.x0, 0.0f);
        EXPECT_LE(out.x1, 599.0f);
        EXPECT_NEAR(out.x1 - out.x0, std::min(599.0f, in.x1 - in.x0 + 2 * grownX), 0.01f);
        view.OnCommand(CommandUndo);
        EXPECT_EQ(window(), in);
        view.OnCommand(CommandUndo);
        view.OnCommand(CommandUndo);
        EXPECT_EQ(window(), windows[1]);
    }
}

// At the map's centre a notch in is Zoom+, to within the half pixel the centre lies off.
TEST_F(MainView, TheWheelAtTheMapsCentreZoomsAsZoomPlusDoes) {
    load(pixelMesh);
    view.pushWindow({200, 100, 400, 300});
    view.OnMouseWheel({306, 207}, 1);  // the map (7, 7, 606, 407) is centred on (306.5, 207)
    const WorldRect wheeled = window();
    view.OnCommand(CommandUndo);
    view.OnCommand(CommandZoomIn);
    const WorldRect zoomed = window();
    const float pixelWidth = 200.0f / 599;
    EXPECT_NEAR(wheeled.x0, zoomed.x0, pixelWidth);
    EXPECT_NEAR(wheeled.y0, zoomed.y0, pixelWidth);
    EXPECT_NEAR(wheeled.x1, zoomed.x1, pixelWidth);
    EXPECT_NEAR(wheeled.y1, zoomed.y1, pixelWidth);
    EXPECT_FLOAT_EQ(wheeled.x1 - wheeled.x0, zoomed.x1 - zoomed.x0);
}

TEST_F(MainView, TheWheelDoesNothingOffTheMapMidDragOrWithoutAMesh) {
    EXPECT_FALSE(view.OnMouseWheel({200, 200}, 1).repaint);  // no mesh
    load(pixelMesh);
    const WorldRect whole = window();
    for (const auto& at : {std::pair{650, 200}, std::pair{3, 200}, std::pair{200, 410}}) {
        EXPECT_FALSE(view.OnMouseWheel({at.first, at.second}, 1).repaint);
    }
    EXPECT_FALSE(view.OnMouseWheel({200, 200}, 0).repaint);
    view.OnLButtonDown({100, 100});
    EXPECT_FALSE(view.OnMouseWheel({200, 200}, 1).repaint);
    EXPECT_EQ(state().history.size(), 1u);
    EXPECT_EQ(window(), whole);
}

// Escape mid-drag: the band leaves the screen, the mouse may go, and nothing is zoomed, not
// even by the release that follows.
TEST_F(MainView, EscapeCancelsADragInProgress) {
    load(pixelMesh);
    const gdi::Surface before = view.OnDraw();
    EXPECT_TRUE(view.OnCancelDrag().damaged.isEmpty());  // no drag: nothing
    view.OnLButtonDown({100, 100});
    view.OnMouseMove({300, 250});
    ASSERT_NE(view.screen(), before);
    const ActionResult cancelled = view.OnCancelDrag();
    EXPECT_FALSE(cancelled.damaged.isEmpty());
    EXPECT_EQ(cancelled.damaged, (gdi::Rect{100, 100, 301, 251}));
    EXPECT_FALSE(state().dragging);
    EXPECT_FALSE(view.wantsMouseCapture());
    EXPECT_EQ(view.screen(), before);
    EXPECT_EQ(view.shownPicture(), before);
    view.OnMouseMove({350, 300});
    EXPECT_EQ(view.screen(), before);
    EXPECT_FALSE(view.OnLButtonUp({350, 300}).repaint);
    EXPECT_EQ(state().history.size(), 1u);
    EXPECT_FALSE(enabled(CommandUndo));
}

TEST_F(MainView, AClickOutsideTheMapStartsNoDrag) {
    load(pixelMesh);
    for (const auto& p : {std::pair{6, 100}, std::pair{100, 408}, std::pair{650, 100}}) {
        EXPECT_TRUE(view.OnLButtonDown({p.first, p.second}).damaged.isEmpty());
        EXPECT_FALSE(state().dragging);
        EXPECT_FALSE(view.OnLButtonUp({p.first, p.second}).repaint);
    }
    // The edges belong to the map.
    EXPECT_FALSE(view.OnLButtonDown({606, 407}).damaged.isEmpty());
}

TEST_F(MainView, StatusTextOnlyStrictlyInsideTheMap) {
    EXPECT_EQ(view.OnMouseMove({100, 100}).status, "");  // no mesh
    load(pixelMesh);
    EXPECT_EQ(view.OnMouseMove({107, 307}).status, "Position: (100.000, 100.000) Value: 300.000");
    for (const auto& p : {std::pair{7, 100}, std::pair{606, 100}, std::pair{100, 7},
                          std::pair{100, 407}, std::pair{650, 100}}) {
        EXPECT_EQ(view.OnMouseMove({p.first, p.second}).status, "") << p.first << ", " << p.second;
    }
    EXPECT_EQ(positionText(1e30f, -0.0004f, 2.5f),
              "Position: (1000000015047466219876688855040.000, -0.000) Value: 2.500");
}

// Values keep their digits: a tiny one three significant digits, a huge one its short
// form; positions as many decimals as tell neighbouring pixels apart at the zoom.
TEST_F(MainView, StatusTextKeepsTheDigitsOfValuesAndPositions) {
    const struct {
        float value;
        const char* text;
    } values[] = {{300.0f, "300.000"},      {1.25e-5f, "1.25e-05"}, {-4e-4f, "-0.0004"},
                  {1.5e7f, "15000000.000"}, {3e38f, "3e+38"},       {0.0f, "0.000"}};
    for (const auto& v : values) {
        EXPECT_EQ(positionText(1.0f, 2.0f, v.value),
                  std::string("Position: (1.000, 2.000) Value: ") + v.text)
            << v.value;
    }

    // 0.0001 world units over the map's 599 pixels, from 0.5.
    load(meshText(5, {0.5f, 0.5001f}, {0, 1e-4f}, [](float x, float y) { return x + y; }));
    const std::string first = view.OnMouseMove({300, 200}).status;
    EXPECT_EQ(first.substr(0, first.find(',')), "Position: (0.5000489");
    for (int x = 9; x < 605; ++x) {
        const std::string a = view.OnMouseMove({x - 1, 200}).status;
        const std::string b = view.OnMouseMove({x, 200}).status;
        EXPECT_NE(a.substr(0, a.find(',')), b.substr(0, b.find(','))) << x;
    }
}

TEST_F(MainView, ARightClickSetsTheExtraLevelToTheValueThere) {
    load(pixelMesh);
    EXPECT_FALSE(enabled(CommandClearIsoline));
    EXPECT_FALSE(view.OnRButtonUp({650, 100}).repaint);
    EXPECT_TRUE(view.OnRButtonUp({107, 307}).repaint);
    EXPECT_TRUE(state().extraIsoline);
    EXPECT_TRUE(view.mapPanel()->getHasExtraLevel());
    EXPECT_EQ(view.mapPanel()->getExtraLevel(), 300.0f);
    EXPECT_TRUE(enabled(CommandClearIsoline));
    view.OnCommand(CommandClearIsoline);
    EXPECT_FALSE(state().extraIsoline);
    EXPECT_FALSE(view.mapPanel()->getHasExtraLevel());
    // A new file clears it too.
    view.OnRButtonUp({107, 307});
    load(pixelMesh);
    EXPECT_FALSE(state().extraIsoline);
}

TEST_F(MainView, CommandStatesWithoutAndWithAMesh) {
    struct Case {
        int id;
        CommandState empty, loaded;
    };
    const Case cases[] = {
        {CommandBlackWhite, {false, false}, {false, true}},
        {CommandTriangleBarycentric, {false, false}, {false, true}},
        {CommandTriangleBilinear, {true, false}, {true, true}},
        {CommandQuadBilinear, {false, false}, {false, true}},
        {CommandZoomIn, {false, false}, {false, true}},
        {CommandZoomOut, {false, false}, {false, true}},
        {CommandShowMesh, {true, true}, {true, true}},
        {CommandShowMap, {true, true}, {true, true}},
        {CommandShowIsolines, {true, true}, {true, true}},
        {CommandClearIsoline, {false, false}, {false, false}},
        {CommandBuildType, {false, false}, {false, true}},
        {CommandIsolineLabels, {false, true}, {false, true}},
        {CommandAxes, {false, true}, {false, true}},
        {CommandRelief, {false, true}, {false, true}},
        {CommandColoursRamp, {true, true}, {true, true}},
        {CommandColoursViridis, {false, true}, {false, true}},
        {CommandColoursCividis, {false, true}, {false, true}},
        {CommandColoursTerrain, {false, true}, {false, true}},
        {CommandColoursGray, {false, true}, {false, true}},
        // A mesh file has no steps to move through.
        {CommandNextStep, {false, false}, {false, false}},
        {CommandPreviousStep, {false, false}, {false, false}},
        {CommandFixedRange, {false, false}, {false, false}},
        {CommandUndo, {false, false}, {false, false}},
        {CommandRedo, {false, false}, {false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(view.commandState(c.id), c.empty) << c.id;
    load(pixelMesh);
    for (const Case& c : cases) EXPECT_EQ(view.commandState(c.id), c.loaded) << c.id;
    EXPECT_EQ(viewCommands().size(), std::size(cases));
}

TEST_F(MainView, TogglesAndTheirCheckMarks) {
    load(pixelMesh);
    struct Case {
        int id;
        std::function<bool(const IsolineViewState&)> field;
    };
    const Case toggles[] = {
        {CommandBlackWhite, [](const IsolineViewState& s) { return s.blackWhite; }},
        {CommandShowMesh, [](const IsolineViewState& s) { return s.meshShown; }},
        {CommandShowMap, [](const IsolineViewState& s) { return s.mapShown; }},
        {CommandShowIsolines, [](const IsolineViewState& s) { return s.isolinesShown; }},
        {CommandIsolineLabels, [](const IsolineViewState& s) { return s.labelsShown; }},
        {CommandRelief, [](const IsolineViewState& s) { return s.reliefShown; }},
        {CommandBuildType,
         [](const IsolineViewState& s) { return s.buildType == BuildType::QuadsAndTriangles; }},
    };
    for (const Case& c : toggles) {
        const bool before = c.field(state());
        EXPECT_TRUE(view.OnCommand(c.id).repaint);
        EXPECT_NE(c.field(state()), before) << c.id;
        EXPECT_EQ(view.commandState(c.id).checked, c.field(state())) << c.id;
        view.OnCommand(c.id);
        EXPECT_EQ(c.field(state()), before) << c.id;
    }
    EXPECT_EQ(view.OnCommand(12345).repaint, false);
}

TEST_F(MainView, IsolineLabelsWithIndexLinesAndTheExtraIsoline) {
    load(pixelMesh);
    view.setExtraLevel(500.0f);
    const gdi::Surface plain = view.OnDraw();
    view.OnCommand(CommandIsolineLabels);
    ASSERT_TRUE(view.mapPanel()->GetShowLabels());
    const gdi::Surface labelled = view.OnDraw();
    EXPECT_NE(labelled, plain);
    // Outside the map nothing changes: the legend and the frames stay as they are.
    const gdi::Rect& map = state().mapRect;
    for (int y = 0; y < labelled.height(); ++y)
        for (int x = 0; x < labelled.width(); ++x)
            if (!map.contains(x, y)) {
                ASSERT_EQ(labelled.pixel(x, y), plain.pixel(x, y));
            }

    gdi::Surface measure(1, 1);
    gdi::Painter painter(measure);
    const std::vector<labels::LevelLayout> layout = view.mapPanel()->labelLayout(painter, map);
    ASSERT_EQ(layout.size(), 6u);
    const std::span<const float> levels = view.mapPanel()->getLevels();
    const std::vector<std::string> texts =
        base::levelLabels(std::vector<double>(levels.begin(), levels.end()), 2);
    for (std::size_t k = 0; k < layout.size(); ++k) {
        EXPECT_EQ(layout[k].penWidth, k == 0 || k == 5 ? 2 : 1) << k;  // level 0; the extra
        EXPECT_EQ(layout[k].text, k < 5 ? texts[k] : "500.00") << k;
        EXPECT_FALSE(layout[k].labels.empty()) << k;
        for (const labels::Label& l : layout[k].labels)
            for (const auto& c : l.corners)
                EXPECT_TRUE(c[0] >= map.left + 1 && c[0] <= map.right - 1 && c[1] >= map.top + 1 &&
                            c[1] <= map.bottom - 1);
    }
    view.OnCommand(CommandIsolineLabels);
    EXPECT_EQ(view.OnDraw(), plain);
}

TEST_F(MainView, BlackWhiteRebuildsTheScaleAsAGreyRamp) {
    load(pixelMesh);
    view.OnCommand(CommandBlackWhite);
    // The span looks into the legend panel's own colours, so it is used before another command
    // rebuilds the scale.
    const std::span<const gdi::ColorWord> colours = view.legendPanel()->getColours();
    EXPECT_EQ(colours.front(), gdi::kBlack);
    EXPECT_EQ(colours.back(), gdi::kWhite);
    EXPECT_EQ(
        std::vector(colours.begin(), colours.end()),
        std::vector(view.mapPanel()->getColours().begin(), view.mapPanel()->getColours().end()));
    // After a zoom, the scale is rebuilt from the window's values.
    view.pushWindow({0, 0, 100, 100});
    view.OnCommand(CommandBlackWhite);
    // The values x + 2y in the window (0, 0, 100, 100) run from 0 to 300. Five levels lie in the
    // middles of five equal steps of 60, so the first is 30.
    EXPECT_EQ(view.mapPanel()->getLevels().front(), 0 + (300.0f - 0) / 5 * 0.5f);
}

TEST_F(MainView, ModeCommandsReachTheMeshTheMapCopyAndLaterZooms) {
    load(pixelMesh);
    view.OnCommand(CommandQuadBilinear);
    EXPECT_EQ(document.GetMesh()->getInterpolationMode(), InterpolationMode::QuadBilinear);
    // The mode is checked on the document's mesh and on the one the map panel returns; a change in
    // just one would make the picture disagree with the values read from the other.
    EXPECT_EQ(view.mapPanel()->getMesh()->getInterpolationMode(), InterpolationMode::QuadBilinear);
    view.OnCommand(CommandZoomIn);
    // A zoom must carry the chosen mode along and not fall back to the default one.
    EXPECT_EQ(view.mapPanel()->getMesh()->getInterpolationMode(), InterpolationMode::QuadBilinear);
    view.OnCommand(CommandTriangleBarycentric);
    EXPECT_EQ(state().interpolationMode, InterpolationMode::TriangleBarycentric);
    EXPECT_TRUE(view.commandState(CommandTriangleBarycentric).checked);
    EXPECT_FALSE(view.commandState(CommandQuadBilinear).checked);
    // Settings made before a file survive into it.
    MeshDocument other;
    IsolineView fresh(other);
    // Without a mesh this command is reported as disabled, yet OnCommand still records the mode,
    // and the next load applies it to the new mesh.
    fresh.OnCommand(CommandQuadBilinear);
    fresh.OnCommand(CommandShowMesh);
    std::istringstream in(pixelMesh);
    ASSERT_TRUE(other.load(in).ok);
    EXPECT_EQ(other.GetMesh()->getInterpolationMode(), InterpolationMode::QuadBilinear);
    EXPECT_FALSE(fresh.state().meshShown);
}

TEST_F(MainView, AnotherFileAfterZoomingStartsWithUndoAndRedoDisabled) {
    load(pixelMesh);
    view.OnCommand(CommandZoomIn);
    view.OnCommand(CommandZoomIn);
    view.OnCommand(CommandUndo);
    // Two zooms and an undo leave the position in the middle of three entries, so both directions
    // are open before the second load.
    EXPECT_TRUE(enabled(CommandUndo) && enabled(CommandRedo));
    load(pixelMesh);
    EXPECT_FALSE(enabled(CommandUndo) || enabled(CommandRedo));
    EXPECT_EQ(state().history.size(), 1u);
}

TEST_F(MainView, NewEmptiesTheHistoryAndShowsTheEmptyPicture) {
    const gdi::Surface empty = view.OnDraw();
    load(pixelMesh);
    view.OnCommand(CommandZoomIn);
    view.OnCommand(CommandZoomIn);
    view.OnCommand(CommandUndo);
    document.newDocument();
    EXPECT_EQ(view.mapPanel(), nullptr);
    EXPECT_TRUE(state().history.empty());
    EXPECT_FALSE(enabled(CommandUndo) || enabled(CommandRedo) || enabled(CommandZoomIn));
    for (int id : {CommandUndo, CommandRedo, CommandZoomIn, CommandZoomOut, CommandBuildType}) {
        view.OnCommand(id);
    }
    EXPECT_TRUE(state().history.empty());
    drag(100, 100, 300, 300);
    EXPECT_FALSE(view.OnRButtonUp({100, 100}).repaint);
    EXPECT_EQ(view.OnDraw(), empty);
}

TEST_F(MainView, AFailedLoadKeepsTheViewAsItWas) {
    load(pixelMesh);
    view.OnCommand(CommandZoomIn);
    const WorldRect before = view.mapPanel()->getBounds();
    // Announces one cell each way, which takes two x, two y and four values, but the text ends
    // after two numbers.
    std::istringstream bad("5\n0\n0 0\n1\n1\n0\n0\n");
    EXPECT_FALSE(document.load(bad).ok);
    EXPECT_EQ(view.mapPanel()->getBounds(), before);
    EXPECT_EQ(state().history.size(), 2u);
}

TEST_F(MainView, TinyClientAreasDrawNothingInTheirEmptyPanels) {
    struct Case {
        int width, height;
        bool blank;  // nothing at all is drawn
    };
    const Case cases[] = {{1, 1, true},    {21, 14, true},  {22, 15, true},  {21, 300, true},
                          {10, 100, true}, {300, 14, true}, {29, 16, false}, {36, 30, false}};
    for (const bool withMesh : {false, true}) {
        if (withMesh) load(pixelMesh);
        for (const Case& c : cases) {
            view.OnSize({c.width, c.height});
            const gdi::Surface drawn = view.OnDraw();
            ASSERT_EQ(drawn.width(), c.width);
            EXPECT_EQ(drawn == gdi::Surface(c.width, c.height), c.blank)
                << c.width << " x " << c.height << (withMesh ? " with a mesh" : "");
            drag(7, 7, 40, 40);
            view.OnRButtonUp({7, 7});
            view.OnMouseMove({8, 8});
            view.OnDraw();
        }
    }
}

// A constant field is drawn in its one band, the highest colour, with no isoline (not even
// the extra one of a right click, which takes its value): every pixel of the map is that
// colour. Its legend shows that band with the one value.
TEST_F(MainView, AConstantMeshIsOneColourWithoutIsolines) {
    load(meshText(4, {0, 1, 2}, {0, 1}, [](float, float) { return 3.0f; }));
    view.OnCommand(CommandShowMesh);  // mesh lines off; isolines stay on
    view.OnRButtonUp({300, 200});
    ASSERT_TRUE(view.mapPanel()->getHasExtraLevel());
    const gdi::Surface& drawn = view.OnDraw();
    for (float level : view.mapPanel()->getLevels()) EXPECT_EQ(level, 3.0f);
    EXPECT_TRUE(view.mapPanel()->isConstantField());
    const gdi::ColorWord top = view.mapPanel()->getColours().back();
    for (int y = 8; y < 406; ++y)
        for (int x = 8; x < 605; ++x) ASSERT_EQ(drawn.pixel(x, y), top) << x << ", " << y;

    // The legend panel (613, 7, 712, 407): one box of the top colour from y 15 to 399 (boxTop
    // 7 + 400 / 50, five steps of 76.8), and "3.00" once, centred on it.
    const gdi::Rect legend = state().legendRect;
    gdi::Surface expected(legend.right - legend.left, legend.bottom - legend.top);
    {
        gdi::Painter p(expected);
        const int W = expected.width();
        p.selectBrush(gdi::Brush::solid(top));
        p.rectangle({W / 10, 8, W / 10 + W / 7, 8 + 384});
        p.setBackgroundMode(gdi::BackgroundMode::Transparent);
        p.setTextColor(CIsoline_Legend::kLabelColour);
        const int labelLeft = W / 10 + W / 7 + W / 10;
        p.drawText("3.00", {labelLeft, 8, W - W / 10, 8 + 384},
                   gdi::kTextVCenter | gdi::kTextSingleLine);
    }
    for (int y = legend.top + 1; y < legend.bottom - 1; ++y) {
        for (int x = legend.left + 1; x < legend.right - 1; ++x) {
            ASSERT_EQ(drawn.pixel(x, y), expected.pixel(x - legend.left, y - legend.top))
                << x << ", " << y;
        }
    }

    // A field that is not constant keeps its isolines.
    load(meshText(4, {0, 1, 2}, {0, 1}, [](float x, float) { return x; }));
    EXPECT_FALSE(view.mapPanel()->isConstantField());
    const gdi::Surface& isolines = view.OnDraw();
    int black = 0;
    for (int x = 8; x < 605; ++x) black += isolines.pixel(x, 200) == gdi::kBlack ? 1 : 0;
    EXPECT_GE(black, 4);  // the levels 0.25, 0.75, 1.25 and 1.75 cross the row
}

TEST_F(MainView, AWindowClampedToASingleMeshLineKeepsTheLastWindow) {
    load(pixelMesh);
    view.pushWindow({700, 0, 800, 400});  // clamps to x = 599 alone
    EXPECT_EQ(state().history.size(), 2u);
    EXPECT_EQ(window(), (WorldRect{0, 0, 599, 400}));
    view.OnDraw();
    EXPECT_EQ(view.OnMouseMove({307, 207}).status, "Position: (300.000, 200.000) Value: 700.000");
}

// View > Relief on the plane z = x + 2y (a mesh file's coordinates taken as metres): every
// node's shade is 1 + 254 (sin 45 + sin 45 cos 45 - 2 sin 45 cos 45) / sqrt 6 = 22.5, so each
// pixel of the map panel is its colour without relief blended with 22 (the isolines and mesh
// lines, black, stay black), in every interpolation mode, colour ramp and blend, while the
// legend and the frames do not change.
TEST_F(MainView, ReliefBlendsEveryMapPixelWithTheShade) {
    load(pixelMesh);
    struct Case {
        int command;  // a command to set up the colours or the mode; 0 for none
        raster::ReliefBlend blend;
    };
    for (const Case& k : {Case{0, raster::ReliefBlend::Multiply},
                          Case{CommandBlackWhite, raster::ReliefBlend::Overlay},
                          Case{CommandQuadBilinear, raster::ReliefBlend::Soft},
                          Case{CommandColoursTerrain, raster::ReliefBlend::Multiply},
                          Case{CommandTriangleBarycentric, raster::ReliefBlend::Overlay}}) {
        if (k.command != 0) view.OnCommand(k.command);
        view.setReliefLook({}, k.blend);
        const gdi::Surface plain = view.OnDraw();
        EXPECT_TRUE(view.OnCommand(CommandRelief).repaint);
        EXPECT_TRUE(view.commandState(CommandRelief).checked);
        const gdi::Surface shaded = view.OnDraw();
        const raster::ReliefBlender blender(k.blend);
        const gdi::Rect& map = state().mapRect;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                const bool inside =
                    x > map.left && x < map.right - 1 && y > map.top && y < map.bottom - 1;
                const gdi::ColorWord expected =
                    inside ? blender.colour(plain.pixel(x, y), 22) : plain.pixel(x, y);
                ASSERT_EQ(shaded.pixel(x, y), expected) << k.command << ": " << x << "," << y;
            }
        }
        view.OnCommand(CommandRelief);
        EXPECT_EQ(view.OnDraw(), plain);
    }
}

}  // namespace
}  // namespace isoline
