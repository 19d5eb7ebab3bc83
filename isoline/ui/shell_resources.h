#pragma once

#include <span>

#include "isoline/view/isoline_commands.h"
#include "platform/app/command_table.h"
#include "platform/app/toolbar.h"

// Isoline's menus, accelerators, toolbar and command texts as tables.
//
// Glossary: a view command is one the wx-free view carries out (isoline::IsolineCommand, the
// design's numbers); in the window each has a wx id: the program's numbers moved below wx's
// limit by app::programCommandId, and Undo and Redo wx's stock ids. The framework's commands
// (New, Open, Save...) use wx's stock ids too.
namespace isoline {

// The wx id of a view command, and the view command of a wx id (0 for any other id).
int windowIdOf(IsolineCommand command);
int viewCommandOf(int windowId);

// Every command of the menus and the toolbar, with its menu text and its prompt
// ("status-bar prompt\ntooltip"); the view commands take their texts from the view.
std::span<const app::Command> shellCommands();
// "&File", "&Edit", "&View" and "&About".
std::span<const app::MenuSpec> shellMenus();
std::span<const app::Accelerator> shellAccelerators();
std::span<const app::ToolSpec> shellTools();
// Commands shown in the menus that the program never carries out: always greyed out.
std::span<const int> disabledCommands();

}  // namespace isoline
