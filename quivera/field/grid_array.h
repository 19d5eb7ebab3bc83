#pragma once
// A rectangular array of grid-point values owned by the field, indexed [row][column].
// Allocation never throws: a grid that does not fit in memory is reported to the
// caller, who keeps the previous arrays.

#include <cstddef>
#include <memory>
#include <new>

namespace quivera {

template <class T>
class GridArray {
public:
    GridArray() = default;

    // Replaces the contents by an uninitialised rows x columns array. False, with the
    // array unchanged, when the memory cannot be had.
    bool allocate(int rows, int columns) {
        if (rows <= 0 || columns <= 0) return false;
        T* memory = new (std::nothrow)
            T[static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)];
        if (memory == nullptr) return false;
        data_.reset(memory);
        rows_ = rows;
        columns_ = columns;
        return true;
    }

    bool empty() const { return data_ == nullptr; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    T* operator[](int row) { return data_.get() + static_cast<std::ptrdiff_t>(row) * columns_; }
    const T* operator[](int row) const {
        return data_.get() + static_cast<std::ptrdiff_t>(row) * columns_;
    }

private:
    std::unique_ptr<T[]> data_;
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace quivera
