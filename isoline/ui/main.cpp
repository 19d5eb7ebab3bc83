// isoline: until the window is built, the command line's exports are the whole program.
#include <cstdio>

#include "isoline/view/isoline_export.h"

int main(int argc, char** argv) {
    return isoline::runIsolineCommandLine(argc, argv, stdout, stderr);
}
