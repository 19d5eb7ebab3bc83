#include "terrava/view/view_actions.h"

#include "terrava/view/layout.h"

namespace terrava {
namespace {

using S = TerravaViewState;

constexpr ViewSwitch kSwitches[] = {
    {32771, &S::showValue, "show-value"},
    {32772, &S::interpolationOff, "blended"},
    {32773, &S::showGrid, "no-grid"},
    {32776, &S::showMap, "no-map"},
    {32778, &S::showIsolines, "no-isolines"},
    {32779, &S::showHachures, "hachures"},
    {32780, &S::showControlPoints, "control-points"},
    {32781, &S::useParabolic, "linear"},
};

ActionResult repaint() {
    return {.repaint = true, .status = {}};
}

}  // namespace

std::span<const ViewSwitch> viewSwitches() {
    return kSwitches;
}

ActionResult toggleSwitch(TerravaViewState& view, bool TerravaViewState::*flag) {
    view.*flag = !(view.*flag);
    return repaint();
}

ActionResult eraseUserIsolines(TerravaViewState& view) {
    view.userLevels.clear();
    return repaint();
}

ActionResult movePointer(TerravaViewState& view, gdi::Point drawing) {
    view.mouseX = drawing.x;
    view.mouseY = drawing.y;
    return {.repaint = view.showValue, .status = {}};
}

ActionResult addUserLevel(TerravaViewState& view, double value) {
    view.userLevels.push_back(value);
    return repaint();
}

ActionResult leftButtonDown(TerravaViewState& view, const GridFunction& grid, gdi::Point drawing) {
    const gdi::Point map = mapPixelAt(drawing);
    return addUserLevel(view, grid.valueAtPixel(map.x, map.y));
}

ActionResult rightButtonDown(TerravaViewState& view) {
    if (!view.userLevels.empty()) view.userLevels.pop_back();
    return repaint();
}

}  // namespace terrava
