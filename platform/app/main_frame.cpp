/*
 * Builds the main window from the program's description tables. The constructor makes only the
 * bare wx frame; OnCreate then adds menus, toolbar, status bar and keys, and gives up at the first
 * bar that cannot be made. Menu items with an alias id get two handlers that send the event again
 * under the command's own id, so a command is handled in one place whichever id it came by.
 */
#include "platform/app/main_frame.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include "platform/app/frame_bars.h"
#include "platform/app/recent_files.h"

namespace app {

MainFrame::MainFrame(wxDocManager* manager, const FrameDescription& description)
    : wxDocParentFrame(manager, nullptr, wxID_ANY, wxString::FromUTF8(description.title),
                       wxDefaultPosition, description.initialSize),
      description_(description) {}

bool MainFrame::OnCreate() {
    const FrameDescription& d = description_;
    if (d.icon) SetIcon(d.icon());
    SetMenuBar(buildMenuBar(d.menus, d.commands));
    for (const Command& c : d.commands) {
        if (!needsMenuAlias(c)) continue;
        // An alias needs both handlers: one passes the click on, the other copies the command's
        // enabled and checked state to the item.
        Bind(wxEVT_MENU, &MainFrame::forwardAlias, this, menuItemId(c));
        Bind(wxEVT_UPDATE_UI, &MainFrame::updateAlias, this, menuItemId(c));
    }

    // GTK 3 has no dockable toolbars, so the bar stays at the top.
    wxToolBar* toolbar = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL);
    if (!toolbar) return false;
    tightenToolbar(*toolbar);
    addTools(*toolbar, d.tools, d.commands, d.toolPictureSize);
    toolbar->Realize();

    if (!createIndicatorStatusBar(*this, wxString::FromUTF8(d.idleText))) return false;
    bindBarToggles(*this);
    // The two ids are adjacent, so one range covers both; the empty handler ends the event here.
    Bind(
        wxEVT_MENU, [](wxCommandEvent&) {}, kIdNextPane, kIdPreviousPane);
    SetAcceleratorTable(buildAccelerators(d.accelerators));
    return true;
}

wxMenu* MainFrame::recentFileMenu() const {
    // Stays null when there is no menu bar or no item has the first recent-file id.
    wxMenu* menu = nullptr;
    if (wxMenuBar* bar = GetMenuBar()) bar->FindItem(kRecentFileFirstId, &menu);
    return menu;
}

// The alias's event goes on as the command's own, as if the item had its id.
void MainFrame::forwardAlias(wxCommandEvent& event) {
    wxCommandEvent command(wxEVT_MENU, commandOfAlias(event.GetId()));
    command.SetEventObject(this);
    command.SetInt(event.GetInt());
    ProcessWindowEvent(command);
}

void MainFrame::updateAlias(wxUpdateUIEvent& event) {
    wxUpdateUIEvent query(commandOfAlias(event.GetId()));
    query.SetEventObject(this);
    // With no answer for the command the item keeps its state; below, only the states a handler
    // really set are copied.
    if (!ProcessWindowEvent(query)) return;
    if (query.GetSetEnabled()) event.Enable(query.GetEnabled());
    if (query.GetSetChecked()) event.Check(query.GetChecked());
}

}  // namespace app
