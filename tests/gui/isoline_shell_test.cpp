// Isoline's window under the X server: the wiring from frame, menus, toolbar, keys and mouse
// to the wx-free view and document, and from the view's surface to the screen. What each
// action does to the picture is tested on the view layer itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "isoline/ui/frame_tables.h"
#include "isoline/ui/isoline_doc_manager.h"
#include "isoline/view/layout.h"
#include "isoline/view/tool_pictures.h"
#include "isoline/view/view_transform.h"
#include "platform/app/background_read.h"
#include "platform/app/recent_files.h"
#include "platform/app/tool_picture.h"
#include "platform/cli/version.h"
#include "platform/gdi/png_io.h"
#include "platform/raster/raster_files.h"
#include "tests/gui/isoline_run.h"
#include "tests/support/gui/dialog_catcher.h"
#include "tests/support/gui/file_drops.h"
#include "tests/support/gui/menu_labels.h"
#include "tests/support/gui/picture_export_run.h"
#include "tests/support/surface_diff.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_rasters.h"

namespace {

using namespace isoline;

// Ends in a slash, so a file name can be appended as it is.
const std::string kExamples = std::string(FIELDVIEW_SOURCE_DIR) + "/examples/";

int idOf(IsolineCommand command) {
    return windowIdOf(command);
}

// Every test runs with its own settings folder and catches every message box.
class IsolineShellTest : public testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) {
        return files_.write(name, text);
    }
    // Gives the test a private copy under a name of its own, so titles and the recent list can be
    // checked against a known path. copy_file fails when the target exists, so a name can be used
    // once per test.
    std::string copyExample(const std::string& example, const std::string& name) {
        const std::string path = files_.file(name);
        std::filesystem::copy_file(kExamples + example, path);
        return path;
    }
    // Opens a path through the document manager without a file dialog. The result is false when no
    // document was created. The window is settled and painted in both cases, so callers can look
    // at the screen straight away.
    static bool open(IsolineRun& run, const std::string& path) {
        const bool opened =
            run.app().docManager()->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT);
        run.settleAndPaint();
        return opened;
    }
    static std::vector<std::string> recent(IsolineRun& run) {
        std::vector<std::string> files;
        for (const wxString& f : app::recentFilesOf(*run.app().docManager()->GetFileHistory()))
            files.push_back(f.ToStdString());
        return files;
    }
    // The screen shows the view's picture, exactly.
    static void expectScreenShowsPicture(IsolineRun& run) {
        // Pending paints have to be finished first, or the screen would still hold the earlier
        // picture and the comparison would fail by timing alone.
        run.settleAndPaint();
        EXPECT_EQ(differingPixels(screenOf(*run.view().canvas()), run.viewObject().picture()), 0);
    }

    ScopedConfigHome settings_;  // the settings of every run in the test
    // Members are destroyed in reverse order, so the message catcher goes first and the settings
    // folder last. A run is a local of the test body and has ended before any of them goes.
    TempDir files_;
    MessageCatcher messages_;
};

// Pins down the whole window before any file is open: title, size, menus, toolbar order, prompts,
// status bar, and which commands can be chosen. Adding or moving a command means changing the
// lists here as well as the frame's table.
TEST_F(IsolineShellTest, StartsEmptyInItsFrameWithMenusToolbarAndStatusBar) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    EXPECT_EQ(run.frame().GetTitle(), "Untitled - Isoline");
    EXPECT_EQ(run.frame().GetSize(), wxSize(640, 480));
    EXPECT_EQ(run.doc().GetMesh(), nullptr);
    EXPECT_EQ(run.viewObject().mapPanel(), nullptr);

    wxMenuBar* bar = run.frame().GetMenuBar();
    // Asserted rather than expected, because the loop and the calls to GetMenu below index the
    // four menus.
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    const char* titles[] = {"&File", "&Edit", "&View", "&About"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    EXPECT_EQ(
        menuLabels(*bar->GetMenu(0)),
        (std::vector<wxString>{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...",
                               "&Export Picture...", "-", "Recent File", "-", "E&xit"}));
    EXPECT_EQ(menuLabels(*bar->GetMenu(1)),
              (std::vector<wxString>{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Cu&t\tCtrl+X",
                                     "&Copy\tCtrl+C", "&Paste\tCtrl+V"}));
    // The bars' two items, then every command of the toolbar with its key.
    EXPECT_EQ(menuLabels(*bar->GetMenu(2)), (std::vector<wxString>{"&Toolbar",
                                                                   "&Status Bar",
                                                                   "-",
                                                                   "Triangle baricentric\tCtrl+1",
                                                                   "Quad bilinear\tCtrl+2",
                                                                   "Triangle bilinear\tCtrl+3",
                                                                   "-",
                                                                   "Black/white\tCtrl+B",
                                                                   "-",
                                                                   "Mesh\tCtrl+M",
                                                                   "Map\tCtrl+K",
                                                                   "Isoline\tCtrl+I",
                                                                   "-",
                                                                   "Build type\tCtrl+T",
                                                                   "-",
                                                                   "Zoom+\tCtrl++",
                                                                   "Zoom-\tCtrl+-",
                                                                   "-",
                                                                   "Clear isoline\tCtrl+D",
                                                                   "-",
                                                                   "Isoline labels",
                                                                   "&Axes",
                                                                   "&Relief",
                                                                   "-",
                                                                   "Colours: &ramp",
                                                                   "Colours: &viridis",
                                                                   "Colours: &cividis",
                                                                   "Colours: &terrain",
                                                                   "Colours: &gray",
                                                                   "-",
                                                                   "&Next step\tPgDn",
                                                                   "&Previous step\tPgUp",
                                                                   "&Fixed range",
                                                                   "&Levels..."}));
    EXPECT_EQ(menuLabels(*bar->GetMenu(3)), std::vector<wxString>{"&About"});
    expectMenusFollowTheTable(*bar, isolineFrame());
    // Every toolbar command is in a menu.
    for (const app::ToolSpec& tool : isolineFrame().tools) {
        if (tool.id != app::kSeparator) {
            // A tool and its menu item may carry different ids, so the tool's id is translated
            // through the command table before the menu bar is searched.
            EXPECT_NE(bar->FindItem(app::menuItemId(isolineFrame().commands, tool.id)), nullptr)
                << tool.id;
        }
    }
    EXPECT_EQ(bar->GetHelpString(wxID_UNDO), "Undo the last bounding rect");
    EXPECT_EQ(bar->GetHelpString(wxID_NEW), "Create a new document");

    // The toolbar's order, 0 for a separator.
    wxToolBar* tools = run.frame().GetToolBar();
    ASSERT_NE(tools, nullptr);
    const std::vector<int> order = toolOrder(*tools);
    // The last two entries are the step control and its label. Their ids are asked from the view,
    // which holds both controls.
    EXPECT_EQ(order, (std::vector<int>{wxID_NEW,
                                       wxID_OPEN,
                                       0,
                                       idOf(CommandBlackWhite),
                                       0,
                                       idOf(CommandBuildType),
                                       0,
                                       idOf(CommandShowMesh),
                                       idOf(CommandShowMap),
                                       idOf(CommandShowIsolines),
                                       0,
                                       idOf(CommandClearIsoline),
                                       0,
                                       idOf(CommandZoomIn),
                                       idOf(CommandZoomOut),
                                       0,
                                       wxID_UNDO,
                                       wxID_REDO,
                                       0,
                                       wxID_ABOUT,
                                       idOf(CommandTriangleBarycentric),
                                       idOf(CommandQuadBilinear),
                                       idOf(CommandTriangleBilinear),
                                       0,
                                       run.view().stepControl()->GetId(),
                                       run.view().stepLabel()->GetId()}));
    // The step control waits for a raster of several steps.
    EXPECT_FALSE(run.view().stepControl()->IsEnabled());
    // Tooltips and prompts as the program has always spelt them.
    EXPECT_EQ(tools->GetToolShortHelp(idOf(CommandClearIsoline)), "Clear isoline");
    EXPECT_EQ(tools->GetToolLongHelp(idOf(CommandClearIsoline)), "Clead additional isoline");
    EXPECT_EQ(tools->GetToolShortHelp(idOf(CommandTriangleBarycentric)), "Triangle baricentric");
    EXPECT_EQ(tools->GetToolLongHelp(idOf(CommandBuildType)),
              "Switch beetween only triangle mode and quad/triangle build isoline mode");
    EXPECT_EQ(tools->GetToolShortHelp(wxID_REDO), "Redo");

    wxStatusBar* status = run.frame().GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 4);
    EXPECT_EQ(status->GetStatusText(0), "Ready");

    // Without a mesh only the layer switches and Copy can be chosen; Cut and Paste never.
    run.settleAndPaint();
    for (IsolineCommand c :
         {CommandBlackWhite, CommandBuildType, CommandZoomIn, CommandZoomOut, CommandClearIsoline,
          CommandUndo, CommandRedo, CommandTriangleBarycentric, CommandQuadBilinear,
          CommandTriangleBilinear})
        EXPECT_FALSE(tools->GetToolEnabled(idOf(c))) << c;
    // The three layer switches start pressed as well as enabled, although there is no mesh to draw
    // yet.
    for (IsolineCommand c : {CommandShowMesh, CommandShowMap, CommandShowIsolines}) {
        EXPECT_TRUE(tools->GetToolEnabled(idOf(c))) << c;
        EXPECT_TRUE(tools->GetToolState(idOf(c))) << c;
    }
    for (int id : {wxID_CUT, wxID_PASTE, wxID_UNDO, wxID_REDO})
        EXPECT_FALSE(bar->IsEnabled(id)) << id;
    EXPECT_TRUE(bar->IsEnabled(wxID_COPY));
    expectScreenShowsPicture(run);  // two grey panels and "No document loaded"
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(IsolineShellTest, OpeningAnExampleShowsItsMapAndKeepsItInTheRecentList) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    const std::string saddle = copyExample("isoline-saddle.txt", "saddle.txt");
    ASSERT_TRUE(open(run, saddle));
    EXPECT_EQ(run.frame().GetTitle(), "saddle.txt - Isoline");
    ASSERT_NE(run.doc().GetMesh(), nullptr);
    ASSERT_NE(run.viewObject().mapPanel(), nullptr);
    // Opening a file puts one entry, the starting window, into the zoom history. The other tests
    // count from there: one zoom makes it two.
    EXPECT_EQ(run.state().history.size(), 1u);
    // The view lays out the canvas's whole client area.
    const wxSize client = run.view().canvas()->GetClientSize();
    EXPECT_EQ(run.viewObject().picture().width(), client.x);
    EXPECT_EQ(run.viewObject().picture().height(), client.y);
    // The layout is computed a second time from the client size alone, so a map rectangle left
    // over from another window size would be noticed.
    EXPECT_EQ(run.state().mapRect, layoutOf(client.x, client.y).mapRect);
    expectScreenShowsPicture(run);
    EXPECT_TRUE(run.frame().GetToolBar()->GetToolEnabled(idOf(CommandZoomIn)));
    EXPECT_EQ(recent(run), std::vector<std::string>{saddle});
    // Looked for while the run is still alive, so the settings must have been written by now and
    // not only when the program ends. The path also shows that they went into the test's own
    // folder.
    EXPECT_TRUE(std::filesystem::exists(settings_.path() / "fieldviewers" / "Isoline.conf"));
    EXPECT_TRUE(messages_.texts.empty());
}

