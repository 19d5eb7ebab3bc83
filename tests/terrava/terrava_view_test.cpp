#include "terrava/view/terrava_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terrava/view/picture.h"
#include "terrava/view/view_drawing.h"

namespace terrava {
namespace {

// A 2 x 2 grid drawn 400 x 300: a 200 x 240 map.
const char* kSmallFile = "400 300\n0 1\n0 1\n1\n255 0 0\n0 0 255\n2 2\n1\n2\n3\n4\n";

TEST(TerravaViewTest, StartsWithTheInitialUpdateOfTheDocumentsFunction) {
    TerravaDocument document;
    TerravaView view(document);
    EXPECT_EQ(view.state().mapWidth, 600);
    EXPECT_EQ(view.state().mapHeight, 440);
    EXPECT_TRUE(view.imagesBuilt());
    EXPECT_EQ(document.grid.steppedBitmap.width(), 600);
}

TEST(TerravaViewTest, ALoadedFileOrANewDocumentStartsTheViewAfresh) {
    TerravaDocument document;
    TerravaView view(document);
    OnToggle(view.state(), &TerravaViewState::showHachures);
    addUserLevel(view.state(), 5);

    ASSERT_TRUE(document.loadText(kSmallFile).ok);
    EXPECT_TRUE(view.state().userLevels.empty());
    EXPECT_EQ(view.state().mapWidth, 200);
    EXPECT_EQ(view.state().mapHeight, 240);
    EXPECT_EQ(document.grid.blendedBitmap.height(), 240);
    EXPECT_FALSE(document.freshlyLoaded);    // consumed by the view
    EXPECT_TRUE(view.state().showHachures);  // switches survive a load

    view.OnLButtonDown({130, 150});
    EXPECT_EQ(view.state().userLevels, std::vector<double>{document.grid.valueAtPixel(100, 120)});
    document.newDocument();
    EXPECT_TRUE(view.state().userLevels.empty());
    EXPECT_EQ(document.grid.windowWidth, 400);  // a new document keeps the function
}

TEST(TerravaViewTest, AFailedLoadLeavesTheViewAsItWas) {
    TerravaDocument document;
    TerravaView view(document);
    addUserLevel(view.state(), 5);
    EXPECT_FALSE(document.loadText("400 300\n1 0\n").ok);
    EXPECT_EQ(view.state().userLevels, std::vector<double>{5});
    EXPECT_EQ(view.state().mapWidth, 600);
}

TEST(TerravaViewTest, AFreshLoadNotYetTakenUpIsTakenUpAtTheNextDraw) {
    TerravaDocument document;
    ASSERT_TRUE(document.loadText(kSmallFile).ok);
    TerravaView view(document);  // made after the load: it starts from the new function
    EXPECT_FALSE(document.freshlyLoaded);
    EXPECT_EQ(view.state().mapWidth, 200);

    document.setObserver({});  // as if the change had gone unheard
    ASSERT_TRUE(document.loadText(kSmallFile).ok);
    EXPECT_TRUE(document.freshlyLoaded);
    addUserLevel(view.state(), 2.5);
    gdi::Surface surface(401, 301);
    gdi::Painter painter(surface);
    view.draw(painter);
    EXPECT_FALSE(document.freshlyLoaded);
    EXPECT_TRUE(view.state().userLevels.empty());
}

TEST(TerravaViewTest, ThePictureCoversTheDrawingAndTheAreaAsked) {
    TerravaDocument document;
    TerravaView view(document);
    const gdi::Surface* small = view.paintPicture({0, 0, 300, 200});
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width(), 801);  // the outer frame's far edges included
    EXPECT_EQ(small->height(), 501);
    const gdi::Surface* large = view.paintPicture({0, 0, 1000, 700});
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->width(), 1000);
    EXPECT_EQ(large->height(), 700);
    EXPECT_EQ(large->pixel(800, 0), gdi::kBlack);
    EXPECT_EQ(large->pixel(800, 500), gdi::kBlack);
    EXPECT_EQ(large->pixel(900, 600), gdi::kWhite);  // beyond the drawing
}

}  // namespace
}  // namespace terrava

