#include "platform/labels/isoline_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Where labels go on small pictures of lines: evenly along a straight line, none on a tiny
// loop, apart on close lines, off bends, inside the frame and clear of obstacles; where the
// line is broken for them; and that the same input gives the same layout.
namespace labels {
namespace {

constexpr gdi::Size kText{40, 13};  // a text of 40 x 13 pixels: with padding 3, gaps of 46
constexpr gdi::Rect kFrame{0, 0, 1300, 700};

// A polyline through the points, as segments of at most step pixels along each leg.
std::vector<gdi::PixelSegment> segmentsThrough(std::vector<gdi::Point> corners, int step = 10) {
    std::vector<gdi::PixelSegment> out;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const gdi::Point a = corners[i], b = corners[i + 1];
        const int n = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / step));
        gdi::Point prev = a;
        for (int k = 1; k <= n; ++k) {
            const gdi::Point p{a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n};
            out.push_back({prev, p});
            prev = p;
        }
    }
    return out;
}

// A closed loop of `sides` segments around (cx, cy).
std::vector<gdi::PixelSegment> circle(int cx, int cy, double r, int sides) {
    std::vector<gdi::Point> points;
    for (int k = 0; k <= sides; ++k) {
        const double t = 2 * 3.14159265358979 * (k % sides) / sides;
        points.push_back({cx + static_cast<int>(std::lround(r * std::cos(t))),
                          cy + static_cast<int>(std::lround(r * std::sin(t)))});
    }
    std::vector<gdi::PixelSegment> out;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) out.push_back({points[i], points[i + 1]});
    return out;
}

// The axis-aligned bounds of a label's box.
gdi::Rect boundsOf(const Label& l) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& c : l.corners) {
        x0 = std::min(x0, c[0]);
        x1 = std::max(x1, c[0]);
        y0 = std::min(y0, c[1]);
        y1 = std::max(y1, c[1]);
    }
    return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
            static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
}

TEST(ChainSegments, JoinsSegmentsInAnyOrderAndDirectionAndFindsClosedLoops) {
    // An open line a-b-c-d given as b-c, d-c (reversed), a-b; then a triangle; a dot is dropped.
    const std::vector<gdi::PixelSegment> segments = {
        {{10, 0}, {20, 0}},   {{30, 5}, {20, 0}},   {{0, 0}, {10, 0}},   {{7, 7}, {7, 7}},
        {{50, 50}, {60, 50}}, {{60, 50}, {55, 60}}, {{55, 60}, {50, 50}}};
    const std::vector<Polyline> lines = chainSegments(segments);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<gdi::Point>{{0, 0}, {10, 0}, {20, 0}, {30, 5}}));
    EXPECT_FALSE(lines[0].closed);
    EXPECT_EQ(lines[1].points, (std::vector<gdi::Point>{{50, 50}, {60, 50}, {55, 60}, {50, 50}}));
    EXPECT_TRUE(lines[1].closed);
}

TEST(LabelLayout, AStraightLineGetsEvenlySpacedLabelsAlongIt) {
    // 1200 pixels of arc: four labels 300 apart, centred at 150, 450, 750 and 1050.
    const std::vector<Polyline> lines = chainSegments(segmentsThrough({{10, 100}, {1210, 100}}));
    LabelLayout layout(kFrame, {});
    const std::vector<Label> placed = layout.place(lines, kText);
    ASSERT_EQ(placed.size(), 4u);
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const double centre = 150 + 300.0 * k;
        EXPECT_DOUBLE_EQ(placed[k].gapStart, centre - 23) << k;
        EXPECT_DOUBLE_EQ(placed[k].gapEnd, centre + 23) << k;
        EXPECT_EQ(placed[k].escapement, 0);
        // The text centred on the line: 20 left of the centre, 6.5 (rounded up) above it.
        EXPECT_EQ(placed[k].origin, (gdi::Point{static_cast<int>(10 + centre - 20), 94})) << k;
    }
}

