#include "isoline/view/isoline_legend.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/base/c_number.h"
#include "platform/base/readable_number.h"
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
    return base::formatFixed(level, kLegendDecimals);
}

std::vector<std::string> labelTexts(std::span<const float> levels, const base::LabelFits& fits,
                                    int decimals) {
    const std::vector<double> values(levels.begin(), levels.end());
    return base::levelLabels(values, decimals, fits);
}

CIsoline_Legend::CIsoline_Legend(const Mesh* mesh_) : IIsoline_Panel(mesh_) {}

std::string CIsoline_Legend::withValueUnits(const std::string& text) const {
    return valueUnits.empty() ? text : text + " " + valueUnits;
}

bool CIsoline_Legend::Draw(gdi::Painter& painter, const gdi::Rect& rect) {
    if (mesh == nullptr || !hasScale() || levelCount < 0) {
        return false;
    }
    const gdi::Rect savedClip = painter.clipBox();
    painter.intersectClip(rect);
    const gdi::SavedAttributes saved(painter);
    painter.selectBrush(gdi::Brush::stockWhite());
    painter.patBlt(rect);
    painter.selectBrush(gdi::Brush::hollow());
    painter.selectPen(gdi::Pen::solid(gdi::kBlack, 1));

    const int W = rect.right - rect.left;
    const int H = rect.bottom - rect.top;
    const int boxLeft = rect.left + W / kMarginWidthDivisor;
    const int boxRight = boxLeft + W / kBoxWidthDivisor;
    const int boxTop = rect.top + H / kMarginHeightDivisor;
    const int usableHeight = rect.bottom - H / kMarginHeightDivisor - boxTop;
    const int slots = levelCount + 1 + (noDataSwatch ? 1 : 0);
    const float step = static_cast<float>(usableHeight) / static_cast<float>(slots);

    // Box k from the top holds colour n - k. The products k * step are floats; 0.5 is added
    // in double and the sum cut toward zero. A constant field has one band, the highest
    // colour, over the height of them all.
    const int scaleBoxes = constantField ? 1 : levelCount + 1;
    const float boxStep = constantField ? static_cast<float>(levelCount + 1) * step : step;
    for (int k = 0; k < scaleBoxes; ++k) {
        painter.selectBrush(gdi::Brush::solid(colours[static_cast<std::size_t>(levelCount - k)]));
        painter.rectangle({boxLeft, boxTop + static_cast<int>(k * boxStep + 0.5), boxRight,
                           boxTop + static_cast<int>((k + 1) * boxStep + 0.5)});
    }

    // The swatch: the box of the last slot, below a gap.
    const gdi::Rect swatch{boxLeft,
                           boxTop + static_cast<int>((slots - 1 + kSwatchGap) * step + 0.5),
                           boxRight, boxTop + static_cast<int>(slots * step + 0.5)};
    if (noDataSwatch) {
        painter.selectBrush(gdi::Brush::solid(gdi::kNoDataColor));
        painter.rectangle(swatch);
    }

    // Labels, the highest first: each level at the boundary it stands for, or the one value
    // of a constant field in the middle of its band.
    const int labelLeft = boxRight + W / kMarginWidthDivisor;
    const int labelRight = rect.right - W / kMarginWidthDivisor;
    std::vector<std::string> texts = labelTexts(
        std::span<const float>(levels).first(
            static_cast<std::size_t>(constantField ? std::min(levelCount, 1) : levelCount)),
        [&painter, room = labelRight - labelLeft, this](const std::string& text) {
            return painter.textExtent(withValueUnits(text)).width <= room;
        },
        levelDecimals.value_or(kLegendDecimals));
    for (std::string& text : texts) text = withValueUnits(text);
    bool labelsFit = true;
    for (std::size_t i = 0; i < texts.size() && labelsFit; ++i) {
        const gdi::Size size = painter.textExtent(texts[i]);
        labelsFit = size.width <= W && boxStep >= static_cast<float>(size.height);
    }
    if (noDataSwatch && labelsFit) {
        const gdi::Size size = painter.textExtent(kNoDataLabel);
        labelsFit = size.width <= W && step >= static_cast<float>(size.height);
    }
    if (labelsFit) {
        const gdi::SavedAttributes labels(painter);
        painter.setBackgroundMode(gdi::BackgroundMode::Transparent);
        painter.setTextColor(kLabelColour);
        const int count = static_cast<int>(texts.size());
        for (int idx = 0; idx < count; ++idx) {
            const float m = constantField ? boxStep / 2 : static_cast<float>(idx + 1) * step;
            const gdi::Rect box{labelLeft, boxTop + static_cast<int>(m - boxStep / 2 + 0.5),
                                labelRight, boxTop + static_cast<int>(m + boxStep / 2 + 0.5)};
            painter.drawText(texts[static_cast<std::size_t>(count - 1 - idx)], box,
                             gdi::kTextLeft | gdi::kTextVCenter | gdi::kTextSingleLine);
        }
        if (noDataSwatch) {
            // Centred on the swatch itself, not on a boundary.
            painter.drawText(kNoDataLabel, {labelLeft, swatch.top, labelRight, swatch.bottom},
                             gdi::kTextLeft | gdi::kTextVCenter | gdi::kTextSingleLine);
        }
    }

    painter.setClip(savedClip);
    return true;
}

}  // namespace isoline
