// Terrava's window with rasters: File > Open offers data files and rasters and opens
// one, a dropped raster opens the same way, the status bar follows the pointer in the
// raster's coordinates and says "no data" over a hole, and a file that is neither is
// refused with one message, the function kept.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/background_read.h"
#include "platform/app/single_doc_manager.h"
#include "platform/gdi/colour_maps.h"
#include "platform/raster/raster_files.h"
#include "terrava/ui/frame_tables.h"
#include "tests/gui/terrava_run.h"
#include "tests/support/gui/file_drops.h"
#include "tests/support/gui/gui_events.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_rasters.h"

namespace {

const std::string kExamples = std::string(FIELDVIEW_SOURCE_DIR) + "/examples/";

class TerravaRasterWindowTest : public testing::Test {
protected:
    std::string copyExample(const std::string& example, const std::string& name) {
        const std::string path = files_.file(name);
        std::filesystem::copy_file(kExamples + example, path);
        return path;
    }
    // The status bar's message after a pointer move to a point of the drawing (the
    // canvas is not scrolled).
    static wxString statusAt(TerravaRun& run, gdi::Point drawing) {
        wxMouseEvent event(wxEVT_MOTION);
        event.SetPosition(wxPoint(drawing.x, drawing.y));
        event.SetEventObject(run.view().canvas());
        run.view().canvas()->GetEventHandler()->ProcessEvent(event);
        run.settle();
        return run.frame().GetStatusBar()->GetStatusText(0);
    }

    ScopedConfigHome settings_;  // the settings of every run in the test
    TempDir files_;
    MessageCatcher messages_;
};

TEST_F(TerravaRasterWindowTest, FileOpenOffersRastersAndOpensOne) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    const std::string hill = copyExample("raster-hill-with-hole.asc", "hill.asc");
    wxString offered;
    const app::SingleDocManager::OpenPrompt previous =
        app::SingleDocManager::setOpenPromptHook([&](const wxString& wildcard, wxString& path) {
            offered = wildcard;
            path = wxString::FromUTF8(hill);
            return true;
        });
    run.command(wxID_OPEN);
    app::SingleDocManager::setOpenPromptHook(previous);

    EXPECT_EQ(offered.ToStdString(), raster::openDialogFilters("Terrava data files", "*.dat"));
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(run.frame().GetTitle(), "hill.asc - Terrava");
    EXPECT_TRUE(run.doc().core().source.raster);
    const terrava::GridFunction& grid = run.doc().grid();
    EXPECT_EQ(grid.nodeCountX, 24);
    EXPECT_EQ(grid.nodeCountY, 16);
    EXPECT_EQ(grid.xMin, 1012.5);  // the first pixel's centre
    EXPECT_EQ(grid.yMax, 2387.5);
    EXPECT_TRUE(grid.hasHoles);
    EXPECT_EQ(run.app().docManager()->GetHistoryFile(0), wxString::FromUTF8(hill));
    EXPECT_EQ(run.frame().GetStatusBar()->GetStatusText(0), "Ready");

    // The status bar follows the pointer in the raster's coordinates.
    run.view().canvas()->scrollTo({0, 0});
    EXPECT_EQ(statusAt(run, {30, 30}), "Position: (1012.5000, 2387.5000)  Value: 120.0000");
    // Over a hole: the first map pixel, column by column, without a value.
    const terrava::TerravaViewState& s = run.state();
    gdi::Point hole{-1, -1};
    for (int px = 0; px < s.mapWidth && hole.x < 0; ++px) {
        for (int py = 0; py < s.mapHeight && hole.x < 0; ++py) {
            if (std::isnan(grid.valueAtPixel(px, py))) hole = {px + 30, py + 30};
        }
    }
    ASSERT_GE(hole.x, 0);
    EXPECT_TRUE(statusAt(run, hole).EndsWith("  Value: no data")) << statusAt(run, hole);
}

