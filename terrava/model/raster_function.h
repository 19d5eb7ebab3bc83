#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/colour_maps.h"
#include "platform/gdi/geometry.h"
#include "platform/raster/level_rule.h"
#include "platform/raster/raster_grid.h"
#include "platform/raster/value_range.h"
#include "terrava/model/grid_function.h"

// One band of a raster as Terrava's grid function: the nodes are the pixel
// centres (x to the right, y upwards), a node without a value is NaN, the
// levels are spread by computeLevels over the valid values, and the band
// colours are a named colour map sampled at levelCount + 1 points.
//
// Glossary:
//   drawing size - the whole picture, as a data file's first line gives it:
//                  the map plus the margins and the legend (200 x 60 pixels).
//   ground units - the coordinates, with x scaled by the cosine of the middle
//                  latitude when they are degrees, so that the map keeps the
//                  land's proportions.
namespace terrava {

using raster::ValueRange;

inline constexpr int kDefaultRasterLevels = raster::kDefaultLevelCount;
// The map a raster gets without --size: as large as fits in 1000 x 700 pixels with
// the raster's aspect, neither side below 100 pixels.
inline constexpr int kRasterMapMaxWidth = 1000;
inline constexpr int kRasterMapMaxHeight = 700;
inline constexpr int kRasterMapMinSide = 100;
// The drawing around the map: margins and legend (the view's layout, kExtraWidth
// and kExtraHeight, asserts the same numbers).
inline constexpr int kDrawingExtraWidth = 200;
inline constexpr int kDrawingExtraHeight = 60;

// How a raster is shown: its levels, colours and drawing size.
struct RasterStyle {
    int levelCount = kDefaultRasterLevels;        // --levels N: about N round levels
    std::optional<double> interval;               // --interval D: every offset + k D instead
    double offset = 0;                            // --offset O
    std::vector<double> levelList;                // --levels-list A,B,C: these instead
    int indexEvery = raster::kDefaultIndexEvery;  // --index-every K
    gdi::ColourMapName colours = gdi::ColourMapName::Viridis;
    gdi::Size drawingSize{0, 0};  // the whole drawing; 0 x 0: the map of automaticMapSize
    // The range the levels and colours are spread over, whatever the band's values
    // (--range LO,HI, or every step's range); absent: the band's own range.
    std::optional<ValueRange> range;

    raster::LevelRule levelRule() const {
        return {levelCount, interval, offset, levelList, indexEvery};
    }
};

// The map size in pixels with the raster's aspect in ground units, as large as
// fits in kRasterMapMaxWidth x kRasterMapMaxHeight (each side rounded, at least
// kRasterMapMinSide).
gdi::Size automaticMapSize(const raster::RasterGrid& raster);

// Fills out with the raster's function: domain from the first to the last node,
// values[ix][iy] the raster's node (ix, iy) (NaN without a value), hasHoles, the
// isolines' frame of cells and value range, units, levels (raster::levelsFor over the
// range), colours and drawing size. False, out emptied, when the memory cannot be had
// (why empty) or the style's levels cannot be drawn (why says so).
bool functionFromRaster(const raster::RasterGrid& raster, const RasterStyle& style,
                        GridFunction& out, std::string& why);
inline bool functionFromRaster(const raster::RasterGrid& raster, const RasterStyle& style,
                               GridFunction& out) {
    std::string why;
    return functionFromRaster(raster, style, out, why);
}

}  // namespace terrava
