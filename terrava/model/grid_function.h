#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/color.h"
#include "platform/gdi/surface.h"
#include "platform/raster/level_rule.h"
#include "platform/raster/relief.h"
#include "terrava/model/node_table.h"

// A real function of two variables sampled at the nodes of a regular grid.
//
// Glossary:
//   node   - grid point (ix, iy) at x = xMin + ix * (xMax - xMin) / (nodeCountX - 1),
//            y likewise; iy = 0 is the bottom row (y = yMin).
//   cell   - the rectangle between four neighbouring nodes.
//   level  - one of levelCount values spaced evenly strictly inside the value range.
//   band   - the values between two neighbouring levels (below the first, above
//            the last); band k is shown in colors[k], so there are levelCount + 1.
//   map    - the mapWidth x mapHeight picture of the function; map pixel (px, py),
//            py counted down from the top, shows x = xMin + px / mapWidth * (xMax - xMin),
//            y = yMin + (1 - py / mapHeight) * (yMax - yMin).
//   colour - a colour word 0x00BBGGRR (red in the low byte).
//   hole   - a cell with a node without a value (NaN, from a raster's no data) at
//            any corner; valueAt is NaN inside it, and it holds no isoline.
namespace terrava {

// Where a coordinate falls along one axis, as valueAt sees it: the cell spans
// nodes index - 1 and index; fromLow and toHigh are the distances to the
// cell's low and high node lines, width their sum as the grid computes it.
// The frame in which the isolines' tolerances (node and centre tolerance, duplicate
// radius, parabola flatness) and the orientation probe are measured.
enum class IsolineFrame {
    Domain,         // domain and value units as they are: a data file's documented arithmetic
    CellsAndRange,  // positions in cells, values relative to the value range (a raster), so
                    // that the isolines do not depend on the scale of coordinates or values
};

// The shaded relief the map images are blended with: off, or the light and the blend.
struct MapRelief {
    bool on = false;
    raster::ReliefLight light;
    raster::ReliefBlend blend = raster::ReliefBlend::Multiply;
    friend bool operator==(const MapRelief& a, const MapRelief& b) {
        return a.on == b.on && (!a.on || (a.blend == b.blend && sameLight(a.light, b.light)));
    }
    static bool sameLight(const raster::ReliefLight& a, const raster::ReliefLight& b) {
        return a.azimuth == b.azimuth && a.altitude == b.altitude && a.zFactor == b.zFactor &&
               a.multidirectional == b.multidirectional;
    }
};

struct AxisCell {
    int index = 1;
    double fromLow = 0;  // coordinate - low node coordinate
    double toHigh = 0;   // high node coordinate - coordinate
    double width = 1;    // high node coordinate - low node coordinate
};

class GridFunction {
public:
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    std::int32_t nodeCountX = 0;
    std::int32_t nodeCountY = 0;
    std::int32_t levelCount = 0;
    double minValue = 0;
    double maxValue = 0;
    std::int32_t windowWidth = 0;  // the whole drawing, from the data file
    std::int32_t windowHeight = 0;
    std::int32_t mapWidth = 0;   // windowWidth - 200, set by the view
    std::int32_t mapHeight = 0;  // windowHeight - 60, set by the view
    // The map in stepped and in blended colours, mapWidth x mapHeight as they
    // were when buildImages ran; both empty (absent) until then.
    gdi::Surface steppedBitmap;
    gdi::Surface blendedBitmap;
    std::vector<gdi::ColorWord> colors;  // levelCount + 1 band colours
    NodeTable values;                    // values[ix][iy]
    std::vector<double> levels;          // levelCount values, ascending
    // A raster's index lines, one flag per level (round levels: the multiples of five
    // steps); empty: every fifth level from the lowest.
    std::vector<bool> indexLevels;
    // The decimals a raster's round levels need ("%.Nf"); absent: the documented format.
    std::optional<int> levelDecimals;
    // Some nodes are NaN (no data): the colourings then paint NaN in gdi::kNoDataColor.
    // Data files hold finite values only, so for them it stays false.
    bool hasHoles = false;
    // Rasters measure the isolines' tolerances in cells and in the value range.
    IsolineFrame isolineFrame = IsolineFrame::Domain;
    // The units of x and y for the readout ("metre", "degree"); empty when not known.
    std::string units;
    // The values' unit as written after a value ("°C", "m"); empty when not known.
    std::string valueUnits;
    // The date of the time step the values are ("2024-09-12 06:00"); empty when none.
    std::string stepDate;
    // How the coordinates become metres along the ground for the relief (a data file's as
    // they are), and a raster's coordinate system as WKT (empty when none).
    raster::ReliefGround ground;
    std::string spatialReference;
    // What the next buildImages blends the images with, and what the images hold.
    MapRelief relief;
    MapRelief imagesRelief;

