// The labelled isolines on one thread and on several, and out of memory on the calling
// thread while another thread still collects segments: this binary's operator new fails on
// the calling thread once armed, so the failure reaches the code that turns it into a
// message instead of ending the program.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "terrava/view/labelled_isolines.h"
#include "terrava/view/picture.h"

namespace {

// What the failing allocation does: Off, or once armed fail the calling thread's first
// allocation after another thread has allocated (Once), or every one after it (Always).
enum class Failing { Off, Once, Always };
std::atomic<Failing> failing{Failing::Off};
std::atomic<bool> otherThreadAllocated{false};
std::atomic<int> failures{0};
std::thread::id armedThread;

bool failNow() {
    const Failing mode = failing.load();
    if (mode == Failing::Off) return false;
    if (std::this_thread::get_id() != armedThread) {
        otherThreadAllocated = true;
        return false;
    }
    if (!otherThreadAllocated) return false;
    if (mode == Failing::Once) failing = Failing::Off;
    ++failures;
    return true;
}

void arm(Failing mode) {
    armedThread = std::this_thread::get_id();
    otherThreadAllocated = false;
    failures = 0;
    failing = mode;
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

// A grid whose isolines keep two threads busy for a while.
GridFunction bigGrid() {
    GridFunction g;
    g.xMin = 0;
    g.xMax = 10;
    g.yMin = 0;
    g.yMax = 8;
    EXPECT_TRUE(g.allocate(500, 400, 12));
    for (int ix = 0; ix < 500; ++ix) {
        for (int iy = 0; iy < 400; ++iy) {
            g.values[ix][iy] = std::sin(ix * 0.04) * std::cos(iy * 0.05) + 0.002 * ix;
        }
    }
    g.colors.assign(13, 0);
    g.computeLevels();
    g.windowWidth = 800;
    g.windowHeight = 600;
    return g;
}

struct Layout {
    std::vector<labels::LevelLayout> levels;
    friend bool operator==(const Layout& a, const Layout& b) {
        if (a.levels.size() != b.levels.size()) return false;
        for (std::size_t k = 0; k < a.levels.size(); ++k) {
            const labels::LevelLayout& x = a.levels[k];
            const labels::LevelLayout& y = b.levels[k];
            if (x.text != y.text || x.penWidth != y.penWidth || x.labels != y.labels ||
                x.lines.size() != y.lines.size()) {
                return false;
            }
            for (std::size_t l = 0; l < x.lines.size(); ++l) {
                if (x.lines[l].points != y.lines[l].points ||
                    x.lines[l].closed != y.lines[l].closed)
                    return false;
            }
        }
        return true;
    }
};

class LabelledThreads : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(initialUpdate(grid, view));
        view.userLevels = {0.25, -0.5};
        view.showLabels = true;
    }
    Layout layoutOn(int threads) {
        gdi::Painter painter(measure);
        return {labelledIsolines(painter, grid, view, threads)};
    }
    GridFunction grid = bigGrid();
    TerravaViewState view;
    gdi::Surface measure{1, 1};
};

TEST_F(LabelledThreads, OneThreadAndSeveralGiveTheSameLayout) {
    const Layout one = layoutOn(1);
    std::size_t lines = 0;
    for (const auto& level : one.levels) lines += level.lines.size();
    EXPECT_EQ(one.levels.size(), 14u);
    EXPECT_GT(lines, 50u);
    for (const int threads : {2, 3, 7}) EXPECT_TRUE(layoutOn(threads) == one) << threads;
}

// Out of memory on the calling thread while the other thread runs: the values are collected
// again on one thread, and the layout is the one of a single thread.
TEST_F(LabelledThreads, AFailedAllocationOnTheCallingThreadIsCollectedAgainOnOne) {
    const Layout one = layoutOn(1);
    int injected = 0;
    for (int attempt = 0; attempt < 5 && injected == 0; ++attempt) {
        arm(Failing::Once);
        const Layout got = layoutOn(2);
        failing = Failing::Off;
        injected = failures;
        EXPECT_TRUE(got == one);
    }
    EXPECT_EQ(injected, 1);
}

// With no memory to be had on the calling thread at all, std::bad_alloc reaches the caller.
TEST_F(LabelledThreads, WithoutMemoryTheFailureReachesTheCaller) {
    int injected = 0;
    bool caught = false;
    for (int attempt = 0; attempt < 5 && injected == 0; ++attempt) {
        arm(Failing::Always);
        try {
            gdi::Painter painter(measure);
            static_cast<void>(labelledIsolines(painter, grid, view, 2));
            failing = Failing::Off;
        } catch (const std::bad_alloc&) {
            failing = Failing::Off;
            caught = true;
        }
        injected = failures;
    }
    EXPECT_GT(injected, 0);
    EXPECT_TRUE(caught);
}

}  // namespace
}  // namespace terrava
