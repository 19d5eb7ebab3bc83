// Replays a sequence of Terrava view actions taken from the input, through the actions of
// terrava/view/view_actions.h that the window's commands and mouse and the command line
// call: switches, user levels (added, clicked, taken away, erased), pointer moves, paints
// of a part of the picture, and loads of another function (which start the view afresh).
// A model of the view's state is kept alongside; after each step the view must hold:
//   - the switches, the user levels and the pointer the actions gave it;
//   - finite user levels, a clicked one inside the function's value range (0 off the map),
//     give or take the rounding of the bilinear formula;
//   - the map size the drawing fixes, in the view and in the function;
//   - a painted picture covering the drawing and the area asked for.
// A violated rule aborts.
//
// The input: the first byte picks the function; then each step is one byte choosing the
// action followed by the bytes of its arguments.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "terrava/model/terrava_document.h"
#include "terrava/view/layout.h"
#include "terrava/view/terrava_view.h"
#include "terrava/view/view_actions.h"

namespace {

// Functions: the built-in sample (index 0, none loaded) and data files with small
// drawings, one with no room for a map, one flat, one of tiny and huge values.
const char* const kDataFiles[] = {
    nullptr,
    "260 140\n0 1\n0 1\n2\n255 0 0\n0 255 0\n0 0 255\n3 2\n0\n1\n2\n3\n4\n5\n",
    "200 60\n-1 1\n-1 1\n1\n0 0 0\n255 255 255\n2 2\n1\n2\n3\n4\n",
    "300 100\n5 6\n7 8\n3\n1 2 3\n4 5 6\n7 8 9\n10 11 12\n2 3\n7\n7\n7\n7\n7\n7\n",
    "230 95\n-1e-30 1e-30\n1e30 2e30\n4\n0 0 0\n50 50 50\n100 100 100\n150 150 150\n"
    "200 200 200\n3 3\n1e-300\n-1e-300\n0\n1e300\n-1e300\n1\n2\n3\n-4\n",
};
constexpr int kFileCount = static_cast<int>(std::size(kDataFiles));
constexpr std::size_t kMaxUserLevels = 24;
constexpr int kMaxPaintSide = 96;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    bool empty() const { return at >= size; }
    std::uint8_t next() { return at < size ? data[at++] : 0; }
    // A double from eight bytes; a non-finite one becomes a small whole number.
    double real() {
        std::uint64_t bits = 0;
        for (int k = 0; k < 8; ++k) bits = bits << 8 | next();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        return std::isfinite(value) ? value : static_cast<double>(bits % 17) - 8.0;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

// A drawing coordinate: mostly in and around [0, extent], sometimes an extreme.
int coordinate(std::uint8_t b, int extent) {
    if (b == 0) return INT_MIN;
    if (b == 255) return INT_MAX;
    return -16 + (b - 1) * (extent + 32) / 253;
}

[[noreturn]] void fail(const char* rule, int step) {
    std::fprintf(stderr, "view rule broken after step %d: %s\n", step, rule);
    std::abort();
}

// What the actions should have made of the view.
struct Model {
    terrava::TerravaViewState state;  // switches, pointer and user levels only

    void restart() {
        const terrava::TerravaViewState fresh;
        const auto mouseX = state.mouseX;
        const auto mouseY = state.mouseY;
        const terrava::TerravaViewState switches = state;
        state = fresh;
        // The initial update keeps the switches and the pointer, and empties the user levels.
        for (const terrava::ViewSwitch& s : terrava::viewSwitches()) {
            state.*(s.flag) = switches.*(s.flag);
        }
        state.mouseX = mouseX;
        state.mouseY = mouseY;
    }
};

void check(const terrava::TerravaView& view, const Model& model, int step) {
    const terrava::TerravaViewState& s = view.state();
    for (const terrava::ViewSwitch& sw : terrava::viewSwitches()) {
        if (s.*(sw.flag) != model.state.*(sw.flag)) fail("a switch the actions did not set", step);
    }
    if (s.mouseX != model.state.mouseX || s.mouseY != model.state.mouseY) {
        fail("pointer not where it was moved", step);
    }
    if (s.userLevels.size() != model.state.userLevels.size()) fail("user level count", step);
    for (std::size_t k = 0; k < s.userLevels.size(); ++k) {
        if (!std::isfinite(s.userLevels[k])) fail("a user level not finite", step);
        if (!(s.userLevels[k] == model.state.userLevels[k])) fail("user levels differ", step);
    }
    const terrava::GridFunction& g = view.grid();
    if (s.mapWidth != g.windowWidth - terrava::kExtraWidth ||
        s.mapHeight != g.windowHeight - terrava::kExtraHeight || g.mapWidth != s.mapWidth ||
        g.mapHeight != s.mapHeight) {
        fail("map size not the drawing's", step);
    }
}

// One byte value picks the built-in sample, whose large map makes every start slow (not 0,
// which the fuzzer's mutations write often); any other one of the small files.
constexpr std::uint8_t kBuiltinSampleByte = 0xB5;

bool load(terrava::TerravaDocument& document, std::uint8_t which) {
    const char* text = kDataFiles[which == kBuiltinSampleByte ? 0 : 1 + which % (kFileCount - 1)];
    if (text == nullptr) {
        document.newDocument();
        return true;
    }
    return document.loadText(text).ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    terrava::TerravaDocument document;
    if (!load(document, bytes.next())) std::abort();
    terrava::TerravaView view(document);
    Model model;
    model.restart();
    check(view, model, 0);

    const auto switches = terrava::viewSwitches();
    for (int step = 1; !bytes.empty(); ++step) {
        const terrava::GridFunction& g = view.grid();
        const int width = g.windowWidth;
        const int height = g.windowHeight;
        terrava::TerravaViewState& s = view.state();
        switch (bytes.next() % 9) {
            case 0: {  // a switch's command
                const terrava::ViewSwitch& sw = switches[bytes.next() % switches.size()];
                terrava::OnToggle(s, sw.flag);
                model.state.*(sw.flag) = !(model.state.*(sw.flag));
                break;
            }
            case 1:  // Erase user isolines
                terrava::OnEraseUserIsolines(s);
                model.state.userLevels.clear();
                break;
            case 2: {  // the pointer moves
                const gdi::Point p{coordinate(bytes.next(), width),
                                   coordinate(bytes.next(), height)};
                terrava::OnMouseMove(s, p);
                model.state.mouseX = p.x;
                model.state.mouseY = p.y;
                break;
            }
            case 3: {  // --user-level V
                const double v = bytes.real();
                if (model.state.userLevels.size() >= kMaxUserLevels) break;
                terrava::addUserLevel(s, v);
                model.state.userLevels.push_back(v);
                break;
            }
            case 4: {  // left click: the value under the point
                const gdi::Point p{coordinate(bytes.next(), width),
                                   coordinate(bytes.next(), height)};
                if (model.state.userLevels.size() >= kMaxUserLevels) break;
                view.OnLButtonDown(p);
                const double v = s.userLevels.back();
                // The bilinear formula's weights need not add up exactly, so a value may pass
                // the nodes' range by a few units in the last place.
                const double slack = 1e-12 * std::max(std::fabs(g.minValue), std::fabs(g.maxValue));
                if (!(v == 0.0 || (v >= g.minValue - slack && v <= g.maxValue + slack))) {
                    fail("a clicked level outside the value range", step);
                }
                model.state.userLevels.push_back(v);
                break;
            }
            case 5:  // right click
                terrava::OnRButtonDown(s);
                if (!model.state.userLevels.empty()) model.state.userLevels.pop_back();
                break;
            case 6: {  // a paint of part of the picture
                const int left = coordinate(bytes.next(), width);
                const int top = coordinate(bytes.next(), height);
                if (left == INT_MIN || left == INT_MAX || top == INT_MIN || top == INT_MAX) break;
                const int w = 1 + bytes.next() % kMaxPaintSide;
                const int h = 1 + bytes.next() % kMaxPaintSide;
                const gdi::Rect area{left, top, left + w, top + h};
                const gdi::Surface* picture = view.paintPicture(area);
                if (picture == nullptr) fail("no picture", step);
                if (picture->width() <= width || picture->width() < area.right ||
                    picture->height() <= height || picture->height() < area.bottom) {
                    fail("picture smaller than the drawing and the area", step);
                }
                break;
            }
            case 7: {  // another function, or File > New
                if (!load(document, bytes.next())) std::abort();
                model.restart();
                break;
            }
            case 8: {  // the pointer moves and the readout shows
                if (!s.showValue) {
                    terrava::OnToggle(s, &terrava::TerravaViewState::showValue);
                    model.state.showValue = true;
                }
                const gdi::Point p{coordinate(bytes.next(), width),
                                   coordinate(bytes.next(), height)};
                terrava::OnMouseMove(s, p);
                model.state.mouseX = p.x;
                model.state.mouseY = p.y;
                break;
            }
        }
        check(view, model, step);
    }
    return 0;
}
