/*
 * Chooses where the texts of isoline levels stand and how far they are turned. LevelLayouter takes
 * one level at a time, counts its segments against a budget, chains them into polylines and hands
 * those to LabelLayout::place. That cuts each line into equal shares, and in the shares near the
 * frame slides a candidate outwards from the middle until the line under it is straight enough and
 * fits finds the box free. Accepted labels stay in placed_ across calls, so the order in which
 * levels are added decides which of them gets the room. Pixel y grows downwards while escapements
 * turn counter-clockwise, hence the minus signs on sines and on dy.
 */
#include "platform/labels/label_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace labels {
namespace {

// The arc between two points where the turn of the line is measured.
constexpr double kTurnStep = 3;

// The stretches of arc where a polyline runs inside rect (edges included), in arc order and
// merged where they meet. A zoomed view hands over lines far longer than the frame; labels are
// looked for only where they can stand.
std::vector<std::pair<double, double>> arcsInside(const std::vector<gdi::Point>& points,
                                                  const std::vector<double>& arcs,
                                                  const gdi::Rect& rect) {
    std::vector<std::pair<double, double>> inside;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double x0 = points[i].x, y0 = points[i].y;
        const double dx = points[i + 1].x - x0, dy = points[i + 1].y - y0;
        double t0 = 0, t1 = 1;
        // Liang-Barsky: each side keeps the part of the segment on its inner side.
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x0 - rect.left, rect.right - x0, y0 - rect.top, rect.bottom - y0};
        bool outside = false;
        for (int k = 0; k < 4 && !outside; ++k) {
            if (p[k] == 0) {
                // The segment runs parallel to this side, so it lies wholly on one side of it;
                // dividing by p would be a division by zero.
                outside = q[k] < 0;
            } else if (p[k] < 0) {
                t0 = std::max(t0, q[k] / p[k]);
            } else {
                t1 = std::min(t1, q[k] / p[k]);
            }
        }
        // With t0 == t1 the segment just touches rect, and the stretch kept has no length.
        if (outside || t0 > t1) continue;
        const double length = arcs[i + 1] - arcs[i];
        const double a = arcs[i] + t0 * length;
        const double b = arcs[i] + t1 * length;
        // Segments come in arc order, so a new stretch can meet only the last one kept.
        if (!inside.empty() && a <= inside.back().second) {
            inside.back().second = std::max(inside.back().second, b);
        } else {
            inside.emplace_back(a, b);
        }
    }
    return inside;
}

// The turn of an escapement as the drawing layer takes it: cosine and sine in 1/65536.
Vec turnOf(int escapement) {
    // 1800 tenths of a degree make pi. The rounding also cleans up right angles: at 900 the cosine
    // of about 6e-17 becomes exactly 0.
    const double radians = escapement * (std::numbers::pi / 1800.0);
    return {std::round(std::cos(radians) * 65536.0) / 65536.0,
            std::round(std::sin(radians) * 65536.0) / 65536.0};
}

struct Bounds {
    double left, top, right, bottom;
};

Bounds boundsOf(const double (&q)[4][2]) {
    Bounds b{q[0][0], q[0][1], q[0][0], q[0][1]};
    for (const auto& c : q) {
        b.left = std::min(b.left, c[0]);
        b.right = std::max(b.right, c[0]);
        b.top = std::min(b.top, c[1]);
        b.bottom = std::max(b.bottom, c[1]);
    }
    return b;
}

// Whether two convex quadrilaterals share an area (touching edges do not count): no edge
// normal of either separates them.
bool quadsOverlap(const double (&a)[4][2], const double (&b)[4][2]) {
    // Tries the edge normals of both shapes in turn. The normals are not scaled to length 1,
    // because the projections compared with each other are always on the same axis.
    for (const auto* quad : {&a, &b}) {
        for (int i = 0; i < 4; ++i) {
            const double nx = (*quad)[(i + 1) % 4][1] - (*quad)[i][1];
            const double ny = (*quad)[i][0] - (*quad)[(i + 1) % 4][0];
            double minA = 1e300, maxA = -1e300, minB = 1e300, maxB = -1e300;
            for (int k = 0; k < 4; ++k) {
                const double pa = a[k][0] * nx + a[k][1] * ny;
                const double pb = b[k][0] * nx + b[k][1] * ny;
                minA = std::min(minA, pa);
                maxA = std::max(maxA, pa);
                minB = std::min(minB, pb);
                maxB = std::max(maxB, pb);
            }
            // With <= instead of <, shapes whose projections just meet count as apart, so two
            // labels may stand edge to edge.
            if (maxA <= minB || maxB <= minA) return false;
        }
    }
    return true;
}

}  // namespace

LabelLayout::LabelLayout(gdi::Rect frame, std::vector<gdi::Rect> obstacles, LabelRules rules)
    : frame_(frame), obstacles_(std::move(obstacles)), rules_(rules) {}

