// One frame of the vector watch at 1920 x 1080: the mouse moves with the left button
// held, so the view rebuilds its field image (every arrow and the legend), evaluates
// both formulas at the pointer, draws the watch arrow and composes the picture. The
// default 30 x 20 grid (651 arrows) and a 300 x 200 grid (60,501 arrows), in colour
// mode with hollow heads as the program starts, and with solid heads and in gray mode.
// Targets: under 2 ms and under 16 ms a frame. The pointer alternates between two
// points of the grid area, as a dragging hand would move it.
//
// The arrows alone (the field image without legend or watch arrow) are timed too.
// quiver_compare.py sets the watch frames beside matplotlib's quiver.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/gdi/painter.h"
#include "quivera/field/parameters.h"
#include "quivera/field/quivera_document.h"
#include "quivera/view/field_arrows.h"
#include "quivera/view/quivera_view.h"

namespace {

using namespace quivera;

constexpr gdi::Size kScreen{1920, 1080};

enum Mode { Colour, SolidHeads, Gray };

// A document with the default field sampled on xSteps x ySteps intervals.
bool sampleGrid(QuiveraDocument& document, int xSteps, int ySteps) {
    ParameterTexts texts = parameterTextsOf(document.field());
    texts.xSteps = std::to_string(xSteps);
    texts.ySteps = std::to_string(ySteps);
    return document.applyParameters(readParameterTexts(texts, false, false)).ok;
}

void watchFrame(benchmark::State& state) {
    QuiveraDocument document;
    if (!sampleGrid(document, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        state.SkipWithError("no field");
        return;
    }
    QuiveraView view(document);
    view.OnSize(kScreen);
    if (state.range(2) == SolidHeads) view.OnSolidHead();
    if (state.range(2) == Gray) view.OnGrayMode();
    view.paint();
    view.OnMouseMove({0, 0}, 0);
    const gdi::Point points[] = {{700, 400}, {1200, 650}};
    int frame = 0;
    for (auto _ : state) {
        view.OnMouseMove(points[frame++ & 1], kLeftButton);
        const gdi::Surface& picture = view.paint();
        benchmark::DoNotOptimize(picture.scanline(0)[0]);
    }
    state.counters["arrows"] = static_cast<double>((state.range(0) + 1) * (state.range(1) + 1));
}

// The arrows of the default field in colour mode with hollow heads, drawn onto a cleared
// 1920 x 1080 surface.
void fieldArrows(benchmark::State& state) {
    QuiveraDocument document;
    if (!sampleGrid(document, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        state.SkipWithError("no field");
        return;
    }
    const PictureLayout layout = layoutOf(kScreen, document.field());
    gdi::Surface surface(kScreen.width, kScreen.height);
    for (auto _ : state) {
        surface.fill(kBackgroundColor);
        gdi::Painter painter(surface);
        drawFieldArrows(painter, document.field(), layout, {});
        benchmark::DoNotOptimize(surface.scanline(0)[0]);
    }
}

}  // namespace

BENCHMARK(watchFrame)
    ->ArgNames({"M", "N", "mode"})
    ->Args({30, 20, Colour})
    ->Args({30, 20, SolidHeads})
    ->Args({30, 20, Gray})
    ->Args({300, 200, Colour})
    ->Args({300, 200, SolidHeads})
    ->Args({300, 200, Gray})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(fieldArrows)
    ->ArgNames({"M", "N"})
    ->Args({30, 20})
    ->Args({300, 200})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
