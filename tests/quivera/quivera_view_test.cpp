// The view's actions and the watch arrow: what each gesture and command changes, when
// the watch arrow shows, where, in which colour and how long, and how the view follows
// the document.

#include "quivera/view/quivera_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gdi/pixel_picture.h"
#include "tests/quivera/field_test_support.h"
#include "tests/quivera/view_test_support.h"

namespace quivera::test {
namespace {

using gdi::testing::changedPixels;
using gdi::testing::Picture;

struct ActionCase {
    const char* name;
    bool (*act)(QuiveraView&);
    bool repaint;
    bool watchActive;
    bool overlaySuppressed;
};

// Each action on a view that has painted once and seen no mouse yet.
TEST(QuiveraView, Actions) {
    const ActionCase cases[] = {
        {"left down",
         [](QuiveraView& v) {
             return v.OnLButtonDown({5, 6}).repaint;
         },
         true, true, true},
        {"move, no button",
         [](QuiveraView& v) {
             return v.OnMouseMove({5, 6}, 0).repaint;
         },
         false, false, false},
        {"move, left button",
         [](QuiveraView& v) {
             return v.OnMouseMove({5, 6}, kLeftButton).repaint;
         },
         true, true, false},
        {"move, shift and left",
         [](QuiveraView& v) {
             return v.OnMouseMove({5, 6}, kLeftButton | kShiftKey).repaint;
         },
         false, false, false},
        {"move, left and right",
         [](QuiveraView& v) {
             return v.OnMouseMove({5, 6}, kLeftButton | kRightButton).repaint;
         },
         false, false, false},
        {"move, ctrl and left",
         [](QuiveraView& v) {
             return v.OnMouseMove({5, 6}, kLeftButton | kControlKey).repaint;
         },
         false, false, false},
        {"left up", [](QuiveraView& v) { return v.OnLButtonUp().repaint; }, true, false, true},
        {"size",
         [](QuiveraView& v) {
             return v.OnSize({300, 200}).repaint;
         },
         true, false, true},
        {"gray", [](QuiveraView& v) { return v.OnGrayMode().repaint; }, true, false, true},
        {"solid", [](QuiveraView& v) { return v.OnSolidHead().repaint; }, true, false, true},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f({200, 100});
        f.view.paint();
        ASSERT_FALSE(f.view.state().needsRender);
        EXPECT_EQ(c.act(f.view), c.repaint);
        EXPECT_EQ(f.view.state().needsRender, c.repaint) << "a repaint rebuilds the field image";
        EXPECT_EQ(f.view.state().watchActive, c.watchActive);
        EXPECT_EQ(f.view.state().overlaySuppressed, c.overlaySuppressed);
        if (c.watchActive) {
            EXPECT_EQ(f.view.state().watchPoint, (gdi::Point{5, 6}));
        }
    }
}

TEST(QuiveraView, TogglesAndSize) {
    ViewFixture f({200, 100});
    f.view.OnGrayMode();
    f.view.OnSolidHead();
    EXPECT_TRUE(f.view.state().grayMode);
    EXPECT_TRUE(f.view.state().solidHead);
    f.view.OnGrayMode();
    f.view.OnSolidHead();
    EXPECT_FALSE(f.view.state().grayMode);
    EXPECT_FALSE(f.view.state().solidHead);
    f.view.OnSize({300, 120});
    const gdi::Surface& picture = f.view.paint();
    EXPECT_EQ(picture.width(), 300);
    EXPECT_EQ(picture.height(), 120);
    EXPECT_EQ(f.view.layout().fieldRight, 285);
}

// Columns (x ticks, rows 580 .. 583) and rows (y ticks, columns 16 .. 19) that are black in
// the axes room of an 800 x 600 client area.
std::vector<int> xTickColumns(const gdi::Surface& s) {
    std::vector<int> columns;
    for (int x = 0; x < 760; ++x) {
        bool tick = true;
        for (int y = 580; y < 584; ++y) tick = tick && s.pixel(x, y) == gdi::kBlack;
        if (tick) columns.push_back(x);
    }
    return columns;
}
std::vector<int> yTickRows(const gdi::Surface& s) {
    std::vector<int> rows;
    for (int y = 0; y < 580; ++y) {
        bool tick = true;
        for (int x = 16; x < 20; ++x) tick = tick && s.pixel(x, y) == gdi::kBlack;
        if (tick) rows.push_back(y);
    }
    return rows;
}

// The axes of the domain 0 .. 1 both ways, their ticks at the pixels of the arrows' tails
// (grid columns 0, 6, 12 ... at 43 + j x 23.125, rounded), and the watch at a known pixel.
TEST(QuiveraView, AxesTicksAndTheWatchFollowTheShrunkArea) {
    ViewFixture f;
    const gdi::Surface plain = f.view.paint();
    EXPECT_TRUE(xTickColumns(plain).empty());
    EXPECT_TRUE(f.view.OnAxes().repaint);
    EXPECT_TRUE(f.view.state().showAxes);
    const gdi::Surface& drawn = f.view.paint();
    EXPECT_EQ(f.view.layout().originX, 43);
    EXPECT_EQ(xTickColumns(drawn), (std::vector<int>{43, 182, 321, 459, 598, 737}));
    EXPECT_EQ(yTickRows(drawn), (std::vector<int>{26, 131, 237, 342, 448, 553}));
    // The grid's first column is x = 0 and its top row y = 1.
    const std::string atCorner = f.view.watchReadoutAt({43, 26});
    EXPECT_EQ(atCorner.rfind("x, y = 0, 1 ", 0), 0u) << atCorner;
    EXPECT_EQ(f.view.watchReadoutAt({30, 300}), "");  // the axes room is no field
    f.view.OnAxes();
    EXPECT_TRUE(f.view.paint() == plain);
}

// A 400 x 200 client area (origin (11, 9), arrows 11.216 long), by default over a field
// with no visible arrow, so that the picture less the plain one is the watch arrow alone.
struct WatchField : ViewFixture {
    explicit WatchField(const std::string& fx = "1", const std::string& probability = "0")
        : ViewFixture({400, 200}) {
        apply({{&ParameterTexts::xFunction, fx},
               {&ParameterTexts::yFunction, "0"},
               {&ParameterTexts::probability, probability}});
        view.paint();
        view.OnMouseMove({0, 0}, 0);
    }
    // The picture of a paint without the watch arrow, as it is now.
    gdi::Surface plain() { return view.paint(); }
};

// The pixels of a region as characters: '.' background, '#' black, '?' other.
Picture region(const gdi::Surface& s, const gdi::Rect& r) {
    Picture rows;
    for (int y = r.top; y < r.bottom; ++y) {
        std::string row;
        for (int x = r.left; x < r.right; ++x) row += gdi::testing::symbolOf(s.pixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

// The vector (1, 0) at (100, 100): the tip at 111, head corners (108, 102) and (108, 98).
TEST(WatchArrow, DrawnAtThePointer) {
    WatchField f;
    const gdi::Surface plain = f.plain();
    EXPECT_TRUE(f.view.OnLButtonDown({100, 100}).repaint);
    const gdi::Surface& picture = f.view.paint();
    // clang-format off
    EXPECT_EQ(region(picture, {98, 97, 114, 104}), (Picture{
        "................",
        "................",
        "...........##...",
        "..############..",
        "...........##...",
        "................",
        "................"}));
    // clang-format on
    EXPECT_EQ(changedPixels(plain, picture).size(), 16u);
    EXPECT_TRUE(f.view.paint() == plain) << "a later paint has no watch arrow";
}

// Over the field's own arrows the watch arrow leaves no trace: each paint starts from
// the field image as the rebuild drew it.
TEST(WatchArrow, LeavesNoTrace) {
    WatchField f("x", "1");
    const gdi::Surface plain = f.plain();
    f.view.OnLButtonDown({100, 100});
    EXPECT_FALSE(f.view.paint() == plain);
    f.view.OnMouseMove({103, 104}, kLeftButton);
    const gdi::Surface moved = f.view.paint();
    EXPECT_TRUE(f.view.paint() == plain);

    WatchField fresh("x", "1");
    fresh.view.OnLButtonDown({103, 104});
    EXPECT_TRUE(fresh.view.paint() == moved) << "only the arrow at the last point";
}

// Solid heads apply to the watch arrow too; the field image never holds it.
TEST(WatchArrow, SolidHead) {
    WatchField f;
    f.view.OnSolidHead();
    f.view.OnMouseMove({100, 100}, kLeftButton);
    const gdi::Surface& picture = f.view.paint();
    EXPECT_EQ(picture.pixel(108, 101), gdi::kBlack);  // inside the triangle
    EXPECT_EQ(picture.pixel(108, 100), gdi::kBlack);
    // The next paint has no watch arrow: the arrow area (no grid arrows shown, the legend
    // right of x = 380) is background alone.
    EXPECT_TRUE(allPixels(f.view.paint(), {0, 0, 380, 200}, kBackgroundColor));
}

// The watch arrow shows only inside the grid area, only once the mouse has moved over the
// view, and only in the paint that follows the press or the move.
TEST(WatchArrow, WhenItShows) {
    const struct {
        const char* name;
        gdi::Point p;
        bool moved;
        bool shown;
    } cases[] = {
        {"grid area's corner", {11, 9}, true, true},
        {"last pixel of the grid area", {368, 190}, true, true},
        {"left margin", {10, 100}, true, false},
        {"top margin", {100, 8}, true, false},
        {"right margin", {369, 100}, true, false},
        {"bottom margin", {100, 191}, true, false},
        {"legend", {390, 100}, true, false},
        {"before any move", {100, 100}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f({400, 200});
        f.apply({{&ParameterTexts::probability, "0"}});
        const gdi::Surface plain = f.view.paint();
        if (c.moved) f.view.OnMouseMove({0, 0}, 0);
        EXPECT_TRUE(f.view.OnLButtonDown(c.p).repaint) << "repaints whether shown or not";
        EXPECT_EQ(!(f.view.paint() == plain), c.shown);
    }
}

// Release and any later paint leave the field image alone; Shift with the button held does
// not move the arrow.
TEST(WatchArrow, ReleaseAndShift) {
    WatchField f;
    const gdi::Surface plain = f.plain();
    f.view.OnLButtonDown({100, 100});
    f.view.paint();
    EXPECT_FALSE(f.view.OnMouseMove({200, 100}, kLeftButton | kShiftKey).repaint);
    EXPECT_EQ(f.view.state().watchPoint, (gdi::Point{100, 100}));
    EXPECT_TRUE(f.view.OnLButtonUp().repaint);
    EXPECT_TRUE(f.view.paint() == plain);
}

// The colour is that of the pointer's magnitude band; the field's arrows underneath
// do not matter, as the watch arrow comes last.
TEST(WatchArrow, BandColour) {
    WatchField f("x", "1");  // magnitude = x from 0 to 1: bands of 0.1
    const VectorField& field = f.document.field();
    const struct {
        int px;  // x = (px - 11) / 358
        int band;
    } cases[] = {{100, 2}, {190, 5}, {300, 8}};
    for (const auto& c : cases) {
        f.view.OnLButtonDown({c.px, 100});
        EXPECT_EQ(f.view.paint().pixel(c.px, 100), field.colors[c.band]) << c.px;
    }
}

// Gray mode: black, scaled by the greatest magnitude of the grid, so longer than any grid
// arrow where the pointer's magnitude is greater; with a greatest magnitude of 0 every
// arrow collapses.
TEST(WatchArrow, GrayModeLength) {
    WatchField f("x+1");  // hidden grid: greatest magnitude that of (0, 0), 1
    f.view.OnGrayMode();
    f.view.OnLButtonDown({190, 100});  // x = 0.5: magnitude 1.5, 16.82 pixels
    const gdi::Surface& picture = f.view.paint();
    EXPECT_TRUE(allPixels(picture, {190, 100, 208, 101}, gdi::kBlack));
    EXPECT_EQ(picture.pixel(208, 100), kBackgroundColor);

    WatchField zero("x");  // greatest magnitude 0
    zero.view.OnGrayMode();
    const gdi::Surface plain = zero.plain();
    zero.view.OnLButtonDown({190, 100});
    EXPECT_TRUE(zero.view.paint() == plain);
}

// The pointer's domain point is evaluated once and kept as the field's sample point.
TEST(WatchArrow, EvaluatesAtTheDomainPoint) {
    WatchField f("x", "1");
    f.view.OnLButtonDown({11 + 179, 9 + 91});
    f.view.paint();
    EXPECT_EQ(f.document.field().samplePoint, (FormulaVariables{0.5f, 0.5f}));
}

// While the watch arrow shows, the status bar reads its point and vector; outside the
// grid area and after the release it reads nothing of them.
TEST(WatchArrow, Readout) {
    WatchField f("x", "1");
    f.apply({{&ParameterTexts::yFunction, "-2*y"}});
    const std::string atCentre = "x, y = 0.5, 0.5   vx, vy = 0.5, -1   |v| = 1.11803";
    EXPECT_EQ(f.view.watchReadoutAt({190, 100}), atCentre);
    f.view.OnLButtonDown({190, 100});
    EXPECT_EQ(f.view.watchReadout(), "") << "said only once the arrow is drawn";
    f.view.paint();
    EXPECT_EQ(f.view.watchReadout(), atCentre);
    EXPECT_EQ(f.view.statusText(), atCentre);

    f.view.OnMouseMove({390, 100}, kLeftButton);  // the legend
    f.view.paint();
    EXPECT_EQ(f.view.statusText(), "");
    EXPECT_EQ(f.view.watchReadoutAt({390, 100}), "");

    f.view.OnMouseMove({11, 9}, kLeftButton);  // the grid area's corner: (0, 1)
    f.view.paint();
    EXPECT_EQ(f.view.statusText(), "x, y = 0, 1   vx, vy = 0, -2   |v| = 2");
    f.view.OnLButtonUp();
    f.view.paint();
    EXPECT_EQ(f.view.statusText(), "");
}

// Positions keep the digits that tell neighbouring pixels apart: six, or more on a narrow
// domain.
TEST(WatchArrow, ReadoutTellsNeighbouringPixelsApart) {
    WatchField f("x");
    EXPECT_EQ(f.view.watchReadoutAt({190, 100}).substr(0, 16), "x, y = 0.5, 0.5 ");
    f.apply({{&ParameterTexts::xMin, "0.5"}, {&ParameterTexts::xMax, "0.5001"}});
    const auto xText = [&f](int px) {
        const std::string readout = f.view.watchReadoutAt({px, 100});
        return readout.substr(0, readout.find(',', 7));
    };
    EXPECT_EQ(xText(11), "x, y = 0.5");
    EXPECT_EQ(xText(12), "x, y = 0.5000003");
    for (int px = 12; px < 369; ++px) EXPECT_NE(xText(px - 1), xText(px)) << px;
}

// The document's changes reach the view: a new document starts the display state
// afresh; a load or OK rebuilds; a refused change does nothing.
TEST(QuiveraView, FollowsTheDocument) {
    ScratchFolder folder;
    ViewFixture f({200, 100});
    QuiveraView& v = f.view;
    v.state().grayMode = v.state().solidHead = true;
    v.state().previewEnabled = v.state().overlaySuppressed = false;
    v.paint();

    EXPECT_FALSE(f.document.load(folder.file("bad.txt", "30 20 0.75 2 0 0 0")).ok);
    EXPECT_FALSE(v.state().needsRender);
    ParameterValues refused =
        readParameterTexts(parameterTextsOf(f.document.field()), false, false);
    refused.ySteps = 0;
    EXPECT_EQ(f.document.applyParameters(refused).message, "bad value for N");
    EXPECT_FALSE(v.state().needsRender);

    ASSERT_TRUE(f.document.load(folder.file("good.txt", "3 2 0.5 0 0 0 0")).ok);
    EXPECT_TRUE(v.state().needsRender);
    EXPECT_TRUE(v.state().grayMode) << "loading keeps the display state";
    v.paint();
    ASSERT_TRUE(
        f.document
            .applyParameters(readParameterTexts(parameterTextsOf(f.document.field()), false, false))
            .ok);
    EXPECT_TRUE(v.state().needsRender);
    v.paint();

    ASSERT_TRUE(f.document.newDocument().ok);
    EXPECT_TRUE(v.state().needsRender);
    EXPECT_FALSE(v.state().grayMode);
    EXPECT_FALSE(v.state().solidHead);
    EXPECT_TRUE(v.state().previewEnabled);
    EXPECT_TRUE(v.state().overlaySuppressed);
}

// Undo and Redo are the view's actions: each step of the document's history asks for a
// repaint of a picture rebuilt from the field it reached; with nothing to step, nothing.
// The parameter session around the dialog makes the steps and remembers "Enable preview"
// only after OK.
TEST(QuiveraView, UndoAndRedoRepaintTheFieldTheyReach) {
    ViewFixture f;
    EXPECT_FALSE(f.view.OnUndo().repaint) << "nothing to undo";
    EXPECT_FALSE(f.view.OnRedo().repaint);
    const gdi::Surface first = f.view.paint();
    f.view.OnParameters();
    f.apply({{&ParameterTexts::xFunction, "x"}, {&ParameterTexts::yFunction, "-y"}});
    EXPECT_TRUE(f.view.OnParametersClosed(true, false).repaint);
    EXPECT_FALSE(f.view.state().previewEnabled) << "remembered after OK";
    const gdi::Surface saddle = f.view.paint();
    EXPECT_FALSE(changedPixels(first, saddle).empty());
    const ActionResult undone = f.view.OnUndo();
    EXPECT_TRUE(undone.repaint);
    EXPECT_EQ(undone.message, "");
    EXPECT_TRUE(f.view.state().needsRender);
    EXPECT_TRUE(changedPixels(f.view.paint(), first).empty());
    EXPECT_FALSE(f.view.OnUndo().repaint) << "back at the start";
    EXPECT_TRUE(f.view.OnRedo().repaint);
    EXPECT_TRUE(changedPixels(f.view.paint(), saddle).empty());
    f.view.OnParameters();
    EXPECT_TRUE(f.view.OnParametersClosed(false, true).repaint);
    EXPECT_FALSE(f.view.state().previewEnabled) << "a cancelled dialog keeps the old state";
    EXPECT_FALSE(f.view.OnRedo().repaint) << "a session that changed nothing is no step";
}

// The command table: each toggle inverts its flag, asks for a new picture and a repaint, and
// a second time brings it back.
TEST(QuiveraView, EachToggleOfTheCommandTableInvertsItsFlag) {
    ViewFixture f;
    ASSERT_EQ(viewSwitches().size(), 5u);
    for (const ViewSwitch& s : viewSwitches()) {
        const bool before = f.view.state().*s.flag;
        f.view.paint();
        const ActionResult result = f.view.OnToggle(s.flag);
        EXPECT_TRUE(result.repaint) << s.option;
        EXPECT_TRUE(f.view.state().needsRender) << s.option;
        EXPECT_EQ(f.view.state().*s.flag, !before) << s.option;
        f.view.OnToggle(s.flag);
        EXPECT_EQ(f.view.state().*s.flag, before) << s.option;
    }
    EXPECT_EQ(viewSwitches()[0].flag, &QuiveraViewState::grayMode);
    EXPECT_EQ(viewSwitches()[1].flag, &QuiveraViewState::solidHead);
    EXPECT_EQ(viewSwitches()[2].flag, &QuiveraViewState::showAxes);
    EXPECT_EQ(viewSwitches()[3].flag, &QuiveraViewState::showStreamlines);
    EXPECT_EQ(viewSwitches()[4].flag, &QuiveraViewState::showArrows);
}

}  // namespace
}  // namespace quivera::test
