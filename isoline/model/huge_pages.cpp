/*
 * Asks the Linux kernel to back a vector's buffer with huge pages where whole ones fit; elsewhere
 * it does nothing.
 */
#include "isoline/model/huge_pages.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <cstdint>

namespace isoline {

void preferHugePages(const std::vector<float>& v) {
#ifdef __linux__
    constexpr std::uintptr_t huge = std::uintptr_t{1} << 21;
    const auto begin = reinterpret_cast<std::uintptr_t>(v.data());
    const std::uintptr_t end = begin + v.capacity() * sizeof(float);
    // Rounds inwards to 2 MiB bounds: a buffer from 3 to 9 MiB gives 4 to 8.
    const std::uintptr_t first = (begin + huge - 1) & ~(huge - 1);
    const std::uintptr_t last = end & ~(huge - 1);
    if (last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#else
    (void)v;
#endif
}

}  // namespace isoline
