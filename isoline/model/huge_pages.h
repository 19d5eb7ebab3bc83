#pragma once

#include <vector>

namespace isoline {

// Asks for the memory of a big array, reserved but not yet written, to come in huge pages:
// taking it page by page costs more than the numbers that fill it.
void preferHugePages(const std::vector<float>& v);

}  // namespace isoline
