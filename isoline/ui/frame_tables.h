#pragma once

#include <span>

#include "isoline/view/view_commands.h"
#include "platform/app/command_table.h"
#include "platform/app/main_frame.h"
#include "platform/app/toolbar.h"

// Isoline's commands, menus, accelerators, toolbar and frame as tables.
//
// Glossary: a view command is one the wx-free view carries out (isoline::IsolineCommand, the
// design's numbers); in the window each has a wx id: the program's numbers moved below wx's
// limit by app::programCommandId, and Undo and Redo wx's stock ids. The framework's commands
// (New, Open, Save...) use wx's stock ids too.
namespace isoline {

// The wx id of a view command.
int windowIdOf(IsolineCommand command);
// View > Levels...: the window's own (a dialog, then IsolineView::OnLevels).
inline constexpr int kIdLevels = app::programCommandId(CommandLevels);

// The main window: 640 x 480 pixels, every command of the menus and the toolbar with its menu
// text and its prompt ("status-bar prompt\ntooltip"; the view commands take their texts from
// the view), the menus "&File", "&Edit", "&View" and "&About", the accelerators, and the
// toolbar of kToolPictureSide pictures.
const app::FrameDescription& isolineFrame();
// The Edit menu's commands that are shown but never carried out (always greyed out).
std::span<const int> editCommands();

}  // namespace isoline
