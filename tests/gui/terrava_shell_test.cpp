#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/frame_bars.h"
#include "platform/cli/version.h"
#include "platform/gdi/png_io.h"
#include "terrava/ui/frame_tables.h"
#include "terrava/view/picture.h"
#include "tests/gui/terrava_run.h"
#include "tests/support/gui/dialog_catcher.h"
#include "tests/support/gui/file_drops.h"
#include "tests/support/gui/menu_labels.h"
#include "tests/support/gui/picture_export_run.h"
#include "tests/support/surface_diff.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kExamples = std::string(FIELDVIEW_SOURCE_DIR) + "/examples/";

// Every test runs with its own settings folder and catches every message box.
// What the platform's shell does for every program (failed opens, Save, the
// recent-file list, check marks with pressed buttons) is proven in tests/app;
// these tests prove Terrava's own wiring.
class TerravaShellTest : public testing::Test {
protected:
    // Gives the copy a name of the test's choosing, which is the name the window title is then
    // checked for. copy_file throws when the target exists, so a test must use each name once.
    std::string copyExample(const std::string& example, const std::string& name) {
        const std::string path = (files_.path() / name).string();
        std::filesystem::copy_file(kExamples + example, path);
        return path;
    }
    // Passing the path with wxDOC_SILENT opens the file without the file dialog. A load that fails
    // yields a null document, hence false, and its message box still lands in messages_.
    static bool open(TerravaRun& run, const std::string& path) {
        return run.app().docManager()->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT) !=
               nullptr;
    }

    ScopedConfigHome settings_;  // the settings of every run in the test
    TempDir files_;
    // A member of the fixture, so it outlives the TerravaRun local to each test and still catches
    // a box shown while the program closes.
    MessageCatcher messages_;
};

