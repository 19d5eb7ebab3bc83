#pragma once

#include <string>
#include <vector>

#include "platform/base/readable_number.h"
#include "platform/gdi/painter.h"
#include "terrava/model/grid_function.h"
#include "terrava/view/layout.h"
#include "terrava/view/terrava_view_state.h"
#include "terrava/view/view_text.h"

// The steps of the Terrava picture, each drawing onto the painter's surface
// in drawing coordinates at the places PictureLayout gives. A rectangle "from
// (a, b) to (c, d)" is four lines through its corners, covering columns
// a .. c and rows b .. d. Every step restores the pen and font it selects.
namespace terrava {

inline constexpr gdi::ColorWord kGridLineColor = 0x00969696;

inline PictureLayout layoutOf(const TerravaViewState& view) {
    return {view.mapWidth, view.mapHeight, view.noDataSwatch, view.axesRoom};
}

// True when the drawing is large enough to hold a map (W and H above 0).
inline bool hasMapArea(const TerravaViewState& view) {
    return layoutOf(view).hasMap();
}

// Copies the stepped or blended map image (interpolationOff) to the map's corner.
void drawMap(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);
// Outer frame, map border (readout only), legend box and colour-strip box.
void drawFrame(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);
// Dashed grey lines along the inner node lines.
void drawGrid(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);
// The isolines of the levels and user levels, with the view's switches.
void drawViewIsolines(gdi::Painter& painter, const GridFunction& grid,
                      const TerravaViewState& view);
// Colour strip, and the level ticks and labels unless the readout is on.
void drawLegend(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);
// Axis ranges, value range and, with the pointer over the map, its value and position.
void drawReadout(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);
// The axes in their room: x ticks hanging from the row below the map, y ticks from the
// column left of it, each at the pixel the map shows that value at.
void drawMapAxes(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);

// A label beside the strip fits when it ends within the drawing: it starts at the
// label column, and the drawing ends kExtraWidth - kLabelLeft pixels further right.
// A value's label is followed by the values' unit (suffix) when there is one.
inline base::LabelFits labelFits(const gdi::Painter& painter, const PictureLayout& layout,
                                 const std::string& valueUnits = {}) {
    const int room = layout.drawingRight() - layout.labelLeft();
    return [&painter, room, valueUnits](const std::string& text) {
        return painter.textExtent(withValueUnits(text, valueUnits)).width <= room;
    };
}

// The labels of the first count levels as the legend writes them (fitting labelFits).
std::vector<std::string> levelLabelTexts(const gdi::Painter& painter, const GridFunction& grid,
                                         const PictureLayout& layout, int count);
// The readout's labels of minValue and maxValue at the ends of the strip.
std::vector<std::string> valueRangeTexts(gdi::Painter& painter, const GridFunction& grid,
                                         const PictureLayout& layout);

// Drawings without a map keep only what fits: a box only where it is not
// turned inside out, labels only where they stay apart.
namespace fitting {
// The legend box needs a height of at least one pixel.
inline bool legendBoxFits(const PictureLayout& layout) {
    return layout.hasMap() || layout.areaHeight() > 0;
}
// The strip and its box need at least one row.
inline bool stripFits(const PictureLayout& layout) {
    return layout.hasMap() || layout.stripRows() > 0;
}
}  // namespace fitting

}  // namespace terrava
