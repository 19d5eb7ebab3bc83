/*
 * Turns a grid of heights into shade bytes, mixes those into coloured pixels and writes them as a
 * GeoTIFF held in memory. Both shadeNodes overloads go through shadeAll, which shares the rows
 * among threads; a Shader estimates the slope east and north at a node, and its Light turns the
 * two into a brightness. Throughout, 0 means no shade and 1 to 255 run from dark to bright. For
 * drawing, shadePlace locates a position between two nodes, shadeAt interpolates there and
 * blendRow applies ReliefBlender's table. Rows run from south to north until shadeGeoTiff turns
 * them over.
 */
#include "platform/raster/relief.h"

#include <gdal.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numbers>

#include "platform/base/parallel.h"

namespace raster {
namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
// Near a pole a degree of longitude is held at a hundredth of one of latitude.
constexpr double kLeastLongitudeScale = 0.01;
// Rows a task shades.
constexpr int kRowsPerTask = 64;

// The light's terms that do not depend on the node.
struct Light {
    bool multidirectional = false;
    double z = 1.0;
    double sinAlt = 0.0;
    double sinAzCosAlt = 0.0;  // single light
    double cosAzCosAlt = 0.0;
    double cosAlt = 0.0;  // multidirectional
    // Angles come in degrees. The azimuth's sine goes with x (east) and its cosine with y (north),
    // so it counts clockwise from north. The multidirectional light uses the altitude but not the
    // azimuth.
    explicit Light(const ReliefLight& light)
        : multidirectional(light.multidirectional),
          z(light.zFactor),
          sinAlt(std::sin(light.altitude * kRadians)),
          sinAzCosAlt(std::sin(light.azimuth * kRadians) * std::cos(light.altitude * kRadians)),
          cosAzCosAlt(std::cos(light.azimuth * kRadians) * std::cos(light.altitude * kRadians)),
          cosAlt(std::cos(light.altitude * kRadians)) {}

    // The shade of a surface rising p along x (east) and q along y (north) per metre.
    std::uint8_t shade(double p, double q) const {
        p *= z;
        q *= z;
        // Squared steepness. Dividing by sqrt(1 + slopes) brings the surface normal to unit
        // length, which keeps the cosine at 1 or below and the shade within 255.
        const double slopes = p * p + q * q;
        double value;
        if (!multidirectional) {
            const double cang =
                (sinAlt - p * sinAzCosAlt - q * cosAzCosAlt) / std::sqrt(1 + slopes);
            // A surface turned away from the light gets 1, not 0, because 0 is kept for no data.
            // With azimuth 315 and altitude 45, flat ground gives 1 + 254 * 0.707, stored as 181;
            // p = 1, q = 0 faces west and gives a cosine of 0.854, stored as 218.
            value = cang <= 0.0 ? 1.0 : 1.0 + 254.0 * cang;
        } else if (slopes == 0.0) {
            // Flat ground has no aspect, and the weighted sum below would divide 0 by 0. This is
            // the value that sum tends to as the slope vanishes, so there is no jump between the
            // branches.
            value = 1.0 + 254.0 * sinAlt;
        } else {
            // The shades from 225, 270, 315 and 360 degrees, each weighted by the square of the
            // sine of the angle between its azimuth and the aspect, halved.
            const double x = -p;
            const double y = q;
            const double c225 = std::cos(225 * kRadians) * cosAlt;
            auto lit = [](double v) { return v <= 0.0 ? 0.0 : v; };
            const double v225 = lit(sinAlt + (x - y) * c225);
            const double v270 = lit(sinAlt - x * cosAlt);
            const double v315 = lit(sinAlt + (x + y) * c225);
            const double v360 = lit(sinAlt - y * cosAlt);
            // Equals half of (p + q) squared, and w315 half of (p - q) squared, so no weight is
            // negative. The 225 and 315 weights add up to slopes, as do the 270 and 360 ones; the
            // total of twice slopes is why the factor is 127 and not 254.
            const double w225 = 0.5 * slopes - x * y;
            const double w270 = x * x;
            const double w315 = slopes - w225;
            const double w360 = y * y;
            value = 1.0 + 127.0 * (w225 * v225 + w270 * v270 + w315 * v315 + w360 * v360) / slopes /
                              std::sqrt(1 + slopes);
        }
        return static_cast<std::uint8_t>(std::min(255.0, value + 0.5));
    }
};

// Per node line of one axis: the reciprocals of the spans to the neighbours.
struct AxisSpans {
    // Each span is indexed by the node it belongs to, and uneven spacing is allowed: for x = 0,
    // 10, 30 the middle node has low 0.1, high 0.05 and both 1/30. A span reaching past either end
    // stays 0 and must not be used.
    std::vector<double> both, low, high;  // 1 / (x[i+1] - x[i-1]), 1 / (x[i] - x[i-1]), ...
    explicit AxisSpans(std::span<const double> x)
        : both(x.size(), 0.0), low(x.size(), 0.0), high(x.size(), 0.0) {
        const std::size_t n = x.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0) low[i] = 1.0 / (x[i] - x[i - 1]);
            if (i + 1 < n) high[i] = 1.0 / (x[i + 1] - x[i]);
            if (i > 0 && i + 1 < n) both[i] = 1.0 / (x[i + 1] - x[i - 1]);
        }
    }
};