TEST_F(TerravaShellTest, StartsWithTheSampleInItsFrameMenusToolbarAndStatusBar) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    EXPECT_EQ(run.frame().GetTitle(), "Untitled - Terrava");
    EXPECT_EQ(run.frame().GetSize(), wxSize(820, 613));
    EXPECT_EQ(run.doc().grid().windowWidth, 800);
    EXPECT_EQ(run.state().mapWidth, 600);
    EXPECT_EQ(run.state().mapHeight, 440);

    wxMenuBar* bar = run.frame().GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    const char* titles[] = {"&File", "&View", "&Help", "MyMenu"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    // Exit names no key, and so answers none (GTK would add Ctrl+Q).
    EXPECT_EQ(menuLabels(*bar->GetMenu(0)),
              (std::vector<wxString>{"&Open...\tCtrl+O", "&Export Picture...", "-", "Recent File",
                                     "-", "E&xit"}));
    EXPECT_NE(bar->FindItem(app::menuItemId(terrava::terravaFrame().commands, wxID_EXIT)), nullptr);
    EXPECT_FALSE(bar->IsEnabled(wxID_FILE1));
    EXPECT_EQ(menuLabels(*bar->GetMenu(1)),
              (std::vector<wxString>{"&Toolbar", "&Status Bar", "-", "Isoline labels", "&Axes",
                                     "&Relief", "-", "&Next step\tPgDn", "&Previous step\tPgUp",
                                     "&Fixed range", "&Levels..."}));
    EXPECT_EQ(menuLabels(*bar->GetMenu(2)), (std::vector<wxString>{"&About Terrava..."}));
    EXPECT_EQ(menuLabels(*bar->GetMenu(3)),
              (std::vector<wxString>{"Show value", "Interpolation off", "Grid", "Map", "Isoline",
                                     "Hachures", "View isoline control points",
                                     "Use parabolic isoline", "Erase User isolines"}));
    EXPECT_EQ(bar->GetHelpString(terrava::kIdUseParabolic), "Use parabolic isoline");
    expectMenusFollowTheTable(*bar, terrava::terravaFrame());

    // The toolbar's order, "0" for a separator.
    wxToolBar* tools = run.frame().GetToolBar();
    ASSERT_NE(tools, nullptr);
    const std::vector<int> order = toolOrder(*tools);
    using namespace terrava;
    EXPECT_EQ(order, (std::vector<int>{wxID_OPEN, 0, kIdShowValue, kIdInterpolationOff, 0, kIdGrid,
                                       kIdMap, kIdIsoline, 0, kIdEraseUserIsolines, kIdHachures, 0,
                                       kIdViewControlPoints, kIdUseParabolic, 0, wxID_ABOUT, 0,
                                       run.view().stepControl()->GetId(),
                                       run.view().stepLabel()->GetId()}));
    // The step control waits for a raster of several steps.
    EXPECT_FALSE(run.view().stepControl()->IsEnabled());
    EXPECT_EQ(tools->GetToolShortHelp(kIdHachures), "Hachures");
    EXPECT_EQ(tools->GetToolLongHelp(kIdHachures), "Hachures");

    wxStatusBar* status = run.frame().GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 4);
    EXPECT_EQ(status->GetStatusText(0), "Ready");
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(TerravaShellTest, EachSwitchCommandTogglesItsOwnSwitch) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    using S = terrava::TerravaViewState;
    const struct {
        int id;
        bool S::*flag;
        bool initial;
    } switches[] = {
        {terrava::kIdShowValue, &S::showValue, false},
        {terrava::kIdInterpolationOff, &S::interpolationOff, true},
        {terrava::kIdGrid, &S::showGrid, true},
        {terrava::kIdMap, &S::showMap, true},
        {terrava::kIdIsoline, &S::showIsolines, true},
        {terrava::kIdHachures, &S::showHachures, false},
        {terrava::kIdViewControlPoints, &S::showControlPoints, false},
        {terrava::kIdUseParabolic, &S::useParabolic, true},
        {terrava::kIdIsolineLabels, &S::showLabels, false},
        {terrava::kIdAxes, &S::showAxes, false},
        {terrava::kIdFixedRange, &S::fixedRange, false},
        {terrava::kIdRelief, &S::showRelief, false},
    };
    wxMenuBar* bar = run.frame().GetMenuBar();
    wxToolBar* tools = run.frame().GetToolBar();
    run.settle();
    // Every switch of the program's own command table (the bars' switches aside), its menu
    // item and its button, if it has one, against the view's state.
    std::size_t tested = 0;
    for (const app::Command& command : terrava::terravaFrame().commands) {
        if (!command.checkable || command.id == app::kIdViewToolbar ||
            command.id == app::kIdViewStatusBar) {
            continue;
        }
        const auto s = std::find_if(std::begin(switches), std::end(switches),
                                    [&](const auto& known) { return known.id == command.id; });
        ASSERT_NE(s, std::end(switches)) << command.menuText << ": no switch of the view";
        ++tested;
        const bool hasButton = tools->FindById(s->id) != nullptr;
        for (bool expected : {s->initial, !s->initial, s->initial}) {
            EXPECT_EQ(run.state().*(s->flag), expected) << s->id;
            EXPECT_EQ(bar->IsChecked(s->id), expected) << s->id;
            if (hasButton) {
                EXPECT_EQ(tools->GetToolState(s->id), expected) << s->id;
            }
            run.command(s->id);
        }
        run.command(s->id);  // back to the initial value
    }
    EXPECT_EQ(tested, std::size(switches));
    EXPECT_FALSE(bar->FindItem(terrava::kIdEraseUserIsolines)->IsCheckable());
    EXPECT_TRUE(bar->IsEnabled(terrava::kIdEraseUserIsolines));
}

// View > Axes sizes the map anew (the view object's action), and the screen shows it.
TEST_F(TerravaShellTest, TheAxesRowGivesTheAxesTheirRoom) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    wxMenuBar* bar = run.frame().GetMenuBar();
    run.command(terrava::kIdAxes);
    EXPECT_TRUE(bar->IsChecked(terrava::kIdAxes));
    // The room for the axes comes out of the map: 600 - 20 = 580 columns. The grid's bitmap has to
    // be rebuilt at the same width, or the map would be drawn from pixels of the old size.
    EXPECT_EQ(run.state().axesRoom, 20);
    EXPECT_EQ(run.state().mapWidth, 580);
    EXPECT_EQ(run.doc().grid().steppedBitmap.width(), 580);
    run.command(terrava::kIdAxes);
    EXPECT_FALSE(bar->IsChecked(terrava::kIdAxes));
    EXPECT_EQ(run.state().mapWidth, 600);
}