TEST(LabelLayout, ALineFarLongerThanTheFrameIsLabelledOnlyWhereItCrossesIt) {
    // A zoomed view's line of about 4e9 pixels crossing the frame: labels stand where they
    // would on the line's share of the frame, about as far apart, and only there.
    const std::vector<Polyline> lines{
        {{{-2'000'000'000, 100}, {10, 100}, {1210, 100}, {2'000'000'000, 100}}, false}};
    LabelLayout layout(kFrame, {});
    const std::vector<Label> placed = layout.place(lines, kText);
    ASSERT_GE(placed.size(), 3u);
    ASSERT_LE(placed.size(), 5u);
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const gdi::Rect box = boundsOf(placed[k]);
        EXPECT_GE(box.left, kFrame.left);
        EXPECT_LE(box.right, kFrame.right);
        if (k > 0) {
            // One label to each 300 pixels of line, each free to slide within its share.
            EXPECT_NEAR(placed[k].gapStart - placed[k - 1].gapStart, 300, 150);
        }
    }
}

TEST(LabelLayout, LabelsTurnWithTheLineAndStayUpright) {
    const struct {
        gdi::Point from, to;
        int escapement;
    } cases[] = {
        {{100, 300}, {700, 300}, 0},    {{700, 300}, {100, 300}, 0},
        {{300, 50}, {300, 650}, 900},   {{300, 650}, {300, 50}, 900},
        {{100, 600}, {600, 100}, 450},  {{600, 100}, {100, 600}, 450},
        {{100, 100}, {600, 600}, -450}, {{600, 600}, {100, 100}, -450},
    };
    for (const auto& c : cases) {
        LabelLayout layout(kFrame, {});
        const std::vector<Label> placed =
            layout.place(chainSegments(segmentsThrough({c.from, c.to})), kText);
        ASSERT_FALSE(placed.empty()) << c.from.x << "," << c.from.y;
        for (const Label& l : placed) EXPECT_EQ(l.escapement, c.escapement);
    }
}

TEST(LabelLayout, ATinyLoopGetsNoLabelAndALargeOneSeveral) {
    LabelLayout layout(kFrame, {});
    EXPECT_TRUE(layout.place(chainSegments(circle(200, 200, 12, 24)), kText).empty());
    EXPECT_TRUE(layout.place(chainSegments(circle(200, 200, 25, 36)), kText).empty());
    // 2 pi 150 = 942 pixels of arc: three labels.
    const std::vector<Label> big = layout.place(chainSegments(circle(600, 350, 150, 180)), kText);
    EXPECT_EQ(big.size(), 3u);
}

TEST(LabelLayout, LabelsOfCloseLinesDoNotOverlap) {
    // Parallel lines 8 pixels apart, closer than a text's height: every line still gets its
    // labels, slid along until no two boxes meet.
    std::vector<Polyline> lines;
    LabelLayout layout(kFrame, {});
    std::vector<Label> all;
    for (int k = 0; k < 4; ++k) {
        const int y = 300 + 8 * k;
        const std::vector<Polyline> line = chainSegments(segmentsThrough({{100, y}, {700, y}}));
        const std::vector<Label> placed = layout.place(line, kText);
        EXPECT_EQ(placed.size(), 2u) << k;
        all.insert(all.end(), placed.begin(), placed.end());
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const gdi::Rect a = boundsOf(all[i]), b = boundsOf(all[j]);
            EXPECT_TRUE(a.intersected(b).isEmpty()) << i << " and " << j;
        }
}

