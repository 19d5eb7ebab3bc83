/*
 * Computes the icon pixel by pixel as coloured elliptical bands around the centre, then outlines
 * it in black through a painter.
 */
#include "terrava/view/program_icon_picture.h"

#include <cmath>

#include "platform/gdi/painter.h"

namespace terrava {

gdi::Surface drawTerravaIcon(int size) {
    gdi::Surface icon(size, size);
    // Bands of a hill around the centre, stepped like the default view.
    const gdi::ColorWord bands[] = {gdi::rgb(230, 40, 40), gdi::rgb(40, 180, 60),
                                    gdi::rgb(50, 90, 230), gdi::rgb(250, 220, 40)};
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y) {
        gdi::ColorWord* row = icon.scanline(y);
        for (int x = 0; x < size; ++x) {
            // Distance in half-widths; the factor 1.3 makes the bands wider than high. For size
            // 32, c is 15.5 and pixel (0, 15) gives about 0.97, just inside the outermost band.
            const double r = std::hypot(x - c, (y - c) * 1.3) / (size / 2.0);
            const int band = r < 0.35 ? 3 : r < 0.65 ? 2 : r < 0.95 ? 1 : 0;
            row[x] = bands[band];
        }
    }
    gdi::Painter p(icon);
    p.selectPen(gdi::Pen::solid(gdi::kBlack));
    // Hollow, so that the border leaves the bands visible.
    p.selectBrush(gdi::Brush::hollow());
    p.rectangle({0, 0, size, size});
    return icon;
}

}  // namespace terrava
