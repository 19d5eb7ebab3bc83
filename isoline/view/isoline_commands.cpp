/*
 * Holds two constant tables, one of command texts and one pairing colour commands with colour
 * maps, and answers lookups from them. The second table is searched in both directions, so a
 * command turned into a map and back gives the same command. Nothing here changes at run time, so
 * calls may come in any order.
 */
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
    {CommandAxes, "Show or hide the axes with the coordinates of the map\nAxes"},
    {CommandColoursRamp, "Colour the map and the legend blue-green-red\nRamp colours"},
    {CommandColoursViridis, "Colour the map and the legend with viridis\nViridis colours"},
    {CommandColoursCividis, "Colour the map and the legend with cividis\nCividis colours"},
    {CommandColoursTerrain, "Colour the map and the legend as terrain\nTerrain colours"},
    {CommandColoursGray, "Colour the map and the legend from black to white\nGray colours"},
    {CommandUndo, "Undo the last bounding rect\nUndo"},
    {CommandRedo, "Redo the previously undone bounding rect\nRedo"},
};

}  // namespace

// The span refers to the table itself, which has static storage, so it and its texts stay valid
// for the whole run.
std::span<const CommandText> viewCommands() {
    return commands;
}

namespace {

struct ColoursCommand {
    IsolineCommand command;
    gdi::ColourMapName map;
};

// The ramp has no row, because it is expressed as an empty optional. A map added without a row
// here would be reported as the ramp by coloursCommandOf.
constexpr ColoursCommand kColoursCommands[] = {
    {CommandColoursViridis, gdi::ColourMapName::Viridis},
    {CommandColoursCividis, gdi::ColourMapName::Cividis},
    {CommandColoursTerrain, gdi::ColourMapName::Terrain},
    {CommandColoursGray, gdi::ColourMapName::Gray},
};

}  // namespace

std::optional<gdi::ColourMapName> colourMapOf(IsolineCommand command) {
    for (const ColoursCommand& c : kColoursCommands)
        if (c.command == command) return c.map;
    // CommandZoomIn ends here just as CommandColoursRamp does, so the result alone cannot tell a
    // caller that a colours command was given.
    return std::nullopt;
}

IsolineCommand coloursCommandOf(std::optional<gdi::ColourMapName> map) {
    // An empty optional equals no row's map, so it passes all rows and reaches the ramp; Cividis
    // stops at the second row.
    for (const ColoursCommand& c : kColoursCommands)
        if (map == c.map) return c.command;
    return CommandColoursRamp;
}

}  // namespace isoline
