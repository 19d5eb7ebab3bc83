/*
 * Keeps the calls made to a PathSink as a list of plain values in call order, so that a test can
 * compare two drawings event by event or walk through the segments of one.
 */
#pragma once

#include <cstring>
#include <ostream>
#include <vector>

#include "isoline/contour/path_sink.h"

namespace isoline::test {

// One call received by a PathSink; points compare bit for bit.
struct SinkEvent {
    char op;  // 'M' moveTo, 'L' lineTo, 'E' beginExtraLevel
    float x = 0.0f;
    float y = 0.0f;

    // Comparing bytes makes 0.0 and -0.0 differ, and NaNs with the same bits equal.
    friend bool operator==(const SinkEvent& a, const SinkEvent& b) {
        return a.op == b.op && std::memcmp(&a.x, &b.x, sizeof a.x) == 0 &&
               std::memcmp(&a.y, &b.y, sizeof a.y) == 0;
    }
    friend std::ostream& operator<<(std::ostream& os, const SinkEvent& e) {
        return os << e.op << "(" << e.x << ", " << e.y << ")";
    }
};

inline SinkEvent moveEvent(float x, float y) {
    return {'M', x, y};
}
inline SinkEvent lineEvent(float x, float y) {
    return {'L', x, y};
}

class RecordingSink : public PathSink {
public:
    void moveTo(float x, float y) override { events.push_back({'M', x, y}); }
    void lineTo(float x, float y) override { events.push_back({'L', x, y}); }
    // x and y stay 0 here; they are not a point.
    void beginExtraLevel() override { events.push_back({'E'}); }

    std::vector<SinkEvent> events;
};

}  // namespace isoline::test