namespace terrava {
namespace {

// Drawn 400 x 300: a map area of 200 x 240, which with the axes leaves a 180 x 220 map at
// (50, 30) over the domain 0 .. 180 by 0 .. 220, one unit per pixel.
const char* kAxesFile = "400 300\n0 180\n0 220\n1\n255 0 0\n0 0 255\n2 2\n1\n2\n3\n4\n";

// Columns (x ticks, rows 250 .. 253) and rows (y ticks, columns 46 .. 49) that are black.
std::vector<int> xTickColumns(const gdi::Surface& s) {
    std::vector<int> columns;
    for (int x = 30; x < 240; ++x) {
        bool tick = true;
        for (int y = 250; y < 254; ++y) tick = tick && s.pixel(x, y) == gdi::kBlack;
        if (tick) columns.push_back(x);
    }
    return columns;
}
std::vector<int> yTickRows(const gdi::Surface& s) {
    std::vector<int> rows;
    for (int y = 1; y < 270; ++y) {
        bool tick = true;
        for (int x = 46; x < 50; ++x) tick = tick && s.pixel(x, y) == gdi::kBlack;
        if (tick) rows.push_back(y);
    }
    return rows;
}

TEST(TerravaAxes, TheMapGivesUpTheRoomAndClicksStatusAndTicksFollowIt) {
    TerravaDocument document;
    TerravaView view(document);
    ASSERT_TRUE(document.loadText(kAxesFile).ok);
    const gdi::Surface plain = renderPicture(document.grid, view.state());
    addUserLevel(view.state(), 2.5);
    EXPECT_TRUE(view.OnAxes().repaint);
    const TerravaViewState& s = view.state();
    EXPECT_TRUE(s.showAxes);
    EXPECT_EQ(s.axesRoom, 20);
    EXPECT_EQ(s.mapWidth, 180);
    EXPECT_EQ(s.mapHeight, 220);
    EXPECT_EQ(document.grid.mapWidth, 180);
    EXPECT_EQ(document.grid.steppedBitmap.width(), 180);
    EXPECT_EQ(document.grid.blendedBitmap.height(), 220);
    EXPECT_EQ(s.userLevels, std::vector<double>{2.5});  // kept

    const PictureLayout L = layoutOf(s);
    EXPECT_EQ(L.mapLeft(), 50);
    EXPECT_EQ(L.mapBottom(), 250);
    EXPECT_EQ(L.drawingRight(), 400);
    EXPECT_EQ(L.drawingBottom(), 300);
    EXPECT_EQ(L.legendLeft(), PictureLayout(200, 240).legendLeft());
    EXPECT_EQ(L.stripRows(), PictureLayout(200, 240).stripRows());
    EXPECT_EQ(L.xLabelTop(), PictureLayout(200, 240).xLabelTop());

    // Drawing pixel (150, 130) is map pixel (100, 100): x = 100, y = 220 - 100.
    EXPECT_EQ(L.mapPixelAt({150, 130}), (gdi::Point{100, 100}));
    const std::string status = pointerStatusText(document.grid, s, {150, 130});
    EXPECT_EQ(status.rfind("Position: (100.0000, 120.0000)  Value: ", 0), 0u) << status;
    EXPECT_EQ(pointerStatusText(document.grid, s, {40, 130}), "");  // the axes' room
    EXPECT_EQ(pointerStatusText(document.grid, s, {150, 260}), "");
    view.OnLButtonDown({150, 130});
    EXPECT_EQ(s.userLevels.back(), document.grid.valueAtPixel(100, 100));

    const gdi::Surface drawn = renderPicture(document.grid, s);
    EXPECT_EQ(xTickColumns(drawn), (std::vector<int>{50, 100, 150, 200}));
    EXPECT_EQ(yTickRows(drawn), (std::vector<int>{50, 100, 150, 200, 250}));
    // The map image sits at its new corner.
    EXPECT_EQ(drawn.pixel(50, 30), document.grid.steppedBitmap.pixel(0, 0));
    EXPECT_EQ(drawn.pixel(229, 249), document.grid.steppedBitmap.pixel(179, 219));

    // Off again: the picture without axes, the user levels still there.
    view.OnAxes();
    EXPECT_EQ(s.mapWidth, 200);
    EXPECT_EQ(s.axesRoom, 0);
    view.state().userLevels.clear();
    EXPECT_TRUE(renderPicture(document.grid, s) == plain);
}

}  // namespace
}  // namespace terrava
