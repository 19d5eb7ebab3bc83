#include "isoline/view/isoline_isoview.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "isoline/contour/draw_isolines.h"
#include "isoline/contour/path_sink.h"
#include "isoline/view/colour_map.h"
#include "isoline/view/row_bands.h"
#include "isoline/view/view_transform.h"
#include "platform/base/progress.h"
#include "platform/base/readable_number.h"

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

// The rows of cells whose isolines can touch the band: a cell from ys[j - 1] to ys[j] draws
// between the pixel rows of its top and bottom edges, and a 2-pixel pen one row further down.
// toPixel never increases with y, so these cells are consecutive; as a window of their own
// they are drawn in the same order as within the whole window.
MeshWindow cellRowsReaching(const MeshWindow& w, const ViewTransform& t, const gdi::Rect& band) {
    int first = w.rowCount;  // the first cell row j (1 and up) that reaches the band
    int last = 0;
    for (int j = 1; j < w.rowCount; ++j) {
        const int top = t.toPixel(t.x0, w.ys[j]).y;
        const int bottom = t.toPixel(t.x0, w.ys[j - 1]).y + 1;
        if (top < band.bottom && bottom >= band.top) {
            first = std::min(first, j);
            last = j;
        }
    }
    if (first > last) {
        return MeshWindow{w.columnCount, 0, w.xs, w.ys, w.values};
    }
    return MeshWindow{w.columnCount, last - first + 2, w.xs, w.ys + (first - 1), w.row(first - 1)};
}

void drawMeshLines(gdi::Painter& painter, const gdi::Rect& rect, const ViewTransform& t,
                   const Mesh& mesh) {
    constexpr int inset = CIsoline_Isoview::kMeshLineInset;
    const gdi::SavedAttributes saved(painter);
    painter.setBackgroundMode(gdi::BackgroundMode::Transparent);
    painter.selectPen(gdi::Pen{gdi::PenStyle::Dot, 1, gdi::kBlack});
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
}

// Hands each segment of a level, in pixels as the panel would draw it, to `each`: the
// labels' collector, or the drawing of a level past the labels' budget.
class SegmentSink : public PathSink {
public:
    using Each = std::function<void(gdi::Point from, gdi::Point to)>;
    SegmentSink(const ViewTransform& transform, Each each)
        : transform(transform), each(std::move(each)) {}

    void moveTo(float x, float y) override { current = transform.toPixel(x, y); }
    void lineTo(float x, float y) override {
        const gdi::Point p = transform.toPixel(x, y);
        each(current, p);
        current = p;
    }
    void beginExtraLevel() override {}

private:
    const ViewTransform& transform;
    Each each;
    gdi::Point current;
};

}  // namespace

