// isoline: reads a mesh file and exports its isolines as CSV (the window comes later).
#include <cstdio>
#include <new>
#include <string>

#include "isoline/model/mesh_document.h"
#include "isoline/ui/command_line.h"
#include "isoline/ui/isoline_export.h"

namespace {

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "isoline: %s\n", message.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace isoline;
    const CommandLineParse parse = parseCommandLine(argc, argv);
    if (!parse.error.empty()) {
        std::fprintf(stderr, "isoline: %s\nTry 'isoline --help' for more information.\n",
                     parse.error.c_str());
        return 2;
    }
    const CommandLine& options = parse.options;
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("isoline %s\n", ISOLINE_VERSION);
        return 0;
    }
    if (!options.exportIsolines) {
        return fail(2, "nothing to do: give --export-isolines OUT.csv (this build has no window)");
    }
    try {
        MeshDocument document;
        const LoadResult loaded = document.load(options.meshFile);
        if (!loaded.ok) {
            return fail(1, options.meshFile + ": " + loaded.reason);
        }
        std::string reason;
        if (!exportIsolines(document, options, reason)) {
            return fail(1, reason);
        }
    } catch (const std::bad_alloc&) {
        return fail(1, "not enough memory");
    }
    return 0;
}