// At the starting size (820 x 613) the whole toolbar shows: every tool on the screen, none
// behind the overflow arrow.
TEST_F(TerravaShellTest, EveryToolShowsAtTheStartingSize) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    run.settle();
    showAndSettle(run.frame());
    wxToolBar* tools = run.frame().GetToolBar();
    ASSERT_NE(tools, nullptr);
    // Confirms that the frame still has its starting size once shown; in a wider one the tools
    // could fit without proving anything.
    EXPECT_EQ(run.frame().GetSize(), terrava::terravaFrame().initialSize);
    expectEveryToolShows(*tools, terrava::terravaFrame());
}

// Ctrl+C's command puts the whole drawing the window scrolls over on the clipboard, pixel for
// pixel, even where the window shows only part of it.
TEST_F(TerravaShellTest, CopyPutsTheWholePictureOnTheClipboard) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    // Smaller than the drawing in both directions, so the window shows only a part. The events are
    // pumped next so that the canvas knows its new size before the copy.
    run.frame().SetClientSize(400, 300);
    pumpEvents();
    run.command(wxID_COPY);
    const gdi::Surface copied = clipboardPicture();
    const gdi::Size size = run.view().canvas()->totalSize();
    ASSERT_GT(size.width, run.view().canvas()->clientSize().width);
    ASSERT_EQ(copied.width(), size.width);
    ASSERT_EQ(copied.height(), size.height);
    const gdi::Surface* shown = run.view().view().paintPicture({0, 0, size.width, size.height});
    ASSERT_NE(shown, nullptr);
    // The last pixel of the drawing lies outside the visible part, so a copy of the window alone
    // could not supply it. It is checked by itself first, then the whole area is compared.
    EXPECT_EQ(copied.pixel(size.width - 1, size.height - 1),
              shown->pixel(size.width - 1, size.height - 1));
    EXPECT_EQ(differingPixels(copied, *shown, {0, 0, size.width, size.height}), 0);
}

// Sends a mouse event to the canvas at a point of its window.
void mouse(TerravaRun& run, wxEventType type, int x, int y) {
    // The event skips the X server and carries a position in the canvas's window, without the
    // scroll offset; adding that is the view's work and part of what the callers test.
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(run.view().canvas());
    run.view().canvas()->GetEventHandler()->ProcessEvent(event);
    run.settle();
}

TEST_F(TerravaShellTest, ClicksAddAndRemoveUserIsolinesWithTheScrollPositionIncluded) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    run.frame().SetClientSize(400, 300);  // smaller than the drawing, so it scrolls
    pumpEvents();
    run.view().canvas()->scrollTo({40, 16});
    // The expected map pixels below are computed from exactly this offset, so a scroll that was
    // clamped or rounded ends the test here.
    ASSERT_EQ(run.view().canvas()->scrollPosition(), (gdi::Point{40, 16}));

    const terrava::GridFunction& grid = run.doc().grid();
    // From window to map, add the scroll position and take off the margin of 30: (100, 80) becomes
    // (140, 96) in the drawing and (110, 66) on the map. Likewise (200, 150) gives (210, 136),
    // while (5, 5) gives (15, -9), above the map's first row.
    mouse(run, wxEVT_LEFT_DOWN, 100, 80);
    mouse(run, wxEVT_LEFT_DOWN, 200, 150);
    mouse(run, wxEVT_LEFT_DOWN, 5, 5);  // outside the map: adds 0
    EXPECT_EQ(run.state().userLevels,
              (std::vector<double>{grid.valueAtPixel(110, 66), grid.valueAtPixel(210, 136), 0.0}));
    // Both clicks fall on the same point and take off the two levels added last, 0.0 and then the
    // one from (210, 136), leaving the first.
    mouse(run, wxEVT_RIGHT_DOWN, 120, 120);
    mouse(run, wxEVT_RIGHT_DOWN, 120, 120);
    EXPECT_EQ(run.state().userLevels, std::vector<double>{grid.valueAtPixel(110, 66)});

    // Erasing, then a right click with nothing left, changes nothing more.
    run.command(terrava::kIdEraseUserIsolines);
    EXPECT_TRUE(run.state().userLevels.empty());
    mouse(run, wxEVT_RIGHT_DOWN, 120, 120);
    EXPECT_TRUE(run.state().userLevels.empty());
    // The function's own levels are counted apart from the user's, so erasing leaves them alone.
    EXPECT_EQ(run.doc().grid().levelCount, 3);
}

