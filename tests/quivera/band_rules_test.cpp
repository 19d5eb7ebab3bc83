// The levels' rules beside the generated one: log levels evenly in log magnitude, quantile
// levels with an equal share of the arrows in each band, a fixed range whose outsiders take
// the end bands, and band colours sampled from a colour map.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gdi/colour_maps.h"
#include "quivera/field/levels.h"
#include "quivera/field/quivera_document.h"

namespace quivera {
namespace {

// A 1/r vortex on [-1, 1] x [-1, 1], whose magnitudes crowd the lowest linear band.
void vortex(QuiveraDocument& document) {
    ParameterValues v = readParameterTexts(parameterTextsOf(document.field()), false, false);
    v.xFunction = std::string("-y/(x^2+y^2+0.001)");
    v.yFunction = std::string("x/(x^2+y^2+0.001)");
    v.xEdited = true;
    v.yEdited = true;
    v.xMin = -1.0f;
    v.xMax = 1.0f;
    v.yMin = -1.0f;
    v.yMax = 1.0f;
    ASSERT_TRUE(document.applyParameters(v).ok);
}

std::vector<int> bandCounts(const VectorField& f) {
    std::vector<int> counts(static_cast<std::size_t>(f.levelCount) + 1);
    const BandScale bands(f);
    for (int i = 0; i <= f.ySteps; ++i)
        for (int j = 0; j <= f.xSteps; ++j)
            if (f.visible[i][j] != 0)
                ++counts[static_cast<std::size_t>(bands.bandOf(f.magnitudes[i][j]))];
    return counts;
}

TEST(BandRules, QuantileSharesTheArrowsEvenly) {
    QuiveraDocument document;
    vortex(document);
    const std::vector<int> linear = bandCounts(document.field());
    const int points = 31 * 21;
    EXPECT_GT(linear[0], points / 2);  // most arrows in the lowest band
    document.setBands(BandRule::Quantile, std::nullopt, std::nullopt);
    const std::vector<int> quantile = bandCounts(document.field());
    // The vortex's symmetry gives many equal magnitudes, which share a band: each band
    // holds a tenth of the arrows but for such ties.
    for (std::size_t k = 0; k < quantile.size(); ++k) {
        EXPECT_GE(quantile[k], points / 10 - 12) << k;
        EXPECT_LE(quantile[k], points / 10 + 12) << k;
    }
}

TEST(BandRules, LogLevelsAreEvenInLogMagnitude) {
    QuiveraDocument document;
    vortex(document);
    document.setBands(BandRule::Log, std::nullopt, std::nullopt);
    const VectorField& f = document.field();
    ASSERT_EQ(f.levels.size(), 9u);
    // The least positive magnitude up to the greatest, ten steps of one ratio.
    float least = f.maxMagnitude;
    for (int i = 0; i <= f.ySteps; ++i)
        for (int j = 0; j <= f.xSteps; ++j)
            if (f.magnitudes[i][j] > 0.0f) least = std::min(least, f.magnitudes[i][j]);
    const double ratio = std::pow(double{f.maxMagnitude} / least, 0.1);
    EXPECT_NEAR(f.levels[0] / least, ratio, 1e-4 * ratio);
    for (std::size_t k = 1; k < 9; ++k)
        EXPECT_NEAR(f.levels[k] / f.levels[k - 1], ratio, 1e-4 * ratio);
    // No band is empty of arrows where linear left most of them bare.
    for (const int count : bandCounts(f)) EXPECT_GT(count, 0);
}

TEST(BandRules, AFixedRangeCutsItsOwnLevelsAndHoldsTheOutsidersAtTheEnds) {
    QuiveraDocument document;  // the default field: magnitudes 0 to 0.5
    document.setBands(BandRule::Linear, std::pair(0.1f, 0.2f), std::nullopt);
    const VectorField& f = document.field();
    EXPECT_FLOAT_EQ(f.levels[0], 0.11f);
    EXPECT_FLOAT_EQ(f.levels[8], 0.19f);
    EXPECT_EQ(bandOf(f, 0.0f), 0);
    EXPECT_EQ(bandOf(f, 0.5f), 9);
    EXPECT_EQ(bandOf(f, 0.155f), 5);
    EXPECT_EQ(bandLow(f), 0.1f);
    EXPECT_EQ(bandHigh(f), 0.2f);
    // Back to the magnitudes' own range: the generated levels exactly as before.
    document.setBands(BandRule::Linear, std::nullopt, std::nullopt);
    EXPECT_FLOAT_EQ(f.levels[0], 0.05f);
}

TEST(BandRules, ColourMapsAreSampledFromLowToHigh) {
    QuiveraDocument document;
    const std::pair<BandColours, gdi::ColourMapName> maps[] = {
        {BandColours::Viridis, gdi::ColourMapName::Viridis},
        {BandColours::Cividis, gdi::ColourMapName::Cividis},
        {BandColours::Gray, gdi::ColourMapName::Gray}};
    for (const auto& [colours, map] : maps) {
        document.setBands(BandRule::Linear, std::nullopt, colours);
        EXPECT_EQ(document.field().colors, gdi::sampleColourMap(map, 10));
    }
    document.setBands(BandRule::Linear, std::nullopt, BandColours::Generated);
    EXPECT_EQ(document.field().colors, generateColorTable(9));
}

}  // namespace
}  // namespace quivera
