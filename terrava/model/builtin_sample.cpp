/*
 * Builds a small grid from constants, following the same steps as a file read: allocate, fill,
 * then derive the levels.
 */
#include "terrava/model/builtin_sample.h"

namespace terrava {

GridFunction makeBuiltinSample() {
    static constexpr double kValues[5][5] = {
        // iy = 0 .. 4 (y = yMin upwards) for each ix
        {4, 5, 10, 10, 10}, {4, 10, 10, 0, 2},  {4, 10, 10, 10, 10},
        {4, 10, 10, 0, 2},  {4, 2, 10, 10, 10},
    };
    GridFunction g;
    g.xMin = 0.3;
    g.xMax = 2.0;
    g.yMin = -0.5;
    g.yMax = 1.0;
    g.windowWidth = 800;
    g.windowHeight = 500;
    g.allocate(5, 5, 3);
    // One colour more than levels: values below 2.5 are red, those from 7.5 yellow.
    g.colors = {gdi::rgb(255, 0, 0), gdi::rgb(0, 255, 0), gdi::rgb(0, 0, 255),
                gdi::rgb(255, 255, 0)};
    for (int ix = 0; ix < 5; ++ix) {
        for (int iy = 0; iy < 5; ++iy) g.values[ix][iy] = kValues[ix][iy];
    }
    g.computeLevels();
    return g;
}

}  // namespace terrava
