/*
 * Checks drawColourMap pixel by pixel against a slow reference that works out one pixel at a time,
 * and LevelLookup against a table of hand-worked indices. The reference turns a pixel into world
 * coordinates, asks the mesh for the value there and scans the levels for the colour. Random
 * meshes from seeded generators, with and without holes and zoom windows, feed the broad
 * comparisons. Small fixed meshes then pin single rules: the value outside the mesh, a value equal
 * to a level, and the limits of the filled area. Colours are mostly plain indices, so a wrong
 * pixel shows which level interval was picked.
 */
#include "isoline/view/colour_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "isoline/contour/colour_scale.h"
#include "isoline/view/level_lookup.h"
#include "tests/gdi/pixel_picture.h"

namespace isoline {
namespace {

using gdi::testing::kBlue;
using gdi::testing::kRed;
using gdi::testing::Picture;

constexpr InterpolationMode allModes[] = {InterpolationMode::TriangleBarycentric,
                                          InterpolationMode::QuadBilinear,
                                          InterpolationMode::TriangleBilinear};

// The rule pixel by pixel, as written: toWorld in float, valueAt, then the first level above
// the value found by a scan.
float ruleValue(const gdi::Rect& rect, const WorldRect& world, const Mesh& mesh, int px, int py) {
    // The bit-for-bit test depends on this exact sequence of float operations. Multiplying by an
    // inverse scale, or working in double, could change the last bit of a coordinate and so of the
    // value.
    const float scaleX = static_cast<float>(rect.right - rect.left) / (world.x1 - world.x0);
    const float scaleY = static_cast<float>(rect.bottom - rect.top) / (world.y1 - world.y0);
    const float x = static_cast<float>(px - rect.left) / scaleX + world.x0;
    // Pixel rows grow downwards and world y upwards, hence the distance from the bottom. The top
    // row lands on y1, while the lowest row, bottom - 1, lies one pixel above y0.
    const float y = static_cast<float>(rect.bottom - py) / scaleY + world.y0;
    return mesh.valueAt(x, y);
}

// Needs one colour more than there are levels: a value with no level above it ends the scan at
// levels.size() and takes the last colour.
gdi::ColorWord ruleColour(const gdi::Rect& rect, const WorldRect& world, const Mesh& mesh,
                          const std::vector<gdi::ColorWord>& colours,
                          const std::vector<float>& levels, int px, int py) {
    const float v = ruleValue(rect, world, mesh, px, py);
    // Only NaN differs from itself. It has to be caught before the scan, where no level compares
    // above NaN and the hole would get the last colour.
    if (v != v) return gdi::kNoDataColor;  // in a hole
    std::size_t i = 0;
    while (i < levels.size() && !(levels[i] > v)) ++i;
    return colours[i];
}

// ASSERT_EQ leaves only this helper, at the first wrong pixel; the calling test carries on with
// its next case.
void expectRule(const gdi::Surface& s, const gdi::Rect& rect, const WorldRect& world,
                const Mesh& mesh, const std::vector<gdi::ColorWord>& colours,
                const std::vector<float>& levels) {
    for (int py = rect.top; py < rect.bottom; ++py) {
        for (int px = rect.left; px < rect.right; ++px) {
            ASSERT_EQ(s.pixel(px, py), ruleColour(rect, world, mesh, colours, levels, px, py))
                << "pixel " << px << ", " << py;
        }
    }
}

ViewTransform transformFor(const gdi::Rect& r, const WorldRect& w) {
    ViewTransform t;
    // The corners go in as left, top, right, bottom, but the world as x0, y0, x1, y1, so the top
    // of the rectangle is paired with the larger y by the flip, not by argument order.
    t.init(nullptr, r.left, r.top, r.right, r.bottom, w.x0, w.y0, w.x1, w.y1);
    return t;
}

// With holes, about one node in eight has no value (NaN).
Mesh randomMesh(std::mt19937& random, int maxSize, bool holes = false) {
    std::uniform_int_distribution<int> size(2, maxSize);
    std::uniform_real_distribution<float> step(0.05f, 2.0f);
    std::uniform_real_distribution<float> value(-20.0f, 20.0f);
    const auto coords = [&](int n) {
        std::vector<float> c{value(random)};
        // Each step is at least 0.05, which keeps the coordinates strictly increasing and no cell
        // without width.
        for (int k = 1; k < n; ++k) c.push_back(c.back() + step(random));
        return c;
    };
    std::vector<float> xs = coords(size(random));
    std::vector<float> ys = coords(size(random));
    std::vector<float> values(xs.size() * ys.size());
    std::uniform_int_distribution<int> eighth(0, 7);
    // The hole draw is skipped when holes is false, so the flag also changes which random numbers
    // the later values get.
    for (float& v : values) v = holes && eighth(random) == 0 ? NAN : value(random);
    return Mesh(xs, ys, values);
}

TEST(ColourMap, EqualsThePerPixelRuleInEveryModeAnyWindowAndAnyThreadCount) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> side(1, 90);
    std::uniform_int_distribution<int> levelCount(1, 12);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int round = 0; round < 60; ++round) {
        // Holes come in rounds 3, 7, 11 and so on, which are all odd, so these meshes are also
        // zoomed. The larger meshes fall on the same rounds as the first mode.
        Mesh mesh = randomMesh(random, round % 3 == 0 ? 40 : 6, round % 4 == 3);
        const InterpolationMode mode = allModes[round % 3];
        mesh.setInterpolationMode(mode);
        if (round % 2 == 1) {
            // A zoom window: borders interpolated, cells much larger than pixels.
            const WorldRect b = mesh.getBounds();
            // The lower edges move in by less than half of the extent and the upper ones by at
            // most 0.3, so about a fifth or more is left and the window cannot turn inside out.
            const float ax = unit(random) * 0.5f, ay = unit(random) * 0.5f;
            WorldRect zoom{b.x0 + (b.x1 - b.x0) * ax, b.y0 + (b.y1 - b.y0) * ay,
                           b.x1 - (b.x1 - b.x0) * 0.3f * unit(random),
                           b.y1 - (b.y1 - b.y0) * 0.3f * unit(random)};
            mesh.setWindow(zoom);
        }
        const int n = levelCount(random);
        std::vector<gdi::ColorWord> colours(static_cast<std::size_t>(n) + 1);
        std::vector<float> levels(static_cast<std::size_t>(n));
        ASSERT_TRUE(ColourScale(&mesh).build(n, colours, levels));
        // Keeps the levels that build made but replaces its colours with their own indices, so two
        // neighbouring intervals cannot look alike.
        for (std::size_t k = 0; k < colours.size(); ++k)
            colours[k] = static_cast<gdi::ColorWord>(k);
        const gdi::Rect rect{3, 2, 3 + side(random), 2 + side(random)};
        const WorldRect world = mesh.getBounds();
        for (const int threads : {1, 3}) {
            // A fresh surface for each thread count, so pixels left from the first run cannot hide
            // ones missed in the second.
            gdi::Surface s(rect.right + 2, rect.bottom + 1);
            drawColourMap(s, rect, transformFor(rect, world), mesh, colours, levels, threads);
            SCOPED_TRACE(::testing::Message()
                         << "round " << round << ", " << threads << " threads");
            expectRule(s, rect, world, mesh, colours, levels);
        }
    }
}

