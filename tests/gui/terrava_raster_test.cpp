// Terrava's window with rasters: File > Open offers data files and rasters and opens
// one, a dropped raster opens the same way, the status bar follows the pointer in the
// raster's coordinates and says "no data" over a hole, and a file that is neither is
// refused with one message, the function kept.
#include <gtest/gtest.h>
#include <wx/statusbr.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/single_doc_manager.h"
#include "platform/raster/raster_files.h"
#include "tests/gui/terrava_run.h"
#include "tests/support/gui/file_drops.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kExamples = std::string(FIELDVIEW_SOURCE_DIR) + "/examples/";

class TerravaRasterWindowTest : public testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", settings_.path().c_str(), 1); }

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

    TempDir settings_;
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
