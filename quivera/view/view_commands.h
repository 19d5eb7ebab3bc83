#pragma once

// The view's commands: their numbers, kept as the resource numbers of the design, so that the
// window's toolbar (ui/frame_tables.h) refers to the same ones.
namespace quivera {

enum QuiveraCommand : int {
    CommandParameters = 32771,
    CommandGrayMode = 32772,     // Color/Gray modes
    CommandSolidHead = 32775,    // Solid arrow-head
    CommandAxes = 32840,         // the axes with the domain's coordinates
    CommandStreamlines = 32846,  // evenly spaced streamlines of the field
    CommandArrows = 32847,       // the grid's arrows
};

}  // namespace quivera