// Each command of the view's own table, carried out once from the window: its button and its
// menu item show the state the view reports for it afterwards, pressed and enabled alike.
TEST_F(IsolineShellTest, EveryViewCommandsButtonShowsTheViewsState) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-example.txt"));
    wxToolBar* tools = run.frame().GetToolBar();
    wxMenuBar* bar = run.frame().GetMenuBar();
    int buttons = 0;
    // The commands run one after another on the same view, so each starts from the state the
    // earlier ones left. The expected values are therefore asked from the view after each command
    // instead of being written down here.
    for (const CommandRow& text : viewCommands()) {
        const int id = idOf(text.id);
        const wxToolBarToolBase* tool = tools->FindById(id);
        // The two range checks below lean on the order of the enumerators: a command inserted
        // between the first and last colour, or between the steps' first and last, would be
        // accepted here without a button.
        if (tool == nullptr) {
            // Isoline labels, Axes, Relief, the five Colours and the steps' three are rows of the
            // View menu only (the steps have the toolbar's step control).
            EXPECT_TRUE(text.id == CommandIsolineLabels || text.id == CommandAxes ||
                        text.id == CommandRelief ||
                        (text.id >= CommandColoursRamp && text.id <= CommandColoursGray) ||
                        (text.id >= CommandNextStep && text.id <= CommandFixedRange))
                << text.id;
            continue;
        }
        ++buttons;
        run.command(id);
        const CommandState state = run.viewObject().commandState(text.id);
        EXPECT_EQ(tools->GetToolEnabled(id), state.enabled) << text.id;
        EXPECT_EQ(bar->IsEnabled(id), state.enabled) << text.id;
        // Only toggling tools have a pressed state to compare; for plain buttons being enabled is
        // all there is to check.
        if (tool->CanBeToggled()) {
            EXPECT_EQ(tools->GetToolState(id), state.checked) << text.id;
            EXPECT_EQ(bar->IsChecked(id), state.checked) << text.id;
        }
    }
    // Eleven rows have no button: labels, axes and relief make three, the colours five and the
    // steps three. The count keeps the loop from passing by skipping buttons that have gone
    // missing.
    EXPECT_EQ(buttons, static_cast<int>(viewCommands().size()) - 11);
}

TEST_F(IsolineShellTest, ViewIsolineLabelsTogglesTheLabelsAndItsCheckMark) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-example.txt"));
    wxMenuBar* bar = run.frame().GetMenuBar();
    const int id = idOf(CommandIsolineLabels);
    ASSERT_NE(bar->FindItem(id), nullptr);
    EXPECT_TRUE(bar->FindItem(id)->IsCheckable());
    EXPECT_EQ(bar->GetHelpString(id), "Show or hide the values on the isolines");
    // Each pass checks the state first and then toggles it for the next one. The labels are off,
    // on and off again at the checks, and on once the loop has ended.
    for (bool expected : {false, true, false}) {
        EXPECT_EQ(run.state().labelsShown, expected);
        EXPECT_EQ(run.viewObject().mapPanel()->GetShowLabels(), expected);
        EXPECT_EQ(bar->IsChecked(id), expected);
        expectScreenShowsPicture(run);
        run.command(id);
    }
}

