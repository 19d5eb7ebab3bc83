#pragma once

#include "terrava/model/grid_function.h"

namespace terrava {

// The function shown before any file is opened: a 5 x 5 grid over
// [0.3, 2.0] x [-0.5, 1.0] with values from 0 to 10, three levels (2.5, 5, 7.5)
// in red, green, blue and yellow bands, drawn 800 x 500 pixels.
GridFunction makeBuiltinSample();

}  // namespace terrava
