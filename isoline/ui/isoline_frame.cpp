/*
 * Builds the window from a shared description, then disables the edit commands once creation has
 * succeeded.
 */
#include "isoline/ui/isoline_frame.h"

#include "isoline/ui/frame_tables.h"

CMainFrame::CMainFrame(wxDocManager* manager) : app::MainFrame(manager, isoline::isolineFrame()) {}

bool CMainFrame::OnCreate() {
    if (!app::MainFrame::OnCreate()) return false;
    app::bindDisabled(*this, isoline::editCommands());
    return true;
}
