#pragma once

#include <span>
#include <string>

#include "platform/gdi/geometry.h"
#include "platform/view/action_result.h"
#include "terrava/model/grid_function.h"
#include "terrava/view/terrava_view_state.h"

// What the commands of "MyMenu" and the mouse do to the Terrava view, one
// action each. The window turns an event into a call here, with points in
// drawing coordinates, and repaints when the result asks for it; the command
// line replays the same actions, so both reach the same state.
namespace terrava {

// The status bar's idle text.
inline constexpr const char* kReadyText = "Ready";

// What the window does after an action: repaint marks the whole window for the next paint.
using ActionResult = view::ActionResult;

// A display switch of the view and the number of its command.
struct ViewSwitch {
    int command;                   // 32771 ... 32781, 32801
    bool TerravaViewState::*flag;  // inverted by the command, shown as its check mark
    const char* option;            // the command-line switch that sets it away from its start
};

// The switches in the order of the menus: Show value, Interpolation off,
// Grid, Map, Isoline, Hachures, View isoline control points, Use parabolic
// isoline (MyMenu), then Isoline labels (View).
std::span<const ViewSwitch> viewSwitches();

// Commands 32771 to 32781: inverts the switch; repaints.
ActionResult OnToggle(TerravaViewState& view, bool TerravaViewState::*flag);
// Command 32784: empties the user levels; repaints.
ActionResult OnEraseUserIsolines(TerravaViewState& view);

// The pointer moved to a point of the drawing: it is kept for the readout,
// which repaints only while it is shown.
ActionResult OnMouseMove(TerravaViewState& view, gdi::Point drawing);
// Appends a user level (the same value may come again); repaints.
ActionResult addUserLevel(TerravaViewState& view, double value);
// Left button: adds the value under the point as a user level; a point off
// the map adds 0, a point over a hole (no data) adds nothing.
ActionResult OnLButtonDown(TerravaViewState& view, const GridFunction& grid, gdi::Point drawing);
// The status bar's text for the pointer at a point of the drawing: over the map
// "Position: (X, Y) UNITS  Value: V" (V "no data" over a hole), in the function's
// coordinates with "%.4f"; off the map the empty text.
std::string pointerStatusText(const GridFunction& grid, const TerravaViewState& view,
                              gdi::Point drawing);

// Right button: takes the last user level away, if any; repaints either way.
ActionResult OnRButtonDown(TerravaViewState& view);

}  // namespace terrava