// View > Axes and View > Colours: the state and the check marks move together.
TEST_F(IsolineShellTest, TheAxesAndColoursRowsReachTheView) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-example.txt"));
    wxMenuBar* bar = run.frame().GetMenuBar();
    const gdi::Rect before = run.state().mapRect;
    run.command(idOf(CommandAxes));
    EXPECT_TRUE(run.state().axesShown);
    EXPECT_TRUE(bar->IsChecked(idOf(CommandAxes)));
    // The axes take 20 pixels at the left and 20 at the bottom away from the map. Switching them
    // off must give back exactly the earlier rectangle.
    EXPECT_EQ(run.state().mapRect.left, before.left + 20);
    EXPECT_EQ(run.state().mapRect.bottom, before.bottom - 20);
    run.command(idOf(CommandAxes));
    EXPECT_FALSE(bar->IsChecked(idOf(CommandAxes)));
    EXPECT_EQ(run.state().mapRect, before);

    // Choosing the rows in turn on one view lets each pass check two things: the new row gains the
    // mark and the one chosen before loses it.
    const IsolineCommand colours[] = {CommandColoursViridis, CommandColoursCividis,
                                      CommandColoursTerrain, CommandColoursGray,
                                      CommandColoursRamp};
    for (const IsolineCommand chosen : colours) {
        run.command(idOf(chosen));
        EXPECT_EQ(run.state().colourMap, colourMapOf(chosen));
        for (const IsolineCommand c : colours) EXPECT_EQ(bar->IsChecked(idOf(c)), c == chosen) << c;
    }
    expectScreenShowsPicture(run);
}

// View > Relief in the window: the row's check mark follows the switch and the screen shows
// the shaded map, which is the view's picture; switched off, the plain one again.
TEST_F(IsolineShellTest, ViewReliefShadesTheMapOnScreen) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "raster-hill-with-hole.asc"));
    wxMenuBar* bar = run.frame().GetMenuBar();
    run.settleAndPaint();
    // A copy of the screen taken before the switch, used twice: to count what the shading changes
    // and to prove at the end that nothing of it is left.
    const gdi::Surface plain = screenOf(*run.view().canvas());
    run.command(idOf(CommandRelief));
    EXPECT_TRUE(run.state().reliefShown);
    EXPECT_TRUE(bar->IsChecked(idOf(CommandRelief)));
    expectScreenShowsPicture(run);
    const gdi::Surface shaded = screenOf(*run.view().canvas());
    const gdi::Rect& map = run.state().mapRect;
    int changed = 0;
    // Starts one pixel inside the map on each side, so the border does not take part in the count.
    for (int y = map.top + 1; y < map.bottom - 1; ++y)
        for (int x = map.left + 1; x < map.right - 1; ++x)
            changed += shaded.pixel(x, y) != plain.pixel(x, y);
    // More than half of the map's area must differ. That rules out a change in a few lines or
    // labels, while still allowing shaded pixels that happen to keep their colour.
    EXPECT_GT(changed, map.width() * map.height() / 2);
    run.command(idOf(CommandRelief));
    EXPECT_FALSE(bar->IsChecked(idOf(CommandRelief)));
    expectScreenShowsPicture(run);
    EXPECT_EQ(differingPixels(screenOf(*run.view().canvas()), plain), 0);
}

// Toolbar commands with a pressed state, and where the view keeps what they switch.
struct Switch {
    IsolineCommand command;
    // A function rather than a pointer to a member, because the build type is an enumeration and
    // has to be compared to give a yes or no.
    std::function<bool(const IsolineViewState&)> isOn;
};

TEST_F(IsolineShellTest, EachToolbarCommandMovesTheStateAndItsButtonTogether) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-example.txt"));
    wxToolBar* tools = run.frame().GetToolBar();
    const Switch switches[] = {
        {CommandBlackWhite, [](const IsolineViewState& s) { return s.blackWhite; }},
        {CommandShowMesh, [](const IsolineViewState& s) { return s.meshShown; }},
        {CommandShowMap, [](const IsolineViewState& s) { return s.mapShown; }},
        {CommandShowIsolines, [](const IsolineViewState& s) { return s.isolinesShown; }},
        {CommandBuildType,
         [](const IsolineViewState& s) { return s.buildType == BuildType::QuadsAndTriangles; }},
    };
    // Every switch of the program's own command table (the modes and the bars' switches
    // aside), its menu item and its button against the view's state.
    wxMenuBar* bar = run.frame().GetMenuBar();
    // Counts the table rows that matched a known switch. Rows without a match are skipped
    // silently, so the comparison after the loop is what catches a switch that dropped out of the
    // table.
    std::size_t tested = 0;
    for (const app::Command& command : isolineFrame().commands) {
        const auto s =
            std::find_if(std::begin(switches), std::end(switches),
                         [&](const Switch& known) { return idOf(known.command) == command.id; });
        if (s == std::end(switches)) continue;
        ASSERT_TRUE(command.checkable) << command.menuText;
        ++tested;
        const int id = command.id;
        const bool initial = s->isOn(run.state());
        // The command runs after each check. A switch that starts on is seen on, off and on, and
        // leaves the loop off; the extra command after the loop turns it on again, so the next
        // switch starts from an unchanged view.
        for (bool expected : {initial, !initial, initial}) {
            EXPECT_EQ(s->isOn(run.state()), expected) << s->command;
            EXPECT_EQ(tools->GetToolState(id), expected) << s->command;
            EXPECT_EQ(bar->IsChecked(id), expected) << s->command;
            EXPECT_TRUE(tools->GetToolEnabled(id)) << s->command;
            run.command(id);
        }
        run.command(id);  // back to the initial value
    }
    EXPECT_EQ(tested, std::size(switches));

    // The three modes: exactly the chosen one pressed.
    const struct {
        IsolineCommand command;
        InterpolationMode mode;
    } modes[] = {{CommandTriangleBarycentric, InterpolationMode::TriangleBarycentric},
                 {CommandQuadBilinear, InterpolationMode::QuadBilinear},
                 {CommandTriangleBilinear, InterpolationMode::TriangleBilinear}};
    // The modes exclude each other, so after each choice all three buttons and menu items are
    // compared, not just the chosen one.
    for (const auto& chosen : modes) {
        run.command(idOf(chosen.command));
        EXPECT_EQ(run.state().interpolationMode, chosen.mode);
        for (const auto& m : modes) {
            EXPECT_EQ(tools->GetToolState(idOf(m.command)), m.mode == chosen.mode);
            EXPECT_EQ(bar->IsChecked(idOf(m.command)), m.mode == chosen.mode);
        }
    }

    // Zoom+ and Zoom- each push a window; Undo and Redo move along them, greyed at the ends,
    // in the Edit menu and on the toolbar alike.
    run.command(idOf(CommandZoomIn));
    run.command(idOf(CommandZoomOut));
    EXPECT_EQ(run.state().history.size(), 3u);
    EXPECT_EQ(run.state().historyPos, 2);
    EXPECT_TRUE(tools->GetToolEnabled(wxID_UNDO));
    EXPECT_TRUE(bar->IsEnabled(wxID_UNDO));
    EXPECT_FALSE(tools->GetToolEnabled(wxID_REDO));
    run.command(wxID_UNDO);
    run.command(wxID_UNDO);
    EXPECT_EQ(run.state().historyPos, 0);
    EXPECT_FALSE(tools->GetToolEnabled(wxID_UNDO));
    EXPECT_FALSE(bar->IsEnabled(wxID_UNDO));
    EXPECT_TRUE(tools->GetToolEnabled(wxID_REDO));
    EXPECT_TRUE(bar->IsEnabled(wxID_REDO));
    // One redo out of two leaves the position in the middle, at 1, before the screen is compared.
    run.command(wxID_REDO);
    EXPECT_EQ(run.state().historyPos, 1);
    expectScreenShowsPicture(run);
}