// View > Relief in the window: the row's check mark follows the switch, the map images are
// built again with the shade, and the screen shows the shaded map; switched off, the plain one.
TEST_F(TerravaRasterWindowTest, ViewReliefShadesTheMapOnScreen) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    const std::string hill = copyExample("raster-hill-with-hole.asc", "hill.asc");
    const app::SingleDocManager::OpenPrompt previous =
        app::SingleDocManager::setOpenPromptHook([&](const wxString&, wxString& path) {
            path = wxString::FromUTF8(hill);
            return true;
        });
    run.command(wxID_OPEN);
    app::SingleDocManager::setOpenPromptHook(previous);
    ASSERT_TRUE(run.doc().core().source.raster);
    run.view().canvas()->scrollTo({0, 0});
    run.settle();
    const gdi::Surface plain = screenOf(*run.view().canvas());
    wxMenuBar* bar = run.frame().GetMenuBar();
    EXPECT_FALSE(bar->IsChecked(terrava::kIdRelief));
    run.command(terrava::kIdRelief);
    run.settle();
    EXPECT_TRUE(run.state().showRelief);
    EXPECT_TRUE(bar->IsChecked(terrava::kIdRelief));
    const gdi::Surface shaded = screenOf(*run.view().canvas());
    EXPECT_TRUE(run.doc().grid().imagesRelief.on);
    // A map pixel of a valid cell: its colour blended with the shade, darker in every channel.
    const int x = 30 + run.state().mapWidth / 2, y = 30 + run.state().mapHeight / 4;
    ASSERT_NE(plain.pixel(x, y), gdi::kNoDataColor);
    EXPECT_NE(shaded.pixel(x, y), plain.pixel(x, y));
    run.command(terrava::kIdRelief);
    run.settle();
    EXPECT_FALSE(bar->IsChecked(terrava::kIdRelief));
    EXPECT_EQ(screenOf(*run.view().canvas()).pixel(x, y), plain.pixel(x, y));
}

TEST_F(TerravaRasterWindowTest, ADroppedRasterOpensAndAFileThatIsNeitherIsRefused) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    const std::string hill = copyExample("raster-hill-with-hole.asc", "hill.asc");
    ASSERT_TRUE(dropFilesOnTarget(*run.view().canvas(), {hill}));
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(run.frame().GetTitle(), "hill.asc - Terrava");
    EXPECT_TRUE(run.doc().core().source.raster);

    const std::string garbage = files_.write("dem.bin", std::string("\x01\x02garbage\n", 10));
    ASSERT_TRUE(dropFilesOnTarget(*run.view().canvas(), {garbage}));
    EXPECT_EQ(messages_.texts,
              std::vector<std::string>{
                  garbage +
                  ": not a Terrava data file (line 1: expected the drawing size: width and height "
                  "in pixels, both above 0) and not a raster GDAL can read (`" +
                  garbage + "' not recognized as a supported file format.)"});
    EXPECT_EQ(run.frame().GetTitle(), "hill.asc - Terrava");
    EXPECT_EQ(run.doc().grid().nodeCountX, 24);

    // A named pipe is refused at once: opening it would wait for a writer.
    messages_.texts.clear();
    const std::string pipe = files_.file("pipe.dat");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_TRUE(dropFilesOnTarget(*run.view().canvas(), {pipe}));
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"Cannot read the file.\n" + pipe +
                                                        ": it is a named pipe, not a file"});
    EXPECT_EQ(run.frame().GetTitle(), "hill.asc - Terrava");
}

}  // namespace

