#include "terrava/model/node_table.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace terrava {
namespace {

// Blocks from this size on are aligned to, and advised as, huge pages.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void NodeTable::Release::operator()(double* block) const {
    std::free(block);
}

void NodeTable::allocate(std::size_t size) {
    clear();
    if (size == 0) return;
    const std::size_t bytes = size * sizeof(double);
    void* block = nullptr;
    if (bytes >= kHugePage) {
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        block = std::aligned_alloc(kHugePage, rounded);
        if (block != nullptr) madvise(block, rounded, MADV_HUGEPAGE);  // only advice
    } else {
        block = std::malloc(bytes);
    }
    if (block == nullptr) throw std::bad_alloc();
    data_.reset(static_cast<double*>(block));
    size_ = size;
}

void NodeTable::resize(int countX, int countY) {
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

bool operator==(const NodeTable& a, const NodeTable& b) {
    return a.size_ == b.size_ && a.countY_ == b.countY_ &&
           std::equal(a.data_.get(), a.data_.get() + a.size_, b.data_.get());
}

}  // namespace terrava
