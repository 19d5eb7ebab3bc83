#pragma once
// Glossary:
//   node       one value of the grid: the centre of one raster pixel (of one block of
//              k x k pixels when the raster was reduced)
//   row        the nodes of one y; row 0 has the smallest y, so a north-up raster is
//              flipped from its file order and shows as a map does
//   no data    a node without a value: the band's no-data value, or NaN
//   reduction  k of a raster read at 1:k, each node the mean of the valid pixels of a
//              k x k block (1: every pixel is a node)

#include <cstdint>
#include <string>
#include <vector>

namespace raster {

// One band of a raster as a grid of nodes with strictly increasing coordinates.
struct RasterGrid {
    int columns = 0;                  // nodes along x, at least 2
    int rows = 0;                     // nodes along y, at least 2
    std::vector<double> xs;           // columns node x coordinates, increasing
    std::vector<double> ys;           // rows node y coordinates, increasing
    std::vector<double> values;       // rows x columns, row by row from row 0; NaN where no data
    std::vector<std::uint8_t> valid;  // 1 where the node has a value, row by row as values
    std::int64_t validCount = 0;      // how many nodes have a value (at least 1)
    double minValue = 0.0;            // over the valid nodes
    double maxValue = 0.0;
    int reduction = 1;  // k of a reduced read
    // Read from the raster's overviews (a raster of more pixels than the readers take): the
    // overview's size in pixels, 0 x 0 when the raster itself was read. reduction is then the
    // whole raster's pixels per node, rounded.
    int overviewColumns = 0;
    int overviewRows = 0;
    int sourceColumns = 0;  // the raster's own size in pixels
    int sourceRows = 0;
    std::string coordinateSystem;  // the coordinate system's name; empty when unknown
    std::string units;             // the coordinates' units ("metre", "degree"); may be empty
    bool geographic = false;       // coordinates are longitude and latitude in degrees
    // Metres along the ground of one unit of the coordinates: a projected system's linear
    // unit, a degree of latitude on a geographic system's ellipsoid; 1 when unknown.
    double metresPerUnit = 1.0;
    std::string spatialReference;  // the coordinate system as WKT; empty when unknown
    std::string valueUnits;        // the values' unit ("degC", "m"); empty when unknown
    int band = 1;                  // the band read, from 1
    int bandCount = 1;             // the bands (time steps) of the raster or variable
    std::string stepDate;          // the band's date ("2024-09-12 06:00"); empty when none
    std::string variable;          // the variable read, of a file of several; may be empty

    bool hasHoles() const { return validCount < static_cast<std::int64_t>(valid.size()); }
    double valueAt(int column, int row) const {
        return values[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(column)];
    }
    bool isValid(int column, int row) const {
        return valid[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(column)] != 0;
    }
};

}  // namespace raster
