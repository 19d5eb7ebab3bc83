// Feeds arbitrary bytes to the Isoline mesh-file reader through the document's loading logic:
// it must load a mesh or give a reason, never crash, and a mesh it loads must hold what the
// reader promises. A loaded mesh is then zoomed to a window derived from the input and its
// isolines are drawn in both build types into a sink that checks every point lies inside
// the window.
//
// The reader's memory grows only with what the file holds (bounded by the fuzzer's input
// length); the level count, which costs a pass over the window per level and is not an
// allocation of the reader, is capped here.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "isoline/contour/build_type.h"
#include "isoline/contour/colour_scale.h"
#include "isoline/contour/draw_isolines.h"
#include "isoline/contour/path_sink.h"
#include "isoline/model/mesh_document.h"

namespace {

constexpr int kMaxLevelsDrawn = 16;

// Every point must lie in the closed window; a line must start with a move.
class InsideWindowSink final : public isoline::PathSink {
public:
    explicit InsideWindowSink(const isoline::WorldRect& window) : window(window) {}

    void moveTo(float x, float y) override {
        check(x, y);
        started = true;
    }
    void lineTo(float x, float y) override {
        if (!started) std::abort();
        check(x, y);
    }
    void beginExtraLevel() override {
        if (extraSeen) std::abort();
        extraSeen = true;
    }

private:
    void check(float x, float y) const {
        // Written so that NaN fails too.
        if (!(x >= window.x0 && x <= window.x1 && y >= window.y0 && y <= window.y1)) {
            std::fprintf(stderr,
                         "point (%.9g, %.9g) outside the window (%.9g, %.9g)-(%.9g, %.9g)\n",
                         static_cast<double>(x), static_cast<double>(y),
                         static_cast<double>(window.x0), static_cast<double>(window.y0),
                         static_cast<double>(window.x1), static_cast<double>(window.y1));
            std::abort();
        }
    }

    isoline::WorldRect window;
    bool started = false;
    bool extraSeen = false;
};

void checkMesh(const isoline::Mesh& mesh) {
    const auto xs = mesh.getColumns();
    const auto ys = mesh.getRows();
    if (xs.size() < 2 || ys.size() < 2 || mesh.getValues().size() != xs.size() * ys.size()) {
        std::abort();
    }
    for (std::size_t i = 1; i < xs.size(); ++i) {
        if (!(xs[i - 1] < xs[i])) std::abort();
    }
    for (std::size_t j = 1; j < ys.size(); ++j) {
        if (!(ys[j - 1] < ys[j])) std::abort();
    }
}

// A fraction in [-0.25, 1.25] from one byte of the input, so that windows reach past the
// mesh (clamped) and come inverted (refused) too.
float fraction(const std::uint8_t* data, std::size_t size, std::size_t back) {
    const std::uint8_t b = back < size ? data[size - 1 - back] : 0;
    return -0.25f + 1.5f * static_cast<float>(b) / 255.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    isoline::MeshDocument document;
    const isoline::LoadResult load = document.load(in);
    if (!load.ok) {
        if (load.reason.empty() || document.GetMesh() != nullptr) std::abort();
        return 0;
    }
    isoline::Mesh& mesh = *document.GetMesh();
    if (document.levelCount() < 1) std::abort();
    checkMesh(mesh);

    const isoline::WorldRect whole = mesh.getBounds();
    const float w = whole.x1 - whole.x0;
    const float h = whole.y1 - whole.y0;
    isoline::WorldRect zoom{
        whole.x0 + w * fraction(data, size, 0), whole.y0 + h * fraction(data, size, 1),
        whole.x0 + w * fraction(data, size, 2), whole.y0 + h * fraction(data, size, 3)};
    mesh.setInterpolationMode(static_cast<isoline::InterpolationMode>(size % 3));
    mesh.setWindow(zoom);
    checkMesh(mesh);
    const isoline::WorldRect window = mesh.getBounds();
    if (window.x0 < whole.x0 || window.x1 > whole.x1 || window.y0 < whole.y0 ||
        window.y1 > whole.y1) {
        std::abort();
    }
    (void)mesh.valueAt((window.x0 + window.x1) / 2, (window.y0 + window.y1) / 2);

    const int n = std::min(document.levelCount(), kMaxLevelsDrawn);
    std::vector<gdi::ColorWord> colours(static_cast<std::size_t>(n) + 1);
    std::vector<float> levels(static_cast<std::size_t>(n));
    if (!isoline::ColourScale(&mesh).build(n, colours, levels)) std::abort();
    const float extraLevel = mesh.getValues()[size % mesh.getValues().size()];
    for (const auto type :
         {isoline::BuildType::TrianglesOnly, isoline::BuildType::QuadsAndTriangles}) {
        InsideWindowSink sink(window);
        isoline::drawIsolines(mesh.window(), levels, true, extraLevel, type, sink);
    }
    return 0;
}