namespace {

// A raster that reaches outside its folder: the window asks; No keeps the function, Yes
// opens the raster with what it refers to.
TEST_F(TerravaRasterWindowTest, ARasterReachingOutsideItsFolderOpensOnlyAfterTheUserSaysYes) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    const std::string hill = copyExample("raster-hill-with-hole.asc", "hill.asc");
    ASSERT_TRUE(dropFilesOnTarget(*run.view().canvas(), {hill}));
    TempDir elsewhere;
    const std::string far = elsewhere.file("far.asc");
    std::filesystem::copy_file(kExamples + "raster-hill-with-hole.asc", far);
    const std::string vrt =
        files_.write("far.vrt",
                     "<VRTDataset rasterXSize=\"12\" rasterYSize=\"8\">\n"
                     "  <VRTRasterBand dataType=\"Float32\" band=\"1\"><SimpleSource>\n"
                     "    <SourceFilename>" +
                         far +
                         "</SourceFilename><SourceBand>1</SourceBand>\n"
                         "  </SimpleSource></VRTRasterBand>\n</VRTDataset>\n");
    for (const int answer : {wxNO, wxYES}) {
        std::vector<app::MessageRequest> asked;
        const app::MessageHook previous = app::setMessageHook([&](const app::MessageRequest& m) {
            asked.push_back(m);
            return answer;
        });
        ASSERT_TRUE(dropFilesOnTarget(*run.view().canvas(), {vrt}));
        app::setMessageHook(previous);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].style & wxYES_NO, 0);
        EXPECT_NE(asked[0].text.utf8_string().find(vrt + ": it refers to " + far),
                  std::string::npos)
            << asked[0].text;
        EXPECT_TRUE(asked[0].text.EndsWith("Open it all the same, and let it read " + far + "?"))
            << asked[0].text;
        if (answer == wxNO) {
            EXPECT_EQ(run.frame().GetTitle(), "hill.asc - Terrava");
            EXPECT_EQ(run.doc().grid().nodeCountX, 24);
        } else {
            EXPECT_EQ(run.frame().GetTitle(), "far.vrt - Terrava");
            EXPECT_EQ(run.doc().grid().nodeCountX, 12);
        }
    }
    EXPECT_TRUE(messages_.texts.empty());
}

}  // namespace

namespace {

// Opens path through File > Open; during the read, once, `during` runs from the window's
// event loop.
void openWhileRunning(TerravaRun& run, const std::string& path,
                      const std::function<void()>& during) {
    const app::SingleDocManager::OpenPrompt previous =
        app::SingleDocManager::setOpenPromptHook([&](const wxString&, wxString& chosen) {
            chosen = wxString::FromUTF8(path);
            wxTheApp->CallAfter(during);
            return true;
        });
    run.command(wxID_OPEN);
    app::SingleDocManager::setOpenPromptHook(previous);
}

// The read runs off the window's thread: the window answers while it runs (events are
// handled, the status bar tells how far it is), a real Escape stops it, and the sample stays
// as it was; the same file read to its end then replaces it.
TEST_F(TerravaRasterWindowTest, ASlowReadKeepsTheWindowAnsweringAndEscapeKeepsTheFunction) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    const std::string slow = files_.file("slow.asc");
    writeBigAsciiGrid(slow, 2000);
    const wxString title = run.frame().GetTitle();
    const int columns = run.doc().grid().nodeCountX;
    run.view().canvas()->SetFocus();
    waitForEvents();
    bool answered = false;
    bool gridShown = run.state().showGrid;
    const bool gridBefore = gridShown;
    wxString status;
    wxUIActionSimulator simulator;
    openWhileRunning(run, slow, [&] {
        answered = app::backgroundReadActive();
        status = run.frame().GetStatusBar()->GetStatusText(0);
        // The sample is still shown and usable: a command of the view reaches it.
        run.command(terrava::kIdGrid);
        gridShown = run.state().showGrid;
        simulator.Char(WXK_ESCAPE);
    });
    EXPECT_TRUE(answered);
    EXPECT_NE(gridShown, gridBefore);
    EXPECT_TRUE(status.StartsWith("Reading slow.asc... ")) << status;
    EXPECT_TRUE(status.EndsWith("% (Escape cancels)")) << status;
    EXPECT_FALSE(app::backgroundReadActive());
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(run.frame().GetTitle(), title);
    EXPECT_EQ(run.doc().grid().nodeCountX, columns);
    EXPECT_FALSE(run.doc().core().source.raster);
    EXPECT_NE(run.frame().GetStatusBar()->GetStatusText(0), status);

    openWhileRunning(run, slow, [] {});
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(run.frame().GetTitle(), "slow.asc - Terrava");
    EXPECT_EQ(run.doc().grid().nodeCountX, 2000);
}

}  // namespace
