#pragma once

#include <wx/object.h>

#include "isoline/model/mesh_document.h"
#include "platform/app/read_only_document.h"

// What the document tells its views through the framework's update call: the mesh changed.
// Which change it was the wx-free view has heard from the wx-free document already.
class CIsoline_MeshHint : public wxObject {};

// Isoline's document: the one mesh of the run, none until a file is opened. It wraps the
// wx-free document, whose hints reach the view's state directly; the framework's views hear
// them as a CIsoline_MeshHint. A file that fails to load changes nothing (mesh, level count,
// title, recent files, the view's zoom history) and the user is told the reader's reason.
// No mesh file is ever written.
class CIsoline_Doc : public app::ReadOnlyDocument {
public:
    CIsoline_Doc() = default;

    isoline::MeshDocument& core() { return core_; }
    isoline::Mesh* GetMesh() { return core_.GetMesh(); }
    int levelCount() const { return core_.levelCount(); }

    // Loads the file, a mesh file or a raster, read off the window's thread with its progress
    // in the status bar; on failure shows "FILE: reason" (the line and what was wrong there).
    // A read cancelled with Escape changes nothing and shows nothing.
    bool readFile(const wxString& path) override;

    // The command line's --levels and --band, for the command line's FILE alone: the next
    // file read uses them, and every later one is opened with the defaults.
    static void setStartOptions(const isoline::RasterOptions& options);
    // Discards the mesh (HintMeshCleared); the level count stays.
    bool OnNewDocument() override;
    // Asks for a name in the document manager's save dialog, then writes nothing and says so:
    // the program has no writer for mesh files.
    bool SaveAs() override;

private:
    void notifyViews();
    // Reads file on a thread of its own (the window goes on answering, Escape cancels) and
    // takes it into the document when the read succeeds.
    isoline::LoadResult openInBackground(const std::string& file,
                                         const isoline::RasterOptions& options);

    isoline::MeshDocument core_;

    wxDECLARE_DYNAMIC_CLASS(CIsoline_Doc);
};