// Holds what the tasks share while shading. shadeRows is const and writes just the rows it is
// given, so several threads can use one Shader on separate row ranges.
template <class T>
class Shader {
public:
    Shader(const NodeValues<T>& values, std::span<const double> xs, std::span<const double> ys,
           const ReliefGround& ground, const ReliefLight& light)
        : v_(values),
          columns_(static_cast<int>(xs.size())),
          rows_(static_cast<int>(ys.size())),
          xSpans_(xs),
          ySpans_(ys),
          light_(light) {
        metresX_.resize(ys.size());
        for (std::size_t r = 0; r < ys.size(); ++r) {
            // Meridians draw together towards the poles, so on geographic ground a unit of x
            // shrinks with the cosine of the row's latitude: at 60 degrees it is half a unit of y.
            // The lower bound keeps toX finite at the pole itself.
            const double scale = ground.geographic
                                     ? std::max(kLeastLongitudeScale, std::cos(ys[r] * kRadians))
                                     : 1.0;
            metresX_[r] = ground.metresPerUnit * scale;
        }
        metresY_ = ground.metresPerUnit;
    }

    // Shades rows first to last - 1. out points to the start of the whole grid, not of the range,
    // so row r lands in the same place whichever task shades it.
    void shadeRows(int first, int last, std::uint8_t* out) const {
        for (int r = first; r < last; ++r) {
            std::uint8_t* row =
                out + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_);
            const bool innerRow = r > 0 && r + 1 < rows_;
            const double toX = 1.0 / metresX_[static_cast<std::size_t>(r)];
            const double toY = 1.0 / metresY_;
            for (int c = 0; c < columns_; ++c) {
                const double centre = at(c, r);
                if (std::isnan(centre)) {
                    row[c] = 0;
                    continue;
                }
                // Fast path for nodes with all eight neighbours inside the grid; border nodes go
                // straight to the slower differences below.
                if (innerRow && c > 0 && c + 1 < columns_) {
                    // Horn's sums; a neighbour without a value makes them NaN.
                    const double nw = at(c - 1, r + 1), n = at(c, r + 1), ne = at(c + 1, r + 1);
                    const double w = at(c - 1, r), e = at(c + 1, r);
                    const double sw = at(c - 1, r - 1), s = at(c, r - 1), se = at(c + 1, r - 1);
                    // The weights on each side add up to 4, hence the 0.25; both then divides by
                    // the distance between the outer columns. With columns 10 m apart and a rise
                    // of 1 per column the sums differ by 8, giving 8 * 0.25 / 20 = 0.1.
                    const double p = ((ne + 2 * e + se) - (nw + 2 * w + sw)) * 0.25 *
                                     xSpans_.both[static_cast<std::size_t>(c)] * toX;
                    const double q = ((nw + 2 * n + ne) - (sw + 2 * s + se)) * 0.25 *
                                     ySpans_.both[static_cast<std::size_t>(r)] * toY;
                    // Both must be tested: p does not read the nodes due north and south, and q
                    // does not read those due east and west. If either is NaN, both slopes are
                    // worked out again from the neighbours that do have values.
                    if (!std::isnan(p) && !std::isnan(q)) {
                        row[c] = light_.shade(p, q);
                        continue;
                    }
                }
                // With every neighbour present this would give the same slopes as the sums above,
                // so shading does not change in method beside gaps and borders. The neighbouring
                // rows' differences are also scaled with this row's toX.
                row[c] = light_.shade(slopeX(c, r) * toX, slopeY(c, r) * toY);
            }
        }
    }

