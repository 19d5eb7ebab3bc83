/*
 * Turns menu and mouse actions into changes of a TerravaViewState, each answered with an
 * ActionResult that says whether to repaint. The user levels work as a stack: clicks and
 * addUserLevel push, the right button pops, erasing clears. Clicks and the status text both find
 * the map pixel through layoutOf, so they read the same value at the same point of the map.
 */
#include "terrava/view/view_actions.h"

#include "terrava/view/layout.h"
#include "terrava/view/view_commands.h"
#include "terrava/view/view_drawing.h"
#include "terrava/view/view_text.h"

namespace terrava {
namespace {

using S = TerravaViewState;

// Each option names the opposite of the flag's initial value: showGrid starts true, so its option
// is "no-grid", while showValue starts false and has "show-value". A switch that needs more than a
// repaint does not fit here, as OnToggle only inverts the flag; showAxes, for one, also has to
// size the map.
constexpr ViewSwitch kSwitches[] = {
    {32771, &S::showValue, "show-value"},
    {32772, &S::interpolationOff, "blended"},
    {32773, &S::showGrid, "no-grid"},
    {32776, &S::showMap, "no-map"},
    {32778, &S::showIsolines, "no-isolines"},
    {32779, &S::showHachures, "hachures"},
    {32780, &S::showControlPoints, "control-points"},
    {32781, &S::useParabolic, "linear"},
    {CommandIsolineLabels, &S::showLabels, "labels"},
    {CommandRelief, &S::showRelief, "relief"},
};

ActionResult repaint() {
    return view::repaintWhole();
}

}  // namespace

// The span stays valid for the whole run, as the table is static.
std::span<const ViewSwitch> viewSwitches() {
    return kSwitches;
}

ActionResult OnToggle(TerravaViewState& view, bool TerravaViewState::*flag) {
    view.*flag = !(view.*flag);
    return repaint();
}

ActionResult OnEraseUserIsolines(TerravaViewState& view) {
    view.userLevels.clear();
    return repaint();
}

ActionResult OnMouseMove(TerravaViewState& view, gdi::Point drawing) {
    view.mouseX = drawing.x;
    view.mouseY = drawing.y;
    ActionResult result = view::nothingToDo();
    result.repaint = view.showValue;
    return result;
}

ActionResult addUserLevel(TerravaViewState& view, double value) {
    view.userLevels.push_back(value);
    return repaint();
}

ActionResult OnLButtonDown(TerravaViewState& view, const GridFunction& grid, gdi::Point drawing) {
    const gdi::Point map = layoutOf(view).mapPixelAt(drawing);
    const double value = grid.valueAtPixel(map.x, map.y);
    // Only NaN differs from itself, so this is the test for a hole.
    if (value != value) return {};  // a hole has no value to draw an isoline of
    return addUserLevel(view, value);
}

std::string pointerStatusText(const GridFunction& grid, const TerravaViewState& view,
                              gdi::Point drawing) {
    const PictureLayout L = layoutOf(view);
    // Testing hasMap first also keeps the divisions by mapWidth and mapHeight below from dividing
    // by zero.
    if (!L.hasMap() || drawing.x < L.mapLeft() || drawing.x > L.mapRight() ||
        drawing.y < L.mapTop() || drawing.y > L.mapBottom()) {
        return {};
    }
    const gdi::Point map = L.mapPixelAt(drawing);
    const double x = grid.xMin + static_cast<double>(map.x) / L.mapWidth * (grid.xMax - grid.xMin);
    // Pixel rows run down while y runs up, hence the 1 minus: row 100 of 400 with y from 0 to 10
    // gives 7.5.
    const double y =
        grid.yMin + (1 - static_cast<double>(map.y) / L.mapHeight) * (grid.yMax - grid.yMin);
    const double v = grid.valueAtPixel(map.x, map.y);
    std::string text = "Position: (" + positionText(x, (grid.xMax - grid.xMin) / L.mapWidth) +
                       ", " + positionText(y, (grid.yMax - grid.yMin) / L.mapHeight) + ")";
    if (!grid.units.empty()) text += " " + grid.units;
    text += "  Value: " + (v != v ? std::string(kNoDataText)
                                  : withValueUnits(statusValueText(v), grid.valueUnits));
    if (!grid.stepDate.empty()) text += "  " + grid.stepDate;
    return text;
}

ActionResult OnRButtonDown(TerravaViewState& view) {
    // pop_back on an empty vector is undefined behaviour, so the test has to stay.
    if (!view.userLevels.empty()) view.userLevels.pop_back();
    return repaint();
}

}  // namespace terrava
