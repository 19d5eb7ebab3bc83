#pragma once
// Labels placed along polylines, level after level, off bends, inside the frame and clear of
// obstacles and of each other.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/gdi/painter.h"
#include "platform/labels/polylines.h"

namespace labels {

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
    // False for a level past the budget: it has no lines and no labels here, and its
    // program draws its lines whole.
    bool labelled = true;
};

// The most segments of one picture's lines that labels are laid out on (about 100 bytes a
// segment while they are chained and kept, so some 400 MB at most): levels are laid out in
// order while their segments fit in what is left; the level that does not fit and every
// level after it get no labels. Segments of one pixel do not count (no line is drawn there).
inline constexpr std::size_t kMaxLabelSegments = std::size_t{1} << 22;

// Lays the levels out one at a time, in order, so that a program need hold only one level's
// segments besides the lines kept: each level is chained and labelled as it comes (texts
// measured in the painter's font), avoiding the labels of the levels before it.
class LevelLayouter {
public:
    LevelLayouter(gdi::Rect frame, std::vector<gdi::Rect> obstacles, const gdi::Painter& measure,
                  const LabelRules& rules = {}, std::size_t maxSegments = kMaxLabelSegments);

    // How many segments the next level may bring; 0 once the budget is spent.
    std::size_t room() const { return spent_ ? 0 : maxSegments_ - kept_; }
    // The next level. overBudget says that it had more segments than room() (its segments
    // are then ignored): it and every later level are left unlabelled.
    void add(const LevelInput& level, bool overBudget = false);
    // The layouts, in the order added.
    std::vector<LevelLayout> take() { return std::move(levels_); }

private:
    LabelLayout layout_;
    const gdi::Painter& measure_;
    std::size_t maxSegments_;
    std::size_t kept_ = 0;
    bool spent_ = false;
    std::vector<LevelLayout> levels_;
};

// Chains and labels every level in order, within maxSegments as LevelLayouter does; texts
// are measured in the painter's font.
std::vector<LevelLayout> layoutLevels(std::span<const LevelInput> levels, gdi::Rect frame,
                                      std::vector<gdi::Rect> obstacles, const gdi::Painter& measure,
                                      const LabelRules& rules = {},
                                      std::size_t maxSegments = kMaxLabelSegments);

// Collects one level's segments for a LevelLayouter: segments of one pixel are left out, and
// past `room` segments the rest are dropped and the level is marked over the budget.
struct LevelCollector {
    LevelInput& level;
    std::size_t room;
    bool over = false;
    void add(gdi::Point a, gdi::Point b) {
        if (a == b || over) return;
        if (level.segments.size() >= room) {
            over = true;
            level.segments.clear();
            level.segments.shrink_to_fit();
            return;
        }
        level.segments.push_back({a, b});
    }
};

}  // namespace labels
