#pragma once

#include "terrava/isolines/d_point.h"

namespace terrava {

// One isoline segment. Once oriented, the larger function values lie on its
// left, looking from p1 towards p2.
struct Line {
    DPoint p1;
    DPoint p2;
    friend bool operator==(const Line&, const Line&) = default;
};

}  // namespace terrava
