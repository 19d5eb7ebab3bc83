#pragma once
// Shaded relief: the light a terrain's nodes reflect, one byte a node, and the map's colours
// blended with it.
//
// Glossary:
//   shade       one byte a node: 0 where the node has no value, otherwise 1 + 254 x the cosine
//               of the angle between the light and the surface's normal (held at 1 where the
//               surface faces away from the light), rounded to the nearest byte
//   light       the direction the light comes from: azimuth clockwise from north, altitude
//               above the horizon, both in degrees (315 and 45 unless set)
//   z factor    the values' unit against the ground's: the values are taken as metres and
//               multiplied by it
//   ground      metres along the ground: a projected grid's coordinates times its linear unit;
//               a degree grid's y times the metres of a degree, its x also times the cosine of
//               the row's latitude (held at 0.01 near the poles)
//
// The slope of a node is Horn's: the x slope is the mean, weighted 1, 2, 1, of the slopes
// along the row below, the node's own row and the row above, and the y slope likewise over
// three columns. A node at the edge of the grid or beside a hole is shaded from its valid
// neighbours only: where one side of a row's (or column's) difference has no value, the
// difference is taken one-sided from the middle node, and where the outer row (column) has
// none the middle one's is used alone. At the grid's edges this is what gdaldem's
// -compute_edges gives (it extends the grid linearly); beside a hole gdaldem puts the middle
// node's value in place of the missing ones, which flattens the slope and draws a dark or
// bright rim.
//
// The multidirectional form weights the shades of the azimuths 225, 270, 315 and 360 by the
// node's aspect, as gdaldem's -multidirectional does.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace raster {

inline constexpr double kDefaultReliefAzimuth = 315.0;
inline constexpr double kDefaultReliefAltitude = 45.0;

enum class ReliefBlend {
    Multiply,  // colour x shade / 255
    Overlay,   // below a channel of 128: 2 x colour x shade; above: the screen of both
    Soft,      // soft light: (1 - 2s) c^2 + 2 s c, with c and s from 0 to 1
};

struct ReliefLight {
    double azimuth = kDefaultReliefAzimuth;
    double altitude = kDefaultReliefAltitude;
    double zFactor = 1.0;
    bool multidirectional = false;
};

// How the coordinates become metres along the ground.
struct ReliefGround {
    bool geographic = false;     // x longitude, y latitude, in degrees
    double metresPerUnit = 1.0;  // a projected unit, or a degree of latitude
};

// The nodes' values, one of rows x columns: node (c, r) at data[c * columnStep + r * rowStep],
// NaN without a value; row 0 has the smallest y.
template <class T>
struct NodeValues {
    const T* data = nullptr;
    std::ptrdiff_t columnStep = 1;
    std::ptrdiff_t rowStep = 0;
};

// The shades of the nodes, row by row from row 0 (the smallest y). xs and ys are the nodes'
// coordinates, increasing; the rows are shared among `threads` threads (at least one).
std::vector<std::uint8_t> shadeNodes(const NodeValues<double>& values, std::span<const double> xs,
                                     std::span<const double> ys, const ReliefGround& ground,
                                     const ReliefLight& light, int threads);
std::vector<std::uint8_t> shadeNodes(const NodeValues<float>& values, std::span<const double> xs,
                                     std::span<const double> ys, const ReliefGround& ground,
                                     const ReliefLight& light, int threads);

// A grid's shades with what is needed to find the shade at any point.
struct ReliefShade {
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> shade;  // rows x columns, row 0 the smallest y
    bool empty() const { return shade.empty(); }
    std::uint8_t at(int column, int row) const {
        return shade[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(column)];
    }
};

// Where a pixel's coordinate falls between two node lines: the cell from node index - 1 to
// index, and the share t of the way from the first; index 0 is outside the grid.
struct ShadePlace {
    int index = 0;
    float t = 0.0f;
};

// The blend of a colour word (0x00BBGGRR) with a shade, channel by channel, as a table of
// every channel and shade.
class ReliefBlender {
public:
    explicit ReliefBlender(ReliefBlend blend);
    ReliefBlend blend() const { return blend_; }
    std::uint8_t channel(int colour, int shade) const {
        return table_[static_cast<std::size_t>(colour) * 256 + static_cast<std::size_t>(shade)];
    }
    std::uint32_t colour(std::uint32_t word, int shade) const {
        return channel(static_cast<int>(word & 0xFF), shade) |
               static_cast<std::uint32_t>(channel(static_cast<int>((word >> 8) & 0xFF), shade))
                   << 8 |
               static_cast<std::uint32_t>(channel(static_cast<int>((word >> 16) & 0xFF), shade))
                   << 16;
    }
    // A channel blended with a shade as the mode says, rounded to the nearest byte.
    static int blendChannel(ReliefBlend blend, int colour, int shade);

private:
    ReliefBlend blend_;
    std::vector<std::uint8_t> table_;
};

// The shade between the four nodes of a cell, bilinear in the node shades; 0 when any of the
// four has no value (the cell is a hole) or the place is outside the grid.
int shadeAt(const ReliefShade& shade, const ShadePlace& column, const ShadePlace& row);

// Blends n colour words of one pixel row with the shade at each pixel (columns[k] and row);
// pixels whose shade is 0 (a hole, outside the grid) keep their colour.
void blendRow(std::uint32_t* words, std::size_t n, const ReliefShade& shade,
              std::span<const ShadePlace> columns, const ShadePlace& row,
              const ReliefBlender& blender);

// The place of a coordinate among increasing node coordinates (index 0 outside them).
ShadePlace shadePlace(std::span<const double> nodes, double position);

// The option's words: "multiply", "overlay", "soft"; false for any other.
bool parseReliefBlend(const std::string& word, ReliefBlend& blend);
const char* reliefBlendName(ReliefBlend blend);

// What a GeoTIFF of the shades needs besides them: the nodes' coordinates (pixel centres,
// evenly spaced) and the coordinate system (WKT, may be empty).
struct ShadeGeoreference {
    double xFirst = 0.0, xStep = 1.0;  // node 0's x and the spacing
    double yFirst = 0.0, yStep = 1.0;  // row 0's y and the spacing (row 0 the smallest y)
    std::string spatialReference;
};

// The shades as the bytes of a one-band Byte GeoTIFF, north up, no-data 0, made by GDAL (in
// memory: the caller writes them to a new file). False, with why, when GDAL fails.
bool shadeGeoTiff(const ReliefShade& shade, const ShadeGeoreference& where, std::string& bytes,
                  std::string& why);

}  // namespace raster
