#pragma once

#include <limits>

#include "platform/gdi/geometry.h"
#include "terrava/isolines/isoline_drawing.h"
#include "terrava/model/raster_function.h"

// The fixed layout of the Terrava drawing, in drawing coordinates (origin at
// the top-left corner of the whole drawing, x to the right, y down). The map
// of W x H pixels sits kMapMargin (30) pixels in from the top-left corner; the
// legend stands to its right:
//
//   (0, 0) +---------------------------------------------------+
//          |  30   map W x H    30  legend box 110 wide     30 |
//          |                         strip | ticks | labels    |
//          +---------------------------------------------------+ (W + 200, H + 60)
//
// A drawing of windowWidth x windowHeight pixels thus holds a map of
// (windowWidth - 200) x (windowHeight - 60); a drawing of 200 x 60 or less
// has no map at all (see PictureLayout::hasMap).
//
// With the axes on, the map gives up the axes room (axes::kAxisRoom) on its left
// and at its bottom: it is (W - room) x (H - room) with its corner at (30 + room,
// 30), where W x H is the map area the drawing holds. The frame, the legend and
// the readout's labels stay where the map area puts them.
namespace terrava {

// Drawing size minus map size: the margins and the legend.
inline constexpr int kExtraWidth = 200;  // 30 + W + 30 + 110 (legend) + 30
inline constexpr int kExtraHeight = 60;  // 30 above the map, 30 below it

// The legend, in x from the map's right edge W (the map itself starts at 30).
inline constexpr int kLegendBoxLeft = 60;    // box from W + 60 ...
inline constexpr int kLegendBoxRight = 170;  // ... to W + 170
inline constexpr int kStripBoxInset = 9;     // the strip's box 9 pixels inside the legend box
inline constexpr int kStripLeft = 70;        // strip columns W + 70 .. W + 99
inline constexpr int kStripWidth = 30;
inline constexpr int kStripTop = 40;        // the strip's first row (minValue)
inline constexpr int kStripBottomGap = 20;  // rows up to H + 19, the box's bottom at H + 20
inline constexpr int kTickLeft = 100;       // level ticks from W + 100 ...
inline constexpr int kTickEnd = 109;        // ... to W + 109, its end pixel left out
inline constexpr int kLabelLeft = 110;      // level labels from W + 110
inline constexpr int kAxisLabelGap = 6;     // readout labels 6 pixels off the map's edges
// A function with holes keeps the bottom of the strip's column for the "no data"
// swatch: the strip's box ends kNoDataRoom rows higher, and the swatch's box runs
// from H + 4 to the strip box's usual bottom, H + 20.
inline constexpr int kNoDataRoom = 26;
inline constexpr int kNoDataSwatchTop = 4;  // the swatch's box from H + 4

static_assert(kExtraWidth == kDrawingExtraWidth && kExtraHeight == kDrawingExtraHeight,
              "a raster's drawing size is its map plus these margins");

// Where every element of the drawing lies for one map size.
struct PictureLayout {
    int mapWidth = 0;   // W, less the axes room
    int mapHeight = 0;  // H, less the axes room

    bool noDataSwatch = false;  // room for the "no data" swatch below the strip
    int axesRoom = 0;           // the axes' room left of and below the map, or 0

    PictureLayout(int W, int H, bool swatch = false, int axes = 0)
        : mapWidth(W), mapHeight(H), noDataSwatch(swatch), axesRoom(axes) {}

    // A map of at least one pixel each way; without one the drawing shows
    // the outer frame and the legend only.
    bool hasMap() const { return mapWidth > 0 && mapHeight > 0; }

    // The map area: the map with the axes' room (W x H of the drawing).
    int areaWidth() const { return mapWidth + axesRoom; }
    int areaHeight() const { return mapHeight + axesRoom; }

    // Outer frame from (0, 0) to here: the drawing's size.
    int drawingRight() const { return areaWidth() + kExtraWidth; }
    int drawingBottom() const { return areaHeight() + kExtraHeight; }

    // Map pixel (px, py) is drawing pixel (px + mapLeft, py + 30); mapLeft is 30
    // without the axes.
    int mapLeft() const { return kMapMargin + axesRoom; }
    int mapTop() const { return kMapMargin; }
    int mapRight() const { return mapLeft() + mapWidth; }  // the border's right edge
    int mapBottom() const { return mapHeight + kMapMargin; }
    int areaBottom() const { return areaHeight() + kMapMargin; }

    int legendLeft() const { return areaWidth() + kLegendBoxLeft; }
    int legendRight() const { return areaWidth() + kLegendBoxRight; }
    int legendTop() const { return kMapMargin; }
    int legendBottom() const { return areaBottom(); }

    int stripBoxLeft() const { return legendLeft() + kStripBoxInset; }
    int stripBoxTop() const { return legendTop() + kStripBoxInset; }
    int stripBoxRight() const { return stripLeft() + kStripWidth; }
    int stripBoxBottom() const { return areaHeight() + kStripBottomGap - swatchRoom(); }

    int stripLeft() const { return areaWidth() + kStripLeft; }
    int stripTop() const { return kStripTop; }
    // Rows kStripTop .. H + 19: minValue at the top, maxValue at the bottom.
    int stripRows() const { return areaHeight() - kStripBottomGap - swatchRoom(); }

    // The "no data" swatch: a box as wide as the strip's from H + 4 to H + 20,
    // filled inside (rows H + 5 .. H + 19), its label centred on swatchMiddle.
    int swatchRoom() const { return noDataSwatch ? kNoDataRoom : 0; }
    int swatchBoxTop() const { return areaHeight() + kNoDataSwatchTop; }
    int swatchBoxBottom() const { return areaHeight() + kStripBottomGap; }
    int swatchMiddle() const { return (swatchBoxTop() + swatchBoxBottom()) / 2; }

    int tickLeft() const { return areaWidth() + kTickLeft; }
    int tickEnd() const { return areaWidth() + kTickEnd; }
    int labelLeft() const { return areaWidth() + kLabelLeft; }

    // The readout's labels, below the map area and left of it (beyond the axes).
    int xLabelTop() const { return areaBottom() + kAxisLabelGap; }
    int yLabelRight() const { return kMapMargin - kAxisLabelGap; }

    // The map pixel under a point of the drawing (outside the map too); a point within
    // the margin of the smallest int stays as far off the map as int allows.
    gdi::Point mapPixelAt(gdi::Point drawing) const {
        const auto shift = [](int v, int by) {
            return v < std::numeric_limits<int>::min() + by ? std::numeric_limits<int>::min()
                                                            : v - by;
        };
        return {shift(drawing.x, mapLeft()), shift(drawing.y, mapTop())};
    }
};

}  // namespace terrava
