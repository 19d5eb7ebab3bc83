#pragma once

#include <vector>

#include "isoline/contour/build_type.h"
#include "isoline/model/world_rect.h"
#include "isoline/view/isoline_panel.h"
#include "isoline/view/isoline_view_state.h"
#include "isoline/view/mesh_relief.h"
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
    // Draws mesh (its current window, in its interpolation mode), which must outlive the panel,
    // with the switches, the build type and the extra level of state, which the view keeps
    // (a default state when none is given). mesh may be null.
    explicit CIsoline_Isoview(const Mesh* mesh, const IsolineViewState* state = nullptr);

    // White, then the layers that are switched on. The world rectangle `bounds` fills rect.
    bool Draw(gdi::Painter& painter, const gdi::Rect& rect) override;

    // Draws mesh from now on (so its current window) and takes its bounds; null changes
    // nothing. The view calls it after every change of the window.
    void SetMesh(const Mesh* mesh);

    // What it draws with, read from the view's state.
    bool GetShowIsolines() const { return state->isolinesShown; }
    bool GetShowLabels() const { return state->labelsShown; }
    BuildType GetBuildType() const { return state->buildType; }
    bool getHasExtraLevel() const { return state->extraIsoline; }
    float getExtraLevel() const { return state->extraLevel; }
    const WorldRect& getBounds() const { return bounds; }

    // How many threads share the drawing, each a band of rows; below 1, one per processor.
    // The picture does not depend on it.
    void setThreadCount(int threads) { threadCount = threads; }
    // The relief the colour map is blended with while the state shows it (not owned; null:
    // none).
    void setRelief(const MeshRelief* shades) { relief = shades; }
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

    const IsolineViewState* state;
    WorldRect bounds;
    int threadCount = 0;
    const MeshRelief* relief = nullptr;
    std::size_t labelSegmentBudget = labels::kMaxLabelSegments;
};

}  // namespace isoline
