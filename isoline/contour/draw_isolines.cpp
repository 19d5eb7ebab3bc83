#include "isoline/contour/draw_isolines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace isoline {

namespace {

struct Corner {
    float x, y, z;
};

// a + offset held between a and b: rounding in the offset must not put a crossing point past
// the end of its side, and so outside the window.
double between(double a, double offset, double b) {
    return std::clamp(a + offset, std::min(a, b), std::max(a, b));
}

bool sideCrossed(float za, float zb, float level) {
    return (za <= level && level < zb) || (zb < level && level <= za);
}

inline void triangleStep(const IsolineVertex& v0, const IsolineVertex& v1, const IsolineVertex& v2,
                         float level, PathSink& sink) {
    const IsolineVertex* ends[4] = {&v0, &v1, &v2, &v0};
    bool started = false;
    for (int e = 0; e < 3; ++e) {
        const IsolineVertex& a = *ends[e];
        const IsolineVertex& b = *ends[e + 1];
        if (a.z == level && b.z == level) {
            if (!started) {
                sink.moveTo(static_cast<float>(a.x), static_cast<float>(a.y));
                started = true;
            }
            sink.lineTo(static_cast<float>(b.x), static_cast<float>(b.y));
        }
        if (a.z != b.z && ((a.z <= level && level < b.z) || (b.z <= level && level < a.z))) {
            const double dl = static_cast<double>(level) - a.z;
            const double dz = static_cast<double>(b.z) - a.z;
            const float x = static_cast<float>(between(a.x, dl * (b.x - a.x) / dz, b.x));
            const float y = static_cast<float>(between(a.y, dl * (b.y - a.y) / dz, b.y));
            if (started) {
                sink.lineTo(x, y);
            } else {
                sink.moveTo(x, y);
                started = true;
            }
        }
    }
}

inline void triangleSplit(const IsolineCell& c, float level, PathSink& sink) {
    const IsolineVertex m{
        (static_cast<double>(c.xl) + c.xr) * 0.5, (static_cast<double>(c.yb) + c.yt) * 0.5,
        static_cast<float>(((static_cast<double>(c.z1) + c.z0) + c.z3 + c.z2) * 0.25)};
    const IsolineVertex c0{c.xl, c.yb, c.z0};
    const IsolineVertex c1{c.xr, c.yb, c.z1};
    const IsolineVertex c2{c.xr, c.yt, c.z2};
    const IsolineVertex c3{c.xl, c.yt, c.z3};
    triangleStep(m, c0, c3, level, sink);  // left
    triangleStep(m, c0, c1, level, sink);  // bottom
    triangleStep(m, c2, c1, level, sink);  // right
    triangleStep(m, c2, c3, level, sink);  // top
}

inline void quadStep(const IsolineCell& c, float level, PathSink& sink) {
    const Corner corners[5] = {{c.xl, c.yb, c.z0},
                               {c.xr, c.yb, c.z1},
                               {c.xr, c.yt, c.z2},
                               {c.xl, c.yt, c.z3},
                               {c.xl, c.yb, c.z0}};
    int crossed[2] = {0, 0};
    int count = 0;
    for (int side = 0; side < 4; ++side) {
        if (sideCrossed(corners[side].z, corners[side + 1].z, level)) {
            if (count == 2) {
                triangleSplit(c, level, sink);  // a third crossed side: a saddle or worse
                return;
            }
            crossed[count++] = side;
        }
    }
    if (count < 2) {
        return;
    }
    float px[2];
    float py[2];
    for (int n = 0; n < 2; ++n) {
        const Corner& a = corners[crossed[n]];
        const Corner& b = corners[crossed[n] + 1];
        const float t = static_cast<float>((static_cast<double>(level) - a.z) /
                                           (static_cast<double>(b.z) - a.z));
        px[n] = static_cast<float>(
            between(a.x, static_cast<double>(t) * (static_cast<double>(b.x) - a.x), b.x));
        py[n] = static_cast<float>(
            between(a.y, static_cast<double>(t) * (static_cast<double>(b.y) - a.y), b.y));
    }
    sink.moveTo(px[0], py[0]);
    sink.lineTo(px[1], py[1]);
}

// Cells are looked at in blocks of this many along a row: first a branch-free pass marks
// the cells that the level may cross, then only the marked ones are built.
constexpr int kBlockCells = 32;

// The value range of every block of cells: the smallest and the largest corner of its cells.
// A level outside a block's range lies strictly above or below every corner of every cell in
// it, so the whole block can be passed over; each level then costs little more than the
// blocks it runs through. A NaN corner makes the range unbounded, so that its block takes the
// full way, as the marking pass would send its cells.
class BlockRanges {
public:
    explicit BlockRanges(const MeshWindow& w)
        : blocksPerRow((w.columnCount - 1 + kBlockCells - 1) / kBlockCells),
          ranges(static_cast<std::size_t>(blocksPerRow) *
                 static_cast<std::size_t>(w.rowCount - 1)) {
        // Each node row is reduced once; a row of cells joins the ranges of its two node rows.
        std::vector<Range> below(static_cast<std::size_t>(blocksPerRow));
        std::vector<Range> above(static_cast<std::size_t>(blocksPerRow));
        nodeRowRanges(w, 0, below);
        for (int j = 1; j < w.rowCount; ++j) {
            nodeRowRanges(w, j, above);
            for (int b = 0; b < blocksPerRow; ++b) {
                const Range& l = below[static_cast<std::size_t>(b)];
                const Range& u = above[static_cast<std::size_t>(b)];
                ranges[index(j, b)] = {std::min(l.low, u.low), std::max(l.high, u.high)};
            }
            below.swap(above);
        }
    }

