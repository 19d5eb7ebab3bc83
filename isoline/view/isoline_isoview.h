#pragma once

#include <vector>

#include "isoline/contour/build_type.h"
#include "isoline/model/world_rect.h"
#include "isoline/view/isoline_panel.h"
#include "platform/labels/isoline_labels.h"

// Glossary:
//   map panel    the left panel: the window of the mesh filling the whole panel rectangle
//   layers       painted in this order: the colour map, the isolines, the inner mesh lines
//   extra level  one more isoline, picked by the user, drawn 2 pixels wide after all others
//   labels       with them on, each level's value ("%.2f" as the legend writes it) on its
//                isolines, the lines broken under the texts, and every fifth level from the
//                lowest drawn 2 pixels wide; the texts go on top of the layers

namespace isoline {

class CIsoline_Isoview : public IIsoline_Panel {
public:
    // Keeps a copy of the mesh (of its current window); mesh may be null.
    explicit CIsoline_Isoview(const Mesh* mesh);

    // White, then the layers that are switched on. The world rectangle `bounds` fills rect.
    bool Draw(gdi::Painter& painter, const gdi::Rect& rect) override;

    // Replaces the copy by a copy of mesh (so of its current window) and takes its bounds;
    // null changes nothing.
    void SetMesh(const Mesh* mesh);
    // The mode in which the copy's values are interpolated for the colour map.
    void SetInterpolationMode(InterpolationMode mode);

    void SetShowMesh(bool show) { showMesh = show; }
    void SetShowMap(bool show) { showMap = show; }
    void SetShowIsolines(bool show) { showIsolines = show; }
    bool GetShowIsolines() const { return showIsolines; }
    void SetShowLabels(bool show) { showLabels = show; }
    bool GetShowLabels() const { return showLabels; }
    void SetBuildType(BuildType type) { buildType = type; }
    BuildType GetBuildType() const { return buildType; }
    void setExtraLevel(float value, bool present) {
        extraLevel = value;
        hasExtraLevel = present;
    }
    bool getHasExtraLevel() const { return hasExtraLevel; }
    float getExtraLevel() const { return extraLevel; }
    const WorldRect& getBounds() const { return bounds; }

    // How many threads share the drawing, each a band of rows; below 1, one per processor.
    // The picture does not depend on it.
    void setThreadCount(int threads) { threadCount = threads; }
    // The most segments labels are laid out on (labels::LevelLayouter); the levels past it
    // are drawn whole, without labels.
    void setLabelSegmentBudget(std::size_t segments) { labelSegmentBudget = segments; }

    // Distance in pixels between a mesh line's ends and the panel edges; a mesh line closer
    // than one pixel more than this to an edge is not drawn.
    static constexpr int kMeshLineInset = 5;
    // The legend's decimals, which the labels share.
    static constexpr int kLabelDecimals = 2;

    // The labelled isolines of the levels and the extra level on a panel in rect, inside its
    // frame (rect less its outline); texts measured in the painter's font. Empty without a
    // mesh or a scale.
    std::vector<labels::LevelLayout> labelLayout(const gdi::Painter& measure,
                                                 const gdi::Rect& rect) const;

private:
    // labelled: the isolines as labelled lines instead of the plain ones (null: plain).
    void drawBand(gdi::Surface& surface, const gdi::Rect& rect, const gdi::Rect& band,
                  gdi::VectorSink* recorder,
                  const std::vector<labels::LevelLayout>* labelled) const;

    bool showMesh = true;
    bool showMap = true;
    bool showIsolines = true;
    bool showLabels = false;
    bool hasExtraLevel = false;
    float extraLevel = 0.0f;
    WorldRect bounds;
    BuildType buildType = BuildType::TrianglesOnly;
    int threadCount = 0;
    std::size_t labelSegmentBudget = labels::kMaxLabelSegments;
};

}  // namespace isoline