// The same through the X server: real pointer moves and button presses.
TEST_F(TerravaShellTest, RealClicksOnTheMapReachTheView) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    app::SurfaceCanvas& canvas = *run.view().canvas();
    const terrava::GridFunction& grid = run.doc().grid();
    wxUIActionSimulator simulator;
    // The simulator works in screen coordinates, hence the conversion. The move is let through
    // before the button goes down, so the view has the new pointer position when the click
    // arrives.
    auto clickAt = [&](int x, int y, int button) {
        simulator.MouseMove(canvas.ClientToScreen(wxPoint(x, y)));
        waitForEvents();
        simulator.MouseClick(button);
        waitForEvents();
    };
    clickAt(130, 90, wxMOUSE_BTN_LEFT);
    clickAt(300, 200, wxMOUSE_BTN_LEFT);
    EXPECT_EQ(run.state().mouseX, 300);
    EXPECT_EQ(run.state().mouseY, 200);
    clickAt(300, 200, wxMOUSE_BTN_RIGHT);
    // The window is not scrolled here, so only the margin counts: (130, 90) is map pixel (100,
    // 60). The right click removed the level added at (300, 200).
    EXPECT_EQ(run.state().userLevels, std::vector<double>{grid.valueAtPixel(100, 60)});
}

TEST_F(TerravaShellTest, RealKeysReachTheirCommands) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    // A program just started is already titled "Untitled", so a named file is opened first;
    // otherwise the title could not show that Ctrl+N did anything.
    ASSERT_TRUE(open(run, copyExample("terrava-sample.dat", "keys.dat")));
    wxUIActionSimulator simulator;
    simulator.MouseMove(run.view().canvas()->ClientToScreen(wxPoint(200, 200)));
    // Simulated keys go to the window that has the focus, so the canvas must hold it before the
    // first one is sent.
    run.view().canvas()->SetFocus();
    waitForEvents();
    simulator.Char('q', wxMOD_CONTROL);  // no key of Terrava's
    waitForEvents();
    // run.frame() dereferences this pointer, so a closed window has to end the test before the
    // title is read.
    ASSERT_NE(run.app().frame(), nullptr) << "Ctrl+Q closed the window";
    simulator.Char('n', wxMOD_CONTROL);
    waitForEvents();
    EXPECT_EQ(run.frame().GetTitle(), "Untitled - Terrava");
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(TerravaShellTest, ThePointerFeedsTheReadoutInDrawingCoordinates) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    run.frame().SetClientSize(400, 300);
    pumpEvents();
    run.view().canvas()->scrollTo({100, 50});
    // With the readout off the pointer is still followed.
    mouse(run, wxEVT_MOTION, 150, 200);
    // With the scroll position added, (150, 200) becomes (250, 250).
    EXPECT_EQ(run.state().mouseX, 250);
    EXPECT_EQ(run.state().mouseY, 250);
    // No move follows this command, so the line checked next must start from the position
    // remembered while the readout was off.
    run.command(terrava::kIdShowValue);

    // The readout draws a dash-dot line from the pointer down to the map's bottom edge.
    const gdi::Surface* picture = run.view().paintPicture({0, 0, 800, 500});
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixel(250, 250), gdi::kBlack);
    mouse(run, wxEVT_MOTION, 160, 200);
    EXPECT_EQ(run.state().mouseX, 260);
    // Fetched again because the first picture was made before the move. The pointer went 10 pixels
    // to the right, so the line must now stand at 260, with no trace of it left at 250.
    picture = run.view().paintPicture({0, 0, 800, 500});
    EXPECT_EQ(picture->pixel(260, 250), gdi::kBlack);
    EXPECT_NE(picture->pixel(250, 250), gdi::kBlack);
}

