/*
 * Splits a pixel area into horizontal bands and hands them to a caller's drawing function in
 * parallel.
 */
#include "isoline/view/row_bands.h"

#include <algorithm>

#include "platform/base/parallel.h"
#include "platform/base/usable_cores.h"

namespace isoline {

namespace {

// Below this many pixels a second thread costs more than it saves.
constexpr long long kPixelsPerThread = 1 << 16;
constexpr int kMaxBands = 16;

}  // namespace

int bandCountFor(const gdi::Rect& area, int requested) {
    long long count = requested;
    if (requested < 1) {
        const long long pixels =
            area.isEmpty() ? 0 : static_cast<long long>(area.width()) * area.height();
        count = std::min<long long>(base::usableCores(), pixels / kPixelsPerThread);
    }
    // An empty area counts as one row, which keeps the clamp's upper bound from falling below its
    // lower bound of 1.
    const long long rows = area.isEmpty() ? 1 : area.height();
    return static_cast<int>(std::clamp<long long>(count, 1, std::min<long long>(kMaxBands, rows)));
}

void drawInBands(const gdi::Rect& area, int count,
                 const std::function<void(const gdi::Rect& band)>& draw) {
    count = std::max(count, 1);
    const long long rows = area.height();
    base::runTasks(count, count, [&](int b, int) {
        // Each band ends on the row where the next one starts, so rounding leaves no gap or
        // overlap: 10 rows in 3 bands end at offsets 3, 6 and 10.
        draw(gdi::Rect{area.left, area.top + static_cast<int>(rows * b / count), area.right,
                       area.top + static_cast<int>(rows * (b + 1) / count)});
    });
}

}  // namespace isoline
