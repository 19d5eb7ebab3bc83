#include "terrava/view/labelled_isolines.h"

#include <gtest/gtest.h>

#include "platform/base/progress.h"
#include "platform/base/readable_number.h"
#include "terrava/isolines/isoline_drawing.h"
#include "terrava/model/builtin_sample.h"
#include "terrava/view/picture.h"
#include "terrava/view/view_drawing.h"

// The view's isoline labels on the built-in sample: the legend's texts, the index pens, the
// labels inside the map, and the picture that changes only while they are on.
namespace terrava {
namespace {

struct LabelledSample : ::testing::Test {
    GridFunction grid = makeBuiltinSample();
    TerravaViewState view;
    void SetUp() override {
        // This call empties userLevels, so the user level can only be set after it.
        ASSERT_TRUE(initialUpdate(grid, view));
        view.showGrid = false;
        view.userLevels = {6.25};
    }
};

TEST_F(LabelledSample, EachLevelAndUserLevelInTheLegendsFormatWithIndexPens) {
    view.showLabels = true;
    gdi::Surface measure(1, 1);
    gdi::Painter painter(measure);
    const std::vector<labels::LevelLayout> layout = labelledIsolines(painter, grid, view);
    ASSERT_EQ(grid.levelCount, 3);
    ASSERT_EQ(layout.size(), 4u);
    const std::vector<std::string> texts = base::levelLabels(grid.levels, kLegendDecimals);
    const struct {
        std::string text;
        int pen;
    } expected[] = {{texts[0], 2}, {texts[1], 1}, {texts[2], 1}, {"6.2500", 1}};
    std::size_t placed = 0;
    // Inside the map's border: pixels from column and row 31 to just before its far edges.
    const gdi::Rect map{kMapMargin + 1, kMapMargin + 1, kMapMargin + view.mapWidth,
                        kMapMargin + view.mapHeight};
    for (std::size_t k = 0; k < layout.size(); ++k) {
        EXPECT_EQ(layout[k].text, expected[k].text) << k;
        EXPECT_EQ(layout[k].penWidth, expected[k].pen) << k;
        for (const labels::Label& l : layout[k].labels) {
            for (const auto& c : l.corners) {
                EXPECT_TRUE(c[0] >= map.left && c[0] <= map.right && c[1] >= map.top &&
                            c[1] <= map.bottom)
                    << k;
            }
        }
        placed += layout[k].labels.size();
    }
    EXPECT_GE(placed, 4u);
}

TEST_F(LabelledSample, IndexLinesAreTwoPixelsWideAndThePictureIsTheSameEveryTime) {
    const gdi::Surface plain = renderPicture(grid, view);
    view.showLabels = true;
    const gdi::Surface labelled = renderPicture(grid, view);
    EXPECT_EQ(renderPicture(grid, view), labelled);
    EXPECT_NE(labelled, plain);
    view.showLabels = false;
    // Switching the labels off again must leave nothing behind in grid or view.
    EXPECT_EQ(renderPicture(grid, view), plain);

    view.showLabels = true;
    gdi::Surface measure(1, 1);
    gdi::Painter painter(measure);
    const std::vector<labels::LevelLayout> layout = labelledIsolines(painter, grid, view);
    // Away from the labels every vertex of the lowest level is a 2 x 2 block of ink.
    auto nearLabel = [&](gdi::Point p) {
        // Labels of other levels count too. The distance is taken to the corners and both axes
        // must be under 30: a corner at (100, 100) rules out (129, 71) but not (130, 100).
        for (const auto& level : layout)
            for (const labels::Label& l : level.labels)
                for (const auto& c : l.corners)
                    if (std::abs(c[0] - p.x) < 30 && std::abs(c[1] - p.y) < 30) return true;
        return false;
    };
    int checked = 0;
    for (std::size_t li = 0; li < layout[0].lines.size(); ++li) {
        for (const auto& piece :
             labels::piecesOutsideGaps(layout[0].lines[li], layout[0].labels, li)) {
            for (const gdi::Point p : piece) {
                // The block reaches one pixel right and down. With a map 600 wide the limit is
                // 630, so x = 628 is checked and x = 629 is skipped.
                if (nearLabel(p) || p.x + 1 >= kMapMargin + view.mapWidth ||
                    p.y + 1 >= kMapMargin + view.mapHeight) {
                    continue;
                }
                for (const gdi::Point q : {p, gdi::Point{p.x + 1, p.y}, gdi::Point{p.x, p.y + 1},
                                           gdi::Point{p.x + 1, p.y + 1}}) {
                    EXPECT_EQ(labelled.pixel(q.x, q.y), gdi::kBlack) << q.x << "," << q.y;
                }
                ++checked;
            }
        }
    }
    // Without this minimum the test would pass even if every vertex had been skipped.
    EXPECT_GE(checked, 6);
}

TEST_F(LabelledSample, LevelsPastTheLabelBudgetAreDrawnWholeWithTheirIndexPens) {
    view.showLabels = true;
    gdi::Surface measure(1, 1);
    gdi::Painter painter(measure);
    std::vector<labels::LevelLayout> layout = labelledIsolines(painter, grid, view);
    for (const auto& level : layout) ASSERT_TRUE(level.labelled);
    // No budget at all: every level is found again and drawn segment by segment; the lines
    // are those of the layout drawn without a label.
    const std::vector<labels::LevelLayout> none = labelledIsolines(painter, grid, view, 0);
    ASSERT_EQ(none.size(), layout.size());
    for (std::size_t k = 0; k < none.size(); ++k) {
        EXPECT_FALSE(none[k].labelled);
        EXPECT_TRUE(none[k].lines.empty() && none[k].labels.empty());
        EXPECT_EQ(none[k].penWidth, layout[k].penWidth);
        layout[k].labels.clear();
    }
    const PictureLayout L = layoutOf(view);
    gdi::Surface whole(L.drawingRight() + 1, L.drawingBottom() + 1);
    gdi::Surface budgetless(L.drawingRight() + 1, L.drawingBottom() + 1);
    {
        gdi::Painter p(whole);
        labels::drawLevelLines(p, layout, gdi::kBlack);
    }
    {
        gdi::Painter p(budgetless);
        drawLabelledIsolines(p, grid, view, 0);
    }
    EXPECT_EQ(budgetless, whole);
    EXPECT_NE(budgetless, gdi::Surface(L.drawingRight() + 1, L.drawingBottom() + 1));
}

// The labelled isolines report their levels to the drawing's progress on this thread and stop,
// throwing, once the drawing is cancelled; a live progress leaves the picture as it was.
TEST_F(LabelledSample, TheLevelsReportTheirProgressAndStopWhenCancelled) {
    view.showLabels = true;
    const gdi::Surface plain = renderPicture(grid, view);
    base::Progress live;
    std::vector<double> steps;
    {
        const base::ProgressScope scope(live, [&](double f) { steps.push_back(f); });
        EXPECT_TRUE(renderPicture(grid, view) == plain);
    }
    // Three levels and a user level.
    EXPECT_EQ(steps, (std::vector<double>{0.0, 0.25, 0.5, 0.75}));
    for (const bool labelled : {true, false}) {
        view.showLabels = labelled;
        base::Progress stopped;
        stopped.cancel();
        const base::ProgressScope scope(stopped);
        gdi::Surface surface(pictureSize(grid).width, pictureSize(grid).height);
        gdi::Painter painter(surface);
        EXPECT_THROW(drawViewIsolines(painter, grid, view), base::Cancelled) << labelled;
    }
}

}  // namespace
}  // namespace terrava
