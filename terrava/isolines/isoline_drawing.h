#pragma once

#include <span>

#include "platform/gdi/painter.h"
#include "terrava/model/grid_function.h"

// Drawing the isolines of a grid function onto the view's picture.
//
// Glossary:
//   margin        - the map lies 30 pixels right of and below the picture's
//                   corner; map pixel (px, py) is picture pixel (px + 30, py + 30).
//   control point - a 5 x 5 magenta disc on each end of every segment.
//   hachure       - a short tick from a segment's middle towards larger values.
namespace terrava {

inline constexpr int kMapMargin = 30;
inline constexpr gdi::ColorWord kControlPointColor = 0x00FF00FF;  // magenta

// The view's switches that the isolines read.
struct IsolineSwitches {
    bool useParabolic = true;
    bool showControlPoints = false;
    bool showHachures = false;
};

// The isoline of every level, then of every user level in order, drawn with
// the painter's current pen (the view leaves the default one selected). A big grid is
// shared among `threads` threads (0: the usable processors, at most 8, for enough work),
// with the picture of one pass.
void drawIsolines(gdi::Painter& painter, const GridFunction& grid, const IsolineSwitches& switches,
                  std::span<const double> userLevels, int threads = 0);
// The control points and hachures of the isolines of the given values, without the
// lines themselves (which a caller draws its own way, as labelled lines).
void drawIsolineMarks(gdi::Painter& painter, const GridFunction& grid,
                      const IsolineSwitches& switches, std::span<const double> levels);
// The isoline of one value, cell by cell (columns outer, rows inner).
void drawIsoline(gdi::Painter& painter, const GridFunction& grid, const IsolineSwitches& switches,
                 double level);

}  // namespace terrava
