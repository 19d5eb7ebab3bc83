#pragma once

#include "isoline/view/isoline_isoview.h"
#include "isoline/view/isoline_legend.h"
#include "isoline/view/isoline_view_state.h"
#include "platform/gdi/painter.h"

// The whole Isoline picture, as the window shows it, the exports write it and the printout
// prints it: the map and legend panels in the state's rectangles, then their frames.

namespace isoline {

inline constexpr gdi::ColorWord kFrameColour = gdi::rgb(200, 0, 200);
inline constexpr const char* kNoDocumentText = "No document loaded";

// Grey panels where a panel has nothing to draw (map or legend null, or its Draw refused;
// "No document loaded" in the map when there is no map panel), each panel clipped to its
// rectangle, then the purple frames, and with axesShown and a map panel the axes of its
// window (drawMapAxes). The painter's pen and brush are as they were after.
void drawPicture(gdi::Painter& painter, CIsoline_Isoview* map, CIsoline_Legend* legend,
                 const IsolineViewState& state);

// The axes of the world rectangle window shown in mapRect, in the room left of and below it:
// the x ticks hang from the row under the frame and the y ticks from the column left of it, at
// the pixels ViewTransform gives each value (held on the frame's outline), with labels in the
// painter's font, which is the default one; in degrees (a geographic raster), with their
// hemispheres ("84.4°W", "36.55°N").
void drawMapAxes(gdi::Painter& painter, const gdi::Rect& mapRect, const WorldRect& window,
                 bool degrees = false);

}  // namespace isoline
