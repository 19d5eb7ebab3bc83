#include "platform/app/toolbar.h"

#include <wx/menuitem.h>

#include <cassert>

namespace app {

void addTools(wxToolBar& bar, std::span<const ToolSpec> tools, std::span<const Command> commands,
              gdi::Size pictureSize) {
    bar.SetToolBitmapSize(wxSize(pictureSize.width, pictureSize.height));
    for (const ToolSpec& t : tools) {
        if (t.id == kSeparator) {
            bar.AddSeparator();
            continue;
        }
        const Command* c = findCommand(commands, t.id);
        assert(c && "every toolbar button has a command");
        if (!c) continue;
        const wxString label = wxMenuItem::GetLabelText(wxString::FromUTF8(c->menuText));
        bar.AddTool(t.id, label, toolBitmap(t.picture, pictureSize), wxNullBitmap,
                    c->checkable ? wxITEM_CHECK : wxITEM_NORMAL, tooltipOf(c->prompt),
                    statusPromptOf(c->prompt));
    }
}

}  // namespace app
