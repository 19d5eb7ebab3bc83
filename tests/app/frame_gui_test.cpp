/*
 * Builds a frame's menus, toolbar and status bar from constant tables and checks what wxWidgets
 * then reports about them. The fixture makes a fresh frame per test, binds the toggles for the
 * bars and ties the checkable command to on_: the menu handler flips it and the bound predicate
 * reports it. Tests act through command(), which sends a menu event to the frame and then
 * refreshes the UI, since check marks and button states change in the update handlers and not in
 * the click itself.
 */
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "platform/app/command_table.h"
#include "platform/app/frame_bars.h"
#include "platform/app/stock_pictures.h"
#include "platform/app/toolbar.h"
#include "tests/app/gui_test_support.h"

namespace {

constexpr int kSwitch = app::programCommandId(32772);
constexpr int kAction = app::programCommandId(32784);

// The text after the label is split at the newline: "Erase User isolines\nErase" gives the long
// prompt "Erase User isolines" and the tooltip "Erase". A trailing true makes a check item in both
// the menu and the toolbar.
const app::Command kCommands[] = {
    {wxID_OPEN, "&Open...\tCtrl+O", "Open an existing document\nOpen"},
    {kSwitch, "Interpolation off", "Interpolation off\nInterpolation off", true},
    {kAction, "Erase User isolines", "Erase User isolines\nErase"},
    {app::kIdViewToolbar, "&Toolbar", app::kViewToolbarPrompt, true},
    {app::kIdViewStatusBar, "&Status Bar", app::kViewStatusBarPrompt, true},
};
const int kFile[] = {wxID_OPEN};
const int kView[] = {app::kIdViewToolbar, app::kIdViewStatusBar};
const int kMine[] = {kSwitch, app::kSeparator, kAction};
const app::MenuSpec kMenus[] = {{"&File", kFile}, {"&View", kView}, {"MyMenu", kMine}};
// The empty entry becomes a separator and counts as a tool, so kSwitch sits at position 2 and
// kAction at 3.
const app::ToolSpec kTools[] = {
    {wxID_OPEN, app::drawOpenPicture}, {}, {kSwitch, app::drawAboutPicture}, {kAction, app::drawNewPicture}};

class FrameFixture : public testing::Test {
protected:
    void SetUp() override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "bars", wxDefaultPosition, wxSize(500, 300));
        frame_->SetMenuBar(app::buildMenuBar(kMenus, kCommands));
        toolbar_ = frame_->CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL);
        app::addTools(*toolbar_, kTools, kCommands);
        // wxWidgets needs Realize() after the last tool is added; tools added without it may not
        // appear.
        toolbar_->Realize();
        status_ = app::createIndicatorStatusBar(*frame_, "Ready");
        app::bindBarToggles(*frame_);
        app::bindCheck(*frame_, kSwitch, [this] { return on_; });
        frame_->Bind(wxEVT_MENU, [this](wxCommandEvent&) { on_ = !on_; }, kSwitch);
        showAndSettle(*frame_);
    }
    void TearDown() override {
        // Destroy() on a top-level window defers the deletion to idle time. Pumping events here
        // lets it finish while the fixture, which the bound lambdas point to, still exists.
        frame_->Destroy();
        pumpEvents();
    }

    void command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame_);
        frame_->ProcessWindowEvent(event);
        refreshUi();
    }
    // What the idle-time update handlers do.
    void refreshUi() {
        // The recursive update reaches child windows such as the toolbar; the second call updates
        // the menu items.
        frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        frame_->DoMenuUpdates();
    }

    wxFrame* frame_ = nullptr;
    wxToolBar* toolbar_ = nullptr;
    wxStatusBar* status_ = nullptr;
    bool on_ = true;
};

TEST_F(FrameFixture, MenusFollowTheTables) {
    wxMenuBar* bar = frame_->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(2), "MyMenu");
    const wxMenu* mine = bar->GetMenu(2);
    ASSERT_EQ(mine->GetMenuItemCount(), 3u);
    EXPECT_EQ(mine->FindItemByPosition(0)->GetItemLabel(), "Interpolation off");
    EXPECT_TRUE(mine->FindItemByPosition(0)->IsCheckable());
    EXPECT_TRUE(mine->FindItemByPosition(1)->IsSeparator());
    EXPECT_FALSE(mine->FindItemByPosition(2)->IsCheckable());
    EXPECT_EQ(mine->FindItemByPosition(2)->GetHelp(), "Erase User isolines");
}

