#pragma once
// Glossary:
//   axis    one edge of a map: a range of field coordinates, low to high, laid along a span
//           of pixels; offsets count pixels from the span's low end
//   step    the distance between two ticks: 1, 2 or 5 times a power of ten
//   tick    a multiple of the step inside the range, with its offset and its label
//
// The ticks of an axis are the multiples of the finest step that gives at most kMaxTicks
// ticks whose labels stand apart (kLabelGap pixels between two, every label within the
// span). A range sits between the steps of the 1-2-5 series so that this gives
// kMinTicks to kMaxTicks ticks for most ranges and spans, and never more than kMaxTicks;
// a span too short for kMinTicks labels gets fewer, down to none. Labels are written in
// the "C" locale: "%.Nf" with the decimals of the step, or the shortest "%g" form that
// tells neighbours apart and fits (base::levelLabels). No wx, no drawing: the programs map
// values to pixels with their own formulas and draw through draw_axes.h.

#include <functional>
#include <string>
#include <vector>

namespace axes {

inline constexpr int kMinTicks = 4;
inline constexpr int kMaxTicks = 8;
inline constexpr int kLabelGap = 4;  // pixels at least between two labels of an axis

struct Tick {
    double value = 0.0;
    int offset = 0;     // pixels from the span's low end
    int labelLow = 0;   // the label's extent along the span, from its low end: centred on
    int labelHigh = 0;  // the tick, moved inwards where it would leave the span
    std::string label;

    friend bool operator==(const Tick&, const Tick&) = default;
};

struct AxisTicks {
    double step = 0.0;  // 0 when there are no ticks
    std::vector<Tick> ticks;
};

// A value's offset along the span (the program's own pixel mapping).
using OffsetOf = std::function<int(double value)>;
// A label's length along the span in pixels (its measured text width).
using LabelLength = std::function<int(const std::string& label)>;

// Degrees of a geographic axis are labelled with their hemisphere instead of a sign:
// "84.4°W", "0°", "36.55°N".
enum class Hemispheres { None, EastWest, NorthSouth };

// The label of a value in degrees with its hemisphere, from its plain label ("-84.40").
std::string hemisphereLabel(const std::string& plain, double value, Hemispheres hemispheres);

// The ticks of the range low..high (both ends included) on a span of length pixels.
// No ticks for an empty, inverted or non-finite range, a range whose width overflows or
// one so narrow that its steps would be subnormal (below about 1e-307).
AxisTicks axisTicks(double low, double high, int length, const OffsetOf& offsetOf,
                    const LabelLength& labelLength, Hemispheres hemispheres = Hemispheres::None);

}  // namespace axes
