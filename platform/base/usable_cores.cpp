/*
 * Counts the processors in the calling thread's affinity mask, or else the hardware's.
 */
#include "platform/base/usable_cores.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace base {

unsigned usableCores() {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) return static_cast<unsigned>(count);
    }
#endif
    // hardware_concurrency returns 0 when it cannot tell.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace base
