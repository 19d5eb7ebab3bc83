// Isoline's window zooming into a raster read reduced: the window is shown at once from the
// reduced mesh with the status saying what is being read, the read runs on a thread of its
// own while the window goes on answering, and its detail arrives in the map and the status;
// an undo before it arrives drops it.
#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>

#include "isoline/ui/frame_tables.h"
#include "tests/gui/isoline_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_rasters.h"

namespace {

// side x side pixels of 1 from (0, side) down; the pixel of column c and file row r holds
// c * 1000 + r.
TestRaster numberedRaster(int side) {
    TestRaster fixture;
    fixture.columns = side;
    fixture.rows = side;
    fixture.transform = {0.0, 1.0, 0.0, static_cast<double>(side), 0.0, -1.0};
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) fixture.values.push_back(static_cast<float>(c * 1000 + r));
    return fixture;
}

// The command as a menu gives it, without settling: a read it starts is still running or
// waiting for the window to look at it.
void sendCommand(IsolineRun& run, isoline::IsolineCommand command) {
    wxCommandEvent event(wxEVT_MENU, isoline::windowIdOf(command));
    event.SetEventObject(&run.frame());
    run.frame().ProcessWindowEvent(event);
}

// Lets the window run until the read of a zoom window is taken or dropped.
bool settleUntilRead(IsolineRun& run) {
    for (int n = 0; n < 2000 && run.view().readingWindowDetail(); ++n) {
        run.settle();
        if (run.view().readingWindowDetail()) wxMilliSleep(2);
    }
    return !run.view().readingWindowDetail();
}

wxString statusOf(IsolineRun& run) {
    return run.frame().GetStatusBar()->GetStatusText(0);
}

class IsolineZoom : public testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", settings_.path().c_str(), 1); }
    TempDir settings_;
    TempDir files_;
    MessageCatcher messages_;
};

TEST_F(IsolineZoom, AZoomShowsTheReducedWindowAtOnceAndTheDetailWhenItsReadArrives) {
    const std::string path = files_.file("numbered.tif");
    writeTestRaster(path, numberedRaster(40));
    isoline::RasterOptions options;
    options.maxNodes = 100;  // 40 x 40 pixels open at 1:4
    CIsoline_Doc::setStartOptions(options);
    IsolineRun run(path);
    ASSERT_TRUE(run.initialised());
    run.settleAndPaint();
    const isoline::MeshDocument& document = run.doc().core();
    ASSERT_EQ(document.source().reduction, 4);

    // Zoom+ until the window holds few enough pixels to be read again at 1:1.
    for (int n = 0; n < 6 && document.awaitedWindow().empty(); ++n) {
        sendCommand(run, isoline::CommandZoomIn);
        if (document.awaitedWindow().empty()) run.settle();
    }
    ASSERT_EQ(document.awaitedWindow(), "1:1");
    EXPECT_TRUE(run.view().readingWindowDetail());
    EXPECT_EQ(statusOf(run), "Reading the window at 1:1...");
    EXPECT_EQ(document.GetMesh(), document.meshAsRead());
    const isoline::WorldRect window = document.GetMesh()->getBounds();

    ASSERT_TRUE(settleUntilRead(run));
    EXPECT_EQ(statusOf(run), "Window shown at 1:1, read again from the raster");
    EXPECT_EQ(document.source().shown, "1:1");
    ASSERT_NE(document.GetMesh(), document.meshAsRead());
    EXPECT_EQ(run.viewObject().mapPanel()->getMesh(), document.GetMesh());
    EXPECT_EQ(document.GetMesh()->getBounds(), window);
    // A node inside the zoom edges is a pixel centre holding that pixel's value.
    const isoline::MeshWindow shown = document.GetMesh()->window();
    ASSERT_GT(shown.columnCount, 2);
    ASSERT_GT(shown.rowCount, 2);
    const float x = shown.xs[1];
    const float y = shown.ys[1];
    EXPECT_EQ(x - static_cast<float>(static_cast<int>(x)), 0.5f);
    EXPECT_EQ(shown.value(1, 1),
              static_cast<float>(static_cast<int>(x) * 1000 + (40 - 1 - static_cast<int>(y))));
    EXPECT_EQ(document.detailReads(), 1);
    const float corner = shown.value(1, 1);  // shown lives as long as this detail

    // A zoom further in, undone before its read arrives: that read is dropped, and the window
    // undone to, whose detail went with the zoom, is read again.
    sendCommand(run, isoline::CommandZoomIn);
    ASSERT_EQ(document.awaitedWindow(), "1:1");
    EXPECT_NE(document.GetMesh()->getBounds(), window);
    sendCommand(run, isoline::CommandUndo);
    EXPECT_EQ(document.GetMesh()->getBounds(), window);
    EXPECT_EQ(statusOf(run), "Reading the window at 1:1...");
    ASSERT_TRUE(settleUntilRead(run));
    EXPECT_EQ(document.detailReads(), 2) << "the zoom's read was not taken";
    EXPECT_EQ(document.GetMesh()->getBounds(), window);
    EXPECT_EQ(document.GetMesh()->window().value(1, 1), corner);
    EXPECT_EQ(statusOf(run), "Window shown at 1:1, read again from the raster");
    EXPECT_TRUE(messages_.texts.empty());
}

}  // namespace
