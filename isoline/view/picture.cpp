#include "isoline/view/picture.h"

#include "isoline/view/layout.h"

namespace isoline {

namespace {

// "No document loaded" is written only when it is smaller than the map by this much.
constexpr int kNoDocumentTextRoom = 2 * kPanelMargin;

}  // namespace

void drawPicture(gdi::Painter& painter, CIsoline_Isoview* map, CIsoline_Legend* legend,
                 const IsolineViewState& state) {
    const gdi::Brush savedBrush = painter.selectBrush(gdi::Brush::stockGrey());

    const gdi::Rect& mapRect = state.mapRect;
    if (!mapRect.isEmpty()) {
        painter.setClip(mapRect);
        if (map == nullptr || !map->Draw(painter, mapRect)) {
            painter.rectangle(mapRect);
        }
        if (map == nullptr) {
            const gdi::Size size = painter.textExtent(kNoDocumentText);
            if (size.width < mapRect.width() - kNoDocumentTextRoom &&
                size.height < mapRect.height() - kNoDocumentTextRoom) {
                const gdi::BackgroundMode savedMode =
                    painter.setBackgroundMode(gdi::BackgroundMode::Transparent);
                painter.drawText(kNoDocumentText, mapRect,
                                 gdi::kTextCenter | gdi::kTextVCenter | gdi::kTextSingleLine |
                                     gdi::kTextNoPrefix);
                painter.setBackgroundMode(savedMode);
            }
        }
    }
    const gdi::Rect& legendRect = state.legendRect;
    if (!legendRect.isEmpty()) {
        painter.setClip(legendRect);
        if (legend == nullptr || !legend->Draw(painter, legendRect)) {
            painter.rectangle(legendRect);
        }
    }

    painter.clearClip();
    painter.selectBrush(gdi::Brush::hollow());
    const gdi::Pen savedPen = painter.selectPen(gdi::Pen::solid(kFrameColour, 1));
    painter.rectangle(mapRect);
    painter.rectangle(legendRect);
    painter.selectPen(savedPen);
    painter.selectBrush(savedBrush);
}

}  // namespace isoline