// The pointer and its buttons through the X server, at a point of the canvas.
class Pointer {
public:
    explicit Pointer(wxWindow& canvas) : canvas_(canvas) {}
    void moveTo(const gdi::Point& p) {
        // Points are given in the canvas's client area, while the simulator expects screen
        // coordinates.
        simulator_.MouseMove(canvas_.ClientToScreen(wxPoint(p.x, p.y)));
        waitForEvents();
    }
    void press(int button = wxMOUSE_BTN_LEFT) {
        simulator_.MouseDown(button);
        waitForEvents();
    }
    void release(int button = wxMOUSE_BTN_LEFT) {
        simulator_.MouseUp(button);
        waitForEvents();
    }
    void click(const gdi::Point& p, int button) {
        moveTo(p);
        simulator_.MouseClick(button);
        waitForEvents();
    }
    // Lets a test send keys through the same simulator that moves the pointer.
    wxUIActionSimulator& simulator() { return simulator_; }

private:
    wxWindow& canvas_;
    wxUIActionSimulator simulator_;
};

TEST_F(IsolineShellTest, ARealDragShowsTheBandThenZoomsOnceAndLeavesNoBand) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-saddle.txt"));
    app::SurfaceCanvas& canvas = *run.view().canvas();
    const gdi::Rect map = run.state().mapRect;
    const gdi::Point start{map.left + 40, map.top + 30};
    const gdi::Point end{map.left + 200, map.top + 150};
    // A copy, because zooming changes the bounds that the mesh reports.
    const WorldRect whole = run.doc().GetMesh()->getBounds();

    Pointer pointer(canvas);
    pointer.moveTo(start);
    pointer.press();
    // The pointer moves 160 by 120 pixels in four steps of 40 by 30. Multiplying before dividing
    // makes the last step land exactly on the end point.
    for (int step = 1; step <= 4; ++step)
        pointer.moveTo(
            {start.x + (end.x - start.x) * step / 4, start.y + (end.y - start.y) * step / 4});
    run.settleAndPaint();
    ASSERT_TRUE(run.state().dragging);
    EXPECT_TRUE(canvas.HasCapture());
    // Mid-drag the window shows the picture with the band inverted on it.
    const gdi::ColorWord under = run.viewObject().picture().pixel(start.x, start.y);
    // The complement also sets the bits above the three colour channels; the mask clears them
    // again. White under the band, 0xFFFFFF, is thus expected as 0.
    EXPECT_EQ(screenPixel(canvas, start.x, start.y), ~under & 0xFFFFFFu);
    EXPECT_EQ(differingPixels(screenOf(canvas), run.viewObject().screen()), 0);

    pointer.release();
    run.settleAndPaint();
    EXPECT_FALSE(run.state().dragging);
    EXPECT_FALSE(canvas.HasCapture());
    // Four moves and one release add a single entry, so zooming happens at the release and not
    // while the band follows the pointer.
    EXPECT_EQ(run.state().history.size(), 2u);
    EXPECT_EQ(run.state().historyPos, 1);
    // The drag began 40 pixels inside the left edge of the map, so the left bound has to move.
    EXPECT_NE(run.doc().GetMesh()->getBounds().x0, whole.x0);
    expectScreenShowsPicture(run);  // the band is gone
}

// Escape through the X server mid-drag: the band goes from the screen, the mouse is let go,
// and neither Escape nor the release that follows zooms.
TEST_F(IsolineShellTest, EscapeCancelsARealDrag) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-saddle.txt"));
    app::SurfaceCanvas& canvas = *run.view().canvas();
    const gdi::Rect map = run.state().mapRect;
    const WorldRect whole = run.doc().GetMesh()->getBounds();
    Pointer pointer(canvas);
    pointer.moveTo({map.left + 40, map.top + 30});
    pointer.press();
    pointer.moveTo({map.left + 200, map.top + 150});
    run.settleAndPaint();
    ASSERT_TRUE(run.state().dragging);
    ASSERT_TRUE(canvas.HasCapture());
    // The button is still held down here. Cancelling must give up the mouse capture at once,
    // without waiting for the release.
    pointer.simulator().Char(WXK_ESCAPE);
    waitForEvents();
    EXPECT_FALSE(run.state().dragging);
    EXPECT_FALSE(canvas.HasCapture());
    expectScreenShowsPicture(run);  // the band is gone
    // Moving on with the button down and then releasing it must not be taken for the rest of the
    // drag or for a new one.
    pointer.moveTo({map.left + 250, map.top + 170});
    pointer.release();
    run.settleAndPaint();
    EXPECT_EQ(run.state().history.size(), 1u);
    // The bounds are compared as a whole: the history alone would not show a window that had moved
    // without an entry.
    EXPECT_EQ(run.doc().GetMesh()->getBounds(), whole);
    expectScreenShowsPicture(run);
}

// A wheel event on the canvas reaches the view with its pointer and its notches.
TEST_F(IsolineShellTest, TheWheelZoomsAboutThePointer) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-saddle.txt"));
    app::SurfaceCanvas& canvas = *run.view().canvas();
    const gdi::Rect map = run.state().mapRect;
    const gdi::Point at{map.left + 30, map.bottom - 20};
    // Builds the event by hand and gives it straight to the canvas, so the rotation is exact and
    // can be a fraction of a notch. The view then settles, so its state can be read after the
    // call.
    const auto wheel = [&](int rotation) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetPosition(wxPoint(at.x, at.y));
        event.m_wheelRotation = rotation;
        // One notch is 120 units here: 240 makes two notches, -120 one in the other direction, and
        // 60 only half a notch.
        event.m_wheelDelta = 120;
        event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        event.SetEventObject(&canvas);
        canvas.GetEventHandler()->ProcessEvent(event);
        run.settleAndPaint();
    };
    const WorldRect whole = run.doc().GetMesh()->getBounds();
    wheel(240);  // two notches in
    // Each notch adds its own entry to the history: 1 + 2 = 3, and the single notch outwards below
    // makes it 4.
    EXPECT_EQ(run.state().history.size(), 3u);
    const WorldRect in = run.doc().GetMesh()->getBounds();
    EXPECT_LT(in.x1 - in.x0, whole.x1 - whole.x0);
    // Near the lower left corner, the window stays near it.
    EXPECT_LT(in.x0 - whole.x0, whole.x1 - in.x1);
    EXPECT_LT(in.y0 - whole.y0, whole.y1 - in.y1);
    wheel(-120);
    EXPECT_EQ(run.state().history.size(), 4u);
    wheel(60);  // less than a notch
    EXPECT_EQ(run.state().history.size(), 4u);
    expectScreenShowsPicture(run);
}

