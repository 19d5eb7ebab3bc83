#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/gdi/painter.h"

// Values written along isolines, for any program that draws isolines as pixel segments.
//
// Glossary:
//   polyline   the segments of one level joined end to end where they share an end pixel;
//              closed when it comes back to its first pixel
//   arc        a distance along a polyline, in pixels, from its first point
//   label      one level's text centred on a point of a polyline, turned to follow the
//              line's chord under the text and kept upright (never upside down)
//   gap        the arc interval around a label where the line is not drawn
//   box        a label's text box grown by the padding on every side, turned with the text
//
// A label goes only where the line under it stays within kBendTolerance of the chord between
// the ends of its gap, that chord is nearly as long as the gap and the line turns by no more
// than kMaxTurn anywhere near it (no sharp bend), where its box
// lies inside the frame and meets neither an obstacle (a legend) nor a box placed before. Each
// polyline long enough gets one label per `spacing` of arc, evenly spread; a line shorter than
// kMinimumLengthFactor text widths gets none. Everything is computed in a fixed order from the
// input alone, so the same input gives the same layout.
namespace labels {

struct Polyline {
    std::vector<gdi::Point> points;  // two or more
    bool closed = false;             // the last point is the first one again
};

// Joins segments into polylines in the order given: a polyline grows at both ends by
// segments that share its end pixels, the earliest such segment first. Segments of one pixel
// are left out.
std::vector<Polyline> chainSegments(std::span<const gdi::PixelSegment> segments);

// One placed label.
struct Label {
    std::size_t line = 0;    // index of its polyline
    double gapStart = 0;     // the gap: arc from ...
    double gapEnd = 0;       // ... to
    gdi::Point origin;       // the unturned text box's top-left corner (textOut's point)
    int escapement = 0;      // tenths of a degree, -899 .. 900: upright
    gdi::Size size;          // the text's extent
    double corners[4][2]{};  // the box's corners (x, y), in turn
    friend bool operator==(const Label&, const Label&) = default;
};

struct LabelRules {
    double spacing = 300;  // arc between two labels on one polyline
    int padding = 3;       // free pixels around the text box
};

// How far the line under a label may stray from the chord, in text heights: a gentle curve
// (a circle of 50 pixels' radius under a 40-pixel text) is followed, a sharp bend is not.
inline constexpr double kBendTolerance = 0.45;
// The sharpest turn allowed under a label and a padding beyond it, in degrees, between the
// line's directions over one text height before and after a point.
inline constexpr double kMaxTurn = 30;
inline constexpr double kMinimumLengthFactor = 3;  // shortest labelled line, in text widths
// Index lines: every fifth level from the lowest (level 0, 5, 10 ...) is drawn 2 pixels wide.
inline constexpr int kIndexLevelStep = 5;
inline int indexPenWidth(std::size_t levelIndex) {
    return levelIndex % kIndexLevelStep == 0 ? 2 : 1;
}

// Places labels level after level, each avoiding the frame's outside, the obstacles and the
// labels placed before it.
class LabelLayout {
public:
    LabelLayout(gdi::Rect frame, std::vector<gdi::Rect> obstacles, LabelRules rules = {});

    // The labels of one level's polylines, a text of `size`, in polyline order and along
    // each polyline by arc; they are kept as obstacles to later calls.
    std::vector<Label> place(std::span<const Polyline> lines, gdi::Size size);

private:
    bool fits(const Label& label) const;

    gdi::Rect frame_;
    std::vector<gdi::Rect> obstacles_;
    LabelRules rules_;
    std::vector<Label> placed_;
};

// One level as a program hands it over, and its layout.
struct LevelInput {
    std::vector<gdi::PixelSegment> segments;
    std::string text;
    int penWidth = 1;
};
struct LevelLayout {
    std::vector<Polyline> lines;
    std::vector<Label> labels;
    std::string text;
    int penWidth = 1;
};

// Chains and labels every level in order; texts are measured in the painter's font.
std::vector<LevelLayout> layoutLevels(std::span<const LevelInput> levels, gdi::Rect frame,
                                      std::vector<gdi::Rect> obstacles, const gdi::Painter& measure,
                                      const LabelRules& rules = {});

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