std::vector<labels::LevelLayout> CIsoline_Isoview::labelLayout(const gdi::Painter& measure,
                                                               const gdi::Rect& rect) const {
    if (mesh == nullptr || !hasScale()) {
        return {};
    }
    ViewTransform transform;
    transform.init(nullptr, rect.left, rect.top, rect.right, rect.bottom, bounds.x0, bounds.y0,
                   bounds.x1, bounds.y1);
    const std::vector<double> values(levels.begin(), levels.end());
    const std::vector<std::string> texts =
        base::levelLabels(values, levelDecimals.value_or(kLabelDecimals));
    const bool hasExtraLevel = state->extraIsoline;
    const float extraLevel = state->extraLevel;
    const gdi::Rect frame{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    labels::LevelLayouter layouter(frame, {}, measure, {}, labelSegmentBudget);
    const MeshWindow window = mesh->window();
    // One level's segments at a time: the layout keeps only what it lays out.
    const std::size_t count = levels.size() + (hasExtraLevel ? 1 : 0);
    for (std::size_t k = 0; k < count; ++k) {
        base::reportStep(k, count);
        const bool extra = k == levels.size();
        labels::LevelInput input;
        input.text = extra ? base::valueLabel(extraLevel, kLabelDecimals) : texts[k];
        input.penWidth = extra || isIndexLevel(k) ? 2 : 1;
        labels::LevelCollector collector{input, layouter.room()};
        if (collector.room > 0) {
            SegmentSink sink(transform, [&](gdi::Point a, gdi::Point b) { collector.add(a, b); });
            drawIsolines(window, extra ? std::span<const float>() : std::span(&levels[k], 1), extra,
                         extraLevel, state->buildType, sink);
        }
        layouter.add(input, collector.room == 0 || collector.over);
    }
    return layouter.take();
}

namespace {

// The switches of a view that has changed none of them.
const IsolineViewState& defaultState() {
    static const IsolineViewState state;
    return state;
}

}  // namespace

CIsoline_Isoview::CIsoline_Isoview(const Mesh* mesh_, const IsolineViewState* state_)
    : IIsoline_Panel(mesh_), state(state_ != nullptr ? state_ : &defaultState()) {
    if (mesh != nullptr) {
        bounds = mesh->getBounds();
    }
}

void CIsoline_Isoview::SetMesh(const Mesh* source) {
    if (source == nullptr) {
        return;
    }
    mesh = source;
    bounds = mesh->getBounds();
}

bool CIsoline_Isoview::Draw(gdi::Painter& painter, const gdi::Rect& rect) {
    if (mesh == nullptr) {
        return false;
    }
    // Lines may end one pixel past the panel (toPixel of the right and bottom edges): the
    // panel keeps to its rectangle even when the caller has not clipped to it.
    const gdi::Rect area = painter.clipBox().intersected(rect);
    if (area.isEmpty()) {
        return true;
    }
    gdi::Surface& surface = painter.surface();
    // A recording is made in drawing order, so it is drawn in one band.
    gdi::VectorSink* recorder = painter.recorder();
    std::vector<labels::LevelLayout> labelled;
    const bool withLabels = state->labelsShown && state->isolinesShown && !constantField;
    if (withLabels) {
        labelled = labelLayout(painter, rect);
    }
    drawInBands(area, recorder != nullptr ? 1 : bandCountFor(area, threadCount),
                [this, &surface, &rect, recorder, withLabels, &labelled](const gdi::Rect& band) {
                    drawBand(surface, rect, band, recorder, withLabels ? &labelled : nullptr);
                });
    if (withLabels) {
        const gdi::Rect saved = painter.clipBox();
        painter.intersectClip(rect);
        labels::drawLevelTexts(painter, labelled, gdi::kBlack);
        painter.setClip(saved);
    }
    return true;
}

// The whole panel as seen through one band of rows, with a painter of its own: white, the
// colour map, the isolines of the cells whose pixels can reach the band, the mesh lines.
void CIsoline_Isoview::drawBand(gdi::Surface& surface, const gdi::Rect& rect, const gdi::Rect& band,
                                gdi::VectorSink* recorder,
                                const std::vector<labels::LevelLayout>* labelled) const {
    gdi::Painter painter(surface, recorder);
    painter.setClip(band);
    painter.selectBrush(gdi::Brush::stockWhite());
    painter.patBlt(rect);

    ViewTransform transform;
    transform.init(&painter, rect.left, rect.top, rect.right, rect.bottom, bounds.x0, bounds.y0,
                   bounds.x1, bounds.y1);

    if (state->mapShown && hasScale()) {
        drawColourMap(surface, band, transform, *mesh, colours, levels, 1);
        if (state->reliefShown && relief != nullptr) relief->blend(surface, band, transform);
        painter.pixelsWritten(band);
    }

    const gdi::Pen thin = gdi::Pen::solid(gdi::kBlack, 1);
    const gdi::Pen thick = gdi::Pen::solid(gdi::kBlack, 2);
    painter.selectPen(thin);
    // Every cell of a constant field lies on its levels: no isoline tells anything there.
    if (labelled != nullptr) {
        labels::drawLevelLines(painter, *labelled, gdi::kBlack);
        // The levels past the labels' budget, whole, each in its pen.
        if (!labelled->empty() && !labelled->back().labelled) {
            const MeshWindow rows = cellRowsReaching(mesh->window(), transform, band);
            for (std::size_t k = 0; k < labelled->size() && rows.rowCount >= 2; ++k) {
                const labels::LevelLayout& level = (*labelled)[k];
                if (level.labelled) continue;
                const bool extra = k == levels.size();
                painter.selectPen(gdi::Pen::solid(gdi::kBlack, level.penWidth));
                // Each with its end pixel, as the labelled lines are drawn.
                SegmentSink sink(transform, [&](gdi::Point a, gdi::Point b) {
                    if (a != b) labels::drawSegment(painter, a, b);
                });
                drawIsolines(rows, extra ? std::span<const float>() : std::span(&levels[k], 1),
                             extra, state->extraLevel, state->buildType, sink);
            }
        }
        painter.selectPen(thin);
    } else if (state->isolinesShown && !constantField) {
        const MeshWindow rows = cellRowsReaching(mesh->window(), transform, band);
        if (rows.rowCount >= 2) {
            PanelPathSink sink(transform, thick);
            drawIsolines(rows, levels, state->extraIsoline, state->extraLevel, state->buildType,
                         sink);
        }
    }
    if (state->meshShown) {
        drawMeshLines(painter, rect, transform, *mesh);
    }
}

}  // namespace isoline