TEST_F(FrameFixture, ToolbarButtonsCarryTooltipsPromptsAndGaps) {
    ASSERT_EQ(toolbar_->GetToolsCount(), 4u);
    EXPECT_EQ(toolbar_->GetToolByPos(1)->IsSeparator(), true);
    EXPECT_EQ(toolbar_->GetToolShortHelp(kAction), "Erase");
    EXPECT_EQ(toolbar_->GetToolLongHelp(kAction), "Erase User isolines");
    EXPECT_EQ(toolbar_->GetToolShortHelp(wxID_OPEN), "Open");
    EXPECT_EQ(toolbar_->GetToolLongHelp(wxID_OPEN), "Open an existing document");
    EXPECT_EQ(toolbar_->GetToolByPos(2)->GetKind(), wxITEM_CHECK);
    EXPECT_EQ(toolbar_->GetToolByPos(3)->GetKind(), wxITEM_NORMAL);
    EXPECT_EQ(toolbar_->GetToolBitmapSize(), wxSize(25, 25));
}

TEST_F(FrameFixture, CheckMarkAndPressedButtonFollowTheSwitchTogether) {
    refreshUi();
    EXPECT_TRUE(frame_->GetMenuBar()->IsChecked(kSwitch));
    EXPECT_TRUE(toolbar_->GetToolState(kSwitch));
    // on_ starts true, so the first command must clear both marks and the second must set them
    // again.
    command(kSwitch);
    EXPECT_FALSE(on_);
    EXPECT_FALSE(frame_->GetMenuBar()->IsChecked(kSwitch));
    EXPECT_FALSE(toolbar_->GetToolState(kSwitch));
    command(kSwitch);
    EXPECT_TRUE(frame_->GetMenuBar()->IsChecked(kSwitch));
    EXPECT_TRUE(toolbar_->GetToolState(kSwitch));
    // Nothing handles kAction here, yet the updates must leave it enabled.
    EXPECT_TRUE(frame_->GetMenuBar()->IsEnabled(kAction));
}

TEST_F(FrameFixture, ViewCommandsHideAndShowTheBars) {
    refreshUi();
    EXPECT_TRUE(frame_->GetMenuBar()->IsChecked(app::kIdViewToolbar));
    command(app::kIdViewToolbar);
    EXPECT_FALSE(toolbar_->IsShown());
    EXPECT_FALSE(frame_->GetMenuBar()->IsChecked(app::kIdViewToolbar));
    command(app::kIdViewStatusBar);
    EXPECT_FALSE(status_->IsShown());
    EXPECT_FALSE(frame_->GetMenuBar()->IsChecked(app::kIdViewStatusBar));
    // The same commands sent again must bring both bars back.
    command(app::kIdViewToolbar);
    command(app::kIdViewStatusBar);
    EXPECT_TRUE(toolbar_->IsShown());
    EXPECT_TRUE(status_->IsShown());
}

TEST_F(FrameFixture, StatusBarHasTheMessagePaneAndTheLockIndicators) {
    ASSERT_EQ(status_->GetFieldsCount(), 4);
    EXPECT_EQ(status_->GetStatusText(0), "Ready");
    // The flags fill panes 1 to 3 in order, and a false one gives an empty text: {true, false,
    // true} shows "CAP", "" and "SCRL". The opposite flags below check that old texts are cleared
    // too.
    app::showLockStates(*status_, {true, false, true});
    EXPECT_EQ(status_->GetStatusText(1), "CAP");
    EXPECT_EQ(status_->GetStatusText(2), "");
    EXPECT_EQ(status_->GetStatusText(3), "SCRL");
    app::showLockStates(*status_, {false, true, false});
    EXPECT_EQ(status_->GetStatusText(1), "");
    EXPECT_EQ(status_->GetStatusText(2), "NUM");
    EXPECT_EQ(status_->GetStatusText(3), "");
}

}  // namespace
