/*
 * Gathers the window's title, size and command tables into one description, from which the
 * platform's frame is built; the disabled commands are bound after that frame exists.
 */
#include "isoline/ui/main_frame.h"

#include "isoline/ui/program_icon.h"
#include "isoline/ui/shell_resources.h"
#include "isoline/ui/tool_pictures.h"

namespace {

app::FrameDescription isolineFrame() {
    app::FrameDescription d;
    d.title = "Isoline";
    d.initialSize = wxSize(640, 480);
    d.commands = isoline::shellCommands();
    d.menus = isoline::shellMenus();
    d.accelerators = isoline::shellAccelerators();
    d.tools = isoline::shellTools();
    d.toolPictureSize = {isoline::kToolPictureSide, isoline::kToolPictureSide};
    d.idleText = "Ready";
    // A function, so the icon is drawn when asked for, not while the description is filled.
    d.icon = [] { return isoline::isolineIcon(); };
    return d;
}

}  // namespace

CMainFrame::CMainFrame(wxDocManager* manager) : app::MainFrame(manager, isolineFrame()) {}

bool CMainFrame::OnCreate() {
    if (!app::MainFrame::OnCreate()) return false;
    app::bindDisabled(*this, isoline::disabledCommands());
    return true;
}