// The corners already include the padding. The frame is convex, so four corners inside it, edges
// included, put the whole box inside. The comparisons of upright bounds save time on distant
// pairs; pairs that pass still need quadsOverlap, because the bounds of a turned label cover more
// than the label does.
bool LabelLayout::fits(const Label& label) const {
    for (const auto& c : label.corners) {
        if (c[0] < frame_.left || c[0] > frame_.right || c[1] < frame_.top ||
            c[1] > frame_.bottom) {
            return false;
        }
    }
    const Bounds b = boundsOf(label.corners);
    for (const gdi::Rect& r : obstacles_) {
        if (b.right <= r.left || b.left >= r.right || b.bottom <= r.top || b.top >= r.bottom) {
            continue;
        }
        const double q[4][2] = {{double(r.left), double(r.top)},
                                {double(r.right), double(r.top)},
                                {double(r.right), double(r.bottom)},
                                {double(r.left), double(r.bottom)}};
        if (quadsOverlap(label.corners, q)) return false;
    }
    for (const Label& other : placed_) {
        const Bounds o = boundsOf(other.corners);
        if (b.right <= o.left || b.left >= o.right || b.bottom <= o.top || b.top >= o.bottom) {
            continue;
        }
        if (quadsOverlap(label.corners, other.corners)) return false;
    }
    return true;
}

std::vector<Label> LabelLayout::place(std::span<const Polyline> lines, gdi::Size size) {
    std::vector<Label> result;
    const double w = size.width;
    const double h = size.height;
    const double pad = rules_.padding;
    // The arc a label takes up, which is also the gap cut into the line: a text 40 wide with
    // padding 3 needs 46.
    const double span = w + 2 * pad;
    if (w <= 0 || h <= 0) return result;
    std::vector<double> arcs;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::vector<gdi::Point>& points = lines[li].points;
        if (points.size() < 2) continue;
        arcs = arcsOf(points);
        const double length = arcs.back();
        // For that text the line must be at least max(3 * 40, 46) = 120 long.
        if (length < std::max(kMinimumLengthFactor * w, span)) continue;
        // (Capped so that the count of a line of any length stays an int.)
        const int count = std::max(1, static_cast<int>(std::min(length / rules_.spacing, 1e9)));
        // Equal shares, each with at most one label at or near its middle. A length of 700 with
        // spacing 300 gives count 2 and step 350, so the middles are at 175 and 525; a line
        // shorter than the spacing still gets one share.
        const double step = length / count;
        // A label at arc s, or nothing when the line bends under it.
        auto labelAt = [&](double s, Label& label) {
            const double a = s - span / 2;
            const double b = s + span / 2;
            // The gap has to lie between the two ends of the line; on a closed line too it does
            // not run across the point where the line starts.
            if (a < 0 || b > length) return false;
            const Vec p1 = pointAt(points, arcs, a);
            const Vec p2 = pointAt(points, arcs, b);
            const double dx = p2.x - p1.x;
            const double dy = p2.y - p1.y;
            const double chord = std::hypot(dx, dy);
            // A chord much shorter than the arc means that the line curls under the text: a span
            // of 46 needs a chord of 41.4 or more. For a positive span this also keeps the divisor
            // below from being zero.
            if (chord < 0.9 * span) return false;
            // The first vertex past a. Between p1 and p2 the line strays farthest from its chord
            // at a vertex, so testing the vertices is enough.
            const auto first = std::upper_bound(arcs.begin(), arcs.end(), a) - arcs.begin();
            for (auto i = static_cast<std::size_t>(first); i < points.size() && arcs[i] < b; ++i) {
                // The cross product divided by the chord is the vertex's distance from the chord;
                // a text 16 high allows 0.45 * 16 = 7.2 pixels.
                const double off =
                    std::abs((points[i].x - p1.x) * dy - (points[i].y - p1.y) * dx) / chord;
                if (off > kBendTolerance * h) return false;
            }
            // No sharp turn under the label or just beyond it.
            const double reach = h;
            const double minCos = std::cos(kMaxTurn * std::numbers::pi / 180);
            // t stays at least reach away from both ends of the line, so that both arms of the
            // angle have their full arc.
            for (double t = std::max(reach, a - pad); t <= std::min(length - reach, b + pad);
                 t += kTurnStep) {
                const Vec before = pointAt(points, arcs, t - reach);
                const Vec at = pointAt(points, arcs, t);
                const Vec after = pointAt(points, arcs, t + reach);
                const double ux = at.x - before.x, uy = at.y - before.y;
                const double vx = after.x - at.x, vy = after.y - at.y;
                const double norms = std::hypot(ux, uy) * std::hypot(vx, vy);
                // Compares the dot product with cos 30 degrees (about 0.866) times the lengths,
                // which needs no arc cosine. An arm of length zero has no direction and is passed
                // over.
                if (norms > 0 && ux * vx + uy * vy < minCos * norms) return false;
            }
            // The chord's direction, counter-clockwise from the x axis with y up, made upright.
            int escapement =
                static_cast<int>(std::lround(std::atan2(-dy, dx) * (1800.0 / std::numbers::pi)));
            // Half a turn keeps the text on the same chord but stops it from standing on its head:
            // 1350 becomes -450, and -900 becomes 900, which leaves -899 to 900.
            if (escapement > 900) escapement -= 1800;
            if (escapement <= -900) escapement += 1800;
            const Vec turn = turnOf(escapement);
            // Along the text (c, -s), down the text (s, c).
            const double cx = (p1.x + p2.x) / 2;
            const double cy = (p1.y + p2.y) / 2;
            // Steps back from the chord's middle by half the width along the text and half the
            // height up it. Unturned, a 40 by 16 text centred on (100, 50) starts at (80, 42).
            label.origin = {static_cast<int>(std::lround(cx - w / 2 * turn.x - h / 2 * turn.y)),
                            static_cast<int>(std::lround(cy + w / 2 * turn.y - h / 2 * turn.x))};
            const double corner[4][2] = {
                {-pad, -pad}, {w + pad, -pad}, {w + pad, h + pad}, {-pad, h + pad}};
            for (int k = 0; k < 4; ++k) {
                const double u = corner[k][0];
                const double v = corner[k][1];
                // Built from the rounded origin, not from the exact centre, so that fits tests the
                // box at the place the label records.
                label.corners[k][0] = label.origin.x + u * turn.x + v * turn.y;
                label.corners[k][1] = label.origin.y - u * turn.y + v * turn.x;
            }
            label.line = li;
            label.gapStart = a;
            label.gapEnd = b;
            label.escapement = escapement;
            label.size = size;
            // The label has been filled in even when this is false, so the caller may use it only
            // on true.
            return fits(label);
        };
        // Each label may slide along its share of the line, nearest places first.
        const double slide = std::max(2.0, w / 4);
        auto tryLabel = [&](int k) {
            const double centre = (k + 0.5) * step;
            Label label;
            // t runs 0, 1, -1, 2, -2 and so on. The middle is tried whatever the step; after that
            // the centre keeps at least one slide away from the ends of its share. With step 350
            // and slide 10 that allows 165 pixels, so t goes up to 16 either way.
            for (int t = 0; t == 0 || std::abs(t) * slide <= step / 2 - slide;
                 t = t > 0 ? -t : 1 - t) {
                if (labelAt(centre + t * slide, label)) {
                    // placed_ blocks room for later lines and levels, while result holds the
                    // labels of this call alone.
                    placed_.push_back(label);
                    result.push_back(label);
                    break;
                }
            }
        };
        // Label k stands within [k * step, (k + 1) * step]: only those that reach a stretch
        // of the line inside the frame are tried.
        int next = 0;
        for (const auto& [from, to] : arcsInside(points, arcs, frame_)) {
            // One share more is taken on either side, because a label that reaches into the
            // stretch may have its centre in the neighbouring share. Two stretches can touch the
            // same shares, and next keeps a label from being tried, and so placed, twice.
            const int first = std::max(next, static_cast<int>(std::floor(from / step)) - 1);
            const int last = std::min(count - 1, static_cast<int>(std::floor(to / step)) + 1);
            for (int k = first; k <= last; ++k) {
                tryLabel(k);
            }
            next = std::max(next, last + 1);
        }
    }
    return result;
}

