#include <benchmark/benchmark.h>

#include "platform/gdi/painter.h"

// The two operations every picture leans on: writing a full-size surface row
// by row (how the colour maps are rendered) and copying it in one block (how
// a finished image reaches the window).
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void fillPixelByPixel(benchmark::State& state) {
    gdi::Surface surface(kWidth, kHeight);
    unsigned frame = 0;
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y) {
            gdi::ColorWord* row = surface.scanline(y);
            for (int x = 0; x < kWidth; ++x)
                row[x] = gdi::rgb(x + static_cast<int>(frame), y, x ^ y);
        }
        ++frame;
        benchmark::DoNotOptimize(surface.scanline(kHeight / 2));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight *
                            static_cast<int64_t>(sizeof(gdi::ColorWord)));
}
BENCHMARK(fillPixelByPixel)->Unit(benchmark::kMillisecond);

void blitFullSurface(benchmark::State& state) {
    const gdi::Surface source(kWidth, kHeight, gdi::rgb(10, 20, 30));
    gdi::Surface target(kWidth, kHeight);
    gdi::Painter painter(target);
    for (auto _ : state) {
        painter.blit(0, 0, kWidth, kHeight, source, 0, 0);
        benchmark::DoNotOptimize(target.scanline(0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight *
                            static_cast<int64_t>(sizeof(gdi::ColorWord)));
}
BENCHMARK(blitFullSurface)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
