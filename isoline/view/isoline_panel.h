#pragma once

#include <optional>
#include <span>
#include <vector>

#include "isoline/model/mesh.h"
#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/painter.h"
#include "platform/raster/level_rule.h"

// Glossary:
//   panel  one of the two parts of the main view's picture: the map on the left, the legend
//          on the right. Each draws itself into its rectangle of the view's surface.
//   scale  the levels (ascending) and the colours between them (one more than the levels)

namespace isoline {

class IIsoline_Panel {
public:
    // Draws the panel into rect (right and bottom exclusive) through the painter, whose clip
    // the caller has set; false when the panel has nothing to draw.
    virtual bool Draw(gdi::Painter& painter, const gdi::Rect& rect) = 0;
    virtual ~IIsoline_Panel() = default;

    // Keeps copies of the n levels and the n + 1 colours; shorter arrays leave the scale
    // missing.
    void SetScale(int n, std::span<const gdi::ColorWord> colours, std::span<const float> levels);

    // A raster's level style: which levels are index lines (empty: every fifth from the
    // lowest) and the decimals its round levels need (absent: the panel's own format).
    void SetLevelStyle(std::vector<bool> index, std::optional<int> decimals) {
        indexLevels = std::move(index);
        levelDecimals = decimals;
    }
    std::optional<int> getLevelDecimals() const { return levelDecimals; }
    bool isIndexLevel(std::size_t k) const {
        return k < indexLevels.size() ? static_cast<bool>(indexLevels[k])
                                      : k % raster::kDefaultIndexEvery == 0;
    }

    // Whether the scale is that of a field with one value everywhere (every level equals
    // it): the map then shows its one band and no isoline, the legend that one band.
    void SetConstantField(bool constant) { constantField = constant; }
    bool isConstantField() const { return constantField; }

    // The mesh it draws: the document's, not a copy.
    const Mesh* getMesh() const { return mesh; }
    int getLevelCount() const { return levelCount; }
    std::span<const float> getLevels() const { return levels; }
    std::span<const gdi::ColorWord> getColours() const { return colours; }

protected:
    explicit IIsoline_Panel(const Mesh* mesh) : mesh(mesh) {}

    bool hasScale() const { return scaleSet; }

    const Mesh* mesh;  // the document's mesh, which outlives the panel; may be null
    std::vector<gdi::ColorWord> colours;  // levelCount + 1 colour words
    std::vector<float> levels;            // levelCount levels
    int levelCount = 0;
    bool constantField = false;
    std::vector<bool> indexLevels;
    std::optional<int> levelDecimals;

private:
    bool scaleSet = false;  // SetScale has stored a whole scale
};

}  // namespace isoline
