#include "isoline/view/row_bands.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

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
    const long long rows = area.isEmpty() ? 1 : area.height();
    return static_cast<int>(std::clamp<long long>(count, 1, std::min<long long>(kMaxBands, rows)));
}

void drawInBands(const gdi::Rect& area, int count,
                 const std::function<void(const gdi::Rect& band)>& draw) {
    count = std::max(count, 1);
    const auto band = [&area, count](int b) {
        const long long rows = area.height();
        return gdi::Rect{area.left, area.top + static_cast<int>(rows * b / count), area.right,
                         area.top + static_cast<int>(rows * (b + 1) / count)};
    };
    if (count == 1) {
        draw(band(0));
        return;
    }
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
    const auto drawBand = [&](int b) {
        try {
            draw(band(b));
        } catch (...) {
            failures[static_cast<std::size_t>(b)] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(count));
    int launched = 1;
    try {
        for (; launched < count; ++launched) {
            helpers.emplace_back(drawBand, launched);
        }
    } catch (const std::system_error&) {
        // No thread to spare: the bands not handed out are drawn here.
    }
    drawBand(0);
    for (int b = launched; b < count; ++b) {
        drawBand(b);
    }
    for (std::thread& t : helpers) {
        t.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

}  // namespace isoline
