/*
 * Runs a drawing routine over a surface prefilled with the key colour, which then becomes the
 * bitmap's transparency; a null routine leaves only that colour.
 */
#include "platform/app/tool_picture.h"

#include "platform/app/surface_image.h"

namespace app {

gdi::Surface renderToolPicture(ToolPicture draw, gdi::Size size) {
    gdi::Surface surface(size.width, size.height, kToolTransparent);
    if (draw) {
        gdi::Painter painter(surface);
        draw(painter);
    }
    return surface;
}

wxBitmap toolBitmap(ToolPicture draw, gdi::Size size) {
    return wxBitmap(surfaceToImage(renderToolPicture(draw, size), kToolTransparent));
}

}  // namespace app
