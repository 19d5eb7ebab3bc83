#pragma once

#include "isoline/contour/build_type.h"
#include "isoline/model/world_rect.h"
#include "isoline/view/isoline_panel.h"

// Glossary:
//   map panel    the left panel: the window of the mesh filling the whole panel rectangle
//   layers       painted in this order: the colour map, the isolines, the inner mesh lines
//   extra level  one more isoline, picked by the user, drawn 2 pixels wide after all others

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

    // Distance in pixels between a mesh line's ends and the panel edges; a mesh line closer
    // than one pixel more than this to an edge is not drawn.
    static constexpr int kMeshLineInset = 5;

private:
    void drawBand(gdi::Surface& surface, const gdi::Rect& rect, const gdi::Rect& band,
                  gdi::VectorSink* recorder) const;

    bool showMesh = true;
    bool showMap = true;
    bool showIsolines = true;
    bool hasExtraLevel = false;
    float extraLevel = 0.0f;
    WorldRect bounds;
    BuildType buildType = BuildType::TrianglesOnly;
    int threadCount = 0;
};

}  // namespace isoline
