#pragma once
// How many processors this process may run on: its affinity mask where the system has
// one (a job started under taskset, or in a container limited to some processors),
// otherwise the machine's count. Work split over more threads than this only waits
// for its turn.

namespace base {

// At least 1.
unsigned usableCores();

}  // namespace base
