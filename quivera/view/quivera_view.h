#pragma once
// The Quivera view without any window: the display state, the picture and one action
// per mouse gesture and command. The window's view forwards its events here and copies
// paint()'s surface to the screen; the export and the printout use the same picture.
//
// The field image holds the arrows and the legend and is rebuilt only when needsRender
// is set. The picture is the field image with the watch arrow on top: the arrow is
// drawn onto the field image itself, what it covers kept aside and put back at the
// start of the next paint. So the field image never keeps the arrow, and a frame of
// the watch costs no copy of the whole image.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/vector_sink.h"
#include "platform/view/action_result.h"
#include "quivera/field/quivera_document.h"
#include "quivera/view/field_arrows.h"
#include "quivera/view/field_streamlines.h"
#include "quivera/view/layout.h"
#include "quivera/view/parameter_session.h"
#include "quivera/view/quivera_view_state.h"

namespace quivera {

// The mouse buttons and keys held during a move, combined with |.
enum MouseKeys : unsigned {
    kLeftButton = 0x1,
    kRightButton = 0x2,
    kMiddleButton = 0x4,
    kOtherButton = 0x8,  // any further button
    kShiftKey = 0x10,
    kControlKey = 0x20,
};

// What the window does after an action: repaint invalidates the whole client area and
// repaints at once; the status is what the status bar says after that paint (statusText).
using ActionResult = view::ActionResult;

// One row of the view's command table: a toggle's number, the flag of the state it inverts
// and shows as its check mark, and the command-line switch that sets it.
struct ViewSwitch {
    int command;                   // 32772, 32775, 32840, 32846, 32847
    bool QuiveraViewState::*flag;  // inverted by the command, shown as its check mark
    const char* option;            // "--gray", "--solid-heads", "--axes", "--streamlines",
                                   // "--no-arrows"
};

// The toggles in the order of the toolbar and the View menu: Color/Gray modes, Solid
// arrow-head, Axes, Streamlines, Arrows (on at start, so --no-arrows turns it off).
// Parameters (32771) opens the dialog: OnParameters.
std::span<const ViewSwitch> viewSwitches();

// The colour of the client area where nothing is drawn.
inline constexpr gdi::ColorWord kBackgroundColor = gdi::kWhite;

class QuiveraView {
public:
    // Listens to the document's changes until destroyed; the document must outlive it.
    explicit QuiveraView(QuiveraDocument& document);
    ~QuiveraView();
    QuiveraView(const QuiveraView&) = delete;
    QuiveraView& operator=(const QuiveraView&) = delete;

    // The display state. Every action that changes the picture sets needsRender.
    QuiveraViewState& state() { return state_; }
    const QuiveraViewState& state() const { return state_; }

    // The layout of the last rebuild (originX, originY, fieldRight, fieldBottom, steps).
    const PictureLayout& layout() const { return layout_; }
    // The layout the next rebuild will have (the current size, field and axes).
    PictureLayout layoutNow() const;
    gdi::Size clientSize() const { return clientSize_; }

