// The named colour maps: their ends and middles, their names, and even sampling.

#include "platform/gdi/colour_maps.h"

#include <gtest/gtest.h>

namespace gdi {
namespace {

TEST(ColourMaps, EndsAndMiddleOfEachMap) {
    // The hexadecimal words hold blue, green and red from the high byte down: 0x540144 is red
    // 0x44, green 0x01, blue 0x54.
    const struct {
        ColourMapName map;
        const char* name;
        ColorWord low, middle, high;
    } cases[] = {
        {ColourMapName::Viridis, "viridis", 0x540144, 0x8C9121, 0x25E7FD},
        {ColourMapName::Cividis, "cividis", 0x4E2200, 0x787C7D, 0x38E8FE},
        {ColourMapName::Terrain, "terrain", rgb(36, 121, 67), rgb(233, 220, 140),
         rgb(255, 255, 255)},
        {ColourMapName::Gray, "gray", rgb(0, 0, 0), rgb(128, 128, 128), rgb(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colourMapAt(c.map, 0.0), c.low);
        // For gray the middle is 127.5 in each channel, which rounds up to 128.
        EXPECT_EQ(colourMapAt(c.map, 0.5), c.middle);
        EXPECT_EQ(colourMapAt(c.map, 1.0), c.high);
        EXPECT_EQ(colourMapAt(c.map, -3.0), c.low) << "clamped";
        EXPECT_EQ(colourMapAt(c.map, 7.0), c.high) << "clamped";
        EXPECT_EQ(colourMapNamed(c.name), c.map);
    }
    // Between two terrain anchors the channels are mixed linearly.
    EXPECT_EQ(colourMapAt(ColourMapName::Terrain, 0.125), rgb(85, 150, 80));
}

TEST(ColourMaps, NamesAndSampling) {
    // An unknown name gives an empty result, and the match is case-sensitive.
    EXPECT_FALSE(colourMapNamed("jet"));
    EXPECT_FALSE(colourMapNamed("Viridis"));
    EXPECT_EQ(colourMapNames(), "viridis, cividis, terrain, gray");
    // The samples include both ends: three of them lie at 0, 0.5 and 1.
    EXPECT_EQ(sampleColourMap(ColourMapName::Gray, 3),
              (std::vector<ColorWord>{rgb(0, 0, 0), rgb(128, 128, 128), rgb(255, 255, 255)}));
    // A single sample has no two ends to span and takes the middle of the map, not its start.
    EXPECT_EQ(sampleColourMap(ColourMapName::Gray, 1), std::vector<ColorWord>{rgb(128, 128, 128)});
    EXPECT_TRUE(sampleColourMap(ColourMapName::Viridis, 0).empty());
}

}  // namespace
}  // namespace gdi