TEST_F(IsolineShellTest, RealKeysUndoAndRedoTheZoomAndReachTheViewMenu) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-saddle.txt"));
    run.command(idOf(CommandZoomIn));
    ASSERT_EQ(run.state().historyPos, 1);
    Pointer pointer(*run.view().canvas());
    pointer.moveTo({100, 100});
    // Simulated keys go to whichever window has the focus, so the canvas must have it before the
    // first key is sent.
    run.view().canvas()->SetFocus();
    waitForEvents();
    wxUIActionSimulator& keys = pointer.simulator();
    keys.Char('z', wxMOD_CONTROL);
    waitForEvents();
    EXPECT_EQ(run.state().historyPos, 0);
    keys.Char('y', wxMOD_CONTROL);
    waitForEvents();
    EXPECT_EQ(run.state().historyPos, 1);
    // Alt+Backspace is a second key for Undo, besides the Ctrl+Z that the menu shows.
    keys.Char(WXK_BACK, wxMOD_ALT);
    waitForEvents();
    EXPECT_EQ(run.state().historyPos, 0);
    // The View menu's keys: Zoom+ and Zoom- push a window each, a switch goes off once.
    keys.Char('=', wxMOD_CONTROL);
    waitForEvents();
    keys.Char('-', wxMOD_CONTROL);
    waitForEvents();
    // The undo above left two entries with the position at 0. Zooming in from there replaces the
    // undone entry, giving two, and zooming out adds the third. Had the undone entry been kept,
    // there would be four.
    EXPECT_EQ(run.state().history.size(), 3u);
    EXPECT_EQ(run.state().historyPos, 2);
    // Makes sure the mesh is on, so that finding it off below can only come from the key.
    ASSERT_TRUE(run.state().meshShown);
    keys.Char('m', wxMOD_CONTROL);
    waitForEvents();
    EXPECT_FALSE(run.state().meshShown);
    keys.Char('2', wxMOD_CONTROL);
    waitForEvents();
    EXPECT_EQ(run.state().interpolationMode, InterpolationMode::QuadBilinear);
    expectScreenShowsPicture(run);
}

TEST_F(IsolineShellTest, ARealRightClickSetsTheExtraIsolineAndClearIsolineTakesItAway) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-saddle.txt"));
    wxToolBar* tools = run.frame().GetToolBar();
    EXPECT_FALSE(tools->GetToolEnabled(idOf(CommandClearIsoline)));
    const gdi::Rect map = run.state().mapRect;
    // A temporary is enough, because click waits for its events before it returns.
    Pointer(*run.view().canvas()).click({map.left + 60, map.top + 50}, wxMOUSE_BTN_RIGHT);
    run.settleAndPaint();
    EXPECT_TRUE(run.state().extraIsoline);
    EXPECT_TRUE(run.viewObject().mapPanel()->getHasExtraLevel());
    // The button follows the extra isoline: greyed before the click, enabled while the line
    // exists, and greyed again once it is cleared.
    EXPECT_TRUE(tools->GetToolEnabled(idOf(CommandClearIsoline)));
    expectScreenShowsPicture(run);
    run.command(idOf(CommandClearIsoline));
    EXPECT_FALSE(run.state().extraIsoline);
    EXPECT_FALSE(tools->GetToolEnabled(idOf(CommandClearIsoline)));
}

TEST_F(IsolineShellTest, MovingThePointerOverTheMapWritesPositionAndValueInTheFirstPane) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-saddle.txt"));
    const gdi::Rect map = run.state().mapRect;
    const gdi::Point at{map.left + 100, map.top + 80};
    Pointer pointer(*run.view().canvas());
    pointer.moveTo(at);

    // The expected text is worked out apart from the view: the pixel is turned into world
    // coordinates with the same map rectangle and bounds, the mesh is asked for its value there,
    // and the shared text function formats the three numbers.
    const Mesh& mesh = *run.doc().GetMesh();
    const WorldRect b = mesh.getBounds();
    ViewTransform t;
    t.init(nullptr, map.left, map.top, map.right, map.bottom, b.x0, b.y0, b.x1, b.y1);
    const WorldPoint w = t.toWorld(at.x, at.y);
    const wxString expected = wxString::FromUTF8(positionText(w.x, w.y, mesh.valueAt(w.x, w.y)));
    EXPECT_EQ(run.frame().GetStatusBar()->GetStatusText(0), expected);
    // Over the legend the text stays.
    pointer.moveTo({run.state().legendRect.left + 10, at.y});
    EXPECT_EQ(run.frame().GetStatusBar()->GetStatusText(0), expected);
}

// A new file takes the last file's position and value out of the status bar.
TEST_F(IsolineShellTest, OpeningAFileBringsBackTheIdlePrompt) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-saddle.txt"));
    const gdi::Rect map = run.state().mapRect;
    Pointer pointer(*run.view().canvas());
    pointer.moveTo({map.left + 100, map.top + 80});
    // Without a position in the pane first, the check for "Ready" below could pass even if opening
    // a file never touched the status bar.
    ASSERT_TRUE(run.frame().GetStatusBar()->GetStatusText(0).StartsWith("Position: "));
    ASSERT_TRUE(open(run, kExamples + "isoline-example.txt"));
    EXPECT_EQ(run.frame().GetStatusBar()->GetStatusText(0), "Ready");
}

TEST_F(IsolineShellTest, ABadOrMissingFileChangesNothingAndSaysWhereAndWhy) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    const std::string good = copyExample("isoline-example.txt", "good.txt");
    ASSERT_TRUE(open(run, good));
    // Zooming once makes the state differ from that of a freshly opened file, so a failed open
    // that reset the view would be noticed.
    run.command(idOf(CommandZoomIn));
    // The address is kept as well as the bounds: the document must still hold the very same mesh,
    // not an equal one read again.
    const Mesh* mesh = run.doc().GetMesh();
    const WorldRect window = mesh->getBounds();
    // Each file fails at a different point. In "no-columns.txt" the fourth line gives a count of
    // 0, and "short.txt" breaks off after its eleventh line. The last two entries are only paths
    // so far: nothing is created for them here.
    const struct {
        std::string path;
        std::string reason;
    } bad[] = {
        {write("words.txt", "five\n"), "line 1: "},
        {write("no-columns.txt", "5\n1\n0 0\n0\n1\n0\n0\n1\n"), "line 4: "},
        {write("short.txt", "5\n1\n0 0\n1\n1\n0\n1\n0\n1\n1\n2\n"), "the file ends after line 11"},
        {write("empty.txt", ""), "the file is empty"},
        {files_.file("missing.txt"), "cannot be opened"},
        {files_.file("pipe.txt"), "it is a named pipe, not a file"},
    };
    // Opening a pipe for reading normally waits for a writer, and there is none here. The reader
    // must therefore recognise the pipe without waiting on it, or the test would hang.
    ASSERT_EQ(::mkfifo(files_.file("pipe.txt").c_str(), 0600), 0);
    for (const auto& b : bad) {
        // The catcher collects over the whole test, so it is emptied to let each file be held to
        // exactly one message.
        messages_.texts.clear();
        EXPECT_FALSE(open(run, b.path)) << b.path;
        ASSERT_EQ(messages_.texts.size(), 1u) << b.path;
        // rfind with position 0 matches only at the start of the text, so this says that the
        // message begins with the path.
        EXPECT_EQ(messages_.texts[0].rfind(b.path + ": ", 0), 0u) << messages_.texts[0];
        EXPECT_NE(messages_.texts[0].find(b.reason), std::string::npos) << messages_.texts[0];
        EXPECT_EQ(run.frame().GetTitle(), "good.txt - Isoline");
        EXPECT_EQ(run.doc().GetMesh(), mesh);
        EXPECT_EQ(run.doc().GetMesh()->getBounds().x0, window.x0);
        EXPECT_EQ(run.state().history.size(), 2u);
        EXPECT_EQ(run.state().historyPos, 1);
        // Only the good file is listed, so a file that fails to open must not enter the recent
        // list.
        EXPECT_EQ(recent(run), std::vector<std::string>{good});
    }
    expectScreenShowsPicture(run);
}

