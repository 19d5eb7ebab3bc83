#pragma once

namespace terrava {

// A point in domain coordinates (the units of xMin .. xMax); y points up.
struct DPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const DPoint&, const DPoint&) = default;
};

}  // namespace terrava
