#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "isoline/contour/build_type.h"
#include "isoline/model/interpolation_mode.h"
#include "isoline/model/mesh_document.h"
#include "isoline/model/world_rect.h"
#include "isoline/view/isoline_isoview.h"
#include "isoline/view/isoline_legend.h"
#include "isoline/view/isoline_view_state.h"
#include "isoline/view/mesh_relief.h"
#include "isoline/view/status_texts.h"
#include "isoline/view/view_commands.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"
#include "platform/raster/step_series.h"
#include "platform/view/action_result.h"

// Glossary:
//   client area   the view's drawing surface; all mouse positions are client pixels
//   picture       the off-screen surface the panels are rendered into, client-sized
//   screen        what the window shows: the picture as last copied by OnDraw, with the rubber
//                 band inverted on top while a drag is in progress
//   band          the rubber band of a zoom drag, from where the button went down to the
//                 pointer clamped into the map panel
//   history       the zoom windows, oldest first; historyPos is the one shown
//
// The main view of Isoline without any window: it holds the display settings, lays out and
// renders the two panels, and carries out every command and mouse gesture. The window only
// forwards events (in client pixels) and shows the screen surface; the command line replays
// the same actions and writes the picture.

namespace isoline {

// What the window must do after an action (ActionResult): repaint invalidates (the next
// paint calls OnDraw); damaged pixels of the screen surface changed in place (the old and the
// new band) and are shown as they are; idleStatus after a new file.

class IsolineView {
public:
    // Listens to the document's hints from now until it is destroyed.
    explicit IsolineView(MeshDocument& document);
    ~IsolineView();
    IsolineView(const IsolineView&) = delete;
    IsolineView& operator=(const IsolineView&) = delete;

    const IsolineViewState& state() const { return viewState; }
    const CIsoline_Isoview* mapPanel() const { return isoview.get(); }
    const CIsoline_Legend* legendPanel() const { return legend.get(); }
    const gdi::Surface& picture() const { return pictureSurface; }
    const gdi::Surface& screen() const { return screenSurface; }
    // What the window shows now: mid-drag the screen (the band on the last picture) unless the
    // picture changed since, otherwise the picture brought up to date (OnDraw).
    const gdi::Surface& shownPicture();
    // Whether the window should hold the mouse: while a zoom drag is in progress.
    bool wantsMouseCapture() const { return viewState.dragging; }

    // What the last hint of the document asked of the window (the view hears the document
    // first, the window after it).
    const ActionResult& lastUpdate() const { return lastUpdate_; }
    // HintMeshLoaded: new panels from the document's mesh in the current settings, a new
    // history and no extra isoline; a raster opens with the mesh lines switched off.
    // HintMeshCleared: no panels
    // and an empty history. Either way the status bar loses the last file's position and
    // value: it says how a raster was reduced, or goes back to the idle prompt.
    ActionResult OnUpdate(int hint);
    // A new client size: a white picture of that size and the panels laid out in it.
    ActionResult OnSize(gdi::Size client);
    // Renders the picture if something changed and copies it to the screen surface, which it
    // returns.
    const gdi::Surface& OnDraw();
    // The picture (drawPicture) of the panels as they are now. With a recorder the same
    // drawing is recorded into it as well.
    void render(gdi::VectorSink* recorder = nullptr);

    // A view command, and what its menu item and button show, through its row of the command
    // table (viewCommands); a number that is no view command does nothing and shows greyed.
    ActionResult OnCommand(int id);
    CommandState commandState(int id) const;
    // The command table itself (viewCommands() hands it out).
    static std::span<const CommandRow> commandRows();

    // The mouse, at a point of the client area.
    ActionResult OnLButtonDown(gdi::Point p);
    ActionResult OnMouseMove(gdi::Point p);
    ActionResult OnLButtonUp(gdi::Point p);
    ActionResult OnRButtonUp(gdi::Point p);
    // The mouse was taken away mid-drag (another window grabbed it): the drag ends where the
    // band ends, as if the button had come up there.
    ActionResult OnCaptureLost();

    // The wheel turned by notches with the pointer at p on the map, edges included: each
    // notch away from the user (positive) zooms in as Zoom+ does, each towards the user zooms
    // out as Zoom- does, one history entry a notch. The window keeps the world point under the
    // pointer where it is, unless the whole mesh's edge stops it (a zoom out). Off the map,
    // without a mesh or mid-drag, nothing.
    ActionResult OnMouseWheel(gdi::Point p, int notches);
    // Escape: a zoom drag in progress ends without zooming; the band leaves the screen and the
    // window may let go of the mouse (wantsMouseCapture is false). Without a drag, nothing.
    ActionResult OnCancelDrag();

