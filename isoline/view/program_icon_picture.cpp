#include "isoline/view/program_icon_picture.h"

#include <algorithm>

#include "platform/gdi/painter.h"

namespace isoline {
namespace {

// Five bands from blue to red, as the map's scale shows them.
constexpr gdi::ColorWord kBands[] = {gdi::rgb(40, 80, 230), gdi::rgb(40, 170, 200),
                                     gdi::rgb(40, 180, 60), gdi::rgb(230, 190, 40),
                                     gdi::rgb(225, 35, 35)};
constexpr int kBandCount = 5;

// The band of the saddle x * y over [-1, 1] x [-1, 1] at pixel (x, y).
int bandAt(int x, int y, int size) {
    const double u = 2.0 * (x + 0.5) / size - 1.0;
    const double v = 1.0 - 2.0 * (y + 0.5) / size;
    const double value = (u * v + 1.0) / 2.0;  // 0..1
    return std::min(static_cast<int>(value * kBandCount), kBandCount - 1);
}

}  // namespace

gdi::Surface drawIsolineIcon(int size) {
    gdi::Surface icon(size, size);
    for (int y = 0; y < size; ++y) {
        gdi::ColorWord* row = icon.scanline(y);
        for (int x = 0; x < size; ++x) {
            const int band = bandAt(x, y, size);
            // A pixel whose right or lower neighbour lies in another band is on an isoline.
            const bool edge = (x + 1 < size && bandAt(x + 1, y, size) != band) ||
                              (y + 1 < size && bandAt(x, y + 1, size) != band);
            row[x] = edge ? gdi::kBlack : kBands[band];
        }
    }
    gdi::Painter p(icon);
    p.setBackgroundMode(gdi::BackgroundMode::Transparent);
    p.selectPen({gdi::PenStyle::Dot, 1, gdi::kBlack});
    const int third = size / 3;
    for (int k : {third, size - 1 - third}) {
        p.moveTo(k, 1);
        p.lineTo(k, size - 1);
        p.moveTo(1, k);
        p.lineTo(size - 1, k);
    }
    p.selectPen(gdi::Pen::solid(gdi::rgb(200, 0, 200)));
    p.selectBrush(gdi::Brush::hollow());
    p.rectangle({0, 0, size, size});
    return icon;
}

}  // namespace isoline
