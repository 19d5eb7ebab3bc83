// Places streamlines on a small grid made from the input: its size, the separation and the
// cells' pixel sizes from the first bytes, then the vectors a byte a component (-2 to 2,
// or no data, infinities and a huge value), the rest of the grid a gentle rotation. Checked: every
// line has two points or more, all in the grid area and none in a hole (a cell with a non-finite
// corner), a closed line ends on its first point, and one and three threads give the same lines bit
// for bit.
//
// The grid area stays within 600 x 600 pixels and the separation at 2 pixels or more, so
// that no run places many lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "quivera/field/streamlines.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool inHole(const quivera::FlowGrid& grid, const quivera::StreamlineOptions& options,
            quivera::PlanePoint p) {
    const int j = std::min(static_cast<int>(p.x / options.cellWidth), grid.columns - 2);
    const int i = std::min(static_cast<int>(p.y / options.cellHeight), grid.rows - 2);
    for (const int n : {i * grid.columns + j, i * grid.columns + j + 1, (i + 1) * grid.columns + j,
                        (i + 1) * grid.columns + j + 1}) {
        const quivera::VectorSample& s = grid.samples[n];
        if (!std::isfinite(s.vx) || !std::isfinite(s.vy)) return true;
    }
    return false;
}

// A vector component from one byte: -2 to 2 in steps of 1/63, or for the last codes
// no data, infinities and a value far beyond the others.
float component(std::uint8_t b) {
    switch (b) {
        case 255:
            return std::nanf("");
        case 254:
            return INFINITY;
        case 253:
            return -INFINITY;
        case 252:
            return 1e30f;
        default:
            return (static_cast<float>(b) - 126.0f) / 63.0f;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const int columns = 2 + data[0] % 16;
    const int rows = 2 + data[1] % 16;
    quivera::StreamlineOptions options;
    options.separation = 2.0 + data[2] % 39;
    options.cellWidth = 0.5 + (data[3] % 80) * 0.5;
    options.cellHeight = 0.5 + (data[4] % 80) * 0.5;
    if ((columns - 1) * options.cellWidth > 600.0 || (rows - 1) * options.cellHeight > 600.0)
        return 0;
    std::vector<quivera::VectorSample> samples(static_cast<std::size_t>(columns) * rows);
    std::size_t at = 5;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            quivera::VectorSample& s = samples[static_cast<std::size_t>(i) * columns + j];
            s = {static_cast<float>(0.5 - double(i) / rows),
                 static_cast<float>(double(j) / columns - 0.5)};
            if (at + 2 <= size) {
                s = {component(data[at]), component(data[at + 1])};
                at += 2;
            }
        }
    }
    const quivera::FlowGrid grid{columns, rows, samples.data(), 0.0, 1.0, 0.0, 1.0};
    const double width = (columns - 1) * options.cellWidth;
    const double height = (rows - 1) * options.cellHeight;

    options.threads = 1;
    const std::vector<quivera::Streamline> lines = quivera::placeStreamlines(grid, options);
    for (const quivera::Streamline& line : lines) {
        require(line.points.size() >= 2);
        for (const quivera::PlanePoint& p : line.points) {
            require(p.x >= 0.0 && p.x <= width && p.y >= 0.0 && p.y <= height);
            require(!inHole(grid, options, p));
        }
        if (line.closed) {
            require(line.points.back().x == line.points.front().x);
            require(line.points.back().y == line.points.front().y);
        }
    }
    options.threads = 3;
    const std::vector<quivera::Streamline> again = quivera::placeStreamlines(grid, options);
    require(again.size() == lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        require(again[n].points.size() == lines[n].points.size());
        require(again[n].closed == lines[n].closed);
        for (std::size_t k = 0; k < lines[n].points.size(); ++k) {
            require(again[n].points[k].x == lines[n].points[k].x);
            require(again[n].points[k].y == lines[n].points[k].y);
        }
    }
    return 0;
}