    // What a drag ends with, for a world rectangle given directly: pushWindow, then redraw.
    ActionResult zoomTo(const WorldRect& rect);
    // What a right click does, for a value given directly: the extra isoline of value.
    ActionResult setExtraLevel(float value);

    // The scale of the document's mesh (its current window) for both panels.
    void rebuildScale();
    // Adds rect to the history after the current entry, dropping any later ones, and shows it.
    void pushWindow(const WorldRect& rect);
    // Shows rect on the document's mesh (read again in detail when it can be) and hands the
    // mesh shown to the map. With a window reader the detail is handed to it and the window
    // shown cut from the mesh as read until takeWindowDetail brings the detail; without one
    // it is read at once.
    void showWindow(WorldRect rect);
    using WindowReader = std::function<void(WindowDetailRequest)>;
    void setWindowReader(WindowReader reader) { windowReader_ = std::move(reader); }
    // A window's detail read for the window reader: shown and redrawn with its status when
    // the window is still the one shown, else dropped (nothing to do).
    ActionResult takeWindowDetail(WindowDetail&& detail);

    // View > Next step and Previous step, and the toolbar's step control: another band of
    // the raster, the zoom window, the switches and the extra isoline kept. Nothing happens
    // beyond the first or last step, nor without a raster of several. The status says "Step
    // 2 of 64: 2024-09-12 06:00".
    ActionResult OnStep(int band);
    bool hasSteps() const;
    // The shown step's words: its date, or "2 of 64".
    std::string stepText() const;
    // View > Fixed range: inverts it; on, every step's levels are spread over the range of
    // all steps (--range when given), read one step at a time by advanceRangeScan while the
    // window waits; off, each step its own.
    ActionResult OnFixedRange();
    ActionResult advanceRangeScan();
    bool scanningRange() const { return scan_ != nullptr; }
    // View > Levels...: a raster's levels by the rule and range given, the step shown again
    // with its zoom window; a rule that gives no level is refused in a message, the picture
    // as it was. Only a raster has it (hasLevels).
    bool hasLevels() const;
    ActionResult OnLevels(const raster::LevelSettings& settings);

    // The light and blend of View > Relief (--relief-azimuth, ...); the picture is rendered
    // again at the next paint.
    ActionResult setReliefLook(const raster::ReliefLight& light, raster::ReliefBlend blend);
    // The shades of the document's whole mesh in the view's light, brought up to date; empty
    // without a mesh.
    const MeshRelief& reliefShades();
    // How many threads share the map's colours (below 1: one per processor).
    void setThreadCount(int threads);

private:
    ActionResult redraw();
    // result with the status of a zoom: what the window shows of a raster read reduced.
    ActionResult withWindowStatus(ActionResult result) const;
    // The end of every toolbar command: the mode on the document's mesh, then redraw.
    ActionResult afterToolbarCommand();
    ActionResult chooseInterpolation(InterpolationMode mode);
    CommandState interpolationState(InterpolationMode mode) const;
    ActionResult chooseColours(IsolineCommand command);
    CommandState coloursState(IsolineCommand command) const;
    // A row of a switch of the state: inverts it; checked while it is on, always enabled.
    template <bool IsolineViewState::*flag>
    static ActionResult toggle(IsolineView& view) {
        view.viewState.*flag = !(view.viewState.*flag);
        return view.afterToolbarCommand();
    }
    template <bool IsolineViewState::*flag>
    static CommandState toggleState(const IsolineView& view) {
        return {.checked = view.viewState.*flag, .enabled = true};
    }
    // Zoom+ (+1) or Zoom- (-1) of the whole window.
    void zoom(int direction);
    // One step of Zoom+ (direction > 0) or Zoom- about the world point under a client pixel.
    void zoomAbout(gdi::Point pointer, int direction);
    // Undo (-1) and Redo (+1) of the zoom window.
    void stepHistory(int direction);
    bool insideMapInclusive(int x, int y) const;

    MeshDocument& document;
    IsolineViewState viewState;
    std::unique_ptr<CIsoline_Isoview> isoview;
    std::unique_ptr<CIsoline_Legend> legend;
    gdi::Surface pictureSurface;
    gdi::Surface screenSurface;
    int threadCount = 0;
    ActionResult lastUpdate_;
    std::unique_ptr<raster::StepRangeScan> scan_;  // the range of all steps, while it is read
    std::optional<raster::ValueRange> allSteps_;   // that range, once read
    WindowReader windowReader_;  // reads a zoom window's detail off this thread; may be empty
    MeshRelief relief_;          // the shades View > Relief blends in
    // Shows the current step again with the range Fixed range asks for.
    ActionResult reshowStep();
};

}  // namespace isoline
