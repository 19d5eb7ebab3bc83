#pragma once
// What the Quivera view shows apart from the field itself: the display modes, the watch
// arrow and the dialog's remembered preview switch. The view object holds one and its
// actions change it; every action that changes the picture sets needsRender.

#include "platform/gdi/geometry.h"
#include "quivera/view/field_streamlines.h"

namespace quivera {

struct QuiveraViewState {
    bool grayMode = false;          // black arrows scaled by magnitude, no legend
    bool overlaySuppressed = true;  // no watch arrow until the mouse has moved over the view
    bool needsRender = true;        // the field image is rebuilt at the next paint
    bool previewEnabled = true;     // the parameters dialog's "Enable preview", remembered
    bool solidHead = false;         // filled arrow heads
    bool showAxes = false;          // axes below and left of the arrows, which give them room
    bool showStreamlines = false;   // evenly spaced streamlines of the field
    bool showArrows = true;         // the grid's arrows (off: the streamlines alone)
    double separation = kDefaultSeparation;  // pixels between neighbouring streamlines
    bool watchActive = false;                // the next paint draws the watch arrow; it clears this
    gdi::Point watchPoint;                   // pointer position of the watch arrow, client pixels
};

}  // namespace quivera
