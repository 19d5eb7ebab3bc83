#pragma once

#include "isoline/model/world_rect.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/painter.h"

// Glossary:
//   world  the mesh coordinates: x grows to the right, y upwards
//   pixel  the panel's drawing coordinates: x grows to the right, y downwards
//
// The world rectangle fills the pixel rectangle; the two scales are independent. Scales and
// world coordinates are single precision, pixels are truncated toward zero after adding 0.5;
// the map, the isolines, the mesh lines and the mouse all go through these same formulas.

namespace isoline {

struct WorldPoint {
    float x = 0.0f;
    float y = 0.0f;
};

class ViewTransform {
public:
    // painter may be null: such a transform only converts coordinates.
    void init(gdi::Painter* painter, int left, int top, int right, int bottom, float x0, float y0,
              float x1, float y1);

    gdi::Point toPixel(float x, float y) const;
    // Each coordinate as a float.
    WorldPoint toWorld(int px, int py) const { return {toWorldX(px), toWorldY(py)}; }
    float toWorldX(int px) const { return static_cast<float>(px - left) / scaleX + x0; }
    float toWorldY(int py) const { return static_cast<float>(bottom - py) / scaleY + y0; }

    // A line from the painter's current position to toPixel of the point, then that end pixel
    // set in black, the pen colour the drawing context reports whatever pen is selected.
    void lineTo(float x, float y) const;
    void moveTo(float x, float y) const;

    gdi::Painter* painter = nullptr;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // the world rectangle
    float scaleX = 0.0f, scaleY = 0.0f;                // pixels per world unit
    int left = 0, top = 0, right = 0, bottom = 0;      // the pixel rectangle
};

// A transform without a painter of the world rectangle world shown in the pixel rectangle
// pixels: what a mouse position over the map means.
ViewTransform mouseTransform(const gdi::Rect& pixels, const WorldRect& world);

}  // namespace isoline