private:
    // The steps count elements, not bytes, so the values may lie by rows or by columns. There is
    // no range check here; has makes one before it calls this.
    double at(int c, int r) const {
        return static_cast<double>(v_.data[static_cast<std::ptrdiff_t>(c) * v_.columnStep +
                                           static_cast<std::ptrdiff_t>(r) * v_.rowStep]);
    }
    bool has(int c, int r) const {
        return c >= 0 && c < columns_ && r >= 0 && r < rows_ && !std::isnan(at(c, r));
    }

    // The difference along x through node (c, r) of row r: central, or one-sided from (c, r)
    // where one side has no value; false where there is none.
    bool rowDifference(int c, int r, double& d) const {
        if (r < 0 || r >= rows_) return false;
        const bool left = has(c - 1, r), right = has(c + 1, r), middle = has(c, r);
        const auto i = static_cast<std::size_t>(c);
        // A central difference does not need the middle node, so it also bridges a single missing
        // value. On false d is left as it was.
        if (left && right) {
            d = (at(c + 1, r) - at(c - 1, r)) * xSpans_.both[i];
        } else if (right && middle) {
            d = (at(c + 1, r) - at(c, r)) * xSpans_.high[i];
        } else if (left && middle) {
            d = (at(c, r) - at(c - 1, r)) * xSpans_.low[i];
        } else {
            return false;
        }
        return true;
    }
    // The same choice of differences along y, through node (c, r) of column c.
    bool columnDifference(int c, int r, double& d) const {
        if (c < 0 || c >= columns_) return false;
        const bool below = has(c, r - 1), above = has(c, r + 1), middle = has(c, r);
        const auto j = static_cast<std::size_t>(r);
        if (below && above) {
            d = (at(c, r + 1) - at(c, r - 1)) * ySpans_.both[j];
        } else if (above && middle) {
            d = (at(c, r + 1) - at(c, r)) * ySpans_.high[j];
        } else if (below && middle) {
            d = (at(c, r) - at(c, r - 1)) * ySpans_.low[j];
        } else {
            return false;
        }
        return true;
    }
    // Horn's weights 1, 2, 1 over the three differences; with an outer one missing the middle
    // one alone, and with the middle one missing the mean of the outer ones.
    static double weighted(bool hasLow, double low, bool hasMiddle, double middle, bool hasHigh,
                           double high) {
        // shadeRows skips nodes without a value, so the middle difference is missing only when
        // both neighbours on that line are. The outer lines then stand in for it.
        if (hasMiddle) return hasLow && hasHigh ? (low + 2 * middle + high) * 0.25 : middle;
        if (hasLow && hasHigh) return (low + high) * 0.5;
        if (hasLow) return low;
        if (hasHigh) return high;
        // No difference could be formed on any of the three lines: the slope counts as 0, and an
        // isolated node is shaded as flat along this axis.
        return 0.0;
    }
    double slopeX(int c, int r) const {
        double low = 0, middle = 0, high = 0;
        const bool a = rowDifference(c, r - 1, low);
        const bool b = rowDifference(c, r, middle);
        const bool h = rowDifference(c, r + 1, high);
        return weighted(a, low, b, middle, h, high);
    }
    double slopeY(int c, int r) const {
        double low = 0, middle = 0, high = 0;
        const bool a = columnDifference(c - 1, r, low);
        const bool b = columnDifference(c, r, middle);
        const bool h = columnDifference(c + 1, r, high);
        return weighted(a, low, b, middle, h, high);
    }

    NodeValues<T> v_;
    int columns_;
    int rows_;
    AxisSpans xSpans_;
    AxisSpans ySpans_;
    std::vector<double> metresX_;
    double metresY_ = 1.0;
    Light light_;
};

template <class T>
std::vector<std::uint8_t> shadeAll(const NodeValues<T>& values, std::span<const double> xs,
                                   std::span<const double> ys, const ReliefGround& ground,
                                   const ReliefLight& light, int threads) {
    const int rows = static_cast<int>(ys.size());
    std::vector<std::uint8_t> out(xs.size() * ys.size(), 0);
    // Leaves before the Shader is built when there is nothing to shade.
    if (xs.empty() || ys.empty()) return out;
    const Shader<T> shader(values, xs, ys, ground, light);
    // Rounds up so that the last, shorter block has its task: 130 rows give 3 tasks, of rows 0-63,
    // 64-127 and 128-129.
    const int tasks = (rows + kRowsPerTask - 1) / kRowsPerTask;
    // The tasks write to separate rows of out and therefore need no lock. They hold shader and out
    // by reference, so all must have finished before this function returns.
    base::runTasks(tasks, std::max(1, threads), [&](int task, int) {
        shader.shadeRows(task * kRowsPerTask, std::min(rows, (task + 1) * kRowsPerTask),
                         out.data());
    });
    return out;
}

}  // namespace

