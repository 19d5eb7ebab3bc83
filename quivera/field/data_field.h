#pragma once
// A vector field of measured data: the two components read from rasters GDAL reads
// (platform/raster), each component one band of one raster, both on one grid.
//
// Glossary:
//   source  - what one component is read from: a file, a variable of a file
//             (NETCDF:"winds.nc":UWND), a GRIB message (a band of the file).
//   pair    - the two sources of one field, x component (u, eastward) first.
//   node    - one value of both components: the grid's (row, column); row 0 has the
//             smallest y, column 0 the smallest x.
//   hole    - a node where either component is no data or not finite: no arrow, no
//             streamline point, left out of the magnitude range.
//
// A file that holds both components is recognised by what it holds: a NetCDF (or any
// file of several variables) by the variables' standard_name (eastward_* and
// northward_*, x_* and y_*) or their usual names (u/v, uwnd/vwnd, ugrd/vgrd, u10/v10,
// uo/vo, case-insensitive); a GRIB file by its UGRD and VGRD messages at one level; a
// raster of exactly two bands by its bands.

#include <string>
#include <vector>

#include "platform/raster/raster_grid.h"
#include "platform/raster/raster_reader.h"
#include "quivera/field/field_result.h"
#include "quivera/field/vector_field.h"

namespace quivera {

// What to read: either a file that holds both components, or the two sources.
struct DataRequest {
    std::string file;   // quivera FILE: a file holding both components
    std::string u;      // --u SOURCE: the x component
    std::string v;      // --v SOURCE: the y component
    int band = 1;       // --band K: the band of both sources, from 1
    std::string level;  // --level: a GRIB file's level among several ("10-HTGL")
    raster::RasterLimits limits;
    // The threads the two components are read on: 1 or 2; 0: two when there are
    // processors to spare. netCDF and HDF files are read on one whatever this says.
    int threads = 0;
};

// The two components as read, and what was read for each.
struct DataPair {
    raster::RasterGrid u;
    raster::RasterGrid v;
    std::string uSource;  // "NETCDF:\"winds.nc\":u10", "winds.grb2 band 3"
    std::string vSource;
    // Which pair was taken of several and how to choose another; empty otherwise.
    std::string note;
    // What was asked for, its sources made absolute (data_file.h's absoluteSource).
    std::string file;
    std::string uRequested;
    std::string vRequested;
    int band = 1;
    std::string level;
};

struct DataRead {
    bool ok = false;
    std::string reason;  // on failure, naming the file and why
    std::string note;    // as DataPair::note
    bool cancelled = false;
};

// Reads the pair a request names (a file holding both, or --u and --v); on failure the
// reason names the file and why, and pair is left as it was.
DataRead readDataPair(const DataRequest& request, DataPair& pair);

// The pairs of variable names a file's variables offer, in the order they were found:
// by standard_name first (the description GDAL gives), then by usual names.
struct NamedPair {
    std::string u;
    std::string v;
};
std::vector<NamedPair> recognisedPairs(const std::vector<raster::RasterVariable>& variables);

// Whether the two components lie on one grid (the same size and node coordinates); if
// not, why, naming both.
bool sameGrid(const raster::RasterGrid& u, const raster::RasterGrid& v, const std::string& uSource,
              const std::string& vSource, std::string& why);

// A window of the data's coordinates to zoom into (the nodes inside it are kept).
struct DataWindow {
    double xMin;
    double xMax;
    double yMin;
    double yMax;
};

// Takes the pair into the field: its nodes as the grid (xSteps + 1 columns at the nodes'
// x coordinates, ySteps + 1 rows), the domain the nodes' extent, the vectors, magnitudes,
// angles, and visibility (0 at holes), the magnitude range over the nodes that are not
// holes, the levels for it (the colours kept). With a window, only the nodes inside it.
// On failure (fewer than 2 x 2 nodes inside the window, a grid too large, no memory) the
// field is unchanged. The nodes are taken on `threads` threads (0: as many as there are
// processors for a big grid); the field is the same at every count.
FieldResult takeDataPair(VectorField& field, const DataPair& pair,
                         const DataWindow* window = nullptr, int threads = 0);

// The node of the field's data nearest to a point of its coordinates (a point beyond
// the end nodes counts as at them); false for a field of formulas.
bool nearestNode(const VectorField& field, double x, double y, int& row, int& column);

}  // namespace quivera
