/*
 * Translates between the Colours commands and the named colour maps, both ways through one table.
 */
#include "isoline/view/view_commands.h"

namespace isoline {

namespace {

struct ColoursCommand {
    IsolineCommand command;
    gdi::ColourMapName map;
};

// The ramp has no row: each lookup treats a miss as the ramp.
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
    return std::nullopt;
}

IsolineCommand coloursCommandOf(std::optional<gdi::ColourMapName> map) {
    // An empty map equals no row's map, so it falls through to the ramp command.
    for (const ColoursCommand& c : kColoursCommands)
        if (map == c.map) return c.command;
    return CommandColoursRamp;
}

}  // namespace isoline