std::vector<std::uint8_t> shadeNodes(const NodeValues<double>& values, std::span<const double> xs,
                                     std::span<const double> ys, const ReliefGround& ground,
                                     const ReliefLight& light, int threads) {
    return shadeAll(values, xs, ys, ground, light, threads);
}

std::vector<std::uint8_t> shadeNodes(const NodeValues<float>& values, std::span<const double> xs,
                                     std::span<const double> ys, const ReliefGround& ground,
                                     const ReliefLight& light, int threads) {
    return shadeAll(values, xs, ys, ground, light, threads);
}

// Takes and returns values of 0 to 255. Adding 127 before dividing by 255 rounds to the nearest
// integer instead of down.
int ReliefBlender::blendChannel(ReliefBlend blend, int colour, int shade) {
    switch (blend) {
        case ReliefBlend::Multiply:
            return (colour * shade + 127) / 255;
        case ReliefBlend::Overlay:
            // Dark colours are multiplied and light ones screened, each at double strength: with
            // shade 181, colour 64 becomes 91 and colour 200 becomes 223.
            return colour < 128 ? (2 * colour * shade + 127) / 255
                                : 255 - (2 * (255 - colour) * (255 - shade) + 127) / 255;
        case ReliefBlend::Soft: {
            const double c = colour / 255.0;
            const double s = shade / 255.0;
            // A shade of one half leaves the colour alone; shade 0 squares it and shade 255 gives
            // 2c - c * c. Colour 100 thus ranges from 39 to 161, and black and white stay as they
            // are.
            const double r = (1 - 2 * s) * c * c + 2 * s * c;
            return std::clamp(static_cast<int>(r * 255.0 + 0.5), 0, 255);
        }
    }
    return colour;
}

// Works out every pair of colour and shade once, so that blending a pixel needs no arithmetic per
// channel. The colour picks the block of 256 entries and the shade the entry in it.
ReliefBlender::ReliefBlender(ReliefBlend blend) : blend_(blend), table_(256 * 256) {
    for (int c = 0; c < 256; ++c) {
        for (int s = 0; s < 256; ++s) {
            table_[static_cast<std::size_t>(c) * 256 + static_cast<std::size_t>(s)] =
                static_cast<std::uint8_t>(blendChannel(blend, c, s));
        }
    }
}

// Bilinear shade inside one grid cell, or 0 for none. A place's index names the cell's upper node,
// so both places must come from the nodes this shade was made on.
int shadeAt(const ReliefShade& shade, const ShadePlace& column, const ShadePlace& row) {
    if (column.index <= 0 || row.index <= 0 || shade.empty()) return 0;
    const int s00 = shade.at(column.index - 1, row.index - 1);
    const int s10 = shade.at(column.index, row.index - 1);
    const int s01 = shade.at(column.index - 1, row.index);
    const int s11 = shade.at(column.index, row.index);
    // One corner without a shade empties the whole cell, since 0 is a marker and would otherwise
    // darken the interpolation.
    if (s00 == 0 || s10 == 0 || s01 == 0 || s11 == 0) return 0;
    const float low = static_cast<float>(s00) + column.t * static_cast<float>(s10 - s00);
    const float high = static_cast<float>(s01) + column.t * static_cast<float>(s11 - s01);
    const float v = low + row.t * (high - low);
    // The lower bound of 1 keeps a real shade from turning into the no-shade marker. Corners 100,
    // 200 below and 120, 160 above with column.t 0.25 and row.t 0.5 give 125 and 130, then 127.5,
    // rounded to 128.
    return std::clamp(static_cast<int>(v + 0.5f), 1, 255);
}

// Blends n pixels in place; columns needs at least n entries. Pixels without a shade keep their
// colour.
void blendRow(std::uint32_t* words, std::size_t n, const ReliefShade& shade,
              std::span<const ShadePlace> columns, const ShadePlace& row,
              const ReliefBlender& blender) {
    if (row.index <= 0) return;
    for (std::size_t k = 0; k < n; ++k) {
        const int s = shadeAt(shade, columns[k], row);
        if (s != 0) words[k] = blender.colour(words[k], s);
    }
}