// Levels at every value of the rule and at the float just above it give each value a colour
// of its own, so the picture shows the map's values to the last bit: a value one unit in the
// last place off takes the colour of its neighbour.
TEST(ColourMap, ValuesEqualThePerPixelRuleToTheBit) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int round = 0; round < 12; ++round) {
        // Cells of many pixels, of about one and of less than one; holes in every fourth.
        Mesh mesh = randomMesh(random,
                               round % 3 == 0   ? 12
                               : round % 3 == 1 ? 80
                                                : 300,
                               round % 4 == 3);
        mesh.setInterpolationMode(allModes[round % 3]);
        if (round % 2 == 1) {
            const WorldRect b = mesh.getBounds();
            WorldRect zoom{b.x0 + (b.x1 - b.x0) * 0.4f * unit(random),
                           b.y0 + (b.y1 - b.y0) * 0.4f * unit(random),
                           b.x1 - (b.x1 - b.x0) * 0.4f * unit(random),
                           b.y1 - (b.y1 - b.y0) * 0.4f * unit(random)};
            mesh.setWindow(zoom);
        }
        // At least 150 pixels across, so a mesh of up to 300 columns can have cells narrower than
        // a pixel.
        const gdi::Rect rect{1, 2, 1 + 150 + round, 2 + 40 + round};
        const WorldRect world = mesh.getBounds();
        std::vector<float> levels;
        for (int py = rect.top; py < rect.bottom; ++py) {
            for (int px = rect.left; px < rect.right; ++px) {
                const float v = ruleValue(rect, world, mesh, px, py);
                // NaN must stay out of the levels: it has no place in the ordering that std::sort
                // and std::upper_bound rely on.
                if (v != v) continue;
                levels.push_back(v);
                // With levels v and the next float above it, a result just below v gets index 0, v
                // itself 1 and the next float 2.
                levels.push_back(std::nextafter(v, INFINITY));
            }
        }
        std::sort(levels.begin(), levels.end());
        // The float above one value may itself be another pixel's value, and pixels can share
        // values, so repeats are dropped after sorting.
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        std::vector<gdi::ColorWord> colours(levels.size() + 1);
        for (std::size_t k = 0; k < colours.size(); ++k) {
            colours[k] = static_cast<gdi::ColorWord>(k);
        }
        gdi::Surface s(rect.right + 1, rect.bottom + 1);
        drawColourMap(s, rect, transformFor(rect, world), mesh, colours, levels, 2);
        for (int py = rect.top; py < rect.bottom; ++py) {
            for (int px = rect.left; px < rect.right; ++px) {
                const float v = ruleValue(rect, world, mesh, px, py);
                // On sorted levels upper_bound finds the same first level above v as the scan in
                // ruleColour, without walking through thousands of levels for each pixel.
                const gdi::ColorWord expected =
                    v != v
                        ? gdi::kNoDataColor
                        : static_cast<gdi::ColorWord>(
                              std::upper_bound(levels.begin(), levels.end(), v) - levels.begin());
                ASSERT_EQ(s.pixel(px, py), expected)
                    << "round " << round << ", pixel " << px << ", " << py << ", value " << v;
            }
        }
    }
}