// The painter is kept by reference and has to outlive the layouter, since add measures each
// labelled text with it.
LevelLayouter::LevelLayouter(gdi::Rect frame, std::vector<gdi::Rect> obstacles,
                             const gdi::Painter& measure, const LabelRules& rules,
                             std::size_t maxSegments)
    : layout_(frame, std::move(obstacles), rules), measure_(measure), maxSegments_(maxSegments) {}

void LevelLayouter::add(const LevelInput& level, bool overBudget) {
    // An entry is made before the budget is looked at, so the layouts match the levels added by
    // index even when a level gets no labels.
    LevelLayout& out = levels_.emplace_back();
    out.text = level.text;
    out.penWidth = level.penWidth;
    std::size_t count = 0;
    for (const gdi::PixelSegment& s : level.segments) count += s.a == s.b ? 0 : 1;
    // kept_ grows only by counts that passed this test, so it stays within maxSegments_ and the
    // unsigned subtraction cannot wrap. With a budget of 100 and 90 kept, a level of 15 fails;
    // spent_ then shuts out a later level of 5 as well.
    if (overBudget || spent_ || count > maxSegments_ - kept_) {
        spent_ = true;
        out.labelled = false;
        return;
    }
    kept_ += count;
    out.lines = chainSegments(level.segments);
    out.labels = layout_.place(out.lines, measure_.textExtent(out.text));
}

std::vector<LevelLayout> layoutLevels(std::span<const LevelInput> levels, gdi::Rect frame,
                                      std::vector<gdi::Rect> obstacles, const gdi::Painter& measure,
                                      const LabelRules& rules, std::size_t maxSegments) {
    LevelLayouter layouter(frame, std::move(obstacles), measure, rules, maxSegments);
    for (const LevelInput& level : levels) layouter.add(level);
    return layouter.take();
}

}  // namespace labels
