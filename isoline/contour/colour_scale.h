#pragma once

#include <memory>
#include <optional>
#include <span>

#include "isoline/model/mesh.h"
#include "platform/gdi/color.h"
#include "platform/gdi/colour_maps.h"
#include "platform/raster/level_rule.h"
#include "platform/raster/value_range.h"

// Glossary:
//   level   one of n values that split the range of the node values into n equal bins; each
//           level is the centre of its bin
//   colour  colour i belongs to levels[i - 1] <= v < levels[i] (colour 0 below levels[0],
//           colour n from levels[n - 1] up); n + 1 colour words 0x00BBGGRR in all
//   ramp    blue through green to red, or black to white in grey mode; or, outside grey
//           mode, a named colour map sampled at n + 1 even steps from its low end to its high end

namespace isoline {

class ColourScale {
public:
    // Takes a copy of the mesh (so of its current window); mesh may be null.
    explicit ColourScale(const Mesh* mesh);

    // Fills colours[0..n] and levels[0..n-1] from the valid (not NaN) node values of the
    // window (a window without one spreads the levels over 0 to 0); returns
    // false and fills nothing when there is no mesh, n < 1 or an output is too short.
    bool build(int n, std::span<gdi::ColorWord> colours, std::span<float> levels) const;

    int greyMode = 0;  // 0 colour ramp, 1 grey ramp; set before build
    // Outside grey mode, the colour map whose n + 1 samples (gdi::sampleColourMap) take the
    // place of the blue-green-red ramp; set before build.
    std::optional<gdi::ColourMapName> colourMap;
    // The range the levels are spread over whatever the values (--range, every step's
    // range); absent: the valid values' range. Set before build.
    std::optional<raster::ValueRange> range;
    // A raster's level rule: build then takes the rule's levels over the range (their
    // number is ruleLevels().values.size()) instead of the centres of n equal bins. Set
    // before build.
    std::optional<raster::LevelRule> levelRule;

    // The levels of levelRule over the range build uses; empty without a rule or when the
    // rule gives none there.
    raster::Levels ruleLevels() const;

private:
    // The range of the valid values of the window (0 to 0 when it lies wholly in a hole),
    // or range when set.
    void valueRange(double& low, double& high) const;

    std::unique_ptr<Mesh> mesh;
};

}  // namespace isoline
