/*
 * Checks the levels and colours that ColourScale::build writes into buffers owned by the caller, n
 * levels and n + 1 colours. Most tests go through built, which sizes the buffers, sets the grey
 * mode and returns both results for comparison with exact values. The others set up the scale
 * themselves, to choose a named colour map, to change the mesh window after construction or to
 * provoke a refusal.
 */
#include "isoline/contour/colour_scale.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

namespace isoline {
namespace {

using Colours = std::vector<gdi::ColorWord>;

// Values run row by row from the lowest y: 1, 3, 5 at y = 0 and 2, 4, 6 at y = 2. The range 1 to 6
// gives five bins of width 1.
Mesh exampleMesh() {
    return Mesh({0.0f, 0.5f, 1.0f}, {0.0f, 2.0f}, {1, 3, 5, 2, 4, 6});
}

struct Scale {
    Colours colours;
    std::vector<float> levels;
};

Scale built(const Mesh& mesh, int n, int greyMode) {
    ColourScale scale(&mesh);
    scale.greyMode = greyMode;
    Scale s{Colours(static_cast<std::size_t>(n) + 1),
            std::vector<float>(static_cast<std::size_t>(n))};
    // EXPECT_TRUE rather than ASSERT_TRUE, because a fatal assertion needs a function that returns
    // void. After a failure the caller still gets the initial zeros.
    EXPECT_TRUE(scale.build(n, s.colours, s.levels));
    return s;
}

Colours ramp(std::initializer_list<std::array<int, 3>> rgbs) {
    Colours c;
    for (const auto& v : rgbs) c.push_back(gdi::rgb(v[0], v[1], v[2]));
    return c;
}

// Level i is min + width * (i + 0.5): with five bins of width 1 the first is 1 + 0.5 = 1.5. The
// comparison is exact, so a change in the order of rounding shows up.
TEST(ColourScale, LevelsAreTheCentresOfEqualBins) {
    EXPECT_EQ(built(exampleMesh(), 5, 0).levels,
              (std::vector<float>{1.5f, 2.5f, 3.5f, 4.5f, 5.5f}));
    // 0.1 steps are not exact: each level is formed in double and rounded once.
    const std::vector<float> levels = built(exampleMesh(), 3, 0).levels;
    EXPECT_EQ(levels, (std::vector<float>{static_cast<float>(1 + 5.0 / 3 * 0.5),
                                          static_cast<float>(1 + 5.0 / 3 * 1.5),
                                          static_cast<float>(1 + 5.0 / 3 * 2.5)}));
}

// The expected bytes fit 255 * (1 - t) cut down to an integer. As a float, 0.2 is slightly too
// large, so 255 * 0.8 falls just short of 204 and gives 203, while 255 * t still gives 51.
TEST(ColourScale, ColourRampOfTenHas203AfterRoundingTToFloat) {
    EXPECT_EQ(built(exampleMesh(), 10, 0).colours, ramp({{0, 0, 255},
                                                         {0, 51, 203},
                                                         {0, 102, 152},
                                                         {0, 153, 101},
                                                         {0, 204, 50},
                                                         {0, 255, 0},
                                                         {51, 203, 0},
                                                         {102, 152, 0},
                                                         {153, 101, 0},
                                                         {204, 50, 0},
                                                         {255, 0, 0}}));
}

// Pure green sits at index (n + 1) / 2 in whole numbers, so with n = 3 the blue half gets the
// extra step. Its middle, 127.5, is cut to 127.
TEST(ColourScale, SmallColourRamps) {
    EXPECT_EQ(built(exampleMesh(), 1, 0).colours, ramp({{0, 0, 255}, {0, 255, 0}}));
    EXPECT_EQ(built(exampleMesh(), 2, 0).colours, ramp({{0, 0, 255}, {0, 255, 0}, {255, 0, 0}}));
    EXPECT_EQ(built(exampleMesh(), 3, 0).colours,
              ramp({{0, 0, 255}, {0, 127, 127}, {0, 255, 0}, {255, 0, 0}}));
}

// The grey is 255 * i / 10: 25.5 becomes 26 and 76.5 becomes 77, unlike the colour ramp, which
// cuts fractions off.
TEST(ColourScale, GreyRampRoundsHalvesUp) {
    Colours expected;
    for (int g : {0, 26, 51, 77, 102, 128, 153, 179, 204, 230, 255}) {
        expected.push_back(gdi::rgb(g, g, g));
    }
    EXPECT_EQ(built(exampleMesh(), 10, 1).colours, expected);
    EXPECT_EQ(built(exampleMesh(), 1, 1).colours, (Colours{gdi::kBlack, gdi::kWhite}));
}

// A named colour map takes the ramp's place: its n + 1 samples from end to end, the levels
// as they were; grey mode goes first.
TEST(ColourScale, ANamedColourMapInPlaceOfTheRamp) {
    const Mesh mesh = exampleMesh();
    for (const gdi::ColourMapName map : {gdi::ColourMapName::Viridis, gdi::ColourMapName::Cividis,
                                         gdi::ColourMapName::Terrain, gdi::ColourMapName::Gray}) {
        for (const int n : {1, 2, 9}) {
            ColourScale scale(&mesh);
            scale.colourMap = map;
            Scale s{Colours(static_cast<std::size_t>(n) + 1),
                    std::vector<float>(static_cast<std::size_t>(n))};
            ASSERT_TRUE(scale.build(n, s.colours, s.levels));
            EXPECT_EQ(s.colours, gdi::sampleColourMap(map, n + 1)) << n;
            EXPECT_EQ(s.colours.front(), gdi::colourMapAt(map, 0.0));
            EXPECT_EQ(s.colours.back(), gdi::colourMapAt(map, 1.0));
            EXPECT_EQ(s.levels, built(mesh, n, 0).levels);
            // The named map is still set on the same scale, so this build shows that grey mode
            // overrides it.
            scale.greyMode = 1;
            ASSERT_TRUE(scale.build(n, s.colours, s.levels));
            EXPECT_EQ(s.colours, built(mesh, n, 1).colours);
        }
    }
    // The middle of an even count of levels is the map's middle: viridis entry 128.
    ColourScale scale(&mesh);
    scale.colourMap = gdi::ColourMapName::Viridis;
    Colours colours(3);
    std::vector<float> levels(2);
    ASSERT_TRUE(scale.build(2, colours, levels));
    // Red is in the low byte: 0x540144 is red 0x44, green 0x01, blue 0x54.
    EXPECT_EQ(colours, (Colours{0x540144, 0x8C9121, 0x25E7FD}));
}

// The bin width is 0, so every level falls on the one value, and build still succeeds.
TEST(ColourScale, AFlatMeshGivesEqualLevels) {
    const Mesh flat({0, 1}, {0, 1}, {2.5f, 2.5f, 2.5f, 2.5f});
    EXPECT_EQ(built(flat, 4, 0).levels, (std::vector<float>(4, 2.5f)));
}

// The window holds values from 2 to 6, so two bins of width 2 have their centres at 3 and 5. The
// whole mesh, from 1 to 6, would give 2.25 and 4.75.
TEST(ColourScale, UsesTheWindowOfTheMeshAtConstruction) {
    Mesh mesh = exampleMesh();
    WorldRect rect{0.25f, 0.0f, 1.0f, 2.0f};  // window values 2, 3, 5 and 3, 4, 6
    mesh.setWindow(rect);
    ColourScale scale(&mesh);
    WorldRect whole{0, 0, 1, 2};
    mesh.setWindow(whole);  // later windows do not reach the copy
    Colours colours(3);
    std::vector<float> levels(2);
    ASSERT_TRUE(scale.build(2, colours, levels));
    EXPECT_EQ(levels, (std::vector<float>{3.0f, 5.0f}));
}

TEST(ColourScale, DoesNothingWithoutMeshLevelsOrRoom) {
    const Mesh mesh = exampleMesh();
    // The buffers fit n = 3 exactly, so each refusal below has a single cause. The fill values 7
    // and -1 reveal any write made before build gives up.
    Colours colours(4, 7u);
    std::vector<float> levels(3, -1.0f);
    EXPECT_FALSE(ColourScale(nullptr).build(3, colours, levels));
    EXPECT_FALSE(ColourScale(&mesh).build(0, colours, levels));
    EXPECT_FALSE(ColourScale(&mesh).build(-2, colours, levels));
    EXPECT_FALSE(ColourScale(&mesh).build(3, std::span(colours).first(3), levels));
    EXPECT_FALSE(ColourScale(&mesh).build(3, colours, {}));
    EXPECT_EQ(colours, Colours(4, 7u));
    EXPECT_EQ(levels, std::vector<float>(3, -1.0f));
}

}  // namespace
}  // namespace isoline
