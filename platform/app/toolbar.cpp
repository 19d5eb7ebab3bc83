#include "platform/app/toolbar.h"

#include <cassert>

#include <wx/menuitem.h>

namespace app {

void addTools(wxToolBar& bar, std::span<const ToolSpec> tools, std::span<const Command> commands) {
    bar.SetToolBitmapSize(wxSize(kToolPictureSize, kToolPictureSize));
    for (const ToolSpec& t : tools) {
        if (t.id == kSeparator) {
            bar.AddSeparator();
            continue;
        }
        const Command* c = findCommand(commands, t.id);
        assert(c && "every toolbar button has a command");
        if (!c) continue;
        const wxString label = wxMenuItem::GetLabelText(wxString::FromUTF8(c->menuText));
        bar.AddTool(t.id, label, toolBitmap(t.picture), wxNullBitmap,
                    c->checkable ? wxITEM_CHECK : wxITEM_NORMAL, tooltipOf(c->prompt),
                    statusPromptOf(c->prompt));
    }
}

}  // namespace app
