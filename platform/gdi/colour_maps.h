#pragma once
// Named colour maps for data: perceptually uniform ramps (viridis, cividis) whose
// lightness rises evenly from the low end to the high end, a hypsometric ramp for
// terrain (greens, yellows, browns, white summits) and a gray ramp. A map is read at
// a position t from 0 (the lowest value) to 1 (the highest).

#include <optional>
#include <string_view>
#include <vector>

#include "platform/gdi/color.h"

namespace gdi {

// The one colour of a node without a value (a raster's no-data hole), in every colour
// mode of every program: a pale rose, which no map above contains and which stays apart
// from the black and white of a monochrome picture.
inline constexpr ColorWord kNoDataColor = rgb(255, 214, 228);

enum class ColourMapName { Viridis, Cividis, Terrain, Gray };

// "viridis", "cividis", "terrain", "gray"; nothing for any other name.
std::optional<ColourMapName> colourMapNamed(std::string_view name);
// The names, in the order above, for messages and help: "viridis, cividis, terrain, gray".
std::string_view colourMapNames();

// The colour at t, clamped to [0, 1]: the nearest of the 256 entries of viridis and
// cividis, linear between the anchors of terrain, and gray level round(255 t).
ColorWord colourMapAt(ColourMapName map, double t);

// count colours evenly spread from t = 0 to t = 1 (both ends included); one colour: t = 0.5.
std::vector<ColorWord> sampleColourMap(ColourMapName map, int count);

}  // namespace gdi
