#pragma once

#include <cstddef>
#include <vector>

// The node values of a grid, one column of countY values per x index, held in
// one block so that values[ix][iy] reads like the two-level table it stands
// for while costing a single allocation.
namespace terrava {

class NodeTable {
public:
    // Throws std::bad_alloc when the block cannot be allocated.
    void resize(int countX, int countY) {
        data_.assign(static_cast<std::size_t>(countX) * static_cast<std::size_t>(countY), 0.0);
        countY_ = countY;
    }
    void clear() {
        data_.clear();
        data_.shrink_to_fit();
        countY_ = 0;
    }
    bool empty() const { return data_.empty(); }

    double* operator[](int ix) { return data_.data() + static_cast<std::size_t>(ix) * countY_; }
    const double* operator[](int ix) const {
        return data_.data() + static_cast<std::size_t>(ix) * countY_;
    }

    friend bool operator==(const NodeTable&, const NodeTable&) = default;

private:
    std::vector<double> data_;
    std::size_t countY_ = 0;
};

}  // namespace terrava