    // Actions. Each says whether the window must repaint now (invalidate the whole client
    // area and update at once, so that paint() runs before the next event), and with a
    // repaint what the status bar says after it: the watch readout, else the field's
    // notice, else (idleStatus) the idle prompt.
    // The document changed (a file opened, a new document, a preview): repaint.
    ActionResult OnUpdate();
    // Left button pressed at p: the watch arrow at p in the next paint.
    ActionResult OnLButtonDown(gdi::Point p);
    // The pointer moved to p with keys held: the watch is allowed from now on, and with
    // the left button alone held (no other button, no Shift or Ctrl) it follows p.
    ActionResult OnMouseMove(gdi::Point p, unsigned keys);
    // Left button released: the watch arrow goes.
    ActionResult OnLButtonUp();
    // The client area is now client pixels large.
    ActionResult OnSize(gdi::Size client);
    // A toggle of viewSwitches(): inverts its flag; repaints.
    ActionResult OnToggle(bool QuiveraViewState::*flag);
    // Color/Gray modes, and Solid arrow-head.
    ActionResult OnGrayMode() { return OnToggle(&QuiveraViewState::grayMode); }
    ActionResult OnSolidHead() { return OnToggle(&QuiveraViewState::solidHead); }
    // View > Axes: the arrow area gives the axes their room, or takes it back.
    ActionResult OnAxes() { return OnToggle(&QuiveraViewState::showAxes); }
    // View > Streamlines: evenly spaced streamlines of the field, shown or hidden; View >
    // Arrows: the grid's arrows, shown or hidden (either can stand alone).
    ActionResult OnStreamlines() { return OnToggle(&QuiveraViewState::showStreamlines); }
    ActionResult OnArrows() { return OnToggle(&QuiveraViewState::showArrows); }
    // The streamlines' separation in pixels, kLeastSeparation to kGreatestSeparation.
    ActionResult setStreamlineSeparation(double pixels);
    // The streamlines of the field at the current size, as the picture shows them (placed
    // when the field, the size or the separation changed since the last time).
    const std::vector<Streamline>& streamlines();
    // Edit > Undo and Edit > Redo: the field a step of the document's history back or forth
    // (see QuiveraDocument), and the picture with it. A step that fails leaves the field as
    // it was and says why in the message; with nothing to step, nothing happens.
    ActionResult OnUndo();
    ActionResult OnRedo();
    // Parameters (32771): the dialog opens on a new parameter session (parameterSession());
    // what the session leaves in the field until it closes, by OK or by previews left in
    // place, is one step of the history. sampleAway as for ParameterSession.
    void OnParameters(bool sampleAway = true);
    // The session of the open dialog; null while none is open.
    ParameterSession* parameterSession() { return session_.get(); }
    // The dialog closed, by OK (accepted) or not; after OK "Enable preview" is remembered as
    // previewEnabled. The session ends. Repaints: the previews may have changed the field.
    ActionResult OnParametersClosed(bool accepted, bool previewEnabled);

    // What the status bar says of the field itself: that no arrow can be drawn because
    // no vector of the field is finite; empty otherwise.
    std::string fieldNotice() const;
    // The point and the vector of the watch arrow while it shows, in the status bar's
    // words: "x, y = 0.25, 0.5   vx, vy = 1.25, -3   |v| = 3.25"; empty when no arrow
    // showed in the last paint (the pointer outside the grid area, the button up).
    const std::string& watchReadout() const { return watchReadout_; }
    // The readout a watch arrow at p would give at the current size; empty outside the
    // grid area.
    std::string watchReadoutAt(gdi::Point p);
    // What the status bar says now: the watch readout, else the field notice; empty:
    // the idle prompt.
    std::string statusText() const;

    // The picture, clientSize() large: rebuilds the field image if needsRender is set,
    // then draws the watch arrow on it if watchActive is set, the mouse has moved over
    // the view and the pointer is in the grid area. Clears needsRender and watchActive.
    // The surface stays as it is until the next paint. Throws std::bad_alloc when the
    // client area does not fit in memory. With a recorder the field image is rebuilt
    // and the whole picture recorded into it as well.
    const gdi::Surface& paint(gdi::VectorSink* recorder = nullptr);

private:
    ActionResult repaint();
    void onFieldChanged(FieldChange change);
    void rebuildFieldImage(gdi::VectorSink* recorder);
    void showWatchArrow(gdi::VectorSink* recorder);
    void putBackUnderWatch();
    DisplayMode mode() const { return {state_.grayMode, state_.solidHead, state_.showArrows}; }

    QuiveraDocument& document_;
    QuiveraViewState state_;
    gdi::Size clientSize_;
    PictureLayout layout_;
    gdi::Surface fieldImage_;
    gdi::Rect underWatchArea_;  // where the watch arrow stands in the picture; empty: nowhere
    gdi::Surface underWatch_;   // the field image's pixels there
    std::string watchReadout_;
    std::unique_ptr<ParameterSession> session_;
    // The streamlines last placed, and what they were placed for.
    std::vector<Streamline> streamlines_;
    long fieldVersion_ = 0;  // counts the field's changes
    long streamlinesVersion_ = -1;
    float streamlinesStepX_ = 0.0f;
    float streamlinesStepY_ = 0.0f;
    double streamlinesSeparation_ = 0.0;
};

}  // namespace quivera
