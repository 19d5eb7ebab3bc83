#include "terrava/ui/main_frame.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include "platform/app/frame_bars.h"
#include "platform/app/tool_picture.h"
#include "terrava/ui/program_icon.h"
#include "terrava/ui/terrava_commands.h"

CMainFrame::CMainFrame(wxDocManager* manager)
    : wxDocParentFrame(manager, nullptr, wxID_ANY, "Terrava", wxDefaultPosition, wxSize(820, 613)) {}

bool CMainFrame::OnCreate() {
    using namespace terrava;
    SetIcon(terravaIcon());
    SetMenuBar(app::buildMenuBar(terravaMenus(), terravaCommands()));

    // Flat buttons along the top. GTK 3 has no dockable toolbars, so the bar
    // stays there; View > Toolbar hides and shows it.
    wxToolBar* toolbar = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL);
    if (!toolbar) return false;
    app::addTools(*toolbar, terravaTools(), terravaCommands());
    toolbar->Realize();

    if (!app::createIndicatorStatusBar(*this, "Ready")) return false;
    app::bindBarToggles(*this);
    SetAcceleratorTable(app::buildAccelerators(terravaAccelerators()));
    return true;
}

wxMenu* CMainFrame::fileMenu() const {
    wxMenuBar* bar = GetMenuBar();
    return bar ? bar->GetMenu(0) : nullptr;
}
