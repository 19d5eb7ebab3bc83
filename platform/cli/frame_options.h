#pragma once
// The options of an export of every step of a model run: --frames PATTERN names the
// frames, --frame-range A:B[:S] chooses the steps.
//
// Glossary:
//   step     one band of the raster (one time step), numbered from 1
//   frame    the picture of one step; its file is named by the step's number, so that
//            frame K of --frames is the picture --band K --export writes

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// "out/%04d.png": one printf conversion of an integer (%d, %5d, %05d), any "%%" for a
// percent sign, and a picture format's extension (.png, .svg, .pdf).
struct FramePattern {
    std::string before;  // the text before the number, with "%%" read as "%"
    std::string after;   // the text after it, likewise
    int width = 0;       // the number's least width
    bool zeroPadded = false;

    // The frame's file name for step number k.
    std::string name(int k) const;
};

// The pattern, or why it is none ("PATTERN needs one %d (or %04d) for the step's number").
std::optional<FramePattern> parseFramePattern(std::string_view text, std::string& why);

// A:B[:S]: from step A to step B (included) by S; B may be left empty ("5:") for the last.
struct FrameRange {
    int first = 1;
    int last = 0;  // 0: the raster's last step
    int stride = 1;
};

// The range, or why it is none.
std::optional<FrameRange> parseFrameRange(std::string_view text, std::string& why);

// The steps of range among count steps, in order; why is set (and the list empty) when
// the range starts beyond the last step.
std::vector<int> framesOf(const FrameRange& range, int count, std::string& why);

}  // namespace cli
