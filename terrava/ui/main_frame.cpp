/*
 * Builds the window wholly from the shared description that terravaFrame() returns.
 */
#include "terrava/ui/main_frame.h"

#include "terrava/ui/terrava_commands.h"

CMainFrame::CMainFrame(wxDocManager* manager) : app::MainFrame(manager, terrava::terravaFrame()) {}