    // Whether level k is an index line (drawn 2 pixels wide, labelled first).
    bool isIndexLevel(std::size_t k) const {
        return k < indexLevels.size() ? static_cast<bool>(indexLevels[k])
                                      : k % raster::kDefaultIndexEvery == 0;
    }

    // Releases everything, then sizes levels, colors and values (contents 0)
    // and stores the counts. Returns false, leaving an empty grid, when a count
    // is out of range or the memory cannot be had.
    bool allocate(int countX, int countY, int countLevels);
    // Frees the arrays and both images; counts and range stay as they are.
    void release();
    // minValue, maxValue and levels from values (all nodes must be set); NaN
    // nodes (no data) take no part, and with no other node the range is 0 to 0.
    void computeLevels();
    // minValue low, maxValue high and levels spread over them as computeLevels spreads
    // them over the values' range: a range given whatever the data (--range, the range of
    // every step of a series). low must not be above high.
    void spreadLevels(double low, double high);

    // Bilinear value at (x, y); 0 outside the closed domain (or on an empty grid).
    double valueAt(double x, double y) const;
    // valueAt of the point that map pixel (px, py) shows; 0 when there is no map.
    double valueAtPixel(int px, int py) const;
    // Colour of the band holding v (a value equal to a level is in the band above).
    gdi::ColorWord steppedColor(double v) const;
    // Colour fading linearly from the middle of one band to the middle of the next.
    gdi::ColorWord blendedColor(double v) const;

    // The shades of the nodes in the light (kept until the values change or another light
    // is asked for); rows from the bottom (iy), columns ix. threads as for buildImages.
    const raster::ReliefShade& nodeShades(const raster::ReliefLight& light, int threads = 0);
    // The georeferencing of the nodes for a GeoTIFF of their shades.
    raster::ShadeGeoreference shadeGeoreference() const;

    // Rebuilds both map images at mapWidth x mapHeight (absent when either is
    // 0 or less). The rows are shared among `threads` threads (0: the usable
    // processors); the result is the same as evaluating every pixel in turn.
    // Returns false (images absent) when the memory cannot be had.
    bool buildImages(int threads = 0);

    // The cell search of valueAt along x and along y, found in constant time
    // with the result of a scan from the first cell: a point on an inner node
    // line belongs to the cell on its right (above it), the far edge to the
    // last cell. Only for grids with at least two nodes per axis.
    AxisCell columnOf(double x) const;
    AxisCell rowOf(double y) const;
    // The bilinear formula of valueAt for a point already located.
    double bilinear(const AxisCell& column, const AxisCell& row) const {
        return bilinearNumerator(column, row) / (row.width * column.width);
    }
    // The formula's numerator, which the division by the cell's area makes the value.
    double bilinearNumerator(const AxisCell& column, const AxisCell& row) const {
        const int i = column.index;
        const int j = row.index;
        const double* high = values[i];
        const double* low = values[i - 1];
        return (column.fromLow * high[j] + column.toHigh * low[j]) * row.fromLow +
               (column.fromLow * high[j - 1] + column.toHigh * low[j - 1]) * row.toHigh;
    }
    bool hasNodes() const { return nodeCountX >= 2 && nodeCountY >= 2 && !values.empty(); }

private:
    raster::ReliefShade shades_;  // of shadesLight_, while shadesKept_
    raster::ReliefLight shadesLight_;
    bool shadesKept_ = false;
};

}  // namespace terrava