    // False when level lies strictly outside the range of block b of cell row j (1 and up);
    // always true for a NaN level.
    bool mayCross(int j, int b, float level) const {
        const Range& r = ranges[index(j, b)];
        return !(r.low > level || r.high < level);
    }

private:
    struct Range {
        float low, high;
    };

    // The nodes of each block of row j: its cells' left corners and the last one's right.
    void nodeRowRanges(const MeshWindow& w, int j, std::vector<Range>& out) const {
        const float* row = w.row(j);
        const int cellsPerRow = w.columnCount - 1;
        for (int b = 0; b < blocksPerRow; ++b) {
            const int first = b * kBlockCells;
            out[static_cast<std::size_t>(b)] =
                rangeOf(row + first, std::min(kBlockCells, cellsPerRow - first) + 1);
        }
    }

    // The smallest and largest of count values, in eight lanes so that the compiler can keep
    // them in vector registers. x - x is 0 for a finite x and NaN otherwise: a NaN or an
    // infinite value makes the range unbounded.
    static Range rangeOf(const float* v, int count) {
        constexpr int lanes = 8;
        float low[lanes], high[lanes], poison[lanes];
        for (int l = 0; l < lanes; ++l) {
            low[l] = high[l] = v[0];
            poison[l] = 0.0f;
        }
        int i = 0;
        for (; i + lanes <= count; i += lanes) {
            for (int l = 0; l < lanes; ++l) {
                const float x = v[i + l];
                low[l] = x < low[l] ? x : low[l];
                high[l] = x > high[l] ? x : high[l];
                poison[l] += x - x;
            }
        }
        for (; i < count; ++i) {
            const float x = v[i];
            low[0] = x < low[0] ? x : low[0];
            high[0] = x > high[0] ? x : high[0];
            poison[0] += x - x;
        }
        Range r{low[0], high[0]};
        float bad = poison[0];
        for (int l = 1; l < lanes; ++l) {
            r.low = low[l] < r.low ? low[l] : r.low;
            r.high = high[l] > r.high ? high[l] : r.high;
            bad += poison[l];
        }
        if (bad != 0.0f) {
            r = {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
        }
        return r;
    }

    std::size_t index(int j, int b) const {
        return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(blocksPerRow) +
               static_cast<std::size_t>(b);
    }

    int blocksPerRow;
    std::vector<Range> ranges;
};

// One level over the whole window. A cell whose four corners lie strictly on one side of
// the level produces nothing in either build type, so it costs only its share of the
// marking pass, or nothing when its whole block lies on one side. A cell with a NaN corner
// is a hole (a raster's no-data node) and is passed over.
void drawLevel(const MeshWindow& w, const BlockRanges& blocks, float level, BuildType buildType,
               PathSink& sink) {
    const bool quads = buildType == BuildType::QuadsAndTriangles;
    const int cellsPerRow = w.columnCount - 1;
    // Padded so that the scan can test eight marks at a time.
    alignas(8) unsigned char live[kBlockCells + 8];
    for (int j = 1; j < w.rowCount; ++j) {
        const float* below = w.row(j - 1);
        const float* above = w.row(j);
        const float yb = w.ys[j - 1];
        const float yt = w.ys[j];
        for (int first = 0; first < cellsPerRow; first += kBlockCells) {
            if (!blocks.mayCross(j, first / kBlockCells, level)) {
                continue;
            }
            const int count = std::min(kBlockCells, cellsPerRow - first);
            const float* b = below + first;
            const float* a = above + first;
            for (int i = 0; i < count; ++i) {
                const bool allAbove =
                    (b[i] > level) & (b[i + 1] > level) & (a[i + 1] > level) & (a[i] > level);
                const bool allBelow =
                    (b[i] < level) & (b[i + 1] < level) & (a[i + 1] < level) & (a[i] < level);
                // A hole (a NaN corner: x == x is false) gets no isoline.
                const bool whole = (b[i] == b[i]) & (b[i + 1] == b[i + 1]) &
                                   (a[i + 1] == a[i + 1]) & (a[i] == a[i]);
                live[i] = static_cast<unsigned char>(!(allAbove | allBelow) & whole);
            }
            std::memset(live + count, 0, 8);
            for (int i = 0; i < count;) {
                std::uint64_t eight;
                std::memcpy(&eight, live + i, sizeof eight);
                if (eight == 0) {
                    i += 8;
                    continue;
                }
                if (live[i] != 0) {
                    const int k = first + i;
                    const IsolineCell cell{w.xs[k], w.xs[k + 1], yb,       yt,
                                           b[i],    b[i + 1],    a[i + 1], a[i]};
                    if (quads) {
                        quadStep(cell, level, sink);
                    } else {
                        triangleSplit(cell, level, sink);
                    }
                }
                ++i;
            }
        }
    }
}

}  // namespace

void drawIsolines(const MeshWindow& window, std::span<const float> levels, bool hasExtraLevel,
                  float extraLevel, BuildType buildType, PathSink& sink) {
    if (levels.empty() && !hasExtraLevel) {
        return;
    }
    const BlockRanges blocks(window);
    for (const float level : levels) {
        drawLevel(window, blocks, level, buildType, sink);
    }
    if (hasExtraLevel) {
        sink.beginExtraLevel();
        drawLevel(window, blocks, extraLevel, buildType, sink);
    }
}

void drawQuadIsoline(const IsolineCell& cell, float level, PathSink& sink) {
    quadStep(cell, level, sink);
}

void drawCellTriangles(const IsolineCell& cell, float level, PathSink& sink) {
    triangleSplit(cell, level, sink);
}

void drawTriangleIsoline(const IsolineVertex& v0, const IsolineVertex& v1, const IsolineVertex& v2,
                         float level, PathSink& sink) {
    triangleStep(v0, v1, v2, level, sink);
}

}  // namespace isoline
