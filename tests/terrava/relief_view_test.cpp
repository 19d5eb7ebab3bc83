// The map images blended with the shaded relief: on a plane rising 1 m a metre eastwards every
// node's shade is 218 (light from 315, 45), so each pixel of both images (stepped and blended
// colours) is its colour without relief blended with 218, in each blend; the cells of a hole
// keep the no-data colour; View > Relief reaches the picture the view draws.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/gdi/colour_maps.h"
#include "platform/gdi/painter.h"
#include "terrava/model/grid_function.h"
#include "terrava/view/layout.h"
#include "terrava/view/picture.h"
#include "terrava/view/terrava_view.h"
#include "terrava/view/view_actions.h"
#include "terrava/view/view_commands.h"
#include "terrava/view/view_drawing.h"

namespace terrava {
namespace {

GridFunction risingPlane() {
    GridFunction g;
    EXPECT_TRUE(g.allocate(6, 5, 3));
    g.xMin = 0;
    g.xMax = 50;
    g.yMin = 0;
    g.yMax = 40;
    for (int ix = 0; ix < 6; ++ix)
        for (int iy = 0; iy < 5; ++iy) g.values[ix][iy] = 10.0 * ix;
    g.values[2][2] = std::numeric_limits<double>::quiet_NaN();
    g.hasHoles = true;
    g.computeLevels();
    g.colors = {gdi::rgb(200, 100, 0), gdi::rgb(20, 150, 90), gdi::rgb(250, 250, 40),
                gdi::rgb(90, 10, 200)};
    g.mapWidth = 100;
    g.mapHeight = 80;
    return g;
}

TEST(ReliefView, EveryPixelOfBothImagesIsItsColourBlendedWithTheShade) {
    GridFunction plain = risingPlane();
    ASSERT_TRUE(plain.buildImages(1));
    for (const raster::ReliefBlend blend :
         {raster::ReliefBlend::Multiply, raster::ReliefBlend::Overlay, raster::ReliefBlend::Soft}) {
        for (const int threads : {1, 3}) {
            GridFunction shaded = risingPlane();
            shaded.relief.on = true;
            shaded.relief.blend = blend;
            ASSERT_TRUE(shaded.buildImages(threads));
            EXPECT_EQ(shaded.imagesRelief, shaded.relief);
            const raster::ReliefBlender blender(blend);
            int holes = 0;
            for (int py = 0; py < 80; ++py) {
                for (int px = 0; px < 100; ++px) {
                    for (const auto image :
                         {&GridFunction::steppedBitmap, &GridFunction::blendedBitmap}) {
                        const gdi::ColorWord before = (plain.*image).pixel(px, py);
                        const gdi::ColorWord after = (shaded.*image).pixel(px, py);
                        if (before == gdi::kNoDataColor) {
                            ++holes;
                            EXPECT_EQ(after, gdi::kNoDataColor);
                        } else {
                            ASSERT_EQ(after, blender.colour(before, 218)) << px << "," << py;
                        }
                    }
                }
            }
            EXPECT_GT(holes, 0);
        }
    }
    // Red 200 multiplied by 218: (200 x 218 + 127) / 255 = 171.
    EXPECT_EQ(
        raster::ReliefBlender(raster::ReliefBlend::Multiply).colour(gdi::rgb(200, 100, 0), 218),
        gdi::rgb(171, 85, 0));
}

// View > Relief is a row of the command table: switched on, the picture's map is shaded and
// nothing outside the map changes; switched off, the picture is as before.
TEST(ReliefView, TheReliefSwitchReachesThePicture) {
    TerravaDocument document;
    TerravaView view(document);
    const auto picture = [&] {
        gdi::Surface surface(pictureSize(document.grid).width, pictureSize(document.grid).height);
        gdi::Painter painter(surface);
        view.draw(painter);
        return surface;
    };
    const gdi::Surface plain = picture();
    const ViewSwitch* relief = nullptr;
    for (const ViewSwitch& s : viewSwitches())
        if (s.command == CommandRelief) relief = &s;
    ASSERT_NE(relief, nullptr);
    EXPECT_TRUE(OnToggle(view.state(), relief->flag).repaint);
    const gdi::Surface shaded = picture();
    const PictureLayout layout = layoutOf(view.state());
    const gdi::Rect map{layout.mapLeft(), layout.mapTop(), layout.mapRight(), layout.mapBottom()};
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const bool inside = x >= map.left && x < map.right && y >= map.top && y < map.bottom;
            if (!inside) {
                ASSERT_EQ(shaded.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
            } else {
                changed += shaded.pixel(x, y) != plain.pixel(x, y);
            }
        }
    }
    EXPECT_GT(changed, map.width() * map.height() / 2);
    OnToggle(view.state(), relief->flag);
    EXPECT_EQ(picture(), plain);
}

}  // namespace
}  // namespace terrava
