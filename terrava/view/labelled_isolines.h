#pragma once

#include <vector>

#include "platform/gdi/painter.h"
#include "platform/labels/isoline_labels.h"
#include "terrava/model/grid_function.h"
#include "terrava/view/terrava_view_state.h"

// The isolines with their values written on them (the view's isoline labels): each level's
// lines, then each user level's, in drawing coordinates; labels in the legend's number format,
// inside the map, clear of the legend; every fifth level from the lowest 2 pixels wide.
namespace terrava {

// The legend's decimals, which the labels share.
inline constexpr int kLegendDecimals = 4;

// The layout of the labelled isolines of the levels and user levels, within maxSegments
// (labels::LevelLayouter); texts measured in the painter's font. Empty without a map or nodes.
std::vector<labels::LevelLayout> labelledIsolines(
    const gdi::Painter& measure, const GridFunction& grid, const TerravaViewState& view,
    std::size_t maxSegments = labels::kMaxLabelSegments);

// The lines broken under their labels (the levels past the budget whole), the control points
// and hachures when switched on, then the labels.
void drawLabelledIsolines(gdi::Painter& painter, const GridFunction& grid,
                          const TerravaViewState& view,
                          std::size_t maxSegments = labels::kMaxLabelSegments);

}  // namespace terrava