TEST(ColourMap, OutsideTheWindowTheValueIsZero) {
    // The world rectangle reaches beyond the mesh on every side.
    const Mesh mesh({0, 1}, {0, 1}, {5, 5, 5, 5});
    const std::vector<float> levels{-1.0f, 1.0f};
    const std::vector<gdi::ColorWord> colours{1, 2, 3};
    const gdi::Rect rect{0, 0, 12, 9};
    // Three world units on 12 columns and two on 9 rows give 4 and 4.5 pixels per unit. Pixel (0,
    // 0) is then the point (-1, 1.5), outside the mesh, and pixel (6, 4) about (0.5, 0.61), inside
    // it.
    const WorldRect world{-1.0f, -0.5f, 2.0f, 1.5f};
    gdi::Surface s(12, 9);
    drawColourMap(s, rect, transformFor(rect, world), mesh, colours, levels, 1);
    expectRule(s, rect, world, mesh, colours, levels);
    EXPECT_EQ(s.pixel(0, 0), 2u);  // 0 lies between the levels
    EXPECT_EQ(s.pixel(6, 4), 3u);  // 5 lies above both
}

TEST(ColourMap, AValueEqualToALevelTakesTheColourAboveIt) {
    // v = 2y over one cell; the middle row of a 2-pixel panel sits at y = 0.5 where v = 1.
    const Mesh mesh({0, 1}, {0, 1}, {0, 0, 2, 2});
    const std::vector<float> levels{1.0f};
    const std::vector<gdi::ColorWord> colours{kBlue, kRed};
    for (InterpolationMode mode : allModes) {
        Mesh m = mesh;
        m.setInterpolationMode(mode);
        gdi::Surface s(2, 2);
        // The upper row sits at y = 1 with the value 2, the lower at y = 0.5 with exactly 1. Both
        // must be red; a lower row in blue would mean that equality was counted as below the
        // level.
        const gdi::Rect rect{0, 0, 2, 2};
        drawColourMap(s, rect, transformFor(rect, m.getBounds()), m, colours, levels, 1);
        EXPECT_EQ(gdi::testing::picture(s), (Picture{"rr", "rr"})) << static_cast<int>(mode);
    }
}

// The transform describes the whole panel while the rectangle passed for filling is smaller, so
// the two must be kept apart. The value 0 is below the level 1, which makes filled pixels blue,
// and the border has to stay untouched.
TEST(ColourMap, FillsOnlyTheAreaGiven) {
    const Mesh mesh({0, 1}, {0, 1}, {0, 0, 0, 0});
    const std::vector<float> levels{1.0f};
    const std::vector<gdi::ColorWord> colours{kBlue, kRed};
    gdi::Surface s(5, 4);
    // The panel is 0..5 x 0..4, but only its middle is to be filled (the clip).
    drawColourMap(s, {1, 1, 4, 3}, transformFor({0, 0, 5, 4}, mesh.getBounds()), mesh, colours,
                  levels, 2);
    EXPECT_EQ(gdi::testing::picture(s), (Picture{".....", ".bbb.", ".bbb.", "....."}));
}

TEST(LevelLookup, FirstIndexWithALevelAboveTheValue) {
    // The index equals the number of levels when none is above the value, which covers NaN, values
    // past the last level and an empty list. For 3 among 1, 3, 2, 5 the answer is 3, as only 5 is
    // greater. A NaN level is never above anything and is passed over.
    struct Case {
        std::vector<float> levels;
        float value;
        int index;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {{1.5f, 2.5f, 3.5f}, 1.0f, 0},
        {{1.5f, 2.5f, 3.5f}, 1.5f, 1},
        {{1.5f, 2.5f, 3.5f}, 2.4f, 1},
        {{1.5f, 2.5f, 3.5f}, 3.5f, 3},
        {{1.5f, 2.5f, 3.5f}, 1e30f, 3},
        {{1.5f, 2.5f, 3.5f}, -inf, 0},
        {{1.5f, 2.5f, 3.5f}, nan, 3},
        {{}, 4.0f, 0},
        {{2.0f, 2.0f, 2.0f}, 2.0f, 3},
        {{2.0f, 2.0f, 2.0f}, 1.9f, 0},
        // Unevenly spaced, and out of order: still the first level above the value.
        {{0.0f, 0.1f, 100.0f}, 50.0f, 2},
        {{3.0f, 1.0f, 5.0f}, 2.0f, 0},
        {{1.0f, 3.0f, 2.0f, 5.0f}, 3.0f, 3},
        {{nan, 1.0f}, 0.0f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelLookup(c.levels).indexOf(c.value), c.index)
            << c.value << " among " << ::testing::PrintToString(c.levels);
    }
}

}  // namespace
}  // namespace isoline
