#pragma once

#include <span>

#include "platform/app/command_table.h"
#include "platform/app/main_frame.h"
#include "platform/app/toolbar.h"
#include "quivera/view/view_commands.h"

// Quivera's commands, menus, accelerators, toolbar and frame as tables.
//
// Glossary: the view's commands keep their numbers (32771 up, the view's
// QuiveraCommand) through app::programCommandId; the framework's commands use
// wx's stock ids. The view's commands are toolbar buttons and View menu items
// with keys of their own; Axes, Streamlines and Arrows are rows of the View menu only.
namespace quivera {

inline constexpr int kIdParameters = app::programCommandId(CommandParameters);
inline constexpr int kIdGrayMode = app::programCommandId(CommandGrayMode);    // Color/Gray modes
inline constexpr int kIdSolidHead = app::programCommandId(CommandSolidHead);  // Solid arrow-head
inline constexpr int kIdAxes = app::programCommandId(CommandAxes);            // View > Axes
inline constexpr int kIdStreamlines =
    app::programCommandId(CommandStreamlines);                          // View > Streamlines
inline constexpr int kIdArrows = app::programCommandId(CommandArrows);  // View > Arrows

inline constexpr const char* kIdlePrompt =
    "Click on vector field point and hold mouse key to watch vector in that point.";

// The Edit menu's commands that are shown but that the program has nothing to do with.
std::span<const int> editCommands();

// The main window: the commands, the menus ("&File", "&Edit", "&View", "&Help"), the
// accelerators and the toolbar.
const app::FrameDescription& quiveraFrame();

}  // namespace quivera
