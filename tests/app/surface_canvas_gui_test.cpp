/*
 * Checks the canvas in its two modes: one scrolls over a drawing larger than the window, the other
 * fits the drawing to the window. Each fixture gives the canvas a source that returns a pointer to
 * the fixture's own surface, then shows the frame. The tests send events or resize the frame and
 * compare positions, sizes and pixels read back from the screen. A repaint has to be carried out
 * before pixels are read, which is why Update() or a wait comes first.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

#include "platform/app/surface_canvas.h"
#include "platform/gdi/surface_limits.h"
#include "tests/support/gui/app_run.h"
#include "tests/support/gui/gui_events.h"

namespace {

// A frame whose client area is exactly the canvas, showing an 800 x 500
// picture with a distinct colour per 100-pixel block.
class CanvasFixture : public GuiTest {
protected:
    void SetUp() override {
        picture_ = gdi::Surface(800, 500);
        // The division comes first, so x from 100 to 199 gives red 30. The largest values, 210 and
        // 200, still fit a colour byte.
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 800; ++x)
                picture_.setPixel(x, y, gdi::rgb(x / 100 * 30, y / 100 * 50, 7));
        frame_ = new wxFrame(nullptr, wxID_ANY, "canvas");
        canvas_ = new app::SurfaceCanvas(frame_);
        // The canvas gets a pointer to the member, so a test can change what is shown by assigning
        // a new surface to picture_.
        canvas_->setPictureSource([this](const gdi::Rect& area) {
            areas_.push_back(area);
            return &picture_;
        });
        // The whole drawing, then the page step, then the line step, each as width and height in
        // pixels.
        canvas_->setScrollSizes({800, 500}, {400, 250}, {16, 10});
        frame_->SetClientSize(300, 200);
        showAndSettle(*frame_);
    }
    // Destroying a frame is deferred until idle time. Pumping events here lets it go while the
    // members its callbacks use still exist.
    void TearDown() override {
        frame_->Destroy();
        pumpEvents();
    }

    // Hands the event straight to the canvas's handler, which runs before this returns, so the new
    // position can be read at once.
    void send(wxEventType type, int orientation) {
        wxScrollWinEvent event(type, 0, orientation);
        event.SetEventObject(canvas_);
        canvas_->GetEventHandler()->ProcessEvent(event);
    }

    // The leading colons are needed: this member hides the free function of the same name.
    gdi::ColorWord screenPixel(int x, int y) { return ::screenPixel(*canvas_, x, y); }

    gdi::Surface picture_;
    wxFrame* frame_ = nullptr;
    app::SurfaceCanvas* canvas_ = nullptr;
    std::vector<gdi::Rect> areas_;
};

// Down one line of 10 and one page of 250 gives 260; two lines of 16 across give 32. One line up
// gives 250, the first page up reaches 0 and the second stays there.
TEST_F(CanvasFixture, LineAndPageStepsAreTheOwnersSizesInPixels) {
    EXPECT_EQ(canvas_->scrollPosition(), (gdi::Point{0, 0}));
    send(wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL);
    EXPECT_EQ(canvas_->scrollPosition(), (gdi::Point{0, 10}));
    send(wxEVT_SCROLLWIN_PAGEDOWN, wxVERTICAL);
    EXPECT_EQ(canvas_->scrollPosition(), (gdi::Point{0, 260}));
    send(wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL);
    send(wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL);
    EXPECT_EQ(canvas_->scrollPosition(), (gdi::Point{32, 260}));
    send(wxEVT_SCROLLWIN_LINEUP, wxVERTICAL);
    EXPECT_EQ(canvas_->scrollPosition(), (gdi::Point{32, 250}));
    send(wxEVT_SCROLLWIN_PAGEUP, wxVERTICAL);
    send(wxEVT_SCROLLWIN_PAGEUP, wxVERTICAL);
    EXPECT_EQ(canvas_->scrollPosition(), (gdi::Point{32, 0}));
}

// Five pages would be 2000 across and 1250 down, well past the drawing. The end depends on the
// client area, which the scroll bars make smaller than 300 x 200, so it is worked out from the
// real size.
TEST_F(CanvasFixture, ScrollingStopsAtTheEndsOfTheDrawing) {
    for (int i = 0; i < 5; ++i) send(wxEVT_SCROLLWIN_PAGEDOWN, wxVERTICAL);
    for (int i = 0; i < 5; ++i) send(wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL);
    const wxSize client = canvas_->GetClientSize();
    EXPECT_EQ(canvas_->scrollPosition(), (gdi::Point{800 - client.x, 500 - client.y}));
    EXPECT_EQ(canvas_->visibleArea(), (gdi::Rect{800 - client.x, 500 - client.y, 800, 500}));
}

// One notch is a rotation of 120. Turned by -120, it scrolls down 3 lines of 10 pixels, which
// gives 30; the opposite turn leads back to 0.
TEST_F(CanvasFixture, TheWheelScrollsThreeLinesANotch) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.SetEventObject(canvas_);
    canvas_->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(canvas_->scrollPosition(), (gdi::Point{0, 30}));
    wheel.m_wheelRotation = 120;
    canvas_->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(canvas_->scrollPosition(), (gdi::Point{0, 0}));
}

TEST_F(CanvasFixture, PaintAsksForTheScrolledAreaAndShowsItsPixels) {
    canvas_->scrollTo({150, 120});
    // Drops the areas asked for by earlier paints, so that the last one belongs to the repaint
    // forced below.
    areas_.clear();
    canvas_->invalidate();
    canvas_->Update();
    pumpEvents();
    ASSERT_FALSE(areas_.empty());
    const wxSize client = canvas_->GetClientSize();
    // The points below include both sides of a colour edge: window pixel (49, 79) shows drawing
    // pixel (199, 199), the last of its block, and (50, 80) shows (200, 200), the first of the
    // next. A shift of one pixel would change a colour.
    EXPECT_EQ(areas_.back(), (gdi::Rect{150, 120, 150 + client.x, 120 + client.y}));

    // Window pixel (x, y) shows drawing pixel (x + 150, y + 120).
    for (const gdi::Point p : {gdi::Point{0, 0}, gdi::Point{49, 79}, gdi::Point{50, 80},
                               gdi::Point{client.x - 1, client.y - 1}})
        EXPECT_EQ(screenPixel(p.x, p.y), picture_.pixel(p.x + 150, p.y + 120)) << p.x << "," << p.y;
}

TEST_F(CanvasFixture, WhatThePictureDoesNotCoverIsBackground) {
    // Smaller than the window in both directions, so its last pixel is (99, 59) and background has
    // to start one pixel to the right and one below.
    picture_ = gdi::Surface(100, 60, gdi::rgb(200, 0, 0));
    canvas_->setBackground(gdi::rgb(0, 0, 250));
    canvas_->invalidate();
    canvas_->Update();
    pumpEvents();
    EXPECT_EQ(screenPixel(99, 59), gdi::rgb(200, 0, 0));
    EXPECT_EQ(screenPixel(100, 59), gdi::rgb(0, 0, 250));
    EXPECT_EQ(screenPixel(99, 60), gdi::rgb(0, 0, 250));
    EXPECT_EQ(screenPixel(250, 150), gdi::rgb(0, 0, 250));

    // A source may return null; the whole window is then background, even at (5, 5), which the
    // picture covered before.
    canvas_->setPictureSource([](const gdi::Rect&) { return nullptr; });
    canvas_->invalidate();
    canvas_->Update();
    pumpEvents();
    EXPECT_EQ(screenPixel(5, 5), gdi::rgb(0, 0, 250));
}

}  // namespace

namespace {

TEST_F(CanvasFixture, ScrollBarsTakeTheirOwnRoomWhileTheDrawingIsLarger) {
    // Overlay scroll bars would leave the whole window to the drawing.
    const wxSize window = canvas_->GetSize();
    EXPECT_LT(canvas_->GetClientSize().x, window.x);
    EXPECT_LT(canvas_->GetClientSize().y, window.y);

    // This drawing fits the window, so both bars go and the client area grows to the full window
    // size.
    canvas_->setScrollSizes({100, 60}, {50, 30}, {2, 2});
    pumpEvents();
    EXPECT_EQ(canvas_->GetClientSize(), canvas_->GetSize());
}

// The scroll position is added to the window point: (7, 9) at (150, 120) gives (157, 129).
TEST_F(CanvasFixture, WindowPointsBecomeDrawingPointsThroughTheScrollPosition) {
    canvas_->scrollTo({150, 120});
    EXPECT_EQ(canvas_->toDrawing(wxPoint(0, 0)), (gdi::Point{150, 120}));
    EXPECT_EQ(canvas_->toDrawing(wxPoint(7, 9)), (gdi::Point{157, 129}));
}

// A canvas that fits its window: no scroll bars, the owner hears of each new
// client size before the repaint.
class FittingCanvasTest : public GuiTest {
protected:
    void SetUp() override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "fit");
        canvas_ = new app::SurfaceCanvas(frame_, app::CanvasSizing::Fit);
        // The picture is made anew for each size reported. This relies on the hook running before
        // the repaint, or the source would return a picture of the old size.
        canvas_->setResizeHook([this](gdi::Size client) {
            sizes_.push_back(client);
            picture_ = gdi::Surface(client.width, client.height, gdi::rgb(0, 120, 0));
        });
        canvas_->setPictureSource([this](const gdi::Rect&) { return &picture_; });
        frame_->SetClientSize(240, 160);
        showAndSettle(*frame_);
    }
    // Pumping lets the deferred destruction happen before the surface and the size list go away.
    void TearDown() override {
        frame_->Destroy();
        pumpEvents();
    }

    wxFrame* frame_ = nullptr;
    app::SurfaceCanvas* canvas_ = nullptr;
    gdi::Surface picture_;
    std::vector<gdi::Size> sizes_;
};

TEST_F(FittingCanvasTest, EveryNewClientSizeReachesTheHookAndThePictureFillsIt) {
    ASSERT_FALSE(sizes_.empty());
    EXPECT_EQ(sizes_.back(), (gdi::Size{240, 160}));
    EXPECT_EQ(canvas_->GetClientSize(), wxSize(240, 160));
    canvas_->Update();
    // The last pixel of the client area; a picture one pixel short would leave background here.
    EXPECT_EQ(screenPixel(*canvas_, 239, 159), gdi::rgb(0, 120, 0));

    frame_->SetClientSize(300, 200);
    // The resize goes through the X server, so one round of pumping may come too early to see it.
    waitForEvents();
    EXPECT_EQ(sizes_.back(), (gdi::Size{300, 200}));
    const std::size_t calls = sizes_.size();
    frame_->SetClientSize(300, 200);  // no change, no call
    pumpEvents();
    EXPECT_EQ(sizes_.size(), calls);
    canvas_->Update();
    EXPECT_EQ(screenPixel(*canvas_, 299, 199), gdi::rgb(0, 120, 0));
}

// The position stays at the origin even after scrollTo, so window points and drawing points are
// the same.
TEST_F(FittingCanvasTest, NeitherScrollsNorMovesPoints) {
    canvas_->scrollTo({40, 40});
    EXPECT_EQ(canvas_->scrollPosition(), (gdi::Point{0, 0}));
    EXPECT_EQ(canvas_->toDrawing(wxPoint(12, 34)), (gdi::Point{12, 34}));
    EXPECT_EQ(canvas_->visibleArea(), (gdi::Rect{0, 0, 240, 160}));
}

}  // namespace

namespace {

// A client area beyond the surface limits: the owner is told the largest drawing within
// them (the whole width up to 16384 pixels, as many rows as fit 40,000,000 pixels), the
// picture shows in the top-left part and the rest of the window is background, without
// an image of the whole window ever being made. (The test's X server holds a window a
// little beyond the limits, 17000 x 2500, but cannot read it back from the screen: the
// paint is counted, and the pixels are read at a usual size.)
TEST_F(FittingCanvasTest, AClientBeyondTheSurfaceLimitsGetsTheLargestDrawingWithinThem) {
    int paints = 0;
    // Takes the place of the fixture's source to count paints; the hook from SetUp stays and still
    // sizes the picture.
    canvas_->setPictureSource([&](const gdi::Rect&) {
        ++paints;
        return &picture_;
    });
    frame_->SetClientSize(17000, 2500);
    waitForEvents();
    canvas_->repaintNow();
    // If the window did not get its full size, the limits would not come into play and the checks
    // below would prove nothing.
    ASSERT_EQ(canvas_->GetClientSize(), wxSize(17000, 2500));
    // 40,000,000 / 16384 is 2441.4, cut to 2441 whole rows.
    EXPECT_EQ(sizes_.back(), (gdi::Size{16384, 2441}));
    EXPECT_EQ(picture_.width(), 16384);
    EXPECT_EQ(canvas_->drawingSize(), (gdi::Size{16384, 2441}));
    EXPECT_GE(paints, 1);

    // Back at a usual size, the canvas must fill the window again and keep nothing of the reduced
    // drawing.
    frame_->SetClientSize(300, 200);
    waitForEvents();
    canvas_->Update();
    EXPECT_EQ(sizes_.back(), (gdi::Size{300, 200}));
    EXPECT_EQ(screenPixel(*canvas_, 299, 199), gdi::rgb(0, 120, 0));
}

// Width and height are cut to 16384 first, then the rows to what the pixel count allows. 20000 x
// 100 loses width only, while 5000 x 16384 keeps its width and gets 40,000,000 / 5000 = 8000 rows.
TEST(FittedDrawingSize, EachSideAndThePixelCountStayWithinTheLimits) {
    const struct {
        gdi::Size client, drawing;
    } cases[] = {
        {{640, 480}, {640, 480}},        {{16384, 2000}, {16384, 2000}},
        {{20000, 100}, {16384, 100}},    {{100, 20000}, {100, 16384}},
        {{30000, 30000}, {16384, 2441}}, {{32767, 32767}, {16384, 2441}},
        {{5000, 16384}, {5000, 8000}},
    };
    for (const auto& c : cases) {
        const gdi::Size drawing = app::SurfaceCanvas::fittedDrawingSize(c.client);
        EXPECT_EQ(drawing, c.drawing) << c.client.width << " x " << c.client.height;
        // Ties the result to the limit check of the surfaces themselves, beside the sizes written
        // out in the table.
        EXPECT_TRUE(gdi::withinSurfaceLimits(drawing.width, drawing.height));
    }
}

}  // namespace
