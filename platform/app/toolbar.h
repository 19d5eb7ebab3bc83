#pragma once

#include <wx/toolbar.h>

#include <span>

#include "platform/app/command_table.h"
#include "platform/app/tool_picture.h"

// Toolbars described as tables: buttons in order, kSeparator for a gap.
namespace app {

struct ToolSpec {
    int id = kSeparator;
    ToolPicture picture = nullptr;
};

// Adds the buttons to bar (then call Realize), with pictures of pictureSize.
// Each takes its tooltip and its status-bar prompt from its command; a
// checkable command becomes a toggle button whose pressed state its update
// handler sets.
void addTools(wxToolBar& bar, std::span<const ToolSpec> tools, std::span<const Command> commands,
              gdi::Size pictureSize = {kToolPictureSize, kToolPictureSize});

}  // namespace app
