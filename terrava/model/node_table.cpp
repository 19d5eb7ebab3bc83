/*
 * Allocates, copies and compares a grid's block of node values. Resizing or copying drops the old
 * block before asking for the new one, so a failed allocation leaves the table empty.
 */
#include "terrava/model/node_table.h"

#include <algorithm>
#include <new>

#include "platform/base/pixel_allocator.h"

namespace terrava {

void NodeTable::Release::operator()(double* block) const {
    base::PixelAllocator<double>{}.deallocate(block, count);
}

// Leaves the values unwritten and countY_ at 0; callers set both afterwards.
void NodeTable::allocate(std::size_t size) {
    clear();
    if (size == 0) return;
    data_ = std::unique_ptr<double[], Release>(base::PixelAllocator<double>{}.allocate(size),
                                               Release{size});
    size_ = size;
}

void NodeTable::resize(int countX, int countY) {
    // Cast to std::size_t, a negative count would become huge.
    if (countX < 0 || countY < 0) throw std::bad_alloc();
    allocate(static_cast<std::size_t>(countX) * static_cast<std::size_t>(countY));
    std::fill_n(data_.get(), size_, 0.0);
    countY_ = static_cast<std::size_t>(countY);
}

NodeTable::NodeTable(const NodeTable& other) {
    *this = other;
}

NodeTable& NodeTable::operator=(const NodeTable& other) {
    if (this == &other) return *this;
    allocate(other.size_);
    std::copy_n(other.data_.get(), other.size_, data_.get());
    countY_ = other.countY_;
    return *this;
}

// A NaN node equals nothing, so a table with holes differs even from itself.
bool operator==(const NodeTable& a, const NodeTable& b) {
    return a.size_ == b.size_ && a.countY_ == b.countY_ &&
           std::equal(a.data_.get(), a.data_.get() + a.size_, b.data_.get());
}

}  // namespace terrava
