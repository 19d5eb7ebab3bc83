#pragma once

#include <array>
#include <cassert>
#include <cstddef>

// A fixed-capacity list that grows at both ends without allocating: the
// point and segment lists of one grid cell never hold more than a handful of
// entries, and a drawing pass empties them a million times.
namespace terrava {

template <typename T, std::size_t Capacity>
class SmallDeque {
public:
    std::size_t size() const { return end_ - begin_; }
    bool empty() const { return end_ == begin_; }
    void clear() { begin_ = end_ = Capacity; }

    void pushBack(const T& v) {
        assert(end_ < 2 * Capacity);
        if (end_ < 2 * Capacity) items_[end_++] = v;
    }
    void pushFront(const T& v) {
        assert(begin_ > 0);
        if (begin_ > 0) items_[--begin_] = v;
    }
    T popFront() { return items_[begin_++]; }

    const T& operator[](std::size_t i) const { return items_[begin_ + i]; }
    const T* begin() const { return items_.data() + begin_; }
    const T* end() const { return items_.data() + end_; }

private:
    // Room for Capacity entries on either side of the middle, so any mix of
    // front and back insertions of up to Capacity entries fits.
    std::array<T, 2 * Capacity> items_{};
    std::size_t begin_ = Capacity;
    std::size_t end_ = Capacity;
};

}  // namespace terrava