TEST_F(IsolineShellTest, DroppedFilesOpenAsFileOpenOpensThem) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    // Two files that open and one that breaks off early are dropped, so both the successful and
    // the failing way through are compared with File > Open.
    expectDropsOpenAsFileOpen(run, *run.view().canvas(),
                              {copyExample("isoline-saddle.txt", "saddle.txt"),
                               copyExample("isoline-example.txt", "example.txt"),
                               write("short.txt", "5\n1\n0 0\n1\n1\n0\n1\n0\n1\n1\n2\n")},
                              messages_);
}

TEST_F(IsolineShellTest, TheCommandLineFileOpensAtStartAndABadOneEndsTheStartAfterItsMessage) {
    {
        const std::string saddle = copyExample("isoline-saddle.txt", "start.txt");
        // The block ends this run before the failing ones begin, so each application object is
        // gone before the next is built.
        IsolineRun run(saddle);
        ASSERT_TRUE(run.initialised());
        EXPECT_EQ(run.frame().GetTitle(), "start.txt - Isoline");
        EXPECT_NE(run.viewObject().mapPanel(), nullptr);
        EXPECT_EQ(recent(run), std::vector<std::string>{saddle});
    }
    const struct {
        std::string path;
        std::string reason;
    } failing[] = {{write("bad.txt", "5\n1\n"), "the file ends after line 2"},
                   {files_.file("missing.txt"), "cannot be opened"}};
    for (const auto& f : failing) {
        messages_.texts.clear();
        IsolineRun run(f.path);
        EXPECT_FALSE(run.initialised());
        ASSERT_EQ(messages_.texts.size(), 1u);
        EXPECT_NE(messages_.texts[0].find(f.reason), std::string::npos) << messages_.texts[0];
        // A failed start must leave no frame behind. This also means the other accessors of the
        // run cannot be used here, as they reach through parts that were never made.
        EXPECT_EQ(run.app().frame(), nullptr);
    }
}

TEST_F(IsolineShellTest, NewDiscardsTheMeshAndTheZoomHistory) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-saddle.txt"));
    run.command(idOf(CommandZoomIn));
    // Undoing leaves an entry that could be redone, so New has something to discard in that
    // direction too; otherwise a greyed Redo would prove little.
    run.command(wxID_UNDO);
    run.command(wxID_NEW);
    EXPECT_EQ(run.frame().GetTitle(), "Untitled - Isoline");
    EXPECT_EQ(run.doc().GetMesh(), nullptr);
    EXPECT_EQ(run.viewObject().mapPanel(), nullptr);
    // Empty, not one entry: the starting window belongs to a mesh, and there is none any more.
    EXPECT_TRUE(run.state().history.empty());
    wxToolBar* tools = run.frame().GetToolBar();
    EXPECT_FALSE(tools->GetToolEnabled(wxID_UNDO));
    EXPECT_FALSE(tools->GetToolEnabled(wxID_REDO));
    EXPECT_FALSE(run.frame().GetMenuBar()->IsEnabled(wxID_UNDO));
    expectScreenShowsPicture(run);
}

// Answers the document manager's file-name prompt with a path, noting each dialog it stood for.
class PromptAnswer {
public:
    explicit PromptAnswer(std::string path) {
        previous_ = CIsoline_DocManager::setPromptHook(
            [this, path = std::move(path)](const CIsoline_DocManager::DialogSpec& dialog,
                                           wxString& fileName) {
                styles.push_back(dialog.style);
                fileName = wxString::FromUTF8(path);
                // True stands for a confirmed dialog; the name filled in above is then used as the
                // user's choice.
                return true;
            });
    }
    ~PromptAnswer() { CIsoline_DocManager::setPromptHook(previous_); }
    // One entry for each prompt, so a test can check how many dialogs there were as well as their
    // kind.
    std::vector<long> styles;

private:
    CIsoline_DocManager::PromptHook previous_;
};

TEST_F(IsolineShellTest, TheFileDialogsListAllFilesFromTheCurrentDirectoryAndCancelChangesNothing) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-saddle.txt"));
    std::vector<long> styles;
    std::vector<wxString> wildcards;
    DialogCatcher dialogs([&](wxDialog& dialog) {
        // The cast to a reference throws if some other kind of dialog appears, so a wrong dialog
        // cannot pass unnoticed.
        auto& files = dynamic_cast<wxFileDialog&>(dialog);
        styles.push_back(files.GetWindowStyle());
        wildcards.push_back(files.GetWildcard());
        // The open document lies in the examples folder, yet the dialog must start in the current
        // directory and without a suggested name.
        EXPECT_EQ(files.GetDirectory(), wxGetCwd());
        EXPECT_EQ(files.GetFilename(), "");
        return wxID_CANCEL;
    });
    run.command(wxID_OPEN);
    run.command(wxID_SAVEAS);
    ASSERT_EQ(styles.size(), 2u);
    // The style holds further bits, so only the two that matter are masked out and compared: Open
    // insists on an existing file, and Save As asks before overwriting.
    EXPECT_EQ(styles[0] & (wxFD_OPEN | wxFD_FILE_MUST_EXIST), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(styles[1] & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // Open offers mesh files and rasters; Save As lists every file.
    ASSERT_EQ(wildcards.size(), 2u);
    EXPECT_EQ(wildcards[0],
              wxString::FromUTF8(raster::openDialogFilters("Isoline mesh files", "*.txt")));
    EXPECT_EQ(wildcards[1], "All Files (*.*)|*.*");
    EXPECT_EQ(run.frame().GetTitle(), "isoline-saddle.txt - Isoline");
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(IsolineShellTest, OpenOpensTheFileChosenInTheDialog) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    PromptAnswer answer(copyExample("isoline-saddle.txt", "chosen.txt"));
    run.command(wxID_OPEN);
    // dialogSpec(true) describes the Open dialog and dialogSpec(false) the one for saving. A list
    // with one entry also shows that the user was asked just once.
    EXPECT_EQ(answer.styles, std::vector<long>{CIsoline_DocManager::dialogSpec(true).style});
    EXPECT_EQ(run.frame().GetTitle(), "chosen.txt - Isoline");
    EXPECT_NE(run.viewObject().mapPanel(), nullptr);
}

TEST_F(IsolineShellTest, ARasterOpensThroughFileOpen) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    const std::string hill = copyExample("raster-hill-with-hole.asc", "hill.asc");
    {
        PromptAnswer answer(hill);
        run.command(wxID_OPEN);
    }
    run.settleAndPaint();
    EXPECT_EQ(run.frame().GetTitle(), "hill.asc - Isoline");
    ASSERT_NE(run.viewObject().mapPanel(), nullptr);
    EXPECT_TRUE(run.doc().core().source().raster);
    // This raster has a hole without values, so the legend must explain the colour used for
    // missing data.
    EXPECT_TRUE(run.viewObject().legendPanel()->GetNoDataSwatch());
    EXPECT_EQ(recent(run), std::vector<std::string>{hill});
    EXPECT_TRUE(messages_.texts.empty());
    expectScreenShowsPicture(run);
}

