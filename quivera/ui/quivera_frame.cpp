/*
 * Creates the main window from the quiveraFrame() tables and, once the base succeeds, disables the
 * editCommands() ids.
 */
#include "quivera/ui/quivera_frame.h"

#include "platform/app/command_table.h"
#include "quivera/ui/frame_tables.h"

CMainFrame::CMainFrame(wxDocManager* manager) : app::MainFrame(manager, quivera::quiveraFrame()) {}

bool CMainFrame::OnCreate() {
    if (!app::MainFrame::OnCreate()) return false;
    app::bindDisabled(*this, quivera::editCommands());
    return true;
}
