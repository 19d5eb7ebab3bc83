#pragma once

#include <span>

#include "platform/app/command_table.h"
#include "platform/app/main_frame.h"
#include "platform/app/toolbar.h"

// Terrava's commands, menus, accelerators and toolbar as tables.
//
// Glossary: the view's commands keep their numbers (32771 up) through
// app::programCommandId; the framework's commands use wx's stock ids.
namespace terrava {

inline constexpr int kIdShowValue = app::programCommandId(32771);
inline constexpr int kIdInterpolationOff = app::programCommandId(32772);
inline constexpr int kIdGrid = app::programCommandId(32773);
inline constexpr int kIdMap = app::programCommandId(32776);
inline constexpr int kIdIsoline = app::programCommandId(32778);
inline constexpr int kIdHachures = app::programCommandId(32779);
inline constexpr int kIdViewControlPoints = app::programCommandId(32780);
inline constexpr int kIdUseParabolic = app::programCommandId(32781);
inline constexpr int kIdEraseUserIsolines = app::programCommandId(32784);
// The main window: 820 x 613, the commands, the menus ("&File", "&View", "&Help", "MyMenu"),
// the accelerators and the toolbar, 25 x 25 tool pictures.
const app::FrameDescription& terravaFrame();

}  // namespace terrava
