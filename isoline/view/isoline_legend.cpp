#include "isoline/view/isoline_legend.h"

#include <string>

#include "platform/cli/c_number.h"
#include "platform/gdi/colour_maps.h"

namespace isoline {

namespace {

// Layout fractions of the panel: box column at a tenth of the width from the left, a
// seventh of the width wide; labels a tenth of the width right of the boxes up to a tenth
// from the right edge; a fiftieth of the height free above and below.
constexpr int kMarginWidthDivisor = 10;
constexpr int kBoxWidthDivisor = 7;
constexpr int kMarginHeightDivisor = 50;
// The swatch's slot starts with a gap of this share of a step, apart from the scale's boxes.
constexpr float kSwatchGap = 0.25f;

}  // namespace

std::string legendLabel(float level) {
    return cli::formatFixed(level, 2);
}

CIsoline_Legend::CIsoline_Legend(const Mesh* mesh_) : IIsoline_Panel(mesh_) {}

bool CIsoline_Legend::Draw(gdi::Painter& painter, const gdi::Rect& rect) {
    if (mesh == nullptr || !hasScale() || levelCount < 0) {
        return false;
    }
    const gdi::Rect savedClip = painter.clipBox();
    painter.intersectClip(rect);
    const gdi::Brush savedBrush = painter.selectBrush(gdi::Brush::stockWhite());
    painter.patBlt(rect);
    painter.selectBrush(gdi::Brush::hollow());
    const gdi::Pen savedPen = painter.selectPen(gdi::Pen::solid(gdi::kBlack, 1));

    const int W = rect.right - rect.left;
    const int H = rect.bottom - rect.top;
    const int boxLeft = rect.left + W / kMarginWidthDivisor;
    const int boxRight = boxLeft + W / kBoxWidthDivisor;
    const int boxTop = rect.top + H / kMarginHeightDivisor;
    const int usableHeight = rect.bottom - H / kMarginHeightDivisor - boxTop;
    const int slots = levelCount + 1 + (noDataSwatch ? 1 : 0);
    const float step = static_cast<float>(usableHeight) / static_cast<float>(slots);

    // Box k from the top holds colour n - k. The products k * step are floats; 0.5 is added
    // in double and the sum cut toward zero.
    for (int k = 0; k <= levelCount; ++k) {
        painter.selectBrush(gdi::Brush::solid(colours[static_cast<std::size_t>(levelCount - k)]));
        painter.rectangle({boxLeft, boxTop + static_cast<int>(k * step + 0.5), boxRight,
                           boxTop + static_cast<int>((k + 1) * step + 0.5)});
    }

    // The swatch: the box of the last slot, below a gap.
    const gdi::Rect swatch{boxLeft,
                           boxTop + static_cast<int>((slots - 1 + kSwatchGap) * step + 0.5),
                           boxRight, boxTop + static_cast<int>(slots * step + 0.5)};
    if (noDataSwatch) {
        painter.selectBrush(gdi::Brush::solid(gdi::kNoDataColor));
        painter.rectangle(swatch);
    }

    bool labelsFit = true;
    for (int i = 0; i < levelCount && labelsFit; ++i) {
        const gdi::Size size = painter.textExtent(legendLabel(levels[static_cast<std::size_t>(i)]));
        labelsFit = size.width <= W && step >= static_cast<float>(size.height);
    }
    if (noDataSwatch && labelsFit) {
        const gdi::Size size = painter.textExtent(kNoDataLabel);
        labelsFit = size.width <= W && step >= static_cast<float>(size.height);
    }
    if (labelsFit) {
        const gdi::BackgroundMode savedMode =
            painter.setBackgroundMode(gdi::BackgroundMode::Transparent);
        const gdi::ColorWord savedColour = painter.setTextColor(kLabelColour);
        const int labelLeft = boxRight + W / kMarginWidthDivisor;
        const int labelRight = rect.right - W / kMarginWidthDivisor;
        for (int idx = 0; idx < levelCount; ++idx) {
            const float m = static_cast<float>(idx + 1) * step;
            const gdi::Rect box{labelLeft, boxTop + static_cast<int>(m - step / 2 + 0.5),
                                labelRight, boxTop + static_cast<int>(m + step / 2 + 0.5)};
            painter.drawText(legendLabel(levels[static_cast<std::size_t>(levelCount - 1 - idx)]),
                             box, gdi::kTextLeft | gdi::kTextVCenter | gdi::kTextSingleLine);
        }
        if (noDataSwatch) {
            // Centred on the swatch itself, not on a boundary.
            painter.drawText(kNoDataLabel, {labelLeft, swatch.top, labelRight, swatch.bottom},
                             gdi::kTextLeft | gdi::kTextVCenter | gdi::kTextSingleLine);
        }
        painter.setTextColor(savedColour);
        painter.setBackgroundMode(savedMode);
    }

    painter.selectPen(savedPen);
    painter.selectBrush(savedBrush);
    painter.setClip(savedClip);
    return true;
}

}  // namespace isoline