TEST_F(TerravaShellTest, TogglesChangeThePixelsOnTheScreen) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    app::SurfaceCanvas& canvas = *run.view().canvas();
    // With no scroll offset, a point on the canvas is the same point in the drawing, which the
    // pixel positions below rely on.
    canvas.scrollTo({0, 0});
    run.settle();
    const terrava::GridFunction& grid = run.doc().grid();
    // Map pixel (70, 70) sits at (100, 100) in the drawing: stepped colour first.
    EXPECT_EQ(screenPixel(canvas, 100, 100), grid.steppedBitmap.pixel(70, 70));
    // The switch starts on, so this command turns interpolation on and the blended bitmap takes
    // the place of the stepped one.
    run.command(terrava::kIdInterpolationOff);
    EXPECT_EQ(screenPixel(canvas, 100, 100), grid.blendedBitmap.pixel(70, 70));
    run.command(terrava::kIdMap);
    EXPECT_EQ(screenPixel(canvas, 100, 100), gdi::kWhite);
    // The frame and the legend stay: the outer frame's corner and the strip's first row.
    EXPECT_EQ(screenPixel(canvas, 0, 0), gdi::kBlack);
    // The legend strip starts with the lowest value, in the blended colours.
    EXPECT_EQ(screenPixel(canvas, 680, 40), grid.blendedColor(grid.minValue));
}

TEST_F(TerravaShellTest, OpeningAFileReplacesTheFunctionTitleAndUserIsolines) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    // Put in directly, without a click, so that there is a level for the open to clear.
    run.state().userLevels = {5.0};
    run.command(terrava::kIdHachures);
    const std::string hill = copyExample("terrava-hill-valley.dat", "hill.dat");
    ASSERT_TRUE(open(run, hill));
    EXPECT_EQ(run.frame().GetTitle(), "hill.dat - Terrava");
    EXPECT_EQ(run.doc().grid().nodeCountX, 41);
    EXPECT_EQ(run.doc().grid().windowHeight, 460);
    // The map is 60 rows lower than the drawing, 460 - 60 = 400, just as the sample's 500 gives
    // 440.
    EXPECT_EQ(run.state().mapHeight, 400);
    EXPECT_TRUE(run.state().userLevels.empty());
    EXPECT_TRUE(run.state().showHachures);  // switches survive an open
    EXPECT_EQ(run.view().canvas()->totalSize(), (gdi::Size{800, 460}));
    // The scroll steps follow the new drawing: a page is half of it, 400 by 230, and a line a
    // fiftieth in whole pixels, 800 / 50 = 16 and 460 / 50 = 9.
    EXPECT_EQ(run.view().canvas()->pageSize(), (gdi::Size{400, 230}));
    EXPECT_EQ(run.view().canvas()->lineSize(), (gdi::Size{16, 9}));

    // A new document keeps the function but not the name, and starts the view afresh.
    run.state().userLevels = {1.0};
    run.command(wxID_NEW);
    EXPECT_EQ(run.frame().GetTitle(), "Untitled - Terrava");
    EXPECT_EQ(run.doc().grid().nodeCountX, 41);
    EXPECT_TRUE(run.state().userLevels.empty());
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(TerravaShellTest, ABadFileIsReportedAndTheFunctionStays) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    // Opened first so that a kept document can be told from a fresh one: its title carries a file
    // name.
    ASSERT_TRUE(open(run, copyExample("terrava-sample.dat", "good.dat")));
    // The first line is a valid drawing size, so reading gets as far as the second, where xMin
    // equals xMax. What was read before the error must not reach the document.
    const std::string bad = files_.write("bad.dat", "800 500\n1 1\n");
    EXPECT_FALSE(open(run, bad));
    // "Wrong file format!" first, the file, line and what was expected below it.
    EXPECT_EQ(messages_.texts,
              std::vector<std::string>{"Wrong file format!\n" + bad +
                                       ": line 2: expected the x range: xMin xMax, "
                                       "finite, xMin below xMax"});
    EXPECT_EQ(run.frame().GetTitle(), "good.dat - Terrava");
    EXPECT_EQ(run.doc().grid().nodeCountX, 5);
}

