#include "terrava/isolines/isoline_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/progress.h"
#include "platform/gdi/painter.h"
#include "terrava/isolines/hachure.h"
#include "terrava/model/builtin_sample.h"

namespace terrava {
namespace {

// f = 10 - y over [0, 10] x [0, 10] on a 100 x 100 map: larger values below.
GridFunction fallingUpwards() {
    GridFunction g;
    g.xMax = g.yMax = 10;
    g.allocate(2, 2, 1);
    g.values[0][0] = g.values[1][0] = 10;
    g.values[0][1] = g.values[1][1] = 0;
    g.colors = {0, 1};
    g.computeLevels();  // level 5
    g.mapWidth = g.mapHeight = 100;
    return g;
}

int countColor(const gdi::Surface& s, gdi::ColorWord c) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) n += s.pixel(x, y) == c;
    return n;
}

TEST(HachureTest, TickPointsToLargerValues) {
    const GridFunction g = fallingUpwards();
    gdi::Surface s(160, 160);
    gdi::Painter p(s);
    // Right to left along y = 5 (pixels (50, 50) -> (0, 50)): larger values below.
    drawHachure(p, g, {50, 50}, {0, 50});
    // M = (2.5, 5) -> pixel (25, 50); E = (2.5, 4.6) -> (25, 54): a 0.4-unit tick down.
    for (int y = 80; y <= 83; ++y) EXPECT_EQ(s.pixel(55, y), gdi::kBlack) << y;
    EXPECT_EQ(s.pixel(55, 84), gdi::kWhite);
    EXPECT_EQ(s.pixel(55, 79), gdi::kWhite);
    EXPECT_EQ(countColor(s, gdi::kBlack), 4);
    // Left to right the tick points up.
    gdi::Surface up(160, 160);
    gdi::Painter q(up);
    drawHachure(q, g, {0, 50}, {50, 50});
    for (int y = 77; y <= 80; ++y) EXPECT_EQ(up.pixel(55, y), gdi::kBlack) << y;
    EXPECT_EQ(countColor(up, gdi::kBlack), 4);
    // Both ends on one pixel: no tick.
    gdi::Surface none(160, 160);
    gdi::Painter r(none);
    drawHachure(r, g, {7, 7}, {7, 7});
    EXPECT_EQ(countColor(none, gdi::kBlack), 0);
}

TEST(IsolineDrawingTest, LevelLineWithControlPointsAndHachures) {
    const GridFunction g = fallingUpwards();
    gdi::Surface s(160, 160);
    gdi::Painter p(s);
    drawIsolines(p, g, {true, true, true}, {});
    // The level-5 isoline: centre (50, 50) to the left edge (0, 50) and to the right edge (100,
    // 50), drawn at y = 80 from x = 30 to 130. The right-hand one runs from (130, 80) to the
    // centre, whose pixel it leaves out, so the centre shows the later segment's control point.
    for (int x = 33; x <= 127; ++x) {
        if (x < 78 || x > 82) {
            EXPECT_EQ(s.pixel(x, 80), gdi::kBlack) << x;
        }
    }
    EXPECT_EQ(s.pixel(80, 80), kControlPointColor);
    // Control-point discs at both ends (magenta around the line), hachures down from x = 55 and
    // 105.
    EXPECT_EQ(s.pixel(30, 79), kControlPointColor);
    EXPECT_EQ(s.pixel(130, 81), kControlPointColor);
    EXPECT_EQ(s.pixel(55, 83), gdi::kBlack);
    EXPECT_EQ(s.pixel(105, 83), gdi::kBlack);
    EXPECT_EQ(s.pixel(55, 77), gdi::kWhite);
    EXPECT_EQ(p.brush(), gdi::Brush::stockWhite());  // the brush is restored
}

TEST(IsolineDrawingTest, UserLevelEqualToALevelDrawsTheSamePixels) {
    GridFunction g = makeBuiltinSample();
    g.mapWidth = 600;
    g.mapHeight = 440;
    gdi::Surface once(800, 500), twice(800, 500);
    gdi::Painter p1(once), p2(twice);
    drawIsolines(p1, g, {}, {});
    const double user[] = {5.0};
    drawIsolines(p2, g, {}, user);
    EXPECT_TRUE(once == twice);
    EXPECT_GT(countColor(once, gdi::kBlack), 1000);
    // A user value beyond the range by more than the node tolerance draws nothing.
    gdi::Surface beyond(800, 500);
    gdi::Painter p3(beyond);
    for (bool parabolic : {false, true}) drawIsoline(p3, g, {parabolic, false, false}, 10.0001);
    EXPECT_EQ(countColor(beyond, gdi::kBlack), 0);
}

// The lines a recording painter hands on, in order.
class LineRecorder : public gdi::VectorSink {
public:
    std::vector<std::pair<gdi::Point, gdi::Point>> lines;
    void fill(const gdi::Rect&, gdi::ColorWord, const gdi::Rect&) override {}
    void line(gdi::Point from, gdi::Point to, bool, const gdi::PaintState&) override {
        lines.emplace_back(from, to);
    }
    void rectangle(const gdi::Rect&, const gdi::PaintState&) override {}
    void ellipse(const gdi::Rect&, const gdi::PaintState&) override {}
    void polygon(std::span<const gdi::Point>, const gdi::PaintState&) override {}
    void image(const gdi::Rect&, const gdi::Surface&, gdi::Point) override {}
    void text(gdi::Point, std::string_view, const gdi::PaintState&) override {}
};