TEST_F(IsolineShellTest, TheCommandLineRasterOptionsServeItsFileAloneAndAReductionIsShown) {
    const std::string hill = copyExample("raster-hill-with-hole.asc", "hill.asc");
    isoline::RasterOptions options;
    options.levelCount = 3;
    options.levelsGiven = true;
    options.maxNodes = 100;  // 24 x 16 pixels are read at 1:2, as 12 x 8 nodes
    // The options are handed over through a static call, so they have to be set before the run is
    // built and opens its file.
    CIsoline_Doc::setStartOptions(options);
    IsolineRun run(hill);
    ASSERT_TRUE(run.initialised());
    run.settleAndPaint();
    // About three round levels over the reduced raster's values: two.
    EXPECT_EQ(run.doc().levelCount(), 2);
    // The 24 x 16 pixels are 384 values, more than the 100 nodes allowed. Halving both sides gives
    // 12 x 8 = 96, which fits, so each node stands for 2 x 2 pixels.
    EXPECT_EQ(
        run.frame().GetStatusBar()->GetStatusText(0),
        "Raster read at 1:2: 24 x 16 pixels shown as 12 x 8 nodes, each the mean of the valid "
        "values of 2 x 2 pixels");
    // A raster opens with its mesh lines off, even with cells of about 50 pixels.
    EXPECT_FALSE(run.state().meshShown);

    // The next file is opened with the defaults: whole, about ten round levels.
    ASSERT_TRUE(open(run, copyExample("raster-hill-with-hole.asc", "again.asc")));
    // The same raster again under another name: the three levels and the node limit given for the
    // first file must not carry over to it.
    EXPECT_EQ(run.doc().levelCount(), 11);
    EXPECT_EQ(run.doc().core().source().reduction, 1);
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(IsolineShellTest, ADroppedRasterOpensAsFileOpenOpensIt) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    // A file that is neither a mesh file nor a raster gives File > Open's one message.
    expectDropsOpenAsFileOpen(
        run, *run.view().canvas(),
        {copyExample("raster-hill-with-hole.asc", "dropped.asc"),
         copyExample("isoline-example.txt", "example.txt"), write("dem.bin", "garbage\x01\x02")},
        messages_);
}

TEST_F(IsolineShellTest, SaveAndSaveAsWriteNothingEvenOverAChosenFile) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    const std::string path = copyExample("isoline-example.txt", "keep.txt");
    ASSERT_TRUE(open(run, path));
    // Size and time of writing are noted before the commands run. Together they also reveal a save
    // that wrote the same number of bytes again.
    const auto size = std::filesystem::file_size(path);
    const auto stamp = std::filesystem::last_write_time(path);
    PromptAnswer answer(path);  // the user confirms overwriting the file itself
    run.command(wxID_SAVE);
    run.command(wxID_SAVEAS);
    // The two commands together lead to one prompt and one message, although the prompt was
    // answered with an existing file.
    EXPECT_EQ(answer.styles, std::vector<long>{CIsoline_DocManager::dialogSpec(false).style});
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0].rfind("Nothing was written to " + path, 0), 0u)
        << messages_.texts[0];
    EXPECT_EQ(std::filesystem::file_size(path), size);
    EXPECT_EQ(std::filesystem::last_write_time(path), stamp);
    EXPECT_EQ(run.frame().GetTitle(), "keep.txt - Isoline");
}

TEST_F(IsolineShellTest, AboutShowsTheAboutBoxWithTheVersionModally) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    // The box is modal, so the command below returns only once it is closed. The catcher must
    // therefore be in place first, and it notes the title and labels that are checked afterwards.
    DialogCatcher dialogs;
    run.command(wxID_ABOUT);
    EXPECT_EQ(dialogs.titles, std::vector<wxString>{"About Isoline"});
    const auto has = [&](const wxString& label) {
        return std::find(dialogs.labels.begin(), dialogs.labels.end(), label) !=
               dialogs.labels.end();
    };
    EXPECT_TRUE(has(wxString("Isoline Version ") + cli::programVersion()));
    EXPECT_TRUE(has("About ..."));
    EXPECT_TRUE(has("OK"));
}

// Needs neither a window nor the fixture, because the pictures are drawn straight into surfaces.
TEST(IsolineToolPictures, EachButtonHasAPictureOfItsOwn) {
    std::vector<gdi::Surface> pictures;
    for (const app::ToolSpec& tool : isolineFrame().tools) {
        if (tool.id == app::kSeparator) continue;
        ASSERT_NE(tool.picture, nullptr) << tool.id;
        pictures.push_back(
            app::renderToolPicture(tool.picture, {kToolPictureSide, kToolPictureSide}));
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        int drawn = 0;
        for (int y = 0; y < kToolPictureSide; ++y)
            for (int x = 0; x < kToolPictureSide; ++x)
                drawn += pictures[i].pixel(x, y) != app::kToolTransparent;
        // More than an eighth of the square must be drawn, so an empty or almost empty picture
        // fails.
        EXPECT_GT(drawn, kToolPictureSide * kToolPictureSide / 8) << i;
        // Each picture is compared with the ones before it, which covers each pair once.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(pictures[i] == pictures[j]) << i << " " << j;
    }
}

// At the starting size (640 x 480) the whole toolbar shows: every tool on the screen, none
// behind the overflow arrow.
TEST_F(IsolineShellTest, EveryToolShowsAtTheStartingSize) {
    IsolineRun run(kExamples + "isoline-saddle.txt");
    ASSERT_TRUE(run.initialised());
    run.settle();
    // The frame has to be on the screen before it can be judged which tools are visible and which
    // have been pushed out.
    showAndSettle(run.frame());
    wxToolBar* tools = run.frame().GetToolBar();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(run.frame().GetSize(), isolineFrame().initialSize);
    expectEveryToolShows(*tools, isolineFrame());
}

// Edit > Copy and its key put the picture as shown on the clipboard, pixel for pixel.
TEST_F(IsolineShellTest, CopyPutsThePictureOnTheClipboard) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-saddle.txt"));
    run.command(wxID_COPY);
    // A copy, because the view's picture changes later in the test and this one is needed for the
    // last comparison.
    const gdi::Surface shown = run.viewObject().picture();
    gdi::Surface copied = clipboardPicture();
    // The sizes are asserted, so the pixel comparisons below work on pictures of equal size.
    ASSERT_EQ(copied.width(), run.view().canvas()->GetClientSize().x);
    ASSERT_EQ(copied.height(), run.view().canvas()->GetClientSize().y);
    const gdi::Rect map = run.state().mapRect;
    EXPECT_EQ(copied.pixel(map.left, map.top), shown.pixel(map.left, map.top));  // the frame
    EXPECT_EQ(copied.pixel(map.left + 50, map.top + 40), shown.pixel(map.left + 50, map.top + 40));
    EXPECT_EQ(differingPixels(copied, shown), 0);

    // Black and white, then Ctrl+C from the keyboard: the clipboard follows the picture.
    run.command(idOf(CommandBlackWhite));
    run.settleAndPaint();
    Pointer pointer(*run.view().canvas());
    pointer.moveTo({map.left + 10, map.top + 10});
    run.view().canvas()->SetFocus();
    waitForEvents();
    pointer.simulator().Char('c', wxMOD_CONTROL);
    waitForEvents();
    copied = clipboardPicture();
    EXPECT_EQ(differingPixels(copied, run.viewObject().picture()), 0);
    // The second copy must also differ from the first. Otherwise a keyboard command that did
    // nothing could hide behind an unchanged picture.
    EXPECT_GT(differingPixels(copied, shown), 0);
}

