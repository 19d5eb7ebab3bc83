#pragma once

#include <wx/docview.h>
#include <wx/icon.h>

#include <span>

#include "platform/app/command_table.h"
#include "platform/app/toolbar.h"

// The main window of a single-document program, built from a description:
// its initial size, menus, accelerators, toolbar and status bar. The view's
// window fills the client area between the bars.
//
// Glossary: the description's tables are the program's own (static data that
// outlives the frame); a command's menu item may carry an alias id (see
// command_table.h), which the frame forwards to the command itself.
namespace app {

// Next and previous pane have keys in every program but nothing to do in a
// window of one pane: they are accepted and ignored.
inline constexpr int kIdNextPane = wxID_HIGHEST + 3;
inline constexpr int kIdPreviousPane = wxID_HIGHEST + 4;

struct FrameDescription {
    const char* title = "";  // the program's title, after the document's name
    wxSize initialSize;      // the whole window, in pixels
    std::span<const Command> commands;
    std::span<const MenuSpec> menus;
    std::span<const Accelerator> accelerators;
    std::span<const ToolSpec> tools;
    gdi::Size toolPictureSize{kToolPictureSize, kToolPictureSize};
    const char* idleText = "Ready";  // the message pane's text when nothing else is shown
    wxIcon (*icon)() = nullptr;      // the program's icon, or none
};

class MainFrame : public wxDocParentFrame {
public:
    MainFrame(wxDocManager* manager, const FrameDescription& description);

    // Builds the menus, the toolbar (flat, at the top; View > Toolbar hides
    // it), the status bar with its indicators, and the keys. False when the
    // toolbar or the status bar cannot be made: the window must not be used.
    virtual bool OnCreate();

    const FrameDescription& description() const { return description_; }
    // The menu holding the recent-file items, or null.
    wxMenu* recentFileMenu() const;

private:
    void forwardAlias(wxCommandEvent& event);
    void updateAlias(wxUpdateUIEvent& event);

    FrameDescription description_;
};

}  // namespace app
