#pragma once

#include <span>
#include <string_view>

// The view's commands: their numbers (kept as the resource numbers of the design, so the
// menus, the toolbar and the accelerators of the window refer to the same ones) and their
// texts, each the status-bar prompt and, after a line break, the tooltip.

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
    CommandUndo = 57643,
    CommandRedo = 57644,
};

struct CommandText {
    IsolineCommand id;
    std::string_view text;  // "prompt\ntooltip"
};

// Every view command in the order above.
std::span<const CommandText> viewCommands();

// What the window shows for a command: a check mark, and whether it can be chosen.
struct CommandState {
    bool checked = false;
    bool enabled = false;

    friend bool operator==(const CommandState&, const CommandState&) = default;
};

}  // namespace isoline
