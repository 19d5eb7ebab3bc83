#pragma once

#include <optional>
#include <string>
#include <vector>

#include "isoline/model/mesh_reader.h"
#include "platform/raster/level_rule.h"
#include "platform/raster/raster_grid.h"
#include "platform/raster/raster_reader.h"
#include "platform/raster/value_range.h"

// Glossary:
//   raster mesh  a raster band as a rectilinear mesh: its nodes are the pixel centres, x to
//                the right and y upwards, and a no-data node holds NaN
//   hole         a cell with a NaN node at any corner: it has no colour of the scale and no
//                isoline enters it
//   source       what the document's mesh was read from: a mesh file or a raster, and for a
//                raster its units and the reduction it was read at

namespace isoline {

// A raster is read with at most as many nodes as a mesh file may hold.
static_assert(maxNodeCount == raster::kMaxRasterNodes);

// The levels of a raster when the command line does not set them.
inline constexpr int kDefaultRasterLevels = 10;

struct MeshSource {
    bool raster = false;           // false: an Isoline mesh file
    std::string units;             // the coordinates' units as written ("m", "°"); may be empty
    bool geographic = false;       // longitude and latitude in degrees
    double metresPerUnit = 1.0;    // metres along the ground of a coordinate unit (a degree)
    std::string spatialReference;  // the coordinate system as WKT; empty when unknown
    // A raster's node coordinates in double precision (the mesh holds them as floats).
    std::vector<double> nodeXs;
    std::vector<double> nodeYs;
    bool hasHoles = false;    // some node has no value
    int reduction = 1;        // k of a raster read at 1:k
    int overviewColumns = 0;  // the overview read, of a raster read from its overviews
    int overviewRows = 0;
    int sourceColumns = 0;  // the raster's own size in pixels
    int sourceRows = 0;
    int columns = 0;  // the mesh's nodes
    int rows = 0;
    std::string valueUnits;  // the values' unit ("degC"); empty when not known
    int band = 1;            // the band shown, from 1
    int bandCount = 1;       // the raster's bands (a model run's time steps)
    std::string stepDate;    // the band's date; empty when it has none
    std::string variable;    // the variable shown, of a file of several; may be empty
    std::optional<raster::ValueRange> range;  // --range: the levels' range whatever the data
    // What the window shown holds of a raster read reduced, when it was read again in
    // detail: "1:1", "1:2 from overviews"; empty when the mesh as read is shown.
    std::string shown;
    // A raster's levels (round ones about --levels N, --interval, --levels-list) and its
    // index lines; absent for a mesh file, whose levels are the centres of its equal bins.
    std::optional<raster::LevelRule> levelRule;
};

// The mesh of a raster grid with levelCount levels, or the reason it cannot be one: the
// coordinates must stay strictly increasing and the values finite in single precision, and
// values that differ must still differ as floats (not all below the smallest normal float).
// The reason does not name the file.
MeshReadResult meshFromRaster(const raster::RasterGrid& grid, int levelCount);

// What a raster read at 1:k says, in the status bar and on standard error (see
// raster::reductionText); empty for a raster read whole.
std::string reductionText(const MeshSource& source);

}  // namespace isoline
