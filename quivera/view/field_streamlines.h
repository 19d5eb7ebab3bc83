#pragma once
// The streamlines of the picture: placed evenly in the grid area of a layout, a separation
// of picture pixels apart (quivera/field/streamlines.h), each drawn as one polyline in the
// colour of its magnitude band (black in gray mode) with arrow heads along it pointing
// downstream, and written as a table in the field's coordinates.

#include <cstdio>
#include <span>
#include <vector>

#include "platform/gdi/painter.h"
#include "quivera/field/streamlines.h"
#include "quivera/field/vector_field.h"
#include "quivera/view/field_arrows.h"
#include "quivera/view/layout.h"

namespace quivera {

inline constexpr double kDefaultSeparation = 16.0;  // pixels
inline constexpr double kLeastSeparation = 4.0;     // the range --streamlines accepts
inline constexpr double kGreatestSeparation = 1000.0;
inline constexpr double kArrowHeadSpacing = 4.0;    // separations of arc between two heads
inline constexpr double kArrowHeadLength = 0.5;     // separations
inline constexpr float kArrowHeadHalfWidth = 0.4f;  // of the head's length

// The placement's options for the grid area of layout: the plane's pixels are the picture's.
StreamlineOptions streamlineOptionsOf(const PictureLayout& layout, double separation, int threads);

// The streamlines of field in the grid area of layout; none when the grid area has no room.
std::vector<Streamline> fieldStreamlines(const VectorField& field, const PictureLayout& layout,
                                         double separation, int threads);

// The picture's pixel of a plane point: column 0 of the grid at originX, the top row
// (y = yMax) at originY; each coordinate + 0.5 truncated toward zero.
gdi::Point picturePixelOf(const VectorField& field, const PictureLayout& layout, PlanePoint p);

// Each line as one polyline with the pen of its band's colour (its mean magnitude's band;
// black in gray mode), then its arrow heads: one every kArrowHeadSpacing separations of
// arc, spread evenly over the line (one in the middle of a shorter line), each
// kArrowHeadLength separations long and pointing downstream, filled in solid-head mode.
void drawFieldStreamlines(gdi::Painter& painter, const VectorField& field,
                          const PictureLayout& layout, std::span<const Streamline> lines,
                          DisplayMode mode, double separation);

// The CSV header line, without its line break.
inline constexpr const char* kStreamlineHeader = "line,x,y";

// Writes the header and one line per streamline point, lines in the order drawn from 0,
// each from upstream to downstream, x and y in the field's coordinates as "%.9g".
void writeStreamlineData(const VectorField& field, const PictureLayout& layout,
                         std::span<const Streamline> lines, std::FILE* out);

}  // namespace quivera
