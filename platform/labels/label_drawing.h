#pragma once
// Labelled isolines drawn: the polylines broken at their labels' gaps, and the turned texts.

#include <cstddef>
#include <span>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/gdi/painter.h"
#include "platform/labels/label_placement.h"
#include "platform/labels/polylines.h"

namespace labels {

// Index lines: every fifth level from the lowest (level 0, 5, 10 ...) is drawn 2 pixels wide.
inline constexpr int kIndexLevelStep = 5;
inline int indexPenWidth(std::size_t levelIndex) {
    return levelIndex % kIndexLevelStep == 0 ? 2 : 1;
}

// A level drawn whole, one segment at a time as its program finds it, each with its end pixel:
// the lines of a level past the label budget.
void drawSegment(gdi::Painter& painter, gdi::Point a, gdi::Point b);

// The pieces of a polyline outside the gaps of its labels (points rounded to pixels where a
// gap cuts a segment), in arc order; a piece has two points or more.
std::vector<std::vector<gdi::Point>> piecesOutsideGaps(const Polyline& line,
                                                       std::span<const Label> labels,
                                                       std::size_t lineIndex);

// Each level's polylines broken at its labels' gaps, in the colour and the level's pen width;
// each piece includes its end pixel.
void drawLevelLines(gdi::Painter& painter, std::span<const LevelLayout> levels,
                    gdi::ColorWord colour);
// Each level's labels, transparent, in the colour and the painter's font.
void drawLevelTexts(gdi::Painter& painter, std::span<const LevelLayout> levels,
                    gdi::ColorWord colour);

}  // namespace labels
