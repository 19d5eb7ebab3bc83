#pragma once
// The Quivera picture, as the window shows it, the exports write it and the printout
// prints it: the field image (the arrows and, in colour, the legend); the watch arrow of
// a held button is drawn on top of it by the view.

#include <span>

#include "platform/gdi/painter.h"
#include "quivera/field/vector_field.h"
#include "quivera/view/field_arrows.h"
#include "quivera/view/field_streamlines.h"
#include "quivera/view/layout.h"

namespace quivera {

// The streamlines a picture shows (none: no streamlines), placed separation pixels apart.
struct PictureStreamlines {
    std::span<const Streamline> lines;
    double separation = kDefaultSeparation;
};

// The streamlines, then the arrows of the field in layout unless mode leaves them out, then
// the legend at the right of a client area clientWidth wide unless mode is gray, then the
// axes when the layout has their room. The painter's surface is cleared beforehand.
void drawPicture(gdi::Painter& painter, const VectorField& field, const PictureLayout& layout,
                 DisplayMode mode, int clientWidth, PictureStreamlines streamlines = {});

// The axes of the domain in the layout's axes room: x ticks hanging from the row below the
// arrow area, y ticks from the column left of it, each at the pixel the arrows' tails use
// for that value (grid column j at originX + j x stepX, rounded), labels in the painter's
// font, which is the default one.
void drawFieldAxes(gdi::Painter& painter, const VectorField& field, const PictureLayout& layout);

}  // namespace quivera
