#include "isoline/model/mesh_document.h"

#include <utility>

#include "isoline/model/mesh_reader.h"

namespace isoline {

std::string messageBoxText(const LoadResult& result, std::string_view file) {
    return std::string(file) + ": " + result.reason;
}

std::string commandLineText(const LoadResult& result, std::string_view file) {
    return messageBoxText(result, file);
}

LoadResult MeshDocument::load(const std::string& path) {
    return adopt(readMeshFile(path));
}

LoadResult MeshDocument::load(std::istream& in) {
    return adopt(readMesh(in));
}

LoadResult MeshDocument::adopt(MeshReadResult&& read) {
    if (!read.ok()) {
        return LoadResult{false, std::move(read.reason)};
    }
    mesh = std::move(read.mesh);
    levels = read.levelCount;
    notify(HintMeshLoaded);
    return LoadResult{true, {}};
}

LoadResult MeshDocument::newDocument() {
    mesh.reset();
    notify(HintMeshCleared);
    return LoadResult{true, {}};
}

void MeshDocument::notify(MeshHint hint) const {
    if (observer) {
        observer(hint);
    }
}

}  // namespace isoline
