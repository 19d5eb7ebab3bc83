/*
 * Checks point lookup in a mesh and the cutting of rectangular windows out of it. Lookups are
 * compared with a plain linear scan over random meshes, bit for bit, in three interpolation modes.
 * Windows are checked first against small meshes with values worked out by hand, then against
 * fresh meshes given the same rectangle. Throughout, a mesh keeps its whole extent behind the
 * current window, so a later window may reach beyond an earlier one, while a copy keeps just the
 * window it was taken from.
 */
#include "isoline/model/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "isoline/model/cell_value.h"

namespace isoline {
namespace {

using Floats = std::vector<float>;

// Copies the span's elements, so the result can be compared as a whole and still holds the old
// numbers after a later setWindow.
Floats toVector(std::span<const float> s) {
    return Floats(s.begin(), s.end());
}

// The example file's mesh: x 0, 0.5, 1; y 0, 2; rows 1, 3, 5 and 2, 4, 6.
Mesh exampleMesh() {
    // Values run row by row with x fastest: the node at x 0.5, y 2 is column 1 of row 1, index 1 *
    // 3 + 1, value 4.
    return Mesh({0.0f, 0.5f, 1.0f}, {0.0f, 2.0f}, {1, 3, 5, 2, 4, 6});
}

// valueAt as a direct linear scan: the reference that the binary search must match.
float linearScanValueAt(const MeshWindow& m, InterpolationMode mode, float x, float y) {
    // Points on the outer edges count as inside. Callers pass no NaN: it would pass this test, and
    // the loops below rely on x and y being within the mesh to stop.
    if (x < m.xs[0] || x > m.xs[m.columnCount - 1] || y < m.ys[0] || y > m.ys[m.rowCount - 1]) {
        return 0.0f;
    }
    // Starting at 1 keeps i - 1 valid for a point on the first column. A point on an inner mesh
    // line belongs to the cell before it: with columns 0, 0.5, 1, x = 0.5 stops at i = 1, the cell
    // from 0 to 0.5.
    int i = 1;
    while (!(x <= m.xs[i])) ++i;
    int j = 1;
    while (!(y <= m.ys[j])) ++j;
    return cellValue(mode, x, y, m.xs[i - 1], m.xs[i], m.ys[j - 1], m.ys[j], m.value(j - 1, i - 1),
                     m.value(j - 1, i), m.value(j, i - 1), m.value(j, i));
}

// A mesh of random size with random, unevenly spaced coordinates and random values.
Mesh randomMesh(std::mt19937& random) {
    std::uniform_int_distribution<int> size(2, 9);
    std::uniform_real_distribution<float> step(0.01f, 3.0f);
    std::uniform_real_distribution<float> value(-50.0f, 50.0f);
    const auto coords = [&](int n) {
        // Each step is at least 0.01, far above float spacing at these magnitudes, so the
        // coordinates are strictly increasing. With two or more of them per axis there is at least
        // one cell.
        Floats c{value(random)};
        for (int k = 1; k < n; ++k) c.push_back(c.back() + step(random));
        return c;
    };
    Floats xs = coords(size(random));
    Floats ys = coords(size(random));
    Floats values(xs.size() * ys.size());
    for (float& v : values) v = value(random);
    return Mesh(xs, ys, values);
}

TEST(Mesh, ExampleValuesInQuadBilinear) {
    const Mesh mesh = exampleMesh();
    EXPECT_EQ(mesh.getInterpolationMode(), InterpolationMode::QuadBilinear);
    // The point is the middle of the first cell, so the result is the mean of its corners: (1 + 3
    // + 2 + 4) / 4 = 2.5.
    EXPECT_EQ(mesh.valueAt(0.25f, 1.0f), 2.5f);
    EXPECT_EQ(mesh.valueAt(1.0f, 2.0f), 6.0f);
    EXPECT_EQ(mesh.valueAt(1.5f, 1.0f), 0.0f);  // outside
    EXPECT_EQ(mesh.valueAt(0.0f, 0.0f), 1.0f);  // edges are inside
    EXPECT_EQ(mesh.valueAt(std::nanf(""), 1.0f), 0.0f);
    EXPECT_EQ(mesh.getBounds(), (WorldRect{0, 0, 1, 2}));
}

TEST(Mesh, ValueAtFindsTheSameCellAsALinearScan) {
    std::mt19937 random(11);
    // The range goes a tenth beyond the mesh on both sides, so some points also exercise the zero
    // result for outside.
    std::uniform_real_distribution<float> unit(-0.1f, 1.1f);
    for (int m = 0; m < 200; ++m) {
        Mesh mesh = randomMesh(random);
        // One window serves all three modes, since no setWindow call follows for this mesh.
        const MeshWindow w = mesh.window();
        for (InterpolationMode mode :
             {InterpolationMode::TriangleBarycentric, InterpolationMode::QuadBilinear,
              InterpolationMode::TriangleBilinear}) {
            mesh.setInterpolationMode(mode);
            const auto check = [&](float x, float y) {
                const float expected = linearScanValueAt(w, mode, x, y);
                const float got = mesh.valueAt(x, y);
                // Comparing bytes is stricter than ==, which takes 0 and -0 as equal. A failed
                // ASSERT leaves just this lambda, so the remaining points are still checked.
                ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0)
                    << "at " << x << ", " << y << ": " << got << " != " << expected;
            };
            const float x0 = w.xs[0], x1 = w.xs[w.columnCount - 1];
            const float y0 = w.ys[0], y1 = w.ys[w.rowCount - 1];
            for (int n = 0; n < 50; ++n) {
                check(x0 + (x1 - x0) * unit(random), y0 + (y1 - y0) * unit(random));
            }
            // Every node and every pair of mesh lines, where the cell choice matters most.
            for (int i = 0; i < w.columnCount; ++i) {
                for (int j = 0; j < w.rowCount; ++j) {
                    check(w.xs[i], w.ys[j]);
                    check(w.xs[i], y0 + (y1 - y0) * unit(random));
                    // The next float to the right must already fall in the following cell, or
                    // outside after the last column; x1 + 1 merely gives the direction.
                    check(std::nextafter(w.xs[i], x1 + 1), w.ys[j]);
                    check(std::nextafter(w.xs[i], x0 - 1), std::nextafter(w.ys[j], y0 - 1));
                }
            }
        }
    }
}

TEST(Mesh, SetWindowCutsColumnsInterpolatesTheBorderAndClampsTheRect) {
    Mesh mesh = exampleMesh();
    WorldRect rect{0.25f, 0.0f, 1.0f, 2.0f};
    mesh.setWindow(rect);
    EXPECT_EQ(toVector(mesh.getColumns()), (Floats{0.25f, 0.5f, 1.0f}));
    EXPECT_EQ(toVector(mesh.getRows()), (Floats{0.0f, 2.0f}));
    // The left border at x 0.25 lies halfway between the first two columns: 2 is the mean of 1 and
    // 3, and 3 the mean of 2 and 4.
    EXPECT_EQ(toVector(mesh.getValues()), (Floats{2, 3, 5, 3, 4, 6}));
    EXPECT_EQ(mesh.getBounds(), (WorldRect{0.25f, 0.0f, 1.0f, 2.0f}));

    WorldRect wide{-5, -5, 5, 5};
    // setWindow writes the clamped rectangle back into its argument. The column at x 0, cut off by
    // the first window, returns.
    mesh.setWindow(wide);
    EXPECT_EQ(wide, (WorldRect{0, 0, 1, 2}));
    EXPECT_EQ(toVector(mesh.getColumns()), (Floats{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(toVector(mesh.getRows()), (Floats{0.0f, 2.0f}));
    EXPECT_EQ(toVector(mesh.getValues()), (Floats{1, 3, 5, 2, 4, 6}));
}

TEST(Mesh, SetWindowKeepsInnerValuesAndListsAnEdgeOnAMeshLineOnce) {
    // 5 x 4 nodes, value 10 * i + j.
    Floats values;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i) values.push_back(static_cast<float>(10 * i + j));
    Mesh mesh({0, 1, 2, 3, 4}, {0, 1, 3, 6}, values);
    // The left edge lies on the mesh line x = 1 and the upper one on y = 6, so neither adds a
    // second column or row; 3.5 and 0.5 fall between lines and do.
    WorldRect rect{1.0f, 0.5f, 3.5f, 6.0f};
    mesh.setWindow(rect);
    EXPECT_EQ(toVector(mesh.getColumns()), (Floats{1, 2, 3, 3.5f}));
    EXPECT_EQ(toVector(mesh.getRows()), (Floats{0.5f, 1, 3, 6}));
    const MeshWindow w = mesh.window();
    // The row comes first: row 1 is y = 1 and column 1 is x = 2, so 10 * 2 + 1 = 21.
    EXPECT_EQ(w.value(1, 1), 21.0f);  // inner nodes are the file's values
    EXPECT_EQ(w.value(2, 2), 32.0f);
    EXPECT_EQ(w.value(0, 0), 10.5f);  // border nodes interpolated (the field is linear in x)
    // The corner at x = 3.5 on the last row, j = 3, gives 10 * 3.5 + 3 = 38.
    EXPECT_EQ(w.value(3, 3), 38.0f);
}

TEST(Mesh, SetWindowIgnoresInvertedNanAndFlatRects) {
    Mesh mesh = exampleMesh();
    WorldRect first{0.25f, 0.0f, 1.0f, 2.0f};
    // A window smaller than the mesh is set first, so that a fallback to the whole mesh would show
    // up as a change.
    mesh.setWindow(first);
    const Floats values = toVector(mesh.getValues());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In turn: x inverted, y inverted, NaN as left edge, NaN as upper edge, entirely to the right
    // of the mesh, and zero width.
    for (WorldRect rect :
         {WorldRect{0.9f, 0, 0.1f, 2}, WorldRect{0, 2, 1, 0}, WorldRect{nan, 0, 1, 2},
          WorldRect{0, 0, 1, nan}, WorldRect{2, 0, 3, 2}, WorldRect{0.3f, 1, 0.3f, 1.5f}}) {
        mesh.setWindow(rect);
        EXPECT_EQ(mesh.getBounds(), first);
        EXPECT_EQ(toVector(mesh.getValues()), values);
    }
}

TEST(Mesh, WindowsAreCutFromTheWholeMeshInTheModeCurrentThen) {
    std::mt19937 random(5);
    for (int m = 0; m < 50; ++m) {
        Mesh mesh = randomMesh(random);
        const WorldRect b = mesh.getBounds();
        const float w = b.x1 - b.x0, h = b.y1 - b.y0;
        // This window reaches to 0.9 of the width but the one set before it just to 0.7, so a cut
        // from the earlier window instead of the whole mesh would come out too narrow.
        WorldRect inner{b.x0 + 0.3f * w, b.y0 + 0.2f * h, b.x1 - 0.1f * w, b.y1 - 0.35f * h};
        WorldRect innerAgain = inner;
        WorldRect other{b.x0 + 0.1f * w, b.y0 + 0.1f * h, b.x1 - 0.3f * w, b.y1 - 0.3f * h};

        // Copied before any window is set, so it still holds the whole mesh.
        Mesh fresh = mesh;
        fresh.setInterpolationMode(InterpolationMode::TriangleBarycentric);
        fresh.setWindow(innerAgain);

        mesh.setWindow(other);  // in QuadBilinear, then discarded
        mesh.setInterpolationMode(InterpolationMode::TriangleBarycentric);
        mesh.setWindow(inner);
        EXPECT_EQ(toVector(mesh.getValues()), toVector(fresh.getValues()));
        const Floats border = toVector(mesh.getValues());
        // Border values are fixed when the window is cut; a later change of mode leaves them as
        // they were.
        mesh.setInterpolationMode(InterpolationMode::QuadBilinear);
        EXPECT_EQ(toVector(mesh.getValues()), border);  // not recomputed
    }
}

TEST(Mesh, ACopySeesOnlyTheWindowAndIsIndependent) {
    Mesh mesh = exampleMesh();
    mesh.setInterpolationMode(InterpolationMode::TriangleBilinear);
    WorldRect rect{0.25f, 0.5f, 0.75f, 2.0f};
    mesh.setWindow(rect);
    Mesh copy = mesh;
    EXPECT_EQ(copy.getBounds(), mesh.getBounds());
    EXPECT_EQ(copy.getInterpolationMode(), InterpolationMode::TriangleBilinear);
    EXPECT_EQ(toVector(copy.getValues()), toVector(mesh.getValues()));

    WorldRect wide{-5, -5, 5, 5};
    // Asking for more than the copy holds clamps to its own extent, as the columns and rows
    // outside the source's window were not copied.
    copy.setWindow(wide);
    EXPECT_EQ(copy.getBounds(), rect);  // its whole mesh is the source's window

    WorldRect whole{-5, -5, 5, 5};
    mesh.setWindow(whole);
    EXPECT_EQ(copy.getBounds(), rect);
    Mesh assigned = exampleMesh();
    assigned = copy;
    EXPECT_EQ(assigned.getBounds(), rect);
}

TEST(Mesh, WindowsAndAssignmentsIntoUsedStorageMatchFreshOnes) {
    // A window set after other windows, and a copy assigned into a mesh that held a larger
    // one, reuse memory; the result must be what a fresh mesh gives.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int round = 0; round < 40; ++round) {
        const Mesh original = randomMesh(random);
        Mesh reused = original;
        Mesh target = original;
        const WorldRect b = original.getBounds();
        for (int step = 0; step < 4; ++step) {
            const float ax = unit(random), bx = unit(random), ay = unit(random), by = unit(random);
            // Sorting each pair of draws keeps the rectangle from being inverted, which setWindow
            // would ignore.
            WorldRect rect{
                b.x0 + (b.x1 - b.x0) * std::min(ax, bx), b.y0 + (b.y1 - b.y0) * std::min(ay, by),
                b.x0 + (b.x1 - b.x0) * std::max(ax, bx), b.y0 + (b.y1 - b.y0) * std::max(ay, by)};
            // Each mesh gets its own rectangle because setWindow may modify the one it is given.
            WorldRect same = rect;
            Mesh fresh = original;
            fresh.setWindow(rect);
            reused.setWindow(same);
            EXPECT_EQ(toVector(reused.getColumns()), toVector(fresh.getColumns()));
            EXPECT_EQ(toVector(reused.getRows()), toVector(fresh.getRows()));
            EXPECT_EQ(toVector(reused.getValues()), toVector(fresh.getValues()));
            // Assignment into used storage is compared with copy construction from the same
            // source. The reused mesh keeps its whole extent, so the next step can cut a window
            // elsewhere.
            target = reused;
            const Mesh copied(reused);
            EXPECT_EQ(toVector(target.getValues()), toVector(copied.getValues()));
            EXPECT_EQ(target.getBounds(), copied.getBounds());
            WorldRect wide{-1e9f, -1e9f, 1e9f, 1e9f};
            target.setWindow(wide);  // its whole mesh is the window it was given
            EXPECT_EQ(toVector(target.getValues()), toVector(copied.getValues()));
        }
    }
}

}  // namespace
}  // namespace isoline
