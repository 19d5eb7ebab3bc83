#include "platform/gdi/vector/vector_document.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/glyph_cache.h"
#include "platform/gdi/utf8.h"

namespace gdi::vector {

namespace {

// How far a pen's path lies right of and below the pixels it names: the centre
// of the 1-pixel pen's pixel, the centre of the 2-pixel pen's 2 x 2 stamp.
double penOffset(const Pen& pen) {
    return pen.width > 1 ? 1.0 : 0.5;
}

double penWidth(const Pen& pen) {
    return pen.width > 1 ? 2.0 : 1.0;
}

// The dash patterns of the 1-pixel pen in pixel steps, as the raster draws them.
std::vector<double> dashesOf(const Pen& pen) {
    if (pen.width > 1) return {};
    switch (pen.style) {
        case PenStyle::Dash:
            return {18, 6};
        case PenStyle::Dot:
            return {3, 3};
        case PenStyle::DashDot:
            return {9, 6, 3, 6};
        default:
            return {};
    }
}

// The strokes that draw an outline with the pen: for a styled pen in opaque
// mode first the gaps' background colour under the whole outline, then the pen.
std::vector<Stroke> strokesOf(const PaintState& s) {
    if (s.pen.style == PenStyle::Null) return {};
    std::vector<Stroke> strokes;
    std::vector<double> dashes = dashesOf(s.pen);
    if (!dashes.empty() && s.backgroundMode == BackgroundMode::Opaque)
        strokes.push_back({s.backgroundColor, penWidth(s.pen), {}});
    strokes.push_back({s.pen.color, penWidth(s.pen), std::move(dashes)});
    return strokes;
}

std::optional<ColorWord> brushFill(const Brush& brush) {
    if (brush.style == BrushStyle::Hollow) return std::nullopt;
    return brush.color;
}

PathPoint shifted(Point p, double by) {
    return {p.x + by, p.y + by};
}

// Adds p to the path's last subpath; a point that only carries on the last
// segment's straight line in its direction moves that segment's end instead
// (the same line, dash pattern included, in fewer points).
void continueLine(Path& path, PathPoint p) {
    const std::size_t n = path.points.size();
    if (n - path.subpaths.back().start >= 2) {
        const PathPoint a = path.points[n - 2];
        const PathPoint b = path.points[n - 1];
        const double cross = (b.x - a.x) * (p.y - b.y) - (b.y - a.y) * (p.x - b.x);
        const double dot = (b.x - a.x) * (p.x - b.x) + (b.y - a.y) * (p.y - b.y);
        if (cross == 0 && dot > 0) {
            path.points[n - 1] = p;
            return;
        }
    }
    path.add(p);
}

int textPixelSize(const Font& font) {
    constexpr int kLargest = 512;  // as the glyph cache caps it
    return font.pixelSize < 1 ? Font::kDefaultPixelSize : std::min(font.pixelSize, kLargest);
}

}  // namespace

VectorDocument::VectorDocument(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), clip_{0, 0, width_, height_} {}

void VectorDocument::ensurePage() {
    if (started_) return;
    started_ = true;
    drawRect(0, 0, width_, height_, kWhite);
}

bool VectorDocument::useClip(const Rect& wanted) {
    const Rect page{0, 0, width_, height_};
    const Rect r = wanted.intersected(page);
    if (r.isEmpty()) return false;
    if (r == clip_) return true;
    if (clip_ != page) endClip();
    if (r != page) beginClip(r);
    clip_ = r;
    return true;
}

void VectorDocument::flush() {
    ensurePage();
    flushLines();
    flushTriangles();
    flushFills();
}

bool VectorDocument::joinsTriangles(const PaintState& state) const {
    return triangles_ && state.pen == Pen::solid(triangles_->color) &&
           state.clip == triangles_->clip;
}

void VectorDocument::flushTriangles() {
    if (!triangles_) return;
    PendingTriangles triangles = std::move(*triangles_);
    triangles_.reset();
    if (!useClip(triangles.clip)) return;
    drawPath(triangles.path, triangles.color, Stroke{triangles.color, 1, {}});
}

void VectorDocument::fill(const Rect& r, ColorWord c, const Rect& clip) {
    ensurePage();
    const Rect part = r.intersected(clip);
    if (part.isEmpty()) return;
    // A row of pixels in the colour of the solid 1-pixel pen whose lines are
    // pending (the end pixel a line leaves out, set by hand) is exactly that
    // pen's line across it: it joins their path instead of breaking it.
    if (lines_ && lines_->clip == clip && lines_->pen == Pen::solid(c) && part.height() == 1 &&
        lines_->dots.size() < kMaxPendingPoints) {
        lines_->dots.push_back(part);
        return;
    }
    flushLines();
    flushTriangles();
    if (!fills_.empty() && clip == fillsClip_ && fills_.size() < kMaxPendingPoints) {
        const Rect& first = fills_.front().rect;
        const Rect& last = fills_.back().rect;
        const bool column = part.left == first.left && part.right == first.right &&
                            part.top == last.bottom &&
                            (fills_.size() == 1 || first.bottom == fills_[1].rect.top);
        const bool row = part.top == first.top && part.bottom == first.bottom &&
                         part.left == last.right &&
                         (fills_.size() == 1 || first.right == fills_[1].rect.left);
        if (column || row) {
            fills_.push_back({part, c});
            return;
        }
    }
    flushFills();
    fills_.push_back({part, c});
    fillsClip_ = clip;
}

void VectorDocument::flushFills() {
    if (fills_.empty()) return;
    const std::vector<PendingFill> fills = std::exchange(fills_, {});
    if (!useClip(fillsClip_)) return;
    Rect all = fills.front().rect;
    bool oneColour = true;
    for (const PendingFill& f : fills) {
        all = {std::min(all.left, f.rect.left), std::min(all.top, f.rect.top),
               std::max(all.right, f.rect.right), std::max(all.bottom, f.rect.bottom)};
        oneColour = oneColour && f.color == fills.front().color;
    }
    if (oneColour) {
        drawRect(all.left, all.top, all.width(), all.height(), fills.front().color);
        return;
    }
    // A strip of differently coloured fills: one image, so that no seam can open
    // between neighbours however a viewer scales it.
    Surface strip(all.width(), all.height());
    for (const PendingFill& f : fills) {
        for (int y = f.rect.top; y < f.rect.bottom; ++y) {
            ColorWord* row = strip.scanline(y - all.top);
            std::fill(row + (f.rect.left - all.left), row + (f.rect.right - all.left), f.color);
        }
    }
    drawImage(all.left, all.top, strip, 0, 0, all.width(), all.height());
}

void VectorDocument::line(Point from, Point to, bool restart, const PaintState& state) {
    ensurePage();
    flushFills();
    if (state.pen.style == PenStyle::Null) return;
    if (!joinsTriangles(state)) flushTriangles();
    const bool styled = !dashesOf(state.pen).empty();
    const bool opaqueGaps = styled && state.backgroundMode == BackgroundMode::Opaque;
    const ColorWord gapColor = opaqueGaps ? state.backgroundColor : kWhite;
    const double o = penOffset(state.pen);
    const bool continues = lines_ && lines_->end == from && (!restart || !styled);
    // A full path is handed on where a styled pen's pattern may start afresh (a
    // new subpath) or anywhere for a solid pen.
    if (lines_ && lines_->path.points.size() >= kMaxPendingPoints && (!continues || !styled))
        flushLines();
    if (lines_ && lines_->pen == state.pen && lines_->opaqueGaps == opaqueGaps &&
        lines_->gapColor == gapColor && lines_->clip == state.clip) {
        if (continues) {
            continueLine(lines_->path, shifted(to, o));
        } else {
            lines_->path.begin(shifted(from, o));
            lines_->path.add(shifted(to, o));
        }
        lines_->end = to;
        return;
    }
    flushLines();
    lines_ = PendingLines{state.pen, opaqueGaps, gapColor, state.clip, {}, to, {}};
    lines_->path.begin(shifted(from, o));
    lines_->path.add(shifted(to, o));
}

void VectorDocument::flushLines() {
    if (!lines_) return;
    PendingLines lines = std::move(*lines_);
    lines_.reset();
    if (!useClip(lines.clip)) return;
    Path path = std::move(lines.path);
    for (const Rect& dot : lines.dots) {
        path.begin({static_cast<double>(dot.left), dot.top + 0.5});
        path.add({static_cast<double>(dot.right), dot.top + 0.5});
    }
    PaintState state;
    state.pen = lines.pen;
    state.backgroundMode = lines.opaqueGaps ? BackgroundMode::Opaque : BackgroundMode::Transparent;
    state.backgroundColor = lines.gapColor;
    for (const Stroke& stroke : strokesOf(state)) drawPath(path, std::nullopt, stroke);
}

void VectorDocument::rectangle(const Rect& r, const PaintState& state) {
    flush();
    if (r.isEmpty() || !useClip(state.clip)) return;
    const std::optional<ColorWord> brush = brushFill(state.brush);
    if (state.pen.style == PenStyle::Null) {
        if (brush && r.width() > 1 && r.height() > 1)
            drawRect(r.left, r.top, r.width() - 1, r.height() - 1, *brush);
        return;
    }
    const double o = penOffset(state.pen);
    const std::vector<Stroke> strokes = strokesOf(state);
    Path path;
    if (r.width() == 1 || r.height() == 1) {
        // One column or one row is a single line over all of it.
        const bool column = r.width() == 1;
        const PathPoint a = column ? PathPoint{r.left + o, static_cast<double>(r.top)}
                                   : PathPoint{static_cast<double>(r.left), r.top + o};
        const PathPoint b = column ? PathPoint{r.left + o, r.bottom - 1 + 2 * o}
                                   : PathPoint{r.right - 1 + 2 * o, r.top + o};
        path.begin(a);
        path.add(b);
        for (const Stroke& stroke : strokes) drawPath(path, std::nullopt, stroke);
        return;
    }
    path.begin({r.left + o, r.top + o}, true);
    path.add({r.right - 1 + o, r.top + o});
    path.add({r.right - 1 + o, r.bottom - 1 + o});
    path.add({r.left + o, r.bottom - 1 + o});
    std::optional<ColorWord> fill = brush;
    for (const Stroke& stroke : strokes) {
        drawPath(path, fill, stroke);
        fill.reset();
    }
}

void VectorDocument::ellipse(const Rect& r, const PaintState& state) {
    flush();
    if (!useClip(state.clip)) return;
    const std::optional<ColorWord> brush = brushFill(state.brush);
    if (state.pen.style == PenStyle::Null) {
        const Rect box{r.left, r.top, r.right - 1, r.bottom - 1};
        if (brush && !box.isEmpty())
            drawEllipse((box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0,
                        box.width() / 2.0, box.height() / 2.0, brush, std::nullopt);
        return;
    }
    if (r.isEmpty()) return;
    // The pen's ring lies inside the box, pen width deep; the brush within it.
    const double ring = penWidth(state.pen);
    const double rx = r.width() / 2.0 - ring / 2;
    const double ry = r.height() / 2.0 - ring / 2;
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    if (rx <= 0 || ry <= 0) {
        drawEllipse(cx, cy, r.width() / 2.0, r.height() / 2.0, state.pen.color, std::nullopt);
        return;
    }
    drawEllipse(cx, cy, rx, ry, brush, Stroke{state.pen.color, ring, {}});
}

void VectorDocument::polygon(std::span<const Point> vertices, const PaintState& state) {
    // A triangle of one colour joins the others of its colour (and the pending
    // lines of that colour stay pending): a union of simple shapes, each turned
    // the same way, under the non-zero rule is what drawing them one by one shows.
    if (vertices.size() == 3 && state.pen == Pen::solid(state.pen.color) &&
        state.brush.style == BrushStyle::Solid && state.brush.color == state.pen.color) {
        ensurePage();
        flushFills();
        if (lines_ && !(lines_->pen == state.pen && lines_->clip == state.clip)) flushLines();
        if (triangles_ && (triangles_->color != state.pen.color || triangles_->clip != state.clip ||
                           triangles_->path.points.size() >= kMaxPendingPoints))
            flushTriangles();
        if (!triangles_) triangles_ = PendingTriangles{state.pen.color, state.clip, {}};
        const Point a = vertices[0];
        Point b = vertices[1];
        Point c = vertices[2];
        const long long turn = static_cast<long long>(b.x - a.x) * (c.y - a.y) -
                               static_cast<long long>(b.y - a.y) * (c.x - a.x);
        if (turn < 0) std::swap(b, c);
        Path& path = triangles_->path;
        path.begin(shifted(a, 0.5), true);
        path.add(shifted(b, 0.5));
        path.add(shifted(c, 0.5));
        return;
    }
    flush();
    if (vertices.size() < 2 || !useClip(state.clip)) return;
    auto outline = [&](double by) {
        Path path;
        path.evenOdd = true;
        path.begin(shifted(vertices.front(), by), true);
        for (std::size_t i = 1; i < vertices.size(); ++i) path.add(shifted(vertices[i], by));
        return path;
    };
    std::optional<ColorWord> fill = vertices.size() >= 3 ? brushFill(state.brush) : std::nullopt;
    const std::vector<Stroke> strokes = strokesOf(state);
    const double o = penOffset(state.pen);
    // The fill's path is the pixel corners' outline moved by half a pixel; the
    // 1-pixel pen runs along the same path, so one element draws both.
    if (fill && (strokes.empty() || o != 0.5)) {
        drawPath(outline(0.5), fill, std::nullopt);
        fill.reset();
    }
    if (strokes.empty()) return;
    const Path path = outline(o);
    for (const Stroke& stroke : strokes) {
        drawPath(path, fill, stroke);
        fill.reset();
    }
}

void VectorDocument::image(const Rect& to, const Surface& source, Point from) {
    flush();
    if (to.isEmpty()) return;
    // The block is clipped already: keep the clip in force when it holds the block.
    if (to.intersected(clip_) != to && !useClip({0, 0, width_, height_})) return;
    drawImage(to.left, to.top, source, from.x, from.y, to.width(), to.height());
}

void VectorDocument::text(Point at, std::string_view text, const PaintState& state) {
    flush();
    if (text.empty() || !glyphs::available() || !useClip(state.clip)) return;
    const int size = textPixelSize(state.font);
    const glyphs::LineMetrics metrics = glyphs::lineMetrics(size);
    TextRun run;
    run.text = std::string(text);
    int pen = 0;
    for (char32_t c : decodeUtf8(text)) {
        run.offsets.push_back(pen);
        pen += glyphs::glyph(size, c).advance;
    }
    run.originX = at.x;
    run.originY = at.y;
    run.baseline = metrics.baseline;
    run.pixelSize = size;
    run.turned = state.font.escapement == 900;
    if (!run.turned) run.angle = state.font.escapement / 10.0;
    run.color = state.textColor;
    // A box turned by another angle is not a rectangle of the page: it gets no background.
    if (state.backgroundMode == BackgroundMode::Opaque && run.angle == 0) {
        if (run.turned) {
            drawRect(at.x, at.y - pen, metrics.height, pen, state.backgroundColor);
        } else {
            drawRect(at.x, at.y, pen, metrics.height, state.backgroundColor);
        }
    }
    drawText(run);
}

bool VectorDocument::finish(std::string& reason) {
    if (!finished_) {
        flush();
        if (clip_ != Rect{0, 0, width_, height_}) endClip();
        clip_ = {0, 0, width_, height_};
        finished_ = true;
    }
    return writeDocument(reason);
}

}  // namespace gdi::vector