ShadePlace shadePlace(std::span<const double> nodes, double position) {
    const std::size_t n = nodes.size();
    // Written as negated comparisons so that a NaN position is turned away too. The nodes must
    // ascend, for this test and for the binary search.
    if (n < 2 || !(position >= nodes.front()) || !(position <= nodes.back())) return {};
    auto it = std::upper_bound(nodes.begin(), nodes.end(), position);
    std::size_t i = static_cast<std::size_t>(it - nodes.begin());
    // upper_bound returns the end for a position on the last node; the clamp puts it in the last
    // cell with t = 1. For nodes 0, 10, 20, position 15 gives index 2 and t 0.5, and position 20
    // gives index 2 and t 1.
    i = std::clamp<std::size_t>(i, 1, n - 1);
    const double t = (position - nodes[i - 1]) / (nodes[i] - nodes[i - 1]);
    return {static_cast<int>(i), static_cast<float>(std::clamp(t, 0.0, 1.0))};
}

// Matches the exact lower-case names of reliefBlendName and leaves blend unchanged on failure. A
// new blend has to join this list to be recognised.
bool parseReliefBlend(const std::string& word, ReliefBlend& blend) {
    for (const ReliefBlend b : {ReliefBlend::Multiply, ReliefBlend::Overlay, ReliefBlend::Soft}) {
        if (word == reliefBlendName(b)) {
            blend = b;
            return true;
        }
    }
    return false;
}

const char* reliefBlendName(ReliefBlend blend) {
    switch (blend) {
        case ReliefBlend::Multiply:
            return "multiply";
        case ReliefBlend::Overlay:
            return "overlay";
        case ReliefBlend::Soft:
            return "soft";
    }
    return "multiply";
}

bool shadeGeoTiff(const ReliefShade& shade, const ShadeGeoreference& where, std::string& bytes,
                  std::string& why) {
    GDALAllRegister();
    GDALDriverH driver = GDALGetDriverByName("GTiff");
    if (driver == nullptr) {
        why = "GDAL has no GeoTIFF driver";
        return false;
    }
    // Numbers the in-memory files, so that calls running at the same time do not write to the same
    // name.
    static std::atomic<int> serial{0};
    const std::string name = "/vsimem/fieldview-relief-" + std::to_string(++serial) + ".tif";
    GDALDatasetH ds =
        GDALCreate(driver, name.c_str(), shade.columns, shade.rows, 1, GDT_Byte, nullptr);
    if (ds == nullptr) {
        why = CPLGetLastErrorMsg();
        return false;
    }
    // North up: the file's first row is the grid's last (largest y).
    std::array<double, 6> transform{where.xFirst - 0.5 * where.xStep,
                                    where.xStep,
                                    0.0,
                                    where.yFirst + (shade.rows - 0.5) * where.yStep,
                                    0.0,
                                    -where.yStep};
    bool ok = GDALSetGeoTransform(ds, transform.data()) == CE_None;
    if (ok && !where.spatialReference.empty()) {
        ok = GDALSetProjection(ds, where.spatialReference.c_str()) == CE_None;
    }
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    // Declares the no-shade value 0 as no data, so that readers of the file can leave those pixels
    // out.
    ok = ok && GDALSetRasterNoDataValue(band, 0.0) == CE_None;
    for (int r = 0; ok && r < shade.rows; ++r) {
        // Takes the grid's rows from the last to the first, to match the negative y step of the
        // transform.
        const std::uint8_t* row =
            shade.shade.data() +
            static_cast<std::size_t>(shade.rows - 1 - r) * static_cast<std::size_t>(shade.columns);
        // GDALRasterIO takes a non-const buffer for reading and writing alike; with GF_Write it
        // only reads from it, so the cast changes nothing in the shade.
        ok = GDALRasterIO(band, GF_Write, 0, r, shade.columns, 1, const_cast<std::uint8_t*>(row),
                          shade.columns, 1, GDT_Byte, 0, 0) == CE_None;
    }
    // Fetched before the dataset is closed, as closing may itself replace GDAL's last error.
    if (!ok) why = CPLGetLastErrorMsg();
    // Closing writes out what GDAL still holds back, so the file's bytes are complete only after
    // this.
    GDALClose(ds);
    if (ok) {
        vsi_l_offset size = 0;
        // FALSE leaves the buffer with GDAL's memory file, so the bytes must be copied before
        // VSIUnlink frees it.
        GByte* data = VSIGetMemFileBuffer(name.c_str(), &size, FALSE);
        if (data != nullptr) {
            bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
        } else {
            ok = false;
            why = "GDAL wrote no GeoTIFF";
        }
    }
    VSIUnlink(name.c_str());
    return ok;
}

}  // namespace raster
