#pragma once

#include <span>

#include "platform/app/command_table.h"
#include "platform/app/main_frame.h"
#include "platform/app/toolbar.h"
#include "terrava/view/view_commands.h"

// Terrava's commands, menus, accelerators and toolbar as tables.
//
// Glossary: the view's commands keep their numbers (32771 up, the view's
// TerravaCommand) through app::programCommandId; the framework's commands use
// wx's stock ids.
namespace terrava {

inline constexpr int kIdShowValue = app::programCommandId(CommandShowValue);
inline constexpr int kIdInterpolationOff = app::programCommandId(CommandInterpolationOff);
inline constexpr int kIdGrid = app::programCommandId(CommandGrid);
inline constexpr int kIdMap = app::programCommandId(CommandMap);
inline constexpr int kIdIsoline = app::programCommandId(CommandIsoline);
inline constexpr int kIdHachures = app::programCommandId(CommandHachures);
inline constexpr int kIdViewControlPoints = app::programCommandId(CommandViewControlPoints);
inline constexpr int kIdUseParabolic = app::programCommandId(CommandUseParabolic);
inline constexpr int kIdEraseUserIsolines = app::programCommandId(CommandEraseUserIsolines);
inline constexpr int kIdIsolineLabels = app::programCommandId(CommandIsolineLabels);
inline constexpr int kIdAxes = app::programCommandId(CommandAxes);
inline constexpr int kIdNextStep = app::programCommandId(CommandNextStep);
inline constexpr int kIdPreviousStep = app::programCommandId(CommandPreviousStep);
inline constexpr int kIdFixedRange = app::programCommandId(CommandFixedRange);
inline constexpr int kIdLevels = app::programCommandId(CommandLevels);
inline constexpr int kIdRelief = app::programCommandId(CommandRelief);
// The main window: 820 x 613, the commands, the menus ("&File", "&View", "&Help", "MyMenu"),
// the accelerators and the toolbar, 25 x 25 tool pictures.
const app::FrameDescription& terravaFrame();

}  // namespace terrava
