#include "terrava/view/terrava_view.h"

#include <gtest/gtest.h>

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
    toggleSwitch(view.state(), &TerravaViewState::showHachures);
    addUserLevel(view.state(), 5);

    ASSERT_TRUE(document.loadText(kSmallFile).ok);
    EXPECT_TRUE(view.state().userLevels.empty());
    EXPECT_EQ(view.state().mapWidth, 200);
    EXPECT_EQ(view.state().mapHeight, 240);
    EXPECT_EQ(document.grid.blendedBitmap.height(), 240);
    EXPECT_FALSE(document.freshlyLoaded);    // consumed by the view
    EXPECT_TRUE(view.state().showHachures);  // switches survive a load

    view.leftButtonDown({130, 150});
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
