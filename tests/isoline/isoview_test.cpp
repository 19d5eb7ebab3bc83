#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "isoline/view/isoline_isoview.h"
#include "platform/base/progress.h"
#include "tests/gdi/pixel_picture.h"

namespace isoline {
namespace {

using gdi::testing::kBlue;
using gdi::testing::kRed;
using gdi::testing::Picture;

const std::vector<gdi::ColorWord> blueRed{kBlue, kRed};

// z = 2x on the cell (0, 0)..(1, 1): the isoline of 1 is the line x = 0.5.
Mesh slope() {
    return Mesh({0, 1}, {0, 1}, {0, 2, 0, 2});
}

Picture drawn(CIsoline_Isoview& panel, int width, int height) {
    gdi::Surface s(width, height, gdi::testing::kGrey);
    gdi::Painter painter(s);
    EXPECT_TRUE(panel.Draw(painter, {0, 0, width, height}));
    return gdi::testing::picture(s);
}

TEST(MapPanel, WithoutAMeshDrawsNothing) {
    CIsoline_Isoview panel(nullptr);
    gdi::Surface s(3, 3, gdi::testing::kGrey);
    gdi::Painter painter(s);
    EXPECT_FALSE(panel.Draw(painter, {0, 0, 3, 3}));
    EXPECT_EQ(gdi::testing::picture(s), (Picture{"ggg", "ggg", "ggg"}));
}

TEST(MapPanel, WithEveryLayerOffThePanelIsWhite) {
    const Mesh mesh({0, 0.5f, 1}, {0, 0.5f, 1}, {0, 1, 2, 0, 1, 2, 0, 1, 2});
    IsolineViewState state;
    CIsoline_Isoview panel(&mesh, &state);
    panel.SetScale(1, blueRed, std::vector<float>{1.0f});
    state.mapShown = false;
    state.isolinesShown = false;
    state.meshShown = false;
    EXPECT_EQ(drawn(panel, 4, 3), (Picture{"....", "....", "...."}));
}

TEST(MapPanel, ColourMapAloneFollowsTheLevels) {
    const Mesh mesh = slope();
    IsolineViewState state;
    CIsoline_Isoview panel(&mesh, &state);
    panel.SetScale(1, blueRed, std::vector<float>{1.0f});
    state.isolinesShown = false;
    // Columns at x = 0, 0.25, 0.5, 0.75: values 0, 0.5, 1 (equal to the level: above), 1.5.
    EXPECT_EQ(drawn(panel, 4, 2), (Picture{"bbrr", "bbrr"}));
}

TEST(MapPanel, IsolinesEndWithTheirEndPixelAndTheExtraLevelIsTwoPixelsWide) {
    const Mesh mesh = slope();
    IsolineViewState state;
    CIsoline_Isoview panel(&mesh, &state);
    state.mapShown = false;
    state.meshShown = false;
    // Triangles: (0.5, 0)-(0.5, 0.5), a point at (0.5, 0.5), (0.5, 0.5)-(0.5, 1), which are the
    // pixels (3, 5)-(3, 2), (3, 2) and (3, 2)-(3, 0); each line sets its end pixel.
    panel.SetScale(1, blueRed, std::vector<float>{1.0f});
    EXPECT_EQ(drawn(panel, 5, 5), (Picture{"...#.", "...#.", "...#.", "...#.", "...#."}));

    // The same line as the extra level: each step stamps 2 x 2 to the right and below, the end
    // pixels stay single.
    panel.SetScale(0, std::vector<gdi::ColorWord>{kBlue}, {});
    state.extraLevel = 1.0f;
    state.extraIsoline = true;
    EXPECT_EQ(drawn(panel, 5, 5), (Picture{"...#.", "...##", "...##", "...##", "...##"}));
}

TEST(MapPanel, MeshLinesAreDottedAndStopFivePixelsShortOfTheEdges) {
    // On a 17 x 17 panel with one pixel per world unit, inner lines at x = 5, 6, 11, 12 and
    // y = 5 (row 12), 9 (row 8): only those more than 5 pixels from both edges are drawn,
    // from 5 pixels inside one edge to 5 pixels inside the other, end excluded, 3 on 3 off.
    const std::vector<float> xs{0, 5, 6, 11, 12, 17};
    const std::vector<float> ys{0, 5, 9, 17};
    const Mesh mesh(xs, ys, std::vector<float>(xs.size() * ys.size(), 0.0f));
    IsolineViewState state;
    CIsoline_Isoview panel(&mesh, &state);
    panel.SetScale(1, blueRed, std::vector<float>{1.0f});
    state.mapShown = false;
    state.isolinesShown = false;
    const Picture expected{
        ".................", ".................", ".................", ".................",
        ".................", "......#....#.....", "......#....#.....", "......#....#.....",
        ".....###...#.....", ".................", ".................", "......#....#.....",
        ".................", ".................", ".................", ".................",
        ".................",
    };
    EXPECT_EQ(drawn(panel, 17, 17), expected);
}

TEST(MapPanel, LayersArePaintedMapThenIsolinesThenMeshLines) {
    // A mesh line at x = 0.5 on top of the isoline x = 0.5 on top of the map: the isoline is
    // black over the map, and the mesh line leaves its gaps black, not white.
    const Mesh mesh({0, 0.5f, 1}, {0, 1}, {0, 1, 2, 0, 1, 2});
    IsolineViewState state;
    CIsoline_Isoview panel(&mesh, &state);
    panel.SetScale(1, blueRed, std::vector<float>{1.0f});
    const Picture picture = drawn(panel, 12, 14);
    for (int y = 0; y < 14; ++y) {
        EXPECT_EQ(picture[y][6], '#') << y;
        EXPECT_EQ(picture[y][0], 'b') << y;
        EXPECT_EQ(picture[y][11], 'r') << y;
    }
}

TEST(MapPanel, AnyNumberOfBandsDrawsTheSamePicture) {
    // Isolines crossing band edges, a 2-pixel extra level, mesh lines, a zoomed window; each
    // band draws alone, clipped, and must add up to the one-band picture.
    std::mt19937 random(9);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    for (int round = 0; round < 12; ++round) {
        std::vector<float> xs{0}, ys{0};
        for (int k = 0; k < 7 + round; ++k) xs.push_back(xs.back() + 0.3f + value(random) / 10);
        for (int k = 0; k < 5 + round; ++k) ys.push_back(ys.back() + 0.4f + value(random) / 10);
        std::vector<float> values(xs.size() * ys.size());
        for (float& v : values) v = value(random);
        Mesh mesh(xs, ys, values);
        if (round % 2 == 1) {
            WorldRect zoom{xs[1] * 0.5f, ys[1] * 0.7f, xs[xs.size() - 2], ys.back() * 0.9f};
            mesh.setWindow(zoom);
        }
        IsolineViewState state;
        CIsoline_Isoview panel(&mesh, &state);
        const std::vector<float> levels{-2, -1, -0.25f, 0.5f, 1.5f};
        panel.SetScale(5, std::vector<gdi::ColorWord>{1, 2, 3, 4, 5, 6}, levels);
        state.extraLevel = value(random);
        state.extraIsoline = true;
        state.buildType = round % 3 == 0 ? BuildType::QuadsAndTriangles : BuildType::TrianglesOnly;
        const gdi::Rect rect{3, 4, 3 + 40 + 13 * round, 4 + 37 + 9 * round};
        std::vector<gdi::Surface> drawn;
        for (const int threads : {1, 2, 5, 16}) {
            panel.setThreadCount(threads);
            gdi::Surface s(rect.right + 3, rect.bottom + 2, gdi::testing::kGrey);
            gdi::Painter painter(s);
            painter.setClip(rect);
            ASSERT_TRUE(panel.Draw(painter, rect));
            drawn.push_back(std::move(s));
        }
        for (std::size_t k = 1; k < drawn.size(); ++k) {
            EXPECT_EQ(drawn[k], drawn[0]) << "round " << round << ", variant " << k;
        }
        EXPECT_EQ(drawn[0].pixel(0, 0), gdi::testing::kGrey);
    }
}

TEST(MapPanel, LevelsPastTheLabelBudgetAreDrawnWholeInEveryBand) {
    // A smooth hill of 40 x 30 cells with six levels and a 2-pixel extra level, labelled.
    std::vector<float> xs, ys, values;
    for (int i = 0; i <= 40; ++i) xs.push_back(static_cast<float>(i));
    for (int j = 0; j <= 30; ++j) ys.push_back(static_cast<float>(j));
    for (const float y : ys)
        for (const float x : xs) values.push_back((x - 20) * (x - 20) + 2 * (y - 15) * (y - 15));
    const Mesh mesh(xs, ys, values);
    IsolineViewState state;
    CIsoline_Isoview panel(&mesh, &state);
    panel.SetScale(6, std::vector<gdi::ColorWord>(7, gdi::kWhite),
                   std::vector<float>{20, 60, 120, 200, 300, 420});
    state.extraLevel = 250.0f;
    state.extraIsoline = true;
    state.meshShown = false;
    state.labelsShown = true;
    const gdi::Rect rect{0, 0, 600, 450};
    gdi::Surface measure(1, 1);
    gdi::Painter painter(measure);
    const std::vector<labels::LevelLayout> full = panel.labelLayout(painter, rect);
    panel.setLabelSegmentBudget(0);
    for (const labels::LevelLayout& level : panel.labelLayout(painter, rect))
        EXPECT_FALSE(level.labelled);
    std::vector<gdi::Surface> whole;
    for (const int threads : {1, 3}) {
        panel.setThreadCount(threads);
        gdi::Surface s(rect.right, rect.bottom, gdi::testing::kGrey);
        gdi::Painter p(s);
        ASSERT_TRUE(panel.Draw(p, rect));
        whole.push_back(std::move(s));
    }
    EXPECT_EQ(whole[1], whole[0]);
    panel.setLabelSegmentBudget(labels::kMaxLabelSegments);
    panel.setThreadCount(1);
    gdi::Surface labelled(rect.right, rect.bottom, gdi::testing::kGrey);
    gdi::Painter p(labelled);
    ASSERT_TRUE(panel.Draw(p, rect));
    // Away from the labels the lines are the same; under them the whole lines go on.
    std::size_t labels = 0;
    int differ = 0;
    for (int y = 0; y < rect.bottom; ++y)
        for (int x = 0; x < rect.right; ++x) {
            bool near = false;
            for (const labels::LevelLayout& level : full)
                for (const labels::Label& l : level.labels)
                    for (const auto& c : l.corners)
                        near = near || (std::abs(c[0] - x) < 40 && std::abs(c[1] - y) < 40);
            if (near) {
                differ += whole[0].pixel(x, y) != labelled.pixel(x, y);
                continue;
            }
            // The same lines, but for where a line's pixel steps tie: found segment by segment
            // some run the other way than along their polyline.
            auto inkNear = [](const gdi::Surface& in, int x, int y) {
                for (int v = std::max(0, y - 1); v <= std::min(in.height() - 1, y + 1); ++v)
                    for (int u = std::max(0, x - 1); u <= std::min(in.width() - 1, x + 1); ++u)
                        if (in.pixel(u, v) == gdi::kBlack) return true;
                return false;
            };
            if (whole[0].pixel(x, y) == gdi::kBlack) {
                ASSERT_TRUE(inkNear(labelled, x, y)) << x << "," << y;
            }
            if (labelled.pixel(x, y) == gdi::kBlack) {
                ASSERT_TRUE(inkNear(whole[0], x, y)) << x << "," << y;
            }
        }
    for (const labels::LevelLayout& level : full) labels += level.labels.size();
    EXPECT_GE(labels, 4u);
    EXPECT_GT(differ, 0);
}

// The labels' layout reports its levels to the drawing's progress on this thread and stops,
// throwing, once the drawing is cancelled; a live progress leaves the layout as it was.
TEST(MapPanel, TheLabelsLayoutReportsItsLevelsAndStopsWhenCancelled) {
    std::vector<float> xs, ys, values;
    for (int i = 0; i <= 20; ++i) xs.push_back(static_cast<float>(i));
    for (int j = 0; j <= 20; ++j) ys.push_back(static_cast<float>(j));
    for (const float y : ys)
        for (const float x : xs) values.push_back((x - 10) * (x - 10) + (y - 10) * (y - 10));
    const Mesh mesh(xs, ys, values);
    IsolineViewState state;
    state.labelsShown = true;
    CIsoline_Isoview panel(&mesh, &state);
    panel.SetScale(4, std::vector<gdi::ColorWord>(5, gdi::kWhite),
                   std::vector<float>{10, 40, 90, 160});
    const gdi::Rect rect{0, 0, 400, 400};
    gdi::Surface measure(1, 1);
    gdi::Painter painter(measure);
    const std::vector<labels::LevelLayout> plain = panel.labelLayout(painter, rect);
    ASSERT_EQ(plain.size(), 4u);
    base::Progress live;
    std::vector<double> steps;
    {
        const base::ProgressScope scope(live, [&](double f) { steps.push_back(f); });
        const std::vector<labels::LevelLayout> watched = panel.labelLayout(painter, rect);
        ASSERT_EQ(watched.size(), plain.size());
        for (std::size_t k = 0; k < plain.size(); ++k) {
            EXPECT_EQ(watched[k].labels.size(), plain[k].labels.size()) << k;
            EXPECT_EQ(watched[k].text, plain[k].text) << k;
        }
    }
    EXPECT_EQ(steps, (std::vector<double>{0.0, 0.25, 0.5, 0.75}));
    base::Progress stopped;
    stopped.cancel();
    const base::ProgressScope scope(stopped);
    EXPECT_THROW(panel.labelLayout(painter, rect), base::Cancelled);
    gdi::Surface s(rect.right, rect.bottom);
    gdi::Painter p(s);
    EXPECT_THROW(panel.Draw(p, rect), base::Cancelled);
}

TEST(MapPanel, SetMeshTakesTheWindowAndBoundsOfTheNewMesh) {
    Mesh mesh = slope();
    IsolineViewState state;
    CIsoline_Isoview panel(&mesh, &state);
    WorldRect zoom{0.5f, 0.0f, 1.0f, 1.0f};
    mesh.setWindow(zoom);
    panel.SetMesh(&mesh);
    EXPECT_EQ(panel.getBounds(), zoom);
    panel.SetMesh(nullptr);  // changes nothing
    EXPECT_EQ(panel.getBounds(), zoom);
    panel.SetScale(1, blueRed, std::vector<float>{1.5f});
    state.isolinesShown = false;
    // x from 0.5 to 0.875: values 1 to 1.75.
    EXPECT_EQ(drawn(panel, 4, 1), (Picture{"bbrr"}));
}

}  // namespace
}  // namespace isoline
