#include "isoline/model/mesh_transpose.h"

#include <algorithm>

#include "isoline/model/mesh_block_scanner.h"
#include "platform/base/parallel.h"

namespace isoline::mesh_detail {
namespace {

// byRow[j * columns + i] = value i * rows + j of the pieces (reserveCap values each) for the
// rows j in [rowBegin, rowEnd), in tiles that keep both sides in the cache.
void transposeInto(const std::vector<std::vector<float>>& pieces, std::size_t columns,
                   std::size_t rows, std::size_t rowBegin, std::size_t rowEnd, float* byRow) {
    constexpr std::size_t tile = 64;
    for (std::size_t i0 = 0; i0 < columns; i0 += tile) {
        const std::size_t i1 = std::min(columns, i0 + tile);
        for (std::size_t j0 = rowBegin; j0 < rowEnd; j0 += tile) {
            const std::size_t j1 = std::min(rowEnd, j0 + tile);
            for (std::size_t i = i0; i < i1; ++i) {
                for (std::size_t j = j0; j < j1; ++j) {
                    const std::size_t n = i * rows + j;
                    byRow[j * columns + i] = pieces[n / reserveCap][n % reserveCap];
                }
            }
        }
    }
}

}  // namespace

// The same for all rows, in parts of rows on `threads` threads (0: two where the mesh is
// large and there are processors to spare).
void transposeInto(const std::vector<std::vector<float>>& pieces, std::size_t columns,
                   std::size_t rows, std::vector<float>& byRow, int threads) {
    const int parts = static_cast<int>(std::min<std::size_t>(
        static_cast<std::size_t>(base::threadCountFor(
            threads, static_cast<double>(columns) * static_cast<double>(rows), 1 << 16, 2)),
        rows));
    base::runTasks(parts, parts, [&](int part, int) {
        transposeInto(pieces, columns, rows, rows * static_cast<std::size_t>(part) / parts,
                      rows * static_cast<std::size_t>(part + 1) / parts, byRow.data());
    });
}

}  // namespace isoline::mesh_detail
