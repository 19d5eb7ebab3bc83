#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/gdi/colour_maps.h"
#include "platform/view/action_result.h"
#include "platform/view/command_state.h"

// The view's commands: their numbers (kept as the resource numbers of the design, so the
// menus, the toolbar and the accelerators of the window refer to the same ones) and the one
// table of their rows: texts (the status-bar prompt and, after a line break, the tooltip),
// menu texts and keys, actions and states.

namespace isoline {

enum IsolineCommand : int {
    CommandBlackWhite = 32773,
    CommandTriangleBarycentric = 32774,
    CommandTriangleBilinear = 32775,
    CommandQuadBilinear = 32776,
    CommandZoomIn = 32779,
    CommandZoomOut = 32780,
    CommandShowMesh = 32783,
    CommandShowMap = 32787,
    CommandShowIsolines = 32788,
    CommandClearIsoline = 32789,
    CommandBuildType = 32791,
    CommandIsolineLabels = 32801,
    CommandAxes = 32840,         // the axes with coordinates along the map
    CommandColoursRamp = 32841,  // the map's colours: the blue-green-red ramp, or ...
    CommandColoursViridis = 32842,
    CommandColoursCividis = 32843,
    CommandColoursTerrain = 32844,
    CommandColoursGray = 32845,   // ... one of the named colour maps
    CommandNextStep = 32860,      // View > Next step (Page Down)
    CommandPreviousStep = 32861,  // View > Previous step (Page Up)
    CommandFixedRange = 32862,    // View > Fixed range
    CommandLevels = 32863,        // View > Levels... (the window's dialog, then OnLevels)
    CommandRelief = 32870,        // View > Relief
    CommandUndo = 57643,
    CommandRedo = 57644,
};

// What the window shows for a command: a check mark, and whether it can be chosen.
using CommandState = view::CommandState;
// What the window does after an action (see IsolineView).
using ActionResult = view::ActionResult;

class IsolineView;

// One row of the view's command table: the command's number and texts, what it does and what
// its menu item and toolbar button show. The table drives the window's menus, toolbar, keys
// and check marks, the command line's replay and the tests.
struct CommandRow {
    IsolineCommand id;
    std::string_view text;  // "prompt\ntooltip"
    const char* menuText;   // the menu item's text; null: its tooltip
    const char* shortcut;   // the key its menu item names ("Ctrl+B"), or null
    bool checkable;         // shown with a check mark and as a toggle button
    ActionResult (*act)(IsolineView& view);
    CommandState (*state)(const IsolineView& view);
};

// Every view command in the order above.
std::span<const CommandRow> viewCommands();
// The row of a command; null for a number that is no view command.
const CommandRow* commandRowOf(int id);

// The colour map a Colours command chooses: none for CommandColoursRamp (the blue-green-red
// ramp) and for any other command.
std::optional<gdi::ColourMapName> colourMapOf(IsolineCommand command);
// The Colours command of a colour map (CommandColoursRamp for none).
IsolineCommand coloursCommandOf(std::optional<gdi::ColourMapName> map);

}  // namespace isoline
