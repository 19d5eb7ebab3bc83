#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "isoline/model/mesh.h"

// Glossary:
//   document  the one mesh of the program and the level count of its file
//   hint      the number the document sends its views when the mesh is discarded or loaded

namespace isoline {

enum MeshHint : int {
    HintMeshCleared = 1,  // the mesh was discarded (new document)
    HintMeshLoaded = 2,   // a new mesh was read
};

struct MeshReadResult;

struct LoadResult {
    bool ok = false;
    std::string reason;  // why the file was not loaded; empty on success
};

// A failed load's message, in the message box and on the command line alike:
// "FILE: reason".
std::string messageBoxText(const LoadResult& result, std::string_view file);
std::string commandLineText(const LoadResult& result, std::string_view file);

// The document logic of Isoline without any window: the window's document class wraps it,
// and the command-line export and the tests use it as it is. The view listens to its hints
// through the observer. The program only reads mesh
// files; storing is not offered, so nothing here ever writes or truncates a file.
class MeshDocument {
public:
    using Observer = std::function<void(MeshHint)>;

    // The observer is told every hint; it may be empty.
    void setObserver(Observer observer) { this->observer = std::move(observer); }

    // Reads into a new mesh and replaces the current one only on success, then sends
    // HintMeshLoaded. On failure the mesh and the level count stay as they were, no hint is
    // sent, and the reason names the line and what was wrong.
    LoadResult load(const std::string& path);
    LoadResult load(std::istream& in);

    // Discards the mesh and sends HintMeshCleared; the level count keeps its value. Always
    // succeeds; the result has the shape of load's.
    LoadResult newDocument();

    // The current mesh, or null; the document keeps ownership.
    Mesh* GetMesh() { return mesh.get(); }
    const Mesh* GetMesh() const { return mesh.get(); }

    // The number of isoline levels of the last file loaded (0 before any).
    int levelCount() const { return levels; }

private:
    LoadResult adopt(MeshReadResult&& read);
    void notify(MeshHint hint) const;

    std::unique_ptr<Mesh> mesh;
    int levels = 0;
    Observer observer;
};

}  // namespace isoline