TEST(LabelLayout, NothingCrossesTheFrameOrAnObstacleOrSitsOnABend) {
    const gdi::Rect frame{20, 20, 820, 420};
    const gdi::Rect legend{350, 0, 470, 440};  // across the middle of the lines
    LabelLayout layout(frame, {legend});
    std::vector<Label> all;
    // Along the frame's top edge (no room above), a line in the clear, one running out of the
    // frame, and a sharp V whose corner is where a lone label would go.
    const std::vector<std::vector<gdi::Point>> shapes = {
        {{20, 22}, {820, 22}},
        {{20, 200}, {820, 200}},
        {{600, 300}, {900, 400}},
        {{40, 400}, {140, 300}, {240, 400}},
    };
    std::vector<std::size_t> counts;
    for (const auto& shape : shapes) {
        const std::vector<Label> placed =
            layout.place(chainSegments(segmentsThrough(shape)), kText);
        counts.push_back(placed.size());
        all.insert(all.end(), placed.begin(), placed.end());
    }
    EXPECT_EQ(counts[0], 0u);  // no room above the line
    EXPECT_EQ(counts[1], 2u);  // 800 pixels: two labels, both slid off the legend
    EXPECT_EQ(counts[2], 1u);  // within the frame
    for (const Label& l : all) {
        for (const auto& c : l.corners) {
            EXPECT_TRUE(c[0] >= frame.left && c[0] <= frame.right && c[1] >= frame.top &&
                        c[1] <= frame.bottom);
        }
        EXPECT_TRUE(boundsOf(l).intersected(legend).isEmpty());
    }
    // The V: 283 pixels of arc with its corner at 141; a label keeps off it.
    LabelLayout alone(frame, {});
    const std::vector<Label> v =
        alone.place(chainSegments(segmentsThrough({{40, 400}, {140, 300}, {240, 400}})), kText);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_TRUE(v[0].gapEnd < 141.4 || v[0].gapStart > 141.5);
    EXPECT_EQ(std::abs(v[0].escapement), 450);
}

TEST(BrokenLines, TheLineIsBrokenUnderEachLabelAndOnlyThere) {
    LevelInput level;
    level.segments = segmentsThrough({{10, 100}, {1210, 100}});
    level.text = "12.50";
    gdi::Surface surface(1300, 200);
    gdi::Painter painter(surface);
    const std::vector<LevelLayout> layout = layoutLevels({&level, 1}, kFrame, {}, painter);
    ASSERT_EQ(layout.size(), 1u);
    ASSERT_EQ(layout[0].labels.size(), 4u);
    drawLevelLines(painter, layout, gdi::kBlack);
    // Row 100 is black from x = 10 to 1210 except strictly inside each gap.
    for (int x = 0; x < 1300; ++x) {
        bool gap = false;
        for (const Label& l : layout[0].labels) {
            gap = gap || (x > 10 + l.gapStart + 0.5 && x < 10 + l.gapEnd - 0.5);
        }
        const bool line = x >= 10 && x <= 1210 && !gap;
        EXPECT_EQ(surface.pixel(x, 100), line ? gdi::kBlack : gdi::kWhite) << x;
    }
    for (int x = 0; x < 1300; ++x) {
        EXPECT_EQ(surface.pixel(x, 99), gdi::kWhite);
        EXPECT_EQ(surface.pixel(x, 101), gdi::kWhite);
    }
    // The pieces between the gaps, in order.
    const auto pieces = piecesOutsideGaps(layout[0].lines[0], layout[0].labels, 0);
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces.front().front(), (gdi::Point{10, 100}));
    EXPECT_EQ(pieces.back().back(), (gdi::Point{1210, 100}));
    for (std::size_t k = 0; k < 4; ++k) {
        const Label& l = layout[0].labels[k];
        EXPECT_EQ(pieces[k].back(),
                  (gdi::Point{10 + static_cast<int>(std::lround(l.gapStart)), 100}));
        EXPECT_EQ(pieces[k + 1].front(),
                  (gdi::Point{10 + static_cast<int>(std::lround(l.gapEnd)), 100}));
    }
}