// File > Export Picture writes the picture of the client area as each kind of file.
TEST_F(IsolineShellTest, ExportPictureWritesPngSvgAndPdfOfTheClientArea) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, kExamples + "isoline-saddle.txt"));
    const gdi::Surface shown = run.viewObject().picture();
    // The menu's file name decides the format: the three exports differ only in their extension.
    // The PNG is read back and compared pixel by pixel, while SVG and PDF are only checked for
    // their opening marks.
    const PictureExportRun png = exportPictureThroughMenu(run, files_.file("map.png"));
    EXPECT_EQ(png.dialogTitles, std::vector<wxString>{"Export Picture"});
    EXPECT_TRUE(png.messages.empty());
    gdi::Surface written;
    ASSERT_TRUE(gdi::readPng(files_.file("map.png"), written).ok);
    EXPECT_EQ(written.width(), run.view().canvas()->GetClientSize().GetWidth());
    EXPECT_EQ(differingPixels(written, shown), 0);
    // The extension is in capitals on purpose: the kind of file must be recognised whatever the
    // case.
    EXPECT_TRUE(exportPictureThroughMenu(run, files_.file("map.SVG")).messages.empty());
    EXPECT_NE(readFile(files_.file("map.SVG")).find("<svg "), std::string::npos);
    EXPECT_TRUE(exportPictureThroughMenu(run, files_.file("map.pdf")).messages.empty());
    EXPECT_EQ(readFile(files_.file("map.pdf")).rfind("%PDF-", 0), 0u);
}

}  // namespace

// A raster that reaches outside its folder: the window asks; No keeps the document, Yes
// opens the raster with what it refers to.
TEST_F(IsolineShellTest, ARasterReachingOutsideItsFolderOpensOnlyAfterTheUserSaysYes) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    const std::string good = copyExample("isoline-example.txt", "good.txt");
    ASSERT_TRUE(open(run, good));
    const Mesh* mesh = run.doc().GetMesh();
    // A second temporary folder, so that the file referred to really lies outside the folder of
    // the raster that is opened.
    TempDir elsewhere;
    const std::string far = elsewhere.file("hill.asc");
    std::filesystem::copy_file(kExamples + "raster-hill-with-hole.asc", far);
    // A virtual raster in GDAL's XML format: it holds no values of its own but names the file to
    // read them from, here by its full path.
    const std::string vrt =
        write("far.vrt",
              "<VRTDataset rasterXSize=\"24\" rasterYSize=\"16\">\n"
              "  <VRTRasterBand dataType=\"Float32\" band=\"1\"><SimpleSource>\n"
              "    <SourceFilename>" +
                  far +
                  "</SourceFilename><SourceBand>1</SourceBand>\n"
                  "  </SimpleSource></VRTRasterBand>\n</VRTDataset>\n");
    // No comes first, while the good document is still open and can be shown to be untouched. Yes
    // replaces that document, so the order cannot be turned round.
    for (const int answer : {wxNO, wxYES}) {
        std::vector<app::MessageRequest> asked;
        const app::MessageHook previous = app::setMessageHook([&](const app::MessageRequest& m) {
            asked.push_back(m);
            return answer;
        });
        const bool opened = open(run, vrt);
        // Restored before the first assertion. A failing ASSERT leaves the test at once, and the
        // hook refers to locals of this loop that would then be gone.
        app::setMessageHook(previous);
        // One question for each attempt: the earlier No is neither remembered nor followed by a
        // second box.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].style & wxYES_NO, 0);
        EXPECT_EQ(asked[0].text.utf8_string().rfind(vrt + ": it refers to " + far, 0), 0u)
            << asked[0].text;
        EXPECT_TRUE(asked[0].text.EndsWith("Open it all the same, and let it read " + far + "?"))
            << asked[0].text;
        EXPECT_EQ(opened, answer == wxYES);
        if (answer == wxNO) {
            EXPECT_EQ(run.frame().GetTitle(), "good.txt - Isoline");
            // The same address, so the mesh was never replaced, not even for a moment by an equal
            // one.
            EXPECT_EQ(run.doc().GetMesh(), mesh);
        } else {
            EXPECT_EQ(run.frame().GetTitle(), "far.vrt - Isoline");
            EXPECT_TRUE(run.doc().core().source().raster);
        }
    }
    EXPECT_TRUE(messages_.texts.empty());
}

// A client area beyond the surface limits: the view draws the largest picture within them,
// the mesh and its zoom kept (the test's X server holds a window a little beyond the
// limits; the canvas's own test has the arithmetic).
TEST_F(IsolineShellTest, AHugeWindowDrawsWithinTheSurfaceLimits) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, copyExample("isoline-example.txt", "good.txt")));
    run.command(idOf(CommandZoomIn));
    app::SurfaceCanvas& canvas = *run.view().canvas();
    const wxSize huge(17000, 2500);
    // The frame holds more than the canvas, so the canvas's missing width and height are added to
    // the frame's client size. What the toolbar and the other parts take up stays as it is.
    run.frame().SetClientSize(run.frame().GetClientSize() + huge - canvas.GetClientSize());
    run.settleAndPaint();
    waitForEvents();
    canvas.repaintNow();
    // If the X server refused this size, the expected picture size below would mean nothing, so
    // the test stops here.
    ASSERT_EQ(canvas.GetClientSize(), huge);
    const gdi::Surface& picture = run.viewObject().picture();
    EXPECT_EQ(picture.width(), 16384);
    // The height is not reduced in proportion to the width: 2500 * 16384 / 17000 would give about
    // 2409 rows.
    EXPECT_EQ(picture.height(), 2441);
    EXPECT_EQ(run.state().history.size(), 2u);
    EXPECT_EQ(run.frame().GetTitle(), "good.txt - Isoline");
}

namespace {

// The read runs off the window's thread: the window answers while it runs, a real Escape
// stops it, and the mesh shown stays as it was.
TEST_F(IsolineShellTest, ASlowReadKeepsTheWindowAnsweringAndEscapeKeepsTheMesh) {
    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(open(run, copyExample("isoline-saddle.txt", "saddle.txt")));
    const std::string slow = files_.file("slow.asc");
    // The grid has to be large enough for the read to be still going on when the queued function
    // below runs.
    writeBigAsciiGrid(slow, 2000);
    const std::size_t columns = run.doc().GetMesh()->wholeMesh().columnCount;
    run.view().canvas()->SetFocus();
    waitForEvents();
    bool answered = false;
    wxString status;
    wxUIActionSimulator simulator;
    // Queued now but run by the event loop. open() does not return until the read is over, so this
    // function can only run in time if events are handled while the read goes on. It notes what it
    // sees and then sends Escape to the focused canvas.
    wxTheApp->CallAfter([&] {
        answered = app::backgroundReadActive();
        status = run.frame().GetStatusBar()->GetStatusText(0);
        simulator.Char(WXK_ESCAPE);
    });
    EXPECT_FALSE(open(run, slow));
    // Set only if the function ran while the read was active, so this is the proof that the window
    // kept answering.
    EXPECT_TRUE(answered);
    EXPECT_TRUE(status.StartsWith("Reading slow.asc... ")) << status;
    // Stopping a read is the user's own wish and not a failure, so no message box may appear.
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(run.frame().GetTitle(), "saddle.txt - Isoline");
    // The column count of the whole mesh and the source that is still no raster show that nothing
    // of the half-read grid reached the document.
    EXPECT_EQ(run.doc().GetMesh()->wholeMesh().columnCount, columns);
    EXPECT_FALSE(run.doc().core().source().raster);
}

}  // namespace
