// Zooming into a raster read reduced: the window is read again from the raster, every pixel
// when it fits the node limit, else the finest overview that does; undo back to a wider
// window shows the reduced mesh again. Each test writes its own raster through GDAL.

#include <gdal.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "isoline/model/mesh_document.h"
#include "isoline/view/isoline_view.h"
#include "isoline/view/status_texts.h"
#include "isoline/view/view_commands.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_rasters.h"

namespace isoline {
namespace {

// side x side pixels of 1 from (0, side) down; the pixel of column c and file row r holds
// c * 1000 + r, so every node tells where it came from.
TestRaster numberedRaster(int side) {
    TestRaster fixture;
    fixture.columns = side;
    fixture.rows = side;
    fixture.transform = {0.0, 1.0, 0.0, static_cast<double>(side), 0.0, -1.0};
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) fixture.values.push_back(static_cast<float>(c * 1000 + r));
    return fixture;
}

class NativeZoom : public ::testing::Test {
protected:
    TempDir scratch;
};

TEST_F(NativeZoom, AZoomedWindowShowsTheRastersOwnPixels) {
    const std::string path = scratch.file("numbered.tif");
    writeTestRaster(path, numberedRaster(40));
    MeshDocument document;
    IsolineView view(document);
    view.OnSize({400, 300});
    RasterOptions options;
    options.maxNodes = 100;  // 40 x 40 opens at 1:4
    ASSERT_TRUE(document.load(path, options).ok);
    ASSERT_EQ(document.source().reduction, 4);
    const Mesh* reduced = document.GetMesh();

    const WorldRect window{10.2f, 20.2f, 17.8f, 27.8f};
    const ActionResult zoomed = view.zoomTo(window);
    EXPECT_EQ(zoomed.status, "Window shown at 1:1, read again from the raster");
    EXPECT_EQ(document.source().shown, "1:1");
    ASSERT_NE(document.GetMesh(), reduced);
    const MeshWindow shown = document.GetMesh()->window();
    EXPECT_EQ(document.GetMesh()->getBounds(), window);
    // Inside the zoom edges every node is a pixel centre holding that pixel's value.
    ASSERT_EQ(shown.columnCount, 8 + 2);
    ASSERT_EQ(shown.rowCount, 8 + 2);
    for (int j = 1; j + 1 < shown.rowCount; ++j) {
        for (int i = 1; i + 1 < shown.columnCount; ++i) {
            const float x = shown.xs[i];
            const float y = shown.ys[j];
            EXPECT_EQ(x, 10.5f + static_cast<float>(i - 1));
            EXPECT_EQ(y, 20.5f + static_cast<float>(j - 1));
            const int column = static_cast<int>(x);
            const int fileRow = 40 - 1 - static_cast<int>(y);
            EXPECT_EQ(shown.value(j, i), static_cast<float>(column * 1000 + fileRow))
                << "at " << x << ", " << y;
        }
    }
    const gdi::Rect& r = view.state().mapRect;
    const std::string status = view.OnMouseMove({r.left + 50, r.top + 50}).status;
    EXPECT_NE(status.find(" (shown at 1:1)"), std::string::npos) << status;

    // Undo shows the whole reduced mesh again, Redo the detail.
    view.OnCommand(CommandUndo);
    EXPECT_EQ(document.GetMesh(), document.meshAsRead());
    EXPECT_EQ(document.source().shown, "");
    EXPECT_EQ(document.GetMesh()->window().columnCount, 10);
    view.OnCommand(CommandRedo);
    EXPECT_EQ(document.source().shown, "1:1");
    EXPECT_EQ(document.GetMesh()->getBounds(), window);
    EXPECT_EQ(document.GetMesh()->window().value(1, 1), 10.0f * 1000 + 19);
    // A window of more pixels than the limit, of a raster without overviews, is cut from the
    // reduced mesh: 12 x 12 pixels here.
    view.zoomTo({10.2f, 10.2f, 19.8f, 19.8f});
    EXPECT_EQ(document.GetMesh(), document.meshAsRead());
    EXPECT_EQ(document.source().shown, "");
    // An inverted window changes nothing of the mesh as read and reads nothing.
    view.zoomTo({10.2f, 20.2f, 17.8f, 27.8f});
    view.zoomTo({17.8f, 27.8f, 10.2f, 20.2f});
    EXPECT_EQ(document.GetMesh(), document.meshAsRead());
    EXPECT_EQ(document.source().shown, "");
    // Zooming out from the detail leaves the window's detail when it no longer fits.
    view.zoomTo({10.2f, 20.2f, 17.8f, 27.8f});
    EXPECT_EQ(document.source().shown, "1:1");
    view.zoomTo({0.0f, 0.0f, 40.0f, 40.0f});
    EXPECT_EQ(document.GetMesh(), document.meshAsRead());
    EXPECT_EQ(document.source().shown, "");
    EXPECT_EQ(document.GetMesh()->getBounds(), (WorldRect{2.0f, 2.0f, 38.0f, 38.0f}));
}

TEST_F(NativeZoom, AWindowTooBigForEveryPixelIsReadFromTheFinestOverviewThatFits) {
    const std::string path = scratch.file("overviews.tif");
    writeTestRaster(path, numberedRaster(64));
    {
        GDALDatasetH ds = GDALOpen(path.c_str(), GA_Update);
        ASSERT_NE(ds, nullptr);
        int factors[] = {2, 4};
        ASSERT_EQ(GDALBuildOverviews(ds, "AVERAGE", 2, factors, 0, nullptr, nullptr, nullptr),
                  CE_None);
        GDALClose(ds);
    }
    const struct Case {
        WorldRect window;
        const char* shown;  // "": the reduced mesh
        float spacing;      // of the inner nodes
    } cases[] = {
        {{20.2f, 20.2f, 29.8f, 29.8f}, "1:1", 1.0f},                 // 12 x 12 pixels
        {{10.2f, 10.2f, 39.8f, 39.8f}, "1:2 from overviews", 2.0f},  // 32 x 32: 17 x 17 at 1:2
        {{2.2f, 2.2f, 61.8f, 61.8f}, "", 4.0f},  // 1:4 from overviews: no finer than 1:4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        MeshDocument document;
        IsolineView view(document);
        view.OnSize({400, 300});
        RasterOptions options;
        options.maxNodes = 300;  // 64 x 64 opens at 1:4, the mean of 4 x 4 pixels
        ASSERT_TRUE(document.load(path, options).ok);
        ASSERT_EQ(document.source().reduction, 4);
        view.zoomTo(c.window);
        EXPECT_EQ(document.source().shown, c.shown);
        EXPECT_EQ(document.GetMesh() == document.meshAsRead(), std::string(c.shown).empty());
        const MeshWindow shown = document.GetMesh()->window();
        ASSERT_GE(shown.columnCount, 4);
        EXPECT_EQ(shown.xs[2] - shown.xs[1], c.spacing);
        EXPECT_EQ(document.GetMesh()->getBounds(), c.window);
    }
}

// The window of an unreduced raster is cut from the mesh as read, as a mesh file's is.
TEST_F(NativeZoom, ARasterReadWholeIsNeverReadAgain) {
    const std::string path = scratch.file("small.tif");
    writeTestRaster(path, numberedRaster(12));
    MeshDocument document;
    IsolineView view(document);
    view.OnSize({400, 300});
    ASSERT_TRUE(document.load(path).ok);
    view.zoomTo({2.2f, 2.2f, 7.8f, 7.8f});
    EXPECT_EQ(document.GetMesh(), document.meshAsRead());
    EXPECT_EQ(document.source().shown, "");
    EXPECT_EQ(windowText(document.source()), "");
}

TEST_F(NativeZoom, AChosenWindowShowsTheReducedMeshUntilItsReadIsTakenAndAStaleReadIsRefused) {
    const std::string path = scratch.file("numbered.tif");
    writeTestRaster(path, numberedRaster(40));
    MeshDocument document;
    RasterOptions options;
    options.maxNodes = 100;  // 40 x 40 opens at 1:4
    ASSERT_TRUE(document.load(path, options).ok);

    WorldRect first{10.2f, 20.2f, 17.8f, 27.8f};
    const std::optional<WindowDetailRequest> firstRead = document.chooseWindow(first);
    ASSERT_TRUE(firstRead.has_value());
    // At once: the reduced mesh cut to the window, and the read awaited said.
    EXPECT_EQ(document.GetMesh(), document.meshAsRead());
    EXPECT_EQ(document.GetMesh()->getBounds(), first);
    EXPECT_EQ(document.awaitedWindow(), "1:1");
    EXPECT_EQ(document.source().shown, "");
    EXPECT_EQ(document.detailReads(), 0);

    // A newer window makes the first read stale: taking it changes nothing.
    WorldRect second{20.2f, 10.2f, 27.8f, 17.8f};
    const std::optional<WindowDetailRequest> secondRead = document.chooseWindow(second);
    ASSERT_TRUE(secondRead.has_value());
    EXPECT_FALSE(document.takeWindow(readWindowDetail(*firstRead)));
    EXPECT_EQ(document.GetMesh(), document.meshAsRead());
    EXPECT_EQ(document.detailReads(), 0);
    EXPECT_EQ(document.awaitedWindow(), "1:1");

    // The read of the window shown is taken: its nodes are the raster's pixels there.
    ASSERT_TRUE(document.takeWindow(readWindowDetail(*secondRead)));
    EXPECT_NE(document.GetMesh(), document.meshAsRead());
    EXPECT_EQ(document.detailReads(), 1);
    EXPECT_EQ(document.source().shown, "1:1");
    EXPECT_EQ(document.awaitedWindow(), "");
    EXPECT_EQ(document.GetMesh()->getBounds(), second);
    EXPECT_EQ(document.GetMesh()->window().value(1, 1), 20.0f * 1000 + (40 - 1 - 10));
    // Taken once only.
    EXPECT_FALSE(document.takeWindow(readWindowDetail(*secondRead)));
    EXPECT_EQ(document.detailReads(), 1);

    // The same pixels chosen again are shown from the detail at hand, without a read.
    WorldRect again = second;
    EXPECT_FALSE(document.chooseWindow(again).has_value());
    EXPECT_EQ(document.source().shown, "1:1");
    EXPECT_EQ(document.detailReads(), 1);
    // A read awaited when another raster is opened is of nothing shown.
    WorldRect third = first;
    const std::optional<WindowDetailRequest> thirdRead = document.chooseWindow(third);
    ASSERT_TRUE(thirdRead.has_value());
    ASSERT_TRUE(document.load(path, options).ok);
    EXPECT_FALSE(document.takeWindow(readWindowDetail(*thirdRead)));
    EXPECT_EQ(document.GetMesh(), document.meshAsRead());
}

}  // namespace
}  // namespace isoline
