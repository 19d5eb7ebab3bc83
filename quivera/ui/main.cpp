// quivera: the vector field viewer. This build has no window yet; it runs the command
// line's exports (--export, --export-data).

#include <iostream>

#include "quivera/view/command_line.h"

int main(int argc, char** argv) {
    return quivera::runCommandLine(argc, argv, std::cout, std::cerr);
}
