#pragma once

// The view's commands: their numbers, kept as the resource numbers of the design, so that the
// window's menus, toolbar and accelerators (ui/frame_tables.h) refer to the same ones.
namespace terrava {

enum TerravaCommand : int {
    CommandShowValue = 32771,
    CommandInterpolationOff = 32772,
    CommandGrid = 32773,
    CommandMap = 32776,
    CommandIsoline = 32778,
    CommandHachures = 32779,
    CommandViewControlPoints = 32780,
    CommandUseParabolic = 32781,
    CommandEraseUserIsolines = 32784,
    CommandIsolineLabels = 32801,
    CommandAxes = 32840,          // View > Axes
    CommandNextStep = 32860,      // View > Next step (Page Down)
    CommandPreviousStep = 32861,  // View > Previous step (Page Up)
    CommandFixedRange = 32862,    // View > Fixed range
    CommandLevels = 32863,        // View > Levels... (the window's dialog, then OnLevels)
    CommandRelief = 32870,        // View > Relief
};

}  // namespace terrava
