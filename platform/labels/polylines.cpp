/*
 * Chains loose pixel segments into polylines and measures distances along them. chainSegments
 * enters the segment ends in an EndTable by pixel, then extends each line at its back and at its
 * front by looking up its end pixels, marking segments as used so that none joins two lines.
 * arcsOf gives the running length at each point, and pointAt uses it to find a place between
 * pixels, so the two vectors it takes must belong together.
 */
#include "platform/labels/polylines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace labels {
namespace {

// x fills the upper half and y the lower. Going through 32 unsigned bits first keeps the sign bits
// of a negative y out of the half that holds x.
std::uint64_t keyOf(gdi::Point p) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) |
           static_cast<std::uint32_t>(p.y);
}

// The ends of the segments by pixel: an open-addressing table from a pixel to the list of
// segment ends on it, kept in input order.
class EndTable {
public:
    explicit EndTable(std::span<const gdi::PixelSegment> segments) {
        // A power of two, so that mask_ can wrap an index. There are at least two slots for every
        // segment end, so a free slot is always left, and the search for an absent pixel ends
        // there. Five segments have 10 ends and get 32 slots.
        std::size_t size = 16;
        while (size < segments.size() * 4) size *= 2;
        mask_ = size - 1;
        slots_.assign(size, Slot{});
        next_.assign(segments.size() * 2, kNone);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (segments[i].a == segments[i].b) continue;
            add(segments[i].a, static_cast<std::uint32_t>(2 * i));
            add(segments[i].b, static_cast<std::uint32_t>(2 * i + 1));
        }
    }
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // The first end on p (2 i or 2 i + 1 for segment i), or kNone.
    std::uint32_t first(gdi::Point p) const {
        const std::uint64_t key = keyOf(p);
        for (std::size_t h = hashOf(key);; h = (h + 1) & mask_) {
            const Slot& slot = slots_[h];
            if (slot.head == kNone) return kNone;
            if (slot.key == key) return slot.head;
        }
    }
    std::uint32_t next(std::uint32_t end) const { return next_[end]; }

private:
    // A slot is free while head is kNone. The key cannot tell this, because pixel (0, 0) has key 0
    // too.
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t head = kNone;
        std::uint32_t tail = kNone;
    };
    std::size_t hashOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
    }
    void add(gdi::Point p, std::uint32_t end) {
        const std::uint64_t key = keyOf(p);
        for (std::size_t h = hashOf(key);; h = (h + 1) & mask_) {
            Slot& slot = slots_[h];
            if (slot.head == kNone) {
                slot = {key, end, end};
                return;
            }
            if (slot.key == key) {
                // Appending at the tail keeps the list in input order, which is what makes the
                // earliest segment win when several meet at a pixel.
                next_[slot.tail] = end;
                slot.tail = end;
                return;
            }
        }
    }
    std::size_t mask_ = 0;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> next_;
};

}  // namespace

std::vector<double> arcsOf(const std::vector<gdi::Point>& points) {
    std::vector<double> arcs(points.size(), 0.0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        arcs[i] =
            arcs[i - 1] + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    }
    return arcs;
}

// Finds the last point whose arc is not beyond s and goes on from there in proportion. With arcs
// 0, 10 and 30, s = 15 gives i = 1 and t = 5 / 20 = 0.25. From the full length on, the result is
// the last point.
Vec pointAt(const std::vector<gdi::Point>& points, const std::vector<double>& arcs, double s) {
    const auto it = std::upper_bound(arcs.begin(), arcs.end(), s);
    std::size_t i = it == arcs.begin() ? 0 : static_cast<std::size_t>(it - arcs.begin()) - 1;
    if (i + 1 >= points.size()) return {double(points.back().x), double(points.back().y)};
    const double length = arcs[i + 1] - arcs[i];
    const double t = length > 0 ? (s - arcs[i]) / length : 0.0;
    return {points[i].x + t * (points[i + 1].x - points[i].x),
            points[i].y + t * (points[i + 1].y - points[i].y)};
}

std::vector<Polyline> chainSegments(std::span<const gdi::PixelSegment> segments) {
    const EndTable ends(segments);
    std::vector<bool> used(segments.size(), false);
    // The earliest unused segment with an end on p, and its other end.
    auto next = [&](gdi::Point p, gdi::Point& other) {
        // Used segments stay in the table and are stepped over here, so the table never changes
        // after it is built.
        for (std::uint32_t end = ends.first(p); end != EndTable::kNone; end = ends.next(end)) {
            const std::size_t i = end / 2;
            if (used[i]) continue;
            used[i] = true;
            other = segments[i].a == p ? segments[i].b : segments[i].a;
            return true;
        }
        return false;
    };
    std::vector<Polyline> lines;
    std::vector<gdi::Point> front;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (used[i] || segments[i].a == segments[i].b) continue;
        used[i] = true;
        Polyline line;
        line.points = {segments[i].a, segments[i].b};
        gdi::Point other;
        // Stops as soon as the line closes on itself; otherwise a ring would run on into another
        // segment that touches its starting pixel.
        while (line.points.back() != line.points.front() && next(line.points.back(), other)) {
            line.points.push_back(other);
        }
        // Points found ahead of the start are gathered outwards and put in once, in reverse.
        // Inserting them singly at the front would move the whole line each time.
        front.clear();
        gdi::Point head = line.points.front();
        while (line.points.back() != head && next(head, other)) {
            front.push_back(other);
            head = other;
        }
        if (!front.empty()) line.points.insert(line.points.begin(), front.rbegin(), front.rend());
        line.closed = line.points.size() > 2 && line.points.front() == line.points.back();
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace labels
