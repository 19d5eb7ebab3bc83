#pragma once

namespace isoline {

// Receives isolines as moves and straight lines in world coordinates. The map panel maps
// them to pixels; the command-line export writes them as rows of a table.
class PathSink {
public:
    virtual ~PathSink() = default;

    // Starts a new line at (x, y).
    virtual void moveTo(float x, float y) = 0;
    // A straight line from the current point to (x, y), the point included; (x, y) becomes
    // the current point.
    virtual void lineTo(float x, float y) = 0;
    // Called once, just before the first segment of the extra level is built.
    virtual void beginExtraLevel() = 0;
};

}  // namespace isoline
