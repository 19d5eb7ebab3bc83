#include "isoline/view/isoline_isoview.h"

#include "isoline/contour/draw_isolines.h"
#include "isoline/contour/path_sink.h"
#include "isoline/view/colour_map.h"
#include "isoline/view/view_transform.h"

namespace isoline {

namespace {

// Isolines in world coordinates onto the panel: a move goes to the pixel, a line ends with its
// end pixel set, and the extra level gets the 2-pixel pen.
class PanelPathSink : public PathSink {
public:
    PanelPathSink(const ViewTransform& transform, const gdi::Pen& extraPen)
        : transform(transform), extraPen(extraPen) {}

    void moveTo(float x, float y) override { transform.moveTo(x, y); }
    void lineTo(float x, float y) override { transform.lineTo(x, y); }
    void beginExtraLevel() override { transform.painter->selectPen(extraPen); }

private:
    const ViewTransform& transform;
    const gdi::Pen extraPen;
};

void drawMeshLines(gdi::Painter& painter, const gdi::Rect& rect, const ViewTransform& t,
                   const Mesh& mesh) {
    constexpr int inset = CIsoline_Isoview::meshLineInset;
    const gdi::BackgroundMode savedMode =
        painter.setBackgroundMode(gdi::BackgroundMode::Transparent);
    const gdi::Pen savedPen = painter.selectPen(gdi::Pen{gdi::PenStyle::Dot, 1, gdi::kBlack});
    const std::span<const float> xs = mesh.getColumns();
    for (std::size_t i = 1; i + 1 < xs.size(); ++i) {
        const int px = t.toPixel(xs[i], t.y0).x;
        if (rect.left + inset < px && px < rect.right - inset) {
            painter.moveTo(px, rect.top + inset);
            painter.lineTo(px, rect.bottom - inset);
        }
    }
    const std::span<const float> ys = mesh.getRows();
    for (std::size_t j = 1; j + 1 < ys.size(); ++j) {
        const int py = t.toPixel(t.x0, ys[j]).y;
        if (rect.top + inset < py && py < rect.bottom - inset) {
            painter.moveTo(rect.left + inset, py);
            painter.lineTo(rect.right - inset, py);
        }
    }
    painter.selectPen(savedPen);
    painter.setBackgroundMode(savedMode);
}

}  // namespace

CIsoline_Isoview::CIsoline_Isoview(const Mesh* mesh_) : IIsoline_Panel(mesh_) {
    if (mesh != nullptr) {
        bounds = mesh->getBounds();
    }
}

void CIsoline_Isoview::SetMesh(const Mesh* source) {
    if (source == nullptr) {
        return;
    }
    mesh = std::make_unique<Mesh>(*source);
    bounds = mesh->getBounds();
}

void CIsoline_Isoview::SetInterpolationMode(InterpolationMode mode) {
    if (mesh != nullptr) {
        mesh->setInterpolationMode(mode);
    }
}

bool CIsoline_Isoview::Draw(gdi::Painter& painter, const gdi::Rect& rect) {
    if (mesh == nullptr) {
        return false;
    }
    // Lines may end one pixel past the panel (toPixel of the right and bottom edges): the
    // panel keeps to its rectangle even when the caller has not clipped to it.
    const gdi::Rect savedClip = painter.clipBox();
    painter.intersectClip(rect);
    const gdi::Brush savedBrush = painter.selectBrush(gdi::Brush::stockWhite());
    painter.patBlt(rect);
    painter.selectBrush(savedBrush);

    ViewTransform transform;
    transform.init(&painter, rect.left, rect.top, rect.right, rect.bottom, bounds.x0, bounds.y0,
                   bounds.x1, bounds.y1);

    if (showMap && hasScale()) {
        drawColourMap(painter.surface(), painter.clipBox(), transform, *mesh, colours, levels,
                      threadCount);
    }

    const gdi::Pen thin = gdi::Pen::solid(gdi::kBlack, 1);
    const gdi::Pen thick = gdi::Pen::solid(gdi::kBlack, 2);
    const gdi::Pen savedPen = painter.selectPen(thin);
    if (showIsolines) {
        PanelPathSink sink(transform, thick);
        drawIsolines(mesh->window(), levels, hasExtraLevel, extraLevel, buildType, sink);
    }
    if (showMesh) {
        drawMeshLines(painter, rect, transform, *mesh);
    }
    painter.selectPen(savedPen);
    painter.setClip(savedClip);
    return true;
}

}  // namespace isoline
