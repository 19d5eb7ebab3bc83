// Replays a sequence of Isoline view actions taken from the input on a small mesh, through
// the calls the window and the command line's --drag, --zoom, --undo ... make: drags (whole,
// or button down, moves and up one by one), Zoom+ and Zoom-, undo, redo, right clicks, zooms
// to a world rectangle, extra levels, every view command, resizes of the client area,
// paints and loads of another mesh. After each step the view must hold:
//   - a history position inside the history, and an empty history without a mesh;
//   - a window inside the whole mesh, not empty, its corners finite, and the map panel
//     showing that window;
//   - no NaN in the transform between the map's pixels and the window;
//   - a picture of the client area's size after a paint (none for an empty client area).
// A violated rule aborts.
//
// The input: the first byte picks the mesh; then each step is one byte choosing the action
// followed by the bytes of its arguments.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "isoline/model/mesh_document.h"
#include "isoline/view/isoline_view.h"
#include "isoline/view/view_commands.h"
#include "isoline/view/view_transform.h"

namespace {

// Small meshes: level count, two unused lines, NX, NY, the x and y coordinates, the values
// column by column. They span ordinary, tiny, huge and uneven coordinate ranges.
const char* const kMeshes[] = {
    "5\n1\n0 0\n2\n1\n0\n0.5\n1\n0\n2\n1\n2\n3\n4\n5\n6\n",
    "3\n1\n0 0\n1\n1\n1\n1.0000001\n-1\n-0.99999994\n0\n1\n1\n0\n",
    "7\n1\n0 0\n2\n2\n-1e38\n0\n1e38\n-1e30\n1e-30\n1e30\n1\n-1\n2\n1e38\n-1e38\n0\n5\n6\n7\n",
    "4\n1\n0 0\n3\n2\n0\n0.001\n10\n10.5\n-5\n-4.999\n100\n0\n0\n0\n1\n2\n3\n-1\n-2\n-3\n9\n9\n9\n",
    "1\n1\n0 0\n1\n1\n0\n1\n0\n1\n0\n0\n0\n0\n",
};
constexpr int kMeshCount = static_cast<int>(std::size(kMeshes));
constexpr int kMaxSide = 300;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    bool empty() const { return at >= size; }
    std::uint8_t next() { return at < size ? data[at++] : 0; }
    // A float from four bytes; a non-finite one becomes a small whole number.
    float real() {
        std::uint32_t bits = 0;
        for (int k = 0; k < 4; ++k) bits = bits << 8 | next();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return std::isfinite(value) ? value : static_cast<float>(bits % 17) - 8.0f;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

// A client pixel coordinate: mostly in and around [0, extent], sometimes an extreme.
int coordinate(std::uint8_t b, int extent) {
    if (b == 0) return INT_MIN;
    if (b == 255) return INT_MAX;
    return -16 + (b - 1) * (extent + 32) / 253;
}

[[noreturn]] void fail(const char* rule, int step) {
    std::fprintf(stderr, "view rule broken after step %d: %s\n", step, rule);
    std::abort();
}

void check(const isoline::IsolineView& view, const isoline::MeshDocument& document, int step) {
    const isoline::IsolineViewState& s = view.state();
    const isoline::Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        if (!s.history.empty() || s.historyPos != 0) fail("history without a mesh", step);
        return;
    }
    if (s.historyPos < 0 || static_cast<std::size_t>(s.historyPos) >= s.history.size()) {
        fail("history position outside the history", step);
    }
    const isoline::MeshWindow whole = mesh->wholeMesh();
    const isoline::WorldRect w = mesh->getBounds();
    if (!(std::isfinite(w.x0) && std::isfinite(w.x1) && std::isfinite(w.y0) &&
          std::isfinite(w.y1) && w.x0 < w.x1 && w.y0 < w.y1)) {
        fail("window empty or not finite", step);
    }
    if (w.x0 < whole.xs[0] || w.x1 > whole.xs[whole.columnCount - 1] || w.y0 < whole.ys[0] ||
        w.y1 > whole.ys[whole.rowCount - 1]) {
        fail("window outside the whole mesh", step);
    }
    if (view.mapPanel() == nullptr || !(view.mapPanel()->getBounds() == w)) {
        fail("map panel not showing the window", step);
    }
    isoline::ViewTransform t;
    t.init(nullptr, s.mapRect.left, s.mapRect.top, s.mapRect.right, s.mapRect.bottom, w.x0, w.y0,
           w.x1, w.y1);
    if (std::isnan(t.scaleX) || std::isnan(t.scaleY) || std::isnan(t.x0) || std::isnan(t.y0) ||
        std::isnan(t.x1) || std::isnan(t.y1)) {
        fail("NaN in the transform", step);
    }
    if (!s.mapRect.isEmpty()) {
        for (const int px : {s.mapRect.left, s.mapRect.right - 1}) {
            for (const int py : {s.mapRect.top, s.mapRect.bottom - 1}) {
                const isoline::WorldPoint p = t.toWorld(px, py);
                if (std::isnan(p.x) || std::isnan(p.y)) fail("NaN from the transform", step);
            }
        }
    }
}

bool load(isoline::MeshDocument& document, int which) {
    std::istringstream in(kMeshes[which % kMeshCount]);
    return document.load(in).ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    isoline::MeshDocument document;
    isoline::IsolineView view(document);
    view.setThreadCount(1);
    int width = 120;
    int height = 90;
    view.OnSize({width, height});
    if (!load(document, bytes.next())) std::abort();
    check(view, document, 0);

    const auto commands = isoline::viewCommands();
    for (int step = 1; !bytes.empty(); ++step) {
        switch (bytes.next() % 14) {
            case 0: {  // a whole drag, as --drag replays it
                const int x0 = coordinate(bytes.next(), width);
                const int y0 = coordinate(bytes.next(), height);
                const int x1 = coordinate(bytes.next(), width);
                const int y1 = coordinate(bytes.next(), height);
                view.OnLButtonDown({x0, y0});
                view.OnMouseMove({x1, y1});
                view.OnLButtonUp({x1, y1});
                break;
            }
            case 1:
                view.OnLButtonDown(
                    {coordinate(bytes.next(), width), coordinate(bytes.next(), height)});
                break;
            case 2:
                view.OnMouseMove(
                    {coordinate(bytes.next(), width), coordinate(bytes.next(), height)});
                break;
            case 3:
                view.OnLButtonUp(
                    {coordinate(bytes.next(), width), coordinate(bytes.next(), height)});
                break;
            case 4:
                view.OnCommand(isoline::CommandZoomIn);
                break;
            case 5:
                view.OnCommand(isoline::CommandZoomOut);
                break;
            case 6:
                view.OnCommand(isoline::CommandUndo);
                break;
            case 7:
                view.OnCommand(isoline::CommandRedo);
                break;
            case 8:
                view.OnRButtonUp(
                    {coordinate(bytes.next(), width), coordinate(bytes.next(), height)});
                break;
            case 9: {  // --zoom X0,Y0,X1,Y1
                const float x0 = bytes.real();
                const float y0 = bytes.real();
                const float x1 = bytes.real();
                const float y1 = bytes.real();
                view.zoomTo({x0, y0, x1, y1});
                break;
            }
            case 10:  // --extra-level V
                view.setExtraLevel(bytes.real());
                break;
            case 11: {  // any view command, display switches included
                const auto& command = commands[bytes.next() % commands.size()];
                view.OnCommand(command.id);
                break;
            }
            case 12:  // a new client size
                width = bytes.next() * kMaxSide / 255;
                height = bytes.next() * kMaxSide / 255;
                view.OnSize({width, height});
                break;
            case 13: {  // a paint, or another mesh loaded
                const std::uint8_t b = bytes.next();
                if (b < 200) {
                    const gdi::Surface& screen = view.OnDraw();
                    const bool sized = width == 0 || height == 0
                                           ? screen.isEmpty()
                                           : screen.width() == width && screen.height() == height;
                    if (!sized) {
                        fail("picture not of the client area's size", step);
                    }
                } else if (!load(document, b)) {
                    std::abort();
                }
                break;
            }
        }
        check(view, document, step);
    }
    return 0;
}
