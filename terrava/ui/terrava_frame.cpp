/*
 * Builds the main window from the tables behind terravaFrame().
 */
#include "terrava/ui/terrava_frame.h"

#include "terrava/ui/frame_tables.h"

CMainFrame::CMainFrame(wxDocManager* manager) : app::MainFrame(manager, terrava::terravaFrame()) {}
