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

// Gives the bar's buttons, gaps and edges the least room the desktop's theme
// allows, so that every tool of the programs' bars shows at their starting
// window sizes instead of behind GTK's overflow arrow (the theme's default
// padding of a few pixels a button adds up to more than a whole button).
// Call before Realize.
void tightenToolbar(wxToolBar& bar);

}  // namespace app
