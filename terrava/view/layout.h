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
    int mapWidth = 0;   // W
    int mapHeight = 0;  // H

    bool noDataSwatch = false;  // room for the "no data" swatch below the strip

    PictureLayout(int W, int H, bool swatch = false)
        : mapWidth(W), mapHeight(H), noDataSwatch(swatch) {}

    // A map of at least one pixel each way; without one the drawing shows
    // the outer frame and the legend only.
    bool hasMap() const { return mapWidth > 0 && mapHeight > 0; }

    // Outer frame from (0, 0) to here: the drawing's size.
    int drawingRight() const { return mapWidth + kExtraWidth; }
    int drawingBottom() const { return mapHeight + kExtraHeight; }

    // Map pixel (px, py) is drawing pixel (px + 30, py + 30).
    int mapLeft() const { return kMapMargin; }
    int mapTop() const { return kMapMargin; }
    int mapRight() const { return mapWidth + kMapMargin; }  // the border's right edge
    int mapBottom() const { return mapHeight + kMapMargin; }

    int legendLeft() const { return mapWidth + kLegendBoxLeft; }
    int legendRight() const { return mapWidth + kLegendBoxRight; }
    int legendTop() const { return kMapMargin; }
    int legendBottom() const { return mapBottom(); }

    int stripBoxLeft() const { return legendLeft() + kStripBoxInset; }
    int stripBoxTop() const { return legendTop() + kStripBoxInset; }
    int stripBoxRight() const { return stripLeft() + kStripWidth; }
    int stripBoxBottom() const { return mapHeight + kStripBottomGap - swatchRoom(); }

    int stripLeft() const { return mapWidth + kStripLeft; }
    int stripTop() const { return kStripTop; }
    // Rows kStripTop .. H + 19: minValue at the top, maxValue at the bottom.
    int stripRows() const { return mapHeight - kStripBottomGap - swatchRoom(); }

    // The "no data" swatch: a box as wide as the strip's from H + 4 to H + 20,
    // filled inside (rows H + 5 .. H + 19), its label centred on swatchMiddle.
    int swatchRoom() const { return noDataSwatch ? kNoDataRoom : 0; }
    int swatchBoxTop() const { return mapHeight + kNoDataSwatchTop; }
    int swatchBoxBottom() const { return mapHeight + kStripBottomGap; }
    int swatchMiddle() const { return (swatchBoxTop() + swatchBoxBottom()) / 2; }

    int tickLeft() const { return mapWidth + kTickLeft; }
    int tickEnd() const { return mapWidth + kTickEnd; }
    int labelLeft() const { return mapWidth + kLabelLeft; }

    int xLabelTop() const { return mapBottom() + kAxisLabelGap; }  // x labels below the map
    int yLabelRight() const { return mapLeft() - kAxisLabelGap; }  // y labels left of it
};

// The map pixel under a point of the drawing (outside the map too); a point within the
// margin of the smallest int stays as far off the map as int allows.
inline gdi::Point mapPixelAt(gdi::Point drawing) {
    const auto shift = [](int v) {
        return v < std::numeric_limits<int>::min() + kMapMargin ? std::numeric_limits<int>::min()
                                                                : v - kMapMargin;
    };
    return {shift(drawing.x), shift(drawing.y)};
}

}  // namespace terrava
