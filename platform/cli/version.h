#pragma once
// The one version of the three programs, taken from the project's version in CMake.

namespace cli {

// "1.0.0": shown by --version and by the About boxes.
const char* programVersion();

}  // namespace cli