TEST_F(TerravaShellTest, DroppedFilesOpenAsFileOpenOpensThem) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    // Two good files and a bad one cover both outcomes; the message catcher goes along because the
    // bad one must be reported just as File > Open reports it.
    expectDropsOpenAsFileOpen(run, *run.view().canvas(),
                              {copyExample("terrava-hill-valley.dat", "hill.dat"),
                               copyExample("terrava-sample.dat", "sample.dat"),
                               files_.write("bad.dat", "800 500\n1 1\n")},
                              messages_);
}

TEST_F(TerravaShellTest, CommandLineFileAndSwitchesReachTheWindow) {
    terrava::TerravaOptions options;
    options.file = copyExample("terrava-hill-valley.dat", "hill.dat");
    // Both options ask for the opposite of the starting values, parabolic on and hachures off, so
    // the checks below cannot pass on the defaults.
    options.linear = true;
    options.hachures = true;
    TerravaRun run(options);
    ASSERT_TRUE(run.initialised());
    EXPECT_EQ(run.frame().GetTitle(), "hill.dat - Terrava");
    EXPECT_FALSE(run.state().useParabolic);
    EXPECT_TRUE(run.state().showHachures);
}

TEST_F(TerravaShellTest, HelpAboutShowsTheAboutBoxModally) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    // Must exist before the command is run: a modal box returns only once it is closed, and no
    // user is there to close it.
    DialogCatcher dialogs;
    run.command(wxID_ABOUT);
    EXPECT_EQ(dialogs.titles, std::vector<wxString>{"About Terrava"});
    const wxString version = wxString("Terrava Version ") + cli::programVersion();
    // The labels are searched rather than compared as a list, so the other texts of the box and
    // their order may change.
    EXPECT_NE(std::find(dialogs.labels.begin(), dialogs.labels.end(), version),
              dialogs.labels.end());
    EXPECT_NE(std::find(dialogs.labels.begin(), dialogs.labels.end(), "OK"), dialogs.labels.end());
}

// File > Export Picture writes the drawing the window shows as each kind of file, the kind
// chosen by the name or, for a name without one, by the dialog's filter (the question before
// replacing a file is the platform's, proven in tests/app).
TEST_F(TerravaShellTest, ExportPictureWritesPngSvgAndPdfOfTheWindowsDrawing) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, copyExample("terrava-hill-valley.dat", "hill.dat")));
    run.settle();
    const std::string png = (files_.path() / "picture.png").string();
    const PictureExportRun first = exportPictureThroughMenu(run, png);
    EXPECT_EQ(first.dialogTitles, std::vector<wxString>{"Export Picture"});
    EXPECT_TRUE(first.messages.empty()) << first.messages.front();
    ASSERT_EQ(first.filters.size(), 1u);
    for (const char* kind : {"*.png", "*.svg", "*.pdf"})
        EXPECT_NE(first.filters[0].find(kind), wxString::npos) << kind;
    gdi::Surface written;
    ASSERT_TRUE(gdi::readPng(png, written).ok);
    const gdi::Surface shown =
        terrava::renderPicture(run.view().document()->core().grid, run.view().state());
    EXPECT_EQ(differingPixels(written, shown), 0);

    const std::string svg = (files_.path() / "picture.svg").string();
    EXPECT_TRUE(exportPictureThroughMenu(run, svg).messages.empty());
    EXPECT_EQ(readFile(svg).rfind("<?xml", 0), 0u);
    EXPECT_NE(readFile(svg).find("width=\"" + std::to_string(shown.width()) + "\""),
              std::string::npos);
    const std::string pdf = (files_.path() / "picture").string();
    EXPECT_TRUE(exportPictureThroughMenu(run, pdf, 2).messages.empty());
    EXPECT_EQ(readFile(pdf + ".pdf").rfind("%PDF-", 0), 0u);
}

}  // namespace
