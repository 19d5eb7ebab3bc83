// Out of memory while the labelled isolines are laid out: this binary's operator new fails
// the n-th allocation of the calling thread once armed, and the failure reaches the code that
// turns it into a message (an empty picture, which the export reports) instead of ending the
// program, wherever it falls.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <thread>

#include "terrava/view/labelled_isolines.h"
#include "terrava/view/picture.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};  // on the armed thread since it was armed
std::atomic<long> failAt{-1};      // the allocation that fails; -1: none
std::thread::id armedThread;

void arm(long failing) {
    armedThread = std::this_thread::get_id();
    allocations = 0;
    failAt = failing;
    counting = true;
}

long disarm() {
    counting = false;
    failAt = -1;
    return allocations;
}

bool failNow() {
    if (!counting.load() || std::this_thread::get_id() != armedThread) return false;
    return allocations++ == failAt.load();
}

}  // namespace

void* operator new(std::size_t size) {
    if (failNow()) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace terrava {
namespace {

GridFunction bigGrid() {
    GridFunction g;
    g.xMin = 0;
    g.xMax = 10;
    g.yMin = 0;
    g.yMax = 8;
    EXPECT_TRUE(g.allocate(300, 240, 12));
    for (int ix = 0; ix < 300; ++ix) {
        for (int iy = 0; iy < 240; ++iy) {
            g.values[ix][iy] = std::sin(ix * 0.04) * std::cos(iy * 0.05) + 0.002 * ix;
        }
    }
    g.colors.assign(13, 0);
    g.computeLevels();
    g.windowWidth = 800;
    g.windowHeight = 600;
    return g;
}

TEST(LabelledIsolinesMemory, AFailedAllocationAnywhereReachesTheCallerAndThePictureIsEmpty) {
    GridFunction grid = bigGrid();
    TerravaViewState view;
    ASSERT_TRUE(initialUpdate(grid, view));
    view.userLevels = {0.25, -0.5};
    view.showLabels = true;
    gdi::Surface measure(1, 1);
    gdi::Painter painter(measure);

    arm(-1);
    const std::vector<labels::LevelLayout> whole = labelledIsolines(painter, grid, view);
    const long needed = disarm();
    ASSERT_EQ(whole.size(), 14u);
    ASSERT_GT(needed, 100);
    // Allocations from the first to the last: each failure reaches the caller, unless the
    // code that asked could do without (a sort without its buffer) and the layout is whole.
    int caught = 0;
    for (long n = 0; n < needed; n += std::max(1L, needed / 40)) {
        arm(n);
        try {
            const std::vector<labels::LevelLayout> got = labelledIsolines(painter, grid, view);
            disarm();
            EXPECT_EQ(got.size(), whole.size()) << "allocation " << n << " of " << needed;
        } catch (const std::bad_alloc&) {
            disarm();
            ++caught;
        }
    }
    EXPECT_GE(caught, 30);
    // The whole picture: an empty surface, which the window and the export report.
    arm(needed / 3);
    const gdi::Surface picture = renderPicture(grid, view);
    disarm();
    EXPECT_TRUE(picture.isEmpty());
    EXPECT_FALSE(renderPicture(grid, view).isEmpty());
}

}  // namespace
}  // namespace terrava
