#pragma once
// The node values of a mesh file, column by column as the file gives them, turned into rows.
// Inside the mesh reader only.

#include <cstddef>
#include <vector>

namespace isoline::mesh_detail {

// byRow[j * columns + i] = value i * rows + j of the pieces (reserveCap values each).
// For all rows, in parts of rows on `threads` threads (0: two where the mesh is
// large and there are processors to spare).
void transposeInto(const std::vector<std::vector<float>>& pieces, std::size_t columns,
                   std::size_t rows, std::vector<float>& byRow, int threads);

}  // namespace isoline::mesh_detail
