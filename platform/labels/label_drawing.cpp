/*
 * Draws isolines with breaks where their labels sit, and the label texts themselves. Each polyline
 * is cut by arc into pieces that leave out the gaps of its own labels, found through the line's
 * index within its level, and the painter strokes those pieces. Lines and texts are separate
 * passes that share only the level layouts.
 */
#include "platform/labels/label_drawing.h"

#include <cmath>
#include <utility>

namespace labels {
namespace {

// The gaps of one polyline's labels, by arc, overlapping ones merged.
std::vector<std::pair<double, double>> gapsOf(std::span<const Label> labels,
                                              std::size_t lineIndex) {
    std::vector<std::pair<double, double>> gaps;
    for (const Label& l : labels) {
        if (l.line == lineIndex) gaps.emplace_back(l.gapStart, l.gapEnd);
    }
    std::sort(gaps.begin(), gaps.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& g : gaps) {
        // Without merging, the end of one gap could start a piece inside the next: 4..13 and
        // 10..16 must become 4..16. Touching gaps merge too.
        if (!merged.empty() && g.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, g.second);
        } else {
            merged.push_back(g);
        }
    }
    return merged;
}

}  // namespace

// Walks the segments once, closing a piece at a gap's start and opening the next at its end. For
// points (0,0), (10,0), (20,0) and a gap 4..13 the pieces are (0,0)-(4,0) and (13,0)-(20,0); the
// middle point falls in the gap. Fewer than two points give no pieces.
std::vector<std::vector<gdi::Point>> piecesOutsideGaps(const Polyline& line,
                                                       std::span<const Label> labels,
                                                       std::size_t lineIndex) {
    const std::vector<gdi::Point>& points = line.points;
    std::vector<std::vector<gdi::Point>> pieces;
    if (points.size() < 2) return pieces;
    const std::vector<std::pair<double, double>> gaps = gapsOf(labels, lineIndex);
    const std::vector<double> arcs = arcsOf(points);
    // Both ends are exclusive, so a vertex exactly on a gap's end is still drawn.
    auto inside = [&](double s) {
        for (const auto& g : gaps)
            if (g.first < s && s < g.second) return true;
        return false;
    };
    std::vector<gdi::Point> piece;
    auto add = [&](gdi::Point p) {
        // A gap's end can round to the pixel of a neighbouring vertex; the repeat is dropped.
        if (piece.empty() || piece.back() != p) piece.push_back(p);
    };
    auto flush = [&] {
        // A lone point is no line, so callers can rely on two or more points in each piece.
        if (piece.size() >= 2) pieces.push_back(piece);
        piece.clear();
    };
    auto rounded = [&](double s) {
        const Vec v = pointAt(points, arcs, s);
        return gdi::Point{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))};
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double s0 = arcs[i];
        const double s1 = arcs[i + 1];
        if (!inside(s0)) add(points[i]);
        // The gaps' ends within this segment, in arc order; gaps do not overlap.
        for (const auto& g : gaps) {
            // This gap began in an earlier segment, or before the line's first point.
            if (s0 < g.second && g.second <= s1 && g.first < s0) add(rounded(g.second));
            if (s0 <= g.first && g.first < s1) {
                add(rounded(g.first));
                flush();
                if (g.second <= s1) add(rounded(g.second));
            }
        }
    }
    if (!inside(arcs.back())) add(points.back());
    flush();
    return pieces;
}

void drawLevelLines(gdi::Painter& painter, std::span<const LevelLayout> levels,
                    gdi::ColorWord colour) {
    const gdi::SavedAttributes saved(painter);
    for (const LevelLayout& level : levels) {
        painter.selectPen(gdi::Pen::solid(colour, level.penWidth));
        for (std::size_t li = 0; li < level.lines.size(); ++li) {
            for (const std::vector<gdi::Point>& piece :
                 piecesOutsideGaps(level.lines[li], level.labels, li)) {
                painter.moveTo(piece.front().x, piece.front().y);
                for (std::size_t i = 1; i < piece.size(); ++i)
                    painter.lineTo(piece[i].x, piece[i].y);
                // lineTo leaves the end pixel out: one more pixel puts it in.
                painter.moveTo(piece.back().x, piece.back().y);
                painter.lineTo(piece.back().x + 1, piece.back().y);
            }
        }
    }
}

// Draws with the pen already selected. When a equals b, only the second line leaves a mark.
void drawSegment(gdi::Painter& painter, gdi::Point a, gdi::Point b) {
    painter.moveTo(a.x, a.y);
    painter.lineTo(b.x, b.y);
    painter.moveTo(b.x, b.y);
    painter.lineTo(b.x + 1, b.y);
}

void drawLevelTexts(gdi::Painter& painter, std::span<const LevelLayout> levels,
                    gdi::ColorWord colour) {
    const gdi::SavedAttributes saved(painter);
    const gdi::Font shown = painter.font();
    // An opaque background would paint the text's box over what lies beneath.
    painter.setBackgroundMode(gdi::BackgroundMode::Transparent);
    painter.setTextColor(colour);
    for (const LevelLayout& level : levels) {
        for (const Label& label : level.labels) {
            // Starting from the caller's font each time changes nothing but the turn, in tenths of
            // a degree.
            gdi::Font font = shown;
            font.escapement = label.escapement;
            painter.selectFont(font);
            painter.textOut(label.origin.x, label.origin.y, level.text);
        }
    }
}

}  // namespace labels
