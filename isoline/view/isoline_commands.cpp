#include "isoline/view/isoline_commands.h"

namespace isoline {

namespace {

// The texts are the program's own, spelling included.
constexpr CommandText commands[] = {
    {CommandBlackWhite, "Switch to black/white mode\nBlack/white"},
    {CommandTriangleBarycentric,
     "Select triangle baricentric interpolate mode\nTriangle baricentric"},
    {CommandTriangleBilinear, "Select triangle bilinear interpolate mode\nTriangle bilinear"},
    {CommandQuadBilinear, "Select quad bilinear interpolate mode\nQuad bilinear"},
    {CommandZoomIn, "Zoom+\nZoom+"},
    {CommandZoomOut, "Zoom-\nZoom-"},
    {CommandShowMesh, "Show or hide mesh\nMesh"},
    {CommandShowMap, "Show or hide map\nMap"},
    {CommandShowIsolines, "Show or hide isolines\nIsoline"},
    {CommandClearIsoline, "Clead additional isoline\nClear isoline"},
    {CommandBuildType,
     "Switch beetween only triangle mode and quad/triangle build isoline mode\nBuild type"},
    {CommandIsolineLabels, "Show or hide the values on the isolines\nIsoline labels"},
    {CommandUndo, "Undo the last bounding rect\nUndo"},
    {CommandRedo, "Redo the previously undone bounding rect\nRedo"},
};

}  // namespace

std::span<const CommandText> viewCommands() {
    return commands;
}

}  // namespace isoline
