// The view's command table: each command's row with its texts, its action and its state,
// and the dispatch of a command number through it.
#include "isoline/view/isoline_view.h"
#include "isoline/view/zoom_history.h"

namespace isoline {

namespace {

using View = IsolineView;

}  // namespace

// The common last step of most commands here: it hands the mode held in viewState to the document,
// then redraws. With no isoview or no mesh the hand-over is skipped, so the mode stays in
// viewState alone until a later command comes through here with both present; the redraw happens
// either way.
ActionResult IsolineView::afterToolbarCommand() {
    // Every command of the toolbar leaves the mode on the document's mesh, which the map
    // draws, so the map, the status bar and later zoom borders all follow it.
    if (isoview != nullptr && document.GetMesh() != nullptr) {
        document.setInterpolationMode(viewState.interpolationMode);
    }
    return redraw();
}

// The mode is stored before afterToolbarCommand() runs, because that is where it is read back and
// passed to the document. It is stored without an isoview too.
ActionResult IsolineView::chooseInterpolation(InterpolationMode mode) {
    viewState.interpolationMode = mode;
    return afterToolbarCommand();
}

// The three mode commands compare their own mode with the one field, so no two of them are checked
// at once. The check does not depend on isoview; only enabled does, so a disabled command can
// still show as chosen.
CommandState IsolineView::interpolationState(InterpolationMode mode) const {
    return {.checked = viewState.interpolationMode == mode, .enabled = isoview != nullptr};
}

// Goes straight to redraw(), as the interpolation mode is not touched and the document needs no
// update. The colour map is kept without an isoview too, when there is no scale to rebuild;
// viewState.blackWhite is left as it is.
ActionResult IsolineView::chooseColours(IsolineCommand command) {
    viewState.colourMap = colourMapOf(command);
    if (isoview != nullptr) rebuildScale();
    return redraw();
}

// Uses the same colourMapOf() as chooseColours(), so the check follows the stored colour map and
// not the last command pressed.
CommandState IsolineView::coloursState(IsolineCommand command) const {
    return {.checked = colourMapOf(command) == viewState.colourMap, .enabled = true};
}

// The rows are a static local, built on the first call and shared by all views: the lambdas
// capture nothing and get their view as an argument. Being written inside a member function, they
// may use the view's non-public members. Each row ends with the action and then the state, and a
// new command needs both, since OnCommand() and commandState() call them without a null test.
std::span<const CommandRow> IsolineView::commandRows() {
    // The texts are the program's own, spelling included. The keys are clear of the
    // framework's (platform/app's stock commands) and of GTK's stock keys.
    static const CommandRow rows[] = {
        {CommandBlackWhite, "Switch to black/white mode\nBlack/white", nullptr, "Ctrl+B", true,
         [](View& v) {
             // Flipped before the rebuild, so that rebuildScale() runs with the new flag in place.
             // The flip does not wait for an isoview; the rebuild does.
             v.viewState.blackWhite = !v.viewState.blackWhite;
             if (v.isoview != nullptr) v.rebuildScale();
             return v.afterToolbarCommand();
         },
         [](const View& v) {
             return CommandState{.checked = v.viewState.blackWhite,
                                 .enabled = v.isoview != nullptr};
         }},
        {CommandTriangleBarycentric,
         "Select triangle baricentric interpolate mode\nTriangle baricentric", nullptr, "Ctrl+1",
         true,
         [](View& v) { return v.chooseInterpolation(InterpolationMode::TriangleBarycentric); },
         [](const View& v) {
             return v.interpolationState(InterpolationMode::TriangleBarycentric);
         }},
        {CommandTriangleBilinear, "Select triangle bilinear interpolate mode\nTriangle bilinear",
         nullptr, "Ctrl+3", true,
         [](View& v) { return v.chooseInterpolation(InterpolationMode::TriangleBilinear); },
         [](const View& v) { return v.interpolationState(InterpolationMode::TriangleBilinear); }},
        {CommandQuadBilinear, "Select quad bilinear interpolate mode\nQuad bilinear", nullptr,
         "Ctrl+2", true,
         [](View& v) { return v.chooseInterpolation(InterpolationMode::QuadBilinear); },
         [](const View& v) { return v.interpolationState(InterpolationMode::QuadBilinear); }},
        {CommandZoomIn, "Zoom+\nZoom+", nullptr, "Ctrl++", false,
         [](View& v) {
             // The order is zoom, hand-over of the mode and redraw, and last withWindowStatus(),
             // which receives the finished redraw's result as its argument.
             v.zoom(+1);
             return v.withWindowStatus(v.afterToolbarCommand());
         },
         [](const View& v) {
             return CommandState{.checked = false, .enabled = v.isoview != nullptr};
         }},
        {CommandZoomOut, "Zoom-\nZoom-", nullptr, "Ctrl+-", false,
         [](View& v) {
             v.zoom(-1);
             return v.withWindowStatus(v.afterToolbarCommand());
         },
         [](const View& v) {
             return CommandState{.checked = false, .enabled = v.isoview != nullptr};
         }},
        {CommandShowMesh, "Show or hide mesh\nMesh", nullptr, "Ctrl+M", true,
         &View::toggle<&IsolineViewState::meshShown>,
         &View::toggleState<&IsolineViewState::meshShown>},
        {CommandShowMap, "Show or hide map\nMap", nullptr, "Ctrl+K", true,
         &View::toggle<&IsolineViewState::mapShown>,
         &View::toggleState<&IsolineViewState::mapShown>},
        {CommandShowIsolines, "Show or hide isolines\nIsoline", nullptr, "Ctrl+I", true,
         &View::toggle<&IsolineViewState::isolinesShown>,
         &View::toggleState<&IsolineViewState::isolinesShown>},
        {CommandClearIsoline, "Clead additional isoline\nClear isoline", nullptr, "Ctrl+D", false,
         [](View& v) {
             // The command's state is this same flag, so clearing the extra isoline also disables
             // the command until the flag is set again.
             v.viewState.extraIsoline = false;
             if (v.isoview != nullptr) v.viewState.extraLevel = 0.0f;
             return v.afterToolbarCommand();
         },
         [](const View& v) {
             return CommandState{.checked = false, .enabled = v.viewState.extraIsoline};
         }},
        {CommandBuildType,
         "Switch beetween only triangle mode and quad/triangle build isoline mode\nBuild type",
         nullptr, "Ctrl+T", true,
         [](View& v) {
             // Unlike the black/white flag, the build type changes only with an isoview.
             // TrianglesOnly becomes QuadsAndTriangles, and any other value goes back to
             // TrianglesOnly.
             if (v.isoview != nullptr) {
                 v.viewState.buildType = v.viewState.buildType == BuildType::TrianglesOnly
                                             ? BuildType::QuadsAndTriangles
                                             : BuildType::TrianglesOnly;
             }
             return v.afterToolbarCommand();
         },
         [](const View& v) {
             // Without an isoview the command is unchecked as well as disabled, whatever buildType
             // holds.
             const bool map = v.isoview != nullptr;
             return CommandState{
                 .checked = map && v.viewState.buildType == BuildType::QuadsAndTriangles,
                 .enabled = map};
         }},
        {CommandIsolineLabels, "Show or hide the values on the isolines\nIsoline labels",
         "Isoline labels", nullptr, true, &View::toggle<&IsolineViewState::labelsShown>,
         &View::toggleState<&IsolineViewState::labelsShown>},
        {CommandAxes, "Show or hide the axes with the coordinates of the map\nAxes", "&Axes",
         nullptr, true,
         [](View& v) {
             // The flag must change before OnSize(), which gets the picture's present width and
             // height: the size stays the same and the call serves only to lay the view out anew.
             v.viewState.axesShown = !v.viewState.axesShown;
             // A new layout on a white picture: the axes room is blank again without them.
             return v.OnSize({v.pictureSurface.width(), v.pictureSurface.height()});
         },
         [](const View& v) {
             return CommandState{.checked = v.viewState.axesShown, .enabled = true};
         }},
        {CommandRelief, "Shade the map as terrain lit from the north-west\nRelief", "&Relief",
         nullptr, true, &View::toggle<&IsolineViewState::reliefShown>,
         &View::toggleState<&IsolineViewState::reliefShown>},
        {CommandColoursRamp, "Colour the map and the legend blue-green-red\nRamp colours",
         "Colours: &ramp", nullptr, true,
         [](View& v) { return v.chooseColours(CommandColoursRamp); },
         [](const View& v) { return v.coloursState(CommandColoursRamp); }},
        {CommandColoursViridis, "Colour the map and the legend with viridis\nViridis colours",
         "Colours: &viridis", nullptr, true,
         [](View& v) { return v.chooseColours(CommandColoursViridis); },
         [](const View& v) { return v.coloursState(CommandColoursViridis); }},
        {CommandColoursCividis, "Colour the map and the legend with cividis\nCividis colours",
         "Colours: &cividis", nullptr, true,
         [](View& v) { return v.chooseColours(CommandColoursCividis); },
         [](const View& v) { return v.coloursState(CommandColoursCividis); }},
        {CommandColoursTerrain, "Colour the map and the legend as terrain\nTerrain colours",
         "Colours: &terrain", nullptr, true,
         [](View& v) { return v.chooseColours(CommandColoursTerrain); },
         [](const View& v) { return v.coloursState(CommandColoursTerrain); }},
        {CommandColoursGray, "Colour the map and the legend from black to white\nGray colours",
         "Colours: &gray", nullptr, true,
         [](View& v) { return v.chooseColours(CommandColoursGray); },
         [](const View& v) { return v.coloursState(CommandColoursGray); }},
        {CommandNextStep, "Show the next step (band) of the raster\nNext step", "&Next step",
         "PgDn", false, [](View& v) { return v.OnStep(v.document.source().band + 1); },
         [](const View& v) { return CommandState{.checked = false, .enabled = v.hasSteps()}; }},
        {CommandPreviousStep, "Show the previous step (band) of the raster\nPrevious step",
         "&Previous step", "PgUp", false,
         [](View& v) { return v.OnStep(v.document.source().band - 1); },
         [](const View& v) { return CommandState{.checked = false, .enabled = v.hasSteps()}; }},
        {CommandFixedRange,
         "One range and one set of levels for every step: the range of all steps\nFixed range",
         "&Fixed range", nullptr, true, [](View& v) { return v.OnFixedRange(); },
         [](const View& v) {
             // Enabled on the same condition as the two step commands above, while checked reports
             // the flag even when there are no steps.
             return CommandState{.checked = v.viewState.fixedRange, .enabled = v.hasSteps()};
         }},
        {CommandUndo, "Undo the last bounding rect\nUndo", "&Undo\tCtrl+Z", nullptr, false,
         [](View& v) {
             // Undo moves through the zoom history and redraws directly, without
             // afterToolbarCommand(), as no mode is chosen here.
             v.stepHistory(-1);
             return v.withWindowStatus(v.redraw());
         },
         [](const View& v) {
             // Asks canStepZoom() about the same step, -1, that the action takes, so the two must
             // be changed together; Redo does the same with +1.
             return CommandState{
                 .checked = false,
                 .enabled = canStepZoom(v.viewState.history, v.viewState.historyPos, -1)};
         }},
        {CommandRedo, "Redo the previously undone bounding rect\nRedo", "&Redo\tCtrl+Y", nullptr,
         false,
         [](View& v) {
             v.stepHistory(+1);
             return v.withWindowStatus(v.redraw());
         },
         [](const View& v) {
             return CommandState{
                 .checked = false,
                 .enabled = canStepZoom(v.viewState.history, v.viewState.historyPos, +1)};
         }},
    };
    // The span stays valid after the return because the array is static.
    return rows;
}

// Gives code outside the class the table without naming IsolineView; commandRowOf() searches it
// through here.
std::span<const CommandRow> viewCommands() {
    return IsolineView::commandRows();
}

// A linear search in which the first row with the id wins, so ids have to be unique for each row
// to be reached. The pointer goes into the static table and stays valid; an id without a row gives
// nullptr.
const CommandRow* commandRowOf(int id) {
    for (const CommandRow& row : viewCommands())
        if (row.id == id) return &row;
    return nullptr;
}

// An id without a row is answered with nothingToDo(). The row's state is not asked, so an action
// also runs when its command is reported as disabled; that is why several actions test isoview
// themselves.
ActionResult IsolineView::OnCommand(int id) {
    const CommandRow* row = commandRowOf(id);
    return row ? row->act(*this) : view::nothingToDo();
}

// An id without a row is reported as unchecked and disabled, which matches OnCommand() doing
// nothing for it.
CommandState IsolineView::commandState(int id) const {
    const CommandRow* row = commandRowOf(id);
    return row ? row->state(*this) : CommandState{.checked = false, .enabled = false};
}

}  // namespace isoline