TEST(LevelLayouts, IndexLinesAndTheSameLayoutEveryTime) {
    EXPECT_EQ(indexPenWidth(0), 2);
    EXPECT_EQ(indexPenWidth(1), 1);
    EXPECT_EQ(indexPenWidth(4), 1);
    EXPECT_EQ(indexPenWidth(5), 2);
    EXPECT_EQ(indexPenWidth(10), 2);
    // Ten rings and two lines across them: the whole picture twice, pixel for pixel.
    std::vector<LevelInput> levels(12);
    for (int k = 0; k < 10; ++k) {
        levels[k].segments = circle(400, 300, 30 + 25 * k, 40 + 20 * k);
        levels[k].text = std::to_string(k) + ".00";
        levels[k].penWidth = indexPenWidth(k);
    }
    levels[10].segments = segmentsThrough({{0, 300}, {800, 310}});
    levels[11].segments = segmentsThrough({{400, 0}, {390, 600}});
    levels[10].text = levels[11].text = "-1.25";
    gdi::Surface first(800, 600), second(800, 600);
    std::vector<LevelLayout> layouts[2];
    int n = 0;
    for (gdi::Surface* s : {&first, &second}) {
        gdi::Painter painter(*s);
        layouts[n] = layoutLevels(levels, {0, 0, 800, 600}, {}, painter);
        drawLevelLines(painter, layouts[n], gdi::kBlack);
        drawLevelTexts(painter, layouts[n], gdi::kBlack);
        ++n;
    }
    std::size_t count = 0;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        ASSERT_EQ(layouts[0][k].labels, layouts[1][k].labels) << k;
        count += layouts[0][k].labels.size();
    }
    EXPECT_GT(count, 10u);
    EXPECT_EQ(first, second);
}

TEST(LevelLayouts, LevelsAreLaidOutInOrderWhileTheirSegmentsFitTheBudget) {
    // Rings of 40, 60, 80 and 100 segments, and a level of one-pixel segments only.
    std::vector<LevelInput> levels(5);
    for (int k = 0; k < 4; ++k) {
        levels[k].segments = circle(400, 300, 60 + 50 * k, 40 + 20 * k);
        levels[k].text = std::to_string(k) + ".00";
        levels[k].penWidth = indexPenWidth(k);
    }
    levels[4].segments = {{{5, 5}, {5, 5}}, {{9, 9}, {9, 9}}};
    gdi::Surface s(1, 1);
    gdi::Painter painter(s);
    const std::vector<LevelLayout> whole = layoutLevels(levels, {0, 0, 800, 600}, {}, painter);
    const struct {
        std::size_t budget;
        std::size_t labelled;  // the first levels laid out; the rest are not
    } cases[] = {{1000, 5}, {280, 5}, {279, 3}, {100, 2}, {99, 1}, {39, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.budget);
        const std::vector<LevelLayout> layout =
            layoutLevels(levels, {0, 0, 800, 600}, {}, painter, {}, c.budget);
        ASSERT_EQ(layout.size(), levels.size());
        for (std::size_t k = 0; k < levels.size(); ++k) {
            EXPECT_EQ(layout[k].labelled, k < c.labelled) << k;
            EXPECT_EQ(layout[k].text, levels[k].text);
            EXPECT_EQ(layout[k].penWidth, levels[k].penWidth);
            if (k < c.labelled) {
                EXPECT_EQ(layout[k].labels, whole[k].labels) << k;
                EXPECT_EQ(layout[k].lines.size(), whole[k].lines.size()) << k;
            } else {
                EXPECT_TRUE(layout[k].lines.empty() && layout[k].labels.empty()) << k;
            }
        }
    }
}

TEST(LevelLayouts, ACollectorLeavesOutOnePixelSegmentsAndStopsPastItsRoom) {
    LevelInput level;
    LevelCollector collector{level, 3};
    collector.add({1, 1}, {1, 1});
    collector.add({1, 1}, {2, 2});
    collector.add({2, 2}, {2, 2});
    collector.add({2, 2}, {3, 3});
    collector.add({3, 3}, {4, 4});
    EXPECT_FALSE(collector.over);
    EXPECT_EQ(level.segments.size(), 3u);
    collector.add({4, 4}, {4, 4});
    EXPECT_FALSE(collector.over);
    collector.add({4, 4}, {5, 5});
    EXPECT_TRUE(collector.over);
    EXPECT_TRUE(level.segments.empty());
    collector.add({5, 5}, {6, 6});
    EXPECT_TRUE(level.segments.empty());
}

}  // namespace
}  // namespace labels
