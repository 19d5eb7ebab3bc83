#pragma once

#include <cstddef>
#include <memory>

// The node values of a grid, one column of countY values per x index, held in
// one block so that values[ix][iy] reads like the two-level table it stands
// for while costing a single allocation. A big block is asked to be backed by
// huge pages where the system offers them: a raster's millions of nodes then
// cost a few hundred page faults instead of tens of thousands.
namespace terrava {

class NodeTable {
public:
    NodeTable() = default;
    NodeTable(const NodeTable& other);
    NodeTable& operator=(const NodeTable& other);
    NodeTable(NodeTable&&) noexcept = default;
    NodeTable& operator=(NodeTable&&) noexcept = default;

    // Every value 0. Throws std::bad_alloc when the block cannot be allocated.
    void resize(int countX, int countY);
    void clear() {
        data_.reset();
        size_ = 0;
        countY_ = 0;
    }
    bool empty() const { return size_ == 0; }

    double* operator[](int ix) { return data_.get() + static_cast<std::size_t>(ix) * countY_; }
    const double* operator[](int ix) const {
        return data_.get() + static_cast<std::size_t>(ix) * countY_;
    }

    friend bool operator==(const NodeTable& a, const NodeTable& b);

private:
    struct Release {
        std::size_t count;  // the block's values, as the allocator needs them back
        void operator()(double* block) const;
    };
    void allocate(std::size_t size);

    std::unique_ptr<double[], Release> data_;
    std::size_t size_ = 0;
    std::size_t countY_ = 0;
};

}  // namespace terrava