// A big grid drawn on one thread and on several draws what one level after another in
// a single pass draws, with every switch.
TEST(IsolineDrawingTest, BigGridDrawsAsOneLevelAfterAnother) {
    // Six levels, and forty (drawn in bands a few levels at a time).
    for (const int levelCount : {6, 40}) {
        GridFunction g;
        g.xMin = -1;
        g.xMax = 2;
        g.yMin = 0;
        g.yMax = 3;
        ASSERT_TRUE(g.allocate(260, 240, levelCount));
        for (int ix = 0; ix < 260; ++ix) {
            for (int iy = 0; iy < 240; ++iy) {
                g.values[ix][iy] =
                    std::sin(ix * 0.05) * std::cos(iy * 0.07) + 0.001 * ((ix * iy) % 7);
            }
        }
        g.colors.assign(static_cast<std::size_t>(levelCount) + 1, 0);
        g.computeLevels();
        g.mapWidth = 700;
        g.mapHeight = 520;
        const double user[] = {0.3, g.levels[2], std::nan(""), -5.0};
        // Without marks the lines are drawn in bands on the threads; the painter's origin, clip
        // and pen must come through as one painter draws them.
        struct Setup {
            gdi::Point origin;
            gdi::Rect clip;
            gdi::Pen pen;
        };
        const Setup setups[] = {{{0, 0}, {0, 0, 760, 580}, gdi::Pen::solid(gdi::kBlack)},
                                {{-40, 25}, {13, 90, 401, 577}, gdi::Pen::solid(gdi::kBlack)},
                                {{3, 0}, {0, 0, 760, 580}, gdi::Pen::solid(0x00123456, 2)}};
        for (const int threads : {1, 2, 3}) {
            for (bool parabolic : {false, true}) {
                for (bool marks : {true, false}) {
                    for (const Setup& setup : setups) {
                        const IsolineSwitches switches{parabolic, marks, marks};
                        gdi::Surface together(760, 580), apart(760, 580);
                        gdi::Painter p1(together), p2(apart);
                        for (gdi::Painter* p : {&p1, &p2}) {
                            p->setOrigin(setup.origin);
                            p->setClip(setup.clip);
                            p->selectPen(setup.pen);
                        }
                        drawIsolines(p1, g, switches, user, threads);
                        for (double level : g.levels) drawIsoline(p2, g, switches, level);
                        for (double level : user) drawIsoline(p2, g, switches, level);
                        EXPECT_TRUE(together == apart)
                            << threads << " threads, parabolic " << parabolic << ", marks " << marks
                            << ", origin " << setup.origin.x << ", pen width " << setup.pen.width;
                        EXPECT_GT(countColor(together, setup.pen.color), 10000);
                        if (marks) {
                            EXPECT_GT(countColor(together, kControlPointColor), 500);
                        }
                    }
                }
                // A vector document gets every line, level by level, as the picture is drawn.
                LineRecorder together, apart;
                gdi::Surface s1(760, 580), s2(760, 580);
                gdi::Painter p1(s1, &together), p2(s2, &apart);
                drawIsolines(p1, g, {parabolic, false, false}, user, threads);
                for (double level : g.levels) drawIsoline(p2, g, {parabolic, false, false}, level);
                for (double level : user) drawIsoline(p2, g, {parabolic, false, false}, level);
                EXPECT_GT(together.lines.size(), 5000u);
                EXPECT_TRUE(together.lines == apart.lines)
                    << threads << " threads, parabolic " << parabolic << ", levels " << levelCount;
            }
            // Each way of drawing reports its levels to the drawing's progress on this thread,
            // draws the same, and stops once the drawing is cancelled.
            for (bool marks : {true, false}) {
                const IsolineSwitches switches{true, marks, marks};
                gdi::Surface plain(760, 580), watched(760, 580), stopped(760, 580);
                gdi::Painter p1(plain), p2(watched), p3(stopped);
                drawIsolines(p1, g, switches, user, threads);
                base::Progress live;
                double last = -1;
                {
                    const base::ProgressScope scope(live, [&](double f) { last = f; });
                    drawIsolines(p2, g, switches, user, threads);
                }
                EXPECT_TRUE(plain == watched) << threads << " threads, marks " << marks;
                // Bands of sixteen levels report once a band: six levels are one band.
                EXPECT_GE(last, levelCount > 16 ? 0.5 : 0.0)
                    << threads << " threads, marks " << marks;
                base::Progress cancelled;
                cancelled.cancel();
                const base::ProgressScope scope(cancelled);
                EXPECT_THROW(drawIsolines(p3, g, switches, user, threads), base::Cancelled);
            }
        }
    }
}

}  // namespace
}  // namespace terrava
